// Saves screenshots of the new, campaign and original-price tabs, the balances tab and
// the quantity and price dialogs of the balances, against a seeded server on free ports:
//   listeler_gallery [folder]   (default ./galeri)
#include "app/ortam.h"
#include "tests/support/oturum.h"
#include "account/bakiyeler.h"
#include "app/anaform.h"
#include "catalogue/urunlisteleri.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <cstdio>

using namespace mivo;

namespace {

void bekle()
{
    QElapsedTimer t;
    t.start();
    while ((ArkaPlanSayisi() > 0 || t.elapsed() < 300) && t.elapsed() < 20000) QTest::qWait(20);
}

bool girisYap(mivotest::Senaryo& s, const QString& pc)
{
    mivotest::GirisiBetikle(s, pc, pc == QLatin1String("GALERI-2") ? QStringLiteral("1") : QStringLiteral("1234"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    UygulamaOncesiAyarla();   // as the program: the embedded card page may show
    QApplication app(argc, argv);
    KaynaklariYukle();
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("galeri");
    QDir().mkpath(klasor);
    auto kaydet = [&](QWidget* w, const char* ad) {
        const QString yol = klasor + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png");
        w->grab().save(yol);
        std::printf("%s\n", qPrintable(yol));
    };

    mivotest::TestSunucu sunucu;
    sunucu.komut({QStringLiteral("seed-demo"), QStringLiteral("--stocks"), QStringLiteral("3000"), QStringLiteral("--customers"),
                  QStringLiteral("10"), QStringLiteral("--years"), QStringLiteral("1")});
    mivotest::HesapKaydet(sunucu, {.bilgisayar = QStringLiteral("GALERI-3")});
    mivotest::HesapKaydet(sunucu, {.bilgisayar = QStringLiteral("GALERI-2"), .kullanici = QStringLiteral("SATICI"), .sifre = QStringLiteral("1"), .tip = 2});
    if (!sunucu.basla()) return 1;
    sunucu.istemciyiYonlendir();
    ProgramSonuYakalayici([](int) {});

    {
        mivotest::SenaryoKur s;
        girisYap(*s.s, QStringLiteral("GALERI-3"));
        TForm1 f;
        f.resize(1366, 768);
        f.show();
        bekle();
        f.sPageControl1->SetActivePage(f.syeniler);
        bekle();
        kaydet(&f, "yeniler");
        f.sPageControl1->SetActivePage(f.skampanyali);
        bekle();
        kaydet(&f, "kampanyali");
        f.sPageControl1->SetActivePage(f.sTabSheet2);
        f.orjinalFiyatlar->mivoedit->setText(QStringLiteral("FREN"));
        f.orjinalFiyatlar->MivoOrjinalAra();
        bekle();
        kaydet(&f, "orjinalfiyatlar");
        f.sPageControl1->SetActivePage(f.sTabbakiyeler);
        bekle();
        kaydet(&f, "bakiyeler");
        s->cevaplar = {mrYes, mrOk};
        s->pencereler[QStringLiteral("Tbakiyedegistir")] = [&](QDialog& d) {
            d.show();
            static_cast<Tbakiyedegistir&>(d).adet->setValue(2);
            QTest::qWait(100);
            kaydet(&d, "bakiyedegistir");
            return int(QDialog::Rejected);
        };
        f.bakiyeSekmesi->Pencere()->B2Click();
    }
    {
        mivotest::SenaryoKur s;
        girisYap(*s.s, QStringLiteral("GALERI-2"));
        TForm1 f;
        f.resize(1366, 768);
        f.show();
        bekle();
        f.sPageControl1->SetActivePage(f.sTabbakiyeler);
        bekle();
        kaydet(&f, "bakiyeler_tip2");
        s->pencereler[QStringLiteral("Tfiyatdegistir")] = [&](QDialog& d) {
            auto& g = static_cast<Tfiyatdegistir&>(d);
            d.show();
            QTest::qWait(50);
            kaydet(&d, "fiyatdegistir_acilis");
            g._iskonto->SetValue(10);
            g._fiyat->SetValue(100);
            QTest::keyRelease(g._iskonto, Qt::Key_0);
            QTest::qWait(50);
            kaydet(&d, "fiyatdegistir");
            return int(QDialog::Rejected);
        };
        f.bakiyeSekmesi->Pencere()->F1Click();
    }
    ProgramSonuYakalayici({});
    return 0;
}
