#pragma once
// What a customer reads of a stock's availability: a band, never the dealer's figure.
#include <QString>

namespace dealer {

// At or below this many on hand a stock reads "Az".
constexpr double kAzStokSiniri = 5;

// "Stokta", "Az", "Yok" or "Tedarik: n gün" (none on hand or the status "Yok", and the dealer
// gave the stock a supply time of n days).
QString stokBandi(int durum, double kalan, int tedarikGun);
// The quantity asked cannot come from stock: the status says "Yok", or less is on hand.
bool stokYetersiz(int durum, double kalan, double miktar);

} // namespace dealer
