#pragma once
// The lines of a quick order as the user pastes or imports them: a code and a quantity
// per line, separated by a tab, a semicolon, a comma or blanks, as spreadsheets and
// text files give them.
#include <QString>
#include <QVector>
#include <optional>

namespace mivo {

constexpr int kHizliAzamiMiktar = 10000;   // the quantity dialog's limits
constexpr int kHizliAzamiSatir = 10000;    // lines in one list

struct THizliSatir {
    QString Metin;    // the line as given
    QString Kod;
    int Miktar = 1;
    QString Hata;     // why the line cannot be sent as it stands; empty when it can
};

struct THizliCozum {
    QVector<THizliSatir> Satirlar;
    bool BaslikVardi = false;   // the first line named the columns and was left out
    int Okunamayan = 0;         // lines of control characters or other garbage, left out
};

THizliCozum HizliSatirlariCoz(const QString& metin);

// A number as people type it here: "12", "2,5", "1.000", "1.000,00", "1,000.00", "2.5".
// Not the C library's locale: a Turkish desktop and a CSV from elsewhere both read right.
std::optional<double> SayiCoz(const QString& metin);

// A quantity from a text: a whole number within the dialog's limits.
std::optional<int> MiktarCoz(const QString& metin);

// The fields of one CSV-style record: quoted fields may hold the separator and "" for a quote.
QStringList AlanlaraBol(const QString& satir, QChar ayrac);

} // namespace mivo
