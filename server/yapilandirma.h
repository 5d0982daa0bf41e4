#pragma once
// The one configuration value every connecting class reads. Hosts come from the
// build (CMake cache variables); tests aim it at a server on an ephemeral port.
#include <QByteArray>
#include <QString>

namespace mivo {

// This build's program version (5 unless the build says otherwise: a published update is built as 6).
extern const int kProgramVersiyonu;
constexpr const char* kSunucuPortu = "9091";

struct Yapilandirma {
    QString sunucuHost;     // application server host
    QString sunucuPort;     // "9091"
    QString webHost;        // host:port of the dealer's web side
    QString ipEchoUrl;      // full URL of ip.php
    QString webSitesi;      // dealer's web site address shown in the menu
    QString kartSemasi;     // scheme of the card-payment page ("https" at a dealer with TLS)
    QString kurulumAdi;     // the setup program under "/program/" on the web side
    QString kurulumAnahtari;   // its switch for a silent install
    QByteArray sunucuSertifikasi;   // PEM; set: TLS to the application server, trusting only this
    int baglanmaZamanAsimiMs = 3000;   // platform default for one connect attempt
    int cagriZamanAsimiMs = 120000;    // one call's answer
};

// Build defaults; tests replace the value before anything connects.
Yapilandirma& yapilandirma();

} // namespace mivo
