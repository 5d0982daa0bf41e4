// Linked into every test that also runs under tr_TR.UTF-8: the C library takes the
// locale of the environment before main, as QApplication does in the program, so a
// test without an application object sees the Turkish number format too.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Yerel {
    Yerel()
    {
        std::setlocale(LC_ALL, "");
        const char* tum = std::getenv("LC_ALL");
        if (tum && std::strncmp(tum, "tr_TR", 5) == 0 && std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::fprintf(stderr, "tr_TR.UTF-8 is not available: this Turkish run would test nothing\n");
            std::exit(1);
        }
    }
} yerel;

} // namespace
