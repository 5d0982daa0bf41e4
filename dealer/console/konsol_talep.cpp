// The console's Talepler, Mesajlar, Hesaplar: registration requests approved or refused, the customers' messages, the accounts.
#include "protocol/sifre.h"
#include "dealer/import/aktarim.h"
#include <algorithm>
#include "dealer/admin/hesaplar.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/arama.h"
#include "dealer/store/satirlar.h"
#include "dealer/admin/siparis_disari.h"
#include "dealer/admin/surum.h"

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

// The message form's method; everything else in the outbox is a request (registration, password).
const QString kMesajYontemi = QStringLiteral("MailGonserCariNormal");

// The customers once per page, offered by every request's code field; a firm name the request carries
// that is a customer's name fills in its code.
struct CariListesi {
    // An HTML datalist with one option per customer: the value is the code and the text is the
    // name, both escaped with k. The approval form's cari input refers to it by its id "cariler".
    QString datalist;
    QHash<QString, QString> adaGore;   // upper-case name -> code
};

// Reads at most 20000 customers and re-sorts them by name with turkceOnce. The sort is stable, so
// equal names keep the database's kod order. It builds the datalist and the name lookup in the
// same pass.
CariListesi cariListesi(Veritabani& db)
{
    CariListesi l;
    l.datalist = QStringLiteral("<datalist id=\"cariler\">");
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT kod, adi FROM cari ORDER BY adi, kod LIMIT 20000"));
    QVector<QPair<QString, QString>> cariler;
    while (q.next()) cariler.push_back({q.value(0).toString(), q.value(1).toString()});
    // In Turkish alphabetical order, as the reports (the database's puts Ö, Ş, Ç, Ü after Z).
    std::stable_sort(cariler.begin(), cariler.end(), [](const auto& a, const auto& b) { return turkceOnce(a.second, b.second); });
    for (const auto& [kod, adi] : cariler) {
        l.datalist += QStringLiteral("<option value=\"%1\">%2</option>").arg(k(kod), k(adi));
        // Keys are trimmed and upper-cased, the same normalisation talepler applies to a request's
        // firm name, so case and surrounding spaces do not prevent a match. With duplicate names,
        // insert replaces the earlier entry, so the code later in sorted order wins.
        l.adaGore.insert(adi.trimmed().toUpper(), kod);
    }
    l.datalist += QStringLiteral("</datalist>");
    return l;
}

