// seed-demo: the demo dealer in an empty database.
#include "dealer/commands/komutlar.h"
#include "dealer/demo/tohum.h"

#include <QtGlobal>
#include <climits>

namespace dealer {

namespace {

int tohumKomutu(const VeritabaniAyari& vt, const Okunan& a)
{
    // Past int, a count is as good as the largest one.
    auto sayi = [&](const char* ad, qint64 vars) { return int(qBound(qint64(INT_MIN), a.tam(ad, vars), qint64(INT_MAX))); };
    return tohumla(vt, sayi("--stocks", 50000), sayi("--customers", 300), sayi("--years", 2));
}

KomutKaydi tohumKaydi({"seed-demo", "fill an empty database with the demo dealer", {},
                       {{"--stocks", SecenekTuru::Tamsayi, "N", false, "at least 50 (default 50000)"},
                        {"--customers", SecenekTuru::Tamsayi, "N", false, "at least 5 (default 300)"},
                        {"--years", SecenekTuru::Tamsayi, "N", false, "of history, 0 to 10 (default 2)"}}},
                      tohumKomutu);

} // namespace

} // namespace dealer
