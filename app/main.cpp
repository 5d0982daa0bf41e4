// The program entry: the application object, the main window (whose creation
// runs the whole start-up, login included), the message loop.
#include "anaform.h"
#include "ortam.h"
#include "controls/kolonduzeni.h"
#include "core/klasorler.h"
#include "core/uygulama.h"

#include <QApplication>

int main(int argc, char** argv)
{
    mivo::UygulamaOncesiAyarla();
    mivo::TUygulama app(argc, argv);   // shows an error that leaves an event handler instead of ending
    mivo::UygulamaSonrasiAyarla();
    // Each grid's column layout as the user leaves it, beside ayar.ini.
    mivo::KolonDuzeniDosyasiAyarla(mivo::VeriKlasoru() + QStringLiteral("/kolonlar.json"));
    mivo::TForm1 Form1;
    Form1.showMaximized();
    return app.exec();
}
