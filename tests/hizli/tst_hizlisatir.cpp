// The quick-order line parser: what spreadsheets, CSV files and typed lists give it.
#include "catalogue/hizlisatir.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

using namespace mivo;

namespace {
// "KOD*MIKTAR|KOD*MIKTAR" with "!" after a line that carries an error.
QString ozet(const THizliCozum& c)
{
    // Miktar is printed as the parser left it, so a rejected quantity shows with "!", e.g. "A;0"
    // is expected as "A*1!".
    QStringList l;
    for (const THizliSatir& s : c.Satirlar) l << s.Kod + QLatin1Char('*') + QString::number(s.Miktar) + (s.Hata.isEmpty() ? "" : "!");
    return l.join(QLatin1Char('|'));
}
} // namespace

// Data-driven cases for HizliSatirlariCoz and SayiCoz, a ten-thousand-line run, and a run over
// random bytes.
class TstHizliSatir : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the pasted text, the expected ozet and whether the parser should report a
    // header line in BaslikVardi.
    void satirlar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("baslik");
        QTest::newRow("sekme") << "ABC-123\t4\nXYZ 9\t12\n" << "ABC-123*4|XYZ 9*12" << false;
        QTest::newRow("noktalı virgül") << "ABC;2\r\nDEF;3" << "ABC*2|DEF*3" << false;
        QTest::newRow("virgül") << "ABC,2\nDEF,3" << "ABC*2|DEF*3" << false;
        // With spaces only the last token is taken as a quantity: "0 986 452 041 5" is code "0 986
        // 452 041" with 5, and "TEK" defaults to 1.
        QTest::newRow("boşluk") << "ABC 2\n0 986 452 041 5\nTEK" << "ABC*2|0 986 452 041*5|TEK*1" << false;
        QTest::newRow("baştaki sıfır miktar değil") << "0 986 452 041" << "0 986 452 041*1" << false;
        QTest::newRow("miktarsız") << "ABC\nDEF\t\n" << "ABC*1|DEF*1" << false;
        // A decimal comma or thousands dot is accepted when the value is whole: "2,00" is 2, and
        // "1.000" and "1.000,00" are both 1000.
        QTest::newRow("ondalık virgül tam") << "ABC;2,00\nDEF\t1.000\nGHI;1.000,00" << "ABC*2|DEF*1000|GHI*1000" << false;
        QTest::newRow("ondalık virgül kesirli") << "ABC;2,5\nDEF 2,5" << "ABC*1!|DEF*1!" << false;
        // The expected results put the accepted range at 1 to 10000: 0, 10001 and -3 are each
        // flagged and left at 1.
        QTest::newRow("sınırlar") << "A;0\nB;10000\nC;10001\nD;-3" << "A*1!|B*10000|C*1!|D*1!" << false;
        QTest::newRow("başlık") << "Stok Kodu;Açıklama;Miktar\nABC;FREN BALATASI;3\nDEF;FİLTRE 2;4"
                                << "ABC*3|DEF*4" << true;
        QTest::newRow("başlık sütunları yerinde") << "Adet\tParça No\n5\tABC\n\tDEF" << "ABC*5|DEF*1" << true;
        QTest::newRow("başlıksız açıklama arada") << "ABC\tFREN 2 LI\t7" << "ABC*7" << false;
        QTest::newRow("boş satırlar") << "\n\n  \nABC;1\n\t\n\nDEF;2\n" << "ABC*1|DEF*2" << false;
        // A doubled quote inside a quoted field stands for one quote, and a separator inside
        // quotes stays part of the code.
        QTest::newRow("tırnaklı CSV") << "\"Kod\",\"Miktar\"\n\"AB,C\",\"3\"\n\"D\"\"E\",\"1,0\"\n" << "AB,C*3|D\"E*1" << true;
        QTest::newRow("tırnaklı noktalı virgül") << "\"A;B\";2\nC;3" << "A;B*2|C*3" << false;
        // An unclosed quote leaves the whole line, quote included, as the code with quantity 1,
        // and the next line still parses.
        QTest::newRow("kapanmayan tırnak") << "\"ABC;2\nDEF;3" << "\"ABC;2*1|DEF*3" << false;
        QTest::newRow("BOM") << QString(QChar(0xFEFF)) + "ABC;2" << "ABC*2" << false;
        // An empty first field is skipped, so "5" becomes the code with the default quantity.
        QTest::newRow("boş ilk alan") << ";5;\nABC;1" << "5*1|ABC*1" << false;
        QTest::newRow("kod yok") << "Kod;Miktar\n;5\nABC;1" << "*5!|ABC*1" << true;
        // Issue 38: a line with another separator than the list's is split by its own.
        QTest::newRow("; listesinde , satırı") << "ABC;2\nbos-030.044.720, 5\nDEF;3" << "ABC*2|bos-030.044.720*5|DEF*3" << false;
        QTest::newRow(", listesinde ; satırı") << "ABC, 2\nbos-030.044.720;5\nDEF, 3" << "ABC*2|bos-030.044.720*5|DEF*3" << false;
    }
    void satirlar()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QFETCH(bool, baslik);
        const THizliCozum c = HizliSatirlariCoz(metin);
        QCOMPARE(ozet(c), beklenen);
        QCOMPARE(c.BaslikVardi, baslik);
    }

    // NaN marks a text SayiCoz must refuse, since NaN never compares equal and cannot be checked
    // with QCOMPARE.
    void sayilar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("deger");   // NaN: not a number
        const double yok = qQNaN();
        QTest::newRow("tam") << "12" << 12.0;
        QTest::newRow("virgül") << "2,5" << 2.5;
        QTest::newRow("nokta") << "2.5" << 2.5;
        QTest::newRow("binlik nokta") << "1.000" << 1000.0;
        QTest::newRow("binlik ve virgül") << "1.234.567,89" << 1234567.89;
        QTest::newRow("binlik virgül ve nokta") << "1,234.5" << 1234.5;
        QTest::newRow("çok binlik virgül") << "1,000,000" << 1000000.0;
        QTest::newRow("bölünmez boşluk") << QString("1") + QChar(0x00A0) + "000" << 1000.0;
        QTest::newRow("iki ondalık") << "1,2,3" << yok;
        QTest::newRow("harf") << "12a" << yok;
        QTest::newRow("boş") << "" << yok;
        QTest::newRow("sonda nokta") << "12." << yok;
        QTest::newRow("üstel") << "1e5" << yok;
        QTest::newRow("sonsuz") << "inf" << yok;
    }
    void sayilar()
    {
        QFETCH(QString, metin);
        QFETCH(double, deger);
        const auto d = SayiCoz(metin);
        // QCOMPARE on doubles compares fuzzily, so 1234567.89 need not match bit for bit.
        if (qIsNaN(deger)) QVERIFY2(!d, qPrintable(metin));
        else { QVERIFY2(d, qPrintable(metin)); QCOMPARE(*d, deger); }
    }

    // One header plus 10,000 lines; the last has quantity 9999 % 50 + 1 = 50. The time is only
    // logged, never asserted.
    void onBinSatir()
    {
        QString m = QStringLiteral("Barkod\tMiktar\n");
        for (int i = 0; i < 10000; ++i) m += QStringLiteral("KOD-%1\t%2\n").arg(i).arg(i % 50 + 1);
        QElapsedTimer t;
        t.start();
        const THizliCozum c = HizliSatirlariCoz(m);
        qInfo("10000 satır %lld ms", t.elapsed());
        QCOMPARE(c.Satirlar.size(), 10000);
        QVERIFY(c.BaslikVardi);
        QCOMPARE(c.Satirlar[9999].Kod, QStringLiteral("KOD-9999"));
        QCOMPARE(c.Satirlar[9999].Miktar, 50);
    }

    // Random bytes read as text: no crash, no line longer than allowed, garbage counted, not matched.
    void ikiliCop()
    {
        // A fixed seed makes every run see the same bytes; buffers grow from 4096 to 4096 + 49 *
        // 97 = 8849 bytes.
        QRandomGenerator r(20);
        for (int tur = 0; tur < 50; ++tur) {
            QByteArray b(4096 + tur * 97, Qt::Uninitialized);
            for (char& c : b) c = char(r.bounded(256));
            // Each buffer is read both as UTF-8, where bad sequences become replacement
            // characters, and as Latin-1, where every byte value is a character.
            for (const QString& s : {QString::fromUtf8(b), QString::fromLatin1(b)}) {
                const THizliCozum c = HizliSatirlariCoz(s);
                for (const THizliSatir& h : c.Satirlar) {
                    QVERIFY(h.Metin.size() <= 1000);
                    QVERIFY(!h.Metin.contains(QChar(0)));
                    QVERIFY(h.Miktar >= 1 && h.Miktar <= kHizliAzamiMiktar);
                    // A code longer than 100 characters is allowed only on a line that carries an
                    // error.
                    QVERIFY(h.Kod.size() <= 100 || !h.Hata.isEmpty());
                }
            }
        }
        // The control-character line is neither matched nor kept as a line; it is only counted in
        // Okunamayan.
        const THizliCozum c = HizliSatirlariCoz(QStringLiteral("ABC;1\n\x01\x02\x03;4\nDEF;2"));
        QCOMPARE(ozet(c), QStringLiteral("ABC*1|DEF*2"));
        QCOMPARE(c.Okunamayan, 1);
    }
};

QTEST_GUILESS_MAIN(TstHizliSatir)
#include "tst_hizlisatir.moc"
