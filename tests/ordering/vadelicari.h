#pragma once
// What the order tests and their screenshots share: a customer whose due-date figures are known, and a
// representative's pick of him.
#include "controls/grid.h"
#include "salesrep/seccari.h"
#include "support/testsunucu.h"

#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace mivotest {

// Customer VADE40 of representative S01, payment term 30 days, overdue limit 500,00: 1.000,00 overdue
// (an invoice of 90 days ago) and 400,00 not yet due (one of 2 days ago). His number, 0 when an import failed.
inline int VadeliCariKur(const TestSunucu& s, const QString& adi)
{
    const QString cari = s.klasor() + QStringLiteral("/vadeli-cari.csv"), hareket = s.klasor() + QStringLiteral("/vadeli-hareket.csv");
    QFile c(cari), h(hareket);
    if (!c.open(QIODevice::WriteOnly) || !h.open(QIODevice::WriteOnly)) return 0;
    c.write(QStringLiteral("kod;adi;satici;vade;vadelimit\nVADE40;%1;S01;30;500\n").arg(adi).toUtf8());
    c.close();
    h.write(QStringLiteral("cari;evrakno;turadi;tarih;borc;alacak;vade\nVADE40;F40-1;Satış Faturası;%1;1000;0;30\n"
                           "VADE40;F40-2;Satış Faturası;%2;400;0;30\n")
                .arg(QDate::currentDate().addDays(-90).toString(QStringLiteral("dd.MM.yyyy")),
                     QDate::currentDate().addDays(-2).toString(QStringLiteral("dd.MM.yyyy")))
                .toUtf8());
    h.close();
    for (const auto& [tur, yol] : {std::pair{QStringLiteral("customers"), cari}, std::pair{QStringLiteral("movements"), hareket}}) {
        int cikis = -1;
        s.komut({QStringLiteral("import"), tur, yol}, &cikis);
        if (cikis != 0) return 0;
    }
    return s.sorgu(QStringLiteral("SELECT id FROM cari WHERE kod = 'VADE40'")).value(0).value(0).toInt();
}

// The selection window of a representative's login, answered with customer carino.
inline std::function<int(QDialog&)> CariSecimi(int carino)
{
    return [carino](QDialog& d) {
        auto& w = static_cast<mivo::Tseccari&>(d);
        QTest::keyClick(w.NEdit1, Qt::Key_Return);
        for (int i = 0; i < w.cxGrid1->SatirSayisi(); ++i)
            if (w.cxGrid1->Deger(i, QStringLiteral("CARINO")).toInt() == carino) w.cxGrid1->OdakSatirAyarla(i);
        w.Button1->click();
        return w.result();
    };
}

} // namespace mivotest
