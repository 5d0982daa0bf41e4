// Delivery and cargo choices, announcements, adverts, ticker, banner, rates,
// documents, counters, and the requests customers send to the dealer.
#include "protocol/sifre.h"
#include "dealer/methods/nesneler.h"
#include "dealer/store/tarih.h"
#include "dealer/store/metinbicimi.h"
#include "dealer/store/fiyat.h"
#include "dealer/methods/sunucuayari.h"
#include "dealer/admin/surum.h"
#include "dealer/methods/yetki.h"
#include "dealer/methods/yontemler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace dealer;
using protocol::Value;

namespace {

// Returns the binary value of one setting. A missing key gives an invalid value whose byte array
// is empty, so callers send zero bytes.
QByteArray ayarVerisi(Veritabani& db, const char* anahtar)
{
    return db.tekDeger(QStringLiteral("SELECT veri FROM ayar WHERE anahtar = ?"), {QLatin1String(anahtar)}).toByteArray();
}

// Puts the byte count in output parameter boyOrdinal and the bytes in the stream result. An empty
// array gives size 0 and an empty stream.
void akis(Cagri& c, int boyOrdinal, const QByteArray& b)
{
    c.cik(boyOrdinal, Value::int64(b.size()));
    c.sonuc(Value::stream(b));
}

// Reads the current row of a query that selects sira, baslik, arama and resim in that order. The
// picture is sent as hex text.
TAcilisEkran ekran(QSqlQuery& q)
{
    TAcilisEkran e;
    e.SetSiraNo(q.value(0).toInt());
    e.SetBaslik(q.value(1).toString());
    e.SetArama(q.value(2).toString());
    e.SetResim(hex(q.value(3).toByteArray()));
    return e;
}

// Returns the active rows of one kind, ordered by position with id breaking ties. Kind 1 feeds the
// announcement methods and counters below, and kind 2 the advert methods.
QVector<TAcilisEkran> ekranlar(Veritabani& db, int tur)
{
    QVector<TAcilisEkran> v;
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT sira, baslik, arama, resim FROM duyuru WHERE tur = ? AND aktif = 1 "
                                          "ORDER BY sira, id"),
                           {tur});
    while (q.next()) v << ekran(q);
    return v;
}

// Same rows and order as ekranlar, but as a table whose picture is a raw blob instead of hex.
std::shared_ptr<protocol::RowSet> duyuruTablosu(Veritabani& db, int tur)
{
    return sorguTablosu(db,
                        {kInt("SIRANO"), kStr("BASLIK", 100), kStr("ARAMA", 100),
                         {QStringLiteral("RESIM"), protocol::FieldType::Blob}},
                        QStringLiteral("SELECT sira, baslik, arama, resim FROM duyuru WHERE tur = ? AND aktif = 1 "
                                       "ORDER BY sira, id"),
                        {tur});
}

// With turlu set, the table adds TUR and ILERI, and the query supplies 0 for both.
std::shared_ptr<protocol::RowSet> belgeListesi(Veritabani& db, bool turlu)
{
    QVector<protocol::Column> k = {kInt("SIRANO"), kStr("DOSYAYOL", 200), kStr("ACIKLAMA", 200)};
    if (turlu) k << kInt("TUR") << kInt("ILERI");
    return sorguTablosu(db, k, QStringLiteral("SELECT id, dosyayol, aciklama, 0, 0 FROM belge ORDER BY sira, id"));
}

// A missing document still gets an answer: size 0, an empty name and an empty stream. The download
// is recorded only when kim is given and the document exists.
void belge(Cagri& c, int sirano, const mivo::TSonucBilgisi* kim)
{
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT dosyaadi, veri FROM belge WHERE id = ?"), {sirano});
    QByteArray veri;
    QString adi;
    if (q.next()) {
        adi = q.value(0).toString();
        veri = q.value(1).toByteArray();
        if (kim) {
            c.db.islem([&] {
                c.db.calistir(QStringLiteral("INSERT INTO belge_indirme (belge_id, bilgisayarid, cari_id, tarih) VALUES (?, ?, ?, ?)"),
                              {sirano, kim->BILGISAYARID(), kim->CARINO(), simdi()});
            });
        }
    }
    // Size goes to output 1 and the file name to output 2, then the content follows as the stream
    // result.
    c.cik(1, Value::int64(veri.size()));
    c.cik(2, Value::string(adi));
    c.sonuc(Value::stream(veri));
}

