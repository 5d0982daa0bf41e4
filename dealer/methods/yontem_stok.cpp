// Stock search, product lists, stock pictures and the mobile stock records.
#include "dealer/methods/nesneler.h"
#include "dealer/store/arama.h"
#include "dealer/store/metinbicimi.h"
#include "dealer/store/fiyat.h"
#include "dealer/methods/stoklistesi.h"
#include "dealer/methods/yontemler.h"

#include <QBuffer>
#include <QImage>

using namespace dealer;
using protocol::Value;

namespace {

// kAzamiSatir is also the upper bound mobilAra puts on a page size, so a request for 50000 stocks
// gets at most 10000.
constexpr int kAzamiSatir = 10000;   // a search answers with at most this many stocks

// The customer's discount is looked up once per list and handed to stokListesi, which builds the
// table for the list type t. Every list in this file goes through here.
void stokListesiCik(Cagri& c, const QString& sql, const QVariantList& p, StokListeTuru t, qint64 carino)
{
    const double ind = cariIndirimi(c.db, carino);
    HazirSorgu q = c.db.hazir(sql, p);
    c.sonuc(stokListesi(q, t, ind));
}

// stokAramaSql builds the statement and its parameters from the free search text, capped at
// kAzamiSatir rows.
void stokArama(Cagri& c, const QString& metin, qint64 carino)
{
    const SorguMetni m = stokAramaSql(c.db, metin, kAzamiSatir);
    stokListesiCik(c, m.sql, m.p, StokListeTuru::Arama, carino);
}

// Newest first by eklenme; when two stocks were added at the same moment, the higher id comes
// first, so the order stays the same between calls.
void yeniler(Cagri& c, qint64 carino)
{
    stokListesiCik(c, QStringLiteral("SELECT ") + stokSecimi()
                         + QStringLiteral(" FROM stok s WHERE s.yeni = 1 ORDER BY s.eklenme DESC, s.id DESC LIMIT ?"),
                   {kAzamiSatir}, StokListeTuru::Yeni, carino);
}

// Campaign stocks are ordered by main group, then by code.
void kampanyalilar(Cagri& c, qint64 carino)
{
    stokListesiCik(c, QStringLiteral("SELECT ") + stokSecimi()
                         + QStringLiteral(" FROM stok s WHERE s.kampanya = 1 ORDER BY s.anagrup, s.kod LIMIT ?"),
                   {kAzamiSatir}, StokListeTuru::Kampanya, carino);
}

// The bytes are found through the stock's resim_id and returned as stored in resim.veri, without
// decoding.
QByteArray stokResmi(Veritabani& db, int stokno)
{
    return db.tekDeger(QStringLiteral("SELECT r.veri FROM stok s JOIN resim r ON r.id = s.resim_id WHERE s.id = ?"),
                       {stokno}).toByteArray();
}

// Makes a thumbnail of any image format QImage can read. Undecodable or empty input gives an empty
// array. Otherwise the image is fitted into 160×120 with its aspect ratio kept and saved as JPEG
// at quality 80. For example, 800×400 is scaled by min(0.2, 0.3) = 0.2 to 160×80.
QByteArray kucukResim(const QByteArray& b)
{
    QImage im;
    if (!im.loadFromData(b)) return {};
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    im.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buf, "JPEG", 80);
    return out;
}

