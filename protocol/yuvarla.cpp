#include "yuvarla.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace mivo {

namespace {

constexpr std::uint64_t kOnlar[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
                                    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
                                    1000000000000ull, 10000000000000ull, 100000000000000ull, 1000000000000000ull};

} // namespace

double Yuvarla(double x)
{
    if (!std::isfinite(x)) return x;
    if (x == 0) return 0.0;
    // d.dddddddddddddde±XX: the 15 significant digits, correctly rounded.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    std::uint64_t m = 0;   // the digits as an integer: |x| ≈ m × 10^(us − 14)
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.') m = m * 10 + std::uint64_t(*p - '0');
    int us = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, us);
    // Digits below the hundredths: us − 14 + 2 < 0 means some must go.
    const int at = 12 - us;
    double y;
    if (at <= 0) {
        // Nothing below the hundredths: the 15-digit form is the answer.
        std::from_chars(buf, r.ptr, y);
    } else if (at > 15) {
        y = 0;   // below 0.001
    } else {
        const std::uint64_t bolen = kOnlar[at];
        std::uint64_t kurus = m / bolen;                       // hundredths, at most 10^15
        if (m % bolen >= bolen / 2) ++kurus;                    // the first dropped digit is 5 or more
        y = double(kurus) / 100.0;                              // exact integer, one correctly rounded division
    }
    if (y == 0) return 0.0;
    return x < 0 ? -y : y;
}

double IndirimliFiyat(double fiyat, double oran1, double oran2, double oran3)
{
    double net = fiyat;
    for (double oran : {oran1, oran2, oran3})
        if (oran > 0.0001) net -= Yuvarla(net * oran / 100.0);
    return net;
}

} // namespace mivo
