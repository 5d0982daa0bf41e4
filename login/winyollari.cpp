/*
 * Implements the Windows reading ways over the WinDiskErisimi interface. Each way opens a device
 * through Tutamak and sends device I/O control requests whose fields are written as little-endian
 * bytes. It decodes the answers into a TKimlikBlogu laid out as an ATA identify block, and reports
 * failures through hata with a message. The SCSI adapter helpers walk the chain of inquiry entries
 * and check every offset against the buffer. Only the interface touches the machine, so the same
 * code runs on recorded answers.
 */
#include "winyollari.h"
#include "hddinfo_p.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstring>

namespace mivo::winyol {

using namespace hddic;

namespace {

// Reads four little-endian bytes, so 78 56 34 12 gives 0x12345678. An offset whose four bytes
// don't fit gives 0, so a short answer reads as an absent field instead of running past the end.
uint32_t u32(const QByteArray& b, int ofs)
{
    if (ofs < 0 || ofs + 4 > b.size()) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[ofs + i]);
    return v;
}

// The low 32 bits come first, then the high 32 bits shifted up.
uint64_t u64(const QByteArray& b, int ofs) { return u32(b, ofs) | (uint64_t(u32(b, ofs + 4)) << 32); }

// Nothing is bounds-checked here, so each caller keeps ofs + 4 within the buffer it allocated.
void yaz32(QByteArray& b, int ofs, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[ofs + i] = char((v >> (8 * i)) & 0xff);
}

// Text at an offset the answer names; offset 0 means the field is absent.
QByteArray ofsMetni(const QByteArray& b, uint32_t ofs, int azami, bool atla = false)
{
    // An offset at or past the end also gives an empty result. Otherwise nulaKadar cuts the text
    // at the first NUL, to at most azami bytes, and atla is passed through.
    if (ofs == 0 || ofs >= uint32_t(b.size())) return {};
    return nulaKadar(b.mid(int(ofs)), azami, atla);
}

// Closes the handle on every path.
struct Tutamak {
    WinDiskErisimi& e;
    intptr_t h;
    // The handle is opened in the member initializer, and -1 goes to hata at once.
    Tutamak(WinDiskErisimi& er, const QString& yol, WinDiskErisimi::Erisim erisim) : e(er), h(er.ac(yol, erisim))
    {
        if (h == -1) hata("Can't create device handle!");
    }
    ~Tutamak() { e.kapat(h); }
    Tutamak(const Tutamak&) = delete;
    Tutamak& operator=(const Tutamak&) = delete;
};

// For example, 2 gives \\.\PhysicalDrive2.
QString fizikselAd(int n) { return QStringLiteral("\\\\.\\PhysicalDrive%1").arg(n); }

// SMART_GET_VERSION, then the identify for drive number a; the block gets the data.
enum class Smart { Tamam, SurumYok };
// The version query sends no input and takes a 24-byte answer. It only tells whether the driver
// speaks SMART, and a failure gives SurumYok so the caller decides. The identify answer must hold
// the 16-byte header plus 512 data bytes. Byte 4 of the header is the driver's error. The data is
// copied into the block, its text words are swapped by metinSozcukleriniCevir, and scsi = false
// marks the ATA layout.
Smart smartKimlik(WinDiskErisimi& e, intptr_t h, TKimlikBlogu& k, int a, uint8_t surucuKafa)
{
    if (!e.denetim(h, winkod::SmartSurum, {}, 24)) return Smart::SurumYok;
    const auto c = e.denetim(h, winkod::SmartVeri, KimlikKomutu(surucuKafa, uint8_t(a)),
                             winyapi::CevapBasBoy + 512);
    if (!c || c->size() < winyapi::CevapBasBoy + 512) hata("DeviceIoControl filed!");
    if (c->at(4) != 0) hata("DeviceIoControl returned error!");   // the driver's error byte
    std::memcpy(k.b.data(), c->constData() + winyapi::CevapBasBoy, 512);
    k.metinSozcukleriniCevir();
    k.scsi = false;
    return Smart::Tamam;
}

// Takes the peripheral type from the low five bits of inquiry byte 0 and sets word 0 for the
// listed types. Any other type, including the -1 passed for empty inquiry data, leaves word 0 as
// it was.
void cevreTuru(TKimlikBlogu& k, int tur)
{
    switch (tur) {
    case 0: k.setWord(0, 0x40); break;
    case 1:
    case 7: k.setWord(0, 0x80); break;
    case 5: k.setWord(0, 0x8000); break;
    default: break;
    }
}

// Parses trimmed decimal text and keeps only the low 32 bits, so "4294967297" gives 1. Text that
// doesn't parse gives 0.
int sayi(const QString& s)
{
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    return ok ? int(uint32_t(v)) : 0;
}

} // namespace

