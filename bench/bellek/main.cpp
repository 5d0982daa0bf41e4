// The client's memory after login against its floor: a bare Qt Widgets window with a 33-column table,
// set up and shown the same way, in a process of its own. Then the program's figure after the
// "Sanal Pos" tab has been shown once (the web engine loaded then). Resident set (VmRSS), in MB.
//   bench_bellek [STOCKS]      the two figures and their ratio (each mode runs as a child process)
//   bench_bellek bare | program [STOCKS]
// Under the desktop's display when DISPLAY is set (bench/bellek/bellek.sh starts Xvfb and openbox),
// otherwise offscreen.
#include "app/anaform.h"
#include "app/ortam.h"
#include "content/sanalpos.h"
#include "controls/sayfakontrol.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "core/uygulama.h"
#include "server/yapilandirma.h"

#include "../ortak/kendigiris.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>

using namespace mivo;

namespace {

double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& s : f.readAll().split('\n'))
        if (s.startsWith("VmRSS:")) return s.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void bekle(QApplication& app, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) app.processEvents(QEventLoop::AllEvents, 20);
}

int yalin(int argc, char** argv)
{
    UygulamaOncesiAyarla();
    QApplication app(argc, argv);
    UygulamaSonrasiAyarla();
    QMainWindow w;
    auto* model = new QStandardItemModel(40, 33, &w);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 33; ++c) model->setItem(r, c, new QStandardItem(QStringLiteral("Hücre %1.%2").arg(r).arg(c)));
    auto* t = new QTableView(&w);
    t->setModel(model);
    w.setCentralWidget(t);
    w.resize(1366, 768);
    w.show();
    bekle(app, 1500);
    std::printf("bare %.1f\n", rssMb());
    return 0;
}

int program(int argc, char** argv, int stoklar)
{
    UygulamaOncesiAyarla();
    TUygulama app(argc, argv);
    UygulamaSonrasiAyarla();
    TohumluSunucu sunucu;
    if (!sunucu.baslat(stoklar, {QStringLiteral("--web-port"), QStringLiteral("0")})) return 1;
    yapilandirma().sunucuHost = QStringLiteral("127.0.0.1");
    yapilandirma().sunucuPort = QString::number(sunucu.port);
    yapilandirma().webHost = QStringLiteral("127.0.0.1:%1").arg(sunucu.webPort);
    yapilandirma().kartSemasi = QStringLiteral("http");
    ProgramSonuYakalayici([](int) {});
    KendiGirisiniKur(sunucu.port);
    TForm1 f;
    f.resize(1366, 768);
    f.show();
    QElapsedTimer t;
    t.start();
    while (ArkaPlanSayisi() > 0 && t.elapsed() < 20000) app.processEvents(QEventLoop::AllEvents, 20);
    bekle(app, 1500);
    std::printf("program %.1f\n", rssMb());
    std::fflush(stdout);
    if (TSanalPosSekmesi::GomuluTarayiciVar()) {
        f.sPageControl1->SetActivePage(f.sanalkart);
        bekle(app, 6000);
        std::printf("card %.1f\n", rssMb());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString kip = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (kip == QLatin1String("bare")) return yalin(argc, argv);
    if (kip == QLatin1String("program")) return program(argc, argv, argc > 2 ? std::atoi(argv[2]) : 50000);

    const QString stok = argc > 1 ? kip : QStringLiteral("50000");
    auto calistir = [&](const QStringList& a) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromLocal8Bit(argv[0]), a);
        p.waitForFinished(180000);
        QMap<QString, double> m;
        for (const QByteArray& s : p.readAllStandardOutput().split('\n')) {
            const auto parca = s.split(' ');
            if (parca.size() == 2) m[QString::fromLatin1(parca[0])] = parca[1].toDouble();
        }
        return m;
    };
    const auto yalinM = calistir({QStringLiteral("bare")});
    const auto programM = calistir({QStringLiteral("program"), stok});
    const double y = yalinM.value(QStringLiteral("bare")), p = programM.value(QStringLiteral("program"));
    std::printf("client memory (%s, %s stocks): bare window with a 33-column table %.1f MB; mivo after login %.1f MB; "
                "ratio %.2f\n",
                qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "X display", qPrintable(stok), y, p, y > 0 ? p / y : 0.0);
    if (programM.contains(QStringLiteral("card")))
        std::printf("  after \"Sanal Pos\" was shown once (web engine loaded): %.1f MB\n", programM.value(QStringLiteral("card")));
    return y > 0 && p > 0 ? 0 : 1;
}
