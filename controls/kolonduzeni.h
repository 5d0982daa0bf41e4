#pragma once
// A grid's column layout as the user left it (order, columns switched on or off, widths),
// kept per grid in one small file of the user's own. Free of widgets so it can be tested alone.
#include <QHash>
#include <QString>
#include <QStringList>

namespace mivo {

struct TKolonDuzeni {
    QStringList Sira;                 // column names in the order the user put them; empty: as designed
    QHash<QString, bool> Gorunur;     // columns the user switched on or off
    QHash<QString, int> Genislik;     // widths the user dragged; empty: the program distributes
    bool Bos() const { return Sira.isEmpty() && Gorunur.isEmpty() && Genislik.isEmpty(); }
};

// The file in force ("" keeps nothing: tests and tools that do not ask for it).
void KolonDuzeniDosyasiAyarla(const QString& yol);
QString KolonDuzeniDosyasi();

// The layout kept for a grid; empty when none (or the file is unreadable: a broken file never stops a grid).
TKolonDuzeni KolonDuzeniOku(const QString& grid);
// Keeps the layout (an empty one removes the grid's entry); false when the file cannot be written.
bool KolonDuzeniYaz(const QString& grid, const TKolonDuzeni& d);

} // namespace mivo
