// The console's Personel and Kayıtlar: the staff who sign in, and every change they made.
#include "dealer/import/aktarim.h"
#include "dealer/admin/hesaplar.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/veritabani.h"
#include "dealer/store/satirlar.h"
#include "dealer/admin/siparis_disari.h"
#include "dealer/admin/surum.h"
#include "dealer/admin/personel.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cmath>
#include <memory>

namespace dealer::konsol {

namespace {

// Lists every staff member by name. Each row has three inline forms (role, active toggle, new
// password), and each form carries the session token field from belirtecAlani. The escaped name
// fills both the visible cell and every hidden adi input.
Yanit personel(const Istek& i)
{
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT adi, rol, aktif, olusturma FROM personel ORDER BY adi"));
    QString g = QStringLiteral("<table><tr><th>Kullanıcı</th><th>Rol</th><th>Aktif</th><th>Eklendi</th><th></th><th>Yeni şifre</th></tr>");
    while (q.next()) {
        // aktif is stored as an integer, and any nonzero value counts as active.
        const bool aktif = q.value(2).toInt() != 0;
        const bool yonetici = q.value(1).toString() == QLatin1String("yonetici");
        // Placeholders: %5 posts the opposite of the current state, so one button either stops or
        // re-enables the account. %7 and %8 mark the current role as selected, and any stored role
        // other than yonetici shows as Personel.
        g += QStringLiteral("<tr><td>%1</td><td><form method=\"post\" action=\"/personel/rol\" class=\"satir\">%4"
                            "<input type=\"hidden\" name=\"adi\" value=\"%1\"><select name=\"rol\">"
                            "<option value=\"personel\"%7>Personel</option><option value=\"yonetici\"%8>Yönetici</option></select> "
                            "<button type=\"submit\">Değiştir</button></form></td><td>%2</td><td>%3</td>"
                            "<td><form method=\"post\" action=\"/personel/aktif\" class=\"satir\">%4"
                            "<input type=\"hidden\" name=\"adi\" value=\"%1\"><input type=\"hidden\" name=\"aktif\" value=\"%5\">"
                            "<button type=\"submit\">%6</button></form></td>"
                            "<td><form method=\"post\" action=\"/personel/sifre\" class=\"satir\">%4"
                            "<input type=\"hidden\" name=\"adi\" value=\"%1\"><input name=\"sifre\" type=\"password\" size=\"14\" "
                            "placeholder=\"en az 8 karakter\" autocomplete=\"new-password\"> <button type=\"submit\">Şifreyi değiştir</button>"
                            "</form></td></tr>")
                 .arg(k(q.value(0).toString()), aktif ? QStringLiteral("Evet") : QStringLiteral("Hayır"), tarihMetni(q.value(3).toString()),
                      belirtecAlani(i), aktif ? QStringLiteral("0") : QStringLiteral("1"),
                      aktif ? QStringLiteral("Durdur") : QStringLiteral("Etkinleştir"), yonetici ? QString() : QStringLiteral(" selected"),
                      yonetici ? QStringLiteral(" selected") : QString());
    }
    // The add form below the table posts to /personel, which personelEkleSayfa handles.
    g += QStringLiteral("</table><form method=\"post\" action=\"/personel\" class=\"kutu\">%1<b>Yeni personel:</b> "
                        "<input name=\"adi\" placeholder=\"kullanıcı adı\"> <input name=\"sifre\" type=\"password\" placeholder=\"şifre (en az 8)\" "
                        "autocomplete=\"new-password\"> <select name=\"rol\"><option value=\"personel\">Personel</option>"
                        "<option value=\"yonetici\">Yönetici</option></select> <button type=\"submit\">Ekle</button></form>")
             .arg(belirtecAlani(i));
    return html(i, QStringLiteral("Personel"), g);
}

// Adds one staff member through personelEkle, which puts its reason for refusing in h. hata
// throws, so the log entry and redirect happen only after a successful add.
Yanit personelEkleSayfa(const Istek& i)
{
    QString h;
    Veritabani& db = vt(i);
    // Only the name is trimmed; the password goes to personelEkle as typed.
    const QString ad = i.form.value(QStringLiteral("adi")).trimmed();
    if (!personelEkle(db, ad, i.form.value(QStringLiteral("sifre")), i.form.value(QStringLiteral("rol")), h)) hata(h);
    // Logs the trimmed name with the requested role in parentheses, e.g. "ali (personel)".
    kayitYaz(db, i, QStringLiteral("Personel eklendi"), ad + QStringLiteral(" (") + i.form.value(QStringLiteral("rol")) + QLatin1Char(')'));
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("%1 eklendi.").arg(ad));
}

// Sets an account active or stopped. The aktif field must be exactly "1" to enable it; any other
// value, including a missing one, stops it.
Yanit personelAktif(const Istek& i)
{
    const QString ad = i.form.value(QStringLiteral("adi"));
    const bool aktif = i.form.value(QStringLiteral("aktif")) == QLatin1String("1");
    // A user may not stop their own account, but enabling it is not refused.
    if (!aktif && ad == i.oturum.kullanici) hata(QStringLiteral("Kendi hesabınızı durduramazsınız."));
    Veritabani& db = vt(i);
    // numRowsAffected below 1 means no row has that name, and the request is answered with 404.
    if (db.sorgu(QStringLiteral("UPDATE personel SET aktif = ? WHERE adi = ?"), {aktif ? 1 : 0, ad}).numRowsAffected() < 1)
        hata(QStringLiteral("Böyle bir personel yok."), 404);
    kayitYaz(db, i, aktif ? QStringLiteral("Personel etkinleştirildi") : QStringLiteral("Personel durduruldu"), ad);
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("Kaydedildi."));
}