// Reads the row by column position, so the indexes must match the order of stokSecimi(). Columns
// between the ones read here are skipped.
TMobilStok mobilStok(QSqlQuery& q, double cariInd, bool resimli, Veritabani& db)
{
    // Columns of stokSecimi().
    TMobilStok m;
    m.SetStokNo(q.value(0).toInt());
    m.SetKod(q.value(1).toString());
    m.SetBarkod(q.value(2).toString());
    m.SetBarkodNo(q.value(3).toInt());
    m.SetAdi(q.value(4).toString());
    m.SetOemNo(q.value(10).toString());
    m.SetUreticiKod(q.value(11).toString());
    m.SetDpKod(q.value(12).toString());
    m.SetPKod(q.value(13).toString());
    m.SetOzelKod(q.value(14).toString());
    m.SetAnaGrup(q.value(17).toString());
    m.SetAltGrup(q.value(18).toString());
    m.SetBirim(q.value(19).toString());
    m.SetKDV(q.value(20).toDouble());
    m.SetListeFiyati(q.value(21).toDouble());
    m.SetYeni(q.value(25).toInt());
    m.SetKampnayali(q.value(26).toInt());
    m.SetKampanyaliFiyat(q.value(27).toDouble());
    m.SetDurum(q.value(29).toInt());
    m.SetKalan(q.value(30).toDouble());
    m.SetAlinanSiparis(q.value(31).toDouble());
    m.SetVerilenSiparis(q.value(32).toDouble());
    // The price fields come from list price, VAT, the customer's discount, whether column 24 is
    // non-zero, and the campaign flag and price. Both IndirimOran and Isk1 receive the same
    // discount.
    const Fiyat f = fiyatHesapla(m.ListeFiyati(), m.KDV(), cariInd, q.value(24).toInt() != 0, m.Kampnayali() != 0,
                                 m.KampanyaliFiyat());
    m.SetFiyat(f.fiyat);
    m.SetIndirimOran(f.indirim);
    m.SetIsk1(f.indirim);
    m.SetNetFiyat(f.net);
    m.SetKDVliFiyat(f.kdvDahil);
    // mobilAra passes false, so search pages carry no pictures; MobilStokNoAra passes true.
    // ResimVar is 0 when the thumbnail is empty, either because there is no picture or because it
    // could not be decoded.
    if (resimli) {
        const QByteArray r = kucukResim(stokResmi(db, m.StokNo()));
        m.SetResim(hex(r));
        m.SetResimVar(r.isEmpty() ? 0 : 1);
    }
    return m;
}

// The page bounds are clamped before the SQL is built: adet to 0..kAzamiSatir and atla to at least
// 0. For example, atla −5 becomes 0. toplam is passed to stokAramaSql as given, including nullptr.
QVector<TMobilStok> mobilAra(Cagri& c, const QString& kod, qint64 carino, int atla, int adet, int* toplam)
{
    const double ind = cariIndirimi(c.db, carino);
    const SorguMetni m = stokAramaSql(c.db, kod, qBound(0, adet, kAzamiSatir), qMax(0, atla), toplam);
    QSqlQuery q = c.db.sorgu(m.sql, m.p);
    QVector<TMobilStok> v;
    while (q.next()) v << mobilStok(q, ind, false, c.db);
    return v;
}

} // namespace

// StokAraMivo takes the customer from the session record. StokAra takes it from a text parameter,
// so " 42 " reads as 42 and non-numeric text reads as 0.
MIVO_YONTEM(StokAraMivo) { stokArama(c, c.metin("kod"), c.sb("bilgi").CARINO()); }
MIVO_YONTEM(StokAra) { stokArama(c, c.metin("kod"), c.metin("carino").trimmed().toLongLong()); }

// Codes only: code, barcode, OEM and manufacturer numbers starting with the text.
MIVO_YONTEM(StokAraDuvra)
{
    const QString k = kodSade(c.metin("kod"));
    // A code shorter than two characters after kodSade gets an empty table with the same columns
    // as a real search answer.
    if (k.size() < 2) { TabloYapici y(stokSutunlari(StokListeTuru::Arama)); c.tablo(y.tablo()); return; }
    const QString kalip = likeKalip(k).mid(1);   // prefix: drop the leading %
    // One prefix pattern is bound four times, once for each column, followed by the row limit.
    stokListesiCik(c, QStringLiteral("SELECT ") + stokSecimi()
                         + QStringLiteral(" FROM stok s WHERE s.kod LIKE ? ESCAPE '\\' OR s.barkod LIKE ? ESCAPE '\\' "
                                          "OR s.oem1 LIKE ? ESCAPE '\\' OR s.ureticikodu LIKE ? ESCAPE '\\' ORDER BY s.kod LIMIT ?"),
                   {kalip, kalip, kalip, kalip, kAzamiSatir}, StokListeTuru::Arama, c.sb("bilgi").CARINO());
}