// All 32 bytes start at zero. The buffer size 512 goes at offset 0, the task-file register bytes
// at 4 to 10, and the drive number at 12.
QByteArray KimlikKomutu(uint8_t surucuKafa, uint8_t surucu)
{
    QByteArray b(winyapi::KomutBoy, '\0');
    yaz32(b, 0, 512);   // buffer size
    b[4] = 0;           // features
    b[5] = 1;           // sector count
    b[6] = 1;           // sector number
    b[9] = char(surucuKafa);
    b[10] = char(0xEC);   // IDENTIFY DEVICE
    b[12] = char(surucu);
    return b;
}

// The name needs at least two characters, all but the last equal to "physicaldrive" in any case,
// and a final digit. So "PHYSICALDRIVE3" gives 3, while "PhysicalDrive12" gives -1 because its
// left part is "PhysicalDrive1".
int AdinIndeksi(const QString& ad)
{
    if (ad.size() < 2 || ad.left(ad.size() - 1).compare(QLatin1String("physicaldrive"), Qt::CaseInsensitive) != 0)
        return -1;
    const QChar c = ad.back();
    return c.isDigit() ? c.digitValue() : -1;
}

void NT(WinDiskErisimi& e, TKimlikBlogu& k, int n)
{
    Tutamak t(e, fizikselAd(n), WinDiskErisimi::OkumaYazma);
    // The device/head register for n = 0 is 0xA0 | 0x10 = 0xB0. Any result other than Tamam,
    // including a missing SMART version, fails this way.
    if (smartKimlik(e, t.h, k, n, uint8_t(0xA0 | ((n + 1) * 16))) != Smart::Tamam) hata("DeviceIoControl filed!");
}

void Scsi(WinDiskErisimi& e, TKimlikBlogu& k, int n)
{
    k.scsi = false;
    // The drive number splits into a SCSI port and a device on it, so n = 3 opens \\.\Scsi1: for
    // device 1.
    const int p = n / 2, d = n % 2;
    Tutamak t(e, QStringLiteral("\\\\.\\Scsi%1:").arg(p), WinDiskErisimi::OkumaYazma);
    // The input is the 28-byte SRB_IO_CONTROL: its header length, the "SCSIDISK" signature, the
    // value 1000 at offset 12, the miniport function, and the data length at 24. After it come the
    // first MiniportGirdi - SrbBoy bytes of the identify command block.
    QByteArray girdi(winyapi::MiniportGirdi, '\0');
    yaz32(girdi, 0, winyapi::SrbBoy);
    std::memcpy(girdi.data() + 4, "SCSIDISK", 8);
    yaz32(girdi, 12, 1000);
    yaz32(girdi, 16, winkod::MiniportKimlik);
    yaz32(girdi, 24, winyapi::CevapBasBoy + 512);
    const QByteArray komut = KimlikKomutu(uint8_t(0xA0 | ((d & 1) * 16)), uint8_t(d));
    std::memcpy(girdi.data() + winyapi::SrbBoy, komut.constData(), winyapi::MiniportGirdi - winyapi::SrbBoy);
    const auto c = e.denetim(t.h, winkod::ScsiMiniport, girdi, winyapi::MiniportCikti);
    // The identify data starts after the SRB header and the 16-byte answer header, at offset 44.
    const int veri = winyapi::SrbBoy + winyapi::CevapBasBoy;
    if (c && c->size() >= veri + 256) {
        // Any answer long enough ends the way without error. The 256 bytes are copied only when
        // data byte 54 is nonzero; otherwise the block stays as it was.
        if (c->at(veri + 54) != 0) {
            std::memcpy(k.b.data(), c->constData() + veri, 256);
            k.metinSozcukleriniCevir();
        }
        return;
    }
    // When the miniport request fails or comes back short, the way falls back to the adapter's
    // inquiry data. Entry d of bus 0 must exist.
    const auto a = e.denetim(t.h, winkod::ScsiSorguVerisi, {}, winyapi::AdaptorBoy);
    if (!a) hata("DeviceIoControl filed!");
    if (BirimSayisi(*a, 0) < d + 1) hata("SCSI_GET_INQUIRY_DATA failed!");
    const auto g = BusGirisi(*a, 0, d);
    if (!g) hata("SCSI_GET_INQUIRY_DATA failed!");
    const QByteArray& q = g->sorgu;
    // Uses the standard INQUIRY layout: 8 vendor bytes at 8 and 16 product bytes at 16, joined
    // with no separator, then 4 revision bytes at 32.
    cevreTuru(k, q.isEmpty() ? -1 : q[0] & 0x1f);
    k.metinYaz(kModelOfs, nulaKadar(q.mid(8, 8), 8) + nulaKadar(q.mid(16, 16), 16), 40);
    k.metinYaz(kRevOfs, nulaKadar(q.mid(32, 4), 4), 8);
}

