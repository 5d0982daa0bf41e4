// The disk component's Windows ways on recorded answers: the requests they send (control
// codes, command blocks, structure headers, WQL texts), how they decode the answers into
// the identify block, their errors, and the SCSI port's inquiry chain read safely.
#include "ornekler.h"
#include "login/hddinfo.h"
#include "login/winyollari.h"

#include <QMap>
#include <QtTest>
#include <memory>

using namespace mivo;
using namespace diskornek;

namespace {

// Answers by control code; a code without an answer fails. Records every request.
struct KayitliWinErisim : WinDiskErisimi {
    // Only these paths open; ac returns -1 for any other path.
    QStringList acilir;                                  // paths that open
    // Every open attempt with its access mode, in order, including the ones that fail.
    QList<QPair<QString, Erisim>> acmalar;
    // One recorded control request: its code, its input bytes and the output size the caller asked
    // for.
    struct Istek {
        uint32_t kod;
        QByteArray girdi;
        int ciktiBoy;
    };
    QList<Istek> istekler;
    // The canned answer for each control code, cut or padded to the output size the caller asks
    // for.
    QMap<uint32_t, QByteArray> cevap;
    // Count of handles still open: a successful ac adds one and each kapat takes one away, so the
    // tests expect 0 to show that every opened handle was closed.
    int acik = 0;
    // Canned WMI results keyed by the exact query text; a text with no entry gives an empty list.
    QMap<QString, QList<WmiNesne>> wmi;
    QStringList sorgular;
    // When set, wmiSorgu throws std::runtime_error after it has recorded the query.
    bool wmiCoker = false;

    // Records the attempt first, then returns the fixed handle 7 for a known path; denetim and
    // kapat ignore the handle value.
    intptr_t ac(const QString& yol, Erisim e) override
    {
        acmalar.append({yol, e});
        if (!acilir.contains(yol)) return -1;
        ++acik;
        return 7;
    }
    // The request is recorded before the lookup, so a request that gets no answer still shows up
    // in istekler.
    std::optional<QByteArray> denetim(intptr_t, uint32_t kod, const QByteArray& girdi, int ciktiBoy) override
    {
        istekler.append({kod, girdi, ciktiBoy});
        if (!cevap.contains(kod)) return std::nullopt;
        QByteArray c = cevap[kod];
        // Zero-pads a short answer to ciktiBoy and cuts a long one, as a driver filling a fixed
        // buffer would; e.g. a 16-byte answer asked for as 24 gains 8 zero bytes.
        c.resize(ciktiBoy, '\0');
        return c;
    }
    // Takes one away whatever the handle value.
    void kapat(intptr_t) override { --acik; }
    QList<WmiNesne> wmiSorgu(const QString& s) override
    {
        sorgular << s;
        // The query is already in sorgular, so a failed query still shows up in the recorded list.
        if (wmiCoker) throw std::runtime_error("WMI");
        return wmi.value(s);
    }
};

// Writes v little-endian: byte ofs+i gets bits 8i to 8i+7, so 512 becomes 00 02 00 00; callers
// keep ofs+3 inside the buffer.
void yaz32(QByteArray& b, int ofs, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[ofs + i] = char(v >> (8 * i));
}

// The inverse of yaz32: builds the value from byte 3 down to byte 0, so the first byte ends up as
// the low eight bits.
uint32_t oku32(const QByteArray& b, int ofs)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uchar(b[ofs + i]);
    return v;
}

// SENDCMDOUTPARAMS: the driver status (error byte at 4), then the identify data.
QByteArray smartCevabi(const QByteArray& kimlik, uint8_t surucuHatasi = 0)
{
    // A 16-byte status block comes before the identify data, so the identify data starts at offset
    // 16.
    QByteArray b(16, '\0');
    // The first dword holds the 512-byte data size.
    yaz32(b, 0, 512);
    b[4] = char(surucuHatasi);
    return b + kimlik;
}

