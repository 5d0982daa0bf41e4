// Statements, invoices and collections.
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

// The statement rows with the running balance the client recomputes (and others may use).
void ekstre(Cagri& c, qint64 carino, const QString& bas, const QString& son)
{
    // Twelve columns in the order both queries produce them. The running-balance lambda writes
    // BAKIYE and D by position (7 and 8), and reads BORC and ALACAK at 4 and 5, so inserting a
    // column before them shifts those indexes.
    TabloYapici y({kInt("CARINO"), kDate("TARIH"), kStr("TURADI", 50), kStr("EVRAK", 30), kDbl("BORC"), kDbl("ALACAK"),
                   kStr("KUR", 5), kDbl("BAKIYE"), kStr("D", 1), kInt("IDNO"), kStr("ACIKLAMA", 200), kInt("VADE")});
    // Running balance shared by the carry-forward row and every fetched row. It starts at 0, so
    // without a start date the first row's BAKIYE is just its own debit minus credit.
    double bakiye = 0;
    // Runs once per row, in row order. It adds BORC minus ALACAK, stores the rounded total in
    // BAKIYE, and sets D to "B" above 0.004, "A" below -0.004 and a blank in between, so a
    // floating residue such as 0.003 reads as settled. Example: rows 100/0 then 0/150 give 100 "B"
    // and then -50 "A".
    auto yuruyen = [&](QVector<QVariant>& r) {
        bakiye += r[4].toDouble() - r[5].toDouble();
        r[7] = Yuvarla(bakiye);
        r[8] = bakiye > 0.004 ? QStringLiteral("B") : bakiye < -0.004 ? QStringLiteral("A") : QStringLiteral(" ");
    };
    // The filter text and its parameter list grow together. Each appended clause adds one
    // placeholder, and its value is appended to p in the same order.
    QString kosul = QStringLiteral("cari_id = ?");
    QVariantList p{carino};
    // With a start date, everything before it collapses into one "Devir" row dated at the start,
    // so the period's running balance continues from the opening position instead of 0.
    if (!bas.isEmpty()) {
        // Sums every movement strictly before the start date. COALESCE makes an account with no
        // earlier movement return 0 and 0 instead of nulls.
        QSqlQuery d = c.db.sorgu(QStringLiteral("SELECT COALESCE(SUM(borc), 0), COALESCE(SUM(alacak), 0) FROM cari_hareket "
                                                "WHERE cari_id = ? AND tarih < ?"),
                                 {carino, bas});
        // An aggregate without GROUP BY yields exactly one row, so the result of next() is not
        // checked.
        d.next();
        const double b = d.value(0).toDouble(), a = d.value(1).toDouble();
        // No carry row when nothing came before the period. Equal non-zero sums still produce a
        // row, with 0 on both sides.
        if (b != 0 || a != 0) {
            // Only the net amount goes on one side: debits 500 and credits 200 give BORC 300 and
            // ALACAK 0. The BAKIYE 0 and blank D are placeholders that yuruyen overwrites.
            QVector<QVariant> devir{carino, bas, QStringLiteral("Devir"), QString(), b > a ? Yuvarla(b - a) : 0.0,
                                    a > b ? Yuvarla(a - b) : 0.0, QStringLiteral("TL"), 0.0, QString(), 0,
                                    QStringLiteral("Önceki dönemden devir"), 0};
            // Passing the carry row through yuruyen seeds bakiye, so the first period row
            // continues from the carried amount.
            yuruyen(devir);
            y.satir(std::move(devir));
        }
        // The inclusive lower bound pairs with the strict "tarih < ?" of the carry sum. Each
        // movement therefore lands either in the carry row or in the period, never both and never
        // neither.
        kosul += QStringLiteral(" AND tarih >= ?");
        p << bas;
    }
    // The end date is inclusive. An empty end leaves the statement open up to the latest movement.
    if (!son.isEmpty()) {
        kosul += QStringLiteral(" AND tarih <= ?");
        p << son;
    }
    // The constant 0 and ' ' only hold the BAKIYE and D positions until yuruyen fills them.
    // Ordering by date and then id fixes the sequence the balance accumulates in, so same-day
    // movements keep their entry order.
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT cari_id, tarih, turadi, evrakno, borc, alacak, kur, 0, ' ', id, aciklama, vade "
                                            "FROM cari_hareket WHERE ")
                                 + kosul + QStringLiteral(" ORDER BY tarih, id"),
                             p);
    // Each fetched row passes through yuruyen before it is stored, continuing from the carry row
    // if one was added.
    y.ekle(q, yuruyen);
    c.tablo(y.tablo());
}


} // namespace