// Lists up to 300 unprocessed outbox rows that are not messages, newest first. Every row gets a
// refuse form posting to talepReddet. Only rows with a non-empty password also get an approve form
// posting to talepOnayla.
Yanit talepler(const Istek& i)
{
    Veritabani& db = vt(i);
    // Column 11 only tells whether a password is set; the password value itself is not selected.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, tarih, yontem, idsi, firmaadi, yetkili, kullaniciadi, telefon, mail, sehir, adres, "
                                          "sifre <> '' FROM giden WHERE islendi = 0 AND yontem <> ? ORDER BY id DESC LIMIT 300"),
                           {kMesajYontemi});
    struct R {
        qint64 id;
        QStringList v;
        bool sifreli;
    };
    QVector<R> rs;
    while (q.next()) {
        R r{q.value(0).toLongLong(), {}, q.value(11).toBool()};
        // Columns 1 to 10 land in v, so v[0] is tarih, v[1] yontem, v[2] idsi, v[3] firmaadi, v[4]
        // yetkili, v[5] kullaniciadi, v[6] telefon, v[7] mail, v[8] sehir and v[9] adres. The
        // indexes used below depend on this order.
        for (int c = 1; c <= 10; ++c) r.v << q.value(c).toString();
        rs << r;
    }
    // Releases this result set before cariListesi runs its own query on the same database.
    q.finish();
    const CariListesi cariler = cariListesi(db);
    QString g = QStringLiteral("<table><tr><th>No</th><th>Tarih</th><th>Tür</th><th>Bilgisayar</th><th>Firma / Yetkili</th>"
                               "<th>Kullanıcı</th><th>İletişim</th><th>İşlem</th></tr>");
    for (const R& r : rs) {
        // The label depends on the row: the SifremiUnuttum method shows as a forgotten-password
        // request, any other row with a password as a registration or password request, and the
        // rest as their escaped method name.
        const QString tur = r.v[1] == QLatin1String("SifremiUnuttum") ? QStringLiteral("Şifremi unuttum")
                            : r.sifreli                                ? QStringLiteral("Kayıt / şifre isteği")
                                                                       : k(r.v[1]);
        QString islem;
        if (r.sifreli)
            islem += QStringLiteral("<form method=\"post\" action=\"/talepler/onayla\" class=\"satir\">%1<input type=\"hidden\" name=\"id\" value=\"%2\">"
                                    "<input name=\"cari\" list=\"cariler\" value=\"%3\" placeholder=\"cari kodu\" size=\"12\" required> <select name=\"tip\"><option value=\"3\">Müşteri</option><option value=\"1\">Temsilci</option>"
                                    "<option value=\"2\">Bayi personeli</option></select> <button type=\"submit\" name=\"onayla\">Onayla</button></form> ")
                         .arg(belirtecAlani(i))
                         .arg(r.id)
                         .arg(k(cariler.adaGore.value(r.v[3].trimmed().toUpper())));
        islem += QStringLiteral("<form method=\"post\" action=\"/talepler/reddet\" class=\"satir\">%1<input type=\"hidden\" name=\"id\" value=\"%2\">"
                                "<button type=\"submit\" name=\"reddet\">Reddet</button></form>")
                     .arg(belirtecAlani(i))
                     .arg(r.id);
        // The id fills %1 first. The multi-argument call then fills %2 to %9: telefon and mail are
        // joined by a space, and sehir and adres by a middle dot. islem, the form HTML, goes into
        // %10 last.
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5<br>%6</td><td>%7</td><td>%8<br>%9</td><td>%10</td></tr>")
                 .arg(r.id)
                 .arg(tarihMetni(r.v[0]), tur, k(r.v[2]), k(r.v[3]), k(r.v[4]), k(r.v[5]),
                      k(QStringList{r.v[6], r.v[7]}.join(QStringLiteral(" "))), k(QStringList{r.v[8], r.v[9]}.join(QStringLiteral(" · "))))
                 .arg(islem);
    }
    // The table never shows an empty body: with no pending rows it gets one row spanning all 8
    // columns.
    if (rs.isEmpty()) g += QStringLiteral("<tr><td colspan=\"8\">Bekleyen talep yok.</td></tr>");
    // The datalist is appended once, after the table, and is shared by every row's cari input.
    return html(i, QStringLiteral("Talepler"), g + QStringLiteral("</table>") + cariler.datalist);
}

