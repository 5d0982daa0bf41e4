// The server-side basket and the order made from it.
#include "dealer/methods/nesneler.h"
#include "dealer/store/satirlar.h"
#include "dealer/methods/yontemler.h"
#include "dealer/methods/yetki.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/store/stokbandi.h"

#include <cmath>

using namespace dealer;
using protocol::Value;

namespace {

// Upper bound for a line quantity, checked by miktarGecerli: 100000 is accepted, 100000.5 is
// refused.
constexpr double kAzamiMiktar = 100000;

// Builds one customer's basket as a table, one row per sepet line in id order. When satirlar is
// given, each row is also appended there so callers can read its fields by name. Columns 0 to 21
// are the explicit list, the stokSatirSecimi columns start at 22 and tedarikgun comes last, so the
// later fixed indexes depend on that selection's column order.
std::shared_ptr<protocol::RowSet> sepetTablosu(Veritabani& db, qint64 carino, QVector<Satir>* satirlar = nullptr)
{
    SatirTablosu t(sepetSutunlari());
    QSqlQuery q = db.sorgu(
        QStringLiteral("SELECT b.id, b.cari_id, b.stok_id, b.barkod, b.stokadi, b.miktar, b.kdv, b.birimfiyat, "
                       "b.indirim1, b.indirim2, b.indirim3, b.kur, b.kurtl, b.veren_id, b.veren, b.kampanya, b.sec, "
                       "b.tarih, b.saat, b.aciklama, c.kod, c.adi, ")
            + stokSatirSecimi()
            + QStringLiteral(", st.tedarikgun FROM sepet b JOIN stok st ON st.id = b.stok_id JOIN cari c ON c.id = b.cari_id "
                             "WHERE b.cari_id = ? ORDER BY b.id"),
        {carino});
    while (q.next()) {
        Satir r;
        // Each pair maps a row field to a query column, and two fields may share a column: STOKNO
        // and STOK_STOKNO both read column 2, and VERENIDNO and VERENSIRANO both read column 13.
        alanlariAl(r, q, {{"SIRANO", 0}, {"CARINO", 1}, {"STOKNO", 2}, {"STOK_STOKNO", 2}, {"BARKOD", 3}, {"STOKADI", 4},
                          {"KUR", 11}, {"KURTL", 12}, {"VERENIDNO", 13}, {"VERENSIRANO", 13}, {"VEREN", 14}, {"K", 15},
                          {"SEC", 16}, {"VERILISTARIHI", 17}, {"SAAT", 18}, {"ACIKLAMA", 19}, {"CARIKOD", 20},
                          {"CARIADI", 21}});
        // The argument order differs from the SELECT order: miktar (5), birimfiyat (7), the three
        // discounts (8 to 10), then kdv (6) last.
        tutarlariYaz(r, q.value(5).toDouble(), q.value(7).toDouble(), q.value(8).toDouble(), q.value(9).toDouble(),
                     q.value(10).toDouble(), q.value(6).toDouble());
        // TARIH joins the stored date and time with a space, for example "2024-01-05 14:30".
        r[QStringLiteral("TARIH")] = q.value(17).toString() + QLatin1Char(' ') + q.value(18).toString();
        // A basket line belongs to no order, delivery or cargo yet, so these order fields are
        // always 0 here.
        r[QStringLiteral("SIPARISNO")] = 0;
        r[QStringLiteral("IDNO")] = 0;
        r[QStringLiteral("AKTAR")] = 0;
        r[QStringLiteral("TESLIMID")] = 0;
        r[QStringLiteral("KARGOID")] = 0;
        stokAlanlari(r, q, 22);
        // Must come after stokAlanlari, which is what fills ELDEKI; KALAN simply mirrors it.
        r[QStringLiteral("KALAN")] = r.value(QStringLiteral("ELDEKI"));
        const int durum = q.value(36).toInt();
        const double eldeki = q.value(37).toDouble();
        r[QStringLiteral("STOKBANDI")] = stokBandi(durum, eldeki, q.value(40).toInt());
        // Compares the line's own quantity (column 5) with the stock state and amount on hand; 1
        // marks a line asking for more than stokYetersiz allows.
        r[QStringLiteral("STOKUYARI")] = stokYetersiz(durum, eldeki, q.value(5).toDouble()) ? 1 : 0;
        t.ekle(r);
        if (satirlar) satirlar->push_back(r);
    }
    return t.tablo();
}

// The price and discount that end up in sepet.birimfiyat and sepet.indirim1; both stay 0 when the
// stock is unknown.
struct SatirFiyati {
    double fiyat = 0, indirim = 0;
};

// Who may set a line's own price: sales staff and the dealer's own ("BDM") accounts; a price or
// discount they send that cannot stand is refused, never replaced by the list price.
// Everybody else gets the server's price for the customer, whatever the client sent.
SatirFiyati satirFiyati(Veritabani& db, const mivo::TSonucBilgisi& b, qint64 carino, qint64 stokno, double fiyat,
                        double indirim, double kdv, bool& bulundu)
{
    // The stock row is read first: when it is missing, bulundu is false and the caller writes
    // nothing.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT listefiyati, kdv, musteri_iskonto, kampanya, kampanyafiyati FROM stok WHERE id = ?"),
                           {stokno});
    bulundu = q.next();
    if (!bulundu) return {};
    Q_UNUSED(b);
    const bool serbest = cagriYetkisi().personel;   // from the account, not from the record sent
    if (serbest) {
        // The accepted range is a finite price from 0 up to but not including 1e9, and a finite
        // discount from 0 to 100. For example, a discount of 150 or a NaN price throws instead of
        // being stored.
        if (!(std::isfinite(fiyat) && fiyat >= 0 && fiyat < 1e9 && std::isfinite(indirim) && indirim >= 0 && indirim <= 100))
            throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("Geçersiz fiyat veya indirim oranı"));
        // Only the price is rounded with Yuvarla; the discount is kept exactly as sent.
        return {Yuvarla(fiyat), indirim};
    }
    // The price comes from the list price, VAT rate, this customer's discount, the musteri_iskonto
    // and kampanya flags, and the campaign price of the stock row.
    const Fiyat f = fiyatHesapla(q.value(0).toDouble(), q.value(1).toDouble(), cariIndirimi(db, carino),
                                 q.value(2).toInt() != 0, q.value(3).toInt() != 0, q.value(4).toDouble());
    Q_UNUSED(kdv);
    return {f.fiyat, f.indirim};
}