// The outbox without a credential (registration requests): per address at most this many in an hour,
// and all addresses together this many in a day; a request of more characters than this in all is refused.
constexpr int kAnonimSaatlik = 5;
constexpr int kAnonimGunluk = 500;
// Measured over the raw fields before the konu, user name and password rewrites below.
constexpr int kGidenAzamiKarakter = 16000;

// Every refusal reaches the client as an "Exception" error carrying a Turkish reason.
[[noreturn]] void gidenRed(const QString& neden) { throw SunucuHatasi(QStringLiteral("Exception"), neden); }

// Inside the transaction that writes an outbox row without a credential.
void anonimSiniri(Veritabani& db)
{
    // Both windows are formatted as "yyyy-MM-dd HH:mm:ss" text, which sorts in time order, and
    // compared against tarih as text.
    const QDateTime su = QDateTime::currentDateTime();
    const QString saatOnce = su.addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString gunOnce = su.addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Example: an address that already has 5 rows without an account in the past hour is refused
    // on its sixth. The daily check counts all addresses but skips rows with an empty address.
    if (db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM giden WHERE hesap_id IS NULL AND adres = ? AND tarih >= ?"),
                    {istekAdresi(), saatOnce}).toInt() >= kAnonimSaatlik
        || db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM giden WHERE hesap_id IS NULL AND adres <> '' AND tarih >= ?"), {gunOnce})
                   .toInt() >= kAnonimGunluk) {
        qWarning("mivo-server: refused from %s: anonymous outbox limit", qPrintable(istekAdresi()));
        gidenRed(QStringLiteral("Çok fazla istek gönderildi, lütfen daha sonra tekrar deneyin"));
    }
}

// Binds the time, the method name, exactly 17 field values, the account and the caller's address,
// one value for each of the 21 columns. Field i sits at p[2 + i]. Returns the new row's id.
int gidenYaz(Cagri& c, const char* yontem, int alanSayisi, bool konuVirgulMetni = false)
{
    QVariantList p{simdi(), QLatin1String(yontem)};
    qsizetype toplam = 0;
    // Fields at or beyond alanSayisi are stored empty. Example: MailGonserCari passes 16, so konu
    // (field 16) stays empty, while MailGonserCariNormal passes 17.
    for (int i = 0; i < 17; ++i) {
        const QString m = i < alanSayisi ? c.params[i].toString() : QString();   // the record's fields in their order
        toplam += m.size();
        p << m;
    }
    // Counted in UTF-16 units across all 17 fields together.
    if (toplam > kGidenAzamiKarakter)
        gidenRed(QStringLiteral("İstek çok uzun: en çok %1 karakter gönderilebilir").arg(kGidenAzamiKarakter));
    // The message form sends its lines as comma text; the dealer reads them as they were typed.
    if (konuVirgulMetni) p[2 + 16] = virgulMetniCoz(c.metin("konu"));
    // A requested user name is kept as the login will type it (the password below likewise).
    if (alanSayisi > 12) p[2 + 12] = protocol::GirisHarfleri(c.metin("kullaniciadi"));
    // With a credential the sender is the account, whatever the request says: its computer, its user name
    // and its customer's name, and the outbox records the account's number.
    const Yetki& y = cagriYetkisi();
    // hesap stays null without a credential. Those are the rows with a null hesap_id that
    // anonimSiniri counts.
    QVariant hesap;
    if (y.dogrulandi) {
        hesap = y.hesap;
        QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT h.adi, COALESCE(k.adi, '') FROM hesap h LEFT JOIN cari k ON k.id = h.cari_id "
                                                "WHERE h.id = ?"),
                                 {y.hesap});
        // If the account row is missing, the request's own values stay, but hesap_id still records
        // the account.
        if (q.next()) {
            p[2 + 0] = y.bilgisayarid;
            p[2 + 2] = q.value(1).toString();
            p[2 + 12] = q.value(0).toString();
        }
    }
    // The wanted password is kept as what the account will store (register-account --password-hash), never in clear.
    const QString sifre = c.metin("sifre");
    // Only the first 200 characters are hashed. The field stores the verifier, a space, and the
    // identity digest. An empty password leaves field 13 as sent.
    if (!sifre.isEmpty()) {
        const SifreKaydi k = sifreKaydi(sifre.left(200));
        p[2 + 13] = k.dogrulayici + QLatin1Char(' ') + k.kimlikOzeti;
    }
    p << hesap << istekAdresi();
    qint64 id = 0;
    // The limit check and the insert run in the same transaction. Authenticated callers skip the
    // limit entirely.
    c.db.islem([&] {
        if (!y.dogrulandi) anonimSiniri(c.db);
        id = c.db.ekle(QStringLiteral("INSERT INTO giden (tarih, yontem, idsi, baslik, firmaadi, adres1, adres2, ilce, sehir, "
                                      "telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar, konu, hesap_id, adres) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       p);
    });
    // The id is narrowed to int because the methods return it as a 32-bit result.
    return int(id);
}

// Returns debit minus credit over every movement, rounded. The optional pointers receive the
// rounded sums. Example: 1200.5 and 200 give 1000.5, and no movements give 0.
double bakiye(Veritabani& db, qint64 carino, double* borc = nullptr, double* alacak = nullptr)
{
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT COALESCE(SUM(borc), 0), COALESCE(SUM(alacak), 0) FROM cari_hareket WHERE cari_id = ?"),
                           {carino});
    q.next();
    if (borc) *borc = Yuvarla(q.value(0).toDouble());
    if (alacak) *alacak = Yuvarla(q.value(1).toDouble());
    return Yuvarla(q.value(0).toDouble() - q.value(1).toDouble());
}

