#include "program.h"
#include "app/anaform.h"
#include "core/gorev.h"

#include <QTest>

namespace mivotest {

std::unique_ptr<TestSunucu> SunucuKur(const SunucuAyari& a)
{
    auto s = std::make_unique<TestSunucu>(a.argumanlar);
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
    if (!QTest::qWaitFor([] { return mivo::ArkaPlanSayisi() == 0; }, 30000)) {
        qWarning("the main window's start-up loads did not finish");
        return false;
    }
    return true;
}

std::unique_ptr<mivo::TForm1> AnaPencereAc(const TestHesabi& h)
{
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

} // namespace mivotest
