// The console's İçerik: what the customers see: the ticker, announcements, adverts, banner, documents, rates.
#include "dealer/import/aktarim.h"
#include "dealer/admin/hesaplar.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/tarih.h"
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

// 2 MB is 2,097,152 bytes, half of kBellekteYukleme, so an accepted picture is still held in
// memory as veri.
constexpr qint64 kAzamiResim = 2 * 1024 * 1024;
constexpr int kAzamiKenar = 2400;

// A picture the client can draw: a known type, not too large, sensible dimensions. Returns it unchanged.
QByteArray resimDenetle(const YuklenenDosya& d)
{
    // boy() is the size whether the upload sits in veri or in a temporary file, so a zero or
    // oversized file is refused before any bytes are read.
    if (d.boy() == 0) hata(QStringLiteral("Resim seçilmedi."));
    if (d.boy() > kAzamiResim) hata(QStringLiteral("Resim çok büyük (en çok 2 MB)."));
    // The reader gets a local copy in a QBuffer, so sniffing the type and decoding never alter the
    // upload itself.
    QByteArray v = d.veri;
    QBuffer b(&v);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    // format() comes from the content, not from the file name, so a PNG uploaded as "x.jpg" is
    // judged as png. Both "jpeg" and "jpg" are accepted.
    const QByteArray tur = r.format().toLower();
    if (tur != "png" && tur != "jpeg" && tur != "jpg" && tur != "gif" && tur != "bmp")
        hata(QStringLiteral("Resim PNG, JPEG, GIF veya BMP olmalı."));
    const QSize boy = r.size();
    // size() is invalid when the header gives no dimensions. A picture of 2400×2400 passes;
    // 2401×100 does not.
    if (!boy.isValid() || boy.width() < 1 || boy.height() < 1 || boy.width() > kAzamiKenar || boy.height() > kAzamiKenar)
        hata(QStringLiteral("Resmin boyutları uygun değil (en çok %1×%1 piksel).").arg(kAzamiKenar));
    // Decoding the whole picture catches a file whose header parses but whose data is broken. The
    // error text comes from the reader.
    if (r.read().isNull()) hata(QStringLiteral("Resim okunamadı: %1").arg(r.errorString()));
    // The original bytes are returned, not the decoded image, so nothing is re-encoded or shrunk.
    return d.veri;
}

