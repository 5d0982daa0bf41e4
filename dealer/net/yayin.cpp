// The web port's pages: the published setup program and the card-payment demonstration page.
#include "dealer/admin/surum.h"
#include "dealer/methods/sunucuayari.h"
#include "dealer/net/web.h"
#include "dealer/store/fiyat.h"

#include <QFile>
#include <QRegularExpression>

namespace dealer {

namespace {

// Files the dealer published into the files folder, by plain name only.
WebKayit programKaydi("/program/", [](const WebIstek& i) {
    WebYanit y;
    const QString ad = i.yol.mid(QStringLiteral("/program/").size());
    const bool duz = !ad.isEmpty() && !ad.contains(QLatin1Char('/')) && !ad.contains(QLatin1Char('\\'))
                     && !ad.startsWith(QLatin1Char('.'));
    const QString klasor = i.ayar ? i.ayar->dosyaKlasoru : QString();
    const QString gercek = duz ? klasordekiDosya(klasor, ad) : QString();
    QFile f(gercek);
    if (gercek.isEmpty() || f.size() > 512LL * 1024 * 1024 || !f.open(QIODevice::ReadOnly)) {
        y.kod = 404;
        y.govde = "not found";
        return y;
    }
    y.icerikTuru = "application/octet-stream";
    y.dosya = gercek;
    y.dosyaBoyu = f.size();
    y.dosyaAdi = ad.toUtf8();
    return y;
});

QByteArray kacis(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

// The client passes on CariDurumVer's text ("42705.44"); the page shows it as a Turkish reader
// expects ("42.705,44 TL"). Anything else is shown as it came.
QString bakiyeMetni(const QString& b)
{
    static const QRegularExpression bizim(QStringLiteral("^-?[0-9]{1,15}\\.[0-9]{2}$"));
    if (!bizim.match(b.trimmed()).hasMatch()) return b;
    return fiyatMetni(b.trimmed().toDouble(), QStringLiteral("TL"));   // QString::toDouble: the C form, whatever the locale
}

// A demonstration of the dealer's card page: it shows what it was given and charges nothing.
WebKayit kartKaydi("/zenkart.html", [](const WebIstek& i) {
    WebYanit y;
    y.icerikTuru = "text/html; charset=utf-8";
    auto satir = [&](const char* baslik, const QString& deger) {
        return QByteArray("<tr><th>") + baslik + "</th><td>" + kacis(deger) + "</td></tr>\n";
    };
    y.govde = "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Sanal Pos</title>"
              "<style>body{font-family:Tahoma,sans-serif;margin:40px;color:#434c58}"
              "th{text-align:right;padding:6px 14px}td{padding:6px 14px;font-weight:bold}"
              ".uyari{background:#fff3cd;border:1px solid #e0c36a;padding:12px;margin-bottom:24px}</style></head><body>\n"
              "<div class=\"uyari\">Bu bir tanıtım sayfasıdır: kart bilgisi istenmez ve hiçbir karttan ödeme alınmaz.</div>\n"
              "<h1>Sanal Pos</h1>\n<table>\n"
              + satir("Cari No", i.sorgu.value(QStringLiteral("carino")))
              + satir("Şube", i.sorgu.value(QStringLiteral("sube")))
              + satir("Firma", i.sorgu.value(QStringLiteral("firmasi")))
              + satir("Bakiye", bakiyeMetni(i.sorgu.value(QStringLiteral("bakiye")))) + "</table>\n</body></html>\n";
    return y;
});

} // namespace
} // namespace dealer
