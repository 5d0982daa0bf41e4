#pragma once
// The per-user folders and the browser helpers of the card page. They read the
// machine through KlasorKaynaklari, so tests can point them at prepared folders.
#include <QString>
#include <functional>

namespace mivo {

struct KlasorKaynaklari {
    std::function<QString()> veriKoku;              // per-user configuration folder; empty when unknown
    std::function<QString()> belgeler;              // documents folder; empty when unknown
    std::function<QString()> evKlasoru;             // the user's home folder
    std::function<bool(const QString& yol)> dosyaVar;
    std::function<QString()> masaustu;              // the desktop folder (XDG); empty when unknown
    std::function<QString()> aramaYolu;             // PATH
};

KlasorKaynaklari LinuxKlasorKaynaklari();
// The sources of the platform the program runs on.
KlasorKaynaklari MakineKlasorKaynaklari();
// The sources in force; tests replace them, MakineKlasorKaynaklari() restores.
KlasorKaynaklari klasorKaynaklari();
void KlasorKaynaklariKur(KlasorKaynaklari k);

QString VeriKlasoru();      // "velmormivo" under the configuration folder, made when missing
QString BelgelerKlasoru();  // made when missing; empty when unknown
// Made when missing; throws std::runtime_error when there is none.
QString MasaustuKlasoru();

QString UrlKodla(const QString& url);
QString ChromeYolu();
int IEVersiyonu();

} // namespace mivo
