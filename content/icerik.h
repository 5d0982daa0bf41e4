#pragma once
// Announcements, adverts and tab counters: the rules the windows share.
#include "protocol/value.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace mivo {

// Hexadecimal text (two digits a byte, either case) to bytes; a last single digit is a byte
// of its own. A pair that is not hexadecimal throws std::invalid_argument.
QByteArray HexCoz(const QString& metin);

// What the action text of an announcement or advert asks for. The tags are compared
// exactly, untrimmed; blanks only ask for nothing.
enum class DuyuruEylemi { Yok, Kampanya, Yeni, Arama };
DuyuruEylemi EylemTuru(const QString& arama);

// The four counters read at start-up.
struct Balonlar {
    int sepet = 0, yeni = 0, kampanya = 0, bakiye = 0;
};
// Every row in turn, the last wins. Columns by position: 0, 1, 2 whole numbers, 4 a floating
// value rounded half to even. A row with fewer than five columns is skipped; false when no row was read.
bool BalonlariOku(const protocol::RowSet& rs, Balonlar& b);
int BalonYuvarla(double x);

// The strip of supplier logos under the work area: 5000 x 100.
QImage LogoSeridi();

// The header banner until the dealer's own arrives: 405 x 70.
QImage TasarimBanneri();

} // namespace mivo
