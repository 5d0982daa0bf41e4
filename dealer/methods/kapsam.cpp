/*
 * Turns the calling account's rights and a request's numbers into SQL condition text, pushing each
 * bound value in placeholder order.
 */
#include "dealer/methods/kapsam.h"
#include "dealer/methods/yetki.h"

namespace dealer {

QString cariKisiti(const QString& alan, QVariantList& p)
{
    const Yetki& y = cagriYetkisi();
    // An empty condition and no parameter added, so the caller must leave the clause out rather
    // than append it.
    if (y.hepsi) return {};
    if (y.tip == 1) {
        p << y.satici;
        return alan + QStringLiteral(" IN (SELECT id FROM cari WHERE satici_id = ?)");
    }
    p << y.cari;
    return alan + QStringLiteral(" = ?");
}

QVariantList musteriyeGore(const Cagri& c, const char* satir, QString& kosul, const char* cariSutunu)
{
    QVariantList p{c.tam(satir)};
    if (c.tam("carino") > 0) {
        kosul += QStringLiteral(" AND %1 = ?").arg(QLatin1String(cariSutunu));
        p << c.tam("carino");
    }
    return p;
}

} // namespace dealer
