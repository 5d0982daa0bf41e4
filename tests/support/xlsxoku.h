#pragma once
// Reads a written workbook back, the way a spreadsheet program would see it.
#include <QMap>
#include <QString>

namespace mivotest {

// Cell reference -> "type|number format|value" of the first sheet (python3's zip and XML readers);
// empty when the file cannot be read. stiller receives what the reader wrote to stderr.
QMap<QString, QString> XlsxHucreleri(const QString& yol, QString* stiller = nullptr);

} // namespace mivotest
