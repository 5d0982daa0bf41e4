#pragma once
// The columns an order line's row set carries from its second discount on, alike in the basket and in
// an order's detail: the further discounts, net amounts, the rate, who gave it, the stock's other codes.
#include "controls/grid.h"

#include <QVector>

namespace mivo {

QVector<TGridKolon> SiparisSatiriKolonlari();

// Where the basket and an order's detail differ in the columns before those: a caption or whether the OEM
// number is shown.
struct SiparisBasi {
    const char* kodBasligi;
    bool oemGorunur;
    const char* indirimBasligi;
};
// The columns from the order's date to the first discount.
QVector<TGridKolon> SiparisBasKolonlari(const SiparisBasi& b);

// The pieces, one after the other: a column list declared in its pieces.
QVector<TGridKolon> KolonlarBirlestir(std::initializer_list<QVector<TGridKolon>> parcalar);

} // namespace mivo