// Counts behind the client's badges. bakiye holds a number of open order lines, not an amount.
struct Sayaclar {
    int sepet = 0, yeni = 0, kampanya = 0, duyuru = 0, bakiye = 0, dosya = 0;
};

// Only sepet and bakiye depend on carino. The other four counts are the same for every customer.
Sayaclar sayaclar(Veritabani& db, qint64 carino)
{
    Sayaclar s;
    s.sepet = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM sepet WHERE cari_id = ?"), {carino}).toInt();
    s.yeni = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM stok WHERE yeni = 1")).toInt();
    s.kampanya = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM stok WHERE kampanya = 1")).toInt();
    s.duyuru = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM duyuru WHERE tur = 1 AND aktif = 1")).toInt();
    // A line is open when it is not cancelled, its quantity exceeds what was delivered, and its
    // order's status is not 9.
    s.bakiye = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                          "WHERE s.cari_id = ? AND l.iptal = 0 AND l.miktar > l.teslim_edilen AND s.durum <> 9"),
                           {carino}).toInt();
    s.dosya = db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM belge")).toInt();
    return s;
}

} // namespace

MIVO_YONTEM(TeslimVer)
{
    c.tablo(sorguTablosu(c.db, {kInt("SIRANO"), kStr("ADI", 50)},
                         QStringLiteral("SELECT id, adi FROM teslim_cinsi ORDER BY sira, id")));
}

MIVO_YONTEM(KargoVer)
{
    c.tablo(sorguTablosu(c.db, {kInt("SIRANO"), kStr("ADI", 50)},
                         QStringLiteral("SELECT id, adi FROM kargo_cinsi ORDER BY sira, id")));
}

// Cargo firms belonging to the delivery kind given in gn, each with its warning text.
MIVO_YONTEM(KargolarVer)
{
    c.tablo(sorguTablosu(c.db, {kInt("SIRANO"), kStr("ADI", 50), kMemo("UYARI"), kInt("KARGOTURU")},
                         QStringLiteral("SELECT id, adi, uyari, kargo_cinsi_id FROM kargo_firma WHERE kargo_cinsi_id = ? "
                                        "ORDER BY sira, id"),
                         {c.tam("gn")}));
}

