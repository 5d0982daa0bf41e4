// The console's pages: orders, requests, messages, accounts, content, imports, version, staff, records.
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
#include <cmath>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

namespace dealer::konsol {

// Qt escapes <, >, & and the double quote, so the result also fits inside the double-quoted
// attribute values the pages build.
QString k(const QString& s) { return s.toHtmlEscaped(); }

// Takes only the first ten characters as the date, so a full timestamp works too: "2026-12-13
// 14:05:31" gives "13.12.2026 14:05". Text that is not a date comes back escaped but otherwise
// unchanged.
QString tarihMetni(const QString& tarih, const QString& saat)
{
    const QDate d = QDate::fromString(tarih.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return k(tarih);
    QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
    // With no separate time, characters 11 to 15 of a timestamp of at least 16 characters are
    // used; a given time is cut to hours and minutes, e.g. "09:30:12" gives "09:30". A bare date
    // with no time gives just "13.12.2026".
    const QString sa = saat.isEmpty() && tarih.size() >= 16 ? tarih.mid(11, 5) : saat.left(5);
    if (!sa.isEmpty()) s += QLatin1Char(' ') + sa;
    return s;
}

QString belirtecAlani(const Istek& i)
{
    // The session's token, escaped, as the hidden belirtec field that every POST form on these
    // pages carries.
    return QStringLiteral("<input type=\"hidden\" name=\"belirtec\" value=\"%1\">").arg(k(i.oturum.belirtec));
}

// One connection per worker thread, reused across requests. It is replaced only when the
// configured address differs from the one it was opened with: requests for A, A, B open A once,
// reuse it, then close it and open B. i.ayar must be set.
Veritabani& vt(const Istek& i)
{
    thread_local std::unique_ptr<Veritabani> db;
    thread_local QString adres;
    if (!db || adres != i.ayar->vt.adres) {
        // The old connection is dropped before the new one opens, so a thread never holds two at
        // once.
        db.reset();
        db = std::make_unique<Veritabani>(i.ayar->vt);
        adres = i.ayar->vt.adres;
    }
    return *db;
}

void kayitYaz(Veritabani& db, const Istek& i, const QString& islem, const QString& ayrinti)
{
    // Records the time, the signed-in user and client address, with the detail cut to 2000
    // characters. Pages call this through the same db they change, often inside db.islem next to
    // the change itself.
    db.calistir(QStringLiteral("INSERT INTO konsol_kayit (tarih, personel, adres, islem, ayrinti) VALUES (?, ?, ?, ?, ?)"),
                {simdi(), i.oturum.kullanici, i.adres, islem, ayrinti.left(2000)});
}

namespace {

// Inlined into every page's style block. The pages rely on its classes: satir for inline row
// forms, suz for the filter bar, kutu for boxes, hata and bilgi for messages, s for right-aligned
// numbers, okunmadi for unread rows, kayan for the ticker preview, kucuk for thumbnails.
const char* const kStil =
    "body{font-family:'DejaVu Sans',Tahoma,Arial,sans-serif;font-size:14px;margin:0;color:#222;background:#f4f5f7}"
    "header{background:#2b3a55;color:#fff;padding:0 16px;display:flex;align-items:center;gap:4px;height:44px}"
    "header b{margin-right:18px;font-size:16px}header a{color:#dfe6f3;text-decoration:none;padding:12px 9px}"
    "header a.secili{background:#f4f5f7;color:#2b3a55;font-weight:bold}header .sag{margin-left:auto;display:flex;gap:8px;align-items:center}"
    "header button{background:none;border:1px solid #8fa0bf;color:#fff;padding:3px 10px;cursor:pointer}"
    "main{padding:14px 20px;max-width:1300px}h1{font-size:20px;margin:4px 0 12px}h2{font-size:16px;margin:18px 0 8px}"
    "table{border-collapse:collapse;background:#fff;width:100%}th,td{border:1px solid #d5d9e0;padding:4px 7px;text-align:left;vertical-align:top}"
    "th{background:#e8ebf0;font-weight:bold}td.s{text-align:right;white-space:nowrap}tr.okunmadi td{font-weight:bold}"
    "form.satir{display:inline}input,select,textarea,button{font:inherit}button{padding:3px 10px}"
    ".suz{background:#fff;border:1px solid #d5d9e0;padding:8px;margin-bottom:10px;display:flex;gap:10px;flex-wrap:wrap;align-items:end}"
    ".suz label,.kutu label{display:flex;flex-direction:column;font-size:12px;color:#555}"
    ".kutu{background:#fff;border:1px solid #d5d9e0;padding:10px;margin-bottom:12px}"
    ".kutu label{margin:0 14px 6px 0;display:inline-flex;vertical-align:top}.hata{background:#fde2e1;border:1px solid #d9534f;padding:8px;margin-bottom:10px}"
    ".bilgi{background:#e1f3e4;border:1px solid #5cb85c;padding:8px;margin-bottom:10px}"
    ".mesaj{white-space:pre-wrap}.giris{background:#fff;border:1px solid #d5d9e0;padding:20px;width:300px;margin:60px auto}"
    ".giris label{display:flex;flex-direction:column;margin-bottom:10px}"
    ".kayan{background:#000;color:#ffd200;padding:6px 10px;white-space:nowrap;overflow:hidden;font-weight:bold}"
    ".toplam td{font-weight:bold}img.kucuk{max-width:160px;max-height:60px}";

// A menu entry; yonetici hides it from users without that role.
struct Bolum {
    const char* yol;
    const char* ad;
    bool yonetici;
};
// Menu order as shown. Only /personel is hidden from non-yonetici users here; what a route allows
// is decided by the flags in rotalar.
const Bolum kBolumler[] = {
    {"/siparisler", "Siparişler", false}, {"/talepler", "Talepler", false}, {"/mesajlar", "Mesajlar", false},
    {"/hesaplar", "Hesaplar", false},     {"/icerik", "İçerik", false},     {"/aktarim", "Aktarım", false},
    {"/surum", "Sürüm", false},           {"/personel", "Personel", true},  {"/kayitlar", "Kayıtlar", false},
};

} // namespace

// Builds the frame around a page. The menu and the sign-out form appear only with a signed-in
// user. The title is escaped but govde goes in as it is, so every caller escapes what it puts in
// the body. The result is UTF-8.
QByteArray sayfa(const Istek& i, const QString& baslik, const QString& govde)
{
    QString s = QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
                               "<meta name=\"viewport\" content=\"width=device-width\"><title>%1 · MİVO Konsol</title><style>%2</style></head><body>\n")
                    .arg(k(baslik), QLatin1String(kStil));
    s += QStringLiteral("<header><b>MİVO Konsol</b>");
    if (!i.oturum.kullanici.isEmpty()) {
        for (const Bolum& b : kBolumler) {
            if (b.yonetici && !i.oturum.yonetici()) continue;
            // The order detail page /siparis has no menu entry of its own, so it highlights
            // Siparişler.
            const bool secili = i.yol == QLatin1String(b.yol) || (i.yol == QLatin1String("/siparis") && b.yol == QLatin1String("/siparisler"));
            s += QStringLiteral("<a href=\"%1\"%2>%3</a>").arg(QLatin1String(b.yol), secili ? QStringLiteral(" class=\"secili\"") : QString(),
                                                               QString::fromUtf8(b.ad));
        }
        s += QStringLiteral("<span class=\"sag\">%1 <form method=\"post\" action=\"/cikis\" class=\"satir\">%2"
                            "<button type=\"submit\">Çıkış</button></form></span>")
                 .arg(k(i.oturum.kullanici), belirtecAlani(i));
    }
    s += QStringLiteral("</header>\n<main>");
    // The session's one-time message, e.g. "Kaydedildi." after a redirect, is shown above the
    // body.
    if (!i.oturum.mesaj.isEmpty()) s += QStringLiteral("<div class=\"bilgi\">%1</div>").arg(k(i.oturum.mesaj));
    s += govde + QStringLiteral("</main></body></html>\n");
    return s.toUtf8();
}

namespace {

// The page with its title repeated as an h1 heading; status stays at Yanit's default 200.
Yanit html(const Istek& i, const QString& baslik, const QString& govde)
{
    Yanit y;
    y.govde = sayfa(i, baslik, QStringLiteral("<h1>%1</h1>").arg(k(baslik)) + govde);
    return y;
}

// Pages call this to stop with a message: it always throws, so a check placed before a write keeps
// the write from happening. The default status is 400; missing records use 404.
[[noreturn]] void hata(const QString& metin, int kod = 400) { throw KonsolHatasi{metin, kod}; }

// Reads through deger, so a form field wins over a query field of the same name. " 42 " gives 42;
// empty or non-numeric input stops with "Geçersiz numara.".
qint64 tamSayi(const Istek& i, const char* ad)
{
    bool ok = false;
    const qint64 n = i.deger(QLatin1String(ad)).trimmed().toLongLong(&ok);
    if (!ok) hata(QStringLiteral("Geçersiz numara."));
    return n;
}

QString tutar(double x) { return fiyatMetni(x, QStringLiteral("TL")); }

// Uses the Turkish amount text and drops a trailing ",00", so whole numbers such as discounts,
// rates and kB sizes read "18" instead of "18,00".
QString sayiMetni(double x)
{
    std::string s;
    turkceTutarEkle(s, x);
    QString r = QString::fromStdString(s);
    if (r.endsWith(QLatin1String(",00"))) r.chop(3);
    return r;
}

// The order states offered and accepted: durumSecimi lists exactly these and siparisDurum refuses
// any other, so a state added here becomes both selectable and storable.
const int kDurumlar[] = {0, 1, 2, 3, 4, 5, 9};

// hepsi adds an empty "Tümü" option for filtering; a secili of -1 matches no state, so the browser
// shows the first option.
QString durumSecimi(const QString& ad, int secili, bool hepsi)
{
    QString s = QStringLiteral("<select name=\"%1\">").arg(ad);
    if (hepsi) s += QStringLiteral("<option value=\"\">Tümü</option>");
    for (int d : kDurumlar)
        s += QStringLiteral("<option value=\"%1\"%2>%3</option>").arg(d).arg(d == secili ? QStringLiteral(" selected") : QString(), siparisDurumAdi(d));
    return s + QStringLiteral("</select>");
}

// ---------- Siparişler ----------

struct SiparisSuzgeci {
    // Starts true so each filter can append " AND …" without checking whether it is the first.
    QString kosul = QStringLiteral("1 = 1");
    // Positional values, in the same order as the ? marks in kosul.
    QVariantList p;
    QString sorgu;   // the filter again, for the export links
};

// Reads only the query string and fails before any database work. bas=2026-01-05&durum=2 gives
// kosul "1 = 1 AND s.tarih >= ? AND s.durum = ?", p ["2026-01-05", 2], and sorgu
// "bas=2026-01-05&durum=2".
SiparisSuzgeci suzgec(const Istek& i)
{
    SiparisSuzgeci s;
    QUrlQuery q;
    const QString bas = i.sorgu.value(QStringLiteral("bas")), son = i.sorgu.value(QStringLiteral("son"));
    const QString durum = i.sorgu.value(QStringLiteral("durum")), cari = i.sorgu.value(QStringLiteral("cari")).trimmed();
    auto tarih = [](const QString& t) { return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); };
    if (!bas.isEmpty()) {
        if (!tarih(bas).isValid()) hata(QStringLiteral("Başlangıç tarihi geçersiz."));
        s.kosul += QStringLiteral(" AND s.tarih >= ?");
        // The date is stored as Qt's ISO text of the parsed date, not the raw input.
        s.p << tarih(bas).toString(Qt::ISODate);
        q.addQueryItem(QStringLiteral("bas"), bas);
    }
    if (!son.isEmpty()) {
        if (!tarih(son).isValid()) hata(QStringLiteral("Bitiş tarihi geçersiz."));
        s.kosul += QStringLiteral(" AND s.tarih <= ?");
        s.p << tarih(son).toString(Qt::ISODate);
        q.addQueryItem(QStringLiteral("son"), son);
    }
    if (!durum.isEmpty()) {
        bool ok = false;
        const int d = durum.toInt(&ok);
        if (!ok) hata(QStringLiteral("Geçersiz durum."));
        s.kosul += QStringLiteral(" AND s.durum = ?");
        s.p << d;
        q.addQueryItem(QStringLiteral("durum"), durum);
    }
    if (!cari.isEmpty()) {
        // Matches an exact code or a name containing the text, compared in upper case; the ESCAPE
        // clause makes backslash the escape character inside the pattern likeKalip builds.
        s.kosul += QStringLiteral(" AND (c.kod = ? OR UPPER(c.adi) LIKE ? ESCAPE '\\')");
        s.p << cari << QLatin1Char('%') + likeKalip(cari.toUpper()) + QLatin1Char('%');
        q.addQueryItem(QStringLiteral("cari"), cari);
    }
    // Fully encoded so it can follow "&" in the export links; k() later turns its "&" into "&amp;"
    // for the attribute.
    s.sorgu = q.toString(QUrl::FullyEncoded);
    return s;
}

// Two steps: up to 300 matching orders, newest first, then the totals of all of them in one
// siparisToplamlari call.
Yanit siparisler(const Istek& i)
{
    const SiparisSuzgeci f = suzgec(i);
    Veritabani& db = vt(i);
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT s.id, s.tarih, s.saat, c.kod, c.adi, s.durum, s.veren FROM siparis s "
                                          "JOIN cari c ON c.id = s.cari_id WHERE ")
                               + f.kosul + QStringLiteral(" ORDER BY s.id DESC LIMIT 300"),
                           f.p);
    struct R {
        qint64 id;
        QString tarih, saat, kod, adi, veren;
        int durum;
    };
    QVector<R> rs;
    QStringList idler;
    while (q.next()) {
        rs.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(6).toString(), q.value(5).toInt()});
        idler << QString::number(rs.back().id);
    }
    // Finishes the result before the same connection runs the totals query.
    q.finish();
    QHash<qint64, SiparisToplami> toplamlar;
    // The ids come from the database as numbers and are joined straight into the IN list; with no
    // rows the call is skipped, because the list would be empty.
    if (!idler.isEmpty()) toplamlar = siparisToplamlari(db, QStringLiteral("s.id IN (") + idler.join(QLatin1Char(',')) + QLatin1Char(')'), {});
    const QString bugunT = bugun();
    // %5 fills both dates of the "Bugün" link with today; %6 carries the current filter to both
    // export links.
    QString g = QStringLiteral("<form method=\"get\" action=\"/siparisler\" class=\"suz\">"
                               "<label>Başlangıç<input type=\"date\" name=\"bas\" value=\"%1\"></label>"
                               "<label>Bitiş<input type=\"date\" name=\"son\" value=\"%2\"></label>"
                               "<label>Durum%3</label><label>Cari (kod veya ad)<input name=\"cari\" value=\"%4\"></label>"
                               "<button type=\"submit\">Süz</button> <a href=\"/siparisler?bas=%5&amp;son=%5\">Bugün</a>"
                               " <a href=\"/siparisler/disari?bicim=xlsx&amp;%6\">Excel (.xlsx)</a>"
                               " <a href=\"/siparisler/disari?bicim=csv&amp;%6\">CSV</a></form>")
                    .arg(k(i.sorgu.value(QStringLiteral("bas"))), k(i.sorgu.value(QStringLiteral("son"))),
                         durumSecimi(QStringLiteral("durum"), i.sorgu.value(QStringLiteral("durum"), QStringLiteral("-1")).toInt(), true),
                         k(i.sorgu.value(QStringLiteral("cari"))), bugunT, k(f.sorgu));
    g += QStringLiteral("<table><tr><th>No</th><th>Tarih</th><th>Cari</th><th>Firma</th><th>Veren</th><th>Durum</th>"
                        "<th>Genel Toplam</th></tr>");
    for (const R& r : rs)
        g += QStringLiteral("<tr><td><a href=\"/siparis?id=%1\">%1</a></td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>"
                            "<td class=\"s\">%7</td></tr>")
                 .arg(r.id)
                 .arg(tarihMetni(r.tarih, r.saat), k(r.kod), k(r.adi), k(r.veren), siparisDurumAdi(r.durum),
                      tutar(toplamlar.value(r.id).genel()));
    if (rs.isEmpty()) g += QStringLiteral("<tr><td colspan=\"7\">Bu süzgece uyan sipariş yok.</td></tr>");
    g += QStringLiteral("</table>");
    // Exactly 300 rows means the cap was reached and older orders may be hidden.
    if (rs.size() == 300) g += QStringLiteral("<p>En yeni 300 sipariş gösteriliyor; daha eskiler için tarihle süzün.</p>");
    return html(i, QStringLiteral("Siparişler"), g);
}

