/*
 * Turns bytes into upper-case hex and a comma text into lines: virgulMetniCoz reads the text field
 * by field in one pass and returns its input unchanged at the first sign it is no such text.
 */
#include "dealer/store/metinbicimi.h"

#include <QStringList>

namespace dealer {

QString virgulMetniCoz(const QString& s)
{
    QStringList satirlar;
    int i = 0;
    const int n = int(s.size());
    for (;;) {
        QString satir;
        if (i < n && s[i] == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n) return s;   // an open quote: not ours
                if (s[i] == QLatin1Char('"')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('"')) { satir += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                satir += s[i++];
            }
            // After a closing quote only a comma or the end may follow, so "\"a\"b" comes back as
            // given.
            if (i < n && s[i] != QLatin1Char(',')) return s;
        } else {
            while (i < n && s[i] != QLatin1Char(',')) {
                // Written unquoted only without blanks, control characters and quotes.
                if (s[i].unicode() <= 32 || s[i] == QLatin1Char('"')) return s;
                satir += s[i++];
            }
        }
        satirlar << satir;
        // A trailing comma gives a last empty line, so "a," becomes "a\n"; an empty text gives an
        // empty result.
        if (i >= n) break;
        ++i;   // the comma
    }
    return satirlar.join(QLatin1Char('\n'));
}

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); }
} // namespace dealer
