/*
 * Formats a customer's overdue figures and reads them from the first row of the server's due-date
 * result.
 */
#include "carivade.h"
#include "ortak.h"
#include "yuvarla.h"
#include "server/servermethods.h"

namespace mivo {

QString CariVade::Metin() const
{
    if (!var) return {};
    return QStringLiteral("Vadesi Geçen: %1 TL  Vade: %2 gün").arg(TutarMetni(gecen)).arg(vade);
}

QString CariVade::LimitSorusu() const
{
    return QStringLiteral("Bu carinin vadesi geçen bakiyesi (%1 TL) vade limitini (%2 TL) aşıyor.\n"
                          "Siparişi yine de göndermek istiyor musunuz ?")
        .arg(TutarMetni(gecen), TutarMetni(limit));
}

CariVade CariVadeAl(TServerMethods1Client& p, int carino)
{
    CariVade v;
    const protocol::RowSet* t = p.CariVadeDurumu(carino);
    // No result or no rows leaves var false, so Metin is empty and Gecikmis and LimitAsildi are
    // false.
    if (!t || t->rows.size() == 0) return v;
    const auto sutun = [&](const char* ad) {
        const int i = t->columnIndex(QString::fromLatin1(ad));
        // A missing column yields an empty QVariant, which converts to 0.
        return i >= 0 ? t->rows[0].value(i) : QVariant();
    };
    v.var = true;
    v.vade = sutun("VADE").toInt();
    v.bakiye = sutun("BAKIYE").toDouble();
    v.gecen = sutun("VADESIGECEN").toDouble();
    v.limit = sutun("VADELIMIT").toDouble();
    return v;
}

} // namespace mivo