MIVO_YONTEM(KayanYaziGetir)
{
    // A missing setting gives an empty string.
    c.sonuc(Value::string(c.db.tekDeger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'kayanyazi'")).toString()));
}

MIVO_YONTEM(BannerResimVer) { akis(c, 0, ayarVerisi(c.db, "banner")); }

// The logo strip under the ticker.
MIVO_YONTEM(SelvanoraVer)
{
    // Falls back to the banner picture when no logo strip is stored. Unlike BannerResimVer, no
    // size is sent first.
    QByteArray b = ayarVerisi(c.db, "logolar");
    if (b.isEmpty()) b = ayarVerisi(c.db, "banner");
    c.sonuc(Value::stream(b));
}

MIVO_YONTEM(KurlariAl)
{
    // Takes the latest rate row, with id breaking ties within a date.
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT usd, eur FROM kur ORDER BY tarih DESC, id DESC LIMIT 1"));
    const bool var = q.next();
    // With no rate stored, both rates come out as 1.0 and the result is 0, so the client can tell
    // them from real rates.
    c.cik(0, Value::dbl(var ? q.value(0).toDouble() : 1.0));
    c.cik(1, Value::dbl(var ? q.value(1).toDouble() : 1.0));
    c.sonuc(Value::int32(var ? 1 : 0));
}

MIVO_YONTEM(AcilisReklamAdet)
{
    c.sonuc(Value::int32(c.db.tekDeger(QStringLiteral("SELECT COUNT(*) FROM duyuru WHERE tur = 2 AND aktif = 1")).toInt()));
}

// The advert at position sira, counted from 0; none outside the list.
MIVO_YONTEM(AcilisREklamVer)
{
    const int sira = c.tam("sira");
    // A negative position is answered with null without reaching the database.
    if (sira < 0) { c.sonuc(Value::null()); return; }
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT sira, baslik, arama, resim FROM duyuru WHERE tur = 2 AND aktif = 1 "
                                            "ORDER BY sira, id LIMIT 1 OFFSET ?"),
                             {sira});
    // A position past the last advert gets null rather than an empty object.
    if (!q.next()) { c.sonuc(Value::null()); return; }
    const TAcilisEkran e = ekran(q);
    c.nesne(&e);
}

MIVO_YONTEM(AcilisEkranlarVer)
{
    // The same kind-1 screens that AcilisEkranlarVer2 sends, under a different class name and list
    // field name.
    c.sonuc(Value::json(ListeJson("mobilstokunit.TAcilisEkranlar", "FList", ekranlar(c.db, 1))));
}

MIVO_YONTEM(AcilisEkranlarVer2)
{
    c.sonuc(Value::json(ListeJson("mobilstokunit.TAcilisEkranlariki", "FEkranlar", ekranlar(c.db, 1))));
}

// DuyuruVer and DuyuruVer2 return the same kind-1 table, and AcilisEkranlariVerData the kind-2
// adverts.
MIVO_YONTEM(DuyuruVer) { c.tablo(duyuruTablosu(c.db, 1)); }
MIVO_YONTEM(DuyuruVer2) { c.tablo(duyuruTablosu(c.db, 1)); }
MIVO_YONTEM(AcilisEkranlariVerData) { c.tablo(duyuruTablosu(c.db, 2)); }

MIVO_YONTEM(DosyaListesi2) { c.tablo(belgeListesi(c.db, true)); }
MIVO_YONTEM(DosyaListesi) { c.tablo(belgeListesi(c.db, false)); }
// BelgeIndir records nothing. BelgeIndir2 records the download against the computer and customer
// in the bilgi record.
MIVO_YONTEM(BelgeIndir) { belge(c, c.tam("sirano"), nullptr); }
MIVO_YONTEM(BelgeIndir2)
{
    const mivo::TSonucBilgisi b = c.sb("bilgi");
    belge(c, c.tam("sirano"), &b);
}

// The setup program, when the dealer has put one into the files folder.
MIVO_YONTEM(DosyaIndir)
{
    // Streamed from the file as the answer is written: the server never holds it whole.
    const QString yol = klasordekiDosya(c.ayar.dosyaKlasoru, QStringLiteral("SMivoOtomotivSetup.exe"));
    // A missing file gives size 0.
    const qint64 boy = yol.isEmpty() ? 0 : QFileInfo(yol).size();
    // An empty file, a file of 512 MiB or more, or an unreadable one is answered as an empty
    // stream with size 0.
    if (boy <= 0 || boy >= 512LL * 1024 * 1024 || !QFileInfo(yol).isReadable()) {
        akis(c, 0, {});
        return;
    }
    c.cik(0, Value::int64(boy));
    c.dosyaSonucu(yol, boy);
}

