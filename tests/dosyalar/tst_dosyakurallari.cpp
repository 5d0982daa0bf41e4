// Documents, card page and update: the rules that stand alone.
#include "content/dosyalar.h"
#include "content/dosyaindir.h"
#include "content/sanalpos.h"
#include "core/klasorler.h"
#include "server/akis.h"

#include <QSet>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace mivo;

class TstDosyaKurallari : public QObject {
    Q_OBJECT
private slots:
    // Tests install their own folder sources globally, so the Linux sources are put back after
    // every test.
    void cleanup() { KlasorKaynaklariKur(LinuxKlasorKaynaklari()); }

    // The extension after the last dot is matched without regard to case. A trailing blank, a bare
    // dot or jpeg gives 0.
    void iconByExtension_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("kod");
        QTest::newRow("pdf") << "/belgeler/liste.pdf" << 4;
        QTest::newRow("PDF upper") << "LISTE.PDF" << 4;
        QTest::newRow("Pdf mixed") << "c:\\x\\Katalog.Pdf" << 4;
        QTest::newRow("xlsx") << "fiyat.xlsx" << 6;
        QTest::newRow("xls") << "fiyat.XLS" << 6;
        QTest::newRow("jpeg not in table") << "resim.jpeg" << 0;
        QTest::newRow("jpg") << "resim.jpg" << 2;
        QTest::newRow("png bmp") << "a.b.PNG" << 2;
        QTest::newRow("docx") << "form.docx" << 3;
        QTest::newRow("pptx") << "sunum.pptx" << 5;
        QTest::newRow("mdb") << "veri.mdb" << 1;
        QTest::newRow("no extension") << "BENIOKU" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("dot only") << "liste." << 0;
        QTest::newRow("trailing blank") << "x.pdf " << 0;
    }
    void iconByExtension()
    {
        QFETCH(QString, yol);
        QFETCH(int, kod);
        QCOMPARE(DosyaTuruBul(yol), kod);
    }

    // The row's bar over a download read in 1 KB blocks.
    void progressSteps_data()
    {
        // Percentages are cut down, not rounded. For 2500 bytes: 1024 gives 40.96, so 40; 2048
        // gives 81.92, so 81; the end gives 100. For exactly 2048, the final empty read reports
        // 100 again.
        QTest::addColumn<int>("boy");
        QTest::addColumn<QList<int>>("adimlar");
        QTest::newRow("2500") << 2500 << QList<int>{40, 81, 100};
        QTest::newRow("exactly 2 KB, a last empty read") << 2048 << QList<int>{50, 100, 100};
        QTest::newRow("small") << 10 << QList<int>{100};
    }
    void progressSteps()
    {
        QFETCH(int, boy);
        QFETCH(QList<int>, adimlar);
        TStream s(QByteArray(boy, 'x'));
        QByteArray hedef;
        QList<int> gorulen;
        QVERIFY(AkisOku(&s, boy, hedef, [&](qint64 alinan) { gorulen << IlerlemeYuzdesi(alinan, boy); }));
        QCOMPARE(gorulen, adimlar);
        QCOMPARE(hedef.size(), boy);
        // 64-bit: a 30 GB document does not overflow.
        QCOMPARE(IlerlemeYuzdesi(qint64(29) << 30, qint64(30) << 30), 96);
        // A zero total gives 0, not a division by zero.
        QCOMPARE(IlerlemeYuzdesi(5, 0), 0);
    }

    // Only a bare file name is joined to the desktop. A rejected name gives an empty path and a
    // non-empty reason.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("plain") << "fiyat listesi.pdf" << true;
        QTest::newRow("turkish") << "Şubat Kataloğu.xlsx" << true;
        // Dots inside a name are fine; only a name that is wholly . or .. is refused.
        QTest::newRow("dots inside") << "..a..pdf" << true;
        QTest::newRow("parent") << "../../.bashrc" << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("windows path") << "..\\x.pdf" << false;
        QTest::newRow("sub folder") << "alt/x.pdf" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("newline") << "a\nb.pdf" << false;
    }
    void hostileNames()
    {
        QFETCH(QString, adi);
        QFETCH(bool, kabul);
        QString neden;
        const QString yol = MasaustuHedefi(QStringLiteral("/home/ali/Masaüstü"), adi, &neden);
        QCOMPARE(!yol.isEmpty(), kabul);
        if (kabul) QCOMPARE(yol, QStringLiteral("/home/ali/Masaüstü/") + adi);
        else QVERIFY(!neden.isEmpty());
    }

    // The trailing slash is dropped and the folder is created. A source that gives no desktop path
    // throws.
    void desktopFolder()
    {
        QTemporaryDir d;
        KlasorKaynaklari k = LinuxKlasorKaynaklari();
        k.masaustu = [&d] { return d.path() + QStringLiteral("/Masaüstü/"); };
        KlasorKaynaklariKur(k);
        QCOMPARE(MasaustuKlasoru(), d.path() + QStringLiteral("/Masaüstü"));
        QVERIFY(QFileInfo(d.path() + QStringLiteral("/Masaüstü")).isDir());
        k.masaustu = [] { return QString(); };
        KlasorKaynaklariKur(k);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MasaustuKlasoru());
    }

    // The firm name holds &, =, % and #, which must survive the query intact.
    void cardPageAddress()
    {
        const QString firma = QStringLiteral("Öztürk & Şğİ Oto #1 = %50");
        const QString a = SanalPosAdresi(QStringLiteral("https"), QStringLiteral("odeme.bayi.com.tr"), 123, firma,
                                         QStringLiteral("1.234,56"));
        QVERIFY2(a.startsWith(QStringLiteral("https://odeme.bayi.com.tr/zenkart.html?carino=123&sube=VELMOR&firmasi=")),
                 qPrintable(a));
        QVERIFY(!a.contains(QLatin1Char(' ')));
        for (const QChar c : a) QVERIFY2(c.unicode() < 128, qPrintable(a));
        // What the page receives is what the client had, key by key.
        const QUrl u(a, QUrl::StrictMode);
        QVERIFY(u.isValid());
        QCOMPARE(u.path(), QStringLiteral("/zenkart.html"));
        const QUrlQuery q(u);
        QCOMPARE(q.queryItems().size(), 4);
        QCOMPARE(q.queryItemValue(QStringLiteral("carino")), QStringLiteral("123"));
        QCOMPARE(q.queryItemValue(QStringLiteral("sube")), QStringLiteral("VELMOR"));
        QCOMPARE(q.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), firma);
        QCOMPARE(q.queryItemValue(QStringLiteral("bakiye"), QUrl::FullyDecoded), QStringLiteral("1.234,56"));
        // UTF-8 percent encoding: Ö becomes %C3%96, ü becomes %C3%BC, a blank %20 and & %26.
        QVERIFY(a.contains(QStringLiteral("firmasi=%C3%96zt%C3%BCrk%20%26%20")));
    }

    // Fixed places are tried before PATH, and Chrome before Chromium. Relative PATH entries are
    // skipped, and ~/.local/bin is found through the home folder.
    void chromePaths_data()
    {
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("debian chromium") << QStringList{"/usr/bin/chromium"} << "/usr/bin" << "/usr/bin/chromium";
        QTest::newRow("chrome before chromium")
            << QStringList{"/usr/bin/chromium", "/opt/google/chrome/chrome"} << "" << "/opt/google/chrome/chrome";
        QTest::newRow("in PATH only") << QStringList{"/usr/local/tarayici/chromium"} << "/bin:/usr/local/tarayici"
                                      << "/usr/local/tarayici/chromium";
        QTest::newRow("relative PATH entry ignored") << QStringList{"tarayici/chromium"} << "tarayici" << "";
        QTest::newRow("user's own") << QStringList{"/home/ali/.local/bin/google-chrome"} << "" << "/home/ali/.local/bin/google-chrome";
        QTest::newRow("none") << QStringList{"/usr/bin/firefox"} << "/usr/bin" << "";
    }
    void chromePaths()
    {
        QFETCH(QStringList, var);
        QFETCH(QString, path);
        QFETCH(QString, beklenen);
        // Only the three sources these checks need are set; cleanup puts the full set back.
        KlasorKaynaklari k;
        k.evKlasoru = [] { return QStringLiteral("/home/ali"); };
        k.dosyaVar = [var](const QString& y) { return var.contains(y); };
        k.aramaYolu = [path] { return path; };
        KlasorKaynaklariKur(k);
        QCOMPARE(ChromeYolu(), beklenen);
    }

    // The percent and the MB figures carry two decimals in the current locale. 3093299 of 3145728
    // bytes is 98.33%, and 2.95 of 3.00 MB.
    void updateProgressText()
    {
        // 3 MB, near the end; the user's decimal separator.
        const qint64 toplam = 3LL * 1024 * 1024;
        const QString m = IndirmeBilgisi(toplam - 52429, toplam);
        const QString ayirici = QLocale().decimalPoint();
        QCOMPARE(m, QStringLiteral("Bilgi: %98") + ayirici + QStringLiteral("33  İndirilen: 2") + ayirici
                        + QStringLiteral("95/3") + ayirici + QStringLiteral("00 Mb"));
        // No thousands separator, even past 1000 MB.
        QCOMPARE(IndirmeBilgisi(2000LL << 20, 2000LL << 20),
                 QStringLiteral("Bilgi: %100") + ayirici + QStringLiteral("00  İndirilen: 2000") + ayirici
                     + QStringLiteral("00/2000") + ayirici + QStringLiteral("00 Mb"));
    }
};

QTEST_MAIN(TstDosyaKurallari)
#include "tst_dosyakurallari.moc"
