// Open balances: the list and the changes a customer or the sales staff make to them.
#include "dealer/admin/surum.h"
#include "dealer/store/satirlar.h"
#include "dealer/methods/yontemler.h"
#include "dealer/methods/yetki.h"
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/store/siparis_durum.h"

#include <algorithm>
#include <cmath>

using namespace dealer;
using protocol::Value;

MIVO_YONTEM(BakiyelerVer)
{
    c.tablo(siparisSatirlari(c.db, QStringLiteral("s.cari_id = ? AND l.iptal = 0 AND l.miktar > l.teslim_edilen AND s.durum <> 9"),
                             {c.tam("carino")}, true));
}

namespace {

[[noreturn]] void bakiyeRed(const QString& neden) { throw SunucuHatasi(QStringLiteral("Exception"), neden); }

// The account behind the call.
struct Hesap {
    int tip = 0;
    qint64 cari = 0, satici = 0;
};

Hesap oturumHesabi(Veritabani&, const mivo::TSonucBilgisi&)
{
    // The credential checked before the call names the account; the record's claims do not count.
    const Yetki& y = cagriYetkisi();
    if (!y.dogrulandi) bakiyeRed(QStringLiteral("Oturum bilgisi geçersiz"));
    return {y.tip, y.cari, y.satici};
}

// A customer changes his own balances; sales staff those of the customer they work for
// (type 1 only the customers of their own representative).
void cariYetkisi(Veritabani& db, const Hesap& h, qint64 carino)
{
    bool izin = false;
    if (h.tip == 2) izin = db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE id = ?"), {carino}).isValid();
    else if (h.tip == 1)
        izin = db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE id = ? AND satici_id = ?"), {carino, h.satici}).isValid();
    else izin = h.cari > 0 && h.cari == carino;
    if (!izin) bakiyeRed(QStringLiteral("Bu carinin bakiyelerini değiştirme yetkiniz yok"));
}

struct BakiyeSatiri {
    qint64 id = 0, stok = 0;
    double miktar = 0, teslim = 0;
    double kalan() const { return qMax(0.0, miktar - teslim); }
};

// The open order line a balance change addresses, by its own number or by the basket line
// it came from: only a line of the session's customer that still has something to deliver.
BakiyeSatiri acikBakiye(Cagri& c, const mivo::TSonucBilgisi& k, int siparisSirano, int sepetSirano)
{
    cariYetkisi(c.db, oturumHesabi(c.db, k), k.CARINO());
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT l.id, l.stok_id, l.miktar, l.teslim_edilen, l.iptal, s.durum FROM siparis_satir l "
                                            "JOIN siparis s ON s.id = l.siparis_id WHERE s.cari_id = ? AND "
                                            "((? > 0 AND l.id = ?) OR (? <= 0 AND ? > 0 AND l.sepet_id = ?))"),
                             {k.CARINO(), siparisSirano, siparisSirano, siparisSirano, sepetSirano, sepetSirano});
    if (!q.next()) bakiyeRed(QStringLiteral("Sipariş satırı bulunamadı"));
    const BakiyeSatiri b{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toDouble()};
    const bool iptal = q.value(4).toInt() != 0 || q.value(5).toInt() == 9;
    q.finish();
    if (iptal) bakiyeRed(QStringLiteral("Sipariş satırı iptal edilmiş"));
    if (b.kalan() <= 0) bakiyeRed(QStringLiteral("Teslim edilmiş sipariş satırı değiştirilemez"));
    return b;
}

void alinanSiparisEkle(Veritabani& db, qint64 stok, double fark)
{
    db.calistir(QStringLiteral("UPDATE stok SET alinansiparis = CASE WHEN alinansiparis + ? > 0 THEN alinansiparis + ? ELSE 0 END "
                               "WHERE id = ?"),
                {fark, fark, stok});
}

} // namespace

// Deletes an open balance: a line nothing was delivered of is cancelled; of a partly
// delivered line only the rest goes, the delivered part stays on the order.
MIVO_YONTEM(BakiyeDuzenle)
{
    const mivo::TSonucBilgisi k = c.sb("k");
    c.db.islem([&] {
        const BakiyeSatiri b = acikBakiye(c, k, c.tam("siparissirano"), c.tam("sepetsirano"));
        if (b.teslim > 0) c.db.calistir(QStringLiteral("UPDATE siparis_satir SET miktar = teslim_edilen WHERE id = ?"), {b.id});
        else c.db.calistir(QStringLiteral("UPDATE siparis_satir SET iptal = 1 WHERE id = ?"), {b.id});
        alinanSiparisEkle(c.db, b.stok, -b.kalan());
    });
    c.sonuc(Value::int32(1));
}

// Sets the remaining balance of a line to Bakiye.
MIVO_YONTEM(BakiyeDegistir)
{
    const mivo::TSonucBilgisi k = c.sb("k");
    const double yeni = c.ondalik("Bakiye");
    if (!(std::isfinite(yeni) && yeni > 0 && yeni <= 100000)) bakiyeRed(QStringLiteral("Geçersiz bakiye miktarı"));
    c.db.islem([&] {
        const BakiyeSatiri b = acikBakiye(c, k, c.tam("siparissirano"), c.tam("sepetsirano"));
        c.db.calistir(QStringLiteral("UPDATE siparis_satir SET miktar = ? WHERE id = ?"), {b.teslim + yeni, b.id});
        alinanSiparisEkle(c.db, b.stok, yeni - b.kalan());
    });
    c.sonuc(Value::int32(1));
}

// Sets the unit price and the first discount of an open line; sales staff of type 2 only.
MIVO_YONTEM(BakiyeFiyatDegistir)
{
    const mivo::TSonucBilgisi k = c.sb("k");
    const double fiyat = c.ondalik("fiyat"), ind = c.ondalik("ind");
    if (!(std::isfinite(fiyat) && fiyat >= 0 && fiyat < 1e9 && std::isfinite(ind) && ind >= 0 && ind <= 100))
        bakiyeRed(QStringLiteral("Geçersiz fiyat veya indirim oranı"));
    if (oturumHesabi(c.db, k).tip != 2) bakiyeRed(QStringLiteral("Fiyat değiştirme yetkiniz yok"));
    c.db.islem([&] {
        const BakiyeSatiri b = acikBakiye(c, k, c.tam("siparissirano"), c.tam("sepetsirano"));
        c.db.calistir(QStringLiteral("UPDATE siparis_satir SET birimfiyat = ?, indirim1 = ? WHERE id = ?"),
                      {Yuvarla(fiyat), ind, b.id});
    });
    c.sonuc(Value::int32(1));
}