namespace {

// The ticker's markup as the client draws it: bold, italic, underline and coloured text; anything else
// is shown as the text it is.
QString kayanOnizleme(const QString& metin)
{
    // Everything is escaped first, and only the exact escaped forms below are turned back into
    // tags. Any other markup stays visible as text. For example, "<b>Kampanya</b>" becomes
    // "&lt;b&gt;Kampanya&lt;/b&gt;" and then "<b>Kampanya</b>" again.
    QString s = k(metin);
    static const QRegularExpression basit(QStringLiteral("&lt;(/?)(b|i|u|B|I|U)&gt;"));
    // The colour is either # followed by 3 to 6 hex digits or 3 to 20 letters, with or without
    // quotes. So <font color="#c00000"> becomes <span style="color:#c00000">, while a colour
    // holding spaces or symbols is left as text.
    static const QRegularExpression renk(QStringLiteral("&lt;font color=(?:&quot;)?(#[0-9A-Fa-f]{3,6}|[A-Za-z]{3,20})(?:&quot;)?&gt;"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression renkSon(QStringLiteral("&lt;/font&gt;"), QRegularExpression::CaseInsensitiveOption);
    // A link is drawn as the client draws it, underlined; the preview does not follow it.
    static const QRegularExpression bag(QStringLiteral("&lt;a [^&]*(?:&quot;[^&]*&quot;[^&]*)*&gt;"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bagSon(QStringLiteral("&lt;/a&gt;"), QRegularExpression::CaseInsensitiveOption);
    // Whatever attributes the link carries, its opening tag becomes a bare <u>, so no address
    // reaches the preview page.
    s.replace(bag, QStringLiteral("<u>"));
    s.replace(bagSon, QStringLiteral("</u>"));
    // The captured slash and letter are kept as written, so &lt;/B&gt; becomes </B>.
    s.replace(basit, QStringLiteral("<\\1\\2>"));
    s.replace(renk, QStringLiteral("<span style=\"color:\\1\">"));
    s.replace(renkSon, QStringLiteral("</span>"));
    return s;
}

// tur 1 (announcements) has a text column and tur 2 (opening adverts) does not, which is why the
// colspan is 4 or 3. The query fetches "resim IS NOT NULL" as a flag rather than the blob, and
// each thumbnail is loaded separately through /icerik/resim?id=.
QString duyuruBolumu(const Istek& i, Veritabani& db, int tur)
{
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, sira, baslik, arama, aktif, resim IS NOT NULL FROM duyuru WHERE tur = ? ORDER BY sira, id"),
                           {tur});
    QString g = QStringLiteral("<table><tr><th style=\"width:170px\">Resim</th><th colspan=\"%1\">Sıra · %2Eylem · Açık</th><th></th></tr>")
                    .arg(tur == 1 ? 4 : 3)
                    .arg(tur == 1 ? QStringLiteral("Metin · ") : QString());
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // The single-argument calls fill %1 to %6 in order. A single-argument call replaces every
        // copy of its placeholder, so %3 (token) and %4 (id) land in both forms. The last call
        // fills %7 to %9 in one pass. An unchecked "açık" box sends no aktif, which duyuruKaydet
        // stores as 0.
        g += QStringLiteral("<tr><td>%1</td><td colspan=\"%2\"><form method=\"post\" action=\"/icerik/duyuru\" class=\"satir\">%3"
                            "<input type=\"hidden\" name=\"id\" value=\"%4\"><input type=\"hidden\" name=\"tur\" value=\"%5\">"
                            "<input name=\"sira\" value=\"%6\" size=\"3\"> %7"
                            "<input name=\"arama\" value=\"%8\" size=\"16\"> <label><input type=\"checkbox\" name=\"aktif\" value=\"1\"%9> açık</label> "
                            "<button type=\"submit\">Kaydet</button></form></td><td>"
                            "<form method=\"post\" action=\"/icerik/duyuru/sil\" class=\"satir\">%3<input type=\"hidden\" name=\"id\" value=\"%4\">"
                            "<button type=\"submit\">Sil</button></form></td></tr>")
                 .arg(q.value(5).toBool() ? QStringLiteral("<img class=\"kucuk\" src=\"/icerik/resim?id=%1\" alt=\"\">").arg(id) : QString())
                 .arg(tur == 1 ? 4 : 3)
                 .arg(belirtecAlani(i))
                 .arg(id)
                 .arg(tur)
                 .arg(q.value(1).toInt())
                 .arg(tur == 1 ? QStringLiteral("<input name=\"baslik\" value=\"%1\" size=\"40\"> ").arg(k(q.value(2).toString())) : QString(),
                      k(q.value(3).toString()), q.value(4).toInt() ? QStringLiteral(" checked") : QString());
    }
    // The new-entry form has no id field, which is how duyuruKaydet tells an insert from an
    // update. Its hidden aktif=1 makes new entries start switched on.
    g += QStringLiteral("</table><form method=\"post\" action=\"%4\" enctype=\"multipart/form-data\" class=\"kutu\">%1"
                        "<input type=\"hidden\" name=\"tur\" value=\"%2\"><b>Yeni:</b> "
                        "Sıra <input name=\"sira\" value=\"0\" size=\"3\"> %3"
                        "Eylem <input name=\"arama\" list=\"eylemler\" size=\"16\" placeholder=\"#KAMPANYA#, #YENİ# veya arama\"> "
                        "Resim <input type=\"file\" name=\"resim\" accept=\"image/*\"> "
                        "<input type=\"hidden\" name=\"aktif\" value=\"1\"><button type=\"submit\">Ekle</button></form>")
             .arg(belirtecAlani(i))
             .arg(tur)
             .arg(tur == 1 ? QStringLiteral("Metin <input name=\"baslik\" size=\"30\"> ") : QString(),
                  yuklemeAdresi(i, QStringLiteral("/icerik/duyuru")));
    return g;
}

// The ticker appears twice: as a preview through kayanOnizleme and as plain escaped text in the
// textarea, so saving the form sends the text back unchanged.
Yanit icerik(const Istek& i)
{
    Veritabani& db = vt(i);
    const QString kayan = db.tekDeger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'kayanyazi'")).toString();
    QString g = QStringLiteral("<h2>Kayan yazı</h2><div class=\"kayan\">%1</div>"
                               "<form method=\"post\" action=\"/icerik/kayanyazi\" class=\"kutu\">%2"
                               "<textarea name=\"metin\" rows=\"2\" style=\"width:100%\">%3</textarea>"
                               "<small>&lt;b&gt;, &lt;i&gt;, &lt;u&gt; ve &lt;font color=\"#c00000\"&gt; kullanılabilir.</small><br>"
                               "<button type=\"submit\">Kaydet</button></form>")
                    .arg(kayanOnizleme(kayan), belirtecAlani(i), k(kayan));
    g += QStringLiteral("<datalist id=\"eylemler\"><option value=\"#KAMPANYA#\"><option value=\"#YENİ#\"></datalist>");
    g += QStringLiteral("<h2>Duyurular</h2>") + duyuruBolumu(i, db, 1);
    g += QStringLiteral("<h2>Açılış reklamları</h2>") + duyuruBolumu(i, db, 2);
    const bool banner = !db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'banner'")).toByteArray().isEmpty();
    g += QStringLiteral("<h2>Banner</h2><div class=\"kutu\">%1<form method=\"post\" action=\"%3\" enctype=\"multipart/form-data\">%2"
                        "<input type=\"file\" name=\"resim\" accept=\"image/*\"> <button type=\"submit\">Yükle</button></form></div>")
             .arg(banner ? QStringLiteral("<img src=\"/icerik/resim?banner=1\" alt=\"banner\" style=\"max-width:100%\"><br>") : QString(),
                  belirtecAlani(i), yuklemeAdresi(i, QStringLiteral("/icerik/banner")));
    g += QStringLiteral("<h2>Belgeler</h2><table><tr><th>No</th><th>Açıklama</th><th>Dosya</th><th>Boyut</th><th>Tarih</th><th></th></tr>");
    // LENGTH(veri) gives each document's size without loading its bytes.
    QSqlQuery b = db.sorgu(QStringLiteral("SELECT id, aciklama, dosyaadi, LENGTH(veri), tarih FROM belge ORDER BY sira, id"));
    while (b.next())
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td class=\"s\">%4 kB</td><td>%5</td><td>"
                            "<form method=\"post\" action=\"/icerik/belge/sil\" class=\"satir\">%6<input type=\"hidden\" name=\"id\" value=\"%1\">"
                            "<button type=\"submit\">Kaldır</button></form></td></tr>")
                 .arg(b.value(0).toLongLong())
                 .arg(k(b.value(1).toString()), k(b.value(2).toString()), sayiMetni(std::ceil(b.value(3).toDouble() / 1024)),
                      tarihMetni(b.value(4).toString()), belirtecAlani(i));
    // finish releases each query before the next one is run on the same connection.
    b.finish();
    g += QStringLiteral("</table><form method=\"post\" action=\"%2\" enctype=\"multipart/form-data\" class=\"kutu\">%1"
                        "Açıklama <input name=\"aciklama\" size=\"40\"> Dosya <input type=\"file\" name=\"dosya\"> "
                        "<button type=\"submit\">Yükle</button></form>")
             .arg(belirtecAlani(i), yuklemeAdresi(i, QStringLiteral("/icerik/belge")));
    // Rates are ordered by date and then id, so when two are saved on the same day the later
    // insert is shown. With no rows, the inputs stay empty and the date reads "yok".
    QSqlQuery kq = db.sorgu(QStringLiteral("SELECT tarih, usd, eur FROM kur ORDER BY tarih DESC, id DESC LIMIT 1"));
    QString tarih, usd, eur;
    if (kq.next()) {
        tarih = tarihMetni(kq.value(0).toString());
        usd = sayiMetni(kq.value(1).toDouble());
        eur = sayiMetni(kq.value(2).toDouble());
    }
    kq.finish();
    g += QStringLiteral("<h2>Döviz kurları</h2><form method=\"post\" action=\"/icerik/kur\" class=\"kutu\">%1"
                        "Son kayıt: %2 · USD <input name=\"usd\" value=\"%3\" size=\"8\"> EUR <input name=\"eur\" value=\"%4\" size=\"8\"> "
                        "<button type=\"submit\">Bugünün kuru olarak kaydet</button></form>")
             .arg(belirtecAlani(i), tarih.isEmpty() ? QStringLiteral("yok") : tarih, k(usd), k(eur));
    g += QStringLiteral("<p><small>Kayan yazı, banner, kurlar ve açılış reklamları müşterinin programı bir sonraki açılışında; "
                        "duyurular ve belgeler sekme bir sonraki gösterilişinde görünür.</small></p>");
    return html(i, QStringLiteral("İçerik"), g);
}

// The query key picks the source: banner wins over logo, and with neither, tamSayi requires an id,
// otherwise the page reports "Geçersiz numara.".
Yanit icerikResim(const Istek& i)
{
    Veritabani& db = vt(i);
    QByteArray v;
    if (i.sorgu.contains(QStringLiteral("banner")))
        v = db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'banner'")).toByteArray();
    else if (i.sorgu.contains(QStringLiteral("logo")))
        v = db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'bayi_logo'")).toByteArray();
    else
        v = db.tekDeger(QStringLiteral("SELECT resim FROM duyuru WHERE id = ?"), {tamSayi(i, "id")}).toByteArray();
    // A missing row and an empty blob both give 404.
    if (v.isEmpty()) hata(QStringLiteral("Resim yok."), 404);
    QBuffer b(&v);
    b.open(QIODevice::ReadOnly);
    const QByteArray tur = QImageReader::imageFormat(&b);
    Yanit y;
    // The type is sniffed from the bytes. Anything other than png, gif or bmp is served as
    // image/jpeg, which covers both jpeg and jpg.
    y.tur = tur == "png" ? "image/png" : tur == "gif" ? "image/gif" : tur == "bmp" ? "image/bmp" : "image/jpeg";
    y.govde = v;
    return y;
}

Yanit kayanYazi(const Istek& i)
{
    QString m = i.form.value(QStringLiteral("metin"));
    // CR and LF each become a space, so "a\r\nb" is stored as "a  b" with two spaces. The 4000
    // limit is counted after this replacement.
    m.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (m.size() > 4000) hata(QStringLiteral("Kayan yazı çok uzun (en çok 4000 karakter)."));
    Veritabani& db = vt(i);
    // Delete and insert run in one transaction, so the ticker row is never missing between them.
    db.islem([&] {
        db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'kayanyazi'"));
        db.calistir(QStringLiteral("INSERT INTO ayar (anahtar, deger) VALUES ('kayanyazi', ?)"), {m});
        kayitYaz(db, i, QStringLiteral("Kayan yazı"), m);
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Kayan yazı kaydedildi."));
}

Yanit duyuruKaydet(const Istek& i)
{
    // tur must be 1 (announcement) or 2 (opening advert). A missing or non-numeric tur fails
    // inside tamSayi.
    const int tur = int(tamSayi(i, "tur"));
    if (tur != 1 && tur != 2) hata(QStringLiteral("Geçersiz tür."));
    bool ok = false;
    // The default "0" applies only when the field is absent. A field sent empty trims to "", toInt
    // then fails, and the page says Sıra must be a number.
    const int sira = i.form.value(QStringLiteral("sira"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok) hata(QStringLiteral("Sıra bir sayı olmalı."));
    const QString baslik = i.form.value(QStringLiteral("baslik")).trimmed(), arama = i.form.value(QStringLiteral("arama")).trimmed();
    if (baslik.size() > 500 || arama.size() > 200) hata(QStringLiteral("Metin çok uzun."));
    const int aktif = i.form.value(QStringLiteral("aktif")) == QLatin1String("1") ? 1 : 0;
    // The presence of an id field, not its value, decides between insert and update.
    const bool yeni = !i.form.contains(QStringLiteral("id"));
    QByteArray resim;
    const YuklenenDosya d = i.dosyalar.value(QStringLiteral("resim"));
    // A picture is optional when editing. A new advert needs one, and a new announcement needs
    // text or a picture.
    if (d.boy() > 0) resim = resimDenetle(d);
    else if (yeni && tur == 2) hata(QStringLiteral("Açılış reklamı için bir resim seçin."));
    if (yeni && tur == 1 && baslik.isEmpty() && resim.isEmpty()) hata(QStringLiteral("Duyurunun metni veya resmi olmalı."));
    Veritabani& db = vt(i);
    const QString adi = tur == 1 ? QStringLiteral("Duyuru") : QStringLiteral("Açılış reklamı");
    db.islem([&] {
        if (yeni) {
            // An empty picture is bound as a typed null so the column holds NULL, which is what
            // duyuruBolumu's "resim IS NOT NULL" test reads.
            const qint64 id = db.ekle(QStringLiteral("INSERT INTO duyuru (tur, sira, baslik, arama, resim, aktif) VALUES (?, ?, ?, ?, ?, ?)"),
                                      {tur, sira, baslik, arama, resim.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(resim), aktif});
            kayitYaz(db, i, adi + QStringLiteral(" eklendi"), QStringLiteral("%1: %2 %3").arg(id).arg(baslik, arama));
        } else {
            const qint64 id = tamSayi(i, "id");
            // The SET list grows with the bound values, in the order sira, arama, aktif, [baslik],
            // [resim], id, tur. baslik is written only for tur 1. resim is written only when a new
            // picture came, so an edit without a file keeps the stored one.
            QString sql = QStringLiteral("UPDATE duyuru SET sira = ?, arama = ?, aktif = ?");
            QVariantList p{sira, arama, aktif};
            if (tur == 1) {
                sql += QStringLiteral(", baslik = ?");
                p << baslik;
            }
            if (!resim.isEmpty()) {
                sql += QStringLiteral(", resim = ?");
                p << resim;
            }
            p << id << tur;
            // Matching on tur as well means an id that belongs to the other kind counts as missing
            // and gives 404.
            if (db.sorgu(sql + QStringLiteral(" WHERE id = ? AND tur = ?"), p).numRowsAffected() < 1) hata(adi + QStringLiteral(" yok."), 404);
            kayitYaz(db, i, adi + QStringLiteral(" değişti"), QStringLiteral("%1: %2 %3 %4").arg(id).arg(baslik, arama, aktif ? QStringLiteral("açık") : QStringLiteral("kapalı")));
        }
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), adi + QStringLiteral(" kaydedildi."));
}

// The row of tablo the form's id names deleted and the deletion recorded; yok: the page's text when there is none.
Yanit kayitSil(const Istek& i, const char* tablo, const QString& yok, const QString& islem, const QString& bitti)
{
    // tablo is put into the SQL text as given; here it is only ever the literal "duyuru" or
    // "belge". When no row is deleted, hata ends the action before anything is recorded.
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    if (db.sorgu(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(tablo)), {id}).numRowsAffected() < 1) hata(yok, 404);
    kayitYaz(db, i, islem, QString::number(id));
    return Yanit::yonlendir(QStringLiteral("/icerik"), bitti);
}

Yanit duyuruSil(const Istek& i)
{
    return kayitSil(i, "duyuru", QStringLiteral("Kayıt yok."), QStringLiteral("Duyuru/reklam silindi"), QStringLiteral("Silindi."));
}

Yanit banner(const Istek& i)
{
    // This follows the same steps as the logo upload, but writes the banner key with an empty
    // deger.
    const QByteArray r = resimDenetle(i.dosyalar.value(QStringLiteral("resim")));
    Veritabani& db = vt(i);
    db.islem([&] {
        db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'banner'"));
        db.calistir(QStringLiteral("INSERT INTO ayar (anahtar, deger, veri) VALUES ('banner', '', ?)"), {r});
        kayitYaz(db, i, QStringLiteral("Banner"), QStringLiteral("%1 bayt").arg(r.size()));
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Banner kaydedildi."));
}

Yanit belgeYukle(const Istek& i)
{
    const YuklenenDosya d = i.dosyalar.value(QStringLiteral("dosya"));
    const QString aciklama = i.form.value(QStringLiteral("aciklama")).trimmed();
    // The name as a plain file name: the client saves it under this name.
    QString ad = QFileInfo(QString(d.ad).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // This drops control characters and the characters <>:"/\|?*, so "a?b.pdf" becomes "ab.pdf".
    static const QRegularExpression kotu(QStringLiteral("[\\x00-\\x1f<>:\"/\\\\|?*]"));
    ad.remove(kotu);
    if (d.boy() == 0) hata(QStringLiteral("Dosya seçilmedi veya boş."));
    if (aciklama.isEmpty() || aciklama.size() > 200) hata(QStringLiteral("Belgenin açıklamasını yazın (en çok 200 karakter)."));
    // A leading dot is refused, so a name cannot start with "." once cleaned. The 120 limit
    // applies to the cleaned name.
    if (ad.isEmpty() || ad.startsWith(QLatin1Char('.')) || ad.size() > 120) hata(QStringLiteral("Dosya adı uygun değil."));
    Veritabani& db = vt(i);
    // hepsi reads from the temporary file when the upload was large, so the whole document is in
    // memory before the insert.
    const QByteArray veri = d.hepsi();
    db.islem([&] {
        // The new document goes last: with documents at sira 1 and 3 it gets 4, and in an empty
        // table it gets 1. Reading inside the transaction keeps the read and the insert together.
        const int sira = db.tekDeger(QStringLiteral("SELECT COALESCE(MAX(sira), 0) + 1 FROM belge")).toInt();
        const qint64 id = db.ekle(QStringLiteral("INSERT INTO belge (sira, aciklama, dosyayol, dosyaadi, veri, tarih) VALUES (?, ?, ?, ?, ?, ?)"),
                                  {sira, aciklama, ad, ad, veri, simdi()});
        kayitYaz(db, i, QStringLiteral("Belge yüklendi"), QStringLiteral("%1: %2 (%3, %4 bayt)").arg(id).arg(aciklama, ad).arg(veri.size()));
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Belge yüklendi."));
}

Yanit belgeSil(const Istek& i)
{
    return kayitSil(i, "belge", QStringLiteral("Belge yok."), QStringLiteral("Belge kaldırıldı"), QStringLiteral("Belge kaldırıldı."));
}

Yanit kurKaydet(const Istek& i)
{
    double usd = 0, eur = 0;
    // Each rate must parse through sayiCoz and lie above 0 and at most 1,000,000. One bad rate
    // refuses both.
    if (!sayiCoz(i.form.value(QStringLiteral("usd")).trimmed(), usd) || !sayiCoz(i.form.value(QStringLiteral("eur")).trimmed(), eur)
        || usd <= 0 || eur <= 0 || usd > 1e6 || eur > 1e6)
        hata(QStringLiteral("Kurlar sıfırdan büyük sayılar olmalı (ör. 34,5612)."));
    Veritabani& db = vt(i);
    db.islem([&] {
        // Each save adds a row dated today instead of replacing one, and the page shows the
        // newest.
        db.calistir(QStringLiteral("INSERT INTO kur (tarih, usd, eur) VALUES (?, ?, ?)"), {bugun(), usd, eur});
        kayitYaz(db, i, QStringLiteral("Döviz kuru"), QStringLiteral("USD %1, EUR %2").arg(sayiMetni(usd), sayiMetni(eur)));
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Kurlar kaydedildi."));
}

} // namespace

// None of these routes sets yonetici.
QList<Rota> icerikSayfalari()
{
    return {
        {"GET", QStringLiteral("/icerik"), icerik},
        {"GET", QStringLiteral("/icerik/resim"), icerikResim},
        {"POST", QStringLiteral("/icerik/kayanyazi"), kayanYazi},
        {"POST", QStringLiteral("/icerik/duyuru"), duyuruKaydet},
        {"POST", QStringLiteral("/icerik/duyuru/sil"), duyuruSil},
        {"POST", QStringLiteral("/icerik/banner"), banner},
        {"POST", QStringLiteral("/icerik/belge"), belgeYukle},
        {"POST", QStringLiteral("/icerik/belge/sil"), belgeSil},
        {"POST", QStringLiteral("/icerik/kur"), kurKaydet},
    };
}

} // namespace dealer::konsol
