// mivo-server under hostile load (issue 28): what a normal client sees, quiet and under 1,000 idle
// connections plus 50 slowloris web requests; the server's peak resident memory through the memory
// attacks; the small search's calls a second. Loopback only, bounded in count and time.
//
//   bench_saldiri [STOCKS=50000] [SECONDS=5] [quiet|attack] [IDLE=1000] [SLOWLORIS=50]
//                 (quiet: the quiet figures only, for a server that would not survive the attacks in
//                  reasonable time; IDLE and SLOWLORIS set the attack's counts, e.g. 10000 200)
//   MIVO_SERVER=/path/to/another/mivo-server bench_saldiri ...   (the same figures for another build)
#include "../ortak/saldiri.h"
#include "../ortak/tohumlusunucu.h"
#include "../ortak/yuk.h"
#include "protocol/baglantiu.h"
#include "protocol/codec.h"
#include "protocol/frame.h"
#include "server/baglanti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <thread>

using protocol::Value;

namespace {

int port = 0, webPort = 0;
protocol::Kimlik kimlik;

protocol::Response cagir(const char* ad, QVector<Value> p) { return TekCagri(port, kimlik, ad, std::move(p)); }

// One caller, n calls in a row, each on its own connection: p50 and p99 in ms, and the failures.
void tekCagiran(const char* ne, int n)
{
    std::vector<double> g;
    int hata = 0;
    const Value b = SonucBilgisiDegeri(1);
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        bool ok = false;
        try {
            const auto r = cagir("StokAraMivo", {Value::string(QStringLiteral("MON-415")), b});
            ok = !r.isError;
        } catch (...) {
        }
        if (!ok) { ++hata; continue; }
        g.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(g.begin(), g.end());
    auto y = [&](double p) { return g.empty() ? 0.0 : g[size_t(p * double(g.size() - 1))]; };
    std::printf("  normal call, %-34s p50 %6.2f ms  p99 %6.2f ms  failed %d of %d\n", ne, y(0.5), y(0.99), hata, n);
    std::fflush(stdout);
}

void aramaYuku(const char* ne, int sn)
{
    const Value b = SonucBilgisiDegeri(1);
    const YukSonucu y = YukOlc(8, sn, [&] {
        const auto r = cagir("StokAraMivo", {Value::string(QStringLiteral("MON-415")), b});
        return !r.isError;
    });
    std::printf("  small search, 8 callers, %-20s %7.0f calls/s  p50 %6.2f ms  p99 %6.2f ms  failed %d\n", ne, y.cagriSn, y.p50,
                y.p99, y.hata);
    std::fflush(stdout);
}

// A raw frame to the method port from a loopback address; the answer's first bytes, if any.
void hamGonder(const QByteArray& cerceve, const char* kaynak, int okumaMs)
{
    const int fd = saldiri::baglan(kaynak, port);
    if (fd < 0) return;
    for (qsizetype i = 0; i < cerceve.size();) {
        const ssize_t k = ::send(fd, cerceve.constData() + i, size_t(cerceve.size() - i), MSG_NOSIGNAL);
        if (k <= 0) break;
        i += k;
    }
    pollfd p{fd, POLLIN, 0};
    char b[4096];
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < okumaMs && ::poll(&p, 1, 50) >= 0)
        if ((p.revents & POLLIN) && ::recv(fd, b, sizeof b, 0) <= 0) break;
    ::close(fd);
}