// Approves one request. tip defaults to 3 when the field is missing, and only 1, 2 and 3 pass
// validation.
Yanit talepOnayla(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    const QString kod = i.form.value(QStringLiteral("cari")).trimmed();
    bool ok = false;
    const int tip = i.form.value(QStringLiteral("tip"), QStringLiteral("3")).toInt(&ok);
    if (!ok || (tip != 1 && tip != 2 && tip != 3)) hata(QStringLiteral("Geçersiz hesap türü."));
    // Only tip 2 may leave the customer code empty. For tip 1, istekOnayla reports TemsilciYok
    // when the chosen customer has no representative.
    if (kod.isEmpty() && tip != 2) hata(QStringLiteral("Hesabın bağlanacağı cariyi seçin."));
    Veritabani& db = vt(i);
    // Each result other than Tamam maps to its own hata message. A missing request uses status
    // 404; the others use hata's default status.
    switch (istekOnayla(db, id, kod, tip)) {
    case HesapSonucu::Tamam: break;
    case HesapSonucu::IstekYok: hata(QStringLiteral("Talep %1 yok.").arg(id), 404);
    case HesapSonucu::IstekIslendi: hata(QStringLiteral("Talep %1 zaten işlenmiş.").arg(id));
    case HesapSonucu::KayitIstegiDegil: hata(QStringLiteral("Talep %1 bir kayıt isteği değil (bilgisayar, kullanıcı adı veya şifre yok).").arg(id));
    case HesapSonucu::BilinmeyenCari: hata(QStringLiteral("%1 kodlu cari yok.").arg(kod));
    case HesapSonucu::TemsilciYok: hata(QStringLiteral("%1 carisinin temsilcisi yok; temsilci hesabı açılamaz.").arg(kod));
    }
    // The log records the request id, the customer code and the numeric type as submitted.
    kayitYaz(db, i, QStringLiteral("Talep onaylandı"), QStringLiteral("Talep %1, cari %2, tür %3").arg(id).arg(kod).arg(tip));
    return Yanit::yonlendir(QStringLiteral("/talepler"), QStringLiteral("Talep %1 onaylandı; hesap açıldı.").arg(id));
}

// Refusing only calls istekKapat. A false result is reported as a missing request with status 404.
Yanit talepReddet(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    if (!istekKapat(db, id)) hata(QStringLiteral("Talep %1 yok.").arg(id), 404);
    kayitYaz(db, i, QStringLiteral("Talep reddedildi"), QStringLiteral("Talep %1").arg(id));
    return Yanit::yonlendir(QStringLiteral("/talepler"), QStringLiteral("Talep %1 reddedildi.").arg(id));
}

// Lists the newest 300 message-form rows, read or not. islendi serves as the read flag: unread
// rows get the okunmadi class and an Okundu button posting to mesajOkundu.
Yanit mesajlar(const Istek& i)
{
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT g.id, g.tarih, g.idsi, g.firmaadi, g.kullaniciadi, g.adres, g.baslik, g.konu, g.islendi, "
                                             "g.mail, g.hesap_id FROM giden g WHERE g.yontem = ? ORDER BY g.id DESC LIMIT 300"),
                              {kMesajYontemi});
    QString g = QStringLiteral("<table><tr><th>No</th><th>Tarih</th><th>Gönderen</th><th>Konu</th><th>Mesaj</th><th></th></tr>");
    int n = 0;
    while (q.next()) {
        ++n;
        const qint64 id = q.value(0).toLongLong();
        const bool okundu = q.value(8).toInt() != 0;
        // A message with a NULL hesap_id shows "hesapsız"; otherwise it shows the account number.
        const QString hesap = q.value(10).isNull() ? QStringLiteral("hesapsız") : QStringLiteral("hesap %1").arg(q.value(10).toLongLong());
        // The Gönderen cell holds the firm, then the user and mail, then in small type idsi, adres
        // and the account. baslik fills the Konu column (%10) and konu fills the Mesaj column
        // (%11).
        g += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4<br>%5 · %6<br><small>%7 · %8 · %9</small></td><td>%10</td>"
                            "<td class=\"mesaj\">%11</td><td>%12</td></tr>")
                 .arg(okundu ? QString() : QStringLiteral(" class=\"okunmadi\""))
                 .arg(id)
                 .arg(tarihMetni(q.value(1).toString()), k(q.value(3).toString()), k(q.value(4).toString()), k(q.value(9).toString()),
                      k(q.value(2).toString()), k(q.value(5).toString()), hesap, k(q.value(6).toString()))
                 .arg(k(q.value(7).toString()))
                 .arg(okundu ? QStringLiteral("Okundu")
                             : QStringLiteral("<form method=\"post\" action=\"/mesajlar/okundu\" class=\"satir\">%1"
                                              "<input type=\"hidden\" name=\"id\" value=\"%2\"><button type=\"submit\">Okundu</button></form>")
                                   .arg(belirtecAlani(i))
                                   .arg(id));
    }
    if (n == 0) g += QStringLiteral("<tr><td colspan=\"6\">Mesaj yok.</td></tr>");
    return html(i, QStringLiteral("Mesajlar"), g + QStringLiteral("</table>"));
}