// SCSI_ADAPTER_BUS_INFO with one bus whose inquiry entries are chained in order.
QByteArray adaptor(const QList<QByteArray>& sorgular, int birim = -1)
{
    // Header: byte 0 is the bus count (one bus), byte 4 the unit count and dword 8 the offset of
    // the first entry, 12, just past the header, or 0 when there are no entries.
    QByteArray b(12, '\0');
    b[0] = 1;
    b[4] = char(birim < 0 ? sorgular.size() : birim);
    // The birim argument lets a test claim more units than the chain holds.
    yaz32(b, 8, sorgular.isEmpty() ? 0 : 12);
    // Each entry is a 12-byte header followed by its inquiry bytes: byte 1 is the target, byte 3
    // the claimed flag, dword 4 the data length and dword 8 the offset of the next entry from the
    // buffer start, where 0 ends the chain.
    for (int i = 0; i < sorgular.size(); ++i) {
        QByteArray g(12, '\0');
        g[1] = char(i);   // target
        g[3] = 1;         // claimed
        yaz32(g, 4, uint32_t(sorgular[i].size()));
        // Computed before the entry is appended: current size plus this header plus this data. The
        // first entry sits at 12 with data length L, so the next one is at 24+L.
        const int sonraki = i + 1 < sorgular.size() ? int(b.size() + 12 + sorgular[i].size()) : 0;
        yaz32(g, 8, uint32_t(sonraki));
        b += g + sorgular[i];
    }
    return b;
}

// STORAGE_DEVICE_DESCRIPTOR with the texts after the fixed part.
QByteArray tanimlayici(uint8_t tur, const QByteArray& model, const QByteArray& rev, const QByteArray& seri)
{
    // Fixed part of 36 bytes: byte 8 is the device type and dwords 16, 20 and 24 give the offsets
    // of the model, revision and serial texts. Each text is appended NUL-terminated at the current
    // end.
    QByteArray b(36, '\0');
    b[8] = char(tur);
    auto ekle = [&](int ofs, const QByteArray& t) {
        // A null text leaves its offset at 0, which is how a test builds a descriptor with no
        // model; an empty but non-null text would still get an offset.
        if (t.isNull()) return;
        yaz32(b, ofs, uint32_t(b.size()));
        b += t + '\0';
    };
    ekle(16, model);
    ekle(20, rev);
    ekle(24, seri);
    return b;
}

// DISK_GEOMETRY_EX.
QByteArray geometri(uint64_t silindir, uint32_t ortam, uint32_t iz, uint32_t spt, uint32_t bps, uint64_t bayt)
{
    // Cylinders at 0 and the disk size in bytes at 24 are 64-bit, each written as two
    // little-endian dwords with the low half first. Media type, tracks per cylinder, sectors per
    // track and bytes per sector fill 8 to 20.
    QByteArray b(32, '\0');
    yaz32(b, 0, uint32_t(silindir));
    yaz32(b, 4, uint32_t(silindir >> 32));
    yaz32(b, 8, ortam);
    yaz32(b, 12, iz);
    yaz32(b, 16, spt);
    yaz32(b, 20, bps);
    yaz32(b, 24, uint32_t(bayt));
    yaz32(b, 28, uint32_t(bayt >> 32));
    return b;
}

// Decodes into a fresh THDDInfo, so each check sees only what the block holds.
std::unique_ptr<THDDInfo> coz(const TKimlikBlogu& k)
{
    auto h = std::make_unique<THDDInfo>();
    h->BlokCoz(k);
    return h;
}

// At run time the text is \\.\PhysicalDrive0; every backslash is doubled in the literal.
const QString kSurucu0 = QStringLiteral("\\\\.\\PhysicalDrive0");

} // namespace

