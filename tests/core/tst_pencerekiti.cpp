// The window kit: the owned background task, the server-call helper, the tab that
// loads in the background, the detail window, the export action and the modal seam.
#include "tests/support/oturum.h"
#include "core/ayrinti.h"
#include "core/cagri.h"
#include "core/ceviri.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "core/sekme.h"
#include "controls/kaynaklar.h"
#include "controls/mesgul.h"
#include "controls/sayfakontrol.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

using namespace mivo;
using mivotest::SenaryoKur;
using mivotest::TestSunucu;

namespace {

Yukleme uyu(int ms)
{
    QThread::msleep(ms);
    return Yukleme::Tamam;
}

// A tab as a later window would write it: columns, a call, nothing else.
class DenemeSekmesi : public TTabloSekmesi {
public:
    explicit DenemeSekmesi(AnaBaglam& b)
        : TTabloSekmesi(b, {.gridAdi = QStringLiteral("cxDeneme"),
                            .kolonlar = {{.Alan = "BARKOD", .Baslik = "Barkod", .Tag = 2},
                                         {.Alan = "FIYAT", .Baslik = "Liste Fiyatı"}},
                            .footer = {{QStringLiteral("BARKOD"), FooterTuru::Sayi}},
                            .mesgulAdi = QStringLiteral("gifdeneme")})
    {
    }
    bool Ara(const QString& metin)
    {
        return Yukle([metin, k = SbKopyasi()](TServerMethods1Client& p) { return p.StokAraMivo(metin, SbKopya(*k)); },
                     [this](TMemTable& t) { islenenSatir = t.RecordCount(); });
    }
    int sonraCagrildi = 0;
    std::atomic<int> islenenSatir{-1};

protected:
    void YuklemeSonrasi(bool) override { ++sonraCagrildi; }
};

} // namespace

class TstPencereKiti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucu> sunucu;
    TSQLConnection bagc;
    TSonucBilgisi sbilgi;
    AnaBaglam baglam;

