/*
 * Turns a stock's status, on-hand quantity and supply days into the band a customer sees, and
 * tests whether an asked quantity exceeds stock.
 */
#include "dealer/store/stokbandi.h"

namespace dealer {

QString stokBandi(int durum, double kalan, int tedarikGun)
{
    if (durum == 0 || kalan <= 0)
        return tedarikGun > 0 ? QStringLiteral("Tedarik: %1 gün").arg(tedarikGun) : QStringLiteral("Yok");
    return kalan <= kAzStokSiniri ? QStringLiteral("Az") : QStringLiteral("Stokta");
}

bool stokYetersiz(int durum, double kalan, double miktar) { return durum == 0 || kalan < miktar; }

} // namespace dealer
