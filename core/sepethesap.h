#pragma once
// The totals of a basket or an order: Toplam, İndirim, Ara Toplam, Vergi, Genel Toplam.
#include "server/memtable.h"

#include <QString>

namespace mivo {

struct SepetToplamlari {
    double toplam = 0, indirim = 0, net = 0, vergi = 0, genel = 0;
};

// Over TUTAR and INDIRIMTUTAR of every line (only those with SEC = 1 when yalnizSecili),
// rounding after every addition; the VAT rate is a fixed 18 %, whatever the lines' own rates.
// The table's current row is kept.
SepetToplamlari SepetToplamHesapla(TMemTable& sepet, bool yalnizSecili = true);

// "#,###,##00.00": at least two integer digits, so zero reads "00,00" (the order windows' grand total).
QString GenelToplamMetni(double x);

} // namespace mivo
