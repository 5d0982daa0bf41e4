#include "dealer/store/fiyat.h"

#include <charconv>
#include <cstring>

namespace dealer {

Fiyat fiyatHesapla(double listeFiyati, double kdv, double cariIndirim, bool musteriIskonto, bool kampanya,
                   double kampanyaFiyati)
{
    Fiyat f;
    // A campaign price is net already; the customer's discount applies to the rest.
    f.fiyat = kampanya && kampanyaFiyati > 0 ? kampanyaFiyati : listeFiyati;
    f.indirim = (!kampanya && musteriIskonto) ? cariIndirim : 0;
    f.net = IndirimliFiyat(f.fiyat, f.indirim);
    f.kdvDahil = Yuvarla(f.net * (kdv / 100.0 + 1.0));
    return f;
}

void turkceTutarEkle(std::string& s, double x)
{
    // Two decimals, "." between thousands and "," before the decimals: what a Turkish reader
    // expects, whatever the server's own locale.
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, Yuvarla(x), std::chars_format::fixed, 2);
    if (r.ec != std::errc()) { s += '0'; return; }
    const char* p = b;
    if (*p == '-') { s += '-'; ++p; }
    const char* nokta = static_cast<const char*>(memchr(p, '.', size_t(r.ptr - p)));
    if (!nokta) nokta = r.ptr;
    const int tam = int(nokta - p);
    for (int i = 0; i < tam; ++i) {
        if (i > 0 && (tam - i) % 3 == 0) s += '.';
        s += p[i];
    }
    if (nokta < r.ptr) {
        s += ',';
        s.append(nokta + 1, size_t(r.ptr - nokta - 1));
    }
}

QString fiyatMetni(double x, const QString& doviz)
{
    std::string s;
    turkceTutarEkle(s, x);
    return QString::fromStdString(s) + QLatin1Char(' ') + (doviz.isEmpty() ? QStringLiteral("TL") : doviz);
}

double cariIndirimi(Veritabani& db, qint64 carino)
{
    HazirSorgu q = db.hazir(QStringLiteral("SELECT indirim FROM cari WHERE id = ?"), {carino});
    return q.next() ? q.ondalik(0) : 0.0;
}
} // namespace dealer
