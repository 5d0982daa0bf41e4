// Customers: the search, the baskets and the counts of the sales staff's customer window.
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

// Orders counted under a state list (1 = basket, 2.. = the order states of the customer window).
// Shipped orders count for the last 30 days only; the older ones are history.
QString durumKosulu(int liste)
{
    // List numbers map to order states as the customer window uses them. List 1 (basket) and any
    // other number give an empty condition. List 7 carries one placeholder, which its callers fill
    // with otuzGunOnce().
    switch (liste) {
    case 2: return QStringLiteral("s.durum = 0");
    case 3: return QStringLiteral("s.durum = 2");
    case 4: return QStringLiteral("s.durum = 1");
    case 5: return QStringLiteral("s.durum = 3");
    case 6: return QStringLiteral("s.durum = 4");
    case 7: return QStringLiteral("s.durum = 5 AND s.tarih >= ?");
    default: return {};
    }
}

// ISO date text, so it compares with s.tarih as text.
QString otuzGunOnce() { return QDate::currentDate().addDays(-30).toString(QStringLiteral("yyyy-MM-dd")); }

std::shared_ptr<protocol::RowSet> cariListesi(Veritabani& db, const QString& kosul, const QVariantList& p)
{
    // The query does not select DURUM; the row callback inserts it at index 5, after the balance,
    // so the 38 selected values fill these 39 columns.
    TabloYapici y({kInt("CARINO"), kStr("CARIKOD", 30), kStr("CARIADI", 100), kStr("SATICISI", 50), kDbl("TLBAKIYE"),
                   kStr("DURUM", 5), kStr("OZELKOD", 30), kStr("KOD1", 30), kStr("KOD2", 30), kStr("KOD3", 30),
                   kStr("KOD4", 30), kStr("KOD5", 30), kStr("TEL1", 30), kStr("TEL2", 30), kStr("ILCE", 50),
                   kStr("IL", 50), kStr("GSM", 30), kInt("SEPET"), kStr("YETKILI", 50), kDbl("INDIRIM"), kInt("VADE"),
                   kInt("VADEKONTROLGUN"), kInt("VADEKONTROLAY"), kStr("VERGIDAIRESI", 50), kStr("VERGINO", 30),
                   kStr("ADRES1", 100), kStr("ADRES2", 100), kStr("ANAGRUP", 50), kStr("ALTGRUP", 50),
                   kStr("FAX1", 30), kStr("FAX2", 30), kStr("EMAIL", 100), kInt("ALINDI"), kInt("ONAYLANDI"),
                   kInt("GORULDU"), kInt("HAZIRLANDI"), kInt("PARCALIHAZIRLANDI"), kStr("SATICITELEFON", 30),
                   kStr("SATICIMAIL", 100)});
    // The balance sums debit minus credit over all movements. SEPET counts the customer's basket
    // rows, and the order counts take every order of each state with no date limit. ORDER BY gives
    // LIMIT 2000 a fixed set of rows; the Turkish order is applied afterwards, to those rows only.
    QSqlQuery q = db.sorgu(
        QStringLiteral(
            "SELECT c.id, c.kod, c.adi, COALESCE(sa.adi, ''), COALESCE(h.bakiye, 0), c.ozelkod, c.kod1, c.kod2, c.kod3, "
            "c.kod4, c.kod5, c.tel1, c.tel2, c.ilce, c.il, c.gsm, COALESCE(b.n, 0), c.yetkili, c.indirim, c.vade, "
            "c.vadekontrolgun, c.vadekontrolay, c.vergidairesi, c.vergino, c.adres1, c.adres2, c.anagrup, c.altgrup, "
            "c.fax1, c.fax2, c.email, COALESCE(o.alindi, 0), COALESCE(o.onaylandi, 0), COALESCE(o.goruldu, 0), "
            "COALESCE(o.hazirlandi, 0), COALESCE(o.parcali, 0), COALESCE(sa.telefon, ''), COALESCE(sa.mail, '') "
            "FROM cari c LEFT JOIN satici sa ON sa.id = c.satici_id "
            "LEFT JOIN (SELECT cari_id, SUM(borc - alacak) AS bakiye FROM cari_hareket GROUP BY cari_id) h ON h.cari_id = c.id "
            "LEFT JOIN (SELECT cari_id, COUNT(*) AS n FROM sepet GROUP BY cari_id) b ON b.cari_id = c.id "
            "LEFT JOIN (SELECT cari_id, SUM(CASE WHEN durum = 0 THEN 1 ELSE 0 END) AS alindi, "
            "SUM(CASE WHEN durum = 2 THEN 1 ELSE 0 END) AS onaylandi, SUM(CASE WHEN durum = 1 THEN 1 ELSE 0 END) AS goruldu, "
            "SUM(CASE WHEN durum = 4 THEN 1 ELSE 0 END) AS hazirlandi, SUM(CASE WHEN durum = 3 THEN 1 ELSE 0 END) AS parcali "
            "FROM siparis GROUP BY cari_id) o ON o.cari_id = c.id WHERE ")
            + kosul + QStringLiteral(" ORDER BY c.adi, c.id LIMIT 2000"),
        p);
    // Rounds the balance and inserts DURUM after it: 12.5 gives B, -3 gives A, and 0 gives an
    // empty text.
    y.ekle(q, [](QVector<QVariant>& r) {
        const double bak = Yuvarla(r[4].toDouble());
        r[4] = bak;
        r.insert(5, bak > 0 ? QStringLiteral("B") : bak < 0 ? QStringLiteral("A") : QString());
    });
    // In Turkish alphabetical order (the database's is by code points: Ö, Ş, Ç, Ü after Z).
    auto t = y.tablo();
    QVector<QVector<QVariant>> satirlar;
    satirlar.reserve(t->rows.size());
    // The rows are copied out as vectors so std::stable_sort can reorder them; the sort is stable,
    // so equal names keep the c.id order from the query.
    for (qsizetype r = 0; r < t->rows.size(); ++r) satirlar.push_back(t->rows[r].toVector());
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const QVector<QVariant>& a, const QVector<QVariant>& b) { return turkceOnce(a.value(2).toString(), b.value(2).toString()); });
    t->rows = protocol::Satirlar(satirlar);
    return t;
}

} // namespace