// Exports with the same filter as the list, built by suzgec from the same query string. The
// 300-row cap lives in siparisler's own SQL, not in kosul, so the export is not cut to 300.
Yanit siparisDisari(const Istek& i)
{
    const QString bicim = i.sorgu.value(QStringLiteral("bicim"));
    if (bicim != QLatin1String("csv") && bicim != QLatin1String("xlsx")) hata(QStringLiteral("Biçim csv veya xlsx olmalı."));
#ifndef MIVO_XLSX
    // Builds without MIVO_XLSX accept only CSV.
    if (bicim == QLatin1String("xlsx")) hata(QStringLiteral("Bu kurulum .xlsx yazamıyor; CSV kullanın."));
#endif
    const SiparisSuzgeci f = suzgec(i);
    // The condition is passed in parentheses, so its OR part cannot join with anything
    // siparisleriYaz adds around it.
    const DisariSonucu d = siparisleriYaz(vt(i), QLatin1Char('(') + f.kosul + QLatin1Char(')'), f.p, bicim);
    Yanit y;
    y.tur = bicim == QLatin1String("csv") ? "text/csv; charset=utf-8" : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    y.govde = d.veri;
    // The download name is "siparisler-", today's date from bugun(), and the chosen format as the
    // extension.
    y.basliklar << qMakePair(QByteArray("Content-Disposition"),
                             "attachment; filename=\"siparisler-" + bugun().toLatin1() + '.' + bicim.toLatin1() + '"');
    return y;
}

