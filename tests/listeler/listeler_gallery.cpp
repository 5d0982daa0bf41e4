// Saves screenshots of the new, campaign and original-price tabs, the balances tab and
// the quantity and price dialogs of the balances, against a seeded server on free ports:
//   listeler_gallery [folder]   (default ./galeri)
#include "tests/support/oturum.h"
#include "account/bakiyeler.h"
#include "app/anaform.h"
#include "catalogue/urunlisteleri.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "support/galeri.h"
#include "support/program.h"
#include "support/senaryo.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <cstdio>

using namespace mivo;

using mivotest::YuklemeleriBekle;

namespace {

// The main window at the gallery's size, shown, its start-up loads done.
void ac(TForm1& f)
{
    // The fixed size gives every screenshot the same dimensions. YuklemeleriBekle returns once the
    // loads started by showing the window have finished.
    f.resize(1366, 768);
    f.show();
    YuklemeleriBekle();
}

} // namespace

int main(int argc, char** argv)
{
    // GaleriProgrami takes the target folder from the arguments, and klasor.kaydet later saves a
    // widget's picture under a given name.
    mivotest::GaleriProgrami app(argc, argv, QStringLiteral("galeri"));
    const auto& klasor = app.klasor;
    const mivotest::TestHesabi musteri{.bilgisayar = QStringLiteral("GALERI-3")};
    // The seller account is of type 2, which the balance rules give the price change, so the
    // second session can open the price dialog.
    const mivotest::TestHesabi satici{.bilgisayar = QStringLiteral("GALERI-2"), .kullanici = QStringLiteral("SATICI"),
                                      .sifre = QStringLiteral("1"), .tip = 2};
    const auto sunucu = mivotest::SunucuKur({.hesap = musteri, .stoklar = 3000, .cariler = 10});
    // Without the server or the second account there is nothing to photograph, so the run ends
    // with 1.
    if (!sunucu || !mivotest::HesapKaydet(*sunucu, satici)) return 1;
    // A do-nothing handler is installed for the whole run, and an empty one is put back before
    // returning.
    ProgramSonuYakalayici([](int) {});
    // A tab shown, its loads done, the window saved.
    auto sekme = [&](TForm1& f, TsTabSheet* t, const QString& ad) {
        f.sPageControl1->SetActivePage(t);
        YuklemeleriBekle();
        klasor.kaydet(&f, ad);
    };

    {
        mivotest::SenaryoKur s;
        mivotest::GirisiBetikle(*s.s, musteri);
        TForm1 f;
        ac(f);
        sekme(f, f.syeniler, QStringLiteral("yeniler"));
        sekme(f, f.skampanyali, QStringLiteral("kampanyali"));
        f.sPageControl1->SetActivePage(f.sTabSheet2);
        f.orjinalFiyatlar->mivoedit->setText(QStringLiteral("FREN"));
        f.orjinalFiyatlar->MivoOrjinalAra();
        YuklemeleriBekle();
        klasor.kaydet(&f, QStringLiteral("orjinalfiyatlar"));
        sekme(f, f.sTabbakiyeler, QStringLiteral("bakiyeler"));
        // These are queued answers for the questions the change raises. The dialog handler below
        // rejects, so the balance itself is left as it was.
        s->cevaplar = {mrYes, mrOk};
        // The dialog is shown by hand and waited on so that it paints before it is saved. The
        // quantity 2 is only there for the picture.
        s->pencereler[QStringLiteral("Tbakiyedegistir")] = [&](QDialog& d) {
            d.show();
            static_cast<Tbakiyedegistir&>(d).adet->setValue(2);
            QTest::qWait(100);
            klasor.kaydet(&d, QStringLiteral("bakiyedegistir"));
            return int(QDialog::Rejected);
        };
        // This takes the same path as the quantity-change button: it asks first, then opens the
        // dialog caught above.
        f.bakiyeSekmesi->Pencere()->B2Click();
    }
    {
        // A fresh scenario and a fresh window serve the second account, so nothing from the
        // customer session carries over.
        mivotest::SenaryoKur s;
        mivotest::GirisiBetikle(*s.s, satici);
        TForm1 f;
        ac(f);
        sekme(f, f.sTabbakiyeler, QStringLiteral("bakiyeler_tip2"));
        s->pencereler[QStringLiteral("Tfiyatdegistir")] = [&](QDialog& d) {
            auto& g = static_cast<Tfiyatdegistir&>(d);
            d.show();
            QTest::qWait(50);
            klasor.kaydet(&d, QStringLiteral("fiyatdegistir_acilis"));
            // Values set in code do not refresh the net labels, but a key release on the discount
            // box does. The second picture therefore shows the computed totals.
            g._iskonto->SetValue(10);
            g._fiyat->SetValue(100);
            QTest::keyRelease(g._iskonto, Qt::Key_0);
            QTest::qWait(50);
            klasor.kaydet(&d, QStringLiteral("fiyatdegistir"));
            return int(QDialog::Rejected);
        };
        // F1Click opens the price dialog for the focused line, which the handler above catches.
        f.bakiyeSekmesi->Pencere()->F1Click();
    }
    ProgramSonuYakalayici({});
    return 0;
}