// Names only.
MIVO_YONTEM(ZelaPorin)
{
    const Arama a = aramaCoz(c.metin("kod"));
    // An empty search gives an empty table with the search columns, not an error.
    if (a.bos()) { TabloYapici y(stokSutunlari(StokListeTuru::Arama)); c.tablo(y.tablo()); return; }
    QVariantList p;
    QStringList ve;
    // Each word adds its own condition and they are joined with AND. So "fren balata" matches only
    // names containing both words, in any order. The parameters are one per word, then the limit
    // last, in the same order as the placeholders.
    for (const QString& k : a.kelimeler) {
        ve << QStringLiteral("UPPER(s.adi) LIKE ? ESCAPE '\\'");
        p << likeKalip(k);
    }
    p << kAzamiSatir;
    stokListesiCik(c, QStringLiteral("SELECT ") + stokSecimi() + QStringLiteral(" FROM stok s WHERE ")
                         + ve.join(QLatin1String(" AND ")) + QStringLiteral(" ORDER BY s.adi LIMIT ?"),
                   p, StokListeTuru::Arama, c.sb("bilgi").CARINO());
}

MIVO_YONTEM(MivoYenilerVer) { yeniler(c, c.tam("carino")); }
MIVO_YONTEM(YenilerVer) { yeniler(c, c.tam("carino")); }
MIVO_YONTEM(YenilerVerMobile) { yeniler(c, c.tam("carino")); }
// The campaign methods read their customer from the parameter named cario.
MIVO_YONTEM(MivoKampanyaliVer) { kampanyalilar(c, c.tam("cario")); }
MIVO_YONTEM(KampanyaliVer) { kampanyalilar(c, c.tam("cario")); }
MIVO_YONTEM(KampanyaliVermMobil) { kampanyalilar(c, c.tam("cario")); }

MIVO_YONTEM(ResimVer5)
{
    const QByteArray b = stokResmi(c.db, c.tam("stokno"));
    // Output 1 is the picture's byte count as Int64; the result is the raw bytes as a stream.
    c.cik(1, Value::int64(b.size()));
    c.sonuc(Value::stream(b));
}

// The picture's bytes as a JSON array of numbers.
MIVO_YONTEM(ResimVer6)
{
    const QByteArray b = stokResmi(c.db, c.tam("stokno"));
    QByteArray j;
    // Each byte takes at most three digits and a comma, plus the two brackets. Bytes {255, 0, 7}
    // become [255,0,7], and no picture gives [].
    j.reserve(b.size() * 4 + 2);
    j += '[';
    for (int i = 0; i < b.size(); ++i) {
        if (i) j += ',';
        j += QByteArray::number(uchar(b[i]));
    }
    j += ']';
    c.cik(1, Value::int64(b.size()));
    c.sonuc(Value::json(j));
}

MIVO_YONTEM(BuyukResimVer)
{
    const QByteArray b = stokResmi(c.db, c.tam("stokno"));
    // Here the size goes out as Int32 and the bytes as hex text, which is twice as long as the
    // picture.
    c.cik(1, Value::int32(int(b.size())));
    c.sonuc(Value::string(hex(b)));
}

// The thumbnail goes out as hex text; an undecodable picture gives an empty string.
MIVO_YONTEM(KucukResimVer) { c.sonuc(Value::string(hex(kucukResim(stokResmi(c.db, c.tam("stokno")))))); }
MIVO_YONTEM(HttpResimVer) { c.sonuc(Value::stream(stokResmi(c.db, c.tam("stokno")))); }

