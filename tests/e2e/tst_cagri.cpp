// The call layer against a live mivo-server.
#include "tests/support/oturum.h"
#include "core/cagri.h"
#include "core/gorev.h"
#include "core/ortak.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <QThread>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

// One live server is started for every slot; each slot opens its own connections.
class TstCagri : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;

    std::unique_ptr<TSQLConnection> baglanti(int port)
    {
        auto c = std::make_unique<TSQLConnection>();
        c->HostName = QStringLiteral("127.0.0.1");
        c->Port = QString::number(port);
        return c;
    }

private slots:
    void initTestCase()
    {
        sunucu = std::make_unique<TestSunucu>();
        // Later slots rely on a running server; a failed start stops the test here.
        QVERIFY(sunucu->basla());
        sunucu->istemciyiYonlendir();
    }

    void connectionDefaults()
    {
        // Defaults are localhost and 9090; a clone copies host and port but is returned
        // unconnected.
        TSQLConnection c;
        QCOMPARE(c.HostName, QStringLiteral("localhost"));
        QCOMPARE(c.Port, QStringLiteral("9090"));
        c.HostName = QStringLiteral("sunucu");
        c.Port = QStringLiteral("9091");
        auto k = c.CloneConnection();
        QCOMPARE(k->HostName, QStringLiteral("sunucu"));
        QCOMPARE(k->Port, QStringLiteral("9091"));
        QVERIFY(!k->Connected());
    }

    void callsOverTheWire()
    {
        auto c = baglanti(sunucu->port());
        // Mode 0 opens the connection without showing anything on failure.
        QVERIFY(BaglantiKontrol(*c, 0));
        TServerMethods1Client p(c.get());
        QCOMPARE(p.EchoString(QStringLiteral("Çağrı")), QStringLiteral("Çağrı"));
        // Reversal works on characters, so ç and ğ keep their place as letters.
        QCOMPARE(p.ReverseString(QStringLiteral("abçğ")), QStringLiteral("ğçba"));
        // Unknown computer: a record with Varmi false.
        TSonucBilgisi* b = p.BuyukGetir(QStringLiteral("YOK-BOYLE-BIR-BILGISAYAR"));
        QVERIFY(b);
        QVERIFY(!b->Varmi());
        QCOMPARE(b->Version(), 5);
        // A row set loads into a table by the loading rule (a customer's call: with the account's credential).
        QVERIFY(mivotest::CariAktar(*sunucu, QStringLiteral("DEMO"), QString()));   // an unseeded database: the account's customer first
        QVERIFY(mivotest::HesapAc(*c, *sunucu, {.bilgisayar = QStringLiteral("PC-E2E")}));
        // Basket 1 is empty, yet the loaded table is active and has its columns, SEC among them.
        protocol::RowSet* rs = p.SepetVer(1);
        QVERIFY(rs);
        TMemTable t;
        RowSetYukle(t, *rs);
        QVERIFY(t.Active());
        QCOMPARE(t.RecordCount(), 0);
        QVERIFY(t.FieldIndex(u"SEC") >= 0);
        c->Close();
    }

    void serverErrorsAreRaised()
    {
        auto c = baglanti(sunucu->port());
        c->Open();
        // A raw command built from the protocol's description of SepetVer, filled by hand.
        TDBXCommand k(c.get(), *protocol::findMethod(u"SepetVer"));
        k.Prepare();
        k.Parameters[0] = protocol::Value::string(QStringLiteral("bir"));   // wrong type
        try {
            k.ExecuteUpdate();
            // Reaching this line means no error was raised.
            QFAIL("no error");
        } catch (const protocol::RemoteError& e) {
            // The server's error arrives as a RemoteError carrying its class name and a message
            // that names the expected type.
            QCOMPARE(e.className, QStringLiteral("TDBXError"));
            QVERIFY(e.message.contains(QLatin1String("Integer")));
        }
        // The same connection still answers afterwards.
        TServerMethods1Client p(c.get());
        QCOMPARE(p.EchoString(QStringLiteral("x")), QStringLiteral("x"));
    }

    void checkGivesUpAfterElevenAttempts()
    {
        SenaryoKur s;
        // A port nothing listens on, so every attempt fails.
        auto c = baglanti(mivotest::KapaliPort());
        int denemeler = 0;
        BaglantiDenemeKancasi([&](int) { ++denemeler; });
        QElapsedTimer t;
        t.start();
        QVERIFY(!BaglantiKontrol(*c, 0));
        QCOMPARE(denemeler, 11);
        // With the default 500 ms wait, 11 attempts take at least 5,500 ms; 50 ms of slack allows
        // for timer rounding.
        QVERIFY(t.elapsed() >= 11 * 500 - 50);   // every failure waits 500 ms, the eleventh too
        QVERIFY(s->gorulen.isEmpty());           // silent unless mesaj is 1

        BaglantiBeklemesiAyarla(20);
        denemeler = 0;
        // The same 11 attempts, now 20 ms apart, end in one error dialog with only an OK button.
        QVERIFY(!BaglantiKontrol(*c, 1));
        QCOMPARE(denemeler, 11);
        QCOMPARE(s->gorulen.size(), 1);
        QCOMPARE(s->gorulen[0].metin, QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
        QCOMPARE(s->gorulen[0].dlgType, mtError);
        QCOMPARE(s->gorulen[0].dugmeler, TMsgDlgButtons{mbOK});
        // The hook and wait are reset so later slots see the defaults.
        BaglantiDenemeKancasi({});
        BaglantiBeklemesiAyarla(500);
    }

    void serverThatAnswersAtTheFifthAttempt()
    {
        SenaryoKur s;
        const int port = mivotest::KapaliPort();
        auto c = baglanti(port);
        QTcpServer gec;
        int denemeler = 0;
        BaglantiBeklemesiAyarla(50);
        // The hook runs on the worker thread; at attempt 5 the listener is started on the main
        // thread, where the QTcpServer lives, and the worker blocks until it is listening.
        BaglantiDenemeKancasi([&](int n) {
            denemeler = n;
            if (n == 5) QMetaObject::invokeMethod(&gec, [&] { gec.listen(QHostAddress::LocalHost, quint16(port)); },
                                                  Qt::BlockingQueuedConnection);
        });
        bool sonuc = false;
        // The check blocks, so it runs on a worker while QTRY keeps the main event loop serving
        // the blocking queued call; on the main thread the two would deadlock.
        QThread* th = QThread::create([&] { sonuc = BaglantiKontrol(*c, 1); c->Close(); });
        th->start();
        QTRY_VERIFY_WITH_TIMEOUT(th->isFinished(), 10000);
        // Deleted only after it has finished.
        delete th;
        QVERIFY(sonuc);
        // The hook was last called with 5, so no attempt was needed after the listener appeared.
        QCOMPARE(denemeler, 5);
        QVERIFY(s->gorulen.isEmpty());
        BaglantiDenemeKancasi({});
        BaglantiBeklemesiAyarla(500);
    }

    void backgroundCallPaths()
    {
        SenaryoKur s;
        ArkaPlanGorevi gorev;
        // Failure flag: completion sees it on the UI thread.
        bool bitti = false, hata = false, uiThread = false, hazir = false;
        // Baslat takes a preparation, a worker and a completion; a worker returning Yukleme::Hata
        // reaches the completion as true.
        gorev.Baslat([&] { hazir = true; }, [](const std::atomic<bool>&) { return Yukleme::Hata; }, [&](bool h) {
            bitti = true;
            hata = h;
            uiThread = QThread::currentThread() == qApp->thread();
        });
        // Preparation ran synchronously inside Baslat.
        QVERIFY(hazir);   // preparation runs before the call returns
        QTRY_VERIFY(bitti);
        QVERIFY(hata);
        QVERIFY(uiThread);

        // An exception: completion with hata false, then the default error report.
        bitti = false;
        hata = true;
        // A thrown RemoteError reaches the completion as false, and the error report is shown only
        // after it, as the check inside the completion shows.
        gorev.Baslat({}, [](const std::atomic<bool>&) -> Yukleme { throw protocol::RemoteError(QStringLiteral("EX"), QStringLiteral("Sunucu hatası")); },
                     [&](bool h) { bitti = true; hata = h; QVERIFY(s->gorulen.isEmpty()); });
        QTRY_VERIFY(bitti);
        QVERIFY(!hata);
        QTRY_COMPARE(s->gorulen.size(), 1);
        QCOMPARE(s->gorulen[0].tur, DiyalogIstegi::HataRaporu);
        QCOMPARE(s->gorulen[0].metin, QStringLiteral("Sunucu hatası"));

        // The owner gone before completion: nothing runs on a dead window.
        bool calisti = false;
        auto* gecici = new ArkaPlanGorevi;
        // The worker sleeps 100 ms, so the task is deleted while it still runs.
        gecici->Baslat({}, [](const std::atomic<bool>&) { QThread::msleep(100); return Yukleme::Tamam; }, [&](bool) { calisti = true; });
        delete gecici;
        // Waiting until the worker has ended proves the completion was dropped rather than merely
        // late.
        QTRY_COMPARE(ArkaPlanSayisi(), 0);
        QVERIFY(!calisti);
    }

    void clientsInParallelWorkers()
    {
        // Several loads at once, each on its own clone.
        TSQLConnection bagc;
        bagc.HostName = QStringLiteral("127.0.0.1");
        bagc.Port = QString::number(sunucu->port());
        std::vector<std::unique_ptr<ArkaPlanGorevi>> gorevler;
        int biten = 0, basarili = 0;
        for (int i = 0; i < 6; ++i) {
            gorevler.push_back(std::make_unique<ArkaPlanGorevi>());
            // All six workers share bagc; KlondaCalistir runs each call on its own clone, and its
            // false result turns into Yukleme::Hata.
            gorevler.back()->Baslat({}, [&bagc](const std::atomic<bool>&) {
                bool ok = false;
                if (!KlondaCalistir(bagc, [&](TServerMethods1Client& p) { ok = p.EchoString(QStringLiteral("e")) == QLatin1String("e"); }, 0))
                    return Yukleme::Hata;
                return ok ? Yukleme::Tamam : Yukleme::Hata;
            }, [&](bool h) { ++biten; basarili += !h; });
        }
        QTRY_COMPARE(biten, 6);
        QCOMPARE(basarili, 6);
    }
};

QTEST_MAIN(TstCagri)
#include "tst_cagri.moc"