Yanit mesajOkundu(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    // The yontem condition stops this endpoint from marking a registration request as processed.
    // Zero affected rows, whether from an unknown id or a non-message row, gives 404.
    if (db.sorgu(QStringLiteral("UPDATE giden SET islendi = 1 WHERE id = ? AND yontem = ?"), {id, kMesajYontemi}).numRowsAffected() < 1)
        hata(QStringLiteral("Mesaj %1 yok.").arg(id), 404);
    kayitYaz(db, i, QStringLiteral("Mesaj okundu"), QStringLiteral("Mesaj %1").arg(id));
    return Yanit::yonlendir(QStringLiteral("/mesajlar"));
}

// ---------- Hesaplar ----------

QString tipAdi(int t)
{
    // Uses the same 1, 2, 3 codes that talepOnayla accepts; any other stored value is shown as its
    // number.
    switch (t) {
    case 1: return QStringLiteral("Temsilci");
    case 2: return QStringLiteral("Bayi personeli");
    case 3: return QStringLiteral("Müşteri");
    default: return QString::number(t);
    }
}

// Lists every account in id order, with no limit. The left joins keep accounts that have no
// customer or representative, and COALESCE turns their missing names into empty strings. The two
// subqueries take the latest cikis and giris event times.
Yanit hesaplar(const Istek& i)
{
    QSqlQuery q = vt(i).sorgu(
        QStringLiteral("SELECT h.bilgisayarid, h.adi, h.musteritipi, h.aktif, COALESCE(c.kod, ''), COALESCE(c.adi, ''), COALESCE(s.adi, ''), "
                       "(SELECT MAX(o.tarih) FROM olay o WHERE o.hesap_id = h.id AND o.tur = 'cikis'), h.olusturma, "
                       "(SELECT MAX(o.tarih) FROM olay o WHERE o.hesap_id = h.id AND o.tur = 'giris') "
                       "FROM hesap h LEFT JOIN cari c ON c.id = h.cari_id LEFT JOIN satici s ON s.id = h.satici_id ORDER BY h.id"));
    QString g = QStringLiteral("<table><tr><th>Bilgisayar</th><th>Kullanıcı</th><th>Tür</th><th>Cari / Temsilci</th><th>Aktif</th>"
                               "<th>Son giriş</th><th>Son çıkış</th><th>İşlem</th></tr>");
    while (q.next()) {
        const QString pc = q.value(0).toString();
        const bool aktif = q.value(3).toInt() != 0;
        // An account without a customer shows an empty cell rather than a lone separator.
        const QString cari = q.value(4).toString().isEmpty() ? QString() : q.value(4).toString() + QStringLiteral(" · ") + q.value(5).toString();
        // Placeholders are not in column order: %11 (last login, column 9) sits before %7 (last
        // logout, column 7), and %1 and %8 each appear twice. The first arg call fills %1 to %9
        // and the second fills %10 and %11. The hidden aktif value is the opposite of the current
        // state, so the button toggles it.
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4<br><small>%5</small></td><td>%6</td><td>%11</td><td>%7</td><td>"
                            "<form method=\"post\" action=\"/hesaplar/aktif\" class=\"satir\">%8<input type=\"hidden\" name=\"bilgisayar\" value=\"%1\">"
                            "<input type=\"hidden\" name=\"aktif\" value=\"%9\"><button type=\"submit\">%10</button></form> "
                            "<form method=\"post\" action=\"/hesaplar/sifre\" class=\"satir\">%8<input type=\"hidden\" name=\"bilgisayar\" value=\"%1\">"
                            "<input type=\"password\" name=\"sifre\" placeholder=\"yeni şifre\" size=\"10\" autocomplete=\"new-password\">"
                            " <button type=\"submit\">Şifre Ver</button></form></td></tr>")
                 .arg(k(pc), k(q.value(1).toString()), tipAdi(q.value(2).toInt()), k(cari), k(q.value(6).toString()),
                      aktif ? QStringLiteral("Evet") : QStringLiteral("Hayır"), tarihMetni(q.value(7).toString()), belirtecAlani(i),
                      aktif ? QStringLiteral("0") : QStringLiteral("1"))
                 .arg(aktif ? QStringLiteral("Durdur") : QStringLiteral("Etkinleştir"), tarihMetni(q.value(9).toString()));
    }
    return html(i, QStringLiteral("Hesaplar"), g + QStringLiteral("</table>"));
}

