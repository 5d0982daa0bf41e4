// seed-demo: the demo dealer in an empty database.
#include "dealer/commands/komutlar.h"
#include "dealer/demo/tohum.h"

namespace dealer {

namespace {

// Runs the seed-demo command: it reads the three size options and passes them to tohumla, whose
// result becomes the command's exit value.
int tohumKomutu(const VeritabaniAyari& vt, const Okunan& a)
{
    // When an option is missing, its default from the help text is used; each value is then
    // narrowed to int.
    return tohumla(vt, int(a.tam("--stocks", 50000)), int(a.tam("--customers", 300)), int(a.tam("--years", 2)));
}

// Binds the name, help line and three integer options to tohumKomutu.
KomutKaydi tohumKaydi({"seed-demo", "fill an empty database with the demo dealer", {},
                       {{"--stocks", SecenekTuru::Tamsayi, "N", false, "at least 50 (default 50000)"},
                        {"--customers", SecenekTuru::Tamsayi, "N", false, "at least 5 (default 300)"},
                        {"--years", SecenekTuru::Tamsayi, "N", false, "of history, 0 to 10 (default 2)"}}},
                      tohumKomutu);

} // namespace

} // namespace dealer
