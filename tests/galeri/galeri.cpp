// The whole program at once: against its own seeded server, signs in as a customer and as a sales
// representative, visits every tab, opens the windows and dialogs a user reaches from them and
// saves a picture of each (every modal window and message box the walk meets is photographed
// as it opens, then closed). Run by tools/galeri.sh under Xvfb at the screen sizes to look at:
//   mivo_galeri FOLDER
#include "tests/support/galeri.h"
#include "tests/support/program.h"
#include "app/anaform.h"
#include "app/ortam.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/stoklistesi.h"
#include "account/cariekstre.h"
#include "account/oncekisiparisler.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/ceviri.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "salesrep/seccari.h"
#include "server/yapilandirma.h"
#include "tests/support/testsunucu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace mivo;
using mivotest::YuklemeleriBekle;

namespace {

QString gKlasor;
QString gOnek;

void kaydet(const QPixmap& p, const QString& ad)
{
    const QString yol = gKlasor + QLatin1Char('/') + gOnek + ad + QStringLiteral(".png");
    p.save(yol);
    std::printf("%s\n", qPrintable(yol));
    std::fflush(stdout);
}

void kaydet(QWidget* w, const QString& ad) { kaydet(w->grab(), ad); }

// The main window as the screen shows it: the window manager's frame and the maximised size.
void ekranKaydet(QWidget* w, const QString& ad)
{
    QScreen* s = w->screen();
    const QPixmap p = s ? s->grabWindow(0) : QPixmap();
    kaydet(p.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen") ? w->grab() : p, ad);
}

// Every modal window and message box of the walk is photographed once, then answered.
class GaleriSenaryosu : public mivotest::Senaryo {
public:
    QSet<QString> cekilen;
    QHash<QString, int> sonuclar;   // the answer a window gets (default: closed)

    int modal(QDialog& d) override
    {
        QString sinif = QString::fromLatin1(d.metaObject()->className());
        sinif = sinif.mid(sinif.lastIndexOf(QLatin1Char(':')) + 1);
        const QString ad = d.objectName().isEmpty() ? sinif : d.objectName();
        if (pencereler.contains(ad) || pencereler.contains(sinif)) return Senaryo::modal(d);
        d.show();
        YuklemeleriBekle(400);
        if (!cekilen.contains(ad)) {
            cekilen.insert(ad);
            kaydet(&d, QStringLiteral("pencere_") + ad);
        }
        return sonuclar.value(ad, int(QDialog::Rejected));
    }

    int goster(const DiyalogIstegi& istek) override
    {
        const QString anahtar = QString::number(int(istek.tur)) + istek.metin.left(40);
        if (!cekilen.contains(anahtar)) {
            cekilen.insert(anahtar);
            auto m = MesajKutusuOlustur(istek);
            m->show();
            QTest::qWait(150);
            kaydet(m.get(), QStringLiteral("mesaj_%1").arg(cekilen.size(), 2, 10, QLatin1Char('0')));
        }
        return Senaryo::goster(istek);
    }
};

void sekmeler(TForm1& f, const QString& onek)
{
    const QList<QPair<TsTabSheet*, const char*>> liste = {
        {f.sstoklistesi, "stoklistesi"}, {f.ssepet, "sepet"}, {f.sonceki, "siparisdurumlari"}, {f.sccariekstre, "cariekstre"},
        {f.syeniler, "yenistoklar"}, {f.skampanyali, "kampanyali"}, {f.sTabSheetduyuru, "duyurular"},
        {f.sTabbakiyeler, "bakiyeler"}, {f.sTabSheet2, "orjinalfiyatlar"}, {f.tabdosyalar, "dosyalar"}, {f.sanalkart, "sanalpos"}};
    for (const auto& [sayfa, ad] : liste) {
        if (!sayfa || !sayfa->TabVisible()) continue;
        f.sPageControl1->SetActivePage(sayfa);
        YuklemeleriBekle(500);
        if (sayfa == f.sanalkart) mivotest::Dinlen(4000);   // the page loads and draws (in software) after the tab shows
        ekranKaydet(&f, onek + QLatin1String(ad));
    }
    // The card page when its host cannot be reached: said in Turkish in the tab.
    if (f.sanalkart && f.sanalkart->TabVisible()) {
        const QString web = yapilandirma().webHost;
        yapilandirma().webHost = QStringLiteral("127.0.0.1:%1").arg(mivotest::KapaliPort());
        f.sPageControl1->SetActivePage(f.sstoklistesi);
        f.sPageControl1->SetActivePage(f.sanalkart);
        mivotest::Dinlen(3000);
        ekranKaydet(&f, onek + QLatin1String("sanalpos_ulasilamaz"));
        yapilandirma().webHost = web;
        f.sPageControl1->SetActivePage(f.sstoklistesi);
    }
}

void ilkSatiriAc(TGridView* g)
{
    if (!g || g->SatirSayisi() == 0) return;
    g->OdakSatirAyarla(0);
    emit g->CiftTiklandi();
    YuklemeleriBekle();
}

void stokAra(TForm1& f, const char* metin)
{
    f.sPageControl1->SetActivePage(f.sstoklistesi);
    f.araedit->setText(QString::fromUtf8(metin));
    QTest::keyClick(f.araedit, Qt::Key_Return);
    YuklemeleriBekle(500);
}

void musteri(GaleriSenaryosu& s)
{
    gOnek = QStringLiteral("musteri_");
    mivotest::GirisiBetikle(s, QStringLiteral("GALERI-M"));
    auto giris = s.pencereler.value(QStringLiteral("Tgirisform"));
    s.pencereler[QStringLiteral("Tgirisform")] = [giris](QDialog& d) {
        d.show();
        YuklemeleriBekle(300);
        kaydet(&d, QStringLiteral("giris"));
        return giris(d);
    };
    TForm1 f;
    if (!f.Basladi()) return;
    f.showMaximized();
    YuklemeleriBekle(800);
    ekranKaydet(&f, QStringLiteral("acilis"));

    stokAra(f, "FREN");
    ekranKaydet(&f, QStringLiteral("stoklistesi_arama"));
    // Two lines into the basket through the quantity dialog.
    s.sonuclar[QStringLiteral("stokayarinti")] = int(QDialog::Accepted);
    ilkSatiriAc(f.stokListesi->cxGrid1);
    stokAra(f, "AMORT");
    ilkSatiriAc(f.stokListesi->cxGrid1);
    s.sonuclar.remove(QStringLiteral("stokayarinti"));

    sekmeler(f, QString());

    f.sPageControl1->SetActivePage(f.ssepet);
    YuklemeleriBekle();
    f.sepetSayfasi->Button1->click();   // "Gönder": the confirmation is photographed and refused
    YuklemeleriBekle();
    f.sPageControl1->SetActivePage(f.sonceki);
    YuklemeleriBekle();
    ilkSatiriAc(f.oncekiSiparisler->cxGrid3);
    f.sPageControl1->SetActivePage(f.sccariekstre);
    YuklemeleriBekle();
    if (TGridView* g = f.cariEkstre->cxGrid5) {
        // An invoice, then a collection.
        for (const char* tur : {"Fatura", "Tahsilat"}) {
            for (int i = 0; i < g->SatirSayisi(); ++i) {
                if (!g->Metin(i, QStringLiteral("TURADI")).contains(QLatin1String(tur), Qt::CaseInsensitive)) continue;
                g->OdakSatirAyarla(i);
                emit g->CiftTiklandi();
                YuklemeleriBekle();
                break;
            }
        }
    }
    // The general menu's windows.
    for (QAction* a : {f.HizliSiparis1, f.M1, f.N4})
        if (a) { a->trigger(); YuklemeleriBekle(); }

    // One box of each kind, as the program shows them.
    MesajKutusu(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), mtConfirmation, {mbYes, mbNo}, mbNo);
    MesajKutusu(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"), mtError, {mbOK}, mbOK);
    DuzMesaj(QStringLiteral("Lütfen kullanıcı adını giriniz !"), QStringLiteral("Uyarı"), mtWarning);
    HataRaporu(QStringLiteral("Beklenmeyen bir hata oluştu."));
}

void temsilci(GaleriSenaryosu& s)
{
    gOnek = QStringLiteral("temsilci_");
    mivotest::TemsilciGirisiBetikle(s, QStringLiteral("GALERI-T"));
    s.pencereler[QStringLiteral("Tseccari")] = [](QDialog& d) {
        auto& w = static_cast<Tseccari&>(d);
        EkranaSigdir(w);
        w.show();
        YuklemeleriBekle(300);
        QTest::keyClick(w.NEdit1, Qt::Key_Return);
        YuklemeleriBekle(400);
        kaydet(&w, QStringLiteral("pencere_Tseccari"));
        w.alinditus->click();
        YuklemeleriBekle(300);
        kaydet(&w, QStringLiteral("pencere_Tseccari_yeni"));
        w.sBitBtn2->click();
        YuklemeleriBekle(300);
        w.cxGrid1->OdakSatirAyarla(0);
        w.Button1->click();
        return w.result();
    };
    TForm1 f;
    if (!f.Basladi()) return;
    f.showMaximized();
    YuklemeleriBekle(800);
    stokAra(f, "FREN");
    ekranKaydet(&f, QStringLiteral("stoklistesi_arama"));
    sekmeler(f, QString());
}

} // namespace

int main(int argc, char** argv)
{
    UygulamaOncesiAyarla();
    QApplication app(argc, argv);
    UygulamaSonrasiAyarla();
    gKlasor = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("galeri")).absolutePath();
    QDir().mkpath(gKlasor);
    KlasorKaynaklari k = LinuxKlasorKaynaklari();
    const QString belgeler = gKlasor + QStringLiteral("/belgeler");
    QDir().mkpath(belgeler);
    k.belgeler = [belgeler] { return belgeler; };
    k.masaustu = [belgeler] { return belgeler; };
    KlasorKaynaklariKur(k);

    const auto sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QStringLiteral("GALERI-M")}, .stoklar = 3000, .cariler = 60});
    yapilandirma().kartSemasi = QStringLiteral("http");   // the test server's web side is plain HTTP, as run.sh's demo
    if (!sunucu || !mivotest::HesapKaydet(*sunucu, {.bilgisayar = QStringLiteral("GALERI-T"), .kullanici = QStringLiteral("KEMAL"), .tip = 1}))
        return 1;
    ProgramSonuYakalayici([](int) {});
    {
        auto s = std::make_shared<GaleriSenaryosu>();
        DiyalogServisiKur(s);
        musteri(*s);
    }
    {
        auto s = std::make_shared<GaleriSenaryosu>();
        DiyalogServisiKur(s);
        temsilci(*s);
    }
    DiyalogServisiKur(nullptr);
    ProgramSonuYakalayici({});
    return 0;
}