class TstWinDisk : public QObject {
    Q_OBJECT
private slots:
    // SMART through the disk's handle: the request as Windows wants it, the answer decoded.
    void smart()
    {
        // Two drive numbers, so the number can be checked where it lands in the request.
        for (int n : {0, 2}) {
            KayitliWinErisim e;
            e.acilir << QStringLiteral("\\\\.\\PhysicalDrive%1").arg(n);
            // The version answer must only exist, 24 bytes long; its content here is arbitrary
            // filler.
            e.cevap[winkod::SmartSurum] = QByteArray(24, '\1');
            e.cevap[winkod::SmartVeri] = smartCevabi(ham(wd()));
            TKimlikBlogu k;
            // Set beforehand; the decoded block still reports IDE afterwards.
            k.scsi = true;
            winyol::NT(e, k, n);
            // SMART opens the drive for reading and writing.
            QCOMPARE(e.acmalar.first().second, WinDiskErisimi::OkumaYazma);
            QCOMPARE(e.acik, 0);
            // Exactly two requests: the version query, then the identify query.
            QCOMPARE(e.istekler.size(), 2);
            QCOMPARE(e.istekler[0].ciktiBoy, 24);
            const auto& r = e.istekler[1];
            // 528 is the 16-byte status block plus 512 bytes of identify data.
            QCOMPARE(r.ciktiBoy, 528);
            // A 32-byte command input whose first dword is the 512-byte buffer size.
            QCOMPARE(r.girdi.size(), 32);
            QCOMPARE(oku32(r.girdi, 0), 512u);
            QCOMPARE(uchar(r.girdi[5]), uchar(1));                        // sector count
            QCOMPARE(uchar(r.girdi[6]), uchar(1));                        // sector number
            // For n=0 this is 0xA0|0x10 and for n=2 it is 0xA0|0x30, and both give 0xB0, so only
            // byte 12 tells the two drives apart.
            QCOMPARE(uchar(r.girdi[9]), uchar(0xA0 | ((n + 1) * 16)));    // device/head
            // 0xEC is the ATA IDENTIFY DEVICE command.
            QCOMPARE(uchar(r.girdi[10]), uchar(0xEC));
            // Byte 12 carries the drive number.
            QCOMPARE(uchar(r.girdi[12]), uchar(n));
            const auto h = coz(k);
            QCOMPARE(h->Model(), QStringLiteral("WDC WD10EZEX-08WN4A0"));
            QCOMPARE(h->Serial(), QStringLiteral("WD-WCC6Y0ABC123"));
            QCOMPARE(h->Revision(), QStringLiteral("01.01A01"));
            QVERIFY(h->isIDE());
            QCOMPARE(h->HDDType(), dtFixed);
        }
    }

