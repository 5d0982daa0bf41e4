#pragma once
// The dealer's staff accounts: what the console and the commands both do.
#include "dealer/store/veritabani.h"

#include <QString>

namespace dealer {

// A staff member who may sign in to the console; false (with the reason) when the name is taken or bad.
bool personelEkle(Veritabani& db, const QString& ad, const QString& sifre, const QString& rol, QString& hata);
// A staff member's new password; his open sessions end. False (with the reason) for a short one or an unknown name.
bool personelSifresi(Veritabani& db, const QString& ad, const QString& sifre, QString& hata);
// A staff member as the operator reads him ("staff ayse: role yonetici, active"); empty when there is none.
QString personelDurumu(Veritabani& db, const QString& ad);

} // namespace dealer
