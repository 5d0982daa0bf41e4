#pragma once
// What the end-to-end tests share: a seeded server with an account for a test computer,
// and the login window answered as that account's successful login ends.
#include "senaryo.h"
#include "testsunucu.h"
#include "server/baglanti.h"
#include "protocol/baglantiu.h"

namespace mivotest {

struct TestHesabi {
    QString bilgisayar;                               // the computer identifier the account belongs to
    QString kullanici = QStringLiteral("DEMO");
    QString sifre = QStringLiteral("1234");
    int tip = 3;
    QString cariKod = QStringLiteral("DEMO");         // the seeded customer it works for
};

// seed-demo with this many stocks and customers over one year, then the account; false on failure.
// yeniCari: the account's customer is not one of the demo's; it is imported first (its name its code,
// the first representative's), as a dealer brings in his customers.
// The customer `kod` (its name its code) brought in as a dealer brings his customers: import customers.
// register-account for h (its computer, user, password, type and customer); false on failure.
bool HesapKaydet(const TestSunucu& s, const TestHesabi& h);
bool CariAktar(const TestSunucu& s, const QString& kod, const QString& satici = QStringLiteral("S01"));
bool TohumlaVeKaydet(const TestSunucu& s, int stoklar, int cariler, const TestHesabi& h, bool yeniCari = false);

// The login: the server's record for the computer, the external address set, the credential derived
// from the account's password as the login window derives it; OK when the account exists and the password fits.
void GirisiBetikle(Senaryo& s, const TestHesabi& h);
void GirisiBetikle(Senaryo& s, const QString& bilgisayar, const QString& sifre = QStringLiteral("1234"));
// The same for a representative or manager: after the login his customer pick (Tseccari, answered by
// the scenario) decides; no pick cancels.
void TemsilciGirisiBetikle(Senaryo& s, const QString& bilgisayar, const QString& sifre = QStringLiteral("1234"));

// A connection to the server logged in as this account (the credential set), for direct calls.
bool OturumAc(mivo::TSQLConnection& c, const TestSunucu& s, const TestHesabi& h);
// What the login does on c (host and port set): BuyukGetir for the computer, the password against
// the verifier, the credential on c; the record into kayit when given. False without the credential.
bool KimlikKur(mivo::TSQLConnection& c, const QString& bilgisayar, const QString& sifre, mivo::TSonucBilgisi* kayit = nullptr);
// register-account for h on the server, then OturumAc.
bool HesapAc(mivo::TSQLConnection& c, const TestSunucu& s, const TestHesabi& h);

} // namespace mivotest
