/*
 * Pure calculations for the quantity dialog: the discounted and VAT-inclusive unit prices with
 * their total, the quantity total, and a cost text turned into a number.
 */
#include "stokhesap.h"
#include "core/yuvarla.h"

#include <QLocale>
#include <stdexcept>

namespace mivo {

DiyalogTutarlari TutarlariHesapla(double birimfiyat, double indoran, double kdvoran, int adet)
{
    double a = birimfiyat;
    // A discount of 0.0001 or less is skipped; 100 at 15 % with KDV 20 and 3 pieces gives 85, 102
    // and 306.
    if (indoran > 0.0001) a = a - Yuvarla(a * indoran / 100);
    DiyalogTutarlari t;
    t.indtutar = a;
    t.kdvdahiltutar = Yuvarla((kdvoran / 100 + 1) * t.indtutar);
    t.geneltutar = Yuvarla(t.kdvdahiltutar * adet);
    return t;
}

double ToplamYaz(int adet, double kdvlifiyat) { return Yuvarla(adet * kdvlifiyat); }

double MaliyetCevir(const QString& metin, double usdKur, double eurKur)
{
    double carpan = 1;
    if (metin.contains(QLatin1Char('$'))) carpan = usdKur;
    // Euro is tested after the dollar, so a text holding both signs uses the EUR rate.
    if (metin.contains(QChar(0x20AC))) carpan = eurKur;
    const QLocale loc;
    QString s = metin;
    s.remove(QLatin1Char(' '));
    // "1.234,56 $" becomes 1234,56 with the locale's decimal point, while a text without a comma
    // such as "12.50" keeps the dot as its decimal point.
    if (s.contains(QLatin1Char(','))) {
        // The Turkish form the server writes ("1.234,56 $"): "." groups thousands.
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), loc.decimalPoint());
    } else {
        s.replace(QLatin1Char('.'), loc.decimalPoint());
    }
    s.remove(QLatin1String("TL"));
    s.remove(QLatin1Char('$'));
    s.remove(QChar(0x20AC));
    bool ok = false;
    const double sayi = MetinSayi(s, &ok);
    // An unreadable cost throws instead of giving 0.
    if (!ok) throw std::invalid_argument(("'" + metin + "' is not a valid floating point value").toStdString());
    return Yuvarla(sayi / 1.18 * carpan);
}

} // namespace mivo
