// Documents, card page and the update end to end against a live seeded server.
#include "app/anaform.h"
#include "content/dosyaindir.h"
#include "content/dosyalar.h"
#include "content/sanalpos.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"
#include "support/nabiz.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QProcess>

#ifdef MIVO_WEBENGINE
#include <QWebEngineView>
#include <QWebEnginePage>
#include <unistd.h>

// As the program's entry does, before the application object exists.
static const bool gomuluHazir = [] {
    // Qt WebEngine needs shared OpenGL contexts set before the application object exists, and this
    // static initializer runs before QTEST_MAIN creates it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // With an effective uid of 0 the WebEngine sandbox is switched off through its environment
    // variable, which is read when WebEngine starts.
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();
#endif
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {
// Computer name given to the account at start-up; updateToVersion6 asks BuyukGetir about the same
// name to read the version the server expects.
const char* kBilgisayar = "TEST-PC-DOSYA";
}

// Qt runs these slots in declaration order against one running program and one server, so later
// slots inherit the data earlier ones changed, such as the renamed first belge row and the
// published version.
class TstDosyalar : public QObject {
    Q_OBJECT
    QTemporaryDir ev;                  // desktop, documents and the published setup
    // Filled by ProgramiBaslat; satir and the update slots read its database file and run its
    // commands.
    std::unique_ptr<TestSunucu> sunucu;
    // The main form created by ProgramiBaslat and closed only in cleanupTestCase.
    std::unique_ptr<TForm1> f;
    // Exit codes passed to the program-end callback; update slots clear it first and expect
    // exactly one 0.
    QList<int> bitisler;
    // Paths the dosyaVar hook reports as existing; cardPage fills or clears it to decide whether a
    // browser is found.
    QStringList chromeVar;

    // All three folders sit under the temporary directory, so downloads and setups never touch the
    // real home.
    QString masaustu() const { return ev.path() + QStringLiteral("/Masaüstü"); }
    QString belgeler() const { return ev.path() + QStringLiteral("/Belgeler"); }
    QString yayin() const { return ev.path() + QStringLiteral("/yayin"); }

    // Opens a separate connection to the server's database file and returns the first row's
    // columns; the list is empty when the open fails, the query fails or there are no rows.
    QVariantList satir(const QString& sql)
    {
        QVariantList v;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dosya"));
            db.setDatabaseName(sunucu->veritabani());
            // The live server may hold a lock on the same file, so a query waits up to 10 s
            // instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    for (int i = 0; i < q.record().count(); ++i) v << q.value(i);
            }
        }
        // Removing the named connection lets the next call add it again under the same name.
        QSqlDatabase::removeDatabase(QStringLiteral("dosya"));
        return v;
    }

    // Linear scan of the documents grid by ACIKLAMA; the first match wins and -1 means no row has
    // that description.
    int satirBul(const QString& aciklama)
    {
        TGridView* g = f->dosyalarSekmesi->Grid();
        for (int i = 0; i < g->SatirSayisi(); ++i)
            if (g->Deger(i, QStringLiteral("ACIKLAMA")).toString() == aciklama) return i;
        return -1;
    }

    // ILERI as an integer; the tests expect 0 before a download and 100 once it has finished.
    int ileri(int satir) { return f->dosyalarSekmesi->Grid()->Deger(satir, QStringLiteral("ILERI")).toInt(); }

