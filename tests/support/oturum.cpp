/*
 * Registers accounts and imports customers through the test server's command line, and logs a
 * connection in the way the client's login window does. KimlikKur does the core work: it fetches
 * the computer's record with BuyukGetir, checks the password against the stored verifier and sets
 * the connection's credential. OturumAc, HesapAc and both scripted login windows all go through
 * it. The server-command helpers succeed only when the command exits with 0.
 */
#include "oturum.h"
#include "login/girisform.h"
#include "core/mesajkutusu.h"
#include "server/servermethods.h"
#include "protocol/sifre.h"

#include <QFile>

namespace mivotest {

bool HesapKaydet(const TestSunucu& s, const TestHesabi& h)
{
    // Starts at -1, so success needs komut to report exit code 0.
    int cikis = -1;
    s.komut({QStringLiteral("register-account"), QStringLiteral("--computer"), h.bilgisayar, QStringLiteral("--user"),
             h.kullanici, QStringLiteral("--password"), h.sifre, QStringLiteral("--type"), QString::number(h.tip),
             QStringLiteral("--customer-code"), h.cariKod}, &cikis);
    return cikis == 0;
}

bool CariAktar(const TestSunucu& s, const QString& kod, const QString& satici)
{
    const QString yol = s.klasor() + QStringLiteral("/cari-") + kod + QStringLiteral(".csv");
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // One header line and one row, with the code serving as both code and name. The seller column
    // appears only when satici is non-empty. For example, C1 with S01 gives
    // "kod;adi;satici\nC1;C1;S01\n".
    f.write((satici.isEmpty() ? QStringLiteral("kod;adi\n%1;%1\n").arg(kod) : QStringLiteral("kod;adi;satici\n%1;%1;%2\n").arg(kod, satici)).toUtf8());
    f.close();
    int cikis = -1;
    s.komut({QStringLiteral("import"), QStringLiteral("customers"), yol}, &cikis);
    return cikis == 0;
}

bool TohumlaVeKaydet(const TestSunucu& s, int stoklar, int cariler, const TestHesabi& h, bool yeniCari)
{
    // Short-circuits: the import runs only for yeniCari, and registration only after seeding and
    // any import succeed.
    return s.tohumla(stoklar, cariler, 1) && (!yeniCari || CariAktar(s, h.cariKod)) && HesapKaydet(s, h);
}

bool HesapAc(mivo::TSQLConnection& c, const TestSunucu& s, const TestHesabi& h) { return HesapKaydet(s, h) && OturumAc(c, s, h); }

bool KimlikKur(mivo::TSQLConnection& c, const QString& bilgisayar, const QString& yazilan, mivo::TSonucBilgisi* kayit)
{
    // Typed as into the login's box, which turns every letter into upper case.
    const QString sifre = protocol::GirisHarfleri(yazilan);
    c.Open();
    mivo::TServerMethods1Client p(&c);
    mivo::TSonucBilgisi* b = p.BuyukGetir(bilgisayar);
    // The record is copied even when the account does not exist, so the login's record holds
    // whatever the server returned.
    if (b && kayit) kayit->Kopyala(*b);
    const bool var = b && b->Varmi();
    // The password fits when the verifier computed from it and the stored SIFRE equals SIFRE. The
    // credential key comes from both values.
    if (var && protocol::DogrulayiciHesapla(sifre, b->SIFRE()) == b->SIFRE())
        c.Kimlik = {b->BILGISAYARID(), b->Sirano(), protocol::KimlikAnahtari(sifre, b->SIFRE())};
    c.Close();
    return var && !c.Kimlik.bos();
}

void GirisiBetikle(Senaryo& s, const QString& bilgisayar, const QString& sifre)
{
    s.pencereler[QStringLiteral("Tgirisform")] = [bilgisayar, sifre](QDialog& d) {
        auto& g = static_cast<mivo::Tgirisform&>(d);
        const bool tamam = KimlikKur(*g.bagim, bilgisayar, sifre, g.Bilgim);
        // The external address is set whether or not the login succeeded.
        g.Bilgim->SetDisip(QStringLiteral("127.0.0.1"));
        return tamam ? int(mivo::mrOk) : int(mivo::mrCancel);
    };
}

void TemsilciGirisiBetikle(Senaryo& s, const QString& bilgisayar, const QString& sifre)
{
    s.pencereler[QStringLiteral("Tgirisform")] = [bilgisayar, sifre](QDialog& d) {
        auto& g = static_cast<mivo::Tgirisform&>(d);
        KimlikKur(*g.bagim, bilgisayar, sifre, g.Bilgim);
        g.Bilgim->SetDisip(QStringLiteral("127.0.0.1"));
        // The result rests only on the customer pick; the result of KimlikKur is not checked here.
        if (!g.pencereler.CariSec || !g.pencereler.CariSec(&g, *g.bagim, *g.Bilgim)) return int(mivo::mrCancel);
        return int(mivo::mrOk);
    };
}

void GirisiBetikle(Senaryo& s, const TestHesabi& h) { GirisiBetikle(s, h.bilgisayar, h.sifre); }

bool OturumAc(mivo::TSQLConnection& c, const TestSunucu& s, const TestHesabi& h)
{
    c.HostName = QStringLiteral("127.0.0.1");
    c.Port = QString::number(s.port());
    return KimlikKur(c, h.bilgisayar, h.sifre, nullptr);
}

} // namespace mivotest