// Opens with no access rights, by the given name or by PhysicalDriveN. It sends a property query
// of 18 zero bytes and needs at least 28 answer bytes to reach the serial offset at 24.
void ZeroRights(WinDiskErisimi& e, TKimlikBlogu& k, int n, const QString& ad)
{
    k.scsi = true;
    k.temizle();
    Tutamak t(e, ad.isEmpty() ? fizikselAd(n) : QStringLiteral("\\\\.\\") + ad, WinDiskErisimi::HakSiz);
    const auto c = e.denetim(t.h, winkod::DepolamaOzelligi, QByteArray(18, '\0'), 10000);
    if (!c || c->size() < 28) hata("GetDevInfoZeroRights filed!");
    // STORAGE_DEVICE_DESCRIPTOR: device type at 8; product, revision and serial offsets at 16, 20, 24.
    k.setWord(0, uint8_t(c->at(8)));
    const QByteArray model = ofsMetni(*c, u32(*c, 16), 40, true);
    k.metinYaz(kModelOfs, model, 40);
    k.metinYaz(kRevOfs, ofsMetni(*c, u32(*c, 20), 8), 8);
    k.metinYaz(kSeriOfs, SeriMetniCevir(ofsMetni(*c, u32(*c, 24), 128)), 20);

    // Geometry is asked only for drive index 0 to 3; other names keep only the descriptor fields.
    const int indeks = ad.isEmpty() ? n : AdinIndeksi(ad);
    if (indeks < 0 || indeks > 3) return;
    const auto g = e.denetim(t.h, winkod::DiskGeometrisi, {}, 10000);
    // A missing or short geometry answer is an error only when the descriptor gave no model
    // either.
    if (!g || g->size() < 32) {
        if (model.isEmpty()) hata("GetDevInfoZeroRights filed!");
        return;
    }
    // DISK_GEOMETRY_EX: cylinders, media type, tracks per cylinder, sectors per track,
    // bytes per sector, then the disk size.
    k.scsi = false;
    const uint32_t ortam = u32(*g, 8);
    if (ortam == 12) k.setWord(0, 0x40);
    else if (ortam == 11) k.setWord(0, 0x80);
    // Word 1 takes the low 16 bits of the cylinder count. Words 60 and 61 take the sector count,
    // size divided by bytes per sector. For example, 500107862016 / 512 = 976773168 = 0x3A386030,
    // so word 60 is 0x6030 and word 61 is 0x3A38. A bps of 0 gives 0 sectors.
    k.setWord(1, uint16_t(u64(*g, 0)));
    const uint32_t bps = u32(*g, 20), spt = u32(*g, 16);
    const uint32_t lba = bps ? uint32_t(u64(*g, 24) / bps) : 0;
    k.setWord(60, uint16_t(lba));
    k.setWord(61, uint16_t(lba >> 16));
    k.setWord(5, uint16_t(bps));
    k.setWord(6, uint16_t(spt));
    k.setWord(3, uint16_t(u32(*g, 12)));
    // Bytes per track, for example 63 × 512 = 32256.
    k.setWord(4, uint16_t(spt * bps));
}

