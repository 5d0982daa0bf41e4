#include "dealer/net/web.h"

#include <QUrl>
#include <QUrlQuery>

namespace dealer {

std::map<QString, WebIsleyici>& webYollari()
{
    static std::map<QString, WebIsleyici> m;
    return m;
}

WebKayit::WebKayit(const char* yol, WebIsleyici f) { webYollari()[QString::fromLatin1(yol)] = std::move(f); }

namespace {

// The caller's address as plain text: what the client records as its external IP.
WebKayit ipKaydi("/ip.php", [](const WebIstek& i) {
    WebYanit y;
    y.govde = i.istemciAdresi.toUtf8();
    return y;
});

QByteArray durumMetni(int kod)
{
    switch (kod) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

// The answer as the event loop writes it. HEAD gets the headers GET would (the body's real length), without the body.
WebCevap cevapYap(const WebYanit& y, bool govdesiz = false)
{
    QByteArray h = "HTTP/1.0 " + QByteArray::number(y.kod) + ' ' + durumMetni(y.kod) + "\r\n";
    h += "Content-Type: " + y.icerikTuru + "\r\n";
    h += "Content-Length: " + QByteArray::number(y.dosya.isEmpty() ? qint64(y.govde.size()) : y.dosyaBoyu) + "\r\n";
    if (!y.dosyaAdi.isEmpty()) {
        // The name as a quoted string of plain characters (a quote, a backslash, a line end or a letter
        // beyond ASCII as "_"), and whole in its percent-encoded form.
        QByteArray duz = y.dosyaAdi;
        for (char& c : duz)
            if (uchar(c) < 0x20 || uchar(c) > 0x7e || c == '"' || c == '\\') c = '_';
        h += "Content-Disposition: attachment; filename=\"" + duz + "\"; filename*=UTF-8''" + QUrl::toPercentEncoding(QString::fromUtf8(y.dosyaAdi))
             + "\r\n";
    }
    h += "Connection: close\r\n\r\n";
    WebCevap c;
    c.bas = h;
    if (govdesiz) return c;
    if (y.dosya.isEmpty()) c.bas += y.govde;
    else {
        // A published file goes out a piece at a time: slow readers do not hold it in memory.
        c.dosya = y.dosya;
        c.dosyaBoyu = y.dosyaBoyu;
    }
    return c;
}

WebYanit hata(int kod, const char* metin)
{
    WebYanit y;
    y.kod = kod;
    y.govde = metin;
    return y;
}

} // namespace

bool webBasligiTamam(const QByteArray& istek) { return istek.contains("\r\n\r\n") || istek.contains("\n\n"); }

WebCevap webCevapla(const QByteArray& istek, const QString& adres, const SunucuAyari& a)
{
    if (!webBasligiTamam(istek)) return cevapYap(hata(400, "request too large"));
    const QByteArray ilk = istek.left(istek.indexOf('\n')).trimmed();
    const QList<QByteArray> parca = ilk.split(' ');
    if (parca.size() < 2) return cevapYap(hata(400, "bad request"));
    if (parca[0] != "GET" && parca[0] != "HEAD") return cevapYap(hata(405, "only GET"));
    const QUrl url(QString::fromLatin1(parca[1]));
    WebIstek w;
    w.yol = url.path();
    for (const auto& kv : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) w.sorgu.insert(kv.first, kv.second);
    w.istemciAdresi = adres;
    w.ayar = &a;
    auto it = webYollari().find(w.yol);
    // A route ending in "/" serves what lies under it (the published setup programs).
    if (it == webYollari().end()) {
        const int bolu = w.yol.lastIndexOf(QLatin1Char('/'));
        if (bolu > 0) it = webYollari().find(w.yol.left(bolu + 1));
    }
    if (it == webYollari().end()) return cevapYap(hata(404, "not found"));
    WebYanit y;
    try {
        y = it->second(w);
    } catch (const std::exception& e) {
        qWarning("mivo-server: web %s from %s: %s", qPrintable(w.yol), qPrintable(w.istemciAdresi), e.what());
        y = hata(500, "internal error");
    }
    return cevapYap(y, parca[0] == "HEAD");
}

} // namespace dealer
