#include "gomulusayfa.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QtGui/qtguiglobal.h>
#include <cstdio>
#if defined(MIVO_SAYFA_MODULU) && QT_CONFIG(opengl)
#include <QOpenGLContext>
QT_BEGIN_NAMESPACE
// Qt Gui's own: what Qt::AA_ShareOpenGLContexts makes at start, made here on first use instead.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE
#endif

namespace mivo {

namespace {

QStringList ModulYerleri()
{
    const QString ad = QStringLiteral("mivo-sayfa.so");
    const QString program = QCoreApplication::applicationDirPath();
    QStringList yerler{program + QLatin1Char('/') + ad, program + QStringLiteral("/../lib/mivo/") + ad};
#ifdef MIVO_SAYFA_MODULU
    yerler << QStringLiteral(MIVO_SAYFA_MODULU);   // tests run from folders of their own
#endif
    return yerler;
}

// The engine draws through the application's shared OpenGL context and crashes without one. Asked for at
// start (Qt::AA_ShareOpenGLContexts) it loads OpenGL into every session; made here, only before the engine.
void PaylasilanBaglamKur()
{
#if defined(MIVO_SAYFA_MODULU) && QT_CONFIG(opengl)
    if (qt_gl_global_share_context()) return;
    auto* baglam = new QOpenGLContext;   // lives as long as the program, as Qt's own would
    if (!baglam->create()) std::fprintf(stderr, "mivo: no OpenGL context for the card page's browser\n");
    qt_gl_set_global_share_context(baglam);
#endif
}

GomuluSayfaYapici Yapici()
{
    static GomuluSayfaYapici yapici = [] () -> GomuluSayfaYapici {
        PaylasilanBaglamKur();
        for (const QString& yol : ModulYerleri()) {
            if (!QFileInfo::exists(yol)) continue;
            QLibrary modul(yol);
            if (auto f = reinterpret_cast<GomuluSayfaYapici>(modul.resolve(MIVO_SAYFA_YAPICI))) return f;
            std::fprintf(stderr, "mivo: the card page's browser cannot be loaded: %s\n", qPrintable(modul.errorString()));
            return nullptr;
        }
        std::fprintf(stderr, "mivo: the card page's browser (mivo-sayfa.so) is not installed\n");
        return nullptr;
    }();
    return yapici;
}

} // namespace

bool GomuluSayfaModuluVar()
{
#ifdef MIVO_SAYFA_MODULU
    return true;
#else
    return false;
#endif
}

GomuluSayfa* GomuluSayfaOlustur(QWidget* ebeveyn, std::function<void(bool)> yuklendi)
{
    if (!GomuluSayfaModuluVar()) return nullptr;
    const GomuluSayfaYapici yapici = Yapici();
    return yapici ? yapici(ebeveyn, std::move(yuklendi)) : nullptr;
}

} // namespace mivo