namespace dealer {
// Runs every line of the movement through satirTutari, with 0 in the third discount position. Each
// total is rounded after every addition, so it equals a line-by-line rounded sum rather than one
// sum rounded at the end.
FaturaToplam faturaToplami(Veritabani& db, qint64 hareket)
{
    FaturaToplam t;
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT miktar, birimfiyat, indirim1, indirim2, kdv, masraf FROM fatura_satir "
                                          "WHERE hareket_id = ? ORDER BY id"),
                           {hareket});
    // A movement with no invoice lines leaves every total at its default.
    while (q.next()) {
        const SatirTutari s = satirTutari(q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                                          q.value(3).toDouble(), 0, q.value(4).toDouble(), q.value(5).toDouble());
        t.toplam = Yuvarla(t.toplam + s.tutar);
        t.indirim = Yuvarla(t.indirim + s.indirimTutar);
        t.matrah = Yuvarla(t.matrah + s.netTutar);
        t.kdv = Yuvarla(t.kdv + s.vergi);
    }
    // The grand total is the rounded taxable base plus the rounded tax, so it follows whatever
    // satirTutari puts into netTutar and vergi.
    t.genel = Yuvarla(t.matrah + t.kdv);
    return t;
}
} // namespace dealer

// Whole history: with both bounds empty, ekstre adds no carry row and no date filter.
MIVO_YONTEM(CariEkstreVer) { ekstre(c, c.tam("carino"), {}, {}); }

MIVO_YONTEM(CariEkstreVer2)
{
    // Both dates arrive as day counts. A value that does not convert to a valid QDate becomes an
    // empty string, which drops that bound in ekstre.
    const QDate b = gunSayisindan(c.ondalik("TARIH1")), s = gunSayisindan(c.ondalik("TARIH2"));
    ekstre(c, c.tam("carino"), b.isValid() ? b.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
           s.isValid() ? s.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

// The balance carried into a period starting at tarih1.
MIVO_YONTEM(CariEkstreVer2Baslik)
{
    // Without a valid start date the cut-off is 9999-12-31, so the sums cover all movements and
    // the row shows the current position.
    const QDate d = gunSayisindan(c.ondalik("tarih1"));
    const QString t = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("9999-12-31");
    TabloYapici y({kInt("CARINO"), kDate("TARIH"), kDbl("BORC"), kDbl("ALACAK"), kDbl("BAKIYE"), kStr("D", 1)});
    // The same strict "before" sum as ekstre's carry row, so this header agrees with that row's
    // net amount.
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT COALESCE(SUM(borc), 0), COALESCE(SUM(alacak), 0) FROM cari_hareket "
                                            "WHERE cari_id = ? AND tarih < ?"),
                             {c.tam("carino"), t});
    q.next();
    // The debit and credit sums are rounded before subtracting, and the difference is rounded
    // again. D is blank only when that rounded result is exactly 0.
    const double b = Yuvarla(q.value(0).toDouble()), a = Yuvarla(q.value(1).toDouble());
    const double k = Yuvarla(b - a);
    // Exactly one row is always returned, even for an account with no movements: 0, 0, 0 and a
    // blank D.
    y.satir({c.tam("carino"), t, b, a, k, k > 0 ? QStringLiteral("B") : k < 0 ? QStringLiteral("A") : QStringLiteral(" ")});
    c.tablo(y.tablo());
}

