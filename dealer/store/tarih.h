#pragma once
// Dates and times as the database stores them.
#include <QDate>
#include <QString>

namespace dealer {

// Now as the database stores it.
QString bugun();
QString simdi();        // "yyyy-MM-dd HH:mm:ss"
QString saatMetni();    // "HH:mm:ss"

// Delphi-style day numbers (days since 1899-12-30) to dates and back.
QDate gunSayisindan(double d);
double gunSayisi(const QDate& d);

} // namespace dealer
