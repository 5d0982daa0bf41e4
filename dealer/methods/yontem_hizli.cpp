// Quick order: a list of codes matched against the catalogue in one pass, lines put
// into the basket in one transaction, and an old order put into the basket again.
#include "dealer/store/arama.h"
#include "dealer/store/tarih.h"
#include "dealer/store/fiyat.h"
#include "dealer/methods/stoklistesi.h"
#include "dealer/methods/yetki.h"
#include "dealer/methods/yontemler.h"

#include <QHash>
#include <cmath>

using namespace dealer;
using protocol::Value;

namespace {

constexpr int kAzamiSatir = 10000;    // codes or lines in one call
constexpr int kAzamiAday = 20;        // stocks offered for one ambiguous code
constexpr double kAzamiMiktar = 10000;   // the quantity dialog's limit, for one basket line

// The form codes are compared in: kodSade, with a quick path for plain ASCII codes,
// which are nearly all of them (50,000 stocks × 8 code columns per call).
QString anahtar(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u >= 128) return kodSade(s);
        if (u >= 'a' && u <= 'z') r += QChar(char16_t(u - 32));
        else if (u == ' ' || u == '-' || u == '.' || u == '/' || u == '_' || (u >= 9 && u <= 13)) continue;
        else r += ch;
    }
    return r;
}

// The kinds of code, strongest first: a code matched by a stronger kind ignores weaker ones.
enum Tur { tBarkod, tKod, tOem, tUretici, tYok };
const char* turAdi(int t)
{
    switch (t) {
    case tBarkod: return "Barkod";
    case tKod: return "Kod";
    case tOem: return "OEM";
    case tUretici: return "Üretici Kodu";
    default: return "";
    }
}

struct Bulgu {
    int tur = tYok;
    QVector<qint64> stoklar;
};

QVector<Bulgu> eslestir(Veritabani& db, const QStringList& kodlar)
{
    QVector<Bulgu> b(kodlar.size());
    QHash<QString, QVector<int>> istenen;
    for (int i = 0; i < kodlar.size(); ++i) {
        const QString k = anahtar(kodlar[i]);
        if (!k.isEmpty()) istenen[k] << i;
    }
    if (istenen.isEmpty()) return b;
    // One pass over the code columns beats a query per code: OEM and manufacturer codes
    // have no index, and their stored form is not the compared one.
    QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, barkod, kod, oem1, oem2, oem3, oem4, oemno, ureticikodu FROM stok"));
    static const int turler[] = {tYok, tBarkod, tKod, tOem, tOem, tOem, tOem, tOem, tUretici};
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        for (int j = 1; j <= 8; ++j) {
            const QString v = q.value(j).toString();
            if (v.isEmpty()) continue;
            const auto it = istenen.constFind(anahtar(v));
            if (it == istenen.constEnd()) continue;
            const int tur = turler[j];
            for (int satir : *it) {
                Bulgu& x = b[satir];
                if (tur < x.tur) {
                    x.tur = tur;
                    x.stoklar = {id};
                } else if (tur == x.tur && x.stoklar.size() < kAzamiAday && !x.stoklar.contains(id)) {
                    x.stoklar << id;
                }
            }
        }
    }
    return b;
}

QStringList satirlaraBol(const QString& metin)
{
    if (metin.isEmpty()) return {};
    QStringList l = metin.split(QLatin1Char('\n'));
    if (l.size() > kAzamiSatir) throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("at most %1 lines in one call").arg(kAzamiSatir));
    return l;
}

struct Istek {
    int satir = 0;
    qint64 stokno = 0;
    double miktar = 0;
};

struct StokBilgisi {
    QString barkod, adi;
    double kdv = 0;
    Fiyat fiyat;
    int kampanya = 0;
};

QVector<protocol::Column> sonucSutunlari()
{
    return {kInt("SATIR"), kInt("STOKNO"), kStr("BARKOD", 50), kStr("STOKADI", 100), kDbl("MIKTAR"), kInt("SONUC"),
            kStr("NEDEN", 200)};
}

