// With the server gone (stopped, silent, or cutting its answer): the window keeps answering,
// each action tells the user once in the Turkish box, nothing ends the program, and the
// program works again when the server returns.
#include "app/anaform.h"
#include "account/bakiyeler.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stoklistesi.h"
#include "catalogue/urunlisteleri.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/baglantidurumu.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/programsonu.h"
#include "core/uygulama.h"
#include "server/yapilandirma.h"
#include "support/nabiz.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <QTest>
#include <QTimer>

using namespace mivo;
using mivotest::Nabiz;
using mivotest::SenaryoKur;
using mivotest::SessizDinleyici;
using mivotest::TestSunucu;

namespace {
const char* kBilgisayar = "TEST-PC-BAGLANTISIZ";

// A server that reads each request and answers it with these bytes; kes: then it hangs up.
class HazirYanit : public QTcpServer {
public:
    HazirYanit(const QByteArray& yanit, bool kes)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this, yanit, kes] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s, yanit, kes] {
                    s->readAll();
                    s->write(yanit);
                    if (!kes) return;
                    s->flush();
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

// A frame as it announces itself: the length (big-endian), then the bytes that follow.
QByteArray cerceve(quint32 boy, const QByteArray& govde)
{
    QByteArray b(4, '\0');
    qToBigEndian(boy, b.data());
    return b + govde;
}

} // namespace

class TstBaglantisiz : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    std::unique_ptr<TForm1> f;
    QString calisanPort;

    void tabGoster(TsTabSheet* t)
    {
        // Shown anew: from another tab first.
        if (f->sPageControl1->ActivePage() == t) f->sPageControl1->SetActivePage(f->sstoklistesi == t ? f->ssepet : f->sstoklistesi);
        f->sPageControl1->SetActivePage(t);
    }

    void bitisiBekle()
    {
        QTRY_COMPARE_WITH_TIMEOUT(ArkaPlanSayisi(), 0, 20000);
    }

    // Every action that calls the server, as the user starts it.
    QList<QPair<QString, std::function<void()>>> eylemler()
    {
        return {
            {QStringLiteral("Sepet"), [this] { tabGoster(f->ssepet); }},
            {QStringLiteral("Yeniler"), [this] { tabGoster(f->syeniler); }},
            {QStringLiteral("Kampanyalı"), [this] { tabGoster(f->skampanyali); }},
            {QStringLiteral("Duyurular"), [this] { tabGoster(f->sTabSheetduyuru); }},
            {QStringLiteral("Önceki Siparişler"), [this] { tabGoster(f->sonceki); }},
            {QStringLiteral("Cari Ekstre"), [this] { tabGoster(f->sccariekstre); }},
            {QStringLiteral("Bakiyeler"), [this] { tabGoster(f->sTabbakiyeler); }},
            {QStringLiteral("Dosyalar"), [this] { tabGoster(f->tabdosyalar); }},
            {QStringLiteral("Stok çift tık"), [this] {
                 tabGoster(f->sstoklistesi);
                 f->stokListesi->cxGrid1->OdakSatirAyarla(0);
                 emit f->stokListesi->cxGrid1->CiftTiklandi();
             }},
            {QStringLiteral("Siparişleri Göster"), [this] {
                 f->stokListesi->cxGrid1->OdakSatirAyarla(0);
                 f->stokListesi->s3->trigger();
             }},
            {QStringLiteral("Arama"), [this] {
                 f->araedit->setText(QStringLiteral("FREN"));
                 QTest::keyClick(f->araedit, Qt::Key_Return);
             }},
        };
    }

    // Runs every action with bagc pointed at port: one Turkish message each, the UI thread never stalls.
    void ara()
    {
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
        bitisiBekle();
    }

    void hepsiniDene(int port, const QString& durum, const QString& beklenen = QString::fromUtf8(kBaglantiHatasi),
                     DiyalogIstegi::Tur tur = DiyalogIstegi::Mesaj)
    {
        f->bagc.Port = calisanPort;
        ara();
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
        f->bagc.Port = QString::number(port);
        for (const auto& [ad, eylem] : eylemler()) {
            SenaryoKur s;
            s->pencereler[QStringLiteral("Tstokayarinti")] = [](QDialog&) { return int(QDialog::Rejected); };
            s->pencereler[QStringLiteral("Ttumsiparisler")] = [](QDialog&) { return int(QDialog::Rejected); };
            Nabiz n;
            n.basla();
            eylem();
            bitisiBekle();
            const QString neyde = durum + QStringLiteral(" / ") + ad;
            QTRY_VERIFY2_WITH_TIMEOUT(!s->gorulen.isEmpty(), qPrintable(neyde + QStringLiteral(": no message")), 20000);
            QTest::qWait(150);   // a second box would come now
            const qint64 durak = n.dur();
            // Never asleep 100 ms at a time: that would be a wait for the network. The whole gap has a
            // looser bound and leaves out the time a loaded machine kept the thread from a core
            // (bench/baglantisiz prints the raw figure on a quiet one).
            QVERIFY2(n.enUzunUyku() < 100, qPrintable(neyde + QStringLiteral(": the UI thread slept %1 ms").arg(n.enUzunUyku())));
            QVERIFY2(n.enUzunKendi() < 250, qPrintable(neyde + QStringLiteral(": the UI thread stood still %1 ms (%2 ms with the wait for a core)")
                                                               .arg(n.enUzunKendi()).arg(durak)));
            QVERIFY2(s->gorulen.size() == 1, qPrintable(neyde + QStringLiteral(": ") + s->metinler().join(QStringLiteral(" | "))));
            const DiyalogIstegi& m = s->gorulen[0];
            QVERIFY2(m.tur == tur && m.metin == beklenen, qPrintable(neyde + QStringLiteral(": ") + m.metin));
            if (tur == DiyalogIstegi::Mesaj) {
                QCOMPARE(m.dlgType, mtError);
                QCOMPARE(m.dugmeler, TMsgDlgButtons{mbOK});
            }
            QVERIFY(f->isVisible());
        }
        f->bagc.Port = calisanPort;
    }

