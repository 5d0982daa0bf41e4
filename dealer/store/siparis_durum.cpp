/*
 * Reads an order's live lines and applies a state change to them. siparisHatlari collects the
 * uncancelled lines keyed by stock code. siparisDurumuYaz takes that map and any explicit
 * delivered quantities, then works out each line's new delivered amount and open quantity. With
 * yaz true it writes the lines, the stocks' received-order totals and the order's state; with yaz
 * false it only reports whether anything would change.
 */
#include "dealer/store/siparis_durum.h"

#include <QSqlQuery>
#include <QVariant>

namespace dealer {

QString siparisDurumAdi(int durum)
{
    switch (durum) {
    case 0: return QStringLiteral("Alındı");
    case 1: return QStringLiteral("Görüldü");
    case 2: return QStringLiteral("Onaylandı");
    case 3: return QStringLiteral("Parçalı Hazırlandı");
    case 4: return QStringLiteral("Hazırlandı");
    case 5: return QStringLiteral("Sevk Edildi");
    case 9: return QStringLiteral("İptal");
    default: return QStringLiteral("Bilinmiyor");
    }
}

QHash<QString, SiparisHatti> siparisHatlari(Veritabani& db, qint64 siparis)
{
    QHash<QString, SiparisHatti> h;
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT l.id, l.stok_id, l.miktar, l.teslim_edilen, COALESCE(st.kod, '') FROM siparis_satir l "
                                          "LEFT JOIN stok st ON st.id = l.stok_id WHERE l.siparis_id = ? AND l.iptal = 0 ORDER BY l.id"),
                           {siparis});
    // Rows come in ascending line id, so for a repeated code the lowest id wins. Lines whose stock
    // row is missing all share the empty code, and only the first of them is kept.
    while (q.next())
        if (!h.contains(q.value(4).toString()))
            h.insert(q.value(4).toString(), {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toDouble()});
    return h;
}

bool siparisDurumuYaz(Veritabani& db, qint64 siparis, int eskiDurum, int yeniDurum, const QHash<QString, SiparisHatti>& hatlar,
                      const QHash<qint64, double>& teslimler, bool yaz)
{
    constexpr int kSevk = 5, kIptal = 9;
    bool degisti = yeniDurum != eskiDurum;
    for (const SiparisHatti& h : hatlar) {
        double t = h.teslim;
        if (teslimler.contains(h.id)) t = teslimler[h.id];
        else if (yeniDurum == kSevk && teslimler.isEmpty()) t = h.miktar;
        // Open quantity is what remains undelivered, never below zero; for example miktar 10 and
        // teslim 4 give 6 open, and a cancelled state (9) counts as 0 open.
        const double eskiAcik = eskiDurum == kIptal ? 0 : qMax(0.0, h.miktar - h.teslim);
        const double yeniAcik = yeniDurum == kIptal ? 0 : qMax(0.0, h.miktar - t);
        if (t != h.teslim) degisti = true;
        if (!yaz) continue;
        if (t != h.teslim) db.calistir(QStringLiteral("UPDATE siparis_satir SET teslim_edilen = ? WHERE id = ?"), {t, h.id});
        // The stock total moves by the change in open quantity and is floored at zero. Shipping
        // that 10/4 line with an empty teslimler sets t to 10 and yeniAcik to 0, so fark is -6.
        if (yeniAcik != eskiAcik) {
            const double fark = yeniAcik - eskiAcik;
            db.calistir(QStringLiteral("UPDATE stok SET alinansiparis = CASE WHEN alinansiparis + ? > 0 THEN alinansiparis + ? ELSE 0 END "
                                       "WHERE id = ?"),
                        {fark, fark, h.stok});
        }
    }
    if (yaz && yeniDurum != eskiDurum) db.calistir(QStringLiteral("UPDATE siparis SET durum = ? WHERE id = ?"), {yeniDurum, siparis});
    return degisti;
}

} // namespace dealer