QByteArray cerceve(const char* yontem, QVector<Value> p)
{
    protocol::Request r{QStringLiteral("TServerMethods1.") + QLatin1String(yontem), std::move(p)};
    r.kimlik = kimlik;
    return protocol::frame(protocol::encodeRequest(r));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int stoklar = a.size() > 1 ? qMax(100, a[1].toInt()) : 50000;
    const int sn = a.size() > 2 ? qMax(1, a[2].toInt()) : 5;
    saldiri::dosyaSiniriniKaldir();

    // A 40 MB published file for the slow readers.
    QTemporaryDir dosyalar;
    {
        QFile f(dosyalar.filePath(QStringLiteral("SMivoOtomotivSetup.sh")));
        if (!f.open(QIODevice::WriteOnly)) return 1;
        const QByteArray mb(1024 * 1024, 'k');
        for (int i = 0; i < 40; ++i) f.write(mb);
    }
    TohumluSunucu s;
    if (!s.baslat(stoklar, {QStringLiteral("--web-port"), QStringLiteral("0"), QStringLiteral("--files"), dosyalar.path()})) return 1;
    port = s.port;
    webPort = s.webPort;
    kimlik = DemoKimligi(port);
    if (kimlik.bos()) { std::fprintf(stderr, "cannot log in as DEMO-BOLGE\n"); return 1; }
    const qint64 pid = s.surec.processId();
    std::printf("server %s, %d stocks, pid %lld\n", qPrintable(SunucuProgrami()), stoklar, pid);

    aramaYuku("quiet", sn);
    tekCagiran("quiet", 1000);
    if (a.value(3) == QLatin1String("quiet")) return 0;
    const int bostaSayi = a.size() > 4 ? qMax(0, a[4].toInt()) : 1000, yavasSayi = a.size() > 5 ? qMax(0, a[5].toInt()) : 50;
    {
        saldiri::BostaBaglantilar bosta;
        const int acilan = bosta.ac(bostaSayi, port);
        // From an address of their own, beyond the idle connections' (125 an address from 127.0.0.2 on).
        saldiri::YavasWeb yavas(yavasSayi, webPort, "127.0.0.250");
        QThread::msleep(1500);
        const QByteArray ne = QStringLiteral("under %1 idle + %2 slowloris").arg(bostaSayi).arg(yavasSayi).toUtf8();
        tekCagiran(ne.constData(), 1000);
        aramaYuku("under that attack", sn);
        std::printf("  attack: %d idle connections opened, %d still held; %d slowloris connections opened\n", acilan,
                    bosta.acik(), yavas.acilan.load());
    }

    // The memory attacks, one after another; the peak is the process's high-water mark.
    const qint64 once = saldiri::bellekKb(pid);
    for (int i = 0; i < 20; ++i)   // an 8 MB search word (its start is enough to be judged by its header)
        hamGonder(cerceve("StokAraMivo", {Value::string(QString(8 * 1024 * 1024, QLatin1Char('x'))), Value::null()}).left(1 << 20),
                  "127.0.0.20", 200);
    {
        std::vector<std::thread> is;   // 16 frames just under the cap, at once, four times
        const QByteArray yakin = cerceve("StokAraMivo", {Value::string(QString(1000000, QLatin1Char('x'))), Value::null()});
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 16; ++i) is.emplace_back([&, i] { hamGonder(yakin, saldiri::adres(21 + i).constData(), 2000); });
            for (auto& t : is) t.join();
            is.clear();
        }
        const QByteArray eko = cerceve("EchoString", {Value::string(QString(64 * 1024 * 1024, QLatin1Char('e')))}).left(1 << 20);
        for (int i = 0; i < 6; ++i) is.emplace_back([&, i] { hamGonder(eko, saldiri::adres(40 + i).constData(), 1000); });
        for (auto& t : is) t.join();
        is.clear();
        // 20 readers of the 40 MB file that take 4 KiB every 50 ms for 3 s.
        for (int i = 0; i < 20; ++i)
            is.emplace_back([i] {
                const int fd = saldiri::baglan(saldiri::adres(60 + i).constData(), webPort);
                if (fd < 0) return;
                int kucuk = 4096;
                ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kucuk, sizeof kucuk);
                const char istek[] = "GET /program/SMivoOtomotivSetup.sh HTTP/1.0\r\n\r\n";
                ::send(fd, istek, sizeof istek - 1, MSG_NOSIGNAL);
                char b[4096];
                for (int k = 0; k < 60; ++k) {
                    if (::recv(fd, b, sizeof b, MSG_DONTWAIT) == 0) break;
                    QThread::msleep(50);
                }
                ::close(fd);
            });
        for (auto& t : is) t.join();
    }
    aramaYuku("after the attacks", 2);
    std::printf("  resident memory: %lld kB before the memory attacks, peak %lld kB (goal < 200 MB), %lld kB after\n", once,
                saldiri::bellekKb(pid, "VmHWM:"), saldiri::bellekKb(pid));
    return 0;
}
