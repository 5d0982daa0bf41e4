#pragma once
// One rule for an order's state, shared by the console and the order-states import: the state, the
// delivered quantities of its lines, and the stocks' received-order quantities that follow what is open.
#include "dealer/store/veritabani.h"

#include <QHash>
#include <QString>

namespace dealer {

// Order states by number, and the texts the client shows.
QString siparisDurumAdi(int durum);

struct SiparisHatti {
    qint64 id = 0, stok = 0;
    double miktar = 0, teslim = 0;
};

// The order's lines that count (not cancelled), by stock code; a stock's first line when it has several.
QHash<QString, SiparisHatti> siparisHatlari(Veritabani& db, qint64 siparis);

// Moves an order from eskiDurum to yeniDurum. teslimler gives delivered quantities by line id; a line it
// leaves out keeps its own, except that an order shipped ("Sevk Edildi") with no line given at all is
// delivered in full. What is still open leaves the stocks' received orders; a cancelled order leaves
// nothing open. True when anything changes; with yaz false nothing is written.
bool siparisDurumuYaz(Veritabani& db, qint64 siparis, int eskiDurum, int yeniDurum, const QHash<QString, SiparisHatti>& hatlar,
                      const QHash<qint64, double>& teslimler, bool yaz);

} // namespace dealer
