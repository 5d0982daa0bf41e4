// The program entry: the application object, the main window (whose creation
// runs the whole start-up, login included), the message loop.
#include "anaform.h"
#include "controls/kaynaklar.h"
#include "controls/kolonduzeni.h"
#include "core/klasorler.h"
#include "core/ceviri.h"
#include "core/uygulama.h"

#include <QApplication>
#include <QLocale>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The embedded card page (Qt WebEngine) shares the windows' OpenGL contexts; its Chromium
    // refuses its sandbox to root, who runs the demo on a bare machine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    mivo::TUygulama app(argc, argv);
    if (QLocale::system().language() == QLocale::C || QLocale::system().language() == QLocale::English)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    mivo::QtCevirileriniYukle();
    mivo::KaynaklariYukle();
    // Each grid's column layout as the user leaves it, beside ayar.ini.
    mivo::KolonDuzeniDosyasiAyarla(mivo::VeriKlasoru() + QStringLiteral("/kolonlar.json"));
    mivo::TForm1 Form1;
    Form1.showMaximized();
    return app.exec();
}
