#pragma once
// Money arithmetic shared by the client and mivo-server, so both show the same cents.
// Independent of the C library's locale: no printf/strtod round trips.

namespace mivo {

// Rounds the value's 15-significant-digit decimal form to two decimals, halves
// away from zero: 1.005 → 1.01, 161.515 → 161.52, -2.345 → -2.35. A result of
// zero is +0. NaN and infinities come back unchanged.
double Yuvarla(double x);

// The unit price after discounts applied one after the other, each discount amount
// rounded: fiyat − Yuvarla(fiyat × oran / 100). A rate of 0.0001 or less is no discount.
double IndirimliFiyat(double fiyat, double oran1, double oran2 = 0, double oran3 = 0);

} // namespace mivo
