// Screenshots: the main window with ticker, logo strip, banner, rates and badges; the
// announcements tab; the advert window. Against its own seeded server.
#include "app/ortam.h"
#include "tests/support/oturum.h"
#include "app/anaform.h"
#include "content/acilisreklam.h"
#include "content/duyurular.h"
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
#include <QTimer>

using namespace mivo;

static void bekle(const std::function<bool()>& kosul, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

static void dinlen(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

int main(int argc, char** argv)
{
    UygulamaOncesiAyarla();   // as the program: the embedded card page may show
    QApplication app(argc, argv);
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icerik_resimler");
    QDir().mkpath(klasor);
    KaynaklariYukle();
    mivotest::TestSunucu sunucu;
    mivotest::TohumlaVeKaydet(sunucu, 1500, 5, {.bilgisayar = QStringLiteral("GALERI-PC")});
    if (!sunucu.basla()) return 1;
    sunucu.istemciyiYonlendir();
    ProgramSonuYakalayici([](int) {});
    mivotest::SenaryoKur s;
    mivotest::GirisiBetikle(*s.s, QStringLiteral("GALERI-PC"));
    s->pencereler["Tacilisreklam"] = [&](QDialog& d) {
        auto& r = static_cast<Tacilisreklam&>(d);
        r.show();
        bekle([&] { return !r.Yukleniyor(); });
        dinlen(300);
        r.grab().save(klasor + "/acilisreklam_1.png");
        r.Button2Click();
        bekle([&] { return !r.Yukleniyor(); });
        dinlen(300);
        r.grab().save(klasor + "/acilisreklam_2.png");
        return int(QDialog::Rejected);
    };
    TForm1 f;
    f.resize(1344, 701);
    f.show();
    bekle([] { return ArkaPlanSayisi() == 0; });
    dinlen(14000);   // let the ticker and the strip move across
    f.grab().save(klasor + "/anaform.png");
    f.sPageControl1->SetActivePage(f.sTabSheetduyuru);
    bekle([] { return ArkaPlanSayisi() == 0; });
    dinlen(500);
    f.grab().save(klasor + "/duyurular.png");
    return 0;
}