// Accepts only "0" or "1" for aktif. The computer id is passed untrimmed, and a false result from
// hesapAktifAyarla gives 404.
Yanit hesapAktif(const Istek& i)
{
    const QString pc = i.form.value(QStringLiteral("bilgisayar"));
    const QString a = i.form.value(QStringLiteral("aktif"));
    if (a != QLatin1String("0") && a != QLatin1String("1")) hata(QStringLiteral("Geçersiz değer."));
    Veritabani& db = vt(i);
    if (!hesapAktifAyarla(db, pc, a == QLatin1String("1"))) hata(QStringLiteral("%1 bilgisayarının hesabı yok.").arg(pc), 404);
    kayitYaz(db, i, a == QLatin1String("1") ? QStringLiteral("Hesap etkinleştirildi") : QStringLiteral("Hesap durduruldu"), pc);
    return Yanit::yonlendir(QStringLiteral("/hesaplar"), QStringLiteral("Kaydedildi."));
}

Yanit hesapSifre(const Istek& i)
{
    const QString pc = i.form.value(QStringLiteral("bilgisayar"));
    const QString s = i.form.value(QStringLiteral("sifre"));
    // The length is checked on the raw value, counted in UTF-16 code units, before any case
    // conversion.
    if (s.size() < 4 || s.size() > 100) hata(QStringLiteral("Şifre 4 ile 100 karakter arasında olmalı."));
    Veritabani& db = vt(i);
    if (!hesapSifreAyarla(db, pc, s)) hata(QStringLiteral("%1 bilgisayarının hesabı yok.").arg(pc), 404);
    kayitYaz(db, i, QStringLiteral("Hesap şifresi değişti"), pc);
    // The login types every letter in upper case: say what the customer types.
    const QString buyuk = protocol::GirisHarfleri(s);
    // When GirisHarfleri(s) equals s, for example for "1234", the plain notice is shown. Otherwise
    // the dealer is told the password was stored in capitals and how the customer must type it.
    return Yanit::yonlendir(QStringLiteral("/hesaplar"), buyuk == s ? QStringLiteral("Yeni şifre kaydedildi.")
                                                                     : QStringLiteral("Yeni şifre büyük harflerle kaydedildi: müşteri girişte "
                                                                                      "harfleri büyük yazar."));
}

} // namespace

// The GET routes render pages. Each POST route handles one of those pages' forms, and every such
// form carries belirtecAlani's field.
QList<Rota> talepSayfalari()
{
    return {
        {"GET", QStringLiteral("/talepler"), talepler},
        {"POST", QStringLiteral("/talepler/onayla"), talepOnayla},
        {"POST", QStringLiteral("/talepler/reddet"), talepReddet},
        {"GET", QStringLiteral("/mesajlar"), mesajlar},
        {"POST", QStringLiteral("/mesajlar/okundu"), mesajOkundu},
        {"GET", QStringLiteral("/hesaplar"), hesaplar},
        {"POST", QStringLiteral("/hesaplar/aktif"), hesapAktif},
        {"POST", QStringLiteral("/hesaplar/sifre"), hesapSifre},
    };
}

} // namespace dealer::konsol
