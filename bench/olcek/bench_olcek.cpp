// Load against a running mivo-server, or a load balancer in front of several: the small
// search, the connect-per-call echo as its floor, and 50 callers each filling a basket and
// sending it as an order, then a check that every line is in exactly one place.
// usage: bench_olcek PORT [TEXT] [SECONDS]   (127.0.0.1; the database seeded with seed-demo)
#include "../ortak/tohumlusunucu.h"
#include "../ortak/yuk.h"
#include "protocol/codec.h"
#include "protocol/nesnejson.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using protocol::Value;

namespace {

int port = 0;
protocol::Kimlik kimlik;

protocol::Response cagir(const char* yontem, QVector<Value> p) { return TekCagri(port, kimlik, yontem, std::move(p)); }

Value sb(int carino) { return SonucBilgisiDegeri(carino); }

void yuk(const char* ad, int n, int s, const std::function<bool()>& f)
{
    const YukSonucu y = YukOlc(n, s, f);
    std::printf("  %-22s %2d callers: %7.0f calls/s  p50 %6.2f ms  p99 %6.2f ms  failed %d\n", ad, n, y.cagriSn, y.p50, y.p99,
                y.hata);
    std::fflush(stdout);
}

// Rows of a table answer; the values of anahtarSutun go into anahtarlar, and a row whose value is in haric is not counted.
int tabloSatiri(const protocol::Response& r, QSet<QString>* anahtarlar, const QString& anahtarSutun, const QSet<QString>& haric = {})
{
    if (r.isError || r.outputs.isEmpty() || !r.outputs.last().value.rowSet()) return -1;
    const auto& t = *r.outputs.last().value.rowSet();
    const int k = t.columnIndex(anahtarSutun);
    int n = 0;
    for (const auto& satir : t.rows) {
        if (k >= 0 && haric.contains(satir[k].toString())) continue;
        ++n;
        if (anahtarlar && k >= 0) anahtarlar->insert(satir[k].toString());
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2 || a[1].toInt() <= 0) {
        std::fprintf(stderr, "usage: bench_olcek PORT [TEXT] [SECONDS]\n");
        return 2;
    }
    port = a[1].toInt();
    const QString metin = a.size() > 2 ? a[2] : QStringLiteral("MON-415");
    const int sure = a.size() > 3 ? qMax(1, a[3].toInt()) : 5;
    kimlik = DemoKimligi(port);
    if (kimlik.bos()) { std::fprintf(stderr, "cannot log in as DEMO-BOLGE on port %d\n", port); return 1; }

    const Value bir = sb(1);
    yuk("echo (floor)", 8, sure, [] {
        const auto r = cagir("EchoString", {Value::string(QStringLiteral("x"))});
        return !r.isError;
    });
    yuk(qPrintable(QStringLiteral("search \"%1\"").arg(metin)), 8, sure, [&] {
        const auto r = cagir("StokAraMivo", {Value::string(metin), bir});
        return !r.isError && !r.outputs.isEmpty() && r.outputs.last().value.rowSet();
    });

    // 50 callers, 20 lines each for one of 20 customers, then an order each.
    const int cagiran = 50, satir = 20, musteri = 20;
    const QString isaret = QStringLiteral("OLCEK-%1").arg(QDateTime::currentMSecsSinceEpoch());
    // What the customers had before: a basket line's name is the stock's, so the load's lines are told by number.
    QSet<QString> oncekiSepet, oncekiSiparis;
    for (int cari = 1; cari <= musteri; ++cari) {
        tabloSatiri(cagir("SepetVer", {Value::int32(cari)}), &oncekiSepet, QStringLiteral("SIRANO"));
        tabloSatiri(cagir("TumSiparislerVer", {Value::int32(cari), Value::int32(0)}), &oncekiSiparis, QStringLiteral("SIPARISNO"));
    }
    std::atomic<int> hata{0}, siparis{0};
    std::vector<std::thread> is;
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < cagiran; ++k)
        is.emplace_back([&, k] {
            const int cari = 1 + k % musteri;
            try {
                for (int i = 0; i < satir; ++i) {
                    const auto r = cagir("SepetEkle", {sb(cari), Value::int32(cari), Value::int32(1 + (k * satir + i) % 1500),
                                                       Value::string(QStringLiteral("B")), Value::string(isaret), Value::dbl(1),
                                                       Value::dbl(18), Value::dbl(1), Value::dbl(0), Value::int32(0), Value::int32(0)});
                    if (r.isError || r.outputs.last().value.toInt32() != 1) ++hata;
                }
                const auto r = cagir("SiparisKaydet", {sb(cari), Value::int32(cari), Value::int32(1), Value::int32(1),
                                                       Value::string(isaret), Value::int32(0), Value::int32(1)});
                if (r.isError) ++hata;
                else ++siparis;
            } catch (...) {
                ++hata;
            }
        });
    for (auto& x : is) x.join();
    const double sn = t.elapsed() / 1000.0;
    int sepette = 0, siparista = 0, eskiKalan = 0;
    QSet<QString> siparisler;
    for (int cari = 1; cari <= musteri; ++cari) {
        const auto sepet = cagir("SepetVer", {Value::int32(cari)});
        const int yeni = tabloSatiri(sepet, nullptr, QStringLiteral("SIRANO"), oncekiSepet);
        sepette += yeni;
        eskiKalan += tabloSatiri(sepet, nullptr, QStringLiteral("SIRANO")) - yeni;
        siparista += tabloSatiri(cagir("TumSiparislerVer", {Value::int32(cari), Value::int32(0)}), &siparisler,
                                 QStringLiteral("SIPARISNO"), oncekiSiparis);
    }
    std::printf("  order load             %2d callers: %d lines and %d orders sent in %.2f s (%.0f calls/s), failed %d\n", cagiran,
                cagiran * satir, siparis.load(), sn, cagiran * (satir + 1) / sn, hata.load());
    // Callers share the 20 customers' baskets, so one order often takes another caller's lines too, and the
    // first order of a customer also takes the lines the seed left in his basket.
    const int eskiGiden = int(oncekiSepet.size()) - eskiKalan;
    const int beklenen = cagiran * satir + eskiGiden;
    const bool tamam = hata == 0 && sepette + siparista == beklenen;
    std::printf("  lines: %d in orders (%lld distinct orders), %d left in baskets, %d expected (%d sent, %d the seed left in "
                "baskets): %s\n",
                siparista, qlonglong(siparisler.size()), sepette, beklenen, cagiran * satir, eskiGiden,
                tamam ? "every line exactly once" : "MISMATCH");
    return tamam ? 0 : 1;
}