// The order head first, then its lines; totals are summed here from the lines rather than read
// from siparisToplamlari.
Yanit siparis(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT s.tarih, s.saat, s.durum, c.kod, c.adi, s.veren, COALESCE(tc.adi, ''), "
                                          "COALESCE(kc.adi, ''), COALESCE(kf.adi, ''), s.musteri_notu, s.bayi_notu FROM siparis s "
                                          "JOIN cari c ON c.id = s.cari_id LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id "
                                          "LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id "
                                          "LEFT JOIN kargo_firma kf ON kf.id = s.kargo_firma_id WHERE s.id = ?"),
                           {id});
    // An unknown id gives 404.
    if (!q.next()) hata(QStringLiteral("Sipariş %1 yok.").arg(id), 404);
    const int durum = q.value(2).toInt();
    QString g = QStringLiteral("<div class=\"kutu\"><table>"
                               "<tr><th>Tarih</th><td>%1</td><th>Cari</th><td>%2 · %3</td></tr>"
                               "<tr><th>Durum</th><td>%4</td><th>Veren</th><td>%5</td></tr>"
                               "<tr><th>Teslim</th><td>%6</td><th>Kargo</th><td>%7 %8</td></tr>"
                               "<tr><th>Müşteri notu</th><td colspan=\"3\" class=\"mesaj\">%9</td></tr></table></div>")
                    .arg(tarihMetni(q.value(0).toString(), q.value(1).toString()), k(q.value(3).toString()), k(q.value(4).toString()),
                         siparisDurumAdi(durum), k(q.value(5).toString()), k(q.value(6).toString()), k(q.value(7).toString()),
                         k(q.value(8).toString()), k(q.value(9).toString()));
    // Finishes the head query before the lines query runs on the same connection.
    q.finish();
    g += QStringLiteral("<form method=\"post\" action=\"/siparis/durum\" class=\"kutu\">%1<input type=\"hidden\" name=\"id\" value=\"%2\">"
                        "Durum: %3 <button type=\"submit\" name=\"degistir\">Durumu Değiştir</button></form>")
             .arg(belirtecAlani(i))
             .arg(id)
             .arg(durumSecimi(QStringLiteral("durum"), durum, false));
    QSqlQuery l = db.sorgu(QStringLiteral("SELECT COALESCE(st.kod, ''), l.stokadi, l.miktar, l.birimfiyat, l.indirim1, l.indirim2, "
                                          "l.indirim3, l.kdv, l.iptal FROM siparis_satir l LEFT JOIN stok st ON st.id = l.stok_id "
                                          "WHERE l.siparis_id = ? ORDER BY l.id"),
                           {id});
    g += QStringLiteral("<table><tr><th>Stok Kodu</th><th>Stok Adı</th><th>Miktar</th><th>Birim Fiyat</th><th>İndirim %</th>"
                        "<th>KDV %</th><th>Tutar</th><th>Net Tutar</th></tr>");
    SiparisToplami t;
    while (l.next()) {
        // Cancelled lines are still listed, greyed and marked "(iptal)", but are left out of the
        // totals.
        const bool iptal = l.value(8).toInt() != 0;
        const SatirTutari s = satirTutari(l.value(2).toDouble(), l.value(3).toDouble(), l.value(4).toDouble(), l.value(5).toDouble(),
                                          l.value(6).toDouble(), l.value(7).toDouble());
        if (!iptal) t.ekle(s);
        QStringList ind;
        // Only non-zero discounts from columns 4 to 6 are shown, joined by " + ": discounts 10, 0
        // and 5 show as the two non-zero ones.
        for (int c = 4; c <= 6; ++c)
            if (l.value(c).toDouble() != 0) ind << sayiMetni(l.value(c).toDouble());
        g += QStringLiteral("<tr%1><td>%2</td><td>%3%4</td><td class=\"s\">%5</td><td class=\"s\">%6</td><td class=\"s\">%7</td>"
                            "<td class=\"s\">%8</td><td class=\"s\">%9</td><td class=\"s\">%10</td></tr>")
                 .arg(iptal ? QStringLiteral(" style=\"color:#999\"") : QString(), k(l.value(0).toString()), k(l.value(1).toString()),
                      iptal ? QStringLiteral(" (iptal)") : QString(), sayiMetni(l.value(2).toDouble()), tutar(l.value(3).toDouble()),
                      ind.join(QStringLiteral(" + ")), sayiMetni(l.value(7).toDouble()), tutar(s.tutar))
                 .arg(tutar(s.netTutar));
    }
    g += QStringLiteral("</table><h2>Toplamlar</h2><table style=\"width:auto\">"
                        "<tr><th>Toplam</th><td class=\"s\">%1</td></tr><tr><th>İndirim</th><td class=\"s\">%2</td></tr>"
                        "<tr><th>Ara Toplam</th><td class=\"s\">%3</td></tr><tr><th>KDV</th><td class=\"s\">%4</td></tr>"
                        "<tr class=\"toplam\"><th>Genel Toplam</th><td class=\"s\">%5</td></tr></table>")
             .arg(tutar(t.toplam), tutar(t.indirim), tutar(t.net()), tutar(t.vergi()), tutar(t.genel()));
    return html(i, QStringLiteral("Sipariş %1").arg(id), g);
}

// Only a state in kDurumlar is accepted. The old state is read, the new one written and the change
// logged inside one db.islem block; a missing order throws from inside the block with 404.
Yanit siparisDurum(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    bool ok = false;
    const int d = i.form.value(QStringLiteral("durum")).toInt(&ok);
    if (!ok || std::find(std::begin(kDurumlar), std::end(kDurumlar), d) == std::end(kDurumlar)) hata(QStringLiteral("Geçersiz durum."));
    Veritabani& db = vt(i);
    int eski = -1;
    db.islem([&] {
        const QVariant v = db.tekDeger(QStringLiteral("SELECT durum FROM siparis WHERE id = ?"), {id});
        if (!v.isValid()) hata(QStringLiteral("Sipariş %1 yok.").arg(id), 404);
        eski = v.toInt();
        db.calistir(QStringLiteral("UPDATE siparis SET durum = ? WHERE id = ?"), {d, id});
        // The log keeps both names, e.g. "Sipariş 42: old → new", with eski read before the
        // update.
        kayitYaz(db, i, QStringLiteral("Sipariş durumu"), QStringLiteral("Sipariş %1: %2 → %3").arg(id).arg(siparisDurumAdi(eski), siparisDurumAdi(d)));
    });
    return Yanit::yonlendir(QStringLiteral("/siparis?id=%1").arg(id), QStringLiteral("Sipariş %1 durumu: %2").arg(id).arg(siparisDurumAdi(d)));
}

// ---------- Talepler, Mesajlar ----------

