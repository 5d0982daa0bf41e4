// A 1366-pixel ticker scrolling one 4,000-pixel HTML item at Interval 15 ms, Step 2: the interval
// between frames reaching the display (p50, p99, max) and the CPU the control uses, once idle and
// once while the user-interface thread is blocked 200 ms every second.
//   DISPLAY=:78 bench_ticker [saniye]                   (X11: the timer thread draws on the window)
//   QT_QPA_PLATFORM=offscreen bench_ticker [saniye]     (back buffer copied by the user-interface thread)
// A frame counts when it has reached the screen: on X11 once the server has carried out the
// drawing (a round trip after it), on the back-buffer path when the user-interface thread has
// painted the buffer into the window.
#include "controls/marquee.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace mivo;

namespace {

qint64 islemCpuNs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (qint64(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1'000'000'000 +
           (qint64(r.ru_utime.tv_usec) + r.ru_stime.tv_usec) * 1000;
}

struct Kayit {
    std::vector<qint64> an = std::vector<qint64>(1 << 20);
    std::atomic<size_t> n{0};
    void ekle()
    {
        const size_t i = n.fetch_add(1);
        if (i < an.size())
            an[i] = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

void olc(TRealTimeMarquee* m, Kayit& k, int saniye, bool mesgul, const char* ad)
{
    QTimer engel;
    if (mesgul) {
        QObject::connect(&engel, &QTimer::timeout, [] { QThread::msleep(200); });
        engel.start(1000);
    }
    k.n = 0;
    const qint64 cpu0 = islemCpuNs(), tcpu0 = m->ZamanlayiciCpuNs();
    QElapsedTimer t;
    t.start();
    QEventLoop dongu;
    QTimer::singleShot(saniye * 1000, &dongu, &QEventLoop::quit);
    dongu.exec();
    const double gecen = t.nsecsElapsed() / 1e9;
    const qint64 cpu = islemCpuNs() - cpu0, tcpu = m->ZamanlayiciCpuNs() - tcpu0;
    engel.stop();
    const size_t n = std::min(k.n.load(), k.an.size());
    std::vector<double> ara;
    for (size_t i = 1; i < n; ++i) ara.push_back((k.an[i] - k.an[i - 1]) / 1e6);
    std::sort(ara.begin(), ara.end());
    auto yuzde = [&](double p) { return ara.empty() ? 0.0 : ara[std::min(ara.size() - 1, size_t(p * ara.size()))]; };
    std::printf("%-28s kare %6zu (%5.1f/s)  aralik ms p50 %6.2f  p99 %6.2f  max %7.2f   CPU: zamanlayici %5.2f %%, surec %5.2f %%\n",
                ad, n, n / gecen, yuzde(0.50), yuzde(0.99), ara.empty() ? 0.0 : ara.back(), 100.0 * tcpu / 1e9 / gecen,
                100.0 * cpu / 1e9 / gecen);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int saniye = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QWidget w;
    auto* m = new TRealTimeMarquee(&w);
    QFont f("DejaVu Sans");
    f.setPointSize(11);
    m->setFont(f);
    m->SetColor(QColor(255, 255, 225));
    m->setGeometry(0, 0, 1366, 30);
    w.resize(1366, 30);
    m->SetInterval(15);
    m->SetStep(2);
    Kayit k;
    m->OnKareSunuldu = [&k] { k.ekle(); };
    m->OnImage = [](TRealTimeMarquee*, const QString&, QImage& img) {
        img = QImage(22, 22, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 40));
    };
    const QString parca = "<img src=\"logo\" hspace=\"4\"/><b>MİVO Otomotiv:</b> yağ filtrelerinde <font color=red "
                          "size=+2>%20</font> indirim &bull; <i>fren balataları</i> <u>stokta</u> &bull; "
                          "<a href=\"https://www.velmor.com.tr/kampanya\">kampanya ayrıntıları</a> &bull; ";
    TMarqueeItem* it = m->Items()->Add();
    it->SetStyle(msHTML);
    QString html;
    int i = 1;
    while (i < 100) {
        it->SetText(parca.repeated(i + 1));
        if (it->Width() > 4000) break;
        ++i;
    }
    html = parca.repeated(i);
    // Fill up to 4,000 pixels with plain words.
    for (int j = 0; j < 400; ++j) {
        it->SetText(html + " haber");
        if (it->Width() > 4000) break;
        html += " haber";
    }
    it->SetText(html);
    w.show();
    m->SetActive(true);
    QEventLoop bekle;
    QTimer::singleShot(500, &bekle, &QEventLoop::quit);
    bekle.exec();

    const char* yol = m->SunumYolu() == TSunumYolu::Dogrudan ? "pencereye dogrudan (zamanlayici ipligi ciziyor)" : "arka tampon (UI ipligi kopyaliyor)";
    std::printf("platform %s, yol: %s, oge %d x %d px, pencere 1366 x 30, Interval 15 ms, Step 2, %d s\n",
                qPrintable(QGuiApplication::platformName()), yol, it->Width(), it->Height(), saniye);
    olc(m, k, saniye, false, "bos");
    olc(m, k, saniye, true, "UI her saniye 200 ms mesgul");
    return 0;
}
