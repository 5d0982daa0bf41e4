#pragma once
// What the screenshot programs of the client share: their start, the folder the pictures go into,
// saving one there, and waiting with the events running while the windows load in the background.
#include "app/ortam.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace mivotest {

// The folder named by the first argument, or varsayilan; made when it is missing. Its whole path,
// for the program may be told to store its own files there.
struct GaleriKlasoru {
    GaleriKlasoru(int argc, char** argv, const QString& varsayilan)
        : yol(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : varsayilan).absolutePath())
    {
        QDir().mkpath(yol);
    }
    const QString yol;

    // The widget as it is drawn, saved as ad.png; the path printed for the caller's list.
    void kaydet(QWidget* w, const QString& ad) const
    {
        const QString dosya = yol + QLatin1Char('/') + ad + QStringLiteral(".png");
        w->grab().save(dosya);
        std::printf("%s\n", qPrintable(dosya));
        std::fflush(stdout);
    }
};

// A screenshot program's application, started as the program starts its own (the embedded card page
// may show), with the client's pictures and the folder of its first argument.
class GaleriProgrami : public QApplication {
public:
    GaleriProgrami(int& argc, char** argv, const QString& varsayilan)
        : QApplication(oncesi(argc), argv), klasor(argc, argv, varsayilan)
    {
        mivo::KaynaklariYukle();
    }
    const GaleriKlasoru klasor;

private:
    // What must come before the application object, run in its constructor's argument.
    static int& oncesi(int& argc)
    {
        mivo::UygulamaOncesiAyarla();
        return argc;
    }
};

// Until kosul holds, ms at the most.
inline void Bekle(const std::function<bool()>& kosul, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// ms with the events running: a ticker moves, an animation ends.
inline void Dinlen(int ms)
{
    Bekle([] { return false; }, ms);
}

// Until no background load runs and at least enAz ms have passed, 20 s at the most.
inline void YuklemeleriBekle(int enAz = 300)
{
    QElapsedTimer t;
    t.start();
    while ((mivo::ArkaPlanSayisi() > 0 || t.elapsed() < enAz) && t.elapsed() < 20000) QTest::qWait(20);
}

} // namespace mivotest
