// The one rounding rule of client and server, against Python's decimal module
// (ROUND_HALF_UP on the 15-significant-digit form), under the test run's locale.
#include "protocol/yuvarla.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>
#include <charconv>
#include <cmath>
#include <cstring>

using mivo::Yuvarla;

namespace {

// Formats x in the shortest form that reads back to the same double, with no locale involved, so
// Python's float() and std::from_chars parse it alike and failure messages show the exact input.
QByteArray metin(double x)
{
    char b[40];
    auto r = std::to_chars(b, b + sizeof b, x);
    // to_chars writes no terminating zero, so the length is the distance from the buffer start to
    // the returned end pointer.
    return QByteArray(b, int(r.ptr - b));
}

// Compares bit patterns rather than values, so +0.0 and -0.0 count as different; this is how the
// rows below insist on a positive zero.
bool ayni(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// For each input line: take the absolute value, write it with 15 significant digits ('%.14e' is
// one digit before the point and 14 after), quantize that decimal to hundredths rounding halves
// up, then restore the sign. 800 digits of precision let quantize keep every digit even near
// 1e308. Adding 0.0 turns a -0.0 result into +0.0, and repr prints the shortest round-trip form
// that from_chars reads back.
const char* kPython = R"(
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext
getcontext().prec = 800
for s in open(sys.argv[1]):
    x = float(s)
    y = float(Decimal('%.14e' % abs(x)).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))
    if x < 0: y = -y
    print(repr(y + 0.0))
)";

} // namespace

