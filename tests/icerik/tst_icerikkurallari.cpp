// The shared rules of announcements and adverts: picture text, the action, the counters, the rate label.
#include "app/anaform.h"
#include "content/icerik.h"

#include <QLocale>
#include <QTest>
#include <stdexcept>

using namespace mivo;

class TstIcerikKurallari : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a text with the bytes HexCoz must return. Digits are read two at a time in
    // either case, and a lone trailing digit becomes a byte of its own value, so "4142A" gives
    // three bytes with 0x0A last and "7" gives the single byte 0x07.
    void hexDecoding_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("bayt");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("pairs") << QStringLiteral("00ff7F80") << QByteArray("\x00\xff\x7f\x80", 4);
        QTest::newRow("mixed case") << QStringLiteral("aBcD") << QByteArray("\xab\xcd", 2);
        QTest::newRow("odd length: last digit a byte") << QStringLiteral("4142A") << QByteArray("AB\x0a", 3);
        QTest::newRow("single digit") << QStringLiteral("7") << QByteArray("\x07", 1);
        QTest::newRow("PNG signature") << QStringLiteral("89504E470D0A1A0A") << QByteArray("\x89PNG\r\n\x1a\n", 8);
    }
    // Whole byte arrays are compared, so a wrong length fails as surely as a wrong byte.
    void hexDecoding()
    {
        QFETCH(QString, metin);
        QFETCH(QByteArray, bayt);
        QCOMPARE(HexCoz(metin), bayt);
    }

    // Every row holds at least one character that is not a hex digit: a letter past F, a blank, a
    // sign, a prefix, a line break or a non-ASCII letter. Each row is named by its own input.
    void hexDecodingRefusesOtherCharacters_data()
    {
        QTest::addColumn<QString>("metin");
        for (const char* s : {"0G", "G0", "12 4", "-1", "0x10", "ab\n", "1İ", "z"}) QTest::newRow(s) << QString::fromUtf8(s);
    }
    // Any such character must throw std::invalid_argument rather than be skipped or read as zero.
    void hexDecodingRefusesOtherCharacters()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, HexCoz(metin));
    }

    void actionRule_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("eylem");
        // The enum values are held as ints because the data column is declared as int.
        const int yok = int(DuyuruEylemi::Yok), kamp = int(DuyuruEylemi::Kampanya), yeni = int(DuyuruEylemi::Yeni),
                  ara = int(DuyuruEylemi::Arama);
        QTest::newRow("empty") << QString() << yok;
        QTest::newRow("blanks only") << QStringLiteral("   \t ") << yok;
        QTest::newRow("campaign") << QStringLiteral("#KAMPANYA#") << kamp;
        QTest::newRow("new, dotted capital I") << QStringLiteral("#YENİ#") << yeni;
        QTest::newRow("new, plain I: a search") << QStringLiteral("#YENI#") << ara;
        QTest::newRow("campaign after blanks: a search") << QStringLiteral("  #KAMPANYA#") << ara;
        QTest::newRow("campaign with a trailing blank") << QStringLiteral("#KAMPANYA# ") << ara;
        QTest::newRow("lower case tag") << QStringLiteral("#kampanya#") << ara;
        QTest::newRow("text") << QStringLiteral("FREN BALATASI") << ara;
    }
    void actionRule()
    {
        QFETCH(QString, arama);
        QFETCH(int, eylem);
        QCOMPARE(int(EylemTuru(arama)), eylem);
    }

    // BalonYuvarla rounds halves to the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0), sends NaN
    // to 0 and clamps values beyond the int range to INT_MAX.
    void counterRounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("rozet");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("2.5 to even") << 2.5 << 2;
        QTest::newRow("3.5 to even") << 3.5 << 4;
        QTest::newRow("2.51") << 2.51 << 3;
        QTest::newRow("7.4") << 7.4 << 7;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("nan") << std::nan("") << 0;
        QTest::newRow("huge") << 1e300 << INT_MAX;
    }
    void counterRounding()
    {
        QFETCH(double, x);
        QFETCH(int, rozet);
        QCOMPARE(BalonYuvarla(x), rozet);
    }

    // The columns are named A to E, so any value that is read proves BalonlariOku goes by
    // position. The first three columns fill sepet, yeni and kampanya, the fourth is not read, and
    // the fifth is rounded into bakiye.
    void countersByPositionLastRowWins()
    {
        protocol::RowSet rs;
        for (const char* ad : {"A", "B", "C", "D", "E"}) rs.columns << protocol::Column{QString::fromLatin1(ad)};
        Balonlar b;
        QVERIFY(!BalonlariOku(rs, b));   // no row: nothing changes
        QCOMPARE(b.sepet, 0);
        // The row 1, 2, 3, 99, 2.5 gives 1, 2, 3 and a bakiye of 2: the 99 is ignored and 2.5 is
        // rounded to even.
        rs.rows << QVector<QVariant>{1, 2, 3, 99, 2.5};
        QVERIFY(BalonlariOku(rs, b));
        QCOMPARE((QVector<int>{b.sepet, b.yeni, b.kampanya, b.bakiye}), (QVector<int>{1, 2, 3, 2}));
        // Of the two new rows the last is too short, so the one before it is taken and bakiye
        // becomes 4 from 3.5.
        rs.rows << QVector<QVariant>{0, 7, 0, 0, 3.5} << QVector<QVariant>{5, 5};   // a short row is skipped
        QVERIFY(BalonlariOku(rs, b));
        QCOMPARE((QVector<int>{b.sepet, b.yeni, b.kampanya, b.bakiye}), (QVector<int>{0, 7, 0, 4}));
    }

    // Under tr_TR the decimal mark is a comma; nothing else may appear around the rates.
    void rateLabel()
    {
        // The expected text is built from the current locale's decimal mark, so the test holds
        // under any locale. The fixed blanks before "Kurlar", between the two rates and after the
        // last one are part of what is checked.
        const QString d = QLocale().decimalPoint();
        QCOMPARE(KurEtiketi(32.5, 35.25), QStringLiteral("           Kurlar: $: 32") + d + QStringLiteral("5          €: 35") + d
                                              + QStringLiteral("25   "));
        // 1.0 prints as "1" with no decimals, so trailing zeros are dropped rather than padded.
        QCOMPARE(KurEtiketi(1.0, 1234.5), QStringLiteral("           Kurlar: $: 1          €: 1234") + d + QStringLiteral("5   "));
        // Only under a Turkish locale is the comma checked as a literal.
        if (QLocale().name().startsWith(QLatin1String("tr")))
            QCOMPARE(KurEtiketi(32.5, 35.25), QStringLiteral("           Kurlar: $: 32,5          €: 35,25   "));
    }

    void logoStrip()
    {
        const QImage im = LogoSeridi();
        QCOMPARE(im.size(), QSize(5000, 100));
        // Drawn all along: the last logo is as present as the first.
        const auto renkler = [&](int x0) {
            QSet<QRgb> s;
            // Every third pixel is sampled over a 300-by-60 window. More than five distinct
            // colours means something was drawn there rather than a flat background.
            for (int x = x0; x < x0 + 300; x += 3)
                for (int y = 20; y < 80; y += 3) s.insert(im.pixel(x, y));
            return s.size();
        };
        QVERIFY(renkler(0) > 5);
        // 4690 plus 300 stays inside the 5000-pixel width, so this window covers the far end of
        // the strip.
        QVERIFY(renkler(4690) > 5);
    }
};

QTEST_MAIN(TstIcerikKurallari)
#include "tst_icerikkurallari.moc"