private slots:
    // The folder hooks are swapped before the program starts, so every folder it looks up resolves
    // under ev.
    void initTestCase()
    {
        // The publish folder must exist before the server is started with it as --files.
        QDir().mkpath(yayin());
        KlasorKaynaklari k = LinuxKlasorKaynaklari();
        k.masaustu = [this] { return masaustu(); };
        k.belgeler = [this] { return belgeler(); };
        k.veriKoku = [this] { return ev.path() + QStringLiteral("/ayar"); };
        k.dosyaVar = [this](const QString& y) { return chromeVar.contains(y); };
        // With an empty search path, cardPage finds a browser only when chromeVar names one.
        k.aramaYolu = [] { return QString(); };
        KlasorKaynaklariKur(k);
        // Shortens the wait between failed connection attempts to 20 ms, so cardPage's run against
        // port 1 fails quickly.
        BaglantiBeklemesiAyarla(20);
        // Seeds 200 stocks and 3 customers; --files points at the folder the update slots publish
        // the setup into, and the callback records each program-end code.
        QVERIFY(mivotest::ProgramiBaslat(sunucu, f,
                                         {.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar)}, .stoklar = 200, .cariler = 3,
                                          .argumanlar = {QStringLiteral("--files"), yayin()}},
                                         [this](int kod) { bitisler << kod; }));
    }

    void cleanupTestCase()
    {
        // Closing comes first; the default folder hooks are then restored so nothing later
        // resolves into the temporary directory, which is deleted with the fixture.
        mivotest::ProgramiKapat(f);
        KlasorKaynaklariKur(LinuxKlasorKaynaklari());
    }

    void documentsListAndDownload()
    {
        // Records the dialogs, opened URLs and started programs of this slot and supplies the
        // queued dialog answers.
        SenaryoKur s;
        TDosyalarSekmesi* d = f->dosyalarSekmesi;
        // Activating the tab starts the background load; QTRY_VERIFY polls until it has finished.
        f->sPageControl1->SetActivePage(f->tabdosyalar);
        QTRY_VERIFY(!d->Yukleniyor());
        const int n = d->Tablo().RecordCount();
        // The grid holds every row of belge, not a page of it.
        QCOMPARE(n, satir(QStringLiteral("SELECT COUNT(*) FROM belge")).value(0).toInt());
        QVERIFY(n >= 2);
        // The tab's tag carries the document count.
        QCOMPARE(f->tabdosyalar->BagTag(), n);
        const int pdf = satirBul(QStringLiteral("Kampanyalı Ürünler Fiyat Listesi"));
        const int xlsx = satirBul(QStringLiteral("Genel Fiyat Listesi (Excel)"));
        QVERIFY(pdf >= 0 && xlsx >= 0);
        QCOMPARE(d->Grid()->Deger(pdf, QStringLiteral("TUR")).toInt(), 4);
        QCOMPARE(d->Grid()->Deger(xlsx, QStringLiteral("TUR")).toInt(), 6);
        QCOMPARE(ileri(pdf), 0);

        // Asked first; "Hayır" downloads nothing.
        s->cevaplar = {mrNo};
        // The confirmation is answered mrNo, so the download flag must stay off.
        d->IndirDugmesi(pdf);
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Belge: Kampanyalı Ürünler Fiyat Listesi\r\nİndirmek İstiyor musunuz ?")});
        QCOMPARE(s->gorulen.first().dlgType, mtConfirmation);
        QVERIFY(!d->IndirmeYapiliyor());

        // "Evet": one download; a second row's button meanwhile does nothing, and the window goes on.
        s->temizle();
        // The spy is created before the first download, so its count runs on to 2 at the
        // replacement download below.
        QSignalSpy bitti(d, &TDosyalarSekmesi::IndirmeBitti);
        d->IndirDugmesi(pdf);
        QVERIFY(d->IndirmeYapiliyor());
        // While the first download runs, the second button neither asks (one dialog in total) nor
        // moves its row, whose ILERI stays 0.
        d->IndirDugmesi(xlsx);
        QCOMPARE(s->gorulen.size(), 1);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(bitti.first().first().toBool(), true);
        QVERIFY(!d->IndirmeYapiliyor());
        QCOMPARE(ileri(pdf), 100);
        QCOMPARE(ileri(xlsx), 0);

        // The file is saved on the desktop under the server's dosyaadi and must equal the stored
        // blob byte for byte.
        const QVariantList b = satir(QStringLiteral("SELECT dosyaadi, veri FROM belge WHERE aciklama = 'Kampanyalı Ürünler Fiyat Listesi'"));
        const QString yol = masaustu() + QLatin1Char('/') + b.value(0).toString();
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), b.value(1).toByteArray());
        QVERIFY(dosya.size() > 1024);
        // After saving, the file is opened through its local URL and no further dialog is shown.
        QCOMPARE(s->acilanlar, QList<QUrl>{QUrl::fromLocalFile(yol)});
        QCOMPARE(s->gorulen.size(), 1);

        // Again: the file is replaced without asking.
        dosya.close();
        // Overwriting with "eski" makes the later byte comparison prove that the file was
        // replaced, not left as it was.
        QVERIFY(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dosya.write("eski");
        dosya.close();
        // BelgeyiIndir takes the document number from SIRANO and goes straight to the download,
        // with no confirmation.
        d->BelgeyiIndir(d->Grid()->Deger(pdf, QStringLiteral("SIRANO")).toInt());
        QTRY_COMPARE(bitti.size(), 2);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), b.value(1).toByteArray());

        // Showing the tab again does not load again.
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        f->sPageControl1->SetActivePage(f->tabdosyalar);
        QVERIFY(!d->Yukleniyor());
        QCOMPARE(ileri(pdf), 100);
    }

    // Names the server gives never leave the desktop; a missing document saves nothing.
    // A document of several MB: the bar moves as the bytes arrive; a transfer cut in the middle saves nothing.
    void progressFollowsTheBytesAndACutSavesNothing()
    {
        SenaryoKur s;
        TDosyalarSekmesi* d = f->dosyalarSekmesi;
        QSignalSpy bitti(d, &TDosyalarSekmesi::IndirmeBitti);
        QSignalSpy ilerleme(d, &TDosyalarSekmesi::Ilerledi);
        // The lowest id is the row that hostileAndMissingDocuments later renames as well.
        const int no = satir(QStringLiteral("SELECT MIN(id) FROM belge")).value(0).toInt();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("buyuk"));
            db.setDatabaseName(sunucu->veritabani());
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // A 6,000,000-byte random blob under a known name, large enough to produce many
            // progress signals.
            QVERIFY(q.exec(QStringLiteral("UPDATE belge SET veri = randomblob(6000000), dosyaadi = 'buyuk.pdf' WHERE id = %1").arg(no)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("buyuk"));
        const QString yol = masaustu() + QStringLiteral("/buyuk.pdf");
        // Leftovers are removed so the size check reflects only this download.
        QFile::remove(yol);
        d->BelgeyiIndir(no);
        // The large transfer is given up to 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, 30000);
        QCOMPARE(bitti.first().first().toBool(), true);
        QCOMPARE(QFileInfo(yol).size(), qint64(6000000));
        QList<int> degerler;
        // Each Ilerledi carries the document number and a value; only this document's values are
        // kept.
        for (const QList<QVariant>& a : ilerleme)
            if (a.value(0).toInt() == no) degerler << a.value(1).toInt();
        // IlerlemeDenetle returns an empty string when the sequence passes and otherwise a
        // description, which QVERIFY2 prints.
        const QString ilerlemeHatasi = mivotest::IlerlemeDenetle(degerler, 5);
        QVERIFY2(ilerlemeHatasi.isEmpty(), qPrintable(ilerlemeHatasi));

        // Cut: a server that sends a third of its answer and closes.
        QTcpServer kesik;
        // Port 0 lets the system pick a free port, which is read back by serverPort.
        QVERIFY(kesik.listen(QHostAddress::LocalHost, 0));
        connect(&kesik, &QTcpServer::newConnection, &kesik, [&kesik] {
            while (QTcpSocket* k = kesik.nextPendingConnection()) {
                connect(k, &QTcpSocket::readyRead, k, [k] {
                    k->readAll();
                    // A 4-byte big-endian header of 3000000 (bytes 00 2D C6 C0), while only about
                    // 1,000,040 bytes follow before the close, roughly a third.
                    const quint32 boy = 3000000;
                    QByteArray cevap(4, '\0');
                    cevap[0] = char(boy >> 24); cevap[1] = char(boy >> 16); cevap[2] = char(boy >> 8); cevap[3] = char(boy);
                    cevap += "{\"result\":[{\"type\":\"stream\",\"value\":\"";
                    cevap += QByteArray(1000000, 'A');
                    k->write(cevap);
                    k->flush();
                    k->disconnectFromHost();
                });
                // Each socket frees itself once the peer side has disconnected.
                connect(k, &QTcpSocket::disconnected, k, &QObject::deleteLater);
            }
        });
        QFile::remove(yol);
        // Hidden files are included, so a partial or temporary file left behind would change the
        // listing.
        const QStringList once = QDir(masaustu()).entryList(QDir::Files | QDir::Hidden);
        const QString port = f->bagc.Port;
        // The client connection is pointed at the cut server for this one download.
        f->bagc.Port = QString::number(kesik.serverPort());
        s->temizle();
        d->BelgeyiIndir(no);
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 2, 30000);
        // The port is restored before any check, so a failing QCOMPARE, which returns early, does
        // not leave later slots on the dead server.
        f->bagc.Port = port;
        QCOMPARE(bitti.last().first().toBool(), false);
        // The single dialog is the error report; nothing is opened.
        QCOMPARE(s->gorulen.size(), 1);
        QVERIFY(!QFile::exists(yol));
        QCOMPARE(QDir(masaustu()).entryList(QDir::Files | QDir::Hidden), once);
        QVERIFY(!d->IndirmeYapiliyor());
    }

    void hostileAndMissingDocuments()
    {
        SenaryoKur s;
        TDosyalarSekmesi* d = f->dosyalarSekmesi;
        QSignalSpy bitti(d, &TDosyalarSekmesi::IndirmeBitti);
        const int ilk = satir(QStringLiteral("SELECT MIN(id) FROM belge")).value(0).toInt();
        // A name leaving the desktop through a parent folder, an absolute path and an empty name;
        // each must fail.
        const QStringList adlar = {QStringLiteral("../kacak.pdf"), QStringLiteral("/tmp/mivo-kacak.pdf"), QStringLiteral("")};
        for (const QString& ad : adlar) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("yaz"));
                db.setDatabaseName(sunucu->veritabani());
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
                QVERIFY(db.open());
                QSqlQuery q(db);
                // Bound values keep the names exactly as given, the empty one included.
                q.prepare(QStringLiteral("UPDATE belge SET dosyaadi = ? WHERE id = ?"));
                q.addBindValue(ad);
                q.addBindValue(ilk);
                QVERIFY(q.exec());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("yaz"));
            s->temizle();
            // Counting from the current total, since the spy keeps the signals of earlier rounds.
            const int once = bitti.size();
            d->BelgeyiIndir(ilk);
            QTRY_COMPARE(bitti.size(), once + 1);
            QCOMPARE(bitti.last().first().toBool(), false);
            QCOMPARE(s->gorulen.size(), 1);
            QVERIFY2(s->gorulen.first().metin.startsWith(QStringLiteral("Hata: ")), qPrintable(s->gorulen.first().metin));
            QCOMPARE(s->gorulen.first().dlgType, mtError);
            QVERIFY(s->acilanlar.isEmpty());
        }
        // Neither escape target was created outside the desktop.
        QVERIFY(!QFile::exists(ev.path() + QStringLiteral("/kacak.pdf")));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/mivo-kacak.pdf")));

        // A number the server does not know: size 0, nothing saved and nothing said.
        s->temizle();
        const QStringList once = QDir(masaustu()).entryList(QDir::Files);
        d->BelgeyiIndir(999999);
        // Three failed rounds plus this one make adlar.size() + 1 signals on the same spy.
        QTRY_COMPARE(bitti.size(), adlar.size() + 1);
        QVERIFY(s->gorulen.isEmpty());
        QCOMPARE(QDir(masaustu()).entryList(QDir::Files), once);
    }

    void cardPage()
    {
        SenaryoKur s;
        // The customer's name as the session has it; the page gets it encoded.
        const QString firma = QStringLiteral("Öztürk Şığ Oto & Yedek");
        // Turkish letters and an ampersand test the query encoding of the address.
        f->sbilgi.SetCariAdi(firma);
        f->sanalPos->gomuluTarayici = false;   // the browsers outside; the embedded page has its own test
        chromeVar = {QStringLiteral("/usr/bin/chromium")};
        // The browser is started during activation itself, so the checks need no polling.
        f->sPageControl1->SetActivePage(f->sanalkart);
        QCOMPARE(s->calistirilanlar.size(), 1);
        const QStringList c = s->calistirilanlar.first();
        QCOMPARE(c.value(0), QStringLiteral("/usr/bin/chromium"));
        QVERIFY(c.contains(QStringLiteral("--start-maximized")));
        // StrictMode makes a badly encoded address invalid rather than silently repaired.
        const QUrl u(c.last(), QUrl::StrictMode);
        QVERIFY(u.isValid());
        QCOMPARE(u.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(u.port(), sunucu->webPort());
        QCOMPARE(u.path(), QStringLiteral("/zenkart.html"));
        const QUrlQuery q(u);
        // carino is the session's customer number.
        QCOMPARE(q.queryItemValue(QStringLiteral("carino")), QString::number(f->sbilgi.CARINO()));
        QCOMPARE(q.queryItemValue(QStringLiteral("sube")), QStringLiteral("VELMOR"));
        // The & must be percent-encoded; left bare it would split the query and firmasi would end
        // before "& Yedek".
        QCOMPARE(q.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), firma);
        const QString bakiye = q.queryItemValue(QStringLiteral("bakiye"), QUrl::FullyDecoded);
        QVERIFY(!bakiye.isEmpty());
        QVERIFY(s->gorulen.isEmpty());
        QCOMPARE(f->sPageControl1->ActivePage(), f->sanalkart);

        // The demonstration page shows what it received.
        QProcess curl;
        // When curl is missing or fails, the page content checks are skipped rather than failed.
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), u.toString(QUrl::FullyEncoded)});
        if (curl.waitForFinished(10000) && curl.exitCode() == 0) {
            const QString sayfa = QString::fromUtf8(curl.readAllStandardOutput());
            QVERIFY(sayfa.contains(firma.toHtmlEscaped()));
            // The balance as a Turkish reader expects it, "42.705,44 TL".
            bool ok = false;
            const double b = bakiye.toDouble(&ok);
            QVERIFY(ok);
            // For example a balance of 42705.44 must appear as "42.705,44 TL".
            QVERIFY2(sayfa.contains(QLocale(QLocale::Turkish, QLocale::Turkey).toString(b, 'f', 2) + QStringLiteral(" TL")),
                     qPrintable(bakiye));
            QVERIFY(sayfa.contains(QStringLiteral("ödeme alınmaz")));
        }

        // No Chrome anywhere: the desktop's default browser gets the same address.
        s->temizle();
        chromeVar.clear();
        // Leaving the tab and coming back runs the launch again.
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sanalkart);
        QVERIFY(s->calistirilanlar.isEmpty());
        // The fallback opens exactly the address the browser was given earlier.
        QCOMPARE(s->acilanlar, QList<QUrl>{QUrl(c.last())});
        QVERIFY(s->gorulen.isEmpty());
        // Nothing can open it: the warning, the tab stays.
        s->temizle();
        // Opening is made to fail for this activation only and is switched back straight after, so
        // later cases can open again.
        s->masaustuAcilir = false;
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sanalkart);
        s->masaustuAcilir = true;
        QVERIFY(s->calistirilanlar.isEmpty());
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz")});
        QCOMPARE(s->gorulen.first().dlgType, mtWarning);
        QCOMPARE(f->sPageControl1->ActivePage(), f->sanalkart);

        // No balance (server gone): the error and back to the stock list.
        s->temizle();
        chromeVar = {QStringLiteral("/usr/bin/chromium")};
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        // The stock list's background work must finish before the port changes, or it would also
        // run against port 1.
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        const QString port = f->bagc.Port;
        // Nothing listens on port 1, so the balance request fails after its retries of 20 ms each.
        f->bagc.Port = QString::number(1);
        f->sPageControl1->SetActivePage(f->sanalkart);
        f->bagc.Port = port;
        QCOMPARE(s->metinler(), QStringList{QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !")});
        QCOMPARE(s->gorulen.first().dlgType, mtError);
        QVERIFY(s->calistirilanlar.isEmpty());
        // Unlike the warning case, this failure also leaves the tab.
        QCOMPARE(f->sPageControl1->ActivePage(), f->sstoklistesi);
    }

    // Built with Qt WebEngine: the page opens inside the tab and shows the customer, the firm and the balance.
    void cardPageEmbedded()
    {
        // The WebEngine body compiles only under MIVO_WEBENGINE; other builds skip at run time.
        if (!TSanalPosSekmesi::GomuluTarayiciVar()) QSKIP("built without Qt WebEngine (qt6-webengine-dev)");
#ifdef MIVO_WEBENGINE
        SenaryoKur s;
        const QString sema = yapilandirma().kartSemasi;
        // The address is built during activation, so the scheme is changed only around it and
        // restored at once.
        yapilandirma().kartSemasi = QStringLiteral("http");   // the test server's web side is plain HTTP
        const QString firma = QStringLiteral("Öztürk Şığ Oto & Yedek");
        f->sbilgi.SetCariAdi(firma);
        f->sanalPos->gomuluTarayici = true;
        chromeVar = {QStringLiteral("/usr/bin/chromium")};
        // Leaving the tab first makes the next activation run the launch again.
        f->sPageControl1->SetActivePage(f->sstoklistesi);
        f->sPageControl1->SetActivePage(f->sanalkart);
        yapilandirma().kartSemasi = sema;
        QVERIFY(s->calistirilanlar.isEmpty());
        QVERIFY(s->acilanlar.isEmpty());
        // With the embedded browser chosen, the tab's browser must be a QWebEngineView and nothing
        // external was started or opened.
        auto* sitem = qobject_cast<QWebEngineView*>(f->sanalPos->Tarayici());
        QVERIFY(sitem);
        // The page's text arrives later; a late answer must find its string still alive.
        auto okunan = std::make_shared<QString>();
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     sitem->page()->toPlainText([okunan](const QString& t) { *okunan = t; });
                                     return okunan->contains(QStringLiteral("Bakiye"));
                                 }()),
                                 60000);
        const QString metin = *okunan;
        QString bakiye;
        // The expected balance is read on a separate open and close of the main connection, to
        // compare with what the page shows.
        f->bagc.Open();
        {
            TServerMethods1Client p(&f->bagc);
            bakiye = p.CariDurumVer(f->sbilgi.CARINO());
        }
        f->bagc.Close();
        QVERIFY2(metin.contains(QString::number(f->sbilgi.CARINO())), qPrintable(metin));
        QVERIFY2(metin.contains(firma), qPrintable(metin));
        // The balance as a Turkish reader expects it, "42.705,44 TL".
        QVERIFY2(metin.contains(QLocale(QLocale::Turkish, QLocale::Turkey).toString(bakiye.toDouble(), 'f', 2) + QStringLiteral(" TL")),
                 qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("VELMOR")), qPrintable(metin));
        QVERIFY(s->gorulen.isEmpty());
        // Leaving the tab returns later slots to the stock list.
        f->sPageControl1->SetActivePage(f->sstoklistesi);
