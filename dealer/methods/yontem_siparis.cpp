// Orders: the lists, one order with its footer, every line of a stock; the order reports.
#include "dealer/admin/surum.h"
#include "dealer/store/satirlar.h"
#include "dealer/methods/yontemler.h"
#include "dealer/methods/kapsam.h"
#include "dealer/methods/yetki.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/store/siparis_durum.h"

#include <algorithm>
#include <cmath>

using namespace dealer;
using protocol::Value;

namespace {

// The seller's note is for the sales staff (types 1 and 2), never sent to a customer.
bool saticiNotuGorur()
{
    const Yetki& y = cagriYetkisi();
    // Both conditions are needed: an unverified call never sees the note, whatever its tip.
    return y.dogrulandi && (y.tip == 1 || y.tip == 2);
}

// Lists one customer's orders, newest first. Columns 11 to 13 are filled from the precomputed
// totals, and DURUM is turned into its name.
void siparisListesi(Cagri& c, qint64 carino)
{
    TabloYapici y({kInt("CARINO"), kInt("IDNO"), kDate("TARIH"), kStr("KUR", 5), kDbl("KURTL"), kInt("VERENIDNO"),
                   kStr("KARGO", 50), kStr("TESLIM", 50), kStr("VEREN", 50), kStr("CARIKOD", 30), kStr("CARIADI", 100),
                   kDbl("VERGI"), kDbl("NETTUTAR"), kDbl("TUTAR"), kStr("DURUM", 30), kStr("KARGOADI", 50),
                   kMemo("VERENINNOTU"), kMemo("ALANNOTU"), kMemo("SATICINOTU"), kStr("SAAT", 10)});
    // The totals first: on PostgreSQL no other statement may run while the rows below are read.
    const QHash<qint64, SiparisToplami> toplamlar = siparisToplamlari(c.db, QStringLiteral("s.cari_id = ?"), {carino});
    // The three zeros reserve the VERGI, NETTUTAR and TUTAR columns that the row callback
    // overwrites.
    QSqlQuery q = c.db.sorgu(
        QStringLiteral("SELECT s.cari_id, s.id, s.tarih, s.kur, s.kurtl, s.veren_id, COALESCE(kc.adi, ''), "
                       "COALESCE(tc.adi, ''), s.veren, c.kod, c.adi, 0, 0, 0, s.durum, COALESCE(kf.adi, ''), "
                       "s.musteri_notu, s.bayi_notu, s.satici_notu, s.saat "
                       "FROM siparis s JOIN cari c ON c.id = s.cari_id "
                       "LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id "
                       "LEFT JOIN kargo_firma kf ON kf.id = s.kargo_firma_id "
                       "WHERE s.cari_id = ? ORDER BY s.id DESC"),
        {carino});
    // Decided once for the whole list, not for each row.
    const bool saticiNotu = saticiNotuGorur();
    y.ekle(q, [&](QVector<QVariant>& r) {
        // Column 18 is satici_notu; it is blanked rather than removed, so the column layout stays
        // the same.
        if (!saticiNotu) r[18] = QString();
        // The figures the order detail shows for the same order.
        const SiparisToplami t = toplamlar.value(r[1].toLongLong());
        r[11] = t.vergi();
        r[12] = t.net();
        r[13] = t.toplam;
        r[14] = siparisDurumAdi(r[14].toInt());
    });
    c.tablo(y.tablo());
}

} // namespace

// Three method names that serve the same list.
MIVO_YONTEM(OncekiSiparisler2) { siparisListesi(c, c.tam("carino")); }
MIVO_YONTEM(OncekiSiparisler) { siparisListesi(c, c.tam("carino")); }
MIVO_YONTEM(Oncekiler) { siparisListesi(c, c.tam("carino")); }

MIVO_YONTEM(SiparisAyrintisi)
{
    QString kosul = QStringLiteral("s.id = ?");
    // The condition and its parameters come from musteriyeGore, using the request's idnosu and the
    // customer column s.cari_id.
    const QVariantList p = musteriyeGore(c, "idnosu", kosul, "s.cari_id");
    c.tablo(siparisSatirlari(c.db, kosul, p, false));
}

// The footer of an order; carino 0 means any customer. An unknown order gives an empty footer.
MIVO_YONTEM(SiparisAytintisiDip)
{
    // When no row matches, the footer is sent with its defaults.
    mivo::TSiparisDipAyrinti d;
    QString sql = QStringLiteral("SELECT s.musteri_notu, s.durum, s.veren, COALESCE(kf.adi, ''), s.bayi_notu, "
                                 "COALESCE(tc.adi, ''), COALESCE(kc.adi, ''), s.satici_notu FROM siparis s "
                                 "LEFT JOIN kargo_firma kf ON kf.id = s.kargo_firma_id "
                                 "LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id "
                                 "LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id WHERE s.id = ?");
    const QVariantList p = musteriyeGore(c, "siranosu", sql, "s.cari_id");
    QSqlQuery q = c.db.sorgu(sql, p);
    if (q.next()) {
        d.SetSizinMesaj(q.value(0).toString());
        d.SetDurumu(siparisDurumAdi(q.value(1).toInt()));
        d.SetVeren(q.value(2).toString());
        d.SetKargo(q.value(3).toString());
        d.SetBizimMesaj(q.value(4).toString());
        d.SetTeslimCinsi(q.value(5).toString());
        d.SetKargoCinsi(q.value(6).toString());
        if (saticiNotuGorur()) d.SetSaticiNotu(q.value(7).toString());
    }
    c.nesne(&d);
}
// Every order line of one customer, narrowed to a single stock when stokno is above 0.
MIVO_YONTEM(TumSiparislerVer)
{
    QString kosul = QStringLiteral("s.cari_id = ?");
    QVariantList p{c.tam("carino")};
    if (c.tam("stokno") > 0) { kosul += QStringLiteral(" AND l.stok_id = ?"); p << c.tam("stokno"); }
    c.tablo(siparisSatirlari(c.db, kosul, p, true));
}

