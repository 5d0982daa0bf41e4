#pragma once
// What the disk component's ways of reading share, whatever the platform.
#include "hddinfo.h"
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace mivo::hddic {

[[noreturn]] inline void hata(const char* metin) { throw std::runtime_error(metin); }

constexpr int kSeriOfs = 20, kRevOfs = 46, kModelOfs = 54;   // words 10, 23, 27

// Text up to the first NUL, at most azami bytes; with atla, bytes below 32 are left out.
inline QByteArray nulaKadar(const QByteArray& b, int azami, bool atla = false)
{
    QByteArray s;
    for (char c : b) {
        if (c == '\0' || s.size() >= azami) break;
        if (atla && uchar(c) < 32) continue;
        s.append(c);
    }
    return s;
}

inline TDriveType scsiTuru(int t, TDriveType yoksa)
{
    switch (t) {
    case 0: return dtFixed;
    case 1: return dtTape;
    case 5: return dtCDROM;
    case 7: return dtOptical;
    case 12: return dtArray;
    default: return yoksa;
    }
}

inline QString kenarKirp(const QByteArray& b)
{
    QString s = QString::fromLatin1(b);
    int bas = 0, son = s.size();
    while (bas < son && s[bas].unicode() < 33) ++bas;
    while (son > bas && s[son - 1].unicode() < 33) --son;
    return s.mid(bas, son - bas);
}

} // namespace mivo::hddic
