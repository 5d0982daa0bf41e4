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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifndef Q_OS_WIN
    // Root runs the demo on a bare machine.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

void UygulamaSonrasiAyarla()
{
    if (QLocale::system().language() == QLocale::C || QLocale::system().language() == QLocale::English)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QtCevirileriniYukle();
    KaynaklariYukle();
}

} // namespace mivo
