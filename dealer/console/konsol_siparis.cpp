// The console's Siparişler: the orders, newest first, filtered; an order's lines, totals and state; the export.
#include "dealer/import/aktarim.h"
#include "dealer/admin/hesaplar.h"
#include "dealer/console/konsol_ic.h"
#include "dealer/store/siparis_durum.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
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

// Holds a SQL condition over the s (siparis) and c (cari) aliases, its parameters in placeholder
// order, and the same filter again as a query string.
struct SiparisSuzgeci {
    // Starts true so each filter can append " AND ...".
    QString kosul = QStringLiteral("1 = 1");
    QVariantList p;
    QString sorgu;   // the filter again, for the export links
};

// Reads bas, son, durum and cari from the query. Each non-empty value is validated, added to the
// condition and repeated in sorgu; an invalid date or state throws before any query runs.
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
        // The parsed date is written back in ISO form for the comparison.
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
        // cari matches either an exact code or any name that contains the text, compared in upper
        // case. likeKalip prepares the text for LIKE with backslash as the escape, and % is added
        // on both sides.
        s.kosul += QStringLiteral(" AND (c.kod = ? OR UPPER(c.adi) LIKE ? ESCAPE '\\')");
        s.p << cari << QLatin1Char('%') + likeKalip(cari.toUpper()) + QLatin1Char('%');
        q.addQueryItem(QStringLiteral("cari"), cari);
    }
    // Only the filters that were given appear here, fully encoded, ready to append to the export
    // links.
    s.sorgu = q.toString(QUrl::FullyEncoded);
    return s;
}

// Lists up to 300 of the newest orders that match the filter, each with its grand total.
Yanit siparisler(const Istek& i)
{
    const SiparisSuzgeci f = suzgec(i);
    Veritabani& db = vt(i);
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT s.id, s.tarih, s.saat, c.kod, c.adi, s.durum, s.veren FROM siparis s "
                                          "JOIN cari c ON c.id = s.cari_id WHERE ")
                               + f.kosul + QStringLiteral(" ORDER BY s.id DESC LIMIT 300"),
                           f.p);
    // The field order differs from the SELECT: veren is column 6 and durum is column 5.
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
    // The list is read completely and the query finished before siparisToplamlari runs another
    // query on the same connection.
    q.finish();
    QHash<qint64, SiparisToplami> toplamlar;
    // The ids are integers written by QString::number, so they go straight into the IN list; an
    // empty result skips the query.
    if (!idler.isEmpty()) toplamlar = siparisToplamlari(db, QStringLiteral("s.id IN (") + idler.join(QLatin1Char(',')) + QLatin1Char(')'), {});
    const QString bugunT = bugun();
    // A missing durum reads as -1, which selects no state in the filter. Bugün sets both dates to
    // today. f.sorgu is escaped because it sits inside an href.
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
    // An order missing from toplamlar gets a default SiparisToplami for its total.
    for (const R& r : rs)
        g += QStringLiteral("<tr><td><a href=\"/siparis?id=%1\">%1</a></td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>"
                            "<td class=\"s\">%7</td></tr>")
                 .arg(r.id)
                 .arg(tarihMetni(r.tarih, r.saat), k(r.kod), k(r.adi), k(r.veren), siparisDurumAdi(r.durum),
                      tutar(toplamlar.value(r.id).genel()));
    if (rs.isEmpty()) g += QStringLiteral("<tr><td colspan=\"7\">Bu süzgece uyan sipariş yok.</td></tr>");
    g += QStringLiteral("</table>");
    // Exactly 300 rows means the LIMIT may have left older orders out.
    if (rs.size() == 300) g += QStringLiteral("<p>En yeni 300 sipariş gösteriliyor; daha eskiler için tarihle süzün.</p>");
    return html(i, QStringLiteral("Siparişler"), g);
}

// Sends the filtered orders as a download. The format is checked before the filter, and xlsx is
// refused in builds without MIVO_XLSX.
Yanit siparisDisari(const Istek& i)
{
    const QString bicim = i.sorgu.value(QStringLiteral("bicim"));
    if (bicim != QLatin1String("csv") && bicim != QLatin1String("xlsx")) hata(QStringLiteral("Biçim csv veya xlsx olmalı."));
#ifndef MIVO_XLSX
    if (bicim == QLatin1String("xlsx")) hata(QStringLiteral("Bu kurulum .xlsx yazamıyor; CSV kullanın."));
#endif
    const SiparisSuzgeci f = suzgec(i);
    // The condition is wrapped in parentheses before it is handed to siparisleriYaz.
    const DisariSonucu d = siparisleriYaz(vt(i), QLatin1Char('(') + f.kosul + QLatin1Char(')'), f.p, bicim);
    Yanit y;
    y.tur = bicim == QLatin1String("csv") ? "text/csv; charset=utf-8" : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    y.govde = d.veri;
    // The file name is siparisler-, then today's date, then .csv or .xlsx.
    y.basliklar << qMakePair(QByteArray("Content-Disposition"),
                             "attachment; filename=\"siparisler-" + bugun().toLatin1() + '.' + bicim.toLatin1() + '"');
    return y;
}