// The message form's method; everything else in the outbox is a request (registration, password).
const QString kMesajYontemi = QStringLiteral("MailGonserCariNormal");

// The customers once per page, offered by every request's code field; a firm name the request carries
// that is a customer's name fills in its code.
struct CariListesi {
    // A datalist of every customer code, with the name as its label, shared by all request rows on
    // one page.
    QString datalist;
    // Keys are trimmed and upper-cased; with rows ordered by name then code, a name held by
    // several customers keeps the last code read, since insert replaces.
    QHash<QString, QString> adaGore;   // upper-case name -> code
};

CariListesi cariListesi(Veritabani& db)
{
    CariListesi l;
    l.datalist = QStringLiteral("<datalist id=\"cariler\">");
    // At most 20000 customers are offered.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT kod, adi FROM cari ORDER BY adi, kod LIMIT 20000"));
    while (q.next()) {
        const QString kod = q.value(0).toString(), adi = q.value(1).toString();
        l.datalist += QStringLiteral("<option value=\"%1\">%2</option>").arg(k(kod), k(adi));
        l.adaGore.insert(adi.trimmed().toUpper(), kod);
    }
    l.datalist += QStringLiteral("</datalist>");
    return l;
}

// Unprocessed requests, newest 300. Only a row with a non-empty password gets the approve form;
// every row gets reject.
Yanit talepler(const Istek& i)
{
    Veritabani& db = vt(i);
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
        // Column 11 is the database's "sifre <> ''" test, read as a bool.
        R r{q.value(0).toLongLong(), {}, q.value(11).toBool()};
        for (int c = 1; c <= 10; ++c) r.v << q.value(c).toString();
        rs << r;
    }
    q.finish();
    const CariListesi cariler = cariListesi(db);
    QString g = QStringLiteral("<table><tr><th>No</th><th>Tarih</th><th>Tür</th><th>Bilgisayar</th><th>Firma / Yetkili</th>"
                               "<th>Kullanıcı</th><th>İletişim</th><th>İşlem</th></tr>");
    for (const R& r : rs) {
        // A forgotten-password request is named by its method; other rows with a password read as
        // registration; the rest show their method as text.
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
        // r.v holds columns 1 to 10: v[2] the computer, v[3] and v[4] firm and contact, v[5] the
        // user name, v[6] and v[7] phone and mail, v[8] and v[9] city and address.
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5<br>%6</td><td>%7</td><td>%8<br>%9</td><td>%10</td></tr>")
                 .arg(r.id)
                 .arg(tarihMetni(r.v[0]), tur, k(r.v[2]), k(r.v[3]), k(r.v[4]), k(r.v[5]),
                      k(QStringList{r.v[6], r.v[7]}.join(QStringLiteral(" "))), k(QStringList{r.v[8], r.v[9]}.join(QStringLiteral(" · "))))
                 .arg(islem);
    }
    if (rs.isEmpty()) g += QStringLiteral("<tr><td colspan=\"8\">Bekleyen talep yok.</td></tr>");
    return html(i, QStringLiteral("Talepler"), g + QStringLiteral("</table>") + cariler.datalist);
}

// A missing tip counts as 3. Only tip 2 may be approved without a customer code. Each failing
// result throws through hata, so no case falls through, and the log is written only after success.
Yanit talepOnayla(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    const QString kod = i.form.value(QStringLiteral("cari")).trimmed();
    bool ok = false;
    const int tip = i.form.value(QStringLiteral("tip"), QStringLiteral("3")).toInt(&ok);
    if (!ok || (tip != 1 && tip != 2 && tip != 3)) hata(QStringLiteral("Geçersiz hesap türü."));
    if (kod.isEmpty() && tip != 2) hata(QStringLiteral("Hesabın bağlanacağı cariyi seçin."));
    Veritabani& db = vt(i);
    switch (istekOnayla(db, id, kod, tip)) {
    case HesapSonucu::Tamam: break;
    case HesapSonucu::IstekYok: hata(QStringLiteral("Talep %1 yok.").arg(id), 404);
    case HesapSonucu::IstekIslendi: hata(QStringLiteral("Talep %1 zaten işlenmiş.").arg(id));
    case HesapSonucu::KayitIstegiDegil: hata(QStringLiteral("Talep %1 bir kayıt isteği değil (bilgisayar, kullanıcı adı veya şifre yok).").arg(id));
    case HesapSonucu::BilinmeyenCari: hata(QStringLiteral("%1 kodlu cari yok.").arg(kod));
    case HesapSonucu::TemsilciYok: hata(QStringLiteral("%1 carisinin temsilcisi yok; temsilci hesabı açılamaz.").arg(kod));
    }
    kayitYaz(db, i, QStringLiteral("Talep onaylandı"), QStringLiteral("Talep %1, cari %2, tür %3").arg(id).arg(kod).arg(tip));
    return Yanit::yonlendir(QStringLiteral("/talepler"), QStringLiteral("Talep %1 onaylandı; hesap açıldı.").arg(id));
}

Yanit talepReddet(const Istek& i)
{
    // Reading an id with tamSayi keeps non-numeric values away from istekKapat.
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    // istekKapat reporting false gives 404 and nothing is logged.
    if (!istekKapat(db, id)) hata(QStringLiteral("Talep %1 yok.").arg(id), 404);
    kayitYaz(db, i, QStringLiteral("Talep reddedildi"), QStringLiteral("Talep %1").arg(id));
    return Yanit::yonlendir(QStringLiteral("/talepler"), QStringLiteral("Talep %1 reddedildi.").arg(id));
}

// Every message, newest 300, read or not; unread ones are bold and carry the "Okundu" form.
Yanit mesajlar(const Istek& i)
{
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT g.id, g.tarih, g.idsi, g.firmaadi, g.kullaniciadi, g.adres, g.baslik, g.konu, g.islendi, "
                                             "g.mail, g.hesap_id FROM giden g WHERE g.yontem = ? ORDER BY g.id DESC LIMIT 300"),
                              {kMesajYontemi});
    QString g = QStringLiteral("<table><tr><th>No</th><th>Tarih</th><th>Gönderen</th><th>Konu</th><th>Mesaj</th><th></th></tr>");
    // Counts rows so an empty result shows "Mesaj yok.".
    int n = 0;
    while (q.next()) {
        ++n;
        const qint64 id = q.value(0).toLongLong();
        const bool okundu = q.value(8).toInt() != 0;
        // A message without an account shows "hesapsız", otherwise "hesap" and the account id.
        const QString hesap = q.value(10).isNull() ? QStringLiteral("hesapsız") : QStringLiteral("hesap %1").arg(q.value(10).toLongLong());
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

// The yontem condition keeps this form from marking a request as processed; a missing message or a
// request id gives 404.
Yanit mesajOkundu(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    if (db.sorgu(QStringLiteral("UPDATE giden SET islendi = 1 WHERE id = ? AND yontem = ?"), {id, kMesajYontemi}).numRowsAffected() < 1)
        hata(QStringLiteral("Mesaj %1 yok.").arg(id), 404);
    kayitYaz(db, i, QStringLiteral("Mesaj okundu"), QStringLiteral("Mesaj %1").arg(id));
    return Yanit::yonlendir(QStringLiteral("/mesajlar"));
}

// ---------- Hesaplar ----------

QString tipAdi(int t)
{
    // 1 to 3 are the account types talepOnayla accepts; any other stored value is shown as its
    // number.
    switch (t) {
    case 1: return QStringLiteral("Temsilci");
    case 2: return QStringLiteral("Bayi personeli");
    case 3: return QStringLiteral("Müşteri");
    default: return QString::number(t);
    }
}

// Every account with its customer, the customer's satici, and the latest "giris" and "cikis"
// events from two subqueries.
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
        const QString cari = q.value(4).toString().isEmpty() ? QString() : q.value(4).toString() + QStringLiteral(" · ") + q.value(5).toString();
        // %11 is the last sign-in and %7 the last sign-out, matching the column order. %5 is the
        // satici name shown under the customer. %8 is the token field shared by both forms.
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

// Unlike the staff form, only "0" and "1" are accepted; any other value is refused before the
// database is touched.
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
    // Length is counted in Qt's UTF-16 units: 4 to 100 are accepted.
    if (s.size() < 4 || s.size() > 100) hata(QStringLiteral("Şifre 4 ile 100 karakter arasında olmalı."));
    Veritabani& db = vt(i);
    if (!hesapSifreAyarla(db, pc, s)) hata(QStringLiteral("%1 bilgisayarının hesabı yok.").arg(pc), 404);
    kayitYaz(db, i, QStringLiteral("Hesap şifresi değişti"), pc);
    return Yanit::yonlendir(QStringLiteral("/hesaplar"), QStringLiteral("Yeni şifre kaydedildi."));
}

