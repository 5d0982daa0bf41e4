#include "ortam.h"
#include "controls/kaynaklar.h"
#include "core/ceviri.h"

#include <QApplication>
#include <QLocale>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace mivo {

void UygulamaOncesiAyarla()
{
#ifndef Q_OS_WIN
    // Root runs the demo on a bare machine.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    GomuluSayfaYazilimla();
}

void GomuluSayfaYazilimla()
{
    // The card-payment page is drawn in software. Embedded with Qt Quick's OpenGL renderer it turns the
    // whole main window into an OpenGL surface, and where OpenGL fails (no GPU: a virtual machine, a remote
    // desktop, Mesa under Xvfb: "QRhiGles2: Failed to make context current") the header, the legend and the
    // search box go black until the program ends. A page needs no GPU. A setting the user made stays.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qgetenv("QT_QUICK_BACKEND") == "software") {
        QByteArray bayraklar = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!bayraklar.contains("--disable-gpu")) {
            bayraklar += bayraklar.isEmpty() ? "--disable-gpu" : " --disable-gpu";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", bayraklar);
        }
    }
}

void UygulamaSonrasiAyarla()
{
    if (QLocale::system().language() == QLocale::C || QLocale::system().language() == QLocale::English)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QtCevirileriniYukle();
    KaynaklariYukle();
}

} // namespace mivo
