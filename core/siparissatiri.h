#pragma once
// The columns an order line's row set carries from its second discount on, alike in the basket and in
// an order's detail: the further discounts, net amounts, the rate, who gave it, the stock's other codes.
#include "controls/grid.h"

#include <QVector>

namespace mivo {

QVector<TGridKolon> SiparisSatiriKolonlari();

// a, then b, then c: a column list declared in its pieces.
QVector<TGridKolon> KolonlarBirlestir(QVector<TGridKolon> a, const QVector<TGridKolon>& b, const QVector<TGridKolon>& c);

} // namespace mivo