// First sends a SCSI INQUIRY by pass-through on the named device. For PhysicalDrive0 to 3 it then
// also tries the SMART identify on the same handle, which overwrites the block when it succeeds.
void AdIle(WinDiskErisimi& e, TKimlikBlogu& k, const QString& ad)
{
    using namespace winyapi;
    k.scsi = true;
    Tutamak t(e, QStringLiteral("\\\\.\\") + ad, WinDiskErisimi::OkumaYazma);
    k.temizle();
    // SCSI_PASS_THROUGH with INQUIRY, the sense room and the data after it in the same buffer.
    QByteArray girdi(GecisBoy, '\0');
    // Builds the 64-bit SCSI_PASS_THROUGH. Offset 12 holds the data length 192, offset 24 the data
    // offset 88, and offset 32 the sense offset 56. The CDB at 36 holds INQUIRY (0x12) with
    // allocation length 192 in byte 40.
    girdi[0] = char(GecisBoy);
    girdi[4] = 1;   // target
    girdi[6] = 6;   // CDB length
    girdi[7] = char(GecisSense);
    girdi[8] = 1;   // data in
    yaz32(girdi, 12, GecisVeri);
    yaz32(girdi, 16, 2);   // seconds
    yaz32(girdi, 24, GecisVeriOfs);
    yaz32(girdi, 32, GecisBoy);
    girdi[36] = 0x12;
    girdi[40] = char(GecisVeri);
    const auto c = e.denetim(t.h, winkod::ScsiGecis, girdi, GecisCikti);
    QByteArray model;
    // Needs at least the 36 standard INQUIRY bytes. Model is vendor, a space, then product, with
    // atla passed. The serial comes from the 20 bytes after the revision.
    if (c && c->size() >= GecisVeriOfs + 36) {
        const QByteArray q = c->mid(GecisVeriOfs, GecisVeri);
        k.setWord(0, uint8_t(q[0]));
        model = nulaKadar(q.mid(8, 8), 8, true) + ' ' + nulaKadar(q.mid(16, 16), 16, true);
        k.metinYaz(kModelOfs, model, 40);
        k.metinYaz(kRevOfs, nulaKadar(q.mid(32, 4), 4), 8);
        k.metinYaz(kSeriOfs, nulaKadar(q.mid(36, 20), 20), 20);
    }
    // A model of only spaces counts as missing.
    const bool modelVar = !model.trimmed().isEmpty();
    const int a = AdinIndeksi(ad);
    if (a < 0 || a > 3) {
        if (!modelVar) hata("GetDevInfoNTScsibyName filed!");
        return;
    }
    // Only a missing SMART version is forgiven when a model was found. A failed identify after a
    // successful version query still fails inside smartKimlik.
    if (smartKimlik(e, t.h, k, a, uint8_t(0xA0 | ((a + 1) * 16))) == Smart::SurumYok && !modelVar)
        hata("GetDevInfoNTScsibyName filed!");
}

// An invalid or null value gives empty text. A list converts each element with the same CIM type
// and joins them with '|', so the sint16 list 1, 2 gives "1|2". The integer cases print as whole
// numbers, 4 and 5 as doubles with up to 15 significant digits, and 11 as True or False.
QString WmiMetni(int cimTuru, const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull()) return {};
    if (deger.typeId() == QMetaType::QVariantList) {
        QStringList l;
        for (const QVariant& v : deger.toList()) l << WmiMetni(cimTuru, v);
        return l.join(QLatin1Char('|'));
    }
    switch (cimTuru) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20:
        return QString::number(deger.toLongLong());
    case 4: case 5:
        return QString::number(deger.toDouble(), 'g', 15);
    case 11:
        return deger.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return deger.toString();
    }
}

