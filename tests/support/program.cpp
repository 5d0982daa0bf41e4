/*
 * Starts the program for end-to-end tests in a fixed order. SunucuKur seeds, registers, starts and
 * points the client at a TestSunucu. AnaPencereAc scripts a single login and starts the main
 * window. ProgramiBaslat chains the client's resources, the server, the end catcher and the
 * window. ProgramiKapat destroys the window before it clears the catcher.
 */
#include "program.h"
#include "app/anaform.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"
#include "core/programsonu.h"

#include <QTest>

namespace mivotest {

std::unique_ptr<TestSunucu> SunucuKur(const SunucuAyari& a)
{
    auto s = std::make_unique<TestSunucu>(a.argumanlar, a.veritabani);
    if (!TohumlaVeKaydet(*s, a.stoklar, a.cariler, a.hesap, a.yeniCari)) {
        qWarning("the server could not be seeded or the account registered");
        return nullptr;
    }
    if (!s->basla()) {
        qWarning("the server did not start");
        return nullptr;
    }
    s->istemciyiYonlendir();
    return s;
}

bool AnaPencereyiBaslat(mivo::TForm1& f)
{
    if (!f.Basladi()) {
        qWarning("the main window did not start (login refused?)");
        return false;
    }
    f.show();
    // Waits up to 30 s for the background count to reach zero, so a test never starts while the
    // window is still loading.
    if (!QTest::qWaitFor([] { return mivo::ArkaPlanSayisi() == 0; }, 30000)) {
        qWarning("the main window's start-up loads did not finish");
        return false;
    }
    return true;
}

std::unique_ptr<mivo::TForm1> AnaPencereAc(const TestHesabi& h)
{
    // The responder is installed only while giris lives: Basladi's login is answered by it, then
    // the destructor removes it before the window is returned.
    SenaryoKur giris;
    GirisiBetikle(*giris.s, h);
    auto f = std::make_unique<mivo::TForm1>();
    if (!AnaPencereyiBaslat(*f)) return nullptr;
    return f;
}

std::unique_ptr<mivo::TForm1> AnaPencereAc(const QString& bilgisayar)
{
    TestHesabi h;
    h.bilgisayar = bilgisayar;
    return AnaPencereAc(h);
}

bool ProgramiBaslat(std::unique_ptr<TestSunucu>& sunucu, std::unique_ptr<mivo::TForm1>& f, const SunucuAyari& a,
                    std::function<void(int)> bitis)
{
    mivo::KaynaklariYukle();
    if (!(sunucu = SunucuKur(a))) return false;
    mivo::ProgramSonuYakalayici(std::move(bitis));
    return bool(f = AnaPencereAc(a.hesap));
}

void ProgramiKapat(std::unique_ptr<mivo::TForm1>& f)
{
    f.reset();
    // Cleared only after f.reset(), so ends raised while the window is torn down still reach the
    // test's handler.
    mivo::ProgramSonuYakalayici({});
}

} // namespace mivotest
