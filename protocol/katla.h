#pragma once
// Turkish letters made plain, shared by the client and mivo-server: the server stores and compares every
// search text in this form, and the client's search box and workbook headers read letters the same way.
#include <QChar>
#include <QString>

namespace mivo {

// Which marked letters are made plain.
enum class Harfler {
    Turkce,          // ç ğ ı İ ö ş ü and their capitals
    TurkceSapkali,   // the same, and â î û as well: what the search folds, as names are written either way
};

// The plain upper-case letter for a marked one of the set (ğ and Ğ → G, ı and İ → I); 0 for any other character.
constexpr char32_t DuzHarf(char32_t c, Harfler h)
{
    switch (c) {
    case 0x011F: case 0x011E: return U'G';   // ğ Ğ
    case 0x00FC: case 0x00DC: return U'U';   // ü Ü
    case 0x015F: case 0x015E: return U'S';   // ş Ş
    case 0x00F6: case 0x00D6: return U'O';   // ö Ö
    case 0x00E7: case 0x00C7: return U'C';   // ç Ç
    case 0x0130: case 0x0131: return U'I';   // İ ı
    case 0x00E2: case 0x00C2: return h == Harfler::TurkceSapkali ? U'A' : 0;   // â Â
    case 0x00EE: case 0x00CE: return h == Harfler::TurkceSapkali ? U'I' : 0;   // î Î
    case 0x00FB: case 0x00DB: return h == Harfler::TurkceSapkali ? U'U' : 0;   // û Û
    default: return 0;
    }
}

// One character in the search form: upper case, the marked letters plain. Upper case is the
// character's own (QChar), never the locale's: 'i' is 'I' under a Turkish locale too.
inline char32_t Katla(char32_t c)
{
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (const char32_t d = DuzHarf(c, Harfler::TurkceSapkali)) return d;
    return c > 0xFFFF ? c : QChar::toUpper(c);
}

// A text in the search form (see Katla).
QString Katla(const QString& s);

} // namespace mivo
