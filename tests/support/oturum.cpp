#include "oturum.h"
#include "login/girisform.h"
#include "core/mesajkutusu.h"
#include "server/servermethods.h"

namespace mivotest {

bool TohumlaVeKaydet(const TestSunucu& s, int stoklar, int cariler, const TestHesabi& h)
{
    int cikis = -1;
    s.komut({QStringLiteral("seed-demo"), QStringLiteral("--stocks"), QString::number(stoklar), QStringLiteral("--customers"),
             QString::number(cariler), QStringLiteral("--years"), QStringLiteral("1")}, &cikis);
    if (cikis != 0) return false;
    s.komut({QStringLiteral("register-account"), QStringLiteral("--computer"), h.bilgisayar, QStringLiteral("--user"),
             h.kullanici, QStringLiteral("--password"), h.sifre, QStringLiteral("--type"), QString::number(h.tip),
             QStringLiteral("--customer-code"), h.cariKod}, &cikis);
    return cikis == 0;
}

void GirisiBetikle(Senaryo& s, const QString& bilgisayar)
{
    s.pencereler[QStringLiteral("Tgirisform")] = [bilgisayar](QDialog& d) {
        auto& g = static_cast<mivo::Tgirisform&>(d);
        g.bagim->Open();
        mivo::TServerMethods1Client p(g.bagim);
        mivo::TSonucBilgisi* b = p.BuyukGetir(bilgisayar);
        if (b) g.Bilgim->Kopyala(*b);
        g.Bilgim->SetDisip(QStringLiteral("127.0.0.1"));
        g.bagim->Close();
        return b && b->Varmi() ? int(mivo::mrOk) : int(mivo::mrCancel);
    };
}

} // namespace mivotest
