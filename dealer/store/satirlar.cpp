/*
 * Computes line amounts and order totals with the shared rounding and discount rule, and builds
 * the column lists and rows of basket, order-detail and balance lines. satirTutari gives one
 * line's amounts; tutarlariYaz writes them into a Satir keyed by column name, and SiparisToplami
 * adds them up per order. siparisSatirlari reads order lines in one joined query, fills each Satir
 * by name and hands it to SatirTablosu, which lays it out in its column list. The column lists
 * share ortakSutunlar, and stokSatirSecimi and stokAlanlari must keep the same column order.
 */
#include "dealer/store/satirlar.h"
#include "dealer/store/arayan.h"
#include "dealer/store/fiyat.h"

namespace dealer {

// Rounds after each step, so the discount is the difference of two rounded totals rather than a
// per-unit discount times the quantity. With miktar 3, birimFiyat 10 and IndirimliFiyat giving 9:
// tutar 30, discounted total 27, indirimTutar 3; masraf 2 makes netTutar 29, and kdv 20 gives
// vergi 5.8.
SatirTutari satirTutari(double miktar, double birimFiyat, double ind1, double ind2, double ind3, double kdv,
                        double masraf)
{
    SatirTutari s;
    s.tutar = Yuvarla(miktar * birimFiyat);
    s.netBirim = IndirimliFiyat(birimFiyat, ind1, ind2, ind3);
    const double indirimli = Yuvarla(s.netBirim * miktar);
    s.indirimTutar = Yuvarla(s.tutar - indirimli);
    // The expense joins after the discounts, so it is never discounted but is taxed along with the
    // rest.
    s.netTutar = Yuvarla(indirimli + masraf);
    s.vergi = Yuvarla(s.netTutar * kdv / 100.0);
    return s;
}

// Each sum is rounded after every addition, so the result depends on the order the lines are added
// in; siparisToplamlari fixes that order by line id.
void SiparisToplami::ekle(const SatirTutari& s)
{
    toplam = Yuvarla(toplam + s.tutar);
    indirim = Yuvarla(indirim + s.indirimTutar);
    kdv = Yuvarla(kdv + s.vergi);
}

// net and genel are derived from the stored sums on every call and rounded again: toplam 100,
// indirim 10.5 and kdv 17.9 give net 89.5 and genel 107.4.
double SiparisToplami::net() const { return Yuvarla(toplam - indirim); }
double SiparisToplami::vergi() const { return kdv; }
double SiparisToplami::genel() const { return Yuvarla(net() + vergi()); }

// Only lines with iptal = 0 are read, and without expenses; an order whose lines are all cancelled
// gets no entry in the hash. kosul is appended right after "AND" and may refer to l and s; p binds
// its placeholders in order.
QHash<qint64, SiparisToplami> siparisToplamlari(Veritabani& db, const QString& kosul, const QVariantList& p)
{
    QHash<qint64, SiparisToplami> t;
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT l.siparis_id, l.miktar, l.birimfiyat, l.indirim1, l.indirim2, l.indirim3, "
                                          "l.kdv FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                          "WHERE l.iptal = 0 AND ")
                               + kosul + QStringLiteral(" ORDER BY l.siparis_id, l.id"),
                           p);
    // The first line of an order creates its zeroed SiparisToplami through operator[].
    while (q.next())
        t[q.value(0).toLongLong()].ekle(satirTutari(q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                                                    q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()));
    return t;
}

// Writes MIKTAR as the quantity the amounts were computed on; siparisSatirlari overwrites it
// afterwards for balance rows. No expense is passed, so NETTUTAR is the quantity times the net
// unit price.
void tutarlariYaz(Satir& r, double miktar, double birimFiyat, double ind1, double ind2, double ind3, double kdv)
{
    const SatirTutari s = satirTutari(miktar, birimFiyat, ind1, ind2, ind3, kdv);
    r[QStringLiteral("MIKTAR")] = miktar;
    r[QStringLiteral("BIRIMFIYAT")] = birimFiyat;
    r[QStringLiteral("TUTAR")] = s.tutar;
    r[QStringLiteral("INDIRIMORANI1")] = ind1;
    r[QStringLiteral("INDIRIMORANI2")] = ind2;
    r[QStringLiteral("INDIRIMORANI3")] = ind3;
    r[QStringLiteral("INDIRIMTUTAR")] = s.indirimTutar;
    r[QStringLiteral("NETBIRIMFIYAT")] = s.netBirim;
    r[QStringLiteral("KDV")] = kdv;
    r[QStringLiteral("NETTUTAR")] = s.netTutar;
    r[QStringLiteral("VERGITUTARI")] = s.vergi;
}

// Eighteen columns that stokAlanlari reads by position in this order (st.kod becomes FINISHKOD,
// st.kalan ELDEKI), so a column added here must be added there at the same place.
QString stokSatirSecimi()
{
    return QStringLiteral("st.kod, st.oemno, st.oem1, st.oem2, st.oem3, st.oem4, st.ureticikodu, st.digeradi, st.dpkod, "
                          "st.marka, st.model, st.anagrup, st.ozelkod, st.pkod, st.durum, st.kalan, st.alinansiparis, "
                          "st.verilensiparis");
}

