#pragma once
// The small web side of mivo-server: plain HTTP GET on its own port.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <map>

namespace dealer {

class Veritabani;
struct SunucuAyari;

struct WebIstek {
    QString yol;                  // "/ip.php"
    QMap<QString, QString> sorgu; // decoded query keys
    QString istemciAdresi;        // the caller's address as the socket sees it
    const SunucuAyari* ayar = nullptr;
};

struct WebYanit {
    int kod = 200;
    QByteArray icerikTuru = "text/plain; charset=utf-8";
    QByteArray govde;
    QByteArray dosyaAdi;          // sets Content-Disposition when given
    QString dosya;                // the body is this file's first dosyaBoyu bytes, streamed (govde unused)
    qint64 dosyaBoyu = 0;
};

using WebIsleyici = std::function<WebYanit(const WebIstek&)>;
std::map<QString, WebIsleyici>& webYollari();
struct WebKayit {
    WebKayit(const char* yol, WebIsleyici f);
};

// What goes out on the web port: the headers (and a small body) in bas, then a file's first dosyaBoyu
// bytes when dosya is set. The event loop writes it; no worker waits on a web client.
struct WebCevap {
    QByteArray bas;
    QString dosya;
    qint64 dosyaBoyu = 0;
};

// True when istek holds a request's whole head (up to the blank line).
bool webBasligiTamam(const QByteArray& istek);
// The answer to a request head (a "400" when it is not whole). The routes read no database; they run on
// the event loop's thread.
WebCevap webCevapla(const QByteArray& istek, const QString& adres, const SunucuAyari& a);

} // namespace dealer
