#pragma once
// The one way a window calls the server: connection check, a remote-method client,
// the call or calls, and the connection closed on every path, exceptions included.
#include "server/servermethods.h"

#include <functional>

namespace mivo {

using Cagrilar = std::function<void(TServerMethods1Client& p)>;

// On the given connection (bagc, on the UI thread): the check with its message when
// mesaj is 1. False when the check failed; then nothing was sent.
bool SunucudaCalistir(TSQLConnection& c, const Cagrilar& f, int mesaj = 1);

// On a fresh clone of c, freed afterwards (foreground loads that use a clone, and workers).
bool KlondaCalistir(const TSQLConnection& c, const Cagrilar& f, int mesaj = 1);

// A window's handed-over connection: opened without retries; a failure to open is raised.
void DogrudanCalistir(TSQLConnection& c, const Cagrilar& f);

} // namespace mivo