// Copies each listed query value unconverted; one query column may feed several row columns.
void alanlariAl(Satir& r, const QSqlQuery& q, std::initializer_list<std::pair<const char*, int>> alanlar)
{
    for (const auto& [ad, i] : alanlar) r[QLatin1String(ad)] = q.value(i);
}

// Advances i past all eighteen columns: the first fourteen are taken as text, DURUM as an int, the
// three stock figures as doubles.
void stokAlanlari(Satir& r, QSqlQuery& q, int i)
{
    static const char* adlar[] = {"FINISHKOD", "OEMNO", "OEM1", "OEM2", "OEM3", "OEM4", "URETICIKODU", "DIGERADI",
                                  "DPKOD", "MARKA", "MODEL", "ANAGRUP", "OZELKOD", "PKOD"};
    for (const char* a : adlar) r[QLatin1String(a)] = q.value(i++).toString();
    r[QStringLiteral("DURUM")] = q.value(i++).toInt();
    r[QStringLiteral("ELDEKI")] = q.value(i++).toDouble();
    r[QStringLiteral("ALINANSIPARIS")] = q.value(i++).toDouble();
    r[QStringLiteral("VERILENSIPARIS")] = q.value(i++).toDouble();
    // cagriYetkisi() is the empty Yetki, with personel false, outside a YetkiKapsami, so with no
    // call running the figures are cleared as well.
    if (!cagriYetkisi().personel)   // stock levels are the dealer's business: the columns stay, empty
        for (const char* a : {"ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS"}) r[QLatin1String(a)] = QVariant();
}

// Lays the row out in the table's column order by name: a column the row lacks gets a null
// QVariant, and row keys outside the columns are dropped.
void SatirTablosu::ekle(const Satir& r)
{
    QVector<QVariant> v;
    v.reserve(c_.size());
    for (const auto& c : c_) v << r.value(c.name);
    y_.satir(std::move(v));
}

namespace {

// The columns shared by the basket, the order detail and the balances, up to PKOD.
QVector<protocol::Column> ortakSutunlar(bool ilkFiyat, bool oemSirasi)
{
    // ILKFIYAT, when asked for, goes right after BIRIMFIYAT, so the position of every later column
    // depends on ilkFiyat.
    QVector<protocol::Column> c = {kDate("VERILISTARIHI"), kInt("SIRANO"), kInt("SIPARISNO"), kInt("CARINO"),
                                   kDateTime("TARIH"), kInt("AKTAR"), kInt("STOKNO"), kStr("BARKOD", 50),
                                   kStr("FINISHKOD", 50), kStr("OEMNO", 50), kStr("STOKADI", 100), kDbl("MIKTAR"),
                                   kDbl("BIRIMFIYAT")};
    if (ilkFiyat) c << kDbl("ILKFIYAT");
    c << kDbl("TUTAR") << kDbl("INDIRIMORANI1") << kDbl("INDIRIMORANI2") << kDbl("INDIRIMORANI3")
      << kDbl("INDIRIMTUTAR") << kDbl("NETBIRIMFIYAT") << kDbl("KDV") << kDbl("VERGITUTARI") << kDbl("NETTUTAR")
      << kStr("KUR", 5) << kDbl("KURTL") << kInt("VERENIDNO") << kStr("SAAT", 10) << kInt("TESLIMID")
      << kInt("KARGOID") << kStr("ACIKLAMA", 200) << kInt("IDNO") << kInt("VERENSIRANO") << kStr("VEREN", 50)
      << kStr("CARIKOD", 30) << kStr("CARIADI", 100);
    // Balance rows list OEM3 before OEM2; values are filled by name, so only their position
    // changes.
    if (oemSirasi) c << kStr("OEM1", 50) << kStr("OEM3", 50) << kStr("OEM2", 50) << kStr("OEM4", 50);
    else c << kStr("OEM1", 50) << kStr("OEM2", 50) << kStr("OEM3", 50) << kStr("OEM4", 50);
    c << kInt("STOK_STOKNO") << kStr("URETICIKODU", 50) << kStr("DIGERADI", 100) << kStr("DPKOD", 50)
      << kStr("MARKA", 50) << kStr("MODEL", 50) << kStr("ANAGRUP", 50) << kStr("OZELKOD", 50) << kStr("PKOD", 50);
    return c;
}

} // namespace

QVector<protocol::Column> sepetSutunlari()
{
    QVector<protocol::Column> c = {kInt("SEC")};
    c << ortakSutunlar(false, false);
    c << kInt("DURUM") << kDbl("KALAN") << kInt("K");
    // The line's availability band, and 1 when its quantity cannot come from stock.
    c << kStr("STOKBANDI", 30) << kInt("STOKUYARI");
    return c;
}

QVector<protocol::Column> siparisSatirSutunlari()
{
    QVector<protocol::Column> c = ortakSutunlar(false, false);
    c << kStr("TESLIM", 50) << kStr("KARGO", 50) << kDbl("TESLIMEDILEN") << kDbl("KALAN") << kInt("STOKHAR_NO")
      << kInt("DURUM");
    return c;
}