MIVO_YONTEM(RaporAlinanSiparisler)
{
    [[maybe_unused]] const mivo::TSonucBilgisi b = c.sb("bilgi");
    // Dates arrive as day numbers and are compared as yyyy-MM-dd text, with both ends included.
    const QDate d1 = gunSayisindan(c.ondalik("tarih1")), d2 = gunSayisindan(c.ondalik("tarih2"));
    TabloYapici y({kInt("IDNO"), kDate("TARIH"), kStr("CARIKOD", 30), kStr("CARIADI", 100), kStr("DURUM", 30),
                   kInt("SATIR"), kDbl("TUTAR")});
    QString kosul = QStringLiteral("s.tarih >= ? AND s.tarih <= ?");
    QVariantList p{d1.toString(QStringLiteral("yyyy-MM-dd")), d2.toString(QStringLiteral("yyyy-MM-dd"))};
    // cariKisiti may add parameters to p along with its condition. The totals and the list use the
    // same kosul and p, so they cover the same orders.
    if (const QString k = cariKisiti(QStringLiteral("s.cari_id"), p); !k.isEmpty()) kosul += QStringLiteral(" AND ") + k;
    const QHash<qint64, SiparisToplami> toplamlar = siparisToplamlari(c.db, kosul, p);
    // The LEFT JOIN keeps orders without lines, which show a SATIR count of 0.
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT s.id, s.tarih, c.kod, c.adi, s.durum, COUNT(l.id) "
                                            "FROM siparis s JOIN cari c ON c.id = s.cari_id "
                                            "LEFT JOIN siparis_satir l ON l.siparis_id = s.id WHERE ")
                                 + kosul + QStringLiteral(" GROUP BY s.id, s.tarih, c.kod, c.adi, s.durum ORDER BY s.id"),
                             p);
    while (q.next())
        y.satir({q.value(0), q.value(1), q.value(2), q.value(3), siparisDurumAdi(q.value(4).toInt()), q.value(5),
                 toplamlar.value(q.value(0).toLongLong()).net()});
    c.tablo(y.tablo());
}

// Ranks stocks by the quantity ordered in the date range. Cancelled lines (iptal not 0) are left
// out, and at most 100 stocks are listed.
MIVO_YONTEM(RaporEnCokSatilanStoklar)
{
    [[maybe_unused]] const mivo::TSonucBilgisi b = c.sb("bilgi");
    const QDate d1 = gunSayisindan(c.ondalik("tarih1")), d2 = gunSayisindan(c.ondalik("tarih2"));
    TabloYapici y({kInt("STOKNO"), kStr("FINISHKOD", 50), kStr("ADI", 100), kStr("MARKA", 50), kDbl("MIKTAR"),
                   kDbl("TUTAR")});
    QString sql = QStringLiteral("SELECT st.id, st.kod, st.adi, st.marka, l.miktar, l.birimfiyat, l.indirim1, l.indirim2, "
                                 "l.indirim3, l.kdv FROM siparis_satir l "
                                 "JOIN siparis s ON s.id = l.siparis_id JOIN stok st ON st.id = l.stok_id "
                                 "JOIN cari c ON c.id = s.cari_id WHERE l.iptal = 0 AND s.tarih >= ? AND s.tarih <= ?");
    QVariantList p{d1.toString(QStringLiteral("yyyy-MM-dd")), d2.toString(QStringLiteral("yyyy-MM-dd"))};
    if (const QString k = cariKisiti(QStringLiteral("c.id"), p); !k.isEmpty()) sql += QStringLiteral(" AND ") + k;
    struct Stok { qint64 id; QVariant kod, adi, marka; double miktar = 0, tutar = 0; };
    // Maps a stock id to its place in stoklar, so each stock is summed once and kept in first-seen
    // order.
    QHash<qint64, int> yer;
    QVector<Stok> stoklar;
    QSqlQuery q = c.db.sorgu(sql + QStringLiteral(" ORDER BY l.id"), p);
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        auto it = yer.find(id);
        if (it == yer.end()) {
            it = yer.insert(id, int(stoklar.size()));
            stoklar.push_back({id, q.value(1), q.value(2), q.value(3)});
        }
        Stok& s = stoklar[*it];
        s.miktar += q.value(4).toDouble();
        // The net amount is rounded after each line is added, not only at the end.
        s.tutar = Yuvarla(s.tutar + satirTutari(q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(),
                                                q.value(7).toDouble(), q.value(8).toDouble(), q.value(9).toDouble())
                                        .netTutar);
    }
    // The stable sort keeps first-seen order for equal quantities: if stocks A and B both total 5,
    // the one whose first line has the lower id stays first.
    std::stable_sort(stoklar.begin(), stoklar.end(), [](const Stok& a, const Stok& b) { return a.miktar > b.miktar; });
    for (int i = 0; i < stoklar.size() && i < 100; ++i)
        y.satir({stoklar[i].id, stoklar[i].kod, stoklar[i].adi, stoklar[i].marka, stoklar[i].miktar, stoklar[i].tutar});
    c.tablo(y.tablo());
}