// Shows one order: its header, the state form, its lines and its totals. tamSayi throws on a bad
// id, and an unknown order gets 404.
Yanit siparis(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    Veritabani& db = vt(i);
    // The LEFT JOINs with COALESCE give empty text when no delivery type, cargo type or cargo
    // company is set.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT s.tarih, s.saat, s.durum, c.kod, c.adi, s.veren, COALESCE(tc.adi, ''), "
                                          "COALESCE(kc.adi, ''), COALESCE(kf.adi, ''), s.musteri_notu, s.bayi_notu FROM siparis s "
                                          "JOIN cari c ON c.id = s.cari_id LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id "
                                          "LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id "
                                          "LEFT JOIN kargo_firma kf ON kf.id = s.kargo_firma_id WHERE s.id = ?"),
                           {id});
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
    // The header row is finished with before the lines query runs.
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
        // Cancelled lines are listed in grey with "(iptal)" but are kept out of t, so the totals
        // count only the other lines.
        const bool iptal = l.value(8).toInt() != 0;
        const SatirTutari s = satirTutari(l.value(2).toDouble(), l.value(3).toDouble(), l.value(4).toDouble(), l.value(5).toDouble(),
                                          l.value(6).toDouble(), l.value(7).toDouble());
        if (!iptal) t.ekle(s);
        QStringList ind;
        // Columns 4 to 6 hold the three discounts. Only nonzero ones are shown, so 10, 5 and 0
        // become "10 + 5".
        for (int c = 4; c <= 6; ++c)
            if (l.value(c).toDouble() != 0) ind << sayiMetni(l.value(c).toDouble());
        // The several-string form of QString::arg fills at most %1 to %9, so %10 is filled by the
        // separate arg call after it.
        g += QStringLiteral("<tr%1><td>%2</td><td>%3%4</td><td class=\"s\">%5</td><td class=\"s\">%6</td><td class=\"s\">%7</td>"
                            "<td class=\"s\">%8</td><td class=\"s\">%9</td><td class=\"s\">%10</td></tr>")
                 .arg(iptal ? QStringLiteral(" style=\"color:#999\"") : QString(), k(l.value(0).toString()), k(l.value(1).toString()),
                      iptal ? QStringLiteral(" (iptal)") : QString(), sayiMetni(l.value(2).toDouble()), tutar(l.value(3).toDouble()),
                      ind.join(QStringLiteral(" + ")), sayiMetni(l.value(7).toDouble()), tutar(s.tutar))
                 .arg(tutar(s.netTutar));
    }
    // The totals come from the SiparisToplami built up over the live lines above.
    g += QStringLiteral("</table><h2>Toplamlar</h2><table style=\"width:auto\">"
                        "<tr><th>Toplam</th><td class=\"s\">%1</td></tr><tr><th>İndirim</th><td class=\"s\">%2</td></tr>"
                        "<tr><th>Ara Toplam</th><td class=\"s\">%3</td></tr><tr><th>KDV</th><td class=\"s\">%4</td></tr>"
                        "<tr class=\"toplam\"><th>Genel Toplam</th><td class=\"s\">%5</td></tr></table>")
             .arg(tutar(t.toplam), tutar(t.indirim), tutar(t.net()), tutar(t.vergi()), tutar(t.genel()));
    return html(i, QStringLiteral("Sipariş %1").arg(id), g);
}

// Changes an order's state. The new state must be an integer listed in kDurumlar.
Yanit siparisDurum(const Istek& i)
{
    const qint64 id = tamSayi(i, "id");
    bool ok = false;
    const int d = i.form.value(QStringLiteral("durum")).toInt(&ok);
    if (!ok || !siparisDurumuMu(d)) hata(QStringLiteral("Geçersiz durum."));
    Veritabani& db = vt(i);
    int eski = -1;
    // Reading the old state, writing the new one and logging all run inside the one callback
    // passed to db.islem. A missing order throws from inside it with 404.
    db.islem([&] {
        const QVariant v = db.tekDeger(QStringLiteral("SELECT durum FROM siparis WHERE id = ?"), {id});
        if (!v.isValid()) hata(QStringLiteral("Sipariş %1 yok.").arg(id), 404);
        eski = v.toInt();
        // The same rule as the order-states import: shipped delivers the lines, cancelled closes what is open.
        siparisDurumuYaz(db, id, eski, d, siparisHatlari(db, id), {}, true);
        // The log detail records the change as old state name → new state name.
        kayitYaz(db, i, QStringLiteral("Sipariş durumu"), QStringLiteral("Sipariş %1: %2 → %3").arg(id).arg(siparisDurumAdi(eski), siparisDurumAdi(d)));
    });
    // Redirects back to the order page with the new state's name as the message.
    return Yanit::yonlendir(QStringLiteral("/siparis?id=%1").arg(id), QStringLiteral("Sipariş %1 durumu: %2").arg(id).arg(siparisDurumAdi(d)));
}

} // namespace

// The order pages: the list, the export, a single order, and the state change.
QList<Rota> siparisSayfalari()
{
    return {
        {"GET", QStringLiteral("/siparisler"), siparisler},
        {"GET", QStringLiteral("/siparisler/disari"), siparisDisari},
        {"GET", QStringLiteral("/siparis"), siparis},
        {"POST", QStringLiteral("/siparis/durum"), siparisDurum},
    };
}

} // namespace dealer::konsol