// Puts the lines into the customer's basket in one transaction: a stock already in the basket
// gets its quantity raised, as a second request from a product list changes the existing line.
// Prices are the server's for the customer; staff keep a price they set on an existing line.
// A line that cannot go in is answered with SONUC 0 and the reason; an error rolls back all.
std::shared_ptr<protocol::RowSet> sepeteTopluEkle(Veritabani& db, qint64 carino, int verenid, const QVector<Istek>& v)
{
    TabloYapici y(sonucSutunlari());
    QVector<QVector<QVariant>> sonuclar;
    db.islem([&] {
        sonuclar.clear();
        if (!db.tekDeger(QStringLiteral("SELECT id FROM cari WHERE id = ?"), {carino}).isValid())
            throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("no such customer"));
        const double cariInd = cariIndirimi(db, carino);
        const QString veren = db.tekDeger(QStringLiteral("SELECT adi FROM hesap WHERE id = ?"), {verenid}).toString();
        const bool personel = cagriYetkisi().personel;
        const QString tarih = bugun(), saat = saatMetni();
        QHash<qint64, StokBilgisi> stoklar;
        for (const Istek& i : v) {
            auto sonuc = [&](const QString& barkod, const QString& adi, double miktar, int tamam, const QString& neden) {
                sonuclar.push_back({i.satir, i.stokno, barkod, adi, miktar, tamam, neden});
            };
            if (!stoklar.contains(i.stokno)) {
                QSqlQuery q = db.sorgu(QStringLiteral("SELECT barkod, adi, kdv, listefiyati, musteri_iskonto, kampanya, "
                                                      "kampanyafiyati FROM stok WHERE id = ?"),
                                       {i.stokno});
                if (q.next()) {
                    StokBilgisi s;
                    s.barkod = q.value(0).toString();
                    s.adi = q.value(1).toString();
                    s.kdv = q.value(2).toDouble();
                    s.kampanya = q.value(5).toInt() != 0 ? 1 : 0;
                    s.fiyat = fiyatHesapla(q.value(3).toDouble(), s.kdv, cariInd, q.value(4).toInt() != 0, s.kampanya != 0,
                                           q.value(6).toDouble());
                    stoklar.insert(i.stokno, s);
                }
            }
            const auto st = stoklar.constFind(i.stokno);
            if (st == stoklar.constEnd()) { sonuc({}, {}, 0, 0, QStringLiteral("Stok bulunamadı")); continue; }
            const StokBilgisi& s = *st;
            if (!std::isfinite(i.miktar) || i.miktar < 1 || i.miktar > kAzamiMiktar || i.miktar != std::floor(i.miktar)) {
                sonuc(s.barkod, s.adi, i.miktar, 0, QStringLiteral("Miktar 1 ile 10.000 arasında tam sayı olmalı"));
                continue;
            }
            QSqlQuery q = db.sorgu(QStringLiteral("SELECT id, miktar FROM sepet WHERE cari_id = ? AND stok_id = ? ORDER BY id LIMIT 1"),
                                   {carino, i.stokno});
            if (q.next()) {
                const qint64 sirano = q.value(0).toLongLong();
                const double yeni = q.value(1).toDouble() + i.miktar;
                q.finish();
                if (yeni > kAzamiMiktar) {
                    sonuc(s.barkod, s.adi, yeni, 0, QStringLiteral("Sepetteki miktarla birlikte 10.000'i aşıyor"));
                    continue;
                }
                if (personel)
                    db.calistir(QStringLiteral("UPDATE sepet SET miktar = ? WHERE id = ?"), {yeni, sirano});
                else
                    db.calistir(QStringLiteral("UPDATE sepet SET miktar = ?, birimfiyat = ?, indirim1 = ?, kampanya = ? WHERE id = ?"),
                                {yeni, s.fiyat.fiyat, s.fiyat.indirim, s.kampanya, sirano});
                sonuc(s.barkod, s.adi, yeni, 1, {});
            } else {
                q.finish();
                db.calistir(QStringLiteral("INSERT INTO sepet (cari_id, stok_id, barkod, stokadi, miktar, kdv, birimfiyat, indirim1, "
                                           "veren_id, veren, kampanya, sec, tarih, saat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                            {carino, i.stokno, s.barkod.left(100), s.adi.left(200), i.miktar, s.kdv, s.fiyat.fiyat,
                             s.fiyat.indirim, verenid, veren, s.kampanya, tarih, saat});
                sonuc(s.barkod, s.adi, i.miktar, 1, {});
            }
        }
    });
    for (auto& r : sonuclar) y.satir(std::move(r));
    return y.tablo();
}

} // namespace

