// The console's Sipariş Formu: the dealer's name and logo on the order PDF customers print.
#include "dealer/console/konsol_ic.h"
#include "dealer/store/veritabani.h"

namespace dealer::konsol {

namespace {

// Replaces the setting under anahtar by deleting whatever row holds that key and then inserting a
// fresh one, so this path leaves exactly one row per key. Callers run it inside db.islem, so the
// delete and the insert are committed together with the change record.
void ayarYaz(Veritabani& db, const QString& anahtar, const QString& deger, const QVariant& veri)
{
    db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = ?"), {anahtar});
    db.calistir(QStringLiteral("INSERT INTO ayar (anahtar, deger, veri) VALUES (?, ?, ?)"), {anahtar, deger, veri});
}

// Builds the page from two ayar rows. The stored name goes into the input through k. A non-empty
// bayi_logo blob does two things: it shows the picture through /icerik/resim?logo=1 and it adds
// the removal form. With no logo row, both are left out.
Yanit bayiSayfasi(const Istek& i)
{
    Veritabani& db = vt(i);
    const QString ad = db.tekDeger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'bayi_adi'")).toString();
    const bool logo = !db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'bayi_logo'")).toByteArray().isEmpty();
    QString g = QStringLiteral("<p>Müşterinin \"Yazdır / PDF\" ile aldığı sipariş belgesinin başında bayinin adı ve logosu yer alır.</p>");
    g += QStringLiteral("<h2>Bayi adı</h2><div class=\"kutu\"><form method=\"post\" action=\"/bayi/ad\">%1"
                        "<input name=\"ad\" value=\"%2\" size=\"40\" maxlength=\"100\" placeholder=\"Velmor Otomotiv\"> "
                        "<button type=\"submit\">Kaydet</button></form></div>")
             .arg(belirtecAlani(i), k(ad));
    // The single-argument calls fill the lowest remaining placeholder, so here %1 is the picture,
    // %2 the token field, %3 the upload address and %4 the removal form, even though %3 comes
    // before %2 in the text.
    g += QStringLiteral("<h2>Logo</h2><div class=\"kutu\">%1<form method=\"post\" action=\"%3\" enctype=\"multipart/form-data\">%2"
                        "<input type=\"file\" name=\"resim\" accept=\"image/*\"> <button type=\"submit\">Yükle</button></form>%4</div>")
             .arg(logo ? QStringLiteral("<img src=\"/icerik/resim?logo=1\" alt=\"logo\" style=\"max-height:80px\"><br>") : QString(),
                  belirtecAlani(i), yuklemeAdresi(i, QStringLiteral("/bayi/logo")),
                  logo ? QStringLiteral("<form method=\"post\" action=\"/bayi/logo-sil\">%1<button type=\"submit\">Logoyu kaldır</button></form>")
                             .arg(belirtecAlani(i))
                       : QString());
    return html(i, QStringLiteral("Sipariş Formu"), g);
}

Yanit adKaydet(const Istek& i)
{
    // simplified trims both ends and collapses inner whitespace, so "  Velmor   Oto " is stored as
    // "Velmor Oto". An empty name passes and is stored as empty.
    const QString ad = i.form.value(QStringLiteral("ad")).simplified();
    // The limit matches the input's maxlength. hata does not return, so an over-long name never
    // reaches the transaction.
    if (ad.size() > 100) hata(QStringLiteral("Bayi adı en çok 100 karakter olabilir."));
    Veritabani& db = vt(i);
    db.islem([&] {
        ayarYaz(db, QStringLiteral("bayi_adi"), ad, QVariant());
        kayitYaz(db, i, QStringLiteral("Bayi adı"), ad);
    });
    return Yanit::yonlendir(QStringLiteral("/bayi"), QStringLiteral("Bayi adı kaydedildi."));
}

Yanit logoYukle(const Istek& i)
{
    // resimDenetle stops the action on a missing, oversized or unreadable picture, so only checked
    // bytes reach the database.
    const QByteArray r = resimDenetle(i.dosyalar.value(QStringLiteral("resim")));
    Veritabani& db = vt(i);
    db.islem([&] {
        // deger is left empty; the picture lives in the veri column, which bayiSayfasi and
        // icerikResim read.
        ayarYaz(db, QStringLiteral("bayi_logo"), QString(), r);
        kayitYaz(db, i, QStringLiteral("Bayi logosu"), QStringLiteral("%1 bayt").arg(r.size()));
    });
    return Yanit::yonlendir(QStringLiteral("/bayi"), QStringLiteral("Logo kaydedildi."));
}

Yanit logoSil(const Istek& i)
{
    Veritabani& db = vt(i);
    db.islem([&] {
        // Deleting when there is no logo still records "kaldırıldı" and redirects with the success
        // message.
        db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'bayi_logo'"));
        kayitYaz(db, i, QStringLiteral("Bayi logosu"), QStringLiteral("kaldırıldı"));
    });
    return Yanit::yonlendir(QStringLiteral("/bayi"), QStringLiteral("Logo kaldırıldı."));
}

} // namespace

// Each POST ends by redirecting to /bayi with a message for the next page. None of the four routes
// sets yonetici.
QList<Rota> bayiSayfalari()
{
    return {
        {"GET", QStringLiteral("/bayi"), bayiSayfasi},
        {"POST", QStringLiteral("/bayi/ad"), adKaydet},
        {"POST", QStringLiteral("/bayi/logo"), logoYukle},
        {"POST", QStringLiteral("/bayi/logo-sil"), logoSil},
    };
}

} // namespace dealer::konsol