QVector<protocol::Column> bakiyeSutunlari()
{
    // Balance rows add ILKFIYAT and the stock figures ELDEKI, ALINANSIPARIS and VERILENSIPARIS,
    // which stokAlanlari blanks for a caller who is not personel.
    QVector<protocol::Column> c = ortakSutunlar(true, true);
    c << kStr("TESLIM", 50) << kStr("KARGO", 50) << kDbl("TESLIMEDILEN") << kDbl("KALAN") << kInt("STOKHAR_NO")
      << kDbl("ELDEKI") << kInt("DURUM") << kDbl("ALINANSIPARIS") << kDbl("VERILENSIPARIS");
    return c;
}

// Query positions are fixed below: 0 to 28 are the line, order, delivery, cargo and customer
// fields, and stokAlanlari reads the stock columns from 29, so a column added to the SELECT before
// stokSatirSecimi shifts every index after it. Rows come newest order first, lines in id order
// within an order.
std::shared_ptr<protocol::RowSet> siparisSatirlari(Veritabani& db, const QString& kosul, const QVariantList& p,
                                                   bool bakiye)
{
    SatirTablosu t(bakiye ? bakiyeSutunlari() : siparisSatirSutunlari());
    QSqlQuery q = db.sorgu(
        QStringLiteral("SELECT l.id, l.sepet_id, s.id, s.cari_id, l.tarih, l.saat, l.stok_id, l.barkod, l.stokadi, "
                       "l.miktar, l.teslim_edilen, l.iptal, l.birimfiyat, l.ilkfiyat, l.indirim1, l.indirim2, l.indirim3, "
                       "l.kdv, l.kur, l.kurtl, l.veren_id, l.veren, l.aciklama, s.teslim_id, s.kargo_cinsi_id, "
                       "COALESCE(tc.adi, ''), COALESCE(kc.adi, ''), c.kod, c.adi, ")
            + stokSatirSecimi()
            + QStringLiteral(" FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id JOIN stok st ON st.id = l.stok_id "
                             "JOIN cari c ON c.id = s.cari_id LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id "
                             "LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id WHERE ")
            + kosul + QStringLiteral(" ORDER BY s.id DESC, l.id"),
        p);
    while (q.next()) {
        Satir r;
        const double miktar = q.value(9).toDouble(), teslim = q.value(10).toDouble();
        const bool iptal = q.value(11).toInt() != 0;
        // A cancelled line has nothing left to deliver, and an over-delivery never goes negative:
        // miktar 5 with teslim 7 gives 0.
        const double kalan = iptal ? 0.0 : qMax(0.0, miktar - teslim);
        // Several row columns share a source: SIPARISNO and IDNO are the order id, STOKNO and
        // STOK_STOKNO the stock id, VERENIDNO and VERENSIRANO the giver's id; SIRANO is the line's
        // basket id.
        alanlariAl(r, q, {{"STOKHAR_NO", 0}, {"SIRANO", 1}, {"SIPARISNO", 2}, {"IDNO", 2}, {"CARINO", 3},
                          {"VERILISTARIHI", 4}, {"SAAT", 5}, {"STOKNO", 6}, {"STOK_STOKNO", 6}, {"BARKOD", 7},
                          {"STOKADI", 8}, {"KUR", 18}, {"KURTL", 19}, {"VERENIDNO", 20}, {"VERENSIRANO", 20},
                          {"VEREN", 21}, {"ACIKLAMA", 22}, {"TESLIM", 25}, {"KARGO", 26}, {"CARIKOD", 27},
                          {"CARIADI", 28}});
        // Date and time joined by one space, both taken as stored text.
        r[QStringLiteral("TARIH")] = q.value(4).toString() + QLatin1Char(' ') + q.value(5).toString();
        // A balance is worth what is still to be delivered.
        tutarlariYaz(r, bakiye ? kalan : miktar, q.value(12).toDouble(), q.value(14).toDouble(),
                     q.value(15).toDouble(), q.value(16).toDouble(), q.value(17).toDouble());
        // Must follow tutarlariYaz, which wrote the priced quantity: a balance row shows the full
        // ordered quantity while its amounts cover KALAN, so miktar 10 with teslim 4 prices 6
        // units and still shows 10.
        r[QStringLiteral("MIKTAR")] = miktar;
        // Set for order-detail rows too; their column list has no ILKFIYAT, so SatirTablosu::ekle
        // drops it.
        r[QStringLiteral("ILKFIYAT")] = q.value(13).toDouble();
        r[QStringLiteral("TESLIMID")] = q.value(23).toInt();
        r[QStringLiteral("KARGOID")] = q.value(24).toInt();
        r[QStringLiteral("AKTAR")] = 1;
        stokAlanlari(r, q, 29);
        r[QStringLiteral("TESLIMEDILEN")] = teslim;
        r[QStringLiteral("KALAN")] = kalan;
        t.ekle(r);
    }
    return t.tablo();
}

} // namespace dealer
