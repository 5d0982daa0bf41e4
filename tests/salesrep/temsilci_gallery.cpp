// Saves a screenshot of the customer selection and of the date dialog, and the three reports as
// PDF files, for a type-1 representative against a seeded server on free ports:
//   temsilci_gallery [folder]   (default ./galeri)
#include "app/ortam.h"
#include "tests/support/oturum.h"
#include "app/anaform.h"
#include "controls/grid.h"
#include "controls/kaynaklar.h"
#include "core/gorev.h"
#include "core/klasorler.h"
#include "core/programsonu.h"
#include "login/girisform.h"
#include "salesrep/seccari.h"
#include "server/servermethods.h"
#include "support/senaryo.h"
#include "support/testsunucu.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>

using namespace mivo;

int main(int argc, char** argv)
{
    UygulamaOncesiAyarla();   // as the program: the embedded card page may show
    QApplication app(argc, argv);
    KaynaklariYukle();
    const QString klasor = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("galeri")).absolutePath();
    QDir().mkpath(klasor);
    auto kaydet = [&](QWidget* w, const char* ad) {
        const QString yol = klasor + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png");
        w->grab().save(yol);
        std::printf("%s\n", qPrintable(yol));
    };
    KlasorKaynaklari k = LinuxKlasorKaynaklari();
    k.belgeler = [klasor] { return klasor; };
    KlasorKaynaklariKur(k);

    mivotest::TestSunucu sunucu;
    mivotest::TohumlaVeKaydet(sunucu, 3000, 60, {.bilgisayar = QStringLiteral("GALERI-1"), .kullanici = QStringLiteral("KEMAL"), .tip = 1});
    if (!sunucu.basla()) return 1;
    sunucu.istemciyiYonlendir();
    ProgramSonuYakalayici([](int) {});

    mivotest::SenaryoKur s;
    mivotest::TemsilciGirisiBetikle(*s.s, QStringLiteral("GALERI-1"));
    s->pencereler[QStringLiteral("Tseccari")] = [&](QDialog& d) {
        auto& w = static_cast<Tseccari&>(d);
        w.show();
        w.setGeometry(50, 50, 1500, 820);
        QTest::qWait(200);
        QTest::keyClick(w.NEdit1, Qt::Key_Return);
        QTest::qWait(300);
        kaydet(&w, "seccari_tum");
        w.alinditus->click();
        QTest::qWait(300);
        kaydet(&w, "seccari_yeni");
        // The reports, from the full list with DEMO focused.
        w.sBitBtn2->click();
        for (int i = 0; i < w.cxGrid1->SatirSayisi(); ++i)
            if (w.cxGrid1->Deger(i, QStringLiteral("CARINO")).toInt() == 1) w.cxGrid1->OdakSatirAyarla(i);
        s->pencereler[QStringLiteral("Ttarihsec")] = [&](QDialog& t) {
            auto& ts = static_cast<Ttarihsec&>(t);
            if (!ts.DateTimePicker2->isHidden()) ts.DateTimePicker1->setDate(QDate::currentDate().addYears(-1));
            ts.show();
            QTest::qWait(100);
            kaydet(&ts, "tarihsec");
            return int(QDialog::Accepted);
        };
        w.C1->trigger();
        w.CariAlSatTablosuSatcl1->trigger();
        w.CariTopluAlacakVadeleri1->trigger();
        for (const QUrl& u : s->acilanlar) std::printf("%s\n", qPrintable(u.toLocalFile()));
        w.Button1->click();
        return w.result();
    };
    TForm1 f;
    if (!f.Basladi()) return 2;
    f.showMaximized();
    QElapsedTimer t;
    t.start();
    while ((ArkaPlanSayisi() > 0 || t.elapsed() < 500) && t.elapsed() < 20000) QTest::qWait(20);
    kaydet(&f, "anapencere");
    return 0;
}