// kodlar: one code per line. One row per matching stock, SATIR naming the line (from 0);
// a line with no row matched nothing, a line with several rows is ambiguous.
MIVO_YONTEM(HizliEslestir)
{
    const qint64 carino = c.sb("bilgi").CARINO();
    const QStringList kodlar = satirlaraBol(c.metin("kodlar"));
    const QVector<Bulgu> b = eslestir(c.db, kodlar);

    // The stocks in the order of the lines, a stock again for every line it matched; the
    // line and the kind of match lead each row. A fixed number of pairs a query, the last
    // padded with pairs that join nothing, so the connection keeps one statement for all.
    constexpr int kParca = 250;
    StokListesiYazici y(StokListeTuru::Arama, cariIndirimi(c.db, carino), {kInt("SATIR"), kStr("ESLESME", 20)});
    const QString deger = c.db.postgres() ? QStringLiteral("(?::integer, ?::integer, ?::text, ?::bigint)") : QStringLiteral("(?, ?, ?, ?)");
    const QString sql = QStringLiteral("WITH v(sira, satir, eslesme, stokid) AS (VALUES ")
        + QStringList(kParca, deger).join(QLatin1Char(','))
        + QStringLiteral(") SELECT v.satir, v.eslesme, ") + stokSecimi()
        + QStringLiteral(" FROM v JOIN stok s ON s.id = v.stokid ORDER BY v.sira");
    QVariantList p;
    int sira = 0;
    const auto yaz = [&] {
        if (p.isEmpty()) return;
        while (p.size() < 4 * kParca) p << sira++ << -1 << QString() << 0;
        HazirSorgu q = c.db.hazir(sql, p);
        y.ekle(q);
        p.clear();
    };
    for (int i = 0; i < b.size(); ++i)
        for (qint64 id : b[i].stoklar) {
            p << sira++ << i << QString::fromUtf8(turAdi(b[i].tur)) << id;
            if (p.size() == 4 * kParca) yaz();
        }
    yaz();
    c.sonuc(y.bitir());
}

// satirlar: one line per basket line, "SATIR;STOKNO;MIKTAR" (MIKTAR with a decimal point).
MIVO_YONTEM(HizliSepeteEkle)
{
    const qint64 carino = c.tam("carino");
    if (carino <= 0) throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("no customer"));
    QVector<Istek> v;
    const QStringList l = satirlaraBol(c.metin("satirlar"));
    for (int n = 0; n < l.size(); ++n) {
        if (l[n].trimmed().isEmpty()) continue;
        const QStringList a = l[n].split(QLatin1Char(';'));
        Istek i;
        bool ok1 = false, ok2 = false, ok3 = false;
        if (a.size() == 3) {
            i.satir = a[0].trimmed().toInt(&ok1);
            i.stokno = a[1].trimmed().toLongLong(&ok2);
            i.miktar = a[2].trimmed().toDouble(&ok3);
        }
        if (!ok1 || !ok2 || !ok3)
            throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("line %1 is not SATIR;STOKNO;MIKTAR").arg(n + 1));
        v << i;
    }
    c.tablo(sepeteTopluEkle(c.db, carino, c.tam("verenid"), v));
}

// Every line of order idnosu of customer carino into the basket at today's prices; SATIR is the order line's number.
MIVO_YONTEM(SiparisTekrarla)
{
    const qint64 carino = c.tam("carino"), idno = c.tam("idnosu");
    QVector<Istek> v;
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT l.id, l.stok_id, l.miktar FROM siparis_satir l JOIN siparis s ON s.id = l.siparis_id "
                                            "WHERE s.id = ? AND s.cari_id = ? AND l.iptal = 0 ORDER BY l.id"),
                             {idno, carino});
    while (q.next()) v << Istek{q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toDouble()};
    q.finish();
    if (v.isEmpty() && !c.db.tekDeger(QStringLiteral("SELECT id FROM siparis WHERE id = ? AND cari_id = ?"), {idno, carino}).isValid())
        throw SunucuHatasi(QStringLiteral("Exception"), QStringLiteral("no such order of this customer"));
    c.tablo(sepeteTopluEkle(c.db, carino, c.tam("verenid"), v));
}
