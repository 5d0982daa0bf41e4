#pragma once
// Text forms the methods send: bytes as hex, the lines of a comma text.
#include <QByteArray>
#include <QString>

namespace dealer {

QString hex(const QByteArray& b);

// The lines of a comma text (a line with blanks, control characters, commas or quotes in double
// quotes, quotes doubled), joined by line feeds; a text that is not such a comma text, unchanged.
QString virgulMetniCoz(const QString& s);

} // namespace dealer
