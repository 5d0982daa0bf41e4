// Pictures of the order's number and printable form, the availability bands and warning, and the
// overdue balance, against a seeded server on free ports:
//   siparisek_gallery [folder]   (default ./galeri)
// Each moment is saved twice: the window drawn (name.png) and the whole screen (name_ekran.png, when
// an X display with `import` is there).
#include "account/oncekisiparisler.h"
#include "app/anaform.h"
#include "basket/onaysip.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/sepeteekle.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/sayfakontrol.h"
#include "core/klasorler.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "salesrep/seccari.h"
#include "server/servermethods.h"
#include "support/galeri.h"
#include "support/oturum.h"
#include "support/program.h"
#include "support/senaryo.h"
#include "vadelicari.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace mivo;

namespace {

const mivotest::GaleriKlasoru* gKlasor = nullptr;

void ekran(const QString& ad)
{
    if (qEnvironmentVariable("DISPLAY").isEmpty()) return;
    mivotest::Dinlen(300);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 gKlasor->yol + QLatin1Char('/') + ad + QStringLiteral("_ekran.png")});
}

void kaydet(QWidget* w, const QString& ad)
{
    mivotest::Dinlen(200);
    gKlasor->kaydet(w, ad);
    ekran(ad);
}

// The scripted message shown for real for a moment, its picture taken.
int kutuyuGoster(const DiyalogIstegi& istek, const QString& ad)
{
    auto m = MesajKutusuOlustur(istek);
    m->show();
    kaydet(m.get(), ad);
    return -1;
}

void sepeteKoy(TForm1& w, int stokno, double miktar, double fiyat)
{
    w.bagc.Open();
    {
        TServerMethods1Client p(&w.bagc);
        p.SepetEkle(SbKopya(w.sbilgi), w.sbilgi.CARINO(), stokno, QString(), QString(), miktar, 20, fiyat, 0, w.sbilgi.Sirano(), 0);
    }
    w.bagc.Close();
}

