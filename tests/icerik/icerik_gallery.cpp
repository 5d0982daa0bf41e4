// Screenshots: the main window with ticker, logo strip, banner, rates and badges; the
// announcements tab; the advert window. Against its own seeded server.
#include "tests/support/oturum.h"
#include "app/anaform.h"
#include "content/acilisreklam.h"
#include "content/duyurular.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "server/servermethods.h"
#include "support/galeri.h"
#include "support/program.h"
#include "support/senaryo.h"

#include <QApplication>
#include <QTimer>

using namespace mivo;

using mivotest::Bekle;
using mivotest::Dinlen;

int main(int argc, char** argv)
{
    mivotest::GaleriProgrami app(argc, argv, QStringLiteral("icerik_resimler"));
    const auto& klasor = app.klasor;
    const auto sunucu = mivotest::SunucuKur({.hesap = {.bilgisayar = QStringLiteral("GALERI-PC")}, .stoklar = 1500});
    if (!sunucu) return 1;
    // The handler given here does nothing with its int argument; the test suite's cleanupTestCase
    // resets the same hook by passing an empty function.
    ProgramSonuYakalayici([](int) {});
    mivotest::SenaryoKur s;
    mivotest::GirisiBetikle(*s.s, QStringLiteral("GALERI-PC"));
    // Runs each time the program opens the opening-advert dialog: it shoots the first advert once
    // loading ends, moves to the next one with Button2Click, shoots that too, and returns Rejected
    // so the dialog closes as if dismissed and start-up continues.
    s->pencereler["Tacilisreklam"] = [&](QDialog& d) {
        auto& r = static_cast<Tacilisreklam&>(d);
        r.show();
        Bekle([&] { return !r.Yukleniyor(); });
        Dinlen(300);
        klasor.kaydet(&r, QStringLiteral("acilisreklam_1"));
        r.Button2Click();
        Bekle([&] { return !r.Yukleniyor(); });
        Dinlen(300);
        klasor.kaydet(&r, QStringLiteral("acilisreklam_2"));
        return int(QDialog::Rejected);
    };
    TForm1 f;
    f.resize(1344, 701);
    f.show();
    // Start-up launches background work for the ticker, strip, banner and badges; the shot waits
    // until none is left running.
    Bekle([] { return ArkaPlanSayisi() == 0; });
    Dinlen(14000);   // let the ticker and the strip move across
    klasor.kaydet(&f, QStringLiteral("anaform"));
    // Activating the announcements tab starts a new background load, so the count is awaited again
    // before the second shot.
    f.sPageControl1->SetActivePage(f.sTabSheetduyuru);
    Bekle([] { return ArkaPlanSayisi() == 0; });
    Dinlen(500);
    klasor.kaydet(&f, QStringLiteral("duyurular"));
    return 0;
}
