/*
 * Encodes a list of QImage frames as an animated GIF held in memory. gifYaz writes the header and
 * one shared 256-colour palette, then turns each frame's pixels into palette indices with
 * Palet::en_yakin. It passes each frame's index list to lzw, which compresses it and streams
 * variable-width codes through BitYazici into length-prefixed sub-blocks. The palette is built
 * once in a function-local static and is read by every frame.
 */
#include "dealer/demo/gif.h"

#include <QHash>

namespace dealer {

namespace {

// 6×6×6 colour cube plus 40 greys: every frame shares this global palette.
struct Palet {
    // Entries 0..215 hold the cube (channel steps of 51, 0..255) and entries 216..255 hold the
    // greys 6, 12, …, 240.
    uchar rgb[256][3];
    Palet()
    {
        int i = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b, ++i) {
                    rgb[i][0] = uchar(r * 51); rgb[i][1] = uchar(g * 51); rgb[i][2] = uchar(b * 51);
                }
        for (int k = 0; i < 256; ++i, ++k) {
            const uchar v = uchar(6 + k * 6);
            rgb[i][0] = rgb[i][1] = rgb[i][2] = v;
        }
    }
    // Rounds each channel to the nearest cube step and keeps a grey only if its error times three
    // is no more than the cube's summed error. Example (100,100,100): cube index 2*36+2*6+2 = 86,
    // which is (102,102,102), error 6; grey step (100-3)/6 = 16 gives entry 232 = 102, error 2;
    // 2*3 <= 6, so 232 is returned.
    uchar en_yakin(QRgb p) const
    {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        const int ri = (r + 25) / 51, gi = (g + 25) / 51, bi = (b + 25) / 51;
        const int kup = ri * 36 + gi * 6 + bi;
        // Near-grey pixels look better on the grey ramp.
        if (qAbs(r - g) < 8 && qAbs(g - b) < 8) {
            const int gri = qBound(0, ((r + g + b) / 3 - 6 + 3) / 6, 39);
            const int d1 = qAbs(rgb[216 + gri][0] - r), d2 = qAbs(rgb[kup][0] - r) + qAbs(rgb[kup][1] - g) + qAbs(rgb[kup][2] - b);
            if (d1 * 3 <= d2) return uchar(216 + gri);
        }
        return uchar(kup);
    }
};

class BitYazici {
public:
    explicit BitYazici(QByteArray& o) : out_(o) {}
    // Codes are packed least-significant bit first. Example: yaz(256,9) emits byte 0x00 and leaves
    // one bit pending; a following yaz(5,9) ORs in 5<<1 and emits 0x0B, leaving two bits.
    void yaz(int kod, int boy)
    {
        acc_ |= quint32(kod) << n_;
        n_ += boy;
        while (n_ >= 8) { bayt(uchar(acc_ & 0xff)); acc_ >>= 8; n_ -= 8; }
    }
    void bitir()
    {
        if (n_ > 0) bayt(uchar(acc_ & 0xff));
        blokBitir();
        out_.append(char(0));   // block terminator
    }

private:
    void bayt(uchar b)
    {
        blok_.append(char(b));
        // A sub-block's length is one byte, so a block is closed as soon as it reaches 255 data
        // bytes.
        if (blok_.size() == 255) blokBitir();
    }
    void blokBitir()
    {
        if (blok_.isEmpty()) return;
        out_.append(char(blok_.size()));
        out_.append(blok_);
        blok_.clear();
    }
    QByteArray& out_;
    QByteArray blok_;
    quint32 acc_ = 0;
    int n_ = 0;
};

// Code layout: 256 clears, 257 ends, and new strings get codes from 258 at a starting width of 9
// bits. A string is keyed by its prefix code shifted left 8 bits and ORed with the next pixel,
// which always fits in 32 bits because codes stay below 4096.
void lzw(QByteArray& out, const QVector<uchar>& px)
{
    const int minBoy = 8, temiz = 1 << minBoy, son = temiz + 1;
    out.append(char(minBoy));
    BitYazici w(out);
    QHash<quint32, int> sozluk;
    int sonraki = son + 1, boy = minBoy + 1;
    w.yaz(temiz, boy);
    if (px.isEmpty()) { w.yaz(son, boy); w.bitir(); return; }
    int onek = px[0];
    for (int i = 1; i < px.size(); ++i) {
        const uchar k = px[i];
        const quint32 anahtar = (quint32(onek) << 8) | k;
        auto it = sozluk.constFind(anahtar);
        if (it != sozluk.constEnd()) { onek = it.value(); continue; }
        w.yaz(onek, boy);
        if (sonraki < 4096) {
            // The width grows once the next free code reaches 2^width (512 moves 9 to 10 bits).
            // When code 4096 would be needed, a clear code is sent instead and the dictionary and
            // width start over.
            if (sonraki == (1 << boy) && boy < 12) ++boy;
            sozluk.insert(anahtar, sonraki++);
        } else {
            w.yaz(temiz, boy);
            sozluk.clear();
            sonraki = son + 1;
            boy = minBoy + 1;
        }
        onek = k;
    }
    w.yaz(onek, boy);
    w.yaz(son, boy);
    w.bitir();
}

void u16(QByteArray& o, int v) { o.append(char(v & 0xff)); o.append(char((v >> 8) & 0xff)); }

} // namespace

QByteArray gifYaz(const QVector<QImage>& kareler, int gecikmeCs)
{
    // No frames gives an empty array, not a header-only file.
    if (kareler.isEmpty()) return {};
    static const Palet pal;
    const int w = kareler[0].width(), h = kareler[0].height();
    QByteArray o("GIF89a");
    u16(o, w);
    u16(o, h);
    o.append(char(0xF7));   // global colour table of 256 entries
    o.append(char(0));
    o.append(char(0));
    for (auto& c : pal.rgb) o.append(reinterpret_cast<const char*>(c), 3);
    // Loop forever.
    o.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& k0 : kareler) {
        // Every frame is scaled to the first frame's size so that one logical screen and one image
        // descriptor size fit all frames.
        const QImage k = k0.convertToFormat(QImage::Format_RGB32).scaled(w, h);
        o.append("\x21\xF9\x04\x00", 4);
        // Each frame's delay is written little-endian in hundredths of a second.
        u16(o, gecikmeCs);
        o.append(char(0));
        o.append(char(0));
        o.append(char(0x2C));
        u16(o, 0); u16(o, 0); u16(o, w); u16(o, h);
        o.append(char(0));
        QVector<uchar> px;
        px.reserve(w * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(k.constScanLine(y));
            for (int x = 0; x < w; ++x) px << pal.en_yakin(s[x]);
        }
        lzw(o, px);
    }
    o.append(char(0x3B));
    return o;
}

} // namespace dealer