// ---------- İçerik ----------

constexpr qint64 kAzamiResim = 2 * 1024 * 1024;
// Largest width or height accepted for any uploaded picture, in pixels.
constexpr int kAzamiKenar = 2400;

// A picture the client can draw: a known type, not too large, sensible dimensions. Returns it unchanged.
QByteArray resimDenetle(const YuklenenDosya& d)
{
    // Cheap checks run first: presence, then the 2 MB cap, before any decoding.
    if (d.veri.isEmpty()) hata(QStringLiteral("Resim seçilmedi."));
    if (d.veri.size() > kAzamiResim) hata(QStringLiteral("Resim çok büyük (en çok 2 MB)."));
    // QBuffer needs a non-const array, so a copy is read; the original bytes are returned, never
    // re-encoded.
    QByteArray v = d.veri;
    QBuffer b(&v);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    // The format is detected from the content, not the file name, so a renamed file is judged by
    // what it holds.
    const QByteArray tur = r.format().toLower();
    if (tur != "png" && tur != "jpeg" && tur != "jpg" && tur != "gif" && tur != "bmp")
        hata(QStringLiteral("Resim PNG, JPEG, GIF veya BMP olmalı."));
    const QSize boy = r.size();
    // Dimensions come from the header, so an oversized picture is refused before it is decoded.
    if (!boy.isValid() || boy.width() < 1 || boy.height() < 1 || boy.width() > kAzamiKenar || boy.height() > kAzamiKenar)
        hata(QStringLiteral("Resmin boyutları uygun değil (en çok %1×%1 piksel).").arg(kAzamiKenar));
    // The full decode catches data whose header looks right but whose body does not.
    if (r.read().isNull()) hata(QStringLiteral("Resim okunamadı: %1").arg(r.errorString()));
    return d.veri;
}

