// Cost of one Yuvarla call: the server rounds several times for every row it sends.
#include "protocol/yuvarla.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

int main()
{
    std::mt19937_64 r(42);
    std::uniform_real_distribution<double> d(0, 100000);
    std::vector<double> x(1 << 20);
    for (double& v : x) v = d(r);
    double toplam = 0;
    const auto bas = std::chrono::steady_clock::now();
    for (int tur = 0; tur < 5; ++tur)
        for (double v : x) toplam += mivo::Yuvarla(v);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - bas).count();
    std::printf("Yuvarla: %.1f ns per call over %zu values (checksum %.2f)\n", ns / (5.0 * double(x.size())), x.size(), toplam);
    return 0;
}
