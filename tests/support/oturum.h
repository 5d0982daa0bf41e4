#pragma once
// What the end-to-end tests share: a seeded server with an account for a test computer,
// and the login window answered as that account's successful login ends.
#include "senaryo.h"
#include "testsunucu.h"

namespace mivotest {

struct TestHesabi {
    QString bilgisayar;                               // the computer identifier the account belongs to
    QString kullanici = QStringLiteral("DEMO");
    QString sifre = QStringLiteral("1234");
    int tip = 3;
    QString cariKod = QStringLiteral("DEMO");         // the seeded customer it works for
};

// seed-demo with this many stocks and customers over one year, then the account; false on failure.
bool TohumlaVeKaydet(const TestSunucu& s, int stoklar, int cariler, const TestHesabi& h);

// The login: the server's record for the computer, the external address set; OK when the account exists.
void GirisiBetikle(Senaryo& s, const QString& bilgisayar);

} // namespace mivotest