// The account name stored beside veren_id on basket and order rows.
QString verenAdi(Veritabani& db, int verenid)
{
    return db.tekDeger(QStringLiteral("SELECT adi FROM hesap WHERE id = ?"), {verenid}).toString();
}

// NaN, infinity, zero and negative quantities are refused, as is anything over kAzamiMiktar.
bool miktarGecerli(double m) { return std::isfinite(m) && m > 0 && m <= kAzamiMiktar; }

// Turns the customer's selected basket lines into one order; 0 when nothing was selected.
qint64 siparisYap(Veritabani& db, qint64 carino, QVariant teslim, QVariant kargo, QVariant firma,
                  const QString& aciklama, int verenid)
{
    qint64 sipNo = 0;
    // Everything below runs inside one db.islem call. An early return leaves sipNo at 0, which the
    // callers read as "no order".
    db.islem([&] {
        sipNo = 0;
        // An unknown customer makes no order.
        if (!db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE id = ?"), {carino}).isValid()) return;
        // Lock the lines on PostgreSQL, so two submissions cannot both take them.
        QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, stok_id, barkod, stokadi, miktar, kdv, birimfiyat, indirim1, "
                                              "indirim2, indirim3, kur, kurtl, veren_id, veren, aciklama FROM sepet "
                                              "WHERE cari_id = ? AND sec = 1 ORDER BY id")
                                   + (db.postgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                               {carino});
        // v holds all 15 selected columns in SELECT order, so v[2] is barkod, v[5] kdv, v[6]
        // birimfiyat and v[14] aciklama. The insert below relies on these positions.
        struct L { QVariantList v; qint64 id; qint64 stok; double miktar; };
        QVector<L> satirlar;
        while (q.next()) {
            L l;
            l.id = q.value(0).toLongLong();
            l.stok = q.value(1).toLongLong();
            l.miktar = q.value(4).toDouble();
            // 15 is the number of columns in the SELECT above; it must change with it.
            for (int i = 0; i < 15; ++i) l.v << q.value(i);
            satirlar << l;
        }
        // No selected line means no order header is written either.
        if (satirlar.isEmpty()) return;
        // Read once so the header and every line carry the same date and time.
        const QString tarih = bugun(), saat = saatMetni();
        const QString veren = verenAdi(db, verenid);
        // A new order starts with durum 0; db.ekle returns the new order's id, which every line
        // then references.
        sipNo = db.ekle(QStringLiteral("INSERT INTO siparis (cari_id, tarih, saat, durum, teslim_id, kargo_cinsi_id, "
                                       "kargo_firma_id, veren_id, veren, musteri_notu) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                        {carino, tarih, saat, teslim, kargo, firma, verenid, veren, aciklama});
        // For each line, in this order: remove the basket row, copy it into siparis_satir, then
        // add its quantity to the stock's alinansiparis.
        for (const L& l : satirlar) {
            const int silinen = db.sorgu(QStringLiteral("DELETE FROM sepet WHERE id = ?"), {l.id}).numRowsAffected();
            // Deleting exactly one row proves this submission took the line. Any other count
            // throws out of islem, so no order is made with a line another submission already
            // moved.
            if (silinen != 1) throw VeritabaniHatasi("basket line taken by another order");
            // The unit price v[6] fills both birimfiyat and ilkfiyat. sepet_id keeps the basket
            // line's id on the order line.
            db.calistir(QStringLiteral("INSERT INTO siparis_satir (siparis_id, sepet_id, stok_id, barkod, stokadi, miktar, "
                                       "birimfiyat, ilkfiyat, indirim1, indirim2, indirim3, kdv, kur, kurtl, veren_id, veren, "
                                       "tarih, saat, aciklama) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {sipNo, l.id, l.stok, l.v[2], l.v[3], l.miktar, l.v[6], l.v[6], l.v[7], l.v[8], l.v[9], l.v[5],
                         l.v[10], l.v[11], l.v[12], l.v[13], tarih, saat, l.v[14]});
            db.calistir(QStringLiteral("UPDATE stok SET alinansiparis = alinansiparis + ? WHERE id = ?"), {l.miktar, l.stok});
        }
    });
    return sipNo;
}

// The basket lines that match kosul deleted, each kept in sepet_silinen with why and by whom; how many went.
int sepettenSil(Veritabani& db, const QString& kosul, const QVariantList& p, const QString& neden, qint64 veren)
{
    int n = 0;
    db.islem([&] {
        // The archive copy and the delete use the same kosul and p inside one islem, so the
        // archived rows are the ones deleted. neden, veren and the current time come before p
        // because their placeholders precede the WHERE.
        db.calistir(QStringLiteral("INSERT INTO sepet_silinen (cari_id, sepet_id, stok_id, miktar, aciklama, veren_id, tarih) "
                                   "SELECT cari_id, id, stok_id, miktar, ?, ?, ? FROM sepet WHERE ")
                        + kosul,
                    QVariantList{neden, veren, simdi()} + p);
        // The returned count is the number of rows the DELETE removed.
        n = db.sorgu(QStringLiteral("DELETE FROM sepet WHERE ") + kosul, p).numRowsAffected();
    });
    return n;
}

// Gives the id back as a qint64 when a row with that id exists in tablo. An id of 0 or less gives
// an invalid value without a query, and so does a missing row. tablo is placed into the SQL text,
// and callers here pass fixed table names.
QVariant varsa(Veritabani& db, const char* tablo, int id)
{
    if (id <= 0) return {};
    const QVariant v = db.tekDeger(QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(QLatin1String(tablo)), {id});
    return v.isValid() ? QVariant(v.toLongLong()) : QVariant();
}

} // namespace

MIVO_YONTEM(SepetVer) { c.tablo(sepetTablosu(c.db, c.tam("carino"))); }

// Adds one line to a customer's basket and answers 1. It answers 0 when carino is 0 or less, the
// quantity is invalid, or the customer or stock does not exist. For sales staff, an out-of-range
// price throws from satirFiyati.
MIVO_YONTEM(SepetEkle)
{
    const mivo::TSonucBilgisi b = c.sb("bilgim");
    const qint64 carino = c.tam("carino"), stokno = c.tam("stokno");
    const double miktar = c.ondalik("miktar");
    // Checked before any database work starts.
    if (carino <= 0 || !miktarGecerli(miktar)) { c.sonuc(Value::int32(0)); return; }
    int sonuc = 0;
    c.db.islem([&] {
        sonuc = 0;
        if (!c.db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE id = ?"), {carino}).isValid()) return;
        bool var = false;
        const SatirFiyati f = satirFiyati(c.db, b, carino, stokno, c.ondalik("fiyat"), c.ondalik("indirim"), c.ondalik("kdv"), var);
        if (!var) return;
        // The line's barcode and name are the stock's: the texts the client sends (barkod, stokadi) are not kept.
        QSqlQuery st = c.db.sorgu(QStringLiteral("SELECT kdv, barkod, adi FROM stok WHERE id = ?"), {stokno});
        if (!st.next()) return;
        const QVariant kdv = st.value(0);
        const QString barkod = st.value(1).toString(), adi = st.value(2).toString();
        // Ends the stock read before the insert runs on the same connection.
        st.finish();
        // A new line starts selected (sec = 1). kampanya is 1 only when k is above 0. VAT comes
        // from the stock, and barcode and name are cut to 100 and 200 characters.
        c.db.calistir(QStringLiteral("INSERT INTO sepet (cari_id, stok_id, barkod, stokadi, miktar, kdv, birimfiyat, indirim1, "
                                     "veren_id, veren, kampanya, sec, tarih, saat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                      {carino, stokno, barkod.left(100), adi.left(200), miktar, kdv.toDouble(), f.fiyat, f.indirim,
                       c.tam("verenid"), verenAdi(c.db, c.tam("verenid")), c.tam("k") > 0 ? 1 : 0, bugun(), saatMetni()});
        sonuc = 1;
    });
    c.sonuc(Value::int32(sonuc));
}

// Changes the quantity of a basket line and prices it again for the line's own stock. The line
// must belong to carino. The answer is 1 only when exactly one row was updated.
MIVO_YONTEM(SepetGuncelle)
{
    const mivo::TSonucBilgisi b = c.sb("bilgim");
    const qint64 carino = c.tam("carino"), sirano = c.tam("_sepetsirano");
    const double miktar = c.ondalik("miktar");
    if (!miktarGecerli(miktar)) { c.sonuc(Value::int32(0)); return; }
    int sonuc = 0;
    c.db.islem([&] {
        sonuc = 0;
        // Finding the line by both id and cari_id keeps one customer from reaching another's line;
        // a missing match answers 0.
        const QVariant stok = c.db.tekDeger(QStringLiteral("SELECT stok_id FROM sepet WHERE id = ? AND cari_id = ?"),
                                            {sirano, carino});
        if (!stok.isValid()) return;
        bool var = false;
        const SatirFiyati f = satirFiyati(c.db, b, carino, stok.toLongLong(), c.ondalik("fiyat"), c.ondalik("indirim"), c.ondalik("kdv"), var);
        if (!var) return;
        sonuc = c.db.sorgu(QStringLiteral("UPDATE sepet SET miktar = ?, birimfiyat = ?, indirim1 = ?, veren_id = ?, veren = ? "
                                          "WHERE id = ? AND cari_id = ?"),
                           {miktar, f.fiyat, f.indirim, c.tam("verenid"), verenAdi(c.db, c.tam("verenid")), sirano, carino})
                     .numRowsAffected() == 1 ? 1 : 0;
    });
    c.sonuc(Value::int32(sonuc));
}

// Empties the customer's basket from the bilgi record. Every line is archived with the reason
// "Hepsini Sil" and the caller's Sirano, and the answer is how many lines went.
MIVO_YONTEM(SepetHepsiniSil)
{
    const mivo::TSonucBilgisi b = c.sb("bilgi");
    c.sonuc(Value::int32(sepettenSil(c.db, QStringLiteral("cari_id = ?"), {b.CARINO()}, QStringLiteral("Hepsini Sil"),
                                     b.Sirano())));
}

// Deletes one line of the caller's basket, archiving it with the given reason cut to 500
// characters. The answer is 1 only when exactly one line was removed.
MIVO_YONTEM(SepetSatirSil)
{
    const mivo::TSonucBilgisi b = c.sb("bilgi");
    const int n = sepettenSil(c.db, QStringLiteral("id = ? AND cari_id = ?"), {c.tam("satirno"), b.CARINO()}, c.metin("aciklamam").left(500),
                              b.Sirano());
    c.sonuc(Value::int32(n == 1 ? 1 : 0));
}

MIVO_YONTEM(SepetSecimGuncelle)
{
    c.db.islem([&] {
        // Any non-zero secim is stored as 1. Only selected lines (sec = 1) are taken by
        // siparisYap.
        c.db.calistir(QStringLiteral("UPDATE sepet SET sec = ? WHERE id = ?"), {c.tam("secim") != 0 ? 1 : 0, c.tam("sirano")});
    });
}

// Answers false when carino is 0 or less, or when any of the delivery, cargo or cargo firm ids
// does not exist. Otherwise it answers true only when an order was made, that is, when the
// customer exists and has selected lines.
MIVO_YONTEM(SiparisKaydet)
{
    const qint64 carino = c.tam("_carino");
    if (carino <= 0) { c.sonuc(Value::boolean(false)); return; }
    const QVariant teslim = varsa(c.db, "teslim_cinsi", c.tam("_teslim"));
    const QVariant kargo = varsa(c.db, "kargo_cinsi", c.tam("_kargo"));
    const QVariant firma = varsa(c.db, "kargo_firma", c.tam("_kargoyeni"));
    if (!teslim.isValid() || !kargo.isValid() || !firma.isValid()) { c.sonuc(Value::boolean(false)); return; }
    // The customer's note is cut to 4000 characters before it is stored.
    const qint64 no = siparisYap(c.db, carino, teslim, kargo, firma, c.metin("_aciklama").left(4000), c.tam("_verenid"));
    c.sonuc(Value::boolean(no > 0));
}

// The selected basket of customer idnosu as an order with the first delivery and cargo kinds.
MIVO_YONTEM(MobilSiparisKaydet)
{
    // "First" means the lowest sira, with ties broken by id. The firm is looked up only when a
    // cargo kind was found, among that kind's firms.
    const QVariant teslim = c.db.tekDeger(QStringLiteral("SELECT id FROM teslim_cinsi ORDER BY sira, id LIMIT 1"));
    const QVariant kargo = c.db.tekDeger(QStringLiteral("SELECT id FROM kargo_cinsi ORDER BY sira, id LIMIT 1"));
    const QVariant firma = kargo.isValid()
        ? c.db.tekDeger(QStringLiteral("SELECT id FROM kargo_firma WHERE kargo_cinsi_id = ? ORDER BY sira, id LIMIT 1"), {kargo})
        : QVariant();
    const qint64 no = siparisYap(c.db, c.tam("idnosu"), teslim, kargo, firma, QStringLiteral("Mobil sipariş"), 0);
    // Answers the new order number, or 0 when nothing was made.
    c.sonuc(Value::int32(int(no)));
}

// Reuses sepetTablosu for the rows and discards the table it builds, then copies each row into a
// TMobilSepet.
MIVO_YONTEM(SepetMobilVer)
{
    QVector<Satir> satirlar;
    sepetTablosu(c.db, c.tam("carino"), &satirlar);
    QVector<TMobilSepet> v;
    for (const Satir& r : satirlar) {
        TMobilSepet m;
        auto s = [&](const char* a) { return r.value(QLatin1String(a)).toString(); };
        auto d = [&](const char* a) { return r.value(QLatin1String(a)).toDouble(); };
        auto i = [&](const char* a) { return r.value(QLatin1String(a)).toInt(); };
        m.SetSIRANO(i("SIRANO")); m.SetStokNo(i("STOKNO")); m.SetSTOK_STOKNO(i("STOKNO"));
        // The date is taken from the first 10 characters of VERILISTARIHI, read as yyyy-MM-dd.
        // Text in any other form gives an invalid QDate.
        m.SetTARIH(QDate::fromString(s("VERILISTARIHI").left(10), QStringLiteral("yyyy-MM-dd")));
        m.SetVERILISTARIHI(m.TARIH());
        m.SetCARIADI(s("CARIADI")); m.SetCARIKOD(s("CARIKOD")); m.SetCARINO(i("CARINO"));
        m.SetDurum(i("DURUM")); m.SetMIKTAR(d("MIKTAR")); m.SetVERENIDNO(i("VERENIDNO")); m.SetVERENSIRANO(i("VERENIDNO"));
        m.SetNETTUTAR(d("NETTUTAR")); m.SetKDV(d("KDV")); m.SetVERGITUTARI(d("VERGITUTARI"));
        // Computed here as rounded net plus tax, not read from the row.
        m.SetKDVLITUTAR(Yuvarla(m.NETTUTAR() + m.VERGITUTARI()));
        m.SetSAAT(s("SAAT")); m.SetPKod(s("PKOD")); m.SetMODEL(s("MODEL")); m.SetINDIRIMTUTAR(d("INDIRIMTUTAR"));
        m.SetBIRIMFIYAT(d("BIRIMFIYAT")); m.SetSEC(i("SEC")); m.SetOEM1(s("OEM1")); m.SetOEM2(s("OEM2"));
        m.SetOEM3(s("OEM3")); m.SetOEM4(s("OEM4")); m.SetAnaGrup(s("ANAGRUP")); m.SetMARKA(s("MARKA"));
        m.SetVEREN(s("VEREN")); m.SetSTOKADI(s("STOKADI")); m.SetINDIRIMORANI1(d("INDIRIMORANI1"));
        m.SetINDIRIMORANI2(d("INDIRIMORANI2")); m.SetINDIRIMORANI3(d("INDIRIMORANI3")); m.SetKUR(s("KUR"));
        m.SetKURTL(d("KURTL")); m.SetOzelKod(s("OZELKOD")); m.SetDpKod(s("DPKOD")); m.SetDIGERADI(s("DIGERADI"));
        m.SetBarkod(s("BARKOD")); m.SetTUTAR(d("TUTAR")); m.SetURETICIKODU(s("URETICIKODU")); m.SetKalan(d("KALAN"));
        m.SetFINISHKOD(s("FINISHKOD")); m.SetNETBIRIMFIYAT(d("NETBIRIMFIYAT")); m.SetOemNo(s("OEMNO"));
        v << m;
    }
    // The list is sent as JSON under the type name and the FList field.
    c.sonuc(Value::json(ListeJson("mobilstokunit.TMobilSepetler", "FList", v)));
}