// The ticker's markup as the client draws it: bold, italic, underline and coloured text; anything else
// is shown as the text it is.
QString kayanOnizleme(const QString& metin)
{
    // Escapes everything first, then turns back into HTML only exact escaped forms of the allowed
    // tags. "<b>İndirim</b>" becomes bold again, while "<script>" stays visible text.
    QString s = k(metin);
    static const QRegularExpression basit(QStringLiteral("&lt;(/?)(b|i|u|B|I|U)&gt;"));
    static const QRegularExpression renk(QStringLiteral("&lt;font color=(?:&quot;)?(#[0-9A-Fa-f]{3,6}|[A-Za-z]{3,20})(?:&quot;)?&gt;"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression renkSon(QStringLiteral("&lt;/font&gt;"), QRegularExpression::CaseInsensitiveOption);
    // A link is drawn as the client draws it, underlined; the preview does not follow it.
    static const QRegularExpression bag(QStringLiteral("&lt;a [^&]*(?:&quot;[^&]*&quot;[^&]*)*&gt;"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bagSon(QStringLiteral("&lt;/a&gt;"), QRegularExpression::CaseInsensitiveOption);
    // Links are replaced first, with an underline and no href.
    s.replace(bag, QStringLiteral("<u>"));
    s.replace(bagSon, QStringLiteral("</u>"));
    s.replace(basit, QStringLiteral("<\\1\\2>"));
    // A colour is only a # with 3 to 6 hex digits or 3 to 20 letters, so nothing else can reach
    // the style attribute.
    s.replace(renk, QStringLiteral("<span style=\"color:\\1\">"));
    s.replace(renkSon, QStringLiteral("</span>"));
    return s;
}

// tur 1 (announcements) has a text field and four columns, tur 2 only three. Each row has its own
// save and delete forms. A checkbox left unchecked sends no aktif field, which duyuruKaydet reads
// as closed.
QString duyuruBolumu(const Istek& i, Veritabani& db, int tur)
{
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, sira, baslik, arama, aktif, resim IS NOT NULL FROM duyuru WHERE tur = ? ORDER BY sira, id"),
                           {tur});
    // The first arg fills the colspan and the second adds "Metin · " to the heading for tur 1
    // only.
    QString g = QStringLiteral("<table><tr><th style=\"width:170px\">Resim</th><th colspan=\"%1\">Sıra · %2Eylem · Açık</th><th></th></tr>")
                    .arg(tur == 1 ? 4 : 3)
                    .arg(tur == 1 ? QStringLiteral("Metin · ") : QString());
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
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
    // The new-item form is multipart so it can carry a picture, and always sends aktif=1, so new
    // items start open.
    g += QStringLiteral("</table><form method=\"post\" action=\"/icerik/duyuru\" enctype=\"multipart/form-data\" class=\"kutu\">%1"
                        "<input type=\"hidden\" name=\"tur\" value=\"%2\"><b>Yeni:</b> "
                        "Sıra <input name=\"sira\" value=\"0\" size=\"3\"> %3"
                        "Eylem <input name=\"arama\" list=\"eylemler\" size=\"16\" placeholder=\"#KAMPANYA#, #YENİ# veya arama\"> "
                        "Resim <input type=\"file\" name=\"resim\" accept=\"image/*\"> "
                        "<input type=\"hidden\" name=\"aktif\" value=\"1\"><button type=\"submit\">Ekle</button></form>")
             .arg(belirtecAlani(i))
             .arg(tur)
             .arg(tur == 1 ? QStringLiteral("Metin <input name=\"baslik\" size=\"30\"> ") : QString());
    return g;
}

Yanit icerik(const Istek& i)
{
    Veritabani& db = vt(i);
    // A missing row gives an invalid value, read as empty text.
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
    // The banner counts as present only when its stored bytes are non-empty.
    const bool banner = !db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'banner'")).toByteArray().isEmpty();
    g += QStringLiteral("<h2>Banner</h2><div class=\"kutu\">%1<form method=\"post\" action=\"/icerik/banner\" enctype=\"multipart/form-data\">%2"
                        "<input type=\"file\" name=\"resim\" accept=\"image/*\"> <button type=\"submit\">Yükle</button></form></div>")
             .arg(banner ? QStringLiteral("<img src=\"/icerik/resim?banner=1\" alt=\"banner\" style=\"max-width:100%\"><br>") : QString(),
                  belirtecAlani(i));
    g += QStringLiteral("<h2>Belgeler</h2><table><tr><th>No</th><th>Açıklama</th><th>Dosya</th><th>Boyut</th><th>Tarih</th><th></th></tr>");
    QSqlQuery b = db.sorgu(QStringLiteral("SELECT id, aciklama, dosyaadi, LENGTH(veri), tarih FROM belge ORDER BY sira, id"));
    while (b.next())
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td class=\"s\">%4 kB</td><td>%5</td><td>"
                            "<form method=\"post\" action=\"/icerik/belge/sil\" class=\"satir\">%6<input type=\"hidden\" name=\"id\" value=\"%1\">"
                            "<button type=\"submit\">Kaldır</button></form></td></tr>")
                 .arg(b.value(0).toLongLong())
                 .arg(k(b.value(1).toString()), k(b.value(2).toString()), sayiMetni(std::ceil(b.value(3).toDouble() / 1024)),
                      tarihMetni(b.value(4).toString()), belirtecAlani(i));
    b.finish();
    g += QStringLiteral("</table><form method=\"post\" action=\"/icerik/belge\" enctype=\"multipart/form-data\" class=\"kutu\">%1"
                        "Açıklama <input name=\"aciklama\" size=\"40\"> Dosya <input type=\"file\" name=\"dosya\"> "
                        "<button type=\"submit\">Yükle</button></form>")
             .arg(belirtecAlani(i));
    // The latest rate by date, and by id within one day, so a second save on the same day wins.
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

// The presence of a banner parameter selects the banner whatever its value; otherwise an
// announcement id is required.
Yanit icerikResim(const Istek& i)
{
    Veritabani& db = vt(i);
    QByteArray v;
    if (i.sorgu.contains(QStringLiteral("banner")))
        v = db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = 'banner'")).toByteArray();
    else
        v = db.tekDeger(QStringLiteral("SELECT resim FROM duyuru WHERE id = ?"), {tamSayi(i, "id")}).toByteArray();
    if (v.isEmpty()) hata(QStringLiteral("Resim yok."), 404);
    QBuffer b(&v);
    b.open(QIODevice::ReadOnly);
    const QByteArray tur = QImageReader::imageFormat(&b);
    Yanit y;
    // The type is sniffed from the bytes; anything not recognised as PNG, GIF or BMP is sent as
    // JPEG.
    y.tur = tur == "png" ? "image/png" : tur == "gif" ? "image/gif" : tur == "bmp" ? "image/bmp" : "image/jpeg";
    y.govde = v;
    return y;
}

Yanit kayanYazi(const Istek& i)
{
    QString m = i.form.value(QStringLiteral("metin"));
    // Line breaks become spaces, so the ticker is one line.
    m.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (m.size() > 4000) hata(QStringLiteral("Kayan yazı çok uzun (en çok 4000 karakter)."));
    Veritabani& db = vt(i);
    // Delete and insert run in one islem block, so a single kayanyazi row is kept.
    db.islem([&] {
        db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'kayanyazi'"));
        db.calistir(QStringLiteral("INSERT INTO ayar (anahtar, deger) VALUES ('kayanyazi', ?)"), {m});
        kayitYaz(db, i, QStringLiteral("Kayan yazı"), m);
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Kayan yazı kaydedildi."));
}

// An id field means editing; its absence means a new item. A new opening ad needs a picture, and a
// new announcement needs text or a picture.
Yanit duyuruKaydet(const Istek& i)
{
    const int tur = int(tamSayi(i, "tur"));
    if (tur != 1 && tur != 2) hata(QStringLiteral("Geçersiz tür."));
    bool ok = false;
    const int sira = i.form.value(QStringLiteral("sira"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok) hata(QStringLiteral("Sıra bir sayı olmalı."));
    const QString baslik = i.form.value(QStringLiteral("baslik")).trimmed(), arama = i.form.value(QStringLiteral("arama")).trimmed();
    if (baslik.size() > 500 || arama.size() > 200) hata(QStringLiteral("Metin çok uzun."));
    // A value other than "1", or a missing field, means closed.
    const int aktif = i.form.value(QStringLiteral("aktif")) == QLatin1String("1") ? 1 : 0;
    const bool yeni = !i.form.contains(QStringLiteral("id"));
    QByteArray resim;
    const YuklenenDosya d = i.dosyalar.value(QStringLiteral("resim"));
    // A picture is checked only when one was uploaded; an edit without a file keeps the stored
    // picture.
    if (!d.veri.isEmpty()) resim = resimDenetle(d);
    else if (yeni && tur == 2) hata(QStringLiteral("Açılış reklamı için bir resim seçin."));
    if (yeni && tur == 1 && baslik.isEmpty() && resim.isEmpty()) hata(QStringLiteral("Duyurunun metni veya resmi olmalı."));
    Veritabani& db = vt(i);
    const QString adi = tur == 1 ? QStringLiteral("Duyuru") : QStringLiteral("Açılış reklamı");
    db.islem([&] {
        if (yeni) {
            const qint64 id = db.ekle(QStringLiteral("INSERT INTO duyuru (tur, sira, baslik, arama, resim, aktif) VALUES (?, ?, ?, ?, ?, ?)"),
                                      {tur, sira, baslik, arama, resim.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(resim), aktif});
            kayitYaz(db, i, adi + QStringLiteral(" eklendi"), QStringLiteral("%1: %2 %3").arg(id).arg(baslik, arama));
        } else {
            const qint64 id = tamSayi(i, "id");
            QString sql = QStringLiteral("UPDATE duyuru SET sira = ?, arama = ?, aktif = ?");
            QVariantList p{sira, arama, aktif};
            // baslik is updated only for announcements, since the opening-ad form sends none.
            if (tur == 1) {
                sql += QStringLiteral(", baslik = ?");
                p << baslik;
            }
            if (!resim.isEmpty()) {
                sql += QStringLiteral(", resim = ?");
                p << resim;
            }
            // The values follow the ? marks in order: sira, arama, aktif, then baslik and resim
            // when added, then id and tur.
            p << id << tur;
            // The tur condition means an id belonging to the other kind gives 404 and changes
            // nothing.
            if (db.sorgu(sql + QStringLiteral(" WHERE id = ? AND tur = ?"), p).numRowsAffected() < 1) hata(adi + QStringLiteral(" yok."), 404);
            kayitYaz(db, i, adi + QStringLiteral(" değişti"), QStringLiteral("%1: %2 %3 %4").arg(id).arg(baslik, arama, aktif ? QStringLiteral("açık") : QStringLiteral("kapalı")));
        }
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), adi + QStringLiteral(" kaydedildi."));
}

Yanit duyuruSil(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    // Deletes any announcement or ad by id; no row deleted gives 404.
    if (db.sorgu(QStringLiteral("DELETE FROM duyuru WHERE id = ?"), {id}).numRowsAffected() < 1) hata(QStringLiteral("Kayıt yok."), 404);
    kayitYaz(db, i, QStringLiteral("Duyuru/reklam silindi"), QString::number(id));
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Silindi."));
}

Yanit banner(const Istek& i)
{
    // A missing file reads as an empty value and resimDenetle stops with "Resim seçilmedi.".
    const QByteArray r = resimDenetle(i.dosyalar.value(QStringLiteral("resim")));
    Veritabani& db = vt(i);
    db.islem([&] {
        db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'banner'"));
        // The picture goes in the veri column with an empty deger, replacing the old one in one
        // islem block.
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
    static const QRegularExpression kotu(QStringLiteral("[\\x00-\\x1f<>:\"/\\\\|?*]"));
    // Control characters and the characters in the pattern are removed from what is left.
    ad.remove(kotu);
    if (d.veri.isEmpty()) hata(QStringLiteral("Dosya seçilmedi veya boş."));
    if (aciklama.isEmpty() || aciklama.size() > 200) hata(QStringLiteral("Belgenin açıklamasını yazın (en çok 200 karakter)."));
    // Names that end up empty, start with a dot or exceed 120 characters are refused.
    if (ad.isEmpty() || ad.startsWith(QLatin1Char('.')) || ad.size() > 120) hata(QStringLiteral("Dosya adı uygun değil."));
    Veritabani& db = vt(i);
    db.islem([&] {
        // The new document goes to the end of the order: one more than the largest sira, or 1 in
        // an empty table; read inside the same islem block as the insert.
        const int sira = db.tekDeger(QStringLiteral("SELECT COALESCE(MAX(sira), 0) + 1 FROM belge")).toInt();
        const qint64 id = db.ekle(QStringLiteral("INSERT INTO belge (sira, aciklama, dosyayol, dosyaadi, veri, tarih) VALUES (?, ?, ?, ?, ?, ?)"),
                                  {sira, aciklama, ad, ad, d.veri, simdi()});
        kayitYaz(db, i, QStringLiteral("Belge yüklendi"), QStringLiteral("%1: %2 (%3, %4 bayt)").arg(id).arg(aciklama, ad).arg(d.veri.size()));
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Belge yüklendi."));
}

Yanit belgeSil(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    if (db.sorgu(QStringLiteral("DELETE FROM belge WHERE id = ?"), {id}).numRowsAffected() < 1) hata(QStringLiteral("Belge yok."), 404);
    kayitYaz(db, i, QStringLiteral("Belge kaldırıldı"), QString::number(id));
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Belge kaldırıldı."));
}

Yanit kurKaydet(const Istek& i)
{
    double usd = 0, eur = 0;
    // sayiCoz reads the comma form shown in the message; each rate must be above 0 and at most
    // 1000000.
    if (!sayiCoz(i.form.value(QStringLiteral("usd")).trimmed(), usd) || !sayiCoz(i.form.value(QStringLiteral("eur")).trimmed(), eur)
        || usd <= 0 || eur <= 0 || usd > 1e6 || eur > 1e6)
        hata(QStringLiteral("Kurlar sıfırdan büyük sayılar olmalı (ör. 34,5612)."));
    Veritabani& db = vt(i);
    db.islem([&] {
        // Stored under today's date; several saves on one day are all kept.
        db.calistir(QStringLiteral("INSERT INTO kur (tarih, usd, eur) VALUES (?, ?, ?)"), {bugun(), usd, eur});
        kayitYaz(db, i, QStringLiteral("Döviz kuru"), QStringLiteral("USD %1, EUR %2").arg(sayiMetni(usd), sayiMetni(eur)));
    });
    return Yanit::yonlendir(QStringLiteral("/icerik"), QStringLiteral("Kurlar kaydedildi."));
}

// ---------- Aktarım ----------

const char* turAdi(const QString& t)
{
    // Display names for the known import types; an unknown type gives nullptr, and callers show
    // its code, escaped, instead.
    static const QHash<QString, const char*> adlar = {
        {QStringLiteral("reps"), "Temsilciler"},          {QStringLiteral("customers"), "Cariler"},
        {QStringLiteral("stocks"), "Stoklar"},            {QStringLiteral("movements"), "Cari hareketler"},
        {QStringLiteral("invoice-lines"), "Fatura satırları"}, {QStringLiteral("collection-lines"), "Tahsilat satırları"},
        {QStringLiteral("order-states"), "Sipariş durumları"}, {QStringLiteral("delivery-kinds"), "Teslim şekilleri"},
        {QStringLiteral("carriers"), "Kargo firmaları"},
    };
    return adlar.value(t, nullptr);
}

// The upload form. Its button sends deneme=1 and no uygula field, so every upload starts as a dry
// run. secili keeps the last type chosen after a run.
QString aktarimFormu(const Istek& i, const QString& secili = {})
{
    QString s = QStringLiteral("<form method=\"post\" action=\"/aktarim\" enctype=\"multipart/form-data\" class=\"kutu\">%1"
                               "<label>Tür<select name=\"tur\">")
                    .arg(belirtecAlani(i));
    for (const QString& t : aktarimTurleri()) {
        const char* ad = turAdi(t);
        s += QStringLiteral("<option value=\"%1\"%3>%2</option>")
                 .arg(k(t), ad ? QString::fromUtf8(ad) : k(t), t == secili ? QStringLiteral(" selected") : QString());
    }
    s += QStringLiteral("</select></label><label>Dosya (CSV veya .xlsx)<input type=\"file\" name=\"dosya\"></label>"
                        "<label><span><input type=\"checkbox\" name=\"pasif\" value=\"1\"> Dosyada olmayan stoklar pasif olsun</span></label>"
                        "<button type=\"submit\" name=\"deneme\" value=\"1\">Dene (hiçbir şey değişmez)</button></form>");
    return s;
}

// The start page: an explanation and the upload form.
Yanit aktarim(const Istek& i)
{
    return html(i, QStringLiteral("Aktarım"),
                QStringLiteral("<p>Önce dosya denenir: sayılar ve sorunlar satır numaralarıyla gösterilir; ardından uygulanabilir.</p>")
                    + aktarimFormu(i));
}

// Two posts. The dry run saves the upload under a random name, runs dosyaAktar with deneme set,
// and on success shows an "Uygula" form carrying that name. Applying checks the name, runs the
// same file for real and deletes it.
Yanit aktarimYap(const Istek& i)
{
    const QString tur = i.form.value(QStringLiteral("tur"));
    if (!aktarimTurleri().contains(tur)) hata(QStringLiteral("Geçersiz aktarım türü."));
    const bool uygula = i.form.value(QStringLiteral("uygula")) == QLatin1String("1");
    const bool pasif = i.form.value(QStringLiteral("pasif")) == QLatin1String("1");
    // The dry run's file is kept under a name the form carries back, so "Uygula" applies exactly what was checked.
    const QString klasor = QDir::temp().filePath(QStringLiteral("mivo-konsol-aktarim"));
    QDir().mkpath(klasor);
    // Dry runs never applied are not kept beyond a day.
    for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files))
        if (f.lastModified().secsTo(QDateTime::currentDateTime()) > 86400) QFile::remove(f.filePath());
    QString ad, yol;
    if (uygula) {
        ad = i.form.value(QStringLiteral("dosyaadi"));
        // Only a name of 32 lowercase hex digits plus .csv or .xlsx is accepted, so the form
        // cannot point outside the folder.
        static const QRegularExpression duz(QStringLiteral("^[0-9a-f]{32}\\.(csv|xlsx)$"));
        if (!duz.match(ad).hasMatch()) hata(QStringLiteral("Denenen dosya bulunamadı; yeniden yükleyin."));
        yol = QDir(klasor).filePath(ad);
        if (!QFileInfo::exists(yol)) hata(QStringLiteral("Denenen dosya bulunamadı; yeniden yükleyin."));
    } else {
        const YuklenenDosya d = i.dosyalar.value(QStringLiteral("dosya"));
        if (d.veri.isEmpty()) hata(QStringLiteral("Dosya seçilmedi veya boş."));
        // Treated as .xlsx by extension or by the ZIP signature at the start of the data.
        const bool xlsx = d.ad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) || d.veri.startsWith("PK\x03\x04");
        QByteArray r(16, 0);
        // 16 random bytes give the 32 hex digits the apply step expects.
        for (char& c : r) c = char(QRandomGenerator::system()->bounded(256));
        ad = QString::fromLatin1(r.toHex()) + (xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
        yol = QDir(klasor).filePath(ad);
        // QSaveFile writes under the final name only on commit, so a failed write leaves no
        // partial file.
        QSaveFile f(yol);
        if (!f.open(QIODevice::WriteOnly) || f.write(d.veri) != d.veri.size() || !f.commit())
            hata(QStringLiteral("Dosya geçici olarak kaydedilemedi."), 500);
    }
    AktarimSecenekleri s;
    s.deneme = !uygula;
    s.eksikleriPasif = pasif;
    // The import uses the database settings from i.ayar, not this thread's connection from vt.
    const AktarimSonucu r = dosyaAktar(i.ayar->vt, tur, yol, s);
    // The file is removed after any apply, even a failed one; retrying means uploading again.
    if (uygula) QFile::remove(yol);
    const char* turA = turAdi(tur);
    QString g = QStringLiteral("<div class=\"%1\">%2 · %3: %4 satır; yeni %5, değişen %6, aynı %7%8.</div>")
                    .arg(r.basarili ? QStringLiteral("bilgi") : QStringLiteral("hata"),
                         uygula ? QStringLiteral("Uygulandı") : QStringLiteral("Deneme"), turA ? QString::fromUtf8(turA) : k(tur))
                    .arg(r.satirlar)
                    .arg(r.yeni)
                    .arg(r.degisen)
                    .arg(r.ayni)
                    .arg(pasif ? QStringLiteral(", pasif %1").arg(r.pasif) : QString());
    if (!r.hata.isEmpty()) g += QStringLiteral("<div class=\"hata\">%1</div>").arg(k(r.hata));
    if (!r.bilinmeyenKolonlar.isEmpty())
        g += QStringLiteral("<p>Tanınmayan kolonlar (atlandı): %1</p>").arg(k(r.bilinmeyenKolonlar.join(QStringLiteral(", "))));
    if (!r.sorunlar.isEmpty()) {
        g += QStringLiteral("<h2>Sorunlar (%1)</h2><table><tr><th>Satır</th><th>Kolon</th><th>Sorun</th></tr>").arg(r.sorunlar.size());
        // At most 500 problems are listed; the heading shows the full count.
        for (const AktarimSorunu& p : r.sorunlar.mid(0, 500))
            g += QStringLiteral("<tr><td class=\"s\">%1</td><td>%2</td><td>%3</td></tr>").arg(p.satir).arg(k(p.kolon), k(p.metin));
        g += QStringLiteral("</table>");
    }
    if (!uygula && r.basarili) {
        g += QStringLiteral("<form method=\"post\" action=\"/aktarim\" class=\"kutu\">%1<input type=\"hidden\" name=\"tur\" value=\"%2\">"
                            "<input type=\"hidden\" name=\"dosyaadi\" value=\"%3\"><input type=\"hidden\" name=\"pasif\" value=\"%4\">"
                            "<input type=\"hidden\" name=\"uygula\" value=\"1\"><button type=\"submit\">Uygula</button></form>")
                 .arg(belirtecAlani(i), k(tur), k(ad), pasif ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (!uygula) {
        // A failed dry run's file is removed at once, since it cannot be applied.
        QFile::remove(yol);
    }
    // Only a successful apply is logged; dry runs leave no record.
    if (uygula && r.basarili)
        kayitYaz(vt(i), i, QStringLiteral("Aktarım"),
                 QStringLiteral("%1: yeni %2, değişen %3, aynı %4").arg(tur).arg(r.yeni).arg(r.degisen).arg(r.ayni));
    Yanit y = html(i, QStringLiteral("Aktarım"), g + aktarimFormu(i, tur));
    // A failed run still returns the page, with its problems, as status 400.
    if (!r.basarili) y.kod = 400;
    return y;
}

// ---------- Sürüm ----------

Yanit surum(const Istek& i)
{
    // Shows the expected version, or that none is set when it is 0 or below, and whether the
    // installer file is in the files folder.
    Veritabani& db = vt(i);
    const int v = beklenenVersiyon(db);
    const QString klasor = i.ayar->dosyaKlasoru;
    const bool var = kurulumYayinda(klasor);
    QString g = QStringLiteral("<div class=\"kutu\"><table style=\"width:auto\"><tr><th>Beklenen sürüm</th><td>%1</td></tr>"
                               "<tr><th>Kurulum programı</th><td>%2</td></tr></table></div>")
                    .arg(v > 0 ? QString::number(v) : QStringLiteral("belirlenmedi (her hesabın kendi sürümü)"),
                         var ? QStringLiteral("%1 yayında (%2 kB)")
                                   .arg(k(kurulumAdi()), sayiMetni(std::ceil(QFileInfo(QDir(klasor).filePath(kurulumAdi())).size() / 1024.0)))
                             : QStringLiteral("yayında değil (%1 klasörüne %2 koyun)")
                                   .arg(klasor.isEmpty() ? QStringLiteral("--files") : k(klasor), k(kurulumAdi())));
    // Everyone sees the status; only a yonetici gets the form, and the POST route is marked for
    // yonetici in rotalar as well.
    if (i.oturum.yonetici())
        g += QStringLiteral("<form method=\"post\" action=\"/surum\" class=\"kutu\">%1<label>Müşterilerin çalıştırması gereken sürüm "
                            "(0: kaldır)<input name=\"surum\" value=\"%2\" size=\"5\"></label><button type=\"submit\">Yayınla</button></form>")
                 .arg(belirtecAlani(i))
                 .arg(v);
    else
        g += QStringLiteral("<p>Sürümü yalnızca yönetici yayınlayabilir.</p>");
    return html(i, QStringLiteral("Sürüm"), g);
}

// Version 0 clears the requirement and is always allowed. A positive version is refused until the
// installer is published, because the message says no customer could sign in otherwise.
Yanit surumYayinla(const Istek& i)
{
    bool ok = false;
    const int v = i.form.value(QStringLiteral("surum")).trimmed().toInt(&ok);
    if (!ok || v < 0) hata(QStringLiteral("Sürüm bir sayı olmalı."));
    if (v > 0 && !kurulumYayinda(i.ayar->dosyaKlasoru))
        hata(QStringLiteral("Kurulum programı yayında değil: önce %1 dosyasını yayın klasörüne koyun; yoksa hiçbir müşteri giriş yapamaz.")
                 .arg(kurulumAdi()));
    Veritabani& db = vt(i);
    versiyonAyarla(db, v);
    kayitYaz(db, i, QStringLiteral("Sürüm"), QString::number(v));
    return Yanit::yonlendir(QStringLiteral("/surum"), QStringLiteral("Sürüm kaydedildi."));
}

// ---------- Personel, Kayıtlar ----------

Yanit personel(const Istek& i)
{
    // Every staff member, sorted by name, with a form that flips their active state.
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
    // Receives personelEkle's reason for refusing, shown through hata.
    QString h;
    Veritabani& db = vt(i);
    const QString ad = i.form.value(QStringLiteral("adi")).trimmed();
    if (!personelEkle(db, ad, i.form.value(QStringLiteral("sifre")), i.form.value(QStringLiteral("rol")), h)) hata(h);
    kayitYaz(db, i, QStringLiteral("Personel eklendi"), ad + QStringLiteral(" (") + i.form.value(QStringLiteral("rol")) + QLatin1Char(')'));
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("%1 eklendi.").arg(ad));
}

Yanit personelAktif(const Istek& i)
{
    const QString ad = i.form.value(QStringLiteral("adi"));
    // Anything other than "1" stops the account.
    const bool aktif = i.form.value(QStringLiteral("aktif")) == QLatin1String("1");
    // Blocks stopping one's own account.
    if (!aktif && ad == i.oturum.kullanici) hata(QStringLiteral("Kendi hesabınızı durduramazsınız."));
    Veritabani& db = vt(i);
    // No matching name gives 404 and no log entry.
    if (db.sorgu(QStringLiteral("UPDATE personel SET aktif = ? WHERE adi = ?"), {aktif ? 1 : 0, ad}).numRowsAffected() < 1)
        hata(QStringLiteral("Böyle bir personel yok."), 404);
    kayitYaz(db, i, aktif ? QStringLiteral("Personel etkinleştirildi") : QStringLiteral("Personel durduruldu"), ad);
    return Yanit::yonlendir(QStringLiteral("/personel"), QStringLiteral("Kaydedildi."));
}

Yanit kayitlar(const Istek& i)
{
    // The newest 500 change records.
    QSqlQuery q = vt(i).sorgu(QStringLiteral("SELECT tarih, personel, adres, islem, ayrinti FROM konsol_kayit ORDER BY id DESC LIMIT 500"));
    QString g = QStringLiteral("<table><tr><th>Tarih</th><th>Personel</th><th>Adres</th><th>İşlem</th><th>Ayrıntı</th></tr>");
    while (q.next())
        g += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                 .arg(tarihMetni(q.value(0).toString()), k(q.value(1).toString()), k(q.value(2).toString()), k(q.value(3).toString()),
                      k(q.value(4).toString()));
    return html(i, QStringLiteral("Kayıtlar"), g + QStringLiteral("</table>"));
}

} // namespace

// Built once. GET and POST on one path are separate entries. Four routes are marked true for
// yonetici only: publishing the version and the three staff routes; all others default to false.
const QList<Rota>& rotalar()
{
    static const QList<Rota> r = {
        {"GET", QStringLiteral("/siparisler"), siparisler},
        {"GET", QStringLiteral("/siparisler/disari"), siparisDisari},
        {"GET", QStringLiteral("/siparis"), siparis},
        {"POST", QStringLiteral("/siparis/durum"), siparisDurum},
        {"GET", QStringLiteral("/talepler"), talepler},
        {"POST", QStringLiteral("/talepler/onayla"), talepOnayla},
        {"POST", QStringLiteral("/talepler/reddet"), talepReddet},
        {"GET", QStringLiteral("/mesajlar"), mesajlar},
        {"POST", QStringLiteral("/mesajlar/okundu"), mesajOkundu},
        {"GET", QStringLiteral("/hesaplar"), hesaplar},
        {"POST", QStringLiteral("/hesaplar/aktif"), hesapAktif},
        {"POST", QStringLiteral("/hesaplar/sifre"), hesapSifre},
        {"GET", QStringLiteral("/icerik"), icerik},
        {"GET", QStringLiteral("/icerik/resim"), icerikResim},
        {"POST", QStringLiteral("/icerik/kayanyazi"), kayanYazi},
        {"POST", QStringLiteral("/icerik/duyuru"), duyuruKaydet},
        {"POST", QStringLiteral("/icerik/duyuru/sil"), duyuruSil},
        {"POST", QStringLiteral("/icerik/banner"), banner},
        {"POST", QStringLiteral("/icerik/belge"), belgeYukle},
        {"POST", QStringLiteral("/icerik/belge/sil"), belgeSil},
        {"POST", QStringLiteral("/icerik/kur"), kurKaydet},
        {"GET", QStringLiteral("/aktarim"), aktarim},
        {"POST", QStringLiteral("/aktarim"), aktarimYap},
        {"GET", QStringLiteral("/surum"), surum},
        {"POST", QStringLiteral("/surum"), surumYayinla, true},
        {"GET", QStringLiteral("/personel"), personel, true},
        {"POST", QStringLiteral("/personel"), personelEkleSayfa, true},
        {"POST", QStringLiteral("/personel/aktif"), personelAktif, true},
        {"GET", QStringLiteral("/kayitlar"), kayitlar},
    };
    return r;
}

} // namespace dealer::konsol