MIVO_YONTEM(BalonGetir)
{
    // BalonGetir takes the customer from the "bil" record, BalonGetir2 from carino.
    const Sayaclar s = sayaclar(c.db, c.sb("bil").CARINO());
    TabloYapici y({kInt("SEPET"), kInt("YENI"), kInt("KAMPANYA"), kInt("DUYURU"), kDbl("BAKIYE"), kInt("DOSYA")});
    // BAKIYE carries the open-order-line count as a double.
    y.satir({s.sepet, s.yeni, s.kampanya, s.duyuru, double(s.bakiye), s.dosya});
    c.tablo(y.tablo());
}

MIVO_YONTEM(BalonGetir2)
{
    const Sayaclar s = sayaclar(c.db, c.tam("carino"));
    // Outputs 1 to 6 follow the struct's field order, and the result is always 1.
    c.cik(1, Value::int32(s.sepet));
    c.cik(2, Value::int32(s.yeni));
    c.cik(3, Value::int32(s.kampanya));
    c.cik(4, Value::int32(s.duyuru));
    c.cik(5, Value::int32(s.bakiye));
    c.cik(6, Value::int32(s.dosya));
    c.sonuc(Value::int32(1));
}

// The balance as plain text with "." as decimal point; empty for an unknown customer.
MIVO_YONTEM(CariDurumVer)
{
    const qint64 carino = c.tam("carino");
    // An unknown customer gets an empty string, which differs from "0.00".
    if (!c.db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE id = ?"), {carino}).isValid()) {
        c.sonuc(Value::string(QString()));
        return;
    }
    // Fixed notation with two decimals and a "." regardless of locale: -45.5 becomes "-45.50".
    c.sonuc(Value::string(QString::number(bakiye(c.db, carino), 'f', 2)));
}

// MailGonserCari stores 16 fields with konu empty. MailGonserCariNormal stores 17, with konu
// decoded from comma text.
MIVO_YONTEM(MailGonserCari) { c.sonuc(Value::int32(gidenYaz(c, "MailGonserCari", 16))); }
MIVO_YONTEM(MailGonserCariNormal) { c.sonuc(Value::int32(gidenYaz(c, "MailGonserCariNormal", 17, true))); }

// A password reminder request for the account of this computer.
MIVO_YONTEM(SifremiUnuttum)
{
    // The account is found by the computer id the caller names, not by its credential.
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT h.adi, h.mail, COALESCE(k.adi, '') FROM hesap h "
                                            "LEFT JOIN cari k ON k.id = h.cari_id WHERE h.bilgisayarid = ?"),
                             {c.metin("idsi")});
    // For an unknown computer, output 1 is 0 and the result is false, and nothing is written.
    if (!q.next()) {
        c.cik(1, Value::int32(0));
        c.sonuc(Value::boolean(false));
        return;
    }
    const QString adi = q.value(0).toString(), mail = q.value(1).toString(), firma = q.value(2).toString();
    // The read is finished before the transaction starts writing on the same connection.
    q.finish();
    c.db.islem([&] {
        // Uses the same anonymous limit as gidenYaz, and hesap_id is filled only for an
        // authenticated caller.
        if (!cagriYetkisi().dogrulandi) anonimSiniri(c.db);
        c.db.calistir(QStringLiteral("INSERT INTO giden (tarih, yontem, idsi, baslik, firmaadi, kullaniciadi, mail, hesap_id, adres) "
                                     "VALUES (?, 'SifremiUnuttum', ?, 'Şifremi Unuttum', ?, ?, ?, ?, ?)"),
                      {simdi(), c.metin("idsi"), firma, adi, mail,
                       cagriYetkisi().dogrulandi ? QVariant(cagriYetkisi().hesap) : QVariant(), istekAdresi()});
    });
    // Output 1 says whether a mail address is on file. The result true means the request was
    // queued.
    c.cik(1, Value::int32(mail.isEmpty() ? 0 : 1));
    c.sonuc(Value::boolean(true));
}

