// Throughput of mivo-server with short-lived connections: connect, StokAraMivo, close.
// usage: bench_sunucu DATABASE [TEXT] [SECONDS]   (the database must be seeded)
#include "protocol/codec.h"
#include "server/baglanti.h"
#include "protocol/baglantiu.h"
#include "../ortak/tohumlusunucu.h"
#include "../ortak/yuk.h"
#include "../ortak/taban.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using protocol::Value;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) { std::fprintf(stderr, "usage: bench_sunucu DATABASE [TEXT] [SECONDS]\n"); return 2; }
    const QString metin = a.size() > 2 ? a[2] : QStringLiteral("RAD");
    const int sure = a.size() > 3 ? a[3].toInt() : 5;
    QProcess s;
    // Port 0 lets the server choose a port, and --web-port -1 is passed so the web port is not 0.
    // The server listens on loopback only.
    s.start(SunucuProgrami(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--web-port"),
                                              QStringLiteral("-1"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                                              QStringLiteral("--database"), a[1]});
    int port = 0;
    QByteArray out;
    // The whole buffer is split again after each read, so a "PORT " line cut across reads is found
    // once it is complete. If no output arrives for 20 s, the loop ends with port still 0.
    while (port == 0 && s.waitForReadyRead(20000)) {
        out += s.readAllStandardOutput();
        for (const QByteArray& l : out.split('\n'))
            if (l.startsWith("PORT ")) port = l.mid(5).toInt();
    }
    if (!port) { std::fprintf(stderr, "server did not start\n"); return 1; }
    const protocol::Kimlik kimlik = DemoKimligi(port);
    const Value sb = SonucBilgisiDegeri(1);
    auto cagri = [&](int* satir) {
        const auto r = TekCagri(port, kimlik, "StokAraMivo", {Value::string(metin), sb});
        // -1 rows means no outputs, or a last output without a row set.
        if (satir) *satir = r.outputs.isEmpty() || !r.outputs.last().value.rowSet() ? -1 : r.outputs.last().value.rowSet()->rows.size();
    };
    int satir = 0;
    cagri(&satir);
    std::printf("search \"%s\": %d rows\n", qPrintable(metin), satir);
    // Floor: the same query through SQLite's C API, prepared once, per call.
    const dealer::SorguMetni sorgu = AramaSorgusu(a[1], metin);
    // A floor of 0 or below is left out of every printed figure.
    const double taban = SqlTabaniMs(a[1], sorgu, 200);
    if (taban > 0) std::printf("SQL floor (C API, same query): %.3f ms a call, %.0f calls/s on one core\n", taban, 1000.0 / taban);
    for (int n : {1, 8, 32, 64}) {
        // The callback always returns true, so only thrown exceptions count as failures. Error
        // responses are timed as successes.
        const YukSonucu y = YukOlc(n, sure, [&] { cagri(nullptr); return true; });
        const double hiz = y.cagriSn;
        // The echo floor uses the same number of callers for half the seconds, at least 1. Echo
        // 40000 against 10000 calls/s prints 4.00.
        const double echo = EchoTabani(port, n, qMax(1, sure / 2));
        std::printf("%2d callers: %7.0f calls/s  p50 %6.2f ms  p99 %6.2f ms | echo floor %7.0f calls/s, server/echo time %.2f", n,
                    hiz, y.p50, y.p99, echo, echo / hiz);
        if (n == 1 && taban > 0) std::printf(" | p50/SQL floor %.2f", y.p50 / taban);
        std::printf("\n");
        std::fflush(stdout);
    }
    // The server is asked to stop, with up to 5 s allowed for it to exit.
    s.terminate();
    s.waitForFinished(5000);
    return 0;
}
