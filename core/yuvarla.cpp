/*
 * Number text under the default QLocale: amounts rounded by Yuvarla to two decimals, a
 * grouping-free 15-digit form, and a lenient reader of typed numbers.
 */
#include "yuvarla.h"

#include <QLocale>

namespace mivo {

QString TutarMetni(double x)
{
    return QLocale().toString(Yuvarla(x), 'f', 2);
}

QString GenelSayiMetni(double x)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(x, 'g', 15);
}

double MetinSayi(const QString& s, bool* ok)
{
    const QLocale loc;
    QString t = s.trimmed();
    bool iyi = false;
    double d = loc.toDouble(t, &iyi);
    if (!iyi) {
        // Without group separators, and a leading decimal separator (",5").
        t.remove(loc.groupSeparator());
        // A leading separator gets a zero after any minus: "-,25" becomes "-0,25" where ',' is the
        // decimal mark.
        if (t.startsWith(loc.decimalPoint()) || t.startsWith(QLatin1Char('-') + loc.decimalPoint()))
            t.insert(t.indexOf(loc.decimalPoint()), QLatin1Char('0'));
        d = loc.toDouble(t, &iyi);
    }
    if (ok) *ok = iyi;
    return iyi ? d : 0.0;
}

} // namespace mivo