// A new password or role ends the staff member's open sessions (checked on every request).
Yanit personelSifre(const Istek& i)
{
    // The name is used untrimmed, both for the update and for comparing with the signed-in user.
    const QString ad = i.form.value(QStringLiteral("adi"));
    QString h;
    Veritabani& db = vt(i);
    // The status is chosen from the message text: a reason starting with "Böyle" is answered with
    // 404, and any other reason with 400.
    if (!personelSifresi(db, ad, i.form.value(QStringLiteral("sifre")), h)) hata(h, h.startsWith(QStringLiteral("Böyle")) ? 404 : 400);
    kayitYaz(db, i, QStringLiteral("Personel şifresi değiştirildi"), ad);
    // One's own new password ends one's own session too: sign in with it.
    return Yanit::yonlendir(ad == i.oturum.kullanici ? QStringLiteral("/giris") : QStringLiteral("/personel"),
                            QStringLiteral("%1 için yeni şifre kaydedildi.").arg(ad));
}

// Changes another user's role. The role must be yonetici or personel, and this is checked before
// the database is touched.
Yanit personelRol(const Istek& i)
{
    const QString ad = i.form.value(QStringLiteral("adi")), rol = i.form.value(QStringLiteral("rol"));
    if (rol != QLatin1String("yonetici") && rol != QLatin1String("personel")) hata(QStringLiteral("Rol yonetici veya personel olmalı."));
    // Changing one's own role is refused whatever role was chosen.
    if (ad == i.oturum.kullanici) hata(QStringLiteral("Kendi rolünüzü değiştiremezsiniz."));
    Veritabani& db = vt(i);
    if (db.sorgu(QStringLiteral("UPDATE personel SET rol = ? WHERE adi = ?"), {rol, ad}).numRowsAffected() < 1)
        hata(QStringLiteral("Böyle bir personel yok."), 404);
    kayitYaz(db, i, QStringLiteral("Personel rolü değiştirildi"), ad + QStringLiteral(" (") + rol + QLatin1Char(')'));
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("Kaydedildi."));
}

