// mivo-server: the dealer's application server.
#include "dealer/commands/komutlar.h"
#include "dealer/console/konsol.h"
#include "dealer/net/sunucu.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <memory>
#include <cstdio>
#include <malloc.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace dealer;

namespace {

int durdurmaFd = -1;

extern "C" void sinyal(int)
{
    const char c = 1;
    if (durdurmaFd >= 0) [[maybe_unused]] auto r = ::write(durdurmaFd, &c, 1);
}

QString varsayilanVeritabani()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (d.isEmpty()) d = QDir::homePath() + QStringLiteral("/.local/share");
    d += QStringLiteral("/mivo-server");
    QDir().mkpath(d);
    return d + QStringLiteral("/mivo.sqlite");
}

void kullanim()
{
    std::fprintf(stderr,
                 "usage: mivo-server [--port N] [--web-port N] [--listen ADDR] [--database PATH|postgresql://...]\n"
                 "                   [--threads N] [--idle-timeout-ms N] [--stall-timeout-ms N] [--max-frame BYTES]\n"
                 "                   [--max-connections N] [--max-connections-per-address N]\n"
                 "                   [--files DIR] [--seed-demo] [--tls-cert PEM --tls-key PEM]\n"
                 "                   [--console-port N] [--console-listen ADDR (with --tls-cert/--tls-key only)]\n"
                 "       mivo-server COMMAND [--database ...] args...\n"
                 "commands:\n");
    for (const auto& [ad, k] : komutlar())
        std::fprintf(stderr, "  %s %s\n      %s\n", qPrintable(ad), qPrintable(komutSatiri(k.tanim)), k.tanim.ne);
    std::fprintf(stderr, "mivo-server COMMAND --help: the command's options\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures and PDF reports are drawn here; the server never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    sqliteHazirla();
    // Every call frees a few hundred kB (SQLite's temporary b-trees, the answer) that the next call
    // takes again: with glibc's defaults each worker's heap was trimmed and faulted back in on every
    // call, a quarter of the server's time on a small search. A little free memory is kept instead.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    // Qt asks for a runtime folder and warns on every command when the session has none (a service, cron,
    // su): the one it would fall back to, made private, is given to it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray d = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(::getuid());
        struct stat st {};
        if ((::mkdir(d.constData(), 0700) == 0 || errno == EEXIST) && ::stat(d.constData(), &st) == 0 && st.st_uid == ::getuid()
            && (st.st_mode & 0777) == 0700)
            qputenv("XDG_RUNTIME_DIR", d);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    SunucuAyari a;
    a.vt.adres = QString();
    KonsolAyari ka;
    bool konsolPortuVerildi = false;
    QString konsolAdresi;
    bool tohum = false;
    QString komut;
    QStringList komutArgs;
    auto sayi = [&](int& i, int& hedef) {
        if (i + 1 >= args.size()) return false;
        bool ok;
        hedef = args[++i].toInt(&ok);
        return ok;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& s = args[i];
        bool ok = true;
        if (s == QLatin1String("--port")) ok = sayi(i, a.port);
        else if (s == QLatin1String("--web-port")) ok = sayi(i, a.webPort);
        else if (s == QLatin1String("--threads")) ok = sayi(i, a.isciSayisi) && a.isciSayisi > 0;
        else if (s == QLatin1String("--idle-timeout-ms")) ok = sayi(i, a.bosZamanAsimiMs);
        else if (s == QLatin1String("--stall-timeout-ms")) ok = sayi(i, a.takilmaZamanAsimiMs);
        else if (s == QLatin1String("--max-frame")) { int m = 0; ok = sayi(i, m) && m > 0; a.azamiCerceve = quint32(m); }
        else if (s == QLatin1String("--max-connections-per-address")) ok = sayi(i, a.adresBasinaBaglanti) && a.adresBasinaBaglanti > 0;
        else if (s == QLatin1String("--max-connections")) ok = sayi(i, a.azamiBaglanti) && a.azamiBaglanti > 0;
        else if (s == QLatin1String("--database") && i + 1 < args.size()) a.vt.adres = args[++i];
        else if (s == QLatin1String("--listen") && i + 1 < args.size()) a.dinlemeAdresi = args[++i];
        else if (s == QLatin1String("--files") && i + 1 < args.size()) a.dosyaKlasoru = args[++i];
        else if (s == QLatin1String("--tls-cert") && i + 1 < args.size()) a.tlsSertifika = args[++i];
        else if (s == QLatin1String("--tls-key") && i + 1 < args.size()) a.tlsAnahtar = args[++i];
        else if (s == QLatin1String("--console-port")) { ok = sayi(i, ka.port) && ka.port >= -1 && ka.port < 65536; konsolPortuVerildi = true; }
        else if (s == QLatin1String("--console-listen") && i + 1 < args.size()) konsolAdresi = args[++i];
        else if (s == QLatin1String("--seed-demo")) tohum = true;
        else if ((s == QLatin1String("--help") || s == QLatin1String("-h")) && komut.isEmpty()) { kullanim(); return 0; }
        else if (komut.isEmpty() && !s.startsWith(QLatin1String("--")) && komutlar().count(s)) komut = s;
        else if (!komut.isEmpty()) komutArgs << s;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "mivo-server: bad argument %s\n", qPrintable(s));
            kullanim();
            return 2;
        }
    }
    // A command's line is read whole before the database is opened: a refused one writes nothing.
    Okunan komutSecenekleri;
    if (!komut.isEmpty())
        if (int r = komutHazirla(komut, komutArgs, komutSecenekleri); r >= 0) return r;
    if (a.vt.adres.isEmpty()) a.vt.adres = varsayilanVeritabani();
    // The console signs staff in with passwords: beyond this machine only over TLS.
    if (!konsolAdresi.isEmpty() && (a.tlsSertifika.isEmpty() || a.tlsAnahtar.isEmpty())) {
        std::fprintf(stderr, "mivo-server: --console-listen needs --tls-cert and --tls-key (or reach the console through an SSH tunnel)\n");
        return 2;
    }

    try {
        {
            Veritabani db(a.vt);
            db.semaKur();
        }
        if (tohum) {
            if (!komutlar().count(QStringLiteral("seed-demo"))) { std::fprintf(stderr, "mivo-server: no demo data in this build\n"); return 1; }
            Okunan bos;
            if (int r = komutHazirla(QStringLiteral("seed-demo"), {}, bos); r >= 0) return r;
            if (int r = komutCalistir(QStringLiteral("seed-demo"), a.vt, bos); r != 0) return r;
            if (komut.isEmpty()) return 0;
        }
        komutDosyaKlasoru() = a.dosyaKlasoru;
        if (!komut.isEmpty()) return komutCalistir(komut, a.vt, komutSecenekleri);

        Sunucu s(a);
        s.baslat();
        if (!a.tlsSertifika.isEmpty()) std::fprintf(stderr, "mivo-server: the method port speaks TLS only\n");
        std::unique_ptr<Konsol> konsol;
        if (ka.port >= 0) {
            ka.vt = a.vt;
            ka.dosyaKlasoru = a.dosyaKlasoru;
            if (!konsolAdresi.isEmpty()) {
                ka.dinlemeAdresi = konsolAdresi;
                ka.tlsSertifika = a.tlsSertifika;
                ka.tlsAnahtar = a.tlsAnahtar;
            }
            konsol = std::make_unique<Konsol>(ka);
            try {
                konsol->baslat();
            } catch (const std::exception& e) {
                // Asked for by port: the operator must know. The default port taken (a second server on
                // the machine): this one runs on without a console.
                if (konsolPortuVerildi) throw;
                std::fprintf(stderr, "mivo-server: %s; running without the console\n", e.what());
                konsol.reset();
            }
        }
        durdurmaFd = s.durdurmaFd();
        struct sigaction sa{};
        sa.sa_handler = sinyal;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
        if (konsol) std::printf("PORT %d\nWEBPORT %d\nCONSOLEPORT %d\n", s.port(), s.webPort(), konsol->port());
        else std::printf("PORT %d\nWEBPORT %d\n", s.port(), s.webPort());
        std::fflush(stdout);
        s.calis();
        std::fprintf(stderr, "mivo-server: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mivo-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
