// The program entry: the application object, the main window (whose creation
// runs the whole start-up, login included), the message loop.
#include "anaform.h"
#include "controls/kaynaklar.h"
#include "controls/kolonduzeni.h"
#include "core/klasorler.h"
#include "core/ceviri.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