// One invoice's lines in the client's wide layout. Some columns come from a single joined query,
// and the rest get fixed values.
MIVO_YONTEM(FaturaGetir)
{
    QVector<protocol::Column> k = {
        kStr("OEMNO", 50), kStr("STOKADI", 100), kStr("FINISHKOD", 50), kStr("MARKA", 50), kStr("MODEL", 50),
        kStr("ANAGRUP", 50), kStr("OZELKOD", 50), kStr("BIRIM", 10), kStr("BARKOD", 50), kDate("STOKHAR_HAREKETTARIHI"),
        kStr("STOKHAR_HAREKETTIPI2", 50), kStr("EVRAKNO", 30), kDbl("STOKHAR_MIKTAR"), kDbl("STOKHAR_TLBIRIMFIYATI"),
        kDbl("STOKHAR_TLVERGI"), kDbl("STOKHAR_TLTUTAR"), kDbl("STOKHAR_INDIRIM1"), kDbl("STOKHAR_INDIRIM2"),
        kDbl("STOKHAR_INDIRIM3"), kDbl("STOKHAR_INDIRIM4"), kDbl("STOKHAR_INDIRIM5"), kDbl("STOKHAR_INDIRIM6"),
        kDbl("STOKHAR_INDIRIM7"), kDbl("STOKHAR_INDIRIM8"), kDbl("STOKHAR_DOVIZBIRIMFIYATI"), kDbl("STOKHAR_DOVIZVERGI"),
        kDbl("STOKHAR_DOVIZTUTAR"), kStr("IRSALIYEEVRAKNO", 30), kDate("STOKHAR_IRSTARIHI"), kDbl("KDV"),
        kStr("STOKHAR_PARTI", 20), kStr("STOKHAR_BEDEN", 20), kStr("STOKHAR_RENK", 20), kStr("SATIRACIKLMASI", 200),
        kDbl("STOKHAR_TOPLAMINDIRIM"), kDbl("STOKHAR_MASRAF1"), kDbl("STOKHAR_MASRAF2"), kDbl("STOKHAR_TOPLAMMASRAF"),
        kDbl("STOKHAR_DOVIZTOPLAMINDIRIM"), kDbl("STOKHAR_DOVIZTOPLAMMASRAF"), kStr("STOKHAR_SAAT", 10),
        kDbl("STOKHAR_NETTLBIRIMFIYATI"), kDbl("STOKHAR_NETDOVIZBIRIMFIYATI"), kDbl("STOKHAR_NETTLTUTAR"),
        kDbl("STOKHAR_NETDOVIZTUTAR"), kDbl("STOKHAR_KURTL"), kInt("STOKHAR_VADE"), kInt("SIPARISTIPI"),
        kStr("SIPARISEVRAKNO", 30), kDate("SIPARISTARIHI"), kInt("IRSALIYETIPINO"), kStr("IRSALIYETIP2", 30),
        kStr("STOKCARIKOD", 30), kInt("SUBE_NO"), kInt("STOKHAR_CARINO"), kStr("KUR_KURSIMGE", 5), kStr("SATICIADI", 50),
        kStr("URETICIKODU", 50), kStr("DPKOD", 50), kStr("ENADI", 100), kStr("PKOD", 50), kStr("BELGENO", 30),
        kInt("IDNO")};
    // Rows below are filled by column name, so each key must match a name in k exactly.
    SatirTablosu t(k);
    QString sql = QStringLiteral(
        "SELECT st.oemno, st.adi, st.kod, st.marka, st.model, st.anagrup, st.ozelkod, st.birim, st.barkod, h.tarih, "
        "h.turadi, h.evrakno, f.miktar, f.birimfiyat, f.indirim1, f.indirim2, f.kdv, f.masraf, f.irsaliyeno, h.saat, "
        "h.vade, f.siparis_id, COALESCE(sp.tarih, ''), c.kod, h.cari_id, COALESCE(sa.adi, ''), st.ureticikodu, st.dpkod, "
        "st.digeradi, st.pkod, f.id, f.aciklama, h.kurtl "
        "FROM fatura_satir f JOIN cari_hareket h ON h.id = f.hareket_id JOIN stok st ON st.id = f.stok_id "
        "JOIN cari c ON c.id = h.cari_id LEFT JOIN satici sa ON sa.id = h.satici_id "
        "LEFT JOIN siparis sp ON sp.id = f.siparis_id WHERE h.id = ?");
    // Builds the parameters for the movement id given in idnosu, and can extend sql with a
    // condition on h.cari_id. That is why ORDER BY is appended only afterwards.
    const QVariantList p = musteriyeGore(c, "idnosu", sql, "h.cari_id");
    QSqlQuery q = c.db.sorgu(sql + QStringLiteral(" ORDER BY f.id"), p);
    while (q.next()) {
        Satir r;
        // The first nine select columns map one-to-one onto these names.
        const char* ad[] = {"OEMNO", "STOKADI", "FINISHKOD", "MARKA", "MODEL", "ANAGRUP", "OZELKOD", "BIRIM", "BARKOD"};
        for (int i = 0; i < 9; ++i) r[QLatin1String(ad[i])] = q.value(i);
        r[QStringLiteral("STOKHAR_HAREKETTARIHI")] = q.value(9);
        r[QStringLiteral("STOKHAR_HAREKETTIPI2")] = q.value(10);
        r[QStringLiteral("EVRAKNO")] = q.value(11);
        // Amounts are recomputed from quantity, price, two discounts, VAT rate and expense with
        // satirTutari, using the same inputs faturaToplami uses for FaturaAltGetir.
        const double m = q.value(12).toDouble(), f = q.value(13).toDouble();
        const double i1 = q.value(14).toDouble(), i2 = q.value(15).toDouble(), kdv = q.value(16).toDouble();
        const double masraf = q.value(17).toDouble();
        const SatirTutari s = satirTutari(m, f, i1, i2, 0, kdv, masraf);
        r[QStringLiteral("STOKHAR_MIKTAR")] = m;
        r[QStringLiteral("STOKHAR_TLBIRIMFIYATI")] = f;
        r[QStringLiteral("STOKHAR_TLTUTAR")] = s.tutar;
        r[QStringLiteral("STOKHAR_INDIRIM1")] = i1;
        r[QStringLiteral("STOKHAR_INDIRIM2")] = i2;
        // Only two discount levels are stored, so levels 3 to 8 are always 0.
        for (int i = 3; i <= 8; ++i) r[QStringLiteral("STOKHAR_INDIRIM%1").arg(i)] = 0.0;
        r[QStringLiteral("STOKHAR_TLVERGI")] = s.vergi;
        r[QStringLiteral("KDV")] = kdv;
        r[QStringLiteral("STOKHAR_TOPLAMINDIRIM")] = s.indirimTutar;
        r[QStringLiteral("STOKHAR_MASRAF1")] = 0.0;
        r[QStringLiteral("STOKHAR_MASRAF2")] = 0.0;
        r[QStringLiteral("STOKHAR_TOPLAMMASRAF")] = masraf;
        r[QStringLiteral("STOKHAR_NETTLBIRIMFIYATI")] = s.netBirim;
        r[QStringLiteral("STOKHAR_NETTLTUTAR")] = s.netTutar;
        // Every foreign-currency amount is 0, matching the currency symbol fixed to TL below.
        for (const char* d : {"STOKHAR_DOVIZBIRIMFIYATI", "STOKHAR_DOVIZVERGI", "STOKHAR_DOVIZTUTAR",
                              "STOKHAR_DOVIZTOPLAMINDIRIM", "STOKHAR_DOVIZTOPLAMMASRAF", "STOKHAR_NETDOVIZBIRIMFIYATI",
                              "STOKHAR_NETDOVIZTUTAR"})
            r[QLatin1String(d)] = 0.0;
        r[QStringLiteral("IRSALIYEEVRAKNO")] = q.value(18);
        // No separate dispatch-note date is selected, so the movement date (select column 9) fills
        // it.
        r[QStringLiteral("STOKHAR_IRSTARIHI")] = q.value(9);
        r[QStringLiteral("STOKHAR_SAAT")] = q.value(19);
        r[QStringLiteral("STOKHAR_VADE")] = q.value(20);
        r[QStringLiteral("SIPARISTIPI")] = 1;
        // The order document number is the order's id as text. It is empty when the line's order
        // id is 0 or null.
        r[QStringLiteral("SIPARISEVRAKNO")] = q.value(21).toLongLong() > 0 ? QString::number(q.value(21).toLongLong()) : QString();
        r[QStringLiteral("SIPARISTARIHI")] = q.value(22);
        r[QStringLiteral("IRSALIYETIPINO")] = 1;
        r[QStringLiteral("IRSALIYETIP2")] = QStringLiteral("Satış İrsaliyesi");
        r[QStringLiteral("STOKCARIKOD")] = q.value(23);
        r[QStringLiteral("SUBE_NO")] = 1;
        r[QStringLiteral("STOKHAR_CARINO")] = q.value(24);
        r[QStringLiteral("KUR_KURSIMGE")] = QStringLiteral("TL");
        // Column 32 is h.kurtl, the last column selected, which breaks the otherwise sequential
        // reading.
        r[QStringLiteral("STOKHAR_KURTL")] = q.value(32);
        r[QStringLiteral("SATICIADI")] = q.value(25);
        r[QStringLiteral("URETICIKODU")] = q.value(26);
        r[QStringLiteral("DPKOD")] = q.value(27);
        r[QStringLiteral("ENADI")] = q.value(28);
        r[QStringLiteral("PKOD")] = q.value(29);
        // BELGENO repeats EVRAKNO (select column 11).
        r[QStringLiteral("BELGENO")] = q.value(11);
        r[QStringLiteral("IDNO")] = q.value(30);
        r[QStringLiteral("SATIRACIKLMASI")] = q.value(31);
        r[QStringLiteral("STOKHAR_PARTI")] = QString();
        r[QStringLiteral("STOKHAR_BEDEN")] = QString();
        r[QStringLiteral("STOKHAR_RENK")] = QString();
        t.ekle(r);
    }
    c.tablo(t.tablo());
}

