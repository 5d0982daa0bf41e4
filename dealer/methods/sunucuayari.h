#pragma once
// The server's settings: the network side reads them, and the methods read their files folder.
#include "dealer/store/veritabani.h"

#include <QString>

namespace dealer {

struct SunucuAyari {
    QString dinlemeAdresi = QStringLiteral("0.0.0.0");
    int port = 9091;          // 0: any free port
    int webPort = 9092;       // 0: any free port; -1: no web side
    int isciSayisi = 16;
    int bosZamanAsimiMs = 30000;     // idle between requests
    int takilmaZamanAsimiMs = 10000; // a request frame begun but not finished; an answer not read
    int webBaslikZamanAsimiMs = 5000; // a web request's head, from the connection's start
    // The largest request frame: the largest legitimate request (a quick order of 10,000 lines) is under it.
    quint32 azamiCerceve = 1024u * 1024u;
    int adresBasinaBaglanti = 256;   // connections one address may hold open at once, both ports together
    int azamiBaglanti = 0;           // all connections; 0: what the open-file limit allows
    VeritabaniAyari vt;
    QString dosyaKlasoru;     // where the web side finds the setup program
    QString tlsSertifika;     // both set: the method port speaks TLS only
    QString tlsAnahtar;
};

} // namespace dealer