private slots:
    void initTestCase()
    {
        BaglantiBeklemesiAyarla(100);   // a frozen check would stand still 1.1 s
        BaglantiYoklamaAraligiAyarla(150);
        yapilandirma().cagriZamanAsimiMs = 1500;
        QVERIFY(mivotest::ProgramiBaslat(sunucu, f, {.hesap = {.bilgisayar = QString::fromLatin1(kBilgisayar)}},
                                         [](int) { QFAIL("the program ended"); }));
        calisanPort = f->bagc.Port;
    }

    void cleanupTestCase() { mivotest::ProgramiKapat(f); }

    void aFailedTabKeepsItsRowsAndBadge()
    {
        SenaryoKur s;
        tabGoster(f->syeniler);
        bitisiBekle();
        const int satir = f->yeniListesi->Tablo().RecordCount();
        QVERIFY(satir > 0);
        QCOMPARE(f->syeniler->BagTag(), satir);
        f->bagc.Port = QString::number(mivotest::KapaliPort());
        tabGoster(f->syeniler);
        bitisiBekle();
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        QCOMPARE(f->yeniListesi->Tablo().RecordCount(), satir);
        QCOMPARE(f->syeniler->BagTag(), satir);
        // A search that fails empties the stock list: its badge says so.
        f->bagc.Port = calisanPort;
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
        bitisiBekle();
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
        QCOMPARE(f->sstoklistesi->BagTag(), f->stokListesi->Tablo().RecordCount());
        f->bagc.Port = QString::number(mivotest::KapaliPort());
        s->temizle();
        QTest::keyClick(f->araedit, Qt::Key_Return);
        bitisiBekle();
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        QCOMPARE(f->sstoklistesi->BagTag(), f->stokListesi->Tablo().RecordCount());
        f->bagc.Port = calisanPort;
    }

    void everyActionWithTheServerStopped()
    {
        hepsiniDene(mivotest::KapaliPort(), QStringLiteral("stopped"));
    }

    void everyActionWithASilentHost()
    {
        SessizDinleyici d;
        hepsiniDene(d.port(), QStringLiteral("silent"));
    }

    void everyActionWithAnAnswerCutInHalf()
    {
        // A frame that announces 400 bytes, cut after its first few.
        HazirYanit y(cerceve(400, "{\"result\":[{\"type\":\"string\",\"value\":\"yar"), true);
        hepsiniDene(y.serverPort(), QStringLiteral("half answer"));
    }

    // Not a broken link but an answer that cannot be read: told in Turkish, never in the reader's English.
    void everyActionWithAGarbledAnswer()
    {
        // A whole frame that is not JSON.
        const QByteArray bozuk = "{\"result\":[{\"type\":\"string\",\"value\":}";
        HazirYanit b(cerceve(bozuk.size(), bozuk), false);
        hepsiniDene(b.serverPort(), QStringLiteral("garbled"), QString::fromUtf8(kCevapHatasi), DiyalogIstegi::HataRaporu);
    }

    void worksAgainWhenTheServerReturns()
    {
        SenaryoKur s;
        f->bagc.Port = QString::number(mivotest::KapaliPort());
        f->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f->araedit, Qt::Key_Return);
        bitisiBekle();
        QCOMPARE(f->stokListesi->Tablo().RecordCount(), 0);
        f->bagc.Port = calisanPort;
        s->temizle();
        QTest::keyClick(f->araedit, Qt::Key_Return);
        bitisiBekle();
        QVERIFY(s->gorulen.isEmpty());
        QVERIFY(f->stokListesi->Tablo().RecordCount() > 0);
    }

    void theIndicatorComesAndGoesWithoutABox()
    {
        SenaryoKur s;
        TBaglantiGostergesi* g = f->baglantiDurumu;
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 10000);
        f->bagc.Port = QString::number(mivotest::KapaliPort());
        tabGoster(f->syeniler);
        bitisiBekle();
        QTRY_VERIFY(g->isVisible());
        QCOMPARE(g->text(), QStringLiteral("Sunucuya ulaşılamıyor, yeniden deneniyor…"));
        s->temizle();
        QTest::qWait(700);   // several background retries fail meanwhile
        QVERIFY(g->isVisible());
        f->bagc.Port = calisanPort;
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 5000);
        QVERIFY2(s->gorulen.isEmpty(), qPrintable(s->metinler().join(QStringLiteral(" | "))));
        // The next show loads afresh.
        const int satir = f->yeniListesi->Tablo().RecordCount();
        f->yeniListesi->Tablo().EmptyTable();
        tabGoster(f->syeniler);
        bitisiBekle();
        QCOMPARE(f->yeniListesi->Tablo().RecordCount(), satir);
    }

    // Issue 38: while the header's indicator already shows the server unreachable, an action does not wait
    // through the check's eleven attempts (5.5 s) before its message.
    void failsAtOnceWhileTheIndicatorKnows()
    {
        BaglantiBeklemesiAyarla(500);   // the real wait between attempts
        SenaryoKur s;
        f->bagc.Port = QString::number(mivotest::KapaliPort());
        tabGoster(f->syeniler);
        bitisiBekle();
        QTRY_VERIFY_WITH_TIMEOUT(f->baglantiDurumu->isVisible(), 10000);
        s->temizle();
        QElapsedTimer t;
        t.start();
        tabGoster(f->ssepet);
        bitisiBekle();
        QTRY_VERIFY_WITH_TIMEOUT(!s->gorulen.isEmpty(), 10000);
        const qint64 sure = t.elapsed();
        QVERIFY2(sure < 2500, qPrintable(QStringLiteral("%1 ms before the message").arg(sure)));
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        f->bagc.Port = calisanPort;
        BaglantiBeklemesiAyarla(100);
        QTRY_VERIFY_WITH_TIMEOUT(!f->baglantiDurumu->isVisible(), 10000);
    }

    void anErrorLeavingAnEventHandlerIsShown()
    {
        SenaryoKur s;
        QTimer t;
        t.setSingleShot(true);
        connect(&t, &QTimer::timeout, [] { throw protocol::RemoteError(QStringLiteral("EX"), QStringLiteral("Sunucu hatası")); });
        t.start(0);
        QTRY_COMPARE(s->gorulen.size(), 1);
        QCOMPARE(s->gorulen[0].tur, DiyalogIstegi::HataRaporu);
        QCOMPARE(s->gorulen[0].metin, QStringLiteral("Sunucu hatası"));
        // A broken link that no handler caught: the connection message.
        s->temizle();
        QTimer::singleShot(0, [] { throw EBaglantiHatasi("connection reset"); });
        QTRY_COMPARE(s->gorulen.size(), 1);
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
    }
};

int main(int argc, char** argv)
{
    mivo::TUygulama app(argc, argv);
    TstBaglantisiz t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_baglantisiz.moc"
