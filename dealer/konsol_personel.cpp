// The console's Personel and Kayıtlar: the staff who sign in, and every change they made.
#include "aktarim.h"
#include "hesaplar.h"
#include "konsol_ic.h"
#include "ortak.h"
#include "satirlar.h"
#include "siparis_disari.h"
#include "surum.h"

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

// Each row's form posts the opposite of the row's state: an active user posts aktif=0 behind
// "Durdur". The escaped name fills both the cell and the hidden adi field.
Yanit personel(const Istek& i)
{
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT adi, rol, aktif, olusturma FROM personel ORDER BY adi"));
    QString g = QStringLiteral("<table><tr><th>Kullanıcı</th><th>Rol</th><th>Aktif</th><th>Eklendi</th><th></th></tr>");
    while (q.next()) {
        const bool aktif = q.value(2).toInt() != 0;
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td><form method=\"post\" action=\"/personel/aktif\" class=\"satir\">%5"
                            "<input type=\"hidden\" name=\"adi\" value=\"%1\"><input type=\"hidden\" name=\"aktif\" value=\"%6\">"
                            "<button type=\"submit\">%7</button></form></td></tr>")
                 .arg(k(q.value(0).toString()),
                      q.value(1).toString() == QLatin1String("yonetici") ? QStringLiteral("Yönetici") : QStringLiteral("Personel"),
                      aktif ? QStringLiteral("Evet") : QStringLiteral("Hayır"), tarihMetni(q.value(3).toString()), belirtecAlani(i),
                      aktif ? QStringLiteral("0") : QStringLiteral("1"), aktif ? QStringLiteral("Durdur") : QStringLiteral("Etkinleştir"));
    }
    g += QStringLiteral("</table><form method=\"post\" action=\"/personel\" class=\"kutu\">%1<b>Yeni personel:</b> "
                        "<input name=\"adi\" placeholder=\"kullanıcı adı\"> <input name=\"sifre\" type=\"password\" placeholder=\"şifre (en az 8)\" "
                        "autocomplete=\"new-password\"> <select name=\"rol\"><option value=\"personel\">Personel</option>"
                        "<option value=\"yonetici\">Yönetici</option></select> <button type=\"submit\">Ekle</button></form>")
             .arg(belirtecAlani(i));
    return html(i, QStringLiteral("Personel"), g);
}

Yanit personelEkleSayfa(const Istek& i)
{
    QString h;
    Veritabani& db = vt(i);
    const QString ad = i.form.value(QStringLiteral("adi")).trimmed();
    // personelEkle fills h with the reason on failure, and hata throws, so nothing is logged for a
    // refused addition.
    if (!personelEkle(db, ad, i.form.value(QStringLiteral("sifre")), i.form.value(QStringLiteral("rol")), h)) hata(h);
    // The log gets the trimmed name and the role exactly as the form sent it.
    kayitYaz(db, i, QStringLiteral("Personel eklendi"), ad + QStringLiteral(" (") + i.form.value(QStringLiteral("rol")) + QLatin1Char(')'));
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("%1 eklendi.").arg(ad));
}

Yanit personelAktif(const Istek& i)
{
    const QString ad = i.form.value(QStringLiteral("adi"));
    // Any value other than "1" means stop, so a missing field stops the account.
    const bool aktif = i.form.value(QStringLiteral("aktif")) == QLatin1String("1");
    // Only stopping is checked against the signed-in user, so nobody locks themselves out, though
    // anyone may reactivate their own row.
    if (!aktif && ad == i.oturum.kullanici) hata(QStringLiteral("Kendi hesabınızı durduramazsınız."));
    Veritabani& db = vt(i);
    // No row with this name gives 404 before anything is logged.
    if (db.sorgu(QStringLiteral("UPDATE personel SET aktif = ? WHERE adi = ?"), {aktif ? 1 : 0, ad}).numRowsAffected() < 1)
        hata(QStringLiteral("Böyle bir personel yok."), 404);
    kayitYaz(db, i, aktif ? QStringLiteral("Personel etkinleştirildi") : QStringLiteral("Personel durduruldu"), ad);
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("Kaydedildi."));
}

Yanit kayitlar(const Istek& i)
{
    // The newest 500 entries by id; older ones are not reachable from this page.
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT tarih, personel, adres, islem, ayrinti FROM konsol_kayit ORDER BY id DESC LIMIT 500"));
    QString g = QStringLiteral("<table><tr><th>Tarih</th><th>Personel</th><th>Adres</th><th>İşlem</th><th>Ayrıntı</th></tr>");
    while (q.next())
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                 .arg(tarihMetni(q.value(0).toString()), k(q.value(1).toString()), k(q.value(2).toString()), k(q.value(3).toString()),
                      k(q.value(4).toString()));
    return html(i, QStringLiteral("Kayıtlar"), g + QStringLiteral("</table>"));
}

} // namespace

// The three routes marked true are for a yonetici only; /kayitlar is open to every signed-in user.
QList<Rota> personelSayfalari()
{
    return {
        {"GET", QStringLiteral("/personel"), personel, true},
        {"POST", QStringLiteral("/personel"), personelEkleSayfa, true},
        {"POST", QStringLiteral("/personel/aktif"), personelAktif, true},
        {"GET", QStringLiteral("/kayitlar"), kayitlar},
    };
}

} // namespace dealer::konsol
