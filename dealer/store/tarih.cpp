/*
 * Formats the current date and time in the database's text forms, and converts day numbers to
 * dates and back.
 */
#include "dealer/store/tarih.h"

namespace dealer {

QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString saatMetni() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

QDate gunSayisindan(double d)
{
    // Non-finite or out-of-range numbers give an invalid QDate; fractions are floored, so any time
    // part is dropped.
    if (!std::isfinite(d) || d < -657434 || d > 2958465) return {};
    return QDate(1899, 12, 30).addDays(qint64(std::floor(d)));
}

double gunSayisi(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }
} // namespace dealer
