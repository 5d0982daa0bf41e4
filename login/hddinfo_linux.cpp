// The disk component's ways of reading on Linux: HDIO and SG_IO on the disk's node, sysfs and
// the udev database.
#include "hddinfo.h"
#include "hddinfo_p.h"
#include "diskerisimi.h"

#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <linux/hdreg.h>
#include <scsi/sg.h>

namespace mivo {

using namespace hddic;

namespace {

// Closes the descriptor on every path.
struct Tutamak {
    // Holds a descriptor returned by ac, which has already failed if opening did not succeed.
    // Copying is deleted so the descriptor is closed only once.
    DiskErisimi& e;
    int fd;
    Tutamak(DiskErisimi& er, int f) : e(er), fd(f) {}
    ~Tutamak()
    {
        if (fd >= 0) e.kapat(fd);
    }
    Tutamak(const Tutamak&) = delete;
    Tutamak& operator=(const Tutamak&) = delete;
};

int ac(DiskErisimi& e, const QString& yol)
{
    // An empty path, as diskCihazi leaves for an index outside the disk list, fails with the same
    // text as a failed open.
    if (yol.isEmpty()) hata("Can't create device handle!");
    const int fd = e.ac(yol, O_RDONLY | O_NONBLOCK);
    if (fd < 0) hata("Can't create device handle!");
    return fd;
}


QByteArray ozellik(DiskErisimi& e, const QString& yol) { return OzellikMetni(e.oku(yol).value_or(QByteArray())); }

// A device named by its user: "PhysicalDrive"n, a /dev path or a kernel name.
struct Cihaz {
    QString dev;      // node to open
    QString sys;      // /sys/block/<disk>
    int indeks = -1;  // drive index the name gives, as a single digit after "physicaldrive"
};

Cihaz diskCihazi(DiskErisimi& e, int n)
{
    // n indexes TamDiskler. When n is out of range, dev and sys stay empty but indeks still
    // carries n.
    Cihaz c;
    const QStringList l = TamDiskler(e);
    if (n >= 0 && n < l.size()) {
        c.dev = QStringLiteral("/dev/") + l[n];
        c.sys = QStringLiteral("/sys/block/") + l[n];
    }
    c.indeks = n;
    return c;
}

Cihaz adlaCihaz(DiskErisimi& e, const QString& ad)
{
    static const QRegularExpression fiziksel(QStringLiteral("^physicaldrive(\\d{1,3})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = fiziksel.match(ad);
    if (m.hasMatch()) {
        Cihaz c = diskCihazi(e, m.captured(1).toInt());
        // Only a single digit sets indeks. "PhysicalDrive2" gives 2, while "PhysicalDrive12" opens
        // disk 12 with indeks -1, so the identify steps that need an index of 0–3 are skipped.
        c.indeks = m.captured(1).size() == 1 ? m.captured(1).toInt() : -1;
        return c;
    }
    Cihaz c;
    // An empty name or one containing ".." gives an empty Cihaz, and the callers then fail on its
    // empty fields.
    if (ad.isEmpty() || ad.contains(QLatin1String(".."))) return c;
    // A name without a leading slash is taken under /dev, so "sda" becomes /dev/sda. kok is the
    // last component of the path gercekYol returns.
    c.dev = e.gercekYol(ad.startsWith(QLatin1Char('/')) ? ad : QStringLiteral("/dev/") + ad);
    const QString kok = c.dev.section(QLatin1Char('/'), -1);
    const QStringList diskler = TamDiskler(e);
    if (!kok.isEmpty() && e.varMi(QStringLiteral("/sys/block/") + kok)) {
        c.sys = QStringLiteral("/sys/block/") + kok;
        // For a whole disk, indeks is its position in TamDiskler, or -1 if it is not listed.
        c.indeks = int(diskler.indexOf(kok));
    } else if (!kok.isEmpty()) {
        // A partition: its disk holds a folder of its name.
        for (const QString& d : e.liste(QStringLiteral("/sys/block")))
            if (e.varMi(QStringLiteral("/sys/block/") + d + QLatin1Char('/') + kok + QStringLiteral("/partition")))
                c.sys = QStringLiteral("/sys/block/") + d;
    }
    return c;
}

// ---- ATA identify through HDIO ------------------------------------------------------------

enum class AtaSonuc { Tamam, Desteklenmiyor, Hata, SurucuHatasi };

// e.ioctl gives a failure as a negative errno. These codes mean the driver does not handle the
// request at all, as opposed to the request failing.
bool desteklenmiyor(int r) { return r == -ENOTTY || r == -EINVAL || r == -EOPNOTSUPP || r == -ENOMSG; }

// IDENTIFY DEVICE by HDIO_DRIVE_CMD (raw data, text words swapped as the drive sends them);
// when the driver does not take it, or the caller may not send commands, the identity the
// kernel kept (HDIO_GET_IDENTITY, text already in reading order).
AtaSonuc hdioKimlik(DiskErisimi& e, int fd, QByteArray* veri, bool* ham)
{
    // The kernel expects four argument bytes followed by the data. After the call, a[0] holds the
    // ATA status register, and bit 0 of it is ERR.
    uint8_t a[4 + 512] = {0xEC, 1, 0, 1};   // command, sector count, feature, data sectors
    const int r = e.ioctl(fd, HDIO_DRIVE_CMD, a);
    // -EIO with ERR clear counts as a failure but is not retried. Other errors, such as a caller
    // without the right to send commands, fall back to HDIO_GET_IDENTITY.
    if (r == 0 || r == -EIO) {
        if (a[0] & 0x01) return AtaSonuc::SurucuHatasi;   // ERR in the status register
        if (r == 0) {
            *veri = QByteArray(reinterpret_cast<const char*>(a + 4), 512);
            *ham = true;
            return AtaSonuc::Tamam;
        }
        return AtaSonuc::Hata;
    }
    uint8_t k[512] = {};
    const int r2 = e.ioctl(fd, HDIO_GET_IDENTITY, k);
    if (r2 == 0) {
        *veri = QByteArray(reinterpret_cast<const char*>(k), 512);
        *ham = false;
        return AtaSonuc::Tamam;
    }
    // The result is Desteklenmiyor only when the driver took neither request. okuByName keeps its
    // inquiry data in that case.
    return desteklenmiyor(r) && desteklenmiyor(r2) ? AtaSonuc::Desteklenmiyor : AtaSonuc::Hata;
}

// ---- SCSI commands through SG_IO -----------------------------------------------------------

struct SgCevap {
    bool tamam = false;
    int gelen = 0;   // bytes received
    uint8_t ataDurum = 0;
    bool ataDurumVar = false;
};

SgCevap sgIo(DiskErisimi& e, int fd, const uint8_t* cdb, int cdbBoy, uint8_t* veri, int boy, unsigned zamanMs)
{
    uint8_t sense[32] = {};
    sg_io_hdr_t h{};
    h.interface_id = 'S';
    h.dxfer_direction = SG_DXFER_FROM_DEV;
    h.cmd_len = uint8_t(cdbBoy);
    h.mx_sb_len = sizeof sense;
    h.dxfer_len = unsigned(boy);
    h.dxferp = veri;
    h.cmdp = const_cast<uint8_t*>(cdb);
    h.sbp = sense;
    h.timeout = zamanMs;
    SgCevap c;
    if (e.ioctl(fd, SG_IO, &h) != 0) return c;
    // resid is the number of bytes not transferred. Clamping keeps gelen within 0..boy. A failed
    // ioctl leaves tamam false and gelen 0.
    c.gelen = std::clamp(boy - h.resid, 0, boy);
    int anahtar = -1;
    // Response codes 0x72/0x73 mean descriptor-format sense: the key is in byte 1, the additional
    // length in byte 7, and descriptors start at byte 8. Each descriptor is two header bytes plus
    // the length in its second byte. Descriptor 0x09 (ATA Status Return) carries the status at
    // offset 13.
    if (h.sb_len_wr >= 8 && (sense[0] & 0x7f) >= 0x72) {   // descriptor format
        anahtar = sense[1] & 0x0f;
        const int son = std::min<int>(8 + sense[7], h.sb_len_wr);
        for (int i = 8; i + 1 < son; i += 2 + sense[i + 1])
            if (sense[i] == 0x09 && i + 13 < son) {   // ATA status return
                c.ataDurum = sense[i + 13];
                c.ataDurumVar = true;
            }
    } else if (h.sb_len_wr >= 3) {
        anahtar = sense[2] & 0x0f;
    }
    const bool hostTamam = h.host_status == 0 && (h.driver_status & 0x07) == 0;
    // Status 0 is GOOD. Check condition counts as success only with sense key NO SENSE or
    // RECOVERED ERROR and an ATA status present. A set ERR bit in that ATA status overrides every
    // other outcome.
    if (h.status == 0) c.tamam = hostTamam;
    // A pass-through that sets check condition with its registers even when all went well.
    else if ((h.status & 0x7e) == 0x02 && (anahtar == 0 || anahtar == 1) && c.ataDurumVar)
        c.tamam = hostTamam;
    if (c.ataDurumVar && (c.ataDurum & 0x01)) c.tamam = false;
    return c;
}

SgCevap inquiry(DiskErisimi& e, int fd, uint8_t* veri, int boy, int sayfa, unsigned zamanMs)
{
    // Byte 1 sets EVPD when a page is asked for. The allocation length is a single byte, so boy
    // must stay at or below 255; the callers use 96, 192 and 255.
    const uint8_t cdb[6] = {0x12, uint8_t(sayfa >= 0 ? 1 : 0), uint8_t(sayfa >= 0 ? sayfa : 0), 0, uint8_t(boy), 0};
    return sgIo(e, fd, cdb, 6, veri, boy, zamanMs);
}

// ---- sysfs ---------------------------------------------------------------------------------

// The serial sysfs shows: virtio's own attribute, NVMe and MMC's, else the SCSI unit serial page.
QByteArray sysfsSeri(DiskErisimi& e, const QString& sys)
{
    for (const char* alt : {"/serial", "/device/serial"}) {
        // A blank value moves on to the next attribute, but a non-blank value is returned
        // untrimmed.
        const QByteArray s = ozellik(e, sys + QLatin1String(alt));
        if (!s.trimmed().isEmpty()) return s;
    }
    const QByteArray p = e.oku(sys + QStringLiteral("/device/vpd_pg80")).value_or(QByteArray());
    // In VPD page 0x80, byte 1 is the page code, byte 3 the length, and the serial starts at byte
    // 4.
    if (p.size() >= 4 && uchar(p[1]) == 0x80) return nulaKadar(p.mid(4, uchar(p[3])), 252);
    return {};
}

QByteArray sysfsModel(DiskErisimi& e, const QString& sys)
{
    for (const char* alt : {"/device/model", "/device/name"}) {
        const QByteArray s = ozellik(e, sys + QLatin1String(alt));
        if (!s.trimmed().isEmpty()) return s;
    }
    return {};
}

QByteArray sysfsRevizyon(DiskErisimi& e, const QString& sys)
{
    for (const char* alt : {"/device/rev", "/device/firmware_rev", "/device/fwrev"}) {
        const QByteArray s = ozellik(e, sys + QLatin1String(alt));
        if (!s.trimmed().isEmpty()) return s;
    }
    return {};
}

// Size and sector size as the disk geometry query would give them, with the usual
// translated geometry of 255 heads and 63 sectors per track.
struct Geometri {
    uint64_t bayt = 0;
    uint32_t bps = 512;
    uint64_t silindir = 0;
    bool cikarilabilir = false;
};

bool sysfsGeometri(DiskErisimi& e, const QString& sys, Geometri* g)
{
    bool ok = false;
    // sysfs size always counts 512-byte sectors, whatever the logical block size. That is why bayt
    // multiplies by 512 and bps only shapes the geometry.
    const qulonglong sektor = ozellik(e, sys + QStringLiteral("/size")).trimmed().toULongLong(&ok);
    if (!ok || sektor == 0) return false;
    const uint bps = ozellik(e, sys + QStringLiteral("/queue/logical_block_size")).trimmed().toUInt(&ok);
    g->bps = ok && bps >= 512 && bps <= 65536 ? bps : 512;
    g->bayt = uint64_t(sektor) * 512;
    // Example: 1,000,204,886,016 bytes with bps 512 gives 1,000,204,886,016 / 8,225,280 = 121,601
    // cylinders, rounded down.
    g->silindir = g->bayt / (255ull * 63 * g->bps);
    g->cikarilabilir = ozellik(e, sys + QStringLiteral("/removable")).trimmed() == "1";
    return true;
}

// udev's escaped text (\x20 for a space).
QByteArray udevCoz(const QByteArray& s)
{
    QByteArray r;
    for (int i = 0; i < s.size(); ++i) {
        // "\x20" becomes a space, so "WDC\x20WD10" becomes "WDC WD10". Bad hex after "\x" keeps
        // the backslash as literal text.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            bool ok = false;
            const int v = s.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                r.append(char(v));
                i += 3;
                continue;
            }
        }
        r.append(s[i]);
    }
    return r;
}

QList<int> scsiAdresi(const QString& ad, bool* ok)
{
    // A unit name must be host:channel:target:lun of non-negative numbers, such as "0:0:1:0",
    // which gives [0,0,1,0]. Names such as "host0" or "target0:0:0" set ok false.
    const QStringList p = ad.split(QLatin1Char(':'));
    QList<int> l;
    *ok = p.size() == 4;
    for (const QString& x : p) {
        bool sayi = false;
        l << x.toInt(&sayi);
        *ok = *ok && sayi && l.last() >= 0;
    }
    return l;
}



} // namespace

void THDDInfo::okuNT(int n)
{
    auto e = diskErisimi();
    const Cihaz c = diskCihazi(*e, n);
    Tutamak t(*e, ac(*e, c.dev));
    QByteArray veri;
    bool ham = true;
    // Both "not supported" and other failures give the "filed" text. A drive that reported ERR
    // gives the "returned error" text.
    switch (hdioKimlik(*e, t.fd, &veri, &ham)) {
    case AtaSonuc::Tamam: break;
    case AtaSonuc::SurucuHatasi: hata("DeviceIoControl returned error!");
    default: hata("DeviceIoControl filed!");
    }
    std::memcpy(fBlok.b.data(), veri.constData(), 512);
    // Only raw IDENTIFY data needs swapping. HDIO_GET_IDENTITY already gives its text in reading
    // order.
    if (ham) fBlok.metinSozcukleriniCevir();
    fBlok.scsi = false;
}

void THDDInfo::okuScsi(int n)
{
    fBlok.scsi = false;
    auto e = diskErisimi();
    const Cihaz c = diskCihazi(*e, n);
    Tutamak t(*e, ac(*e, c.dev));
    // ATA PASS-THROUGH(16): PIO data-in, one 512-byte block, IDENTIFY DEVICE.
    const uint8_t cdb[16] = {0x85, 4 << 1, 0x0e, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xA0, 0xEC, 0};
    uint8_t veri[512] = {};
    const SgCevap a = sgIo(*e, t.fd, cdb, 16, veri, 512, 10000);
    if (a.tamam && a.gelen >= 256) {
        // Words 0–127 cover the text, the geometry and words 60–61, so 256 bytes are enough. Byte
        // 54 is the first model byte; if it is zero, nothing is copied and the zeroed first half
        // stands, still without an error.
        if (veri[54] != 0) {
            std::memcpy(fBlok.b.data(), veri, 256);
            fBlok.metinSozcukleriniCevir();
        }
        return;
    }
    uint8_t inq[96] = {};
    const SgCevap s = inquiry(*e, t.fd, inq, sizeof inq, -1, 10000);
    if (!s.tamam) hata("DeviceIoControl filed!");
    // A peripheral qualifier of 3 (top three bits) means no device is attached at this unit.
    if (s.gelen < 36 || (inq[0] >> 5) == 3) hata("SCSI_GET_INQUIRY_DATA failed!");
    // The SCSI device type is turned into the ATA word-0 bits coz reads. Type 0 (disk) gives
    // fixed, 1 (tape) and 7 (optical) give removable, and 5 (CD/DVD) gives CD-ROM. Any other type
    // leaves word 0 at zero, which decodes as dtUnknown.
    switch (inq[0] & 0x1f) {
    case 0: fBlok.setWord(0, 0x40); break;
    case 1:
    case 7: fBlok.setWord(0, 0x80); break;
    case 5: fBlok.setWord(0, 0x8000); break;
    default: break;
    }
    const QByteArray ham(reinterpret_cast<const char*>(inq), 36);
    // The 8-byte vendor and 16-byte product fields are joined into the model. Inquiry text is
    // already in reading order, so no swap follows.
    fBlok.metinYaz(kModelOfs, nulaKadar(ham.mid(8, 8), 8) + nulaKadar(ham.mid(16, 16), 16), 40);
    fBlok.metinYaz(kRevOfs, nulaKadar(ham.mid(32, 4), 4), 8);
    // The unit serial number page, when the device has one.
    uint8_t p80[256] = {};
    const SgCevap v = inquiry(*e, t.fd, p80, 255, 0x80, 10000);
    if (v.tamam && v.gelen >= 4 && p80[1] == 0x80) {
        // The length is capped by both the page's own length byte and the bytes actually received.
        const int boy = std::min<int>(p80[3], v.gelen - 4);
        fBlok.metinYaz(kSeriOfs, SeriMetniCevir(nulaKadar(QByteArray(reinterpret_cast<const char*>(p80 + 4), boy), 252)), 20);
    }
}

void THDDInfo::okuZeroRights(int n, const QString& ad)
{
    // The block starts as SCSI data, so coz decodes word 0 (the sysfs device type) through
    // scsiTuru. Only drive indices 0–3 go on to synthesized geometry.
    fBlok.scsi = true;
    fBlok.temizle();
    auto e = diskErisimi();
    const Cihaz c = ad.isEmpty() ? diskCihazi(*e, n) : adlaCihaz(*e, ad);
    if (c.sys.isEmpty() || !e->varMi(c.sys)) hata("Can't create device handle!");
    if (!e->varMi(c.sys + QStringLiteral("/device"))) hata("GetDevInfoZeroRights filed!");
    bool ok = false;
    const int tur = ozellik(*e, c.sys + QStringLiteral("/device/type")).trimmed().toInt(&ok);
    fBlok.setWord(0, uint16_t(ok ? tur & 0xff : 0));
    const QByteArray model = nulaKadar(sysfsModel(*e, c.sys), 40, true);
    fBlok.metinYaz(kModelOfs, model, 40);
    fBlok.metinYaz(kRevOfs, nulaKadar(sysfsRevizyon(*e, c.sys), 8), 8);
    fBlok.metinYaz(kSeriOfs, SeriMetniCevir(nulaKadar(sysfsSeri(*e, c.sys), 128)), 20);

    const int indeks = ad.isEmpty() ? n : c.indeks;
    // Outside indices 0–3 the text fields alone are returned, even when they are empty.
    if (indeks < 0 || indeks > 3) return;
    Geometri g;
    if (!sysfsGeometri(*e, c.sys, &g)) {
        if (model.isEmpty()) hata("GetDevInfoZeroRights filed!");
        return;
    }
    // From here the block is an ATA block with a translated geometry of 255 heads and 63 sectors.
    // Example: 1,000,204,886,016 bytes at bps 512 give 1,953,525,168 LBA sectors, split into low
    // word 60 and high word 61, and a word 4 of 63 × 512 = 32,256 bytes per track.
    fBlok.scsi = false;
    fBlok.setWord(0, g.cikarilabilir ? 0x80 : 0x40);
    fBlok.setWord(1, uint16_t(g.silindir));
    const uint32_t lba = uint32_t(g.bayt / g.bps);
    fBlok.setWord(60, uint16_t(lba));
    fBlok.setWord(61, uint16_t(lba >> 16));
    fBlok.setWord(5, uint16_t(g.bps));
    fBlok.setWord(6, 63);
    fBlok.setWord(3, 255);
    fBlok.setWord(4, uint16_t(63 * g.bps));
}

void THDDInfo::okuByName(const QString& ad)
{
    // Example: "sdb" or "/dev/sdb" opens that node for an inquiry with a 2-second timeout.
    fBlok.scsi = true;
    auto e = diskErisimi();
    const Cihaz c = adlaCihaz(*e, ad);
    Tutamak t(*e, ac(*e, c.dev));
    fBlok.temizle();
    uint8_t inq[192] = {};
    const SgCevap s = inquiry(*e, t.fd, inq, sizeof inq, -1, 2000);
    QByteArray model;
    if (s.tamam) {
        const QByteArray ham(reinterpret_cast<const char*>(inq), sizeof inq);
        // Word 0 takes the raw first inquiry byte, which holds both the qualifier and the type.
        fBlok.setWord(0, inq[0]);
        model = nulaKadar(ham.mid(8, 8), 8, true) + ' ' + nulaKadar(ham.mid(16, 16), 16, true);
        fBlok.metinYaz(kModelOfs, model, 40);
        fBlok.metinYaz(kRevOfs, nulaKadar(ham.mid(32, 4), 4), 8);
        // Bytes 36–55 of the standard inquiry are taken as the serial.
        fBlok.metinYaz(kSeriOfs, nulaKadar(ham.mid(36, 20), 20), 20);
    }
    const bool modelVar = !model.trimmed().isEmpty();
    // Without a drive index of 0–3, the inquiry result is all there is, and a missing model fails.
    if (c.indeks < 0 || c.indeks > 3) {
        if (!modelVar) hata("GetDevInfoNTScsibyName filed!");
        return;
    }
    // The drive number of the identify has no meaning on a Linux node: it is asked once.
    QByteArray veri;
    bool hamVeri = true;
    switch (hdioKimlik(*e, t.fd, &veri, &hamVeri)) {
    case AtaSonuc::Tamam: break;
    case AtaSonuc::Desteklenmiyor:
        if (!modelVar) hata("GetDevInfoNTScsibyName filed!");
        return;
    case AtaSonuc::SurucuHatasi: hata("DeviceIoControl returned error!");
    case AtaSonuc::Hata: hata("DeviceIoControl filed!");
    }
    // An ATA identify replaces the whole block, inquiry text included.
    fBlok.scsi = false;
    std::memcpy(fBlok.b.data(), veri.constData(), 512);
    if (hamVeri) fBlok.metinSozcukleriniCevir();
}

void THDDInfo::okuWMI(int n)
{
    fBlok.temizle();
    auto e = diskErisimi();
    const Cihaz c = diskCihazi(*e, n);
    if (c.sys.isEmpty() || !e->varMi(c.sys)) hata("GetDevInfoWMI filed!");
    QByteArray seri, model, rev, modelKodlu;
    const QByteArray majMin = ozellik(*e, c.sys + QStringLiteral("/dev")).trimmed();
    // A value containing '/' is not used to build the udev path, so the file read stays a single
    // name inside /run/udev/data.
    if (!majMin.isEmpty() && !majMin.contains('/')) {
        const QByteArray udev =
            e->oku(QStringLiteral("/run/udev/data/b") + QString::fromLatin1(majMin)).value_or(QByteArray());
        for (const QByteArray& satir : udev.split('\n')) {
            if (satir.startsWith("E:ID_SERIAL_SHORT=")) seri = satir.mid(18);
            else if (satir.startsWith("E:ID_MODEL=")) model = satir.mid(11);
            else if (satir.startsWith("E:ID_MODEL_ENC=")) modelKodlu = udevCoz(satir.mid(15)).trimmed();
            else if (satir.startsWith("E:ID_REVISION=")) rev = satir.mid(14);
        }
    }
    // ID_MODEL_ENC, decoded and trimmed, takes precedence over ID_MODEL. sysfs is used only when
    // both are empty.
    if (!modelKodlu.isEmpty()) model = modelKodlu;
    if (model.isEmpty()) model = sysfsModel(*e, c.sys).trimmed();
    if (rev.isEmpty()) rev = sysfsRevizyon(*e, c.sys).trimmed();

    fBlok.scsi = false;
    // Word 0 is always fixed here, whatever the drive.
    fBlok.setWord(0, 0x40);
    Geometri g;
    if (sysfsGeometri(*e, c.sys, &g)) {
        fBlok.setWord(1, uint16_t(g.silindir));
        fBlok.setWord(3, 255);
        // Unlike okuZeroRights, the LBA count is rounded down to whole cylinders. Example: 121,601
        // cylinders give 1,953,520,065 sectors.
        const uint32_t toplam = uint32_t(g.silindir * 255 * 63);
        fBlok.setWord(60, uint16_t(toplam));
        fBlok.setWord(61, uint16_t(toplam >> 16));
        fBlok.setWord(6, 63);
        fBlok.setWord(5, uint16_t(g.bps));
    }
    // Written after the geometry, so when sysfs gives no size this becomes 0 × 0 = 0.
    fBlok.setWord(4, uint16_t(fBlok.word(6) * fBlok.word(5)));
    fBlok.metinYaz(kSeriOfs, SeriMetniCevir(seri), 20);
    fBlok.metinYaz(kRevOfs, rev.left(8), 8);
    fBlok.metinYaz(kModelOfs, model.left(40), 40);
    // The udev serial is written first. If it is empty, that write puts nothing in the block and
    // the sysfs serial fills the field instead.
    if (nulaKadar(seri, 20).isEmpty())
        fBlok.metinYaz(kSeriOfs, SeriMetniCevir(nulaKadar(sysfsSeri(*e, c.sys), 128)), 20);
}

// ---- SCSI enumeration over /sys/class/scsi_host and /sys/bus/scsi/devices ----------------

QStringList THDDInfo::scsiBirimleri(int port, int bus, bool* ok) const
{
    auto e = diskErisimi();
    *ok = e->varMi(QStringLiteral("/sys/bus/scsi/devices"));
    struct B { QList<int> a; QString ad; };
    QList<B> l;
    for (const QString& ad : e->liste(QStringLiteral("/sys/bus/scsi/devices"))) {
        bool gecerli = false;
        const QList<int> a = scsiAdresi(ad, &gecerli);
        // A negative bus keeps every channel of the host.
        if (gecerli && a[0] == port && (bus < 0 || a[1] == bus)) l.append({a, ad});
    }
    // Sorting compares numeric addresses, so "0:0:10:0" comes after "0:0:2:0", unlike name order.
    std::sort(l.begin(), l.end(), [](const B& x, const B& y) { return x.a < y.a; });
    QStringList r;
    for (const B& b : l) r << b.ad;
    return r;
}

void THDDInfo::SetScsiPort(int p)
{
    if (p < 0 || p == fScsiPort) return;
    auto e = diskErisimi();
    const QString ad = QStringLiteral("/sys/class/scsi_host/host%1").arg(p);
    if (!e->varMi(ad)) hata("Can't create device handle!");
    bool ok = false;
    const QStringList l = scsiBirimleri(p, -1, &ok);
    if (!ok) hata("DeviceIoControl filed!");
    int enBuyuk = 0;
    // The bus count is the highest channel plus one, so channels 0 and 1 give 2, and a host
    // without units still gives 1.
    for (const QString& b : l) enBuyuk = std::max(enBuyuk, b.section(QLatin1Char(':'), 1, 1).toInt());
    fScsiName = ad;
    fScsiPort = p;
    fScsiBusCount = uint16_t(std::min(enBuyuk + 1, 0xffff));
    // Changing the port resets the bus and device. SetScsiBus must follow, then SetScsiDevice.
    fScsiBus = fScsiDevice = -1;
    fScsiDevCount = 0;
}

void THDDInfo::SetScsiBus(int b)
{
    if (b == fScsiBus) return;
    // Until a port has been set, fScsiBusCount is 0, so every bus number fails here.
    if (b < 0 || b >= fScsiBusCount) hata("Wrong bus number!");
    if (!diskErisimi()->varMi(fScsiName)) hata("Can't create device handle!");
    bool ok = false;
    const QStringList l = scsiBirimleri(fScsiPort, b, &ok);
    if (!ok) hata("DeviceIoControl filed!");
    fScsiBus = b;
    // v in SetScsiDevice is a position in this sorted list, not a target id.
    fScsiDevCount = uint16_t(std::min<qsizetype>(l.size(), 0xffff));
    fScsiDevice = -1;
}

void THDDInfo::SetScsiDevice(int v)
{
    if (v == fScsiDevice) return;
    if (v < 0 || v >= fScsiDevCount) hata("Wrong device number!");
    auto e = diskErisimi();
    if (!e->varMi(fScsiName)) hata("Can't create device handle!");
    bool ok = false;
    const QStringList l = scsiBirimleri(fScsiPort, fScsiBus, &ok);
    if (!ok) hata("DeviceIoControl filed!");
    // The units are listed again, so a list that has shrunk since SetScsiBus fails here instead of
    // indexing past its end.
    if (v >= l.size()) hata("Wrong device number!");
    const QString d = QStringLiteral("/sys/bus/scsi/devices/") + l[v];
    const QList<int> a = scsiAdresi(l[v], &ok);
    bool turVar = false;
    const int tur = ozellik(*e, d + QStringLiteral("/type")).trimmed().toInt(&turVar);
    // HDDType changes only when the type attribute parses as a number.
    if (turVar) fScsiInfo.HDDType = scsiTuru(tur, fScsiInfo.HDDType);
    fScsiInfo.PathId = uint8_t(a[1]);
    fScsiInfo.TargetId = uint8_t(a[2]);
    fScsiInfo.Lun = uint8_t(a[3]);
    fScsiInfo.DeviceClaimed = e->varMi(d + QStringLiteral("/driver"));
    // The inquiry text from byte 8 on; sysfs keeps the whole answer, or its fields.
    const QByteArray inq = e->oku(d + QStringLiteral("/inquiry")).value_or(QByteArray());
    QByteArray metin;
    // A readable inquiry attribute supplies vendor, product and revision text from byte 8, cut at
    // the first NUL. Otherwise the separate attributes are padded or cut to 8, 16 and 4
    // characters.
    if (inq.size() > 8) {
        metin = inq.mid(8);
        const int nul = metin.indexOf('\0');
        if (nul >= 0) metin.truncate(nul);
    } else {
        metin = ozellik(*e, d + QStringLiteral("/vendor")).leftJustified(8, ' ', true)
            + ozellik(*e, d + QStringLiteral("/model")).leftJustified(16, ' ', true)
            + ozellik(*e, d + QStringLiteral("/rev")).leftJustified(4, ' ', true);
    }
    fScsiInfo.Model = kenarKirp(metin);
    // The selected device changes only after every read above has succeeded.
    fScsiDevice = v;
}

} // namespace mivo