MIVO_YONTEM(CariAra)
{
    [[maybe_unused]] const mivo::TSonucBilgisi b = c.sb("bil");
    QVariantList p;
    // 1 = 1 lets the customer restriction be ANDed on even when the search text is empty.
    QString kosul = QStringLiteral("1 = 1");
    const Arama a = aramaCoz(c.metin("aranan"));
    // The search's values go into p before cariKisiti's, which is the order their placeholders
    // appear in the condition.
    if (!a.bos()) kosul = aramaKosulu(a, QStringLiteral("c.arama"), p);
    if (const QString k = cariKisiti(QStringLiteral("c.id"), p); !k.isEmpty()) kosul += QStringLiteral(" AND ") + k;
    c.tablo(cariListesi(c.db, kosul, p));
}

MIVO_YONTEM(CariSepetVer)
{
    [[maybe_unused]] const mivo::TSonucBilgisi b = c.sb("bil");
    const int n = c.tam("n");
    QVariantList p;
    QString kosul;
    // 1 lists customers with a basket row, and 2 to 7 list customers with at least one order in
    // that state. Any other number matches nothing and answers an empty table.
    if (n == 1) {
        kosul = QStringLiteral("EXISTS (SELECT 1 FROM sepet x WHERE x.cari_id = c.id)");
    } else if (const QString d = durumKosulu(n); !d.isEmpty()) {
        kosul = QStringLiteral("EXISTS (SELECT 1 FROM siparis s WHERE s.cari_id = c.id AND ") + d + QLatin1Char(')');
        // The 30-day date fills the placeholder of list 7's condition, so it must enter p before
        // the restriction's values.
        if (n == 7) p << otuzGunOnce();
    } else {
        kosul = QStringLiteral("1 = 0");
    }
    if (const QString k = cariKisiti(QStringLiteral("c.id"), p); !k.isEmpty()) kosul += QStringLiteral(" AND ") + k;
    c.tablo(cariListesi(c.db, kosul, p));
}

// Number of customers with something in their basket.
MIVO_YONTEM(SepetSayisi)
{
    [[maybe_unused]] const mivo::TSonucBilgisi b = c.sb("bil");
    // DISTINCT counts a customer with several basket rows only once; the join to cari gives the
    // restriction its c.id.
    QString sql = QStringLiteral("SELECT COUNT(DISTINCT x.cari_id) FROM sepet x JOIN cari c ON c.id = x.cari_id");
    QVariantList p;
    if (const QString k = cariKisiti(QStringLiteral("c.id"), p); !k.isEmpty()) sql += QStringLiteral(" WHERE ") + k;
    c.sonuc(Value::int32(c.db.tekDeger(sql, p).toInt()));
}

MIVO_YONTEM(TusSonuclariVer)
{
    [[maybe_unused]] const mivo::TSonucBilgisi b = c.sb("bil");
    // Counts orders, not customers, per state list. Each count builds its own parameters, so list
    // 7's date and the restriction bind to that query only.
    auto say = [&](int liste) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM siparis s JOIN cari c ON c.id = s.cari_id WHERE ") + durumKosulu(liste);
        QVariantList p;
        if (liste == 7) p << otuzGunOnce();
        if (const QString k = cariKisiti(QStringLiteral("c.id"), p); !k.isEmpty()) sql += QStringLiteral(" AND ") + k;
        return c.db.tekDeger(sql, p).toInt();
    };
    mivo::TTusSonuclari t;
    t.SetAlindi(say(2));
    t.SetOnaylandi(say(3));
    t.SetGoruldu(say(4));
    // SetParcaliHazirlandi takes state 3 and SetHazirlandi state 4, matching the parcali and
    // hazirlandi sums in cariListesi; SevkEdildi is the 30-day shipped count.
    t.SetParcaliHazirlandi(say(5));
    t.SetHazirlandi(say(6));
    t.SetSevkEdildi(say(7));
    c.nesne(&t);
}
