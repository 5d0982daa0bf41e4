// With the server gone: the longest stall of the UI thread during each action the user
// starts (a 1 ms timer measures the event loop), with the program's own waits (11 attempts
// 500 ms apart) against a refused port and a host that never answers; then the time from
// the server's return to the connection indicator clearing.
#include "tests/support/nabiz.h"
#include "app/anaform.h"
#include "account/bakiyeler.h"
#include "catalogue/stoklistesi.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "controls/sayfakontrol.h"
#include "core/baglantidurumu.h"
#include "core/gorev.h"
#include "core/mesajkutusu.h"
#include "core/programsonu.h"
#include "core/uygulama.h"
#include "login/girisform.h"
#include "server/yapilandirma.h"

#include "../ortak/tohumlusunucu.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTcpServer>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdio>

using namespace mivo;

namespace {
// Answers the program's dialogs without showing them: each message box is counted and given its
// default answer; a modal login form is filled with the demo identity, customer 1 of type 3 at the
// local address, and accepted; every other modal window is rejected.
struct Servis : DiyalogServisi {
    int port = 0;
    int kutular = 0;
    // The count lets the loop below tell when an action has produced its box.
    int goster(const DiyalogIstegi& i) override { ++kutular; return ModalSonuc(i.varsayilan); }
    int modal(QDialog& d) override
    {
        auto* g = qobject_cast<Tgirisform*>(&d);
        if (!g) return int(QDialog::Rejected);   // adverts, detail windows: closed unseen
        g->bagim->Kimlik = DemoKimligi(port);
        g->Bilgim->SetCARINO(1);
        g->Bilgim->SetMusteriTipi(3);
        g->Bilgim->SetDisip(QStringLiteral("127.0.0.1"));
        return int(mrOk);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TUygulama app(argc, argv);
    KaynaklariYukle();
    TohumluSunucu sunucu;
    if (!sunucu.baslat(2000)) return 1;
    yapilandirma().sunucuHost = QStringLiteral("127.0.0.1");
    yapilandirma().sunucuPort = QString::number(sunucu.port);
    yapilandirma().cagriZamanAsimiMs = 3000;   // the silent host: 3 s per call instead of 120
    ProgramSonuYakalayici([](int) {});
    auto servis = std::make_shared<Servis>();
    servis->port = sunucu.port;
    DiyalogServisiKur(servis);
    TForm1 f;
    f.resize(1366, 768);
    f.show();
    // Waits up to 60 s until no background work remains and the search edit is enabled again.
    auto bosalt = [&] {
        QElapsedTimer t;
        t.start();
        while ((ArkaPlanSayisi() > 0 || !f.araedit->isEnabled()) && t.elapsed() < 60000)
            app.processEvents(QEventLoop::AllEvents, 5);
    };
    bosalt();
    // The working port, put back before each action's rows are loaded and at the end.
    const QString calisan = f.bagc.Port;
    f.araedit->setText(QStringLiteral("FREN"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.araedit, &enter);
    bosalt();

    // Switches to another page first so selecting t is a real change: for the stock list it goes
    // through the basket, for any other page through the stock list.
    auto goster = [&](TsTabSheet* t) {
        f.sPageControl1->SetActivePage(f.sstoklistesi == t ? f.ssepet : f.sstoklistesi);
        f.sPageControl1->SetActivePage(t);
    };
    const QList<QPair<const char*, std::function<void()>>> eylemler = {
        {"Sepet", [&] { goster(f.ssepet); }},
        {"Yeniler", [&] { goster(f.syeniler); }},
        {"Sipariş Durumları", [&] { goster(f.sonceki); }},
        {"Cari Ekstre", [&] { goster(f.sccariekstre); }},
        {"Bakiyeler", [&] { goster(f.sTabbakiyeler); }},
        {"stock double click", [&] {
             f.sPageControl1->SetActivePage(f.sstoklistesi);
             f.stokListesi->cxGrid1->OdakSatirAyarla(0);
             emit f.stokListesi->cxGrid1->CiftTiklandi();
         }},
        {"Siparişleri Göster", [&] {
             f.stokListesi->cxGrid1->OdakSatirAyarla(0);
             f.stokListesi->s3->trigger();
         }},
        {"search", [&] {
             f.araedit->setText(QStringLiteral("FREN"));
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(f.araedit, &e);
         }},
    };

    // A listener that never answers, for the silent-host round.
    const mivotest::SessizDinleyici sessiz;
    const int sessizPort = sessiz.port();
    QTcpServer bos;
    // Listening on port 0 gets a free port; closing it at once leaves a port where connections are
    // refused.
    bos.listen(QHostAddress::LocalHost, 0);
    const int kapaliPort = bos.serverPort();
    bos.close();
    for (const auto& [durum, port] : {std::pair{"refused", kapaliPort}, std::pair{"silent host", sessizPort}}) {
        for (const auto& [ad, eylem] : eylemler) {
            // Rows for the actions that need one, loaded while the server answers.
            f.bagc.Port = calisan;
            if (f.stokListesi->Tablo().RecordCount() == 0) {
                f.araedit->setText(QStringLiteral("FREN"));
                QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(f.araedit, &e);
                bosalt();
            }
            // Only now does the link point at the failing port, so just the action itself meets
            // it.
            f.bagc.Port = QString::number(port);
            QElapsedTimer saat;
            saat.start();
            mivotest::Nabiz nabiz(1);
            // The box count before the action; the wait below ends once at least one new box has
            // appeared and no background work remains, or after 60 s.
            const int once = servis->kutular;
            nabiz.basla();
            eylem();
            QElapsedTimer t;
            t.start();
            while ((servis->kutular == once || ArkaPlanSayisi() > 0) && t.elapsed() < 60000)
                app.processEvents(QEventLoop::AllEvents, 5);
            nabiz.dur();
            // Prints the longest stall, its longest sleep, the elapsed seconds and how many boxes
            // appeared.
            std::printf("%-12s %-20s longest UI stall %7.1f ms (asleep %lld ms) over %6.1f s, %d box(es)\n", durum, ad,
                        nabiz.enUzunNs() / 1e6, nabiz.enUzunUyku(), saat.elapsed() / 1000.0, servis->kutular - once);
            std::fflush(stdout);
        }
    }

    // The indicator: shown now; the server back; how long until it clears by itself.
    bosalt();
    QElapsedTimer gorunme;
    // Waits up to 10 s for the indicator to show while the last failing port is still set.
    gorunme.start();
    while (!f.baglantiDurumu->isVisible() && gorunme.elapsed() < 10000) app.processEvents(QEventLoop::AllEvents, 5);
    std::printf("indicator shown while the server is away: %s\n", f.baglantiDurumu->isVisible() ? "yes" : "no");
    // The server is reachable again; the indicator's time to hide is measured, up to 60 s.
    f.bagc.Port = calisan;
    QElapsedTimer donus;
    donus.start();
    while (f.baglantiDurumu->isVisible() && donus.elapsed() < 60000) app.processEvents(QEventLoop::AllEvents, 5);
    std::printf("server back -> indicator cleared after %.2f s (retry interval 5 s)\n", donus.elapsed() / 1000.0);
    return 0;
}