    // One row for each failing step. A failed version query and a failed identify query give the
    // same message.
    void smartHatalari_data()
    {
        QTest::addColumn<bool>("acilir");
        QTest::addColumn<bool>("surumVar");
        QTest::addColumn<bool>("veriVar");
        QTest::addColumn<int>("surucuHatasi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("handle") << false << true << true << 0 << "Can't create device handle!";
        QTest::newRow("version") << true << false << true << 0 << "DeviceIoControl filed!";
        QTest::newRow("identify") << true << true << false << 0 << "DeviceIoControl filed!";
        // A nonzero driver error byte at offset 4 of the answer fails even though the request
        // itself succeeded.
        QTest::newRow("driver error") << true << true << true << 4 << "DeviceIoControl returned error!";
    }
    void smartHatalari()
    {
        QFETCH(bool, acilir);
        QFETCH(bool, surumVar);
        QFETCH(bool, veriVar);
        QFETCH(int, surucuHatasi);
        QFETCH(QString, beklenen);
        KayitliWinErisim e;
        if (acilir) e.acilir << kSurucu0;
        if (surumVar) e.cevap[winkod::SmartSurum] = QByteArray(24, '\0');
        if (veriVar) e.cevap[winkod::SmartVeri] = smartCevabi(ham(wd()), uint8_t(surucuHatasi));
        TKimlikBlogu k;
        QCOMPARE(hataMetni([&] { winyol::NT(e, k, 0); }), beklenen);
        QCOMPARE(e.acik, 0);   // closed on every path
    }

    // The SCSI miniport: the SRB header, the first 256 bytes of the identify, and the
    // inquiry fall-back that takes the d-th entry of bus 0.
    void scsiMiniport()
    {
        // Only the port 1 path opens, so the call for device 3 must go through Scsi1:.
        KayitliWinErisim e;
        e.acilir << QStringLiteral("\\\\.\\Scsi1:");
        // The answer repeats the 28-byte header and then carries a SMART answer.
        e.cevap[winkod::ScsiMiniport] = QByteArray(28, '\0') + smartCevabi(ham(wd()));
        TKimlikBlogu k;
        // A marker past byte 255 shows how much of the block the copy touches.
        k.b[400] = 0x77;
        winyol::Scsi(e, k, 3);   // port 1, device 1
        const auto& r = e.istekler.first();
        QCOMPARE(r.kod, winkod::ScsiMiniport);
        // The output size is 556: the 28-byte header plus the 528-byte SMART answer.
        QCOMPARE(r.girdi.size(), 59);
        QCOMPARE(r.ciktiBoy, 556);
        // The SRB_IO_CONTROL header: length 28 at offset 0, the signature at 4, a timeout of 1000
        // at 12, the control code at 16 and the data length 528 at 24.
        QCOMPARE(oku32(r.girdi, 0), 28u);
        QCOMPARE(r.girdi.mid(4, 8), QByteArray("SCSIDISK"));
        QCOMPARE(oku32(r.girdi, 12), 1000u);
        QCOMPARE(oku32(r.girdi, 16), 0x1B0501u);
        QCOMPARE(oku32(r.girdi, 24), 528u);
        // The command block follows the 28-byte header, so it has the same offsets as in smart:
        // device/head at byte 9 and the device number at byte 12.
        QCOMPARE(uchar(r.girdi[28 + 9]), uchar(0xB0));
        QCOMPARE(uchar(r.girdi[28 + 12]), uchar(1));
        QCOMPARE(coz(k)->Model(), QStringLiteral("WDC WD10EZEX-08WN4A0"));
        // Only the first 256 bytes are taken.
        QCOMPARE(k.b[400], uint8_t(0x77));

        // A miniport answer with no model leaves the block empty.
        KayitliWinErisim bos;
        bos.acilir << QStringLiteral("\\\\.\\Scsi0:");
        // An answer of 556 zero bytes, whose identify data holds no model text.
        bos.cevap[winkod::ScsiMiniport] = QByteArray(556, '\0');
        TKimlikBlogu k2;
        winyol::Scsi(bos, k2, 0);
        QVERIFY(coz(k2)->Model().isEmpty());
    }

    // n picks the chain entry and tur is the second entry's device type; 5 must decode as a
    // CD-ROM.
    void scsiSorgusu_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("turu");
        // The vendor takes an 8-character field padded with blanks before the product; HL-DT-ST
        // fills all eight, so no blank follows it.
        QTest::newRow("first entry, disk") << 0 << 0 << "ATA     ST1000DM010-2EP1" << int(dtFixed);
        QTest::newRow("second entry, CD") << 1 << 5 << "HL-DT-STDVDRAM GH24NSD1" << int(dtCDROM);
    }
    void scsiSorgusu()
    {
        QFETCH(int, n);
        QFETCH(int, tur);
        QFETCH(QString, model);
        QFETCH(int, turu);
        KayitliWinErisim e;
        e.acilir << QStringLiteral("\\\\.\\Scsi0:");
        const QByteArray disk = inquiryVerisi(0, "ATA", "ST1000DM010-2EP1", "CC43");
        const QByteArray cd = inquiryVerisi(uint8_t(tur), "HL-DT-ST", "DVDRAM GH24NSD1", "1.00");
        // A chain of two entries on bus 0, in the order disk, then CD.
        e.cevap[winkod::ScsiSorguVerisi] = adaptor({disk, cd});
        TKimlikBlogu k;
        // Only Scsi0: opens here, for both n=0 and n=1.
        winyol::Scsi(e, k, n);
        const auto h = coz(k);
        QCOMPARE(h->Model(), model);
        QCOMPARE(int(h->HDDType()), turu);
        // Inquiry data carries no serial, so the serial stays empty.
        QVERIFY(h->Serial().isEmpty());
    }

