#pragma once
// One way for the end-to-end tests to start the program: a seeded server with the test's account,
// the client pointed at it, and the main window logged in as that account. A test says only what
// differs (the account, the catalogue's size, extra server options).
#include "oturum.h"

#include <functional>
#include <memory>

namespace mivo {
class TForm1;
}

namespace mivotest {

struct SunucuAyari {
    TestHesabi hesap;         // its computer must be set
    int stoklar = 300;
    int cariler = 5;
    bool yeniCari = false;    // the account's customer imported, not one of the demo's
    QStringList argumanlar;   // further server options (--files DIR)
    QString veritabani;       // a PostgreSQL URL (yeniPostgresVeritabani); empty: SQLite
};

// Seeded, the account registered, started, and the client's configuration pointed at it.
// Null when a step failed; the step is told on the test log.
std::unique_ptr<TestSunucu> SunucuKur(const SunucuAyari& a);

// Basladi (the login answered by the scenario in force), shown, and its start-up loads finished.
bool AnaPencereyiBaslat(mivo::TForm1& f);

// The main window logged in as the account: its login scripted for this start only. Null on failure.
std::unique_ptr<mivo::TForm1> AnaPencereAc(const TestHesabi& h);
std::unique_ptr<mivo::TForm1> AnaPencereAc(const QString& bilgisayar);

// The start of a test that runs against one logged-in program throughout: the client's resources,
// SunucuKur(a), the program's ends handed to bitis (ignored unless a test watches them), and the main
// window logged in as a's account. False when a step failed (told on the log).
bool ProgramiBaslat(std::unique_ptr<TestSunucu>& sunucu, std::unique_ptr<mivo::TForm1>& f, const SunucuAyari& a,
                    std::function<void(int)> bitis = [](int) {});
// Its end: the window goes while the ends are still caught, then the program's real end is back.
void ProgramiKapat(std::unique_ptr<mivo::TForm1>& f);

} // namespace mivotest
