#pragma once
// The orders with their lines as a file for the dealer's accounting program (export-orders, the console).
#include "dealer/store/veritabani.h"

#include <QByteArray>
#include <QVector>

namespace dealer {

struct DisariSonucu {
    QByteArray veri;
    QVector<qint64> siparisler;   // the orders written, in order
    qint64 satirSayisi = 0;
};
// The orders (siparis s) that meet kosul, as "csv", "json" or "xlsx"; throws when a workbook cannot be made.
DisariSonucu siparisleriYaz(Veritabani& db, const QString& kosul, const QVariantList& p, const QString& bicim);

} // namespace dealer