    // Entry 1 is asked for each time, under three faulty answers.
    void scsiSorgusuEksik()
    {
        KayitliWinErisim e;
        e.acilir << QStringLiteral("\\\\.\\Scsi0:");
        TKimlikBlogu k;
        // With no answers registered, the control request itself fails.
        QCOMPARE(hataMetni([&] { winyol::Scsi(e, k, 1); }), QStringLiteral("DeviceIoControl filed!"));
        e.cevap[winkod::ScsiSorguVerisi] = adaptor({inquiryVerisi(0, "ATA", "X", "1")});
        // The chain holds only entry 0, so entry 1 is not found.
        QCOMPARE(hataMetni([&] { winyol::Scsi(e, k, 1); }), QStringLiteral("SCSI_GET_INQUIRY_DATA failed!"));
        // A bus that claims two units but chains only one.
        e.cevap[winkod::ScsiSorguVerisi] = adaptor({inquiryVerisi(0, "ATA", "X", "1")}, 2);
        // A unit count of 2 is not trusted beyond the chain that actually exists.
        QCOMPARE(hataMetni([&] { winyol::Scsi(e, k, 1); }), QStringLiteral("SCSI_GET_INQUIRY_DATA failed!"));
    }

    // The storage query without rights: descriptor texts, the serial conversion, geometry.
    void sifirYetki()
    {
        // Only PhysicalDrive0 opens; each query gets its canned answer by control code.
        KayitliWinErisim e;
        e.acilir << kSurucu0;
        // The serial text 61626364 must come back as badc: read as hex pairs it is the bytes a, b,
        // c, d, and then each pair of characters is swapped.
        e.cevap[winkod::DepolamaOzelligi] = tanimlayici(0, "Samsung SSD 870 EVO 1TB", "SVT01B6Q", "61626364");
        // 121601 cylinders, 255 heads, 63 sectors per track and 512 bytes per sector, with a total
        // of 1000204886016 bytes.
        e.cevap[winkod::DiskGeometrisi] = geometri(121601, 12, 255, 63, 512, 1000204886016ull);
        TKimlikBlogu k;
        winyol::ZeroRights(e, k, 0, QString());
        // This path opens the drive with no access rights.
        QCOMPARE(e.acmalar.first().second, WinDiskErisimi::HakSiz);
        // The property query is 18 zero bytes, and its answer buffer is 10000 bytes.
        QCOMPARE(e.istekler.first().girdi, QByteArray(18, '\0'));
        QCOMPARE(e.istekler.first().ciktiBoy, 10000);
        const auto h = coz(k);
        QCOMPARE(h->Model(), QStringLiteral("Samsung SSD 870 EVO 1TB"));
        QCOMPARE(h->Revision(), QStringLiteral("SVT01B6Q"));
        QCOMPARE(h->Serial(), QStringLiteral("badc"));
        QVERIFY(h->isIDE());   // the geometry answered
        QCOMPARE(h->HDDType(), dtFixed);
        // Only the low 16 bits are kept: 121601 is 0x1DB01, which gives 0xDB01, or 56065.
        QCOMPARE(h->CylsTotal(), uint16_t(121601 & 0xffff));
        QCOMPARE(h->HeadTotal(), uint16_t(255));
        QCOMPARE(h->SPT(), uint16_t(63));
        QCOMPARE(h->BPS(), uint16_t(512));
        // 63 times 512 is 32256, which fits in 16 bits.
        QCOMPARE(h->BPT(), uint16_t(63 * 512));
        // Total bytes divided by bytes per sector: 1000204886016 / 512 = 1953525168.
        QCOMPARE(h->LBASectors(), uint32_t(1000204886016ull / 512));
    }