MIVO_YONTEM(CikisGonder)
{
    // The logout event records the computer, account number and user name as the bilgi record
    // states them, with the text values cut to 200 characters.
    const mivo::TSonucBilgisi b = c.sb("bilgi");
    c.db.islem([&] {
        c.db.calistir(QStringLiteral("INSERT INTO olay (tarih, tur, bilgisayarid, hesap_id, aciklama) VALUES (?, 'cikis', ?, ?, ?)"),
                      {simdi(), b.BILGISAYARID().left(200), b.Sirano(), b.ADI().left(200)});
    });
}

// The registration and message forms' prefill. Without a credential nothing: an empty record, whatever
// computer is named (the caller cannot show it is that computer). With one, the customer of sirano when
// above 0 (checked against the account before the call), else the account's own customer and user name;
// never the password's verifier.
MIVO_YONTEM(MobilCariBilgisiGetir)
{
    TMobilCariBilgisi m;
    const Yetki& y = cagriYetkisi();
    if (!y.dogrulandi) {
        c.nesne(&m);
        return;
    }
    m.SetBILGISAYARID(y.bilgisayarid);
    qint64 carino = c.tam("sirano");   // a customer's 0 reads as his own before the call
    // The account's user name and mail are read only when no customer was asked for or the
    // account's own one was. Any other customer gets no account data.
    if (carino <= 0 || carino == y.cari) {
        QSqlQuery h = c.db.sorgu(QStringLiteral("SELECT COALESCE(cari_id, 0), adi, mail FROM hesap WHERE id = ?"), {y.hesap});
        if (h.next()) {
            // An account without a customer keeps 0 here, so the customer query finds nothing and
            // only the computer id and account data are returned.
            if (carino <= 0) carino = h.value(0).toLongLong();
            m.SetKULLANICIADI(h.value(1).toString());
            m.SetMAIL(h.value(2).toString());
        }
    }
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT c.id, c.kod, c.adi, c.il, c.ilce, c.fax1, c.fax2, c.email, c.vergidairesi, "
                                            "c.vergino, c.yetkili, c.altgrup, c.anagrup, c.tel1, c.tel2, c.gsm, c.adres1, "
                                            "c.adres2, c.ulke, c.ozelkod, COALESCE(s.adi, ''), COALESCE(s.mail, ''), "
                                            "COALESCE(s.telefon, '') FROM cari c LEFT JOIN satici s ON s.id = c.satici_id "
                                            "WHERE c.id = ?"),
                             {carino});
    if (q.next()) {
        m.SetCARINO(q.value(0).toInt());
        m.SetCARIKOD(q.value(1).toString());
        m.SetCARIADI(q.value(2).toString());
        m.SetSEHIR(q.value(3).toString());
        m.SetILCE(q.value(4).toString());
        m.SetFAX1(q.value(5).toString());
        m.SetFAX2(q.value(6).toString());
        m.SetEMAIL(q.value(7).toString());
        // The customer's email fills MAIL when the account gave none or was not read.
        if (m.MAIL().isEmpty()) m.SetMAIL(m.EMAIL());
        m.SetVERGIDAIRESI(q.value(8).toString());
        m.SetVERGINO(q.value(9).toString());
        m.SetYETKILI(q.value(10).toString());
        m.SetAltGrup(q.value(11).toString());
        m.SetAnaGrup(q.value(12).toString());
        m.SetTEL1(q.value(13).toString());
        m.SetTEL2(q.value(14).toString());
        m.SetGSM(q.value(15).toString());
        m.SetADRES1(q.value(16).toString());
        m.SetADRES2(q.value(17).toString());
        m.SetULKE(q.value(18).toString());
        m.SetOzelKod(q.value(19).toString());
        m.SetSATICIADI(q.value(20).toString());
        m.SetSATICIMAIL(q.value(21).toString());
        m.SetSATICITELEFON(q.value(22).toString());
        // Finished so that bakiye's own query on the same connection has no open result set
        // alongside it.
        q.finish();
        double borc = 0, alacak = 0;
        // The balance is debit minus credit, with the two rounded sums in TLBORC and TLALACAK.
        m.SetTLBAKIYE(bakiye(c.db, carino, &borc, &alacak));
        m.SetTLBORC(borc);
        m.SetTLALACAK(alacak);
    }
    c.nesne(&m);
}
