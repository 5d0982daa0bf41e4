/*
 * Keeps the command table and --files folder as function-local statics; each KomutKaydi adds one
 * command by name.
 */
#include "komutlar.h"

namespace dealer {
std::map<QString, KomutBilgisi>& komutlar()
{
    static std::map<QString, KomutBilgisi> m;
    return m;
}
QString& komutDosyaKlasoru()
{
    static QString k;
    return k;
}
KomutKaydi::KomutKaydi(const char* ad, const char* kullanim, Komut f)
{
    komutlar()[QString::fromLatin1(ad)] = {std::move(f), kullanim};
}
} // namespace dealer
