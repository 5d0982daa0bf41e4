/*
 * Writes dealer accounts to the hesap table and settles the registration requests waiting in
 * giden. istekOnayla turns a request's computer, user name and two-part password field into a
 * HesapIstegi and passes it to hesapKaydet, which checks customer and representative, then updates
 * or inserts the account of that computer inside one db.islem callback. A refusal found in the
 * callback leaves it as a thrown Vazgec carrying the result. The other functions run one statement
 * each and report whether it touched a row, or read an account back as text.
 */
#include "dealer/admin/hesaplar.h"
#include "dealer/store/tarih.h"
#include "protocol/sifre.h"

#include <QSqlQuery>
#include <stdexcept>

namespace dealer {

namespace {
// Thrown inside the db.islem callback to leave it with a result code; hesapKaydet catches it
// outside the callback and returns s.
struct Vazgec {
    HesapSonucu s;
};
} // namespace

HesapSonucu hesapKaydet(Veritabani& db, const HesapIstegi& istek, qint64* hesapNo)
{
    // The user name as the login types it (upper case); a lower-case one could never match.
    HesapIstegi h = istek;
    h.kullanici = protocol::GirisHarfleri(h.kullanici.trimmed());
    // A customer's account is tied to its customer, a type 1 account to the representative of its customer:
    // without that tie the rights check would have no one to limit it to. Only type 2 works for everyone.
    if (h.tip != 2 && h.cariKod.trimmed().isEmpty()) return HesapSonucu::BilinmeyenCari;
    try {
        db.islem([&] {
            QVariant cari;
            if (!h.cariKod.isEmpty()) {
                cari = db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE kod = ?"), {h.cariKod});
                // A mistyped code must not become a customer named after it: customers come from import.
                if (!cari.isValid()) throw Vazgec{HesapSonucu::BilinmeyenCari};
            }
            QVariant satici;
            if (h.tip == 1 && cari.isValid()) satici = db.tekDeger(QStringLiteral("SELECT satici_id FROM cari WHERE id = ?"), {cari});
            // A null or non-positive satici_id means the type 1 account's customer has no
            // representative, so it is refused before any write.
            if (h.tip == 1 && (satici.isNull() || satici.toLongLong() <= 0)) throw Vazgec{HesapSonucu::TemsilciYok};
            // The computer id identifies the account: its existing row is updated in place and
            // keeps its id, otherwise a new row is inserted with the creation time.
            const QVariant var = db.tekDeger(QStringLiteral("SELECT id FROM hesap WHERE bilgisayarid = ?"), {h.bilgisayar});
            qint64 no = 0;
            if (var.isValid()) {
                db.calistir(QStringLiteral("UPDATE hesap SET adi = ?, sifre = ?, kimlik_ozet = ?, musteritipi = ?, aktif = ?, versiyon = ?, "
                                           "cari_id = ?, satici_id = ? WHERE id = ?"),
                            {h.kullanici, h.sifre.dogrulayici, h.sifre.kimlikOzeti, h.tip, h.aktif, h.versiyon, cari, satici, var});
                no = var.toLongLong();
            } else {
                no = db.ekle(QStringLiteral("INSERT INTO hesap (bilgisayarid, adi, sifre, kimlik_ozet, musteritipi, aktif, versiyon, "
                                            "cari_id, satici_id, olusturma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {h.bilgisayar, h.kullanici, h.sifre.dogrulayici, h.sifre.kimlikOzeti, h.tip, h.aktif, h.versiyon, cari,
                              satici, simdi()});
            }
            if (hesapNo) *hesapNo = no;
            // The request's password has served: the outbox keeps it only until the account is made.
            if (!h.gidenSifresi.isEmpty())
                db.calistir(QStringLiteral("UPDATE giden SET sifre = '', islendi = 1 WHERE sifre = ?"), {h.gidenSifresi});
        });
    } catch (const Vazgec& v) {
        // Only Vazgec is caught here; any other exception from the database calls reaches the
        // caller.
        return v.s;
    }
    return HesapSonucu::Tamam;
}

HesapSonucu istekOnayla(Veritabani& db, qint64 istek, const QString& cariKod, int tip, QString* bilgisayar)
{
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT idsi, kullaniciadi, sifre, islendi FROM giden WHERE id = ?"), {istek});
    if (!q.next()) return HesapSonucu::IstekYok;
    HesapIstegi h;
    h.bilgisayar = q.value(0).toString().trimmed();
    h.kullanici = q.value(1).toString().trimmed();
    h.gidenSifresi = q.value(2).toString();
    const bool islendi = q.value(3).toInt() != 0;
    q.finish();
    if (islendi) return HesapSonucu::IstekIslendi;
    // The password field must split into exactly two space-separated parts, verifier first and
    // credential hash second: "V H" gives dogrulayici V and kimlikOzeti H.
    const QStringList ozet = h.gidenSifresi.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (h.bilgisayar.isEmpty() || h.kullanici.isEmpty() || !gidenSifresiMi(h.gidenSifresi) || ozet.size() != 2)
        return HesapSonucu::KayitIstegiDegil;
    h.sifre = SifreKaydi{ozet[0], ozet[1]};
    h.tip = tip;
    h.cariKod = cariKod;
    // Filled before the save, so the caller learns the computer even when hesapKaydet refuses.
    if (bilgisayar) *bilgisayar = h.bilgisayar;
    const HesapSonucu s = hesapKaydet(db, h);
    // Only a successful save closes the request by its id; a refusal leaves it open, so it can be
    // approved again with another customer or type.
    if (s == HesapSonucu::Tamam) db.calistir(QStringLiteral("UPDATE giden SET sifre = '', islendi = 1 WHERE id = ?"), {istek});
    return s;
}

bool istekKapat(Veritabani& db, qint64 istek)
{
    // Success is any affected row, so a request already closed matches again and still returns
    // true.
    return db.sorgu(QStringLiteral("UPDATE giden SET sifre = '', islendi = 1 WHERE id = ?"), {istek}).numRowsAffected() > 0;
}

bool hesapAktifAyarla(Veritabani& db, const QString& bilgisayar, bool aktif)
{
    return db.sorgu(QStringLiteral("UPDATE hesap SET aktif = ? WHERE bilgisayarid = ?"), {aktif ? 1 : 0, bilgisayar})
               .numRowsAffected() > 0;
}

bool hesapSifreAyarla(Veritabani& db, const QString& bilgisayar, const QString& sifre)
{
    // A new salt: credentials made with the old password stop working.
    const SifreKaydi k = sifreKaydi(sifre);
    return db.sorgu(QStringLiteral("UPDATE hesap SET sifre = ?, kimlik_ozet = ? WHERE bilgisayarid = ?"),
                    {k.dogrulayici, k.kimlikOzeti, bilgisayar})
               .numRowsAffected() > 0;
}

QString hesapDurumu(Veritabani& db, const QString& bilgisayar)
{
    // LEFT JOIN keeps an account without a customer; COALESCE gives it an empty code, printed as
    // "none".
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT h.id, h.adi, h.musteritipi, h.aktif, h.versiyon, COALESCE(c.kod, '') FROM hesap h "
                                          "LEFT JOIN cari c ON c.id = h.cari_id WHERE h.bilgisayarid = ?"),
                           {bilgisayar});
    if (!q.next()) return {};
    const QString cari = q.value(5).toString();
    return QStringLiteral("account %1, computer %2: user %3, type %4, %5, customer %6, version %7")
        .arg(q.value(0).toString(), bilgisayar, q.value(1).toString(), q.value(2).toString(),
             q.value(3).toInt() ? QStringLiteral("active") : QStringLiteral("passive"),
             cari.isEmpty() ? QStringLiteral("none") : cari, q.value(4).toString());
}

} // namespace dealer
