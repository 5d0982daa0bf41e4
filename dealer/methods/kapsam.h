#pragma once
// The customers a call may see, shared by the methods on customers, orders, statements and reports.
#include "dealer/methods/yontemler.h"

#include <QString>
#include <QVariantList>

namespace dealer {

// The customers this call may see, as a condition on a customer number column: the account's
// rights decide (type 2 all, type 1 his representative's, a customer only his own), never the record sent.
QString cariKisiti(const QString& alan, QVariantList& p);
// The parameters of "… = ?" for the row's number (input satir) and, when the customer's number (input
// carino) is above 0, the condition that it be that customer's (his column: cariSutunu) added to kosul;
// 0 means any customer.
QVariantList musteriyeGore(const Cagri& c, const char* satir, QString& kosul, const char* cariSutunu);

} // namespace dealer
