#pragma once
// The dealer's console: web pages for the dealer's staff, served by mivo-server on its own port.
// An event-driven HTTP library runs it on a few threads of its own, with connection limits and
// time-outs, so a slow browser never holds up the method or web ports.
#include "dealer/store/veritabani.h"

#include <QString>
#include <memory>

namespace dealer {

struct KonsolAyari {
    int port = 9093;               // 0: any free port; -1: no console
    QString dinlemeAdresi = QStringLiteral("127.0.0.1");
    QString tlsSertifika, tlsAnahtar;   // both set: HTTPS only
    VeritabaniAyari vt;
    QString dosyaKlasoru;          // the --files folder (the published setup program)
    int oturumDakika = 30;         // a session ends after this long without a request
    // The largest request body: a 500,000-stock list with every column is about 150 MB as CSV. An upload
    // past a few MB is written to the server's folder as it arrives; all bodies being received together
    // may not pass the second figure.
    qint64 azamiYukleme = 256LL * 1024 * 1024;
    qint64 azamiYuklemeToplam = 512LL * 1024 * 1024;
};

class Konsol {
public:
    explicit Konsol(KonsolAyari a);
    ~Konsol();
    // Binds and starts serving; throws std::runtime_error when it cannot.
    void baslat();
    int port() const { return port_; }

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
    int port_ = 0;
};

} // namespace dealer
