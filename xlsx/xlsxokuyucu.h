#pragma once
// Reading the first worksheet of an .xlsx workbook: the zip container through minizip, the
// sheet and its shared strings through Qt's XML reader. One reader for the quick order and
// the server's imports. Cell texts only (numbers as the
// sheet stores them, with "." as the decimal point); no styles, formulas or dates.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mivo {

// Rows of the first worksheet, each cell at its column (empty cells as ""). False with a
// reason in *hata for anything that is not a readable workbook; never reads past the bytes
// given and never unpacks more than a fixed limit.
bool XlsxSatirlari(const QByteArray& dosya, QVector<QStringList>& satirlar, QString* hata = nullptr);

} // namespace mivo
