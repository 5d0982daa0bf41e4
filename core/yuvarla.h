#pragma once
// Two-decimal rounding (the one client and server share) and the amount text.
#include "protocol/yuvarla.h"

#include <QString>

namespace mivo {

// "#,###,##0.00" under the user's locale.
QString TutarMetni(double x);

// The general number form: up to 15 significant digits, the user's decimal mark,
// no grouping, a minus sign when negative (32.5 → "32,5" on a Turkish desktop).
QString GenelSayiMetni(double x);

// A number typed or shown under the user's locale ("1.234,50", "12,5", "-0,25");
// ok false when the text is no number.
double MetinSayi(const QString& s, bool* ok = nullptr);

} // namespace mivo