class TstYuvarlama : public QObject {
    Q_OBJECT
private slots:
    void zorDurumlar_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("beklenen");
        // The 15-digit form of this double is 1.00500000000000, so half up gives 1.01, where
        // rounding the binary value itself would give 1.00.
        QTest::newRow("1.005 is 1.00499… in binary") << 1.005 << 1.01;
        QTest::newRow("161.515") << 161.515 << 161.52;
        QTest::newRow("discount of 1615.15 at 10 %") << 1615.15 * 10 / 100 << 161.52;
        QTest::newRow("32066.2096") << 32066.2096 << 32066.21;
        QTest::newRow("2.675") << 2.675 << 2.68;
        QTest::newRow("negative half away from zero") << -2.345 << -2.35;
        QTest::newRow("-1.005") << -1.005 << -1.01;
        QTest::newRow("0.005") << 0.005 << 0.01;
        QTest::newRow("0.0049999") << 0.0049999 << 0.0;
        QTest::newRow("-0.004 is +0") << -0.004 << 0.0;
        QTest::newRow("carry 9.995") << 9.995 << 10.0;
        QTest::newRow("carry 99999.995") << 99999.995 << 100000.0;
        QTest::newRow("12.49875") << 12.49875 << 12.5;
        QTest::newRow("vat of 0.05") << 0.05 * 1.18 << 0.06;
        QTest::newRow("tiny") << 1e-300 << 0.0;
        QTest::newRow("10^13 + 0.005") << 10000000000000.005 << 10000000000000.0;   // 15 digits end at the tenths
        QTest::newRow("near 1e15") << 999999999999999.4 << 999999999999999.0;
        // As the expected value shows, the 15-digit form of this 16-digit integer keeps nothing of
        // the final 5, so there is nothing to round up.
        QTest::newRow("1e15 + 5 (16 digits)") << 1000000000000005.0 << 1000000000000000.0;
        QTest::newRow("huge") << 1.2345678901234567e300 << 1.23456789012346e300;
        QTest::newRow("integral") << 239.0 << 239.0;
    }
    // The result must match bit for bit; the message shows input, result and expectation in
    // to_chars form.
    void zorDurumlar()
    {
        QFETCH(double, x);
        QFETCH(double, beklenen);
        const double y = Yuvarla(x);
        QVERIFY2(ayni(y, beklenen), qPrintable(QStringLiteral("Yuvarla(%1) = %2, expected %3")
                                                   .arg(QString::fromLatin1(metin(x)), QString::fromLatin1(metin(y)),
                                                        QString::fromLatin1(metin(beklenen)))));
    }

    // std::signbit checks that -0.0, and negatives that round to zero, come back as +0.0, which ==
    // cannot tell apart.
    void ozelDegerler()
    {
        QVERIFY(std::isnan(Yuvarla(std::nan(""))));
        QCOMPARE(Yuvarla(INFINITY), double(INFINITY));
        QCOMPARE(Yuvarla(-INFINITY), -double(INFINITY));
        QVERIFY(!std::signbit(Yuvarla(-0.0)));
        QVERIFY(!std::signbit(Yuvarla(-0.001)));
    }

    // Rounds several thousand inputs with Yuvarla and with kPython in python3, which must be on
    // the PATH, and compares the two line by line, bitwise.
    void pythonDecimalIleAyni()
    {
        QVector<double> x;
        // x.xx5 families at every magnitude, their neighbours, and VAT/discount products.
        for (double olcek = 1e-3; olcek < 1e16; olcek *= 10)
            for (int k = 0; k < 200; ++k) {
                // For olcek 1 and k 1 this is 7919 / 100 + 0.005 = 79.195; each v adds four
                // inputs: itself, its negative and the doubles just below and just above it.
                const double v = (k * 7919 % 100000) * olcek / 100.0 + 0.005;
                x << v << -v << std::nextafter(v, 0.0) << std::nextafter(v, 1e300);
            }
        // Adds 0 to 1 in steps of 0.001, the same times 1.18, and values such as 0.3125 for k = 3.
        for (int k = 0; k <= 1000; ++k) x << k / 1000.0 << k / 1000.0 * 1.18 << (k + 0.125) * 0.1;
        // A fixed seed gives the same inputs on every run, so a reported difference can be
        // reproduced.
        QRandomGenerator r(20261212);
        for (int i = 0; i < 3000; ++i) {
            // 10^(-4 + 20.5u) for u in [0, 1) spans 1e-4 to just under 10^16.5, from far below a
            // cent to beyond 15 integer digits.
            const double buyukluk = std::pow(10.0, -4.0 + 20.5 * r.generateDouble());
            x << (r.bounded(2) ? -1 : 1) * r.generateDouble() * buyukluk;
            x << double(r.bounded(100000000)) / 1000.0;                                  // three decimals
            x << double(r.bounded(1000000)) / 100.0 * double(r.bounded(1, 10000)) / 100.0;   // price × rate
        }
        for (double v : {1e15, 1e15 - 0.5, 999999999999999.5, 1e16, 1e22, 1e-5, 5e-3, 4.9999999999999996e-3, 1e308})
            x << v << -v;

        QTemporaryFile f;
        QVERIFY(f.open());
        for (double v : x) f.write(metin(v) + '\n');
        // The file stays open; flush puts its contents on disk before python3 opens it by name.
        f.flush();
        QProcess py;
        py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kPython), f.fileName()});
        QVERIFY2(py.waitForFinished(60000), "python3 did not run");
        QCOMPARE(py.exitCode(), 0);
        const QList<QByteArray> satirlar = py.readAllStandardOutput().split('\n');
        // The output ends with a newline, so the split yields one more element than there are
        // inputs; hence at least, not equal.
        QVERIFY(satirlar.size() >= x.size());

        QStringList farklar;
        for (int i = 0; i < x.size(); ++i) {
            double beklenen = 0;
            const QByteArray& s = satirlar[i];
            // A line that from_chars cannot parse leaves 0, which then shows up as a difference.
            std::from_chars(s.constData(), s.constData() + s.size(), beklenen);
            const double y = Yuvarla(x[i]);
            // Every input is checked, but only the first ten differences are kept so the failure
            // message stays readable.
            if (!ayni(y, beklenen) && farklar.size() < 10)
                farklar << QStringLiteral("%1 → %2, decimal says %3")
                               .arg(QString::fromLatin1(metin(x[i])), QString::fromLatin1(metin(y)), QString::fromLatin1(s));
        }
        QVERIFY2(farklar.isEmpty(), qPrintable(farklar.join(QLatin1Char('\n'))));
    }

    // Traced from the expected values: 10 % of 1615.15 is 161.515, rounded to 161.52, leaving
    // 1453.63; 1453.63 × 1.18 = 1715.2834 rounds to 1715.28. At 12.5 %, 99.99 loses 12.49875,
    // rounded to 12.50, leaving 87.49.
    void indirimZinciri()
    {
        // 1615.15 at 10 %: 161.515 is taken off as 161.52.
        QCOMPARE(mivo::IndirimliFiyat(1615.15, 10), 1453.63);
        QCOMPARE(Yuvarla(mivo::IndirimliFiyat(1615.15, 10) * 1.18), 1715.28);
        QCOMPARE(mivo::IndirimliFiyat(99.99, 12.5), 87.49);
        QCOMPARE(mivo::IndirimliFiyat(100, 0.0001), 100.0);   // no discount
        QCOMPARE(mivo::IndirimliFiyat(100, 0.0002), 100.0);   // 0.0002 TL rounds away
        // Each rate applies to the previous result: 100 → 90 → 81 → 72.9; with a zero first rate
        // only the 10 % acts.
        QCOMPARE(mivo::IndirimliFiyat(100, 10, 10, 10), 72.9);    // one after the other
        QCOMPARE(mivo::IndirimliFiyat(100, 0, 10), 90.0);
    }
};

QTEST_APPLESS_MAIN(TstYuvarlama)
#include "tst_yuvarlama.moc"