#endif
    }

    // The server expects version 6: the update window fetches the published setup program,
    // starts it silently and ends the program; the setup installs into a fresh home.
    void updateToVersion6()
    {
        // Nothing published yet: set-version refuses, names the file it expects, and changes nothing.
        const QString beklenen = yayin() + QLatin1Char('/') + yapilandirma().kurulumAdi;
        // Without this file set-version must refuse.
        QFile::remove(beklenen);
        // Runs the server program directly on the same database and returns its exit code, with
        // standard error written to hata.
        auto surumVer = [this](const QStringList& ek, QByteArray* hata) {
            QProcess p;
            p.start(TestSunucu::sunucuYolu(), QStringList{QStringLiteral("set-version"), QStringLiteral("6"),
                                                          QStringLiteral("--database"), sunucu->veritabani()} + ek);
            p.waitForFinished(60000);
            *hata = p.readAllStandardError();
            return p.exitCode();
        };
        QByteArray hata;
        // With --files but no setup there: exit 1 and the error names the full expected path.
        QCOMPARE(surumVer({QStringLiteral("--files"), yayin()}, &hata), 1);
        QVERIFY2(hata.contains(beklenen.toUtf8()), hata.constData());
        // Without --files: exit 1 and the error names both the option and the setup file.
        QCOMPARE(surumVer({}, &hata), 1);
        QVERIFY2(hata.contains("--files") && hata.contains(yapilandirma().kurulumAdi.toUtf8()), hata.constData());
        // No versiyon row exists, so the refused runs wrote nothing.
        QVERIFY(sunucu->sorgu(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'versiyon'")).isEmpty());

        // A dealer whose clients are Windows PCs publishes the Windows setup alone: that is enough.
        {
            const QString pencereler = yayin() + QStringLiteral("/SMivoOtomotivSetup.exe");
            QFile k(pencereler);
            QVERIFY(k.open(QIODevice::WriteOnly));
            k.write("MZ");
            k.close();
            int cikis = -1;
            const QByteArray yazilan = sunucu->komut(
                {QStringLiteral("set-version"), QStringLiteral("6"), QStringLiteral("--files"), yayin()}, &cikis);
            QCOMPARE(cikis, 0);
            QVERIFY2(yazilan.contains("SMivoOtomotivSetup.exe"), yazilan.constData());
            // The file is removed and the version reset to 0, so the next publish starts from the
            // state of the refused runs.
            QFile::remove(pencereler);
            sunucu->komut({QStringLiteral("set-version"), QStringLiteral("0")}, &cikis);
            QCOMPARE(cikis, 0);
        }

        // The published setup: installs the client into the user's own folders when silent. The
        // setup program cpack makes can be published instead (MIVO_KURULUM_DOSYASI=<its path>).
        const QString kurulum = yayin() + QLatin1Char('/') + yapilandirma().kurulumAdi;
        const QString gercek = qEnvironmentVariable("MIVO_KURULUM_DOSYASI");
        // A real setup given through the environment is copied over any older one; otherwise a
        // shell script is written.
        if (!gercek.isEmpty()) {
            QFile::remove(kurulum);
            QVERIFY(QFile::copy(gercek, kurulum));
        } else {
            QFile k(kurulum);
            QVERIFY(k.open(QIODevice::WriteOnly));
            // The script exits 3 unless its first argument is the install key, writes the new
            // client to a side file and then moves it over, so the client file is replaced in one
            // step.
            k.write("#!/bin/sh\n[ \"$1\" = \"" + yapilandirma().kurulumAnahtari.toUtf8() + "\" ] || exit 3\n"
                    "mkdir -p \"$HOME/.local/bin\" && printf 'mivo 6\\n' > \"$HOME/.local/bin/mivo.yeni\" && "
                    "mv \"$HOME/.local/bin/mivo.yeni\" \"$HOME/.local/bin/mivo\"\n");
            // 600 KiB of padding.
            k.write(QByteArray(600 * 1024, '#'));   // big enough for a few progress steps
        }
        int cikis = -1;
        sunucu->komut({QStringLiteral("set-version"), QStringLiteral("6"), QStringLiteral("--files"), yayin()}, &cikis);
        QCOMPARE(cikis, 0);
        // A connection of its own to the configured server, apart from the form's.
        TSQLConnection c;
        c.HostName = yapilandirma().sunucuHost;
        c.Port = yapilandirma().sunucuPort;
        int versiyon = 0;
        {
            c.Open();
            TServerMethods1Client p(&c);
            // After publishing, the server reports 6 for this computer.
            versiyon = p.BuyukGetir(QString::fromLatin1(kBilgisayar))->Version();
            c.Close();
        }
        QCOMPARE(versiyon, 6);
        // An old setup in the documents folder is replaced.
        QDir().mkpath(belgeler());
        // Old contents at the target make the final byte comparison prove that the setup was
        // overwritten.
        const QString hedef = belgeler() + QLatin1Char('/') + yapilandirma().kurulumAdi;
        {
            QFile e(hedef);
            QVERIFY(e.open(QIODevice::WriteOnly));
            e.write("eski kurulum");
        }

        SenaryoKur s;
        bitisler.clear();
        Tgirisform g;
        g.bagim = &c;
        GirisiBagla(g);
        QString sonBilgi;
        // When the download window opens, every bar change records the info label, then the window
        // runs modally.
        s->pencereler[QStringLiteral("Tdosyaindir")] = [&](QDialog& d) {
            auto& p = static_cast<Tdosyaindir&>(d);
            QObject::connect(p.ProgressBar1, &QProgressBar::valueChanged, &p, [&p, &sonBilgi] { sonBilgi = p.bilgi->text(); });
            return d.exec();
        };
        // Starts the update for the version just read; the hook above drives the window.
        g.pencereler.GuncellemeIndir(&g, c, versiyon);
        QCOMPARE(s->acilanPencereler, QStringList{QStringLiteral("Tdosyaindir")});
        // The program ends exactly once, with code 0.
        QCOMPARE(bitisler, QList<int>{0});
        QVERIFY(s->gorulen.isEmpty());
        // The last label shows 100 percent and ends in megabytes.
        QVERIFY2(sonBilgi.startsWith(QStringLiteral("Bilgi: %100")) && sonBilgi.endsWith(QStringLiteral(" Mb")), qPrintable(sonBilgi));
        // Exactly one program was started: the setup in the documents folder, with the install key
        // as its only argument.
        QCOMPARE(s->calistirilanlar, (QList<QStringList>{{hedef, yapilandirma().kurulumAnahtari}}));
        QFile a(kurulum), b(hedef);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());

        // What the update started, run into a temporary home where version 5 is installed.
        QTemporaryDir yeniEv;
        const QString istemci = yeniEv.path() + QStringLiteral("/.local/bin/mivo");
        QDir().mkpath(QFileInfo(istemci).path());
        {
            QFile eski(istemci);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("mivo 5\n");
        }
        QProcess kur;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), yeniEv.path());
        env.insert(QStringLiteral("MIVO_YENIDEN_BASLAT"), QStringLiteral("0"));   // do not start the new client
        kur.setProcessEnvironment(env);
        // The exact command the update recorded is run here.
        kur.start(s->calistirilanlar.first().first(), s->calistirilanlar.first().mid(1));
        QVERIFY(kur.waitForFinished(20000));
        QCOMPARE(kur.exitCode(), 0);
        QFile yeni(istemci);
        QVERIFY(yeni.open(QIODevice::ReadOnly));
        const QByteArray icerik = yeni.readAll();
        // The scripted setup must leave "mivo 6"; a real one must leave an executable ELF file and
        // a desktop entry.
        if (gercek.isEmpty()) QCOMPARE(icerik, QByteArray("mivo 6\n"));
        else {
            // The string is split so that the hex escape \x7f cannot swallow the following E.
            QVERIFY(icerik.startsWith("\x7f" "ELF"));
            QVERIFY(QFileInfo(istemci).isExecutable());
            QVERIFY(QFile::exists(yeniEv.path() + QStringLiteral("/.local/share/applications/mivo.desktop")));
        }
    }

    // A web host that sends no content length: label and bar stay as they were until the end.
    void updateWithoutContentLength()
    {
        QTcpServer web;
        // Any free port; its number goes into webHost below.
        QVERIFY(web.listen(QHostAddress::LocalHost));
        // 300 KiB plus the script head: 307,217 bytes, sent as five writes of at most 64 KiB.
        const QByteArray govde = "#!/bin/sh\nexit 0\n" + QByteArray(300 * 1024, '#');
        QString istek;
        connect(&web, &QTcpServer::newConnection, &web, [&] {
            QTcpSocket* c = web.nextPendingConnection();
            connect(c, &QTcpSocket::readyRead, c, [&, c] {
                istek += QString::fromLatin1(c->readAll());
                // readyRead may deliver the request in pieces, so the answer waits for the blank
                // line that ends the headers.
                if (!istek.contains(QStringLiteral("\r\n\r\n"))) return;
                // HTTP/1.0 with no Content-Length: the body ends only when the connection closes.
                c->write("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n");
                for (int i = 0; i < govde.size(); i += 64 * 1024) c->write(govde.mid(i, 64 * 1024));
                c->disconnectFromHost();
            });
        });
        const QString eski = yapilandirma().webHost;
        // The host is swapped only for this download and restored before any check.
        yapilandirma().webHost = QStringLiteral("127.0.0.1:%1").arg(web.serverPort());
        SenaryoKur s;
        bitisler.clear();
        QStringList etiketler;
        QList<int> cubuk;
        s->pencereler[QStringLiteral("Tdosyaindir")] = [&](QDialog& d) {
            auto& p = static_cast<Tdosyaindir&>(d);
            QObject::connect(p.ProgressBar1, &QProgressBar::valueChanged, &p, [&cubuk](int v) { cubuk << v; });
            const int r = d.exec();
            etiketler << p.bilgi->text();
            return r;
        };
        // Creates the download window for version 6; ModalGoster runs it through the hook above.
        auto d = Tdosyaindir::Yeni(nullptr, 6);
        ModalGoster(*d);
        yapilandirma().webHost = eski;
        QCOMPARE(bitisler, QList<int>{0});
        QVERIFY(s->gorulen.isEmpty());
        // With no known length the label stays empty and the bar never changes.
        QCOMPARE(etiketler, QStringList{QString()});
        QVERIFY(cubuk.isEmpty());
        // The setup is requested as /program/ followed by its name, with browser-like headers.
        QVERIFY(istek.startsWith(QStringLiteral("GET /program/") + yapilandirma().kurulumAdi + QStringLiteral(" HTTP/1.1")));
        QVERIFY(istek.contains(QStringLiteral("User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)")));
        QVERIFY(istek.contains(QStringLiteral("Accept-Language: en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4")));
        QCOMPARE(s->calistirilanlar.size(), 1);
        // The single started program is the downloaded file, which must equal the body byte for
        // byte.
        QFile f(s->calistirilanlar.first().first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), govde);
    }

    // Nothing published: the error is shown and the program ends all the same.
    void updateDownloadFails()
    {
        // Nothing is published, so the server has no setup to send.
        QFile::remove(yayin() + QLatin1Char('/') + yapilandirma().kurulumAdi);
        SenaryoKur s;
        bitisler.clear();
        auto d = Tdosyaindir::Yeni(nullptr, 6);
        ModalGoster(*d);
        // The program still ends, with code 0.
        QCOMPARE(bitisler, QList<int>{0});
        QCOMPARE(s->gorulen.size(), 1);
        QVERIFY2(s->gorulen.first().metin.startsWith(QStringLiteral("Hata Oluştu !\r\nHata: ")), qPrintable(s->gorulen.first().metin));
        QVERIFY(s->calistirilanlar.isEmpty());
        // updateToVersion6 left a setup in the documents folder; after a failed download none
        // remains there.
        QVERIFY(!QFile::exists(belgeler() + QLatin1Char('/') + yapilandirma().kurulumAdi));

        // A server that is not there at all.
        s->temizle();
        bitisler.clear();
        const QString eski = yapilandirma().webHost;
        // Nothing listens on port 1, so the connection itself fails.
        yapilandirma().webHost = QStringLiteral("127.0.0.1:1");
        auto e = Tdosyaindir::Yeni(nullptr, 6);
        ModalGoster(*e);
        yapilandirma().webHost = eski;
        QCOMPARE(bitisler, QList<int>{0});
        QCOMPARE(s->gorulen.size(), 1);
        QVERIFY(s->calistirilanlar.isEmpty());
        int cikis = -1;
        // The version is reset to 0 so the server stops expecting an update.
        sunucu->komut({QStringLiteral("set-version"), QStringLiteral("0")}, &cikis);
        QCOMPARE(cikis, 0);
    }
};

QTEST_MAIN(TstDosyalar)
#include "tst_dosyalar.moc"
