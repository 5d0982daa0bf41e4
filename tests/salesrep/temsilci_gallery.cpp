// Saves a screenshot of the customer selection and of the date dialog, and the three reports as
// PDF files, for a type-1 representative against a seeded server on free ports:
//   temsilci_gallery [folder]   (default ./galeri)
#include "tests/support/oturum.h"
#include "app/anaform.h"
#include "controls/grid.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "salesrep/seccari.h"
#include "server/servermethods.h"
#include "support/galeri.h"
#include "support/program.h"
#include "support/senaryo.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>

using namespace mivo;

// Exits with 1 if the server cannot be set up and 2 if the main form does not start. The customer
// dialog's handler takes all screenshots and reports while the form starts, and the main window is
// saved last.
int main(int argc, char** argv)
{
    mivotest::GaleriProgrami app(argc, argv, QStringLiteral("galeri"));
    const auto& klasor = app.klasor;
    // The reports are stored there too.
    KlasorKaynaklari k = LinuxKlasorKaynaklari();
    // The documents folder is redirected to the gallery folder. The lambda keeps its own copy of
    // the path.
    k.belgeler = [yol = klasor.yol] { return yol; };
    KlasorKaynaklariKur(k);

    // One type-1 account "GALERI-1" for user "KEMAL", seeded with 3000 stock records and 60
    // customers.
    const auto sunucu = mivotest::SunucuKur(
        {.hesap = {.bilgisayar = QStringLiteral("GALERI-1"), .kullanici = QStringLiteral("KEMAL"), .tip = 1}, .stoklar = 3000, .cariler = 60});
    if (!sunucu) return 1;
    // Installs a handler that ignores the int it receives.
    ProgramSonuYakalayici([](int) {});

    mivotest::SenaryoKur s;
    mivotest::TemsilciGirisiBetikle(*s.s, QStringLiteral("GALERI-1"));
    // Runs in place of the Tseccari dialog opened after the scripted login, and its return value
    // is the dialog's result.
    s->pencereler[QStringLiteral("Tseccari")] = [&](QDialog& d) {
        auto& w = static_cast<Tseccari&>(d);
        w.show();
        w.setGeometry(50, 50, 1500, 820);
        QTest::qWait(200);
        // Return in NEdit1 fills the full list before the first screenshot.
        QTest::keyClick(w.NEdit1, Qt::Key_Return);
        QTest::qWait(300);
        klasor.kaydet(&w, QStringLiteral("seccari_tum"));
        w.alinditus->click();
        QTest::qWait(300);
        klasor.kaydet(&w, QStringLiteral("seccari_yeni"));
        // The reports, from the full list with DEMO focused.
        w.sBitBtn2->click();
        // Focuses the row whose CARINO is 1. With several matches the last one wins, and with none
        // the focus is unchanged.
        for (int i = 0; i < w.cxGrid1->SatirSayisi(); ++i)
            if (w.cxGrid1->Deger(i, QStringLiteral("CARINO")).toInt() == 1) w.cxGrid1->OdakSatirAyarla(i);
        s->pencereler[QStringLiteral("Ttarihsec")] = [&](QDialog& t) {
            auto& ts = static_cast<Ttarihsec&>(t);
            // Moves the start date one year back, but only when the second date picker is visible.
            // The dialog is then accepted.
            if (!ts.DateTimePicker2->isHidden()) ts.DateTimePicker1->setDate(QDate::currentDate().addYears(-1));
            ts.show();
            QTest::qWait(100);
            klasor.kaydet(&ts, QStringLiteral("tarihsec"));
            return int(QDialog::Accepted);
        };
        w.C1->trigger();
        w.CariAlSatTablosuSatcl1->trigger();
        w.CariTopluAlacakVadeleri1->trigger();
        // Prints the local path of each file the reports opened, one per line.
        for (const QUrl& u : s->acilanlar) std::printf("%s\n", qPrintable(u.toLocalFile()));
        w.Button1->click();
        return w.result();
    };
    TForm1 f;
    if (!f.Basladi()) return 2;
    f.showMaximized();
    // Waits for loading so the screenshot shows the filled window.
    mivotest::YuklemeleriBekle(500);
    klasor.kaydet(&f, QStringLiteral("anapencere"));
    return 0;
}