    // Each row checks a name: whether a geometry query follows the descriptor query, the model
    // that should come out, and the error text expected, where empty means no error.
    void sifirYetkiAdla_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("geometriSorulur");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("hata");
        QTest::newRow("PhysicalDrive2") << "physicaldrive2" << true << "VBOX HARDDISK" << "";
        // A volume name gets only the descriptor query.
        QTest::newRow("a volume") << "C:" << false << "VBOX HARDDISK" << "";
        // PhysicalDrive5 also gets only the descriptor query, while physicaldrive2 in lower case
        // does get the geometry query.
        QTest::newRow("PhysicalDrive5") << "PhysicalDrive5" << false << "VBOX HARDDISK" << "";
        // No test here registers a geometry answer, so with no model either there is nothing left
        // and the call fails.
        QTest::newRow("no model, no geometry") << "PhysicalDrive1" << true << "" << "GetDevInfoZeroRights filed!";
    }
    void sifirYetkiAdla()
    {
        QFETCH(QString, ad);
        QFETCH(bool, geometriSorulur);
        QFETCH(QString, model);
        QFETCH(QString, hata);
        KayitliWinErisim e;
        e.acilir << QStringLiteral("\\\\.\\") + ad;
        // An empty model becomes a null QByteArray, so tanimlayici leaves the model offset at 0.
        e.cevap[winkod::DepolamaOzelligi] =
            tanimlayici(0, model.isEmpty() ? QByteArray() : model.toLatin1(), "1.0", "VB0123");
        TKimlikBlogu k;
        // Drive number -1, so only the name decides the path; an empty expected text means the
        // call must not fail.
        QCOMPARE(hataMetni([&] { winyol::ZeroRights(e, k, -1, ad); }), hata);
        QCOMPARE(e.istekler.size(), geometriSorulur ? 2 : 1);
        if (hata.isEmpty()) {
            QCOMPARE(coz(k)->Model(), model);
            QVERIFY(!coz(k)->isIDE());   // no geometry: the SCSI result stays
        }
    }

    // By name: the pass-through INQUIRY (64-bit layout), then SMART for drives 0 to 3.
    void adla()
    {
        KayitliWinErisim e;
        e.acilir << QStringLiteral("\\\\.\\PhysicalDrive1");
        // The answer buffer has GecisCikti bytes, with the first 96 bytes of an inquiry placed at
        // the data offset.
        QByteArray gecis(winyapi::GecisCikti, '\0');
        gecis.replace(winyapi::GecisVeriOfs, 96,
                      inquiryVerisi(0, "ATA", "ST1000DM010-2EP1", "CC43", "Z9A0ABCD").left(96));
        e.cevap[winkod::ScsiGecis] = gecis;
        TKimlikBlogu k;
        winyol::AdIle(e, k, QStringLiteral("PhysicalDrive1"));
        const auto& r = e.istekler.first();
        QCOMPARE(r.kod, winkod::ScsiGecis);
        // The SCSI_PASS_THROUGH request is GecisBoy bytes long, and its first byte, the length
        // field, holds that same size.
        QCOMPARE(r.girdi.size(), winyapi::GecisBoy);
        QCOMPARE(uchar(r.girdi[0]), uchar(winyapi::GecisBoy));
        QCOMPARE(uchar(r.girdi[4]), uchar(1));    // target
        QCOMPARE(uchar(r.girdi[6]), uchar(6));    // CDB length
        QCOMPARE(uchar(r.girdi[7]), uchar(24));   // sense length
        QCOMPARE(uchar(r.girdi[8]), uchar(1));    // data in
        // 192 bytes of data transfer at offset 12 and a timeout of 2 at 16. The data offset at 24
        // and the sense offset at 32 follow the 8-byte alignment of the 64-bit structure.
        QCOMPARE(oku32(r.girdi, 12), 192u);
        QCOMPARE(oku32(r.girdi, 16), 2u);
        QCOMPARE(oku32(r.girdi, 24), uint32_t(winyapi::GecisVeriOfs));
        QCOMPARE(oku32(r.girdi, 32), uint32_t(winyapi::GecisBoy));
        // A 6-byte CDB: opcode 0x12 is INQUIRY, and its allocation length 0xC0 matches the
        // 192-byte transfer.
        QCOMPARE(r.girdi.mid(36, 6), QByteArray("\x12\0\0\0\xc0\0", 6));
        // SMART is not there: the inquiry stands.
        auto h = coz(k);
        // This model has one blank more after the 8-character vendor field than in the inquiry
        // enumeration, nine characters before the product.
        QCOMPARE(h->Model(), QStringLiteral("ATA      ST1000DM010-2EP1"));
        QCOMPARE(h->Revision(), QStringLiteral("CC43"));
        QCOMPARE(h->Serial(), QStringLiteral("Z9A0ABCD"));
        QVERIFY(!h->isIDE());

        // With SMART the identify replaces the whole block.
        e.cevap[winkod::SmartSurum] = QByteArray(24, '\0');
        e.cevap[winkod::SmartVeri] = smartCevabi(ham(wd()));
        winyol::AdIle(e, k, QStringLiteral("PhysicalDrive1"));
        // The drive number 1 taken from the name lands at byte 12 of the SMART request.
        QCOMPARE(uchar(e.istekler.last().girdi[12]), uchar(1));
        h = coz(k);
        QCOMPARE(h->Model(), QStringLiteral("WDC WD10EZEX-08WN4A0"));
        QVERIFY(h->isIDE());

        // A name without a drive number and no inquiry answer.
        KayitliWinErisim bos;
        // Scsi0: has no drive number, so SMART is never tried, and with no inquiry answer the call
        // fails.
        bos.acilir << QStringLiteral("\\\\.\\Scsi0:");
        QCOMPARE(hataMetni([&] { winyol::AdIle(bos, k, QStringLiteral("Scsi0:")); }),
                 QStringLiteral("GetDevInfoNTScsibyName filed!"));
    }

    // tur is the CIM type number: 19 is uint32, 18 uint16, 5 real64, 8 string, 21 uint64 and 11
    // boolean.
    void wmiMetni_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("metin");
        // Arrays are joined with |, a boolean is written True, a uint64 given as text passes
        // through unchanged, and a null value gives an empty string.
        QTest::newRow("uint32") << 19 << QVariant(qlonglong(512)) << "512";
        QTest::newRow("uint16 array") << 18 << QVariant(QVariantList{3, 4}) << "3|4";
        QTest::newRow("real") << 5 << QVariant(1.5) << "1.5";
        QTest::newRow("string") << 8 << QVariant(QStringLiteral("WD-WCC6Y0ABC123")) << "WD-WCC6Y0ABC123";
        QTest::newRow("uint64 as string") << 21 << QVariant(QStringLiteral("1000202273280")) << "1000202273280";
        QTest::newRow("boolean") << 11 << QVariant(true) << "True";
        QTest::newRow("empty") << 8 << QVariant() << "";
    }
    void wmiMetni()
    {
        QFETCH(int, tur);
        QFETCH(QVariant, deger);
        QFETCH(QString, metin);
        // Only the value decides the text here.
        QCOMPARE(winyol::WmiMetni(tur, deger), metin);
    }

    // WMI: the query texts as written, the properties into the block, the serial from
    // the physical media when the drive gives none.
    void wmi()
    {
        const QString ilk =
            QStringLiteral("SELECT * FROM Win32_DIskDrive WHERE DeviceID = '\\\\\\\\.\\\\PHYSICALDRIVE1'");
        const QString ikinci =
            QStringLiteral("SELECT SerialNumber FROM Win32_PhysicalMedia  WHERE Tag = '\\\\\\\\.\\\\PHYSICALDRIVE1'");
        KayitliWinErisim e;
        // The serial is null here, which is what sends the second query to the physical media; the
        // Model keeps its trailing " ATA Device".
        e.wmi[ilk] = {{{QStringLiteral("BytesPerSector"), 19, qlonglong(512)},
                       {QStringLiteral("FirmwareRevision"), 8, QStringLiteral("80.00A80")},
                       {QStringLiteral("Model"), 8, QStringLiteral("WDC WD10EZEX-08WN4A0 ATA Device")},
                       {QStringLiteral("SectorsPerTrack"), 19, qlonglong(63)},
                       {QStringLiteral("SerialNumber"), 8, QVariant()},
                       {QStringLiteral("TotalCylinders"), 21, QStringLiteral("121601")},
                       {QStringLiteral("TotalHeads"), 19, qlonglong(255)},
                       {QStringLiteral("TotalSectors"), 21, QStringLiteral("1953520065")}}};
        // The blanks in front of the serial are trimmed on the way into the block.
        e.wmi[ikinci] = {{{QStringLiteral("SerialNumber"), 8, QStringLiteral("     WD-WCC6Y0ABC123")}}};
        TKimlikBlogu k;
        winyol::Wmi(e, k, 1);
        // Both queries ran, in this order.
        QCOMPARE(e.sorgular, QStringList({ilk, ikinci}));
        const auto h = coz(k);
        QCOMPARE(h->Model(), QStringLiteral("WDC WD10EZEX-08WN4A0 ATA Device"));
        QCOMPARE(h->Revision(), QStringLiteral("80.00A80"));
        QCOMPARE(h->Serial(), QStringLiteral("WD-WCC6Y0ABC123"));
        // Bytes per track is SectorsPerTrack times BytesPerSector, 32256. Cylinders keep their low
        // 16 bits, and the total sectors fit in 32 bits whole.
        QCOMPARE(h->BPT(), uint16_t(63 * 512));
        QCOMPARE(h->CylsTotal(), uint16_t(121601 & 0xffff));
        QCOMPARE(h->LBASectors(), 1953520065u);
        QCOMPARE(h->HDDType(), dtFixed);

        KayitliWinErisim yok;
        // An empty result gives this message.
        QCOMPARE(hataMetni([&] { winyol::Wmi(yok, k, 0); }), QStringLiteral("GetDevInfoWMI filed!"));
        yok.wmiCoker = true;
        // A throwing query gives the same message, so the exception never passes through
        // unchanged.
        QCOMPARE(hataMetni([&] { winyol::Wmi(yok, k, 0); }), QStringLiteral("GetDevInfoWMI filed!"));
    }

    // The port's inquiry data as the enumeration reads it: counts, the v-th entry, and
    // answers whose offsets point outside or loop never read past the buffer.
    void scsiZinciri()
    {
        // Two entries on one bus; the second starts with vendor B.
        const QByteArray a = adaptor({inquiryVerisi(0, "ATA", "A", "1"), inquiryVerisi(5, "B", "C", "2")});
        QCOMPARE(winyol::BusSayisi(a), 1);
        QCOMPARE(winyol::BirimSayisi(a, 0), 2);
        // Bus 1 does not exist, so it counts 0 units.
        QCOMPARE(winyol::BirimSayisi(a, 1), 0);
        const auto g = winyol::BusGirisi(a, 0, 1);
        QVERIFY(g);
        QCOMPARE(int(g->TargetId), 1);
        QVERIFY(g->Claimed);
        // The stored inquiry bytes start at the inquiry's own byte 0, so the vendor begins at
        // offset 8.
        QCOMPARE(g->sorgu.mid(8, 1), QByteArray("B"));
        // Index 2 lies past the end of the chain.
        QVERIFY(!winyol::BusGirisi(a, 0, 2));

        QByteArray disari = a;
        // A first-entry offset beyond the buffer gives nothing rather than a read out of range.
        yaz32(disari, 8, 5000);
        QVERIFY(!winyol::BusGirisi(disari, 0, 0));
        QByteArray dongu = a;
        // Entry 0 now points to itself, so entry 1 is never reached, and the walk must end with
        // nothing instead of looping.
        yaz32(dongu, 12 + 8, 12);   // the first entry names itself as the next
        QVERIFY(!winyol::BusGirisi(dongu, 0, 1));
        QByteArray uzun = a;
        yaz32(uzun, 12 + 4, 100000);   // a data length past the end is cut to the buffer
        QVERIFY(winyol::BusGirisi(uzun, 0, 0)->sorgu.size() < uzun.size());
        // An empty buffer has no bus count at all.
        QCOMPARE(winyol::BusSayisi(QByteArray()), 0);
        // A one-byte buffer that claims 5 buses has no room for the header, so bus 3 is not found.
        QVERIFY(!winyol::BusGirisi(QByteArray(1, '\x05'), 3, 0));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstWinDisk)
#include "tst_windisk.moc"