// Totals for one movement. An id with no movement row yields an empty table rather than a row of
// zeros.
MIVO_YONTEM(FaturaAltGetir)
{
    TabloYapici y({kDbl("TOPLAM"), kDbl("TOPLAMINDIRIM"), kDbl("MATRAH"), kDbl("KDVTUTAR"), kDbl("KDVDAHIL"), kInt("IDNO")});
    if (c.db.tekDeger(QStringLiteral("SELECT id FROM cari_hareket WHERE id = ?"), {c.tam("idnosu")}).isValid()) {
        // An existing movement with no invoice lines still gets one row, with every amount 0.
        const FaturaToplam t = faturaToplami(c.db, c.tam("idnosu"));
        y.satir({t.toplam, t.indirim, t.matrah, t.kdv, t.genel, c.tam("idnosu")});
    }
    c.tablo(y.tablo());
}

// Payment lines of one collection movement, in stored order. An unknown id gives an empty table.
MIVO_YONTEM(Tahsilat)
{
    c.tablo(sorguTablosu(c.db,
                         {kDate("Tarih"), kStr("Türü", 30), kStr("Cins", 30), kStr("EvrakNo", 30), kDate("Vade"),
                          kDbl("Tutar"), kStr("Kur", 5), kDbl("KurTL"), kStr("Açıklama", 200), kDbl("Döviz Tutar"),
                          kStr("Ref", 30), kStr("Saat", 10)},
                         QStringLiteral("SELECT tarih, tur, cins, evrakno, vade, tutar, kur, kurtl, aciklama, doviztutar, "
                                        "ref, saat FROM tahsilat_satir WHERE hareket_id = ? ORDER BY id"),
                         {c.tam("idnosu")}));
}