private slots:
    void initTestCase()
    {
        KaynaklariYukle();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        sunucu = std::make_unique<TestSunucu>();
        int cikis = -1;
        sunucu->komut({QStringLiteral("seed-demo"), QStringLiteral("--stocks"), QStringLiteral("300"),
                       QStringLiteral("--customers"), QStringLiteral("3"), QStringLiteral("--years"), QStringLiteral("1")}, &cikis);
        QCOMPARE(cikis, 0);
        QVERIFY(sunucu->basla());
        QVERIFY(mivotest::HesapAc(bagc, *sunucu, {.bilgisayar = QStringLiteral("PC-KIT")}));
        sbilgi.SetCARINO(1);
        sbilgi.SetMusteriTipi(3);
        baglam.bagc = &bagc;
        baglam.sbilgi = &sbilgi;
        BaglantiBeklemesiAyarla(20);
    }

    void cleanup() { QTRY_COMPARE(ArkaPlanSayisi(), 0); }

    // ---------- the task ----------

    void secondStartRefusedWhilePending()
    {
        ArkaPlanGorevi g;
        int tamam = 0, hazirlik = 0;
        QVERIFY(g.Baslat([&] { ++hazirlik; }, [](const std::atomic<bool>&) { return uyu(100); }, [&](bool) { ++tamam; }));
        QVERIFY(g.Bekliyor());
        QVERIFY(!g.Baslat([&] { ++hazirlik; }, [](const std::atomic<bool>&) { return Yukleme::Tamam; }, [&](bool) { ++tamam; }));
        QCOMPARE(hazirlik, 1);   // the refused start prepared nothing
        QTRY_COMPARE(tamam, 1);
        QVERIFY(!g.Bekliyor());
        QVERIFY(g.Baslat({}, [](const std::atomic<bool>&) { return Yukleme::Hata; }, [&](bool h) { tamam += h ? 10 : 0; }));
        QTRY_COMPARE(tamam, 11);
    }

    void staleCompletionDropped()
    {
        ArkaPlanGorevi g;
        bool eski = false, yeni = false;
        std::atomic<bool> basladi{false}, durduruldu{false};
        g.Baslat({}, [&](const std::atomic<bool>& iptal) {
            basladi = true;
            while (!iptal) QThread::msleep(5);
            durduruldu = true;
            return Yukleme::Tamam;
        }, [&](bool) { eski = true; });
        QTRY_VERIFY(basladi);
        g.Iptal();
        QTRY_VERIFY(!g.Bekliyor());   // the worker saw the stop and ended; its completion is gone
        QVERIFY(durduruldu);
        QVERIFY(g.Baslat({}, [](const std::atomic<bool>&) { return Yukleme::Tamam; }, [&](bool) { yeni = true; }));
        QTRY_VERIFY(yeni);
        QVERIFY(!eski);
    }

    void ownerDestroyedMidLoad()
    {
        // The worker keeps writing its owner's table until asked to stop; the owner's
        // destruction must wait for it, so no write lands after the table is gone.
        struct Sahip {
            std::vector<int> tablo;
            ArkaPlanGorevi gorev;   // after the table, as every window declares it
        };
        auto* s = new Sahip;
        std::atomic<bool> basladi{false}, bitti{false};
        bool tamamlandi = false;
        s->gorev.Baslat({}, [&basladi, &bitti, t = &s->tablo](const std::atomic<bool>& iptal) {
            basladi = true;
            while (!iptal) t->push_back(1);
            bitti = true;
            return Yukleme::Tamam;
        }, [&](bool) { tamamlandi = true; });
        QTRY_VERIFY(basladi);
        delete s;
        QVERIFY(bitti);
        QCoreApplication::processEvents();
        QVERIFY(!tamamlandi);
        QCOMPARE(ArkaPlanSayisi(), 0);
    }

    void taskNotStartedWhenOwnerGoesNeverRuns()
    {
        // With every pool thread busy the task is still queued when its owner is destroyed;
        // waiting for it would run it right there, on the UI thread, over a window being torn down.
        QThreadPool* havuz = QThreadPool::globalInstance();
        QSemaphore serbest;
        std::atomic<int> mesgul{0};
        QList<QFuture<void>> tikaclar;
        for (int i = 0; i < havuz->maxThreadCount(); ++i)
            tikaclar << QtConcurrent::run([&] { ++mesgul; serbest.acquire(); });
        QTRY_COMPARE(int(mesgul), havuz->maxThreadCount());
        std::atomic<bool> calisti{false};
        auto* g = new ArkaPlanGorevi;
        g->Baslat({}, [&](const std::atomic<bool>&) { calisti = true; return Yukleme::Tamam; }, {});
        delete g;
        QVERIFY(!calisti);
        serbest.release(havuz->maxThreadCount());
        for (auto& t : tikaclar) t.waitForFinished();
        QCOMPARE(ArkaPlanSayisi(), 0);
    }

    void workerWaitingForTheUiThreadDoesNotBlockDestruction()
    {
        // A worker that must show a message on the UI thread, while that thread is destroying its owner.
        auto* g = new ArkaPlanGorevi;
        std::atomic<bool> basladi{false};
        bool gosterildi = false;
        g->Baslat({}, [&](const std::atomic<bool>&) {
            basladi = true;
            ArayuzdeCalistir([&] { gosterildi = true; });
            return Yukleme::Tamam;
        }, {});
        while (!basladi) QThread::msleep(1);
        QThread::msleep(20);
        delete g;   // no event processing here: the worker gives up instead of deadlocking
        QCoreApplication::processEvents();
        QVERIFY(!gosterildi);
    }

    void exceptionInWorker()
    {
        SenaryoKur s;
        ArkaPlanGorevi g;
        bool bitti = false, hata = true;
        g.Baslat({}, [](const std::atomic<bool>&) -> Yukleme { throw std::runtime_error("bozuk satır"); },
                 [&](bool h) { bitti = true; hata = h; QVERIFY(s->gorulen.isEmpty()); });
        QTRY_VERIFY(bitti);
        QVERIFY(!hata);
        QTRY_COMPARE(s->gorulen.size(), 1);
        QCOMPARE(s->gorulen[0].tur, DiyalogIstegi::HataRaporu);
        QCOMPARE(s->gorulen[0].metin, QStringLiteral("bozuk satır"));
        QVERIFY(!g.Bekliyor());
    }

    // ---------- the call helper ----------

    void callHelperClosesOnEveryPath()
    {
        SenaryoKur s;
        QString cevap;
        QVERIFY(SunucudaCalistir(bagc, [&](TServerMethods1Client& p) { cevap = p.EchoString(QStringLiteral("a")); }));
        QCOMPARE(cevap, QStringLiteral("a"));
        QVERIFY(!bagc.Connected());
        // An exception inside the calls: raised to the caller, the connection closed anyway.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, SunucudaCalistir(bagc, [&](TServerMethods1Client& p) {
            p.EchoString(QStringLiteral("b"));
            throw std::runtime_error("x");
        }));
        QVERIFY(!bagc.Connected());
        // A clone: the original connection is never opened.
        QVERIFY(KlondaCalistir(bagc, [&](TServerMethods1Client& p) { cevap = p.EchoString(QStringLiteral("c")); }));
        QCOMPARE(cevap, QStringLiteral("c"));
        QVERIFY(!bagc.Connected());
        QVERIFY(s->gorulen.isEmpty());
        // No server: the check's message once, nothing sent, closed.
        TSQLConnection yok;
        yok.HostName = QStringLiteral("127.0.0.1");
        yok.Port = QStringLiteral("1");
        bool cagrildi = false;
        QVERIFY(!SunucudaCalistir(yok, [&](TServerMethods1Client&) { cagrildi = true; }));
        QVERIFY(!cagrildi);
        QVERIFY(!yok.Connected());
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        // A window's handed-over connection: no retries, the failure raised.
        QVERIFY_THROWS_EXCEPTION(EBaglantiHatasi, DogrudanCalistir(yok, [&](TServerMethods1Client&) { cagrildi = true; }));
        QVERIFY(!cagrildi);
        QCOMPARE(s->gorulen.size(), 1);
    }

    // ---------- the tab ----------

    void tabLoadsInTheBackground()
    {
        SenaryoKur s;
        TsTabSheet sayfa(QStringLiteral("sdeneme"), QStringLiteral("Deneme"), 0);
        DenemeSekmesi t(baglam);
        t.SekmeBagla(&sayfa);
        t.show();
        QVERIFY(t.Ara(QStringLiteral("FREN")));
        // While loading: busy, grid disabled and detached; a second start is ignored.
        QVERIFY(t.Mesgul()->Calisiyor());
        QVERIFY(!t.Grid()->isEnabled());
        QVERIFY(!t.Ara(QStringLiteral("FAR")));
        QTRY_VERIFY(!t.Yukleniyor());
        QVERIFY(t.Grid()->isEnabled());
        QVERIFY(!t.Mesgul()->Calisiyor());
        QCOMPARE(t.sonraCagrildi, 1);
        const int n = t.Tablo().RecordCount();
        QVERIFY(n > 0);
        QCOMPARE(int(t.islenenSatir), n);       // worker-side step saw the loaded rows
        QCOMPARE(sayfa.BagTag(), n);
        QCOMPARE(t.Grid()->SatirSayisi(), n);
        QCOMPARE(t.Tablo().FieldDefs()[t.Tablo().FieldIndex(u"FIYAT")].DisplayFormat, QStringLiteral("#,###,##0.00"));
        QVERIFY(s->gorulen.isEmpty());

        // The server gone: one message from the completion, the previous rows stay.
        const QString port = bagc.Port;
        bagc.Port = QStringLiteral("1");
        QVERIFY(t.Ara(QStringLiteral("FREN")));
        QTRY_VERIFY_WITH_TIMEOUT(!t.Yukleniyor(), 10000);
        bagc.Port = port;
        QCOMPARE(s->metinler(), QStringList{QString::fromUtf8(kBaglantiHatasi)});
        QCOMPARE(t.Tablo().RecordCount(), n);
        QVERIFY(t.Grid()->isEnabled());
        QCOMPARE(t.sonraCagrildi, 2);
    }

    void tabDestroyedMidLoad()
    {
        auto* t = new DenemeSekmesi(baglam);
        QVERIFY(t->Ara(QStringLiteral("A")));
        delete t;   // waits for its worker; nothing runs on the dead tab afterwards
        QCoreApplication::processEvents();
        QCOMPARE(ArkaPlanSayisi(), 0);
    }

    void qtDialogsSpeakTurkish()
    {
        QVERIFY(QtCevirileriniYukle());
        QDialogButtonBox b(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(b.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Kaydet"));
        QVERIFY(b.button(QDialogButtonBox::Cancel)->text() != QStringLiteral("Cancel"));
    }

    // ---------- detail window, export, modal seam ----------

    void detailWindowLoadsExportsAndCloses()
    {
        SenaryoKur s;
        TAyrintiPenceresi w(nullptr, QStringLiteral("Tayrinti_deneme"), QStringLiteral("Deneme Ayrıntısı"),
                            {.gridAdi = QStringLiteral("cxGrid2"),
                             .kolonlar = {{.Alan = "BARKOD", .Baslik = "Barkod"}, {.Alan = "FIYAT", .Baslik = "Fiyat"}}});
        QLabel* durum = w.AlanEkle(QStringLiteral("Durumu:"), QStringLiteral("durum"), 0, 0);
        durum->setText(QStringLiteral("Onaylandı"));
        const TSonucBilgisi& b = sbilgi;
        QVERIFY(w.SunucudanYukle(bagc, [&](TServerMethods1Client& p) { return p.StokAraMivo(QStringLiteral("FREN"), SbKopya(b)); }));
        QVERIFY(!bagc.Connected());
        QVERIFY(w.Tablo().RecordCount() > 0);
        QCOMPARE(w.ExcelTusu()->text(), QStringLiteral("Excel Kaydet"));
        QCOMPARE(w.Kapat()->text(), QStringLiteral("Kapat"));

        // Export: the save dialog starts in the documents folder, filters Excel, saves .xlsx.
        QTemporaryDir dir;
        QString filtre, uzanti;
        s->pencereler[QStringLiteral("ExcelKaydetPenceresi")] = [&](QDialog& d) {
            auto& f = static_cast<QFileDialog&>(d);
            filtre = f.nameFilters().join(QLatin1Char(';'));
            uzanti = f.defaultSuffix();
            f.setDirectory(dir.path());
            f.selectFile(dir.filePath(QStringLiteral("rapor")));
            return int(QDialog::Accepted);
        };
        w.ExcelTusu()->click();
        QCOMPARE(filtre, QStringLiteral("Excel (*.xls*)"));
        QCOMPARE(uzanti, QStringLiteral("xlsx"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("rapor.xlsx"))));
        // Cancelled: nothing written, nothing said.
        s->pencereler[QStringLiteral("ExcelKaydetPenceresi")] = [](QDialog&) { return int(QDialog::Rejected); };
        w.ExcelTusu()->click();
        QVERIFY(s->gorulen.isEmpty());
        // A folder that cannot be written: told, not swallowed.
        s->pencereler[QStringLiteral("ExcelKaydetPenceresi")] = [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(dir.filePath(QStringLiteral("yok/olmayan/a.xlsx")));
            return int(QDialog::Accepted);
        };
        w.ExcelTusu()->click();
        QCOMPARE(s->gorulen.size(), 1);
        QCOMPARE(s->gorulen[0].dlgType, mtError);

        // The window goes through the seam; by object name before class name.
        int adIle = 0, sinifIle = 0;
        s->pencereler[QStringLiteral("Tayrinti_deneme")] = [&](QDialog& d) { ++adIle; d.reject(); return d.result(); };
        s->pencereler[QStringLiteral("TAyrintiPenceresi")] = [&](QDialog&) { return ++sinifIle; };
        QCOMPARE(w.Goster(), int(QDialog::Rejected));
        QCOMPARE(adIle, 1);
        QCOMPARE(sinifIle, 0);
        QCOMPARE(s->acilanPencereler.last(), QStringLiteral("TAyrintiPenceresi"));
    }
};

QTEST_MAIN(TstPencereKiti)
#include "tst_pencerekiti.moc"
