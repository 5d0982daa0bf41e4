/*
 * Wraps server calls so the connection is closed on every path, exceptions included. Calls go
 * through a remote-method client whose lifetime ends before the close. The variants differ in
 * setup: a checked connection, a checked clone, or a direct open that reports reachability itself.
 */
#include "cagri.h"
#include "ortak.h"
#include "baglantidurumu.h"

namespace mivo {

namespace {
struct Kapatici {
    TSQLConnection& c;
    ~Kapatici() { c.Close(); }
};

void calistir(TSQLConnection& c, const Cagrilar& f)
{
    const Kapatici k{c};   // closes after the client below is gone
    TServerMethods1Client p(&c);
    f(p);
}
} // namespace

bool SunucudaCalistir(TSQLConnection& c, const Cagrilar& f, int mesaj)
{
    // A failed check sends nothing, and the connection is not closed here.
    if (!BaglantiKontrol(c, mesaj)) return false;
    calistir(c, f);
    return true;
}

bool KlondaCalistir(const TSQLConnection& c, const Cagrilar& f, int mesaj)
{
    const std::unique_ptr<TSQLConnection> klon = c.CloneConnection();
    return SunucudaCalistir(*klon, f, mesaj);
}

void DogrudanCalistir(TSQLConnection& c, const Cagrilar& f)
{
    try {
        c.Open();
    } catch (...) {
        c.Close();
        BaglantiDurumuBildir(false);
        throw;
    }
    // Reported before the calls, so a call that throws later still leaves the state reachable.
    BaglantiDurumuBildir(true);
    calistir(c, f);
}

} // namespace mivo
