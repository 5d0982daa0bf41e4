#pragma once
// The totals of a basket or an order: Toplam, İndirim, Ara Toplam, Vergi, Genel Toplam.
#include "server/memtable.h"

#include <QString>
#include <QVariant>

namespace mivo {

// The rate a line without a rate of its own is taxed at (a table without the KDV column).
inline constexpr double kVarsayilanKdv = 20.0;

// One line's VAT: its VERGITUTARI when the table has one, else its KDV rate (kVarsayilanKdv without one)
// on its NETTUTAR (satirNet without one), rounded.
double SatirVergisi(double satirNet, const QVariant& vergiTutari, const QVariant& kdvOrani, const QVariant& netTutar);

struct SepetToplamlari {
    double toplam = 0, indirim = 0, net = 0, vergi = 0, genel = 0;
};

// Over TUTAR and INDIRIMTUTAR of every line (only those with SEC = 1 when yalnizSecili),
// rounding after every addition. The VAT is the sum of the lines' own VAT (VERGITUTARI, or the line's KDV
// rate on its NETTUTAR), rounded after every addition, as the server's order totals: the description's
// fixed 18 % was wrong for every line of another rate (issue 38).
// The table's current row is kept.
SepetToplamlari SepetToplamHesapla(TMemTable& sepet, bool yalnizSecili = true);

// "#,###,##00.00": at least two integer digits, so zero reads "00,00" (the order windows' grand total).
QString GenelToplamMetni(double x);

} // namespace mivo
