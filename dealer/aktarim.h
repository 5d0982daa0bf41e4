#pragma once
// Reading the dealer's files (CSV in any of the usual forms) for the import commands.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace dealer {

// One record of a file and the line it starts on (1 = the header).
struct DosyaSatiri {
    int satirNo = 0;
    QStringList alanlar;
};

struct DosyaTablosu {
    QStringList basliklar;      // as written in the file, trimmed
    QVector<DosyaSatiri> satirlar;
    QChar ayirici;
};

// UTF-8 with or without a byte-order mark, else the Turkish Windows code page.
QString metneCevir(const QByteArray& b);
// ';', tab or ',': the one the header line holds most of, outside quotes.
QChar ayiriciBul(const QString& metin);
// The records of a CSV text; false with a message when a quote is left open.
bool csvCoz(const QString& metin, DosyaTablosu& t, QString& hata);
// A whole file; false with a message (unreadable, empty, not CSV).
bool dosyaOku(const QString& yol, DosyaTablosu& t, QString& hata);

// "1.234,56", "1234,56", "1234.56", "-12": false when it is not a number.
bool sayiCoz(const QString& s, double& sonuc);

} // namespace dealer