// Only the first returned object is used. Each of its properties marks the block as ATA and sets
// word 0, and known names fill their words. Word 4 is recomputed after every property as word 6 ×
// word 5, so it ends up matching both whatever their order. Any exception inside, whether from
// wmiSorgu or elsewhere, leaves as the single message at the end.
void Wmi(WinDiskErisimi& e, TKimlikBlogu& k, int n)
{
    k.temizle();
    try {
        const QList<WmiNesne> l =
            e.wmiSorgu(QStringLiteral(R"(SELECT * FROM Win32_DIskDrive WHERE DeviceID = '\\\\.\\PHYSICALDRIVE%1')").arg(n));
        if (l.isEmpty()) hata("GetDevInfoWMI filed!");
        for (const WmiOzellik& o : l.first()) {
            const QString metin = WmiMetni(o.cimTuru, o.deger);
            const QString ad = o.ad.toLower();
            k.scsi = false;
            k.setWord(0, 0x40);
            if (ad == QLatin1String("totalcylinders")) k.setWord(1, uint16_t(sayi(metin)));
            else if (ad == QLatin1String("totalheads")) k.setWord(3, uint16_t(sayi(metin)));
            else if (ad == QLatin1String("totalsectors")) {
                const uint32_t s = uint32_t(sayi(metin));
                k.setWord(60, uint16_t(s));
                k.setWord(61, uint16_t(s >> 16));
            } else if (ad == QLatin1String("sectorspertrack")) k.setWord(6, uint16_t(sayi(metin)));
            else if (ad == QLatin1String("bytespersector")) k.setWord(5, uint16_t(sayi(metin)));
            else if (ad == QLatin1String("serialnumber")) k.metinYaz(kSeriOfs, SeriMetniCevir(metin.toLatin1()), 20);
            else if (ad == QLatin1String("firmwarerevision")) k.metinYaz(kRevOfs, metin.left(8).toLatin1(), 8);
            else if (ad == QLatin1String("model")) k.metinYaz(kModelOfs, metin.left(40).toLatin1(), 40);
            k.setWord(4, uint16_t(k.word(6) * k.word(5)));
        }
        // Reads the block's 20 serial bytes up to the first NUL. When they are empty, a second
        // query on Win32_PhysicalMedia by Tag is made, and only a string-typed (CIM 8)
        // SerialNumber is taken from it.
        const auto seri = [&] { return nulaKadar(QByteArray(reinterpret_cast<const char*>(k.b.data()) + kSeriOfs, 20), 20); };
        if (seri().isEmpty()) {
            const QList<WmiNesne> m = e.wmiSorgu(
                QStringLiteral(R"(SELECT SerialNumber FROM Win32_PhysicalMedia  WHERE Tag = '\\\\.\\PHYSICALDRIVE%1')").arg(n));
            if (!m.isEmpty())
                for (const WmiOzellik& o : m.first())
                    if (o.ad.toLower() == QLatin1String("serialnumber") && o.cimTuru == 8)
                        k.metinYaz(kSeriOfs, SeriMetniCevir(o.deger.toString().toLatin1()), 20);
        }
    } catch (...) {
        hata("GetDevInfoWMI filed!");
    }
}

// Returns the raw adapter buffer of up to AdaptorBoy bytes, which BusSayisi, BirimSayisi and
// BusGirisi then read.
QByteArray AdaptorOku(WinDiskErisimi& e, const QString& scsiAdi)
{
    Tutamak t(e, scsiAdi, WinDiskErisimi::OkumaYazma);
    const auto a = e.denetim(t.h, winkod::ScsiSorguVerisi, {}, winyapi::AdaptorBoy);
    if (!a) hata("DeviceIoControl filed!");
    return *a;
}

// SCSI_ADAPTER_BUS_INFO: the bus count, then 8 bytes a bus (logical units, initiator, offset
// of the bus's first inquiry entry).
int BusSayisi(const QByteArray& adaptor) { return adaptor.isEmpty() ? 0 : uint8_t(adaptor[0]); }

// Each bus has an 8-byte entry starting at 4 + bus × 8, whose first byte is the logical unit
// count; bus 1 reads offset 12. A bus out of range gives 0.
int BirimSayisi(const QByteArray& adaptor, int bus)
{
    const int ofs = 4 + bus * 8;
    return bus < 0 || bus >= BusSayisi(adaptor) || ofs >= adaptor.size() ? 0 : uint8_t(adaptor[ofs]);
}

// Starts at the bus entry's offset field and follows v links. Each step needs the whole 12-byte
// entry header inside the buffer. Each next offset must be larger than the current one, so a
// looping chain ends in none.
std::optional<ScsiGirisi> BusGirisi(const QByteArray& adaptor, int bus, int v)
{
    if (bus < 0 || bus >= BusSayisi(adaptor) || v < 0) return std::nullopt;
    uint32_t ofs = u32(adaptor, 4 + bus * 8 + 4);
    // SCSI_INQUIRY_DATA: path, target, lun, claimed, data length, next entry's offset, data.
    for (int i = 0;; ++i) {
        if (ofs == 0 || ofs + 12 > uint32_t(adaptor.size())) return std::nullopt;
        if (i == v) break;
        const uint32_t sonraki = u32(adaptor, int(ofs) + 8);
        if (sonraki <= ofs) return std::nullopt;   // a chain that loops
        ofs = sonraki;
    }
    ScsiGirisi g;
    const int o = int(ofs);
    g.PathId = uint8_t(adaptor[o]);
    g.TargetId = uint8_t(adaptor[o + 1]);
    g.Lun = uint8_t(adaptor[o + 2]);
    g.Claimed = adaptor[o + 3] != 0;
    // The data length is clipped to what follows the header. In a 100-byte buffer, an entry at 60
    // claiming 64 bytes yields 28.
    const uint32_t boy = std::min<uint32_t>(u32(adaptor, o + 4), uint32_t(adaptor.size() - o - 12));
    g.sorgu = adaptor.mid(o + 12, int(boy));
    return g;
}

} // namespace mivo::winyol
