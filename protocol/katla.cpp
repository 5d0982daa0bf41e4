#include "katla.h"

namespace mivo {

QString Katla(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar ch : s) {
        const char32_t k = Katla(char32_t(ch.unicode()));
        r += k > 0xFFFF ? ch : QChar(char16_t(k));   // a unit whose capital lies beyond it stays as it is
    }
    return r;
}

} // namespace mivo
