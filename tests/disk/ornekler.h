#pragma once
// Crafted identify data and inquiry answers shared by the disk tests: models, firmware
// revisions, capacities and geometry follow the makers' published figures; the serial
// numbers are made up.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace diskornek {

struct Kimlik {
    uint16_t w0 = 0x0040, silindir = 16383, kafa = 16, sektor = 63;
    QByteArray seri, rev, model;
    uint16_t tampon = 0, ecc = 4;
    uint32_t lba = 0;
    uint64_t lba48 = 0;
};

// Raw identify data as a drive sends it: little-endian words, text high byte first.
inline QByteArray ham(const Kimlik& k)
{
    QByteArray b(512, '\0');
    auto w = [&](int i, uint16_t v) {
        b[2 * i] = char(v & 0xff);
        b[2 * i + 1] = char(v >> 8);
    };
    auto metin = [&](int ilk, int sozcuk, const QByteArray& t) {
        const QByteArray d = t.leftJustified(sozcuk * 2, ' ', true);
        for (int i = 0; i < sozcuk; ++i) w(ilk + i, uint16_t((uchar(d[2 * i]) << 8) | uchar(d[2 * i + 1])));
    };
    w(0, k.w0);
    w(1, k.silindir);
    w(3, k.kafa);
    w(6, k.sektor);
    metin(10, 10, k.seri);
    w(21, k.tampon);
    w(22, k.ecc);
    metin(23, 4, k.rev);
    metin(27, 20, k.model);
    w(49, 0x0200);   // LBA
    w(60, uint16_t(k.lba));
    w(61, uint16_t(k.lba >> 16));
    if (k.lba48) {
        w(83, 0x4400);
        w(86, 0x0400);
        for (int i = 0; i < 4; ++i) w(100 + i, uint16_t(k.lba48 >> (16 * i)));
    }
    return b;
}

inline Kimlik wd()
{
    return {.seri = "     WD-WCC6Y0ABC123", .rev = "01.01A01", .model = "WDC WD10EZEX-08WN4A0", .tampon = 0, .ecc = 0,
            .lba = 0x0FFFFFFF, .lba48 = 1953525168};
}

inline QByteArray inquiryVerisi(uint8_t tur, const QByteArray& satici, const QByteArray& urun, const QByteArray& rev,
                         const QByteArray& ozel = {})
{
    QByteArray b(96, '\0');
    b[0] = char(tur);
    b[4] = 91;
    b.replace(8, 8, satici.leftJustified(8, ' ', true));
    b.replace(16, 16, urun.leftJustified(16, ' ', true));
    b.replace(32, 4, rev.leftJustified(4, ' ', true));
    if (!ozel.isEmpty()) b.replace(36, ozel.size(), ozel);
    return b.left(96);
}

inline QString hataMetni(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& x) {
        return QString::fromUtf8(x.what());
    }
    return QString();
}

} // namespace diskornek