// Newest first, a page at a time, narrowed to one staff member and one action.
Yanit kayitlar(const Istek& i)
{
    // One page holds 100 log entries.
    constexpr int kSayfa = 100;
    Veritabani& db = vt(i);
    const QString kim = i.sorgu.value(QStringLiteral("personel")), ne = i.sorgu.value(QStringLiteral("islem"));
    // A missing or non-numeric sayfa reads as 0 and is raised to 1.
    const int sayfaNo = std::max(1, i.sorgu.value(QStringLiteral("sayfa")).toInt());
    // "1 = 1" lets each optional filter append " AND ...", with its value pushed to p in the same
    // order as its placeholder.
    QString kosul = QStringLiteral(" WHERE 1 = 1");
    QVariantList p;
    if (!kim.isEmpty()) {
        kosul += QStringLiteral(" AND personel = ?");
        p << kim;
    }
    if (!ne.isEmpty()) {
        kosul += QStringLiteral(" AND islem = ?");
        p << ne;
    }
    // The count uses the same condition and parameters as the page query, so the total matches the
    // filter.
    const qint64 toplam = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM konsol_kayit") + kosul, p).toLongLong();
    // secim builds one dropdown from the distinct values already in the log. Its empty Tümü option
    // drops the filter, and the current value is marked selected and escaped both as value and as
    // label.
    auto secim = [&](const char* ad, const QString& sql, const QString& secili, const QString& hepsi) {
        QString s = QStringLiteral("<label>%1<select name=\"%2\"><option value=\"\">Tümü</option>").arg(hepsi, QLatin1String(ad));
        QSqlQuery q = db.sorgu(sql);
        while (q.next()) {
            const QString v = q.value(0).toString();
            s += QStringLiteral("<option value=\"%1\"%2>%1</option>").arg(k(v), v == secili ? QStringLiteral(" selected") : QString());
        }
        return s + QStringLiteral("</select></label>");
    };
    QString g = QStringLiteral("<form method=\"get\" action=\"/kayitlar\" class=\"suz\">%1%2<button type=\"submit\">Süz</button></form>")
                    .arg(secim("personel", QStringLiteral("SELECT DISTINCT personel FROM konsol_kayit ORDER BY personel"), kim,
                               QStringLiteral("Personel")),
                         secim("islem", QStringLiteral("SELECT DISTINCT islem FROM konsol_kayit ORDER BY islem"), ne, QStringLiteral("İşlem")));
    // Rows come newest first by id, and the offset is computed in 64 bits; page 3 skips 200 rows.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT tarih, personel, adres, islem, ayrinti FROM konsol_kayit") + kosul +
                               QStringLiteral(" ORDER BY id DESC LIMIT %1 OFFSET %2").arg(kSayfa).arg(qint64(sayfaNo - 1) * kSayfa),
                           p);
    g += QStringLiteral("<table><tr><th>Tarih</th><th>Personel</th><th>Adres</th><th>İşlem</th><th>Ayrıntı</th></tr>");
    while (q.next())
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                 .arg(tarihMetni(q.value(0).toString()), k(q.value(1).toString()), k(q.value(2).toString()), k(q.value(3).toString()),
                      k(q.value(4).toString()));
    g += QStringLiteral("</table>");
    // This is ceiling division with a floor of 1: 250 entries give (250+99)/100 = 3 pages, and 0
    // entries still give 1 page.
    const int sayfalar = int(std::max<qint64>(1, (toplam + kSayfa - 1) / kSayfa));
    // bag builds a page link that keeps the current filters percent-encoded, then HTML-escapes the
    // query so its & separators are valid inside the attribute.
    auto bag = [&](int n, const QString& metin) {
        QByteArray u = "sayfa=" + QByteArray::number(n);
        if (!kim.isEmpty()) u += "&personel=" + QUrl::toPercentEncoding(kim);
        if (!ne.isEmpty()) u += "&islem=" + QUrl::toPercentEncoding(ne);
        return QStringLiteral("<a href=\"/kayitlar?%1\">%2</a>").arg(k(QString::fromLatin1(u)), metin);
    };
    // A page number past the end is shown as the last page. For example, sayfa=7 with 3 pages
    // shows "3 / 3", links back to page 2 and offers no next link.
    g += QStringLiteral("<p>%1 kayıt · sayfa %2 / %3 %4 %5</p>")
             .arg(toplam)
             .arg(std::min(sayfaNo, sayfalar))
             .arg(sayfalar)
             .arg(sayfaNo > 1 ? bag(std::min(sayfaNo, sayfalar) - 1, QStringLiteral("« Önceki")) : QString(),
                  sayfaNo < sayfalar ? bag(sayfaNo + 1, QStringLiteral("Sonraki »")) : QString());
    return html(i, QStringLiteral("Kayıtlar"), g);
}

} // namespace

// The four /personel routes pass true as the last field, the same flag kBolumler sets on the
// Personel tab; /kayitlar leaves that field at its default.
QList<Rota> personelSayfalari()
{
    return {
        {"GET", QStringLiteral("/personel"), personel, true},
        {"POST", QStringLiteral("/personel"), personelEkleSayfa, true},
        {"POST", QStringLiteral("/personel/aktif"), personelAktif, true},
        {"POST", QStringLiteral("/personel/sifre"), personelSifre, true},
        {"POST", QStringLiteral("/personel/rol"), personelRol, true},
        {"GET", QStringLiteral("/kayitlar"), kayitlar},
    };
}

} // namespace dealer::konsol
