// The one Turkish folding of client and server: the search form the server stores and compares, and the
// plain letters the client's search box and workbook headers read. Under the run's locale (C and Turkish):
// upper case is the character's own, so 'i' is 'I' and 'ı' is 'I' on a Turkish desktop too.
#include "protocol/katla.h"

#include <QTest>
#include <string_view>

using namespace mivo;

class TstKatla : public QObject {
    Q_OBJECT
private slots:
    void katla_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("katli");
        QTest::newRow("turkce kucuk") << QStringLiteral("çğıöşü") << QStringLiteral("CGIOSU");
        QTest::newRow("turkce buyuk") << QStringLiteral("ÇĞİÖŞÜ") << QStringLiteral("CGIOSU");
        QTest::newRow("i ve I") << QStringLiteral("iIıİ") << QStringLiteral("IIII");
        QTest::newRow("sapkali") << QStringLiteral("âÂîÎûÛ") << QStringLiteral("AAIIUU");
        QTest::newRow("kod") << QStringLiteral("fren-balatası ön 12/b") << QStringLiteral("FREN-BALATASI ON 12/B");
        QTest::newRow("baska yazi") << QStringLiteral("ßäé€") << QStringLiteral("ßÄÉ€");
        QTest::newRow("yedek cift") << QStringLiteral("a😀b") << QStringLiteral("A😀B");   // both halves of a pair unchanged
        QTest::newRow("bos") << QString() << QString();
    }
    void katla()
    {
        QFETCH(QString, metin);
        QFETCH(QString, katli);
        QCOMPARE(Katla(metin), katli);
        // One character at a time (the import's fast path) gives the same.
        QString tek;
        for (const QChar c : metin) {
            const char32_t k = Katla(char32_t(c.unicode()));
            tek += k > 0xFFFF ? c : QChar(char16_t(k));
        }
        QCOMPARE(tek, katli);
    }

    // The search box and the header names fold the Turkish letters only; the search, the marked vowels too.
    void harfler()
    {
        for (const char16_t c : std::u16string_view(u"çğıöşüÇĞİÖŞÜ")) {
            QVERIFY(DuzHarf(c, Harfler::Turkce) != 0);
            QCOMPARE(DuzHarf(c, Harfler::Turkce), DuzHarf(c, Harfler::TurkceSapkali));
        }
        for (const char16_t c : std::u16string_view(u"âîûÂÎÛ")) {
            QCOMPARE(DuzHarf(c, Harfler::Turkce), char32_t(0));
            QVERIFY(DuzHarf(c, Harfler::TurkceSapkali) != 0);
        }
        for (const char16_t c : std::u16string_view(u"aziIäé1 -")) QCOMPARE(DuzHarf(c, Harfler::TurkceSapkali), char32_t(0));
    }
};

QTEST_GUILESS_MAIN(TstKatla)
#include "tst_katla.moc"