MIVO_YONTEM(MivodeAra)
{
    TabloYapici y({kStr("KOD", 50), kStr("ACIKLAMA", 100), kDbl("KDVHARIC"), kDbl("KDVDAHIL")});
    const Arama a = aramaCoz(c.metin("s"));
    if (!a.bos()) {
        QVariantList p;
        QString kosul;
        // The full-text prefilter is added only when the database is not PostgreSQL and ftsIfadesi
        // produced an expression. It ends with " AND " so that aramaKosulu's condition follows it.
        if (!c.db.postgres()) {
            const QString fts = ftsIfadesi(a);
            if (!fts.isEmpty()) {
                kosul = QStringLiteral("o.id IN (SELECT rowid FROM orjinal_fts WHERE orjinal_fts MATCH ?) AND ");
                p << fts;
            }
        }
        // aramaKosulu appends its own values to p after the fts expression, and the limit goes
        // last, matching the order of the placeholders.
        kosul += aramaKosulu(a, QStringLiteral("o.arama"), p);
        p << kAzamiSatir;
        QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT o.kod, o.aciklama, o.kdvharic, o.kdv FROM orjinal_fiyat o WHERE ")
                                     + kosul + QStringLiteral(" ORDER BY o.kod LIMIT ?"),
                                 p);
        while (q.next()) {
            const double h = q.value(2).toDouble();
            // The VAT-inclusive price is the net price raised by the kdv percentage and rounded by
            // Yuvarla. For example, 100 at 20 gives 120.
            y.satir({q.value(0), q.value(1), h, Yuvarla(h * (1.0 + q.value(3).toDouble() / 100.0))});
        }
    }
    c.tablo(y.tablo());
}

MIVO_YONTEM(DepartmanlariGetir)
{
    // Lists each non-empty department with the number of stocks in it.
    c.tablo(sorguTablosu(c.db, {kStr("DEPARTMAN", 50), kInt("ADET")},
                         QStringLiteral("SELECT departman, COUNT(*) FROM stok WHERE departman <> '' GROUP BY departman "
                                        "ORDER BY departman")));
}

MIVO_YONTEM(MobilStokNoAra)
{
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT ") + stokSecimi() + QStringLiteral(" FROM stok s WHERE s.id = ?"),
                             {c.tam("stokno")});
    // An unknown stock number gives a null result rather than an error.
    if (!q.next()) { c.sonuc(Value::null()); return; }
    const TMobilStok m = mobilStok(q, cariIndirimi(c.db, c.sb("bilgi").CARINO()), true, c.db);
    c.nesne(&m);
}

// neresi: where to start (0-based), nekadar: how many.
MIVO_YONTEM(MobilStokara)
{
    // With nullptr, no total count is asked for.
    const auto v = mobilAra(c, c.metin("kod"), c.sb("bilgi").CARINO(), c.tam("neresi"), c.tam("nekadar"), nullptr);
    c.sonuc(Value::json(ListeJson("mobilstokunit.TMobilStoklar", "FList", v)));
}

// No callbacks travel on this transport: the answer is the number of matches.
MIVO_YONTEM(MobilStokaraGeri)
{
    int toplam = 0;
    // The stocks found are thrown away; only the total that stokAramaSql wrote into toplam is
    // returned.
    mobilAra(c, c.metin("kod"), c.sb("bilgi").CARINO(), c.tam("neresi"), c.tam("nekadar"), &toplam);
    c.sonuc(Value::int32(toplam));
}

// A page of Adet stocks from position ilk; kalan tells whether more follow.
MIVO_YONTEM(MobilStokaraAdimli)
{
    int toplam = 0;
    const int ilk = qMax(0, c.tam("ilk")), adet = qMax(0, c.tam("Adet"));
    const auto v = mobilAra(c, c.metin("kod"), c.sb("bilgi").CARINO(), ilk, adet, &toplam);
    // Output 6 is true when stocks remain after this page. For example, ilk 20, 10 returned and
    // toplam 35 give 30 < 35, which is true. Output 7 is the total.
    c.cik(6, Value::boolean(ilk + v.size() < toplam));
    c.cik(7, Value::int32(toplam));
    c.sonuc(Value::json(ListeJson("mobilstokunit.TMobilStoklar", "FList", v)));
}
