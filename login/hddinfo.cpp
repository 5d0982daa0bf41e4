/*
 * Reads a disk's identity into one 512-byte block in ATA identify layout and decodes that block
 * into the component's properties. GetInfo clears the block, picks one or more ways of reading
 * from Method and runs each through dene, which records every attempt in fDenemeler. Only after a
 * way succeeds does coz turn the block into the properties. BlokCoz and KimlikVerisiCoz decode
 * blocks handed in from outside. The free helpers convert serial text, parse saved identify files
 * and map the enums to their names.
 */
#include "hddinfo.h"
#include "hddinfo_p.h"

#include <algorithm>
#include <cstring>

namespace mivo {

using namespace hddic;

// ---- the block -----------------------------------------------------------------------------

void TKimlikBlogu::metinSozcukleriniCevir()
{
    // In the ATA layout, words 10–19 are the serial, 23–26 the firmware revision and 27–46 the
    // model, so those words get their two bytes swapped. Words 20–22 are skipped because they hold
    // numbers: coz reads words 21 and 22 as the buffer size and ECC. Calling the function twice
    // gives back the original block.
    for (int w = 10; w <= 46; ++w) {
        if (w >= 20 && w <= 22) continue;
        std::swap(b[2 * w], b[2 * w + 1]);
    }
}

void TKimlikBlogu::metinYaz(int ofs, const QByteArray& metin, int azami)
{
    // n is capped by the text length, by azami and by the room left after ofs, so a write never
    // passes byte 512. The text is neither padded nor terminated, so bytes after a short text stay
    // as they were. Example: ofs 500, azami 20 and a 15-byte text give n = 12.
    const int n = std::min<int>({int(metin.size()), azami, int(b.size()) - ofs});
    for (int i = 0; i < n; ++i) b[ofs + i] = uint8_t(metin[i]);
}

QByteArray SeriMetniCevir(const QByteArray& metin)
{
    static const QByteArray onaltilik = "0123456789abcdefABCDEF";
    const bool hex = metin.size() % 2 == 0
        && std::all_of(metin.begin(), metin.end(), [](char c) { return onaltilik.contains(c); });
    if (hex) {
        // Only the first 40 hex digits are decoded, which is 20 bytes and matches the size of the
        // serial field.
        QByteArray b = QByteArray::fromHex(metin.left(40));
        // Only text comes hex-encoded; a serial that merely looks hexadecimal stays as it is.
        const bool metinMi = std::all_of(b.begin(), b.end(), [](char c) { return c == 0 || (c >= 32 && c < 127); });
        if (metinMi) {
            // Swaps each pair the way metinSozcukleriniCevir does, so decoded text "BA" becomes
            // "AB". When the decoded length is odd, the last byte stays where it is.
            for (int i = 0; i + 1 < b.size(); i += 2) std::swap(b[i], b[i + 1]);
            return b;
        }
    }
    return nulaKadar(metin, 20);
}

QByteArray KimlikDosyasiOku(const QByteArray& icerik, QString* hata)
{
    // simplified() collapses newlines and runs of spaces, so a dump with one word per line and a
    // dump with the words on one line both split into the same tokens.
    const QList<QByteArray> parca = icerik.simplified().split(' ');
    bool metin = parca.size() == 256;
    QByteArray ham(512, '\0');
    for (int i = 0; metin && i < 256; ++i) {
        bool ok = false;
        // Each token must have exactly four hex digits. The first bad token sets metin false and
        // ends the loop. Words are stored low byte first, so "ABCD" becomes 0xCD, 0xAB.
        const uint v = parca[i].size() == 4 ? parca[i].toUInt(&ok, 16) : 0;
        metin = ok;
        ham[2 * i] = char(v & 0xff);
        ham[2 * i + 1] = char(v >> 8);
    }
    if (metin) return ham;
    // Anything that is not 256 hex words is accepted only as exactly 512 raw bytes, returned
    // unchanged.
    if (icerik.size() == 512) return icerik;
    if (hata)
        *hata = QStringLiteral("ne 512 baytlık ham kimlik verisi ne de dört onaltılık haneli 256 sözcük "
                               "(%1 bayt okundu)").arg(icerik.size());
    return {};
}

QString YolAdi(TGetInfoMethod m)
{
    static const char* const ad[] = {"gimAuto", "gimNT", "gimScsi", "gim9x", "gimByName", "gimASPI",
                                     "gimZeroRights", "gimWMI"};
    return int(m) >= 0 && int(m) < 8 ? QString::fromLatin1(ad[m]) : QString();
}

bool YolAdiCoz(const QString& ad, TGetInfoMethod* m)
{
    for (int i = 0; i < 8; ++i) {
        const QString a = YolAdi(TGetInfoMethod(i));
        // Matches either the full name or the name without its three-letter "gim" prefix, in any
        // case, so "nt", "NT" and "gimNT" all give gimNT. When nothing matches, *m is left
        // untouched.
        if (ad.compare(a, Qt::CaseInsensitive) == 0 || ad.compare(a.mid(3), Qt::CaseInsensitive) == 0) {
            *m = TGetInfoMethod(i);
            return true;
        }
    }
    return false;
}

QString TurAdi(TDriveType t)
{
    static const char* const ad[] = {"dtFixed", "dtRemovable", "dtCDROM", "dtUnknown", "dtTape", "dtOptical",
                                     "dtArray"};
    return int(t) >= 0 && int(t) < 7 ? QString::fromLatin1(ad[t]) : QString();
}

// ---- the component -------------------------------------------------------------------------

THDDInfo::THDDInfo(QObject* AOwner) : QObject(AOwner) {}

void THDDInfo::dene(TGetInfoMethod yol, const std::function<void()>& f)
{
    // Runs one way of reading. On success it records an empty error text and makes this way the
    // SonYol. On failure it records the exception's text and rethrows it, so the fallback chain in
    // GetInfo or the caller sees it.
    try {
        f();
        fDenemeler.append({yol, QString()});
        fSonYol = yol;
    } catch (const std::exception& x) {
        fDenemeler.append({yol, QString::fromUtf8(x.what())});
        throw;
    }
}

void THDDInfo::GetInfo()
{
    const int n = int(fDrive);
    // Only the first half of the block is zeroed here. okuNT overwrites all 512 bytes, and
    // okuZeroRights, okuByName and okuWMI clear the whole block themselves.
    std::fill(fBlok.b.begin(), fBlok.b.begin() + 256, 0);
    fDenemeler.clear();
    // If every way fails, fSonYol is restored and coz is never reached, so the properties keep the
    // values of the last successful reading.
    const TGetInfoMethod onceki = fSonYol;
    try {
        switch (fMethod) {
        case gimAuto:
            // Only the last way's error reaches the caller.
            try {
                dene(gimNT, [&] { okuNT(n); });
            } catch (const std::exception&) {
                try {
                    dene(gimScsi, [&] { okuScsi(n); });
                } catch (const std::exception&) {
                    dene(gimZeroRights, [&] { okuZeroRights(n, QString()); });
                }
            }
            break;
        case gimNT: dene(gimNT, [&] { okuNT(n); }); break;
        case gimScsi: dene(gimScsi, [&] { okuScsi(n); }); break;
        case gim9x: dene(gim9x, [&] { oku9x(n); }); break;
        case gimASPI: dene(gimASPI, [&] { okuASPI(n); }); break;
        case gimZeroRights: dene(gimZeroRights, [&] { okuZeroRights(n, QString()); }); break;
        case gimWMI: dene(gimWMI, [&] { okuWMI(n); }); break;
        case gimByName:
            try {
                dene(gimByName, [&] { okuByName(fName); });
            } catch (const std::exception&) {
                // The fallback passes n = -1, so the stored name alone decides which disk sysfs is
                // read for.
                dene(gimZeroRights, [&] { okuZeroRights(-1, fName); });
            }
            break;
        }
    } catch (...) {
        fSonYol = onceki;
        throw;
    }
    coz();
}

void THDDInfo::BlokCoz(const TKimlikBlogu& k)
{
    fBlok = k;
    coz();
}

void THDDInfo::KimlikVerisiCoz(const QByteArray& ham512)
{
    fBlok.temizle();
    std::memcpy(fBlok.b.data(), ham512.constData(), std::min<size_t>(512, size_t(ham512.size())));
    fBlok.metinSozcukleriniCevir();
    fBlok.scsi = false;
    coz();
}

void THDDInfo::coz()
{
    const TKimlikBlogu& k = fBlok;
    fIde = !k.scsi;
    const uint16_t w0 = k.word(0);
    // For an ATA block, bit 15 of word 0 is checked before bit 7 and bit 7 before bit 6. Example:
    // 0x0040 gives dtFixed, 0x00C0 gives dtRemovable and 0x8040 gives dtCDROM.
    if (k.scsi)
        fType = scsiTuru(w0, dtUnknown);
    else
        fType = (w0 & 0x8000) ? dtCDROM : (w0 & 0x80) ? dtRemovable : (w0 & 0x40) ? dtFixed : dtUnknown;
    fCylsTotal = k.word(1);
    fHeadTotal = k.word(3);
    fBPT = k.word(4);
    fBPS = k.word(5);
    fSPT = k.word(6);
    const auto alan = [&](int ofs, int boy) {
        return kenarKirp(QByteArray(reinterpret_cast<const char*>(k.b.data() + ofs), boy));
    };
    fSerial = alan(kSeriOfs, 20);
    fRevision = alan(kRevOfs, 8);
    fModel = alan(kModelOfs, 40);
    // Word 21 counts 512-byte units, so a value of 16 gives 8192 bytes.
    fBufSize = uint32_t(k.word(21)) * 512;
    fECC = k.word(22);
    fLBASectors = uint32_t(k.word(60)) | (uint32_t(k.word(61)) << 16);
    int64_t s = fLBASectors;
    // A small or zero LBA count gives way to the product of cylinders, heads and sectors per
    // track. Example: LBA 0 with 1000, 16 and 63 gives 1,008,000 sectors, which is 516,096,000
    // bytes.
    if (s < 0xFC0000) s = int64_t(fCylsTotal) * fHeadTotal * fSPT;
    fSize = s * 512;
}

void THDDInfo::okuASPI(int n)
{
    // No ASPI layer: Linux has none, and a 64-bit Windows process cannot load the 32-bit
    // WNASPI32.DLL; so the device list is empty.
    if (!fcanonical) hata("Wrong devno!");
    hata("ASPI not Supported!");
}

void THDDInfo::oku9x(int)
{
    // Neither Linux nor 64-bit Windows gives a program the controller ports.
    hata("No device!");
}

void THDDInfo::SetDrive(TDrive d)
{
    // fName is rewritten as well, so a later gimByName reading uses PhysicalDrive<n>. If GetInfo
    // throws, fDrive and fName are already changed.
    fDrive = d;
    fName = QStringLiteral("PhysicalDrive%1").arg(int(d));
    GetInfo();
}

void THDDInfo::SetDeviceName(const QString& n)
{
    // Only the name changes. fDrive still selects the disk for gimNT, gimScsi and gimWMI.
    fName = n;
    GetInfo();
}

} // namespace mivo