TSepetSayfasi* sepetHazir(TForm1& w)
{
    w.sPageControl1->SetActivePage(w.ssepet);
    mivotest::YuklemeleriBekle(500);
    TSepetSayfasi* p = w.sepetSayfasi;
    if (p->boxkargo->ItemIndex() < 0) p->boxkargo->Dugme(0)->click();
    mivotest::Dinlen(200);
    p->kargocombo->setCurrentIndex(1);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    mivotest::GaleriProgrami app(argc, argv, QStringLiteral("galeri"));
    gKlasor = &app.klasor;
    KlasorKaynaklari k = LinuxKlasorKaynaklari();
    k.belgeler = [yol = app.klasor.yol] { return yol; };
    KlasorKaynaklariKur(k);
    const auto sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QStringLiteral("GALERI-40")}, .stoklar = 3000, .cariler = 20});
    if (!sunucu) return 1;
    ProgramSonuYakalayici([](int) {});
    auto tek = [&](const QString& sql) { return sunucu->sorgu(sql).value(0).value(0); };

    {
        mivotest::SenaryoKur s;
        mivotest::GirisiBetikle(*s.s, QStringLiteral("GALERI-40"));
        TForm1 f;
        if (!f.Basladi()) return 2;
        f.showMaximized();
        mivotest::YuklemeleriBekle(800);

        // A stock out of stock with a supply time, one that is low, one with none: the bands in the list.
        const auto fren = sunucu->sorgu(QStringLiteral("SELECT id, kod FROM stok WHERE adi LIKE '%FREN%' ORDER BY kod LIMIT 3"));
        if (fren.size() == 3) {
            sunucu->sorgu(QStringLiteral("UPDATE stok SET durum = 0, kalan = 0, tedarikgun = 0 WHERE id = %1").arg(fren[0][0].toInt()));
            sunucu->sorgu(QStringLiteral("UPDATE stok SET durum = 5, kalan = 0, tedarikgun = 7 WHERE id = %1").arg(fren[1][0].toInt()));
            sunucu->sorgu(QStringLiteral("UPDATE stok SET durum = 1, kalan = 3 WHERE id = %1").arg(fren[2][0].toInt()));
        }
        f.araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(f.araedit, Qt::Key_Return);
        mivotest::YuklemeleriBekle(800);
        kaydet(&f, QStringLiteral("stoklistesi_stok_bandi"));

        // The quantity dialog for the stock with none: the question before the basket.
        if (fren.size() == 3) {
            s->pencereler[QStringLiteral("Tstokayarinti")] = [](QDialog& d) {
                static_cast<Tstokayarinti&>(d).adet->setValue(2);
                return int(QDialog::Accepted);
            };
            s->kural = [](const DiyalogIstegi& i) {
                if (i.metin.startsWith(QStringLiteral("Bu üründen"))) {
                    kutuyuGoster(i, QStringLiteral("stok_yok_uyarisi"));
                    return int(mrYes);
                }
                return -1;
            };
            TMemTable& t = f.stokListesi->Tablo();
            if (t.Locate(u"STOK_STOKNO", fren[0][0].toInt())) StokSepeteEkle(f.baglam, t, fren[0][0].toInt());
        }
        TSepetSayfasi* p = sepetHazir(f);
        p->aciklamagir->setPlainText(QStringLiteral("Öğleden önce teslim, lütfen."));
        kaydet(&f, QStringLiteral("sepet_yetersiz_isaretli"));

        // "Gönder": the number in the message, "Yazdır / PDF" beside OK.
        s->pencereler[QStringLiteral("ONAYSIP")] = [](QDialog& d) {
            d.show();
            kaydet(&d, QStringLiteral("siparis_onay_musteri"));
            d.hide();
            return int(QDialog::Accepted);
        };
        s->kural = [](const DiyalogIstegi& i) {
            if (!i.metin.startsWith(QStringLiteral("Siparişiniz Gönderildi !"))) return -1;
            kutuyuGoster(i, QStringLiteral("gonderildi_siparis_no"));
            return int(mrEk);
        };
        p->Button1Click();
        const int no = tek(QStringLiteral("SELECT MAX(id) FROM siparis")).toInt();
        const QString pdf = app.klasor.yol + QStringLiteral("/siparis%1.pdf").arg(no);
        if (QFile::exists(pdf))
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                           QStringLiteral("-singlefile"), pdf,
                                                           app.klasor.yol + QStringLiteral("/siparis_pdf")});
        std::printf("%s\n", qPrintable(pdf));

        // The order detail: its number in the title, "Yazdır / PDF" beside the others.
        s->pencereler[QStringLiteral("Tayrinti_siparis")] = [](QDialog& d) {
            d.show();
            mivotest::Dinlen(400);
            kaydet(&d, QStringLiteral("siparis_ayrintisi_no_yazdir"));
            return int(QDialog::Rejected);
        };
        SiparisiIncele(f.baglam, &f, no);

        // The customer's own overdue amount on "Cari Ekstre".
        f.sPageControl1->SetActivePage(f.sccariekstre);
        mivotest::YuklemeleriBekle(800);
        kaydet(&f, QStringLiteral("cari_ekstre_vadesi_gecen"));
    }

    // A representative picks DEMO, whose overdue limit the dealer set low.
    {
        // A customer of his with 1.000,00 overdue and 400,00 not yet due, over a limit of 500,00.
        const int carino = mivotest::VadeliCariKur(*sunucu, QStringLiteral("YILDIZ OTO YEDEK PARÇA"));
        mivotest::HesapKaydet(*sunucu, {.bilgisayar = QStringLiteral("GALERI-40T"), .kullanici = QStringLiteral("KEMAL"), .tip = 1});
        mivotest::SenaryoKur s;
        mivotest::TemsilciGirisiBetikle(*s.s, QStringLiteral("GALERI-40T"));
        s->pencereler[QStringLiteral("Tseccari")] = mivotest::CariSecimi(carino);
        TForm1 f;
        if (!f.Basladi()) return 3;
        f.showMaximized();
        mivotest::YuklemeleriBekle(800);
        mivotest::Bekle([&] { return f.carivadelbl->isVisible(); }, 10000);
        kaydet(&f, QStringLiteral("temsilci_baslik_vadesi_gecen"));
        const auto stok = sunucu->sorgu(QStringLiteral("SELECT id, listefiyati FROM stok WHERE durum = 1 AND kalan >= 50 ORDER BY id LIMIT 1"));
        if (stok.isEmpty()) return 4;
        sepeteKoy(f, stok[0][0].toInt(), 4, stok[0][1].toDouble());
        TSepetSayfasi* p = sepetHazir(f);
        s->pencereler[QStringLiteral("ONAYSIP")] = [](QDialog& d) {
            d.show();
            kaydet(&d, QStringLiteral("siparis_onay_temsilci_vade"));
            d.hide();
            return int(QDialog::Accepted);
        };
        s->kural = [](const DiyalogIstegi& i) {
            if (!i.metin.contains(QStringLiteral("vade limitini"))) return -1;
            kutuyuGoster(i, QStringLiteral("vade_limiti_sorusu"));
            return int(mrNo);
        };
        p->Button1Click();
    }
    return 0;
}
