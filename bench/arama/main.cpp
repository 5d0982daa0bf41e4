// A stock search from Enter to the rows painted in the real main window, and the
// longest stall of the UI thread meanwhile (a 1 ms timer measures the event loop).
#include "tests/support/nabiz.h"
#include "app/anaform.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "server/servermethods.h"
#include "server/yapilandirma.h"

#include "../ortak/kendigiris.h"
#include "../ortak/taban.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace mivo;

int main(int argc, char** argv)
{
    // Set before the application is built so it runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KaynaklariYukle();
    // Optional arguments: the number of seeded stocks (default 50000) and the search text (default
    // FREN).
    const int stoklar = argc > 1 ? std::atoi(argv[1]) : 50000;
    const QString metin = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("FREN");
    TohumluSunucu sunucu;
    // Exits with 1 when the seeded server does not start.
    if (!sunucu.baslat(stoklar)) return 1;
    const int port = sunucu.port;
    yapilandirma().sunucuHost = QStringLiteral("127.0.0.1");
    yapilandirma().sunucuPort = QString::number(port);
    ProgramSonuYakalayici([](int) {});
    KendiGirisiniKur(port);
    TForm1 f;
    f.resize(1366, 768);
    f.show();
    QElapsedTimer bekle;
    // Waits up to 10 s for the startup's background work before measuring.
    bekle.start();
    while (ArkaPlanSayisi() > 0 && bekle.elapsed() < 10000) app.processEvents();

    // Five rounds, each timed from Enter until the rows are painted.
    for (int tur = 0; tur < 5; ++tur) {
        // Event-loop latency probe.
        mivotest::Nabiz nabiz(1);
        nabiz.basla();
        f.araedit->setText(metin);
        QElapsedTimer s;
        s.start();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter is sent straight to the search edit; the loop below waits until the edit is
        // enabled again and no background work remains.
        QApplication::sendEvent(f.araedit, &enter);
        while (!f.araedit->isEnabled() || ArkaPlanSayisi() > 0) app.processEvents(QEventLoop::AllEvents, 5);
        // An immediate repaint, so the time includes painting the rows.
        f.stokListesi->cxGrid1->Tablo()->viewport()->repaint();   // the rows on screen
        const double ms = s.nsecsElapsed() / 1e6;
        nabiz.dur();
        if (f.stokListesi->Tablo().RecordCount() == 0) std::fprintf(stderr, "no rows: the search was refused or failed\n");
        std::printf("search \"%s\": %d rows painted %.1f ms after Enter; longest UI stall %.1f ms\n", qPrintable(metin),
                    f.stokListesi->Tablo().RecordCount(), ms, nabiz.enUzunNs() / 1e6);
    }
    // The same query run 5 times straight against the database file gives the floor.
    const double taban = SqlTabaniMs(sunucu.dosya, AramaSorgusu(sunucu.dosya, metin), 5);
    std::vector<double> ilk;
    for (int i = 0; i < 5; ++i) {
        mivo::TSonucBilgisi b;
        b.SetCARINO(1);
        // Five raw calls as customer 1; only the time to the first byte is kept.
        ilk.push_back(IlkVeSonBayt(port, {QStringLiteral("TServerMethods1.StokAraMivo"),
                                          {protocol::Value::string(metin), protocol::Value::json(NesneJson(b))}, DemoKimligi(port)})
                          .first);
    }
    // After sorting, ilk[2] is the median of the five.
    std::sort(ilk.begin(), ilk.end());
    std::printf("server first byte %.1f ms (median); SQL floor (C API, same query) %.1f ms; server/floor %.2f\n", ilk[2], taban,
                ilk[2] / taban);
    return 0;
}
