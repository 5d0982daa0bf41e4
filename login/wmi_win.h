#pragma once
// WMI on Windows: a query through the locator (the disk component's way) and one value
// through the winmgmts moniker (the identity rule's way). Both initialise COM on the
// calling thread and uninitialise it before they return; failures throw.
#include "winyollari.h"

#include <QString>

namespace mivo {

QList<WmiNesne> WmiSorgu(const QString& sorgu);
// The value of ozellik of the query's last object as text; empty when there is none.
QString WmiMonikerMetni(const QString& moniker, const QString& sorgu, const QString& ozellik);

} // namespace mivo
