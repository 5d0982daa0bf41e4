/*
 * Splits a customer's debt into overdue and not yet due, and serves the result as CariVadeDurumu.
 * vadeDurumu files each debit by its due date, then lets the summed credits pay the overdue part
 * first; CariVadeDurumu reads the customer's term and limit, then calls it for today.
 */
#include "dealer/methods/vade.h"
#include "dealer/store/fiyat.h"
#include "dealer/methods/yontemler.h"

#include <QtGlobal>

namespace dealer {

VadeDurumu vadeDurumu(Veritabani& db, qint64 carino, int cariVadesi, const QDate& tarih)
{
    QSqlQuery h = db.sorgu(QStringLiteral("SELECT tarih, vade, borc, alacak FROM cari_hareket WHERE cari_id = ? AND tarih <= ?"),
                           {carino, tarih.toString(QStringLiteral("yyyy-MM-dd"))});
    double gecen = 0, gelmemis = 0, alacak = 0;
    while (h.next()) {
        alacak += h.value(3).toDouble();
        const double borc = h.value(2).toDouble();
        if (borc <= 0) continue;
        // A debit that falls due exactly on the date counts as not yet due, not overdue.
        const QDate vade = QDate::fromString(h.value(0).toString().left(10), QStringLiteral("yyyy-MM-dd"))
                               .addDays(h.value(1).toInt() > 0 ? h.value(1).toInt() : cariVadesi);
        (vade < tarih ? gecen : gelmemis) += borc;
    }
    VadeDurumu d;
    d.gecen = qMax(0.0, gecen - alacak);
    // E.g. gecen 100, gelmemis 50, alacak 130: overdue becomes 0, the 30 of credit left over pays
    // not-due down to 20, and bakiye is 20.
    d.gelmemis = qMax(0.0, gelmemis - qMax(0.0, alacak - gecen));
    d.bakiye = gecen + gelmemis - alacak;
    return d;
}

} // namespace dealer

using namespace dealer;

// One row: the customer's payment term, balance, overdue amount and overdue limit (0: none), as of today.
MIVO_YONTEM(CariVadeDurumu)
{
    TabloYapici y({kInt("CARINO"), kInt("VADE"), kDbl("BAKIYE"), kDbl("VADESIGECEN"), kDbl("VADESIGELMEMIS"),
                             kDbl("VADELIMIT")});
    const qint64 carino = c.tam("carino");
    QSqlQuery q = c.db.sorgu(QStringLiteral("SELECT vade, vadelimit FROM cari WHERE id = ?"), {carino});
    // For number 0 or an unknown customer, the table goes back with its columns but no row.
    if (carino > 0 && q.next()) {
        const int vade = q.value(0).toInt();
        const double limit = q.value(1).toDouble();
        q.finish();
        const VadeDurumu d = vadeDurumu(c.db, carino, vade, QDate::currentDate());
        y.satir({carino, vade, Yuvarla(d.bakiye), Yuvarla(d.gecen), Yuvarla(d.gelmemis), limit});
    }
    c.tablo(y.tablo());
}
