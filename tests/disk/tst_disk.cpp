// The disk component: decoding of identify blocks (cross-checked against hdparm), the
// serial text conversion, each way of reading on recorded device answers, the automatic
// chain, the SCSI enumeration, and the computer identifier taking the disk's serial.
//
// The identify blocks are crafted (ornekler.h).
#include "kayitlierisim.h"
#include "ornekler.h"
#include "login/hddinfo.h"
#include "login/kimlik.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <stdexcept>

using namespace mivo;
using namespace diskornek;

namespace {

QByteArray hexMetni(const QByteArray& raw)
{
    QByteArray t;
    for (int i = 0; i < 256; ++i) {
        const uint v = uchar(raw[2 * i]) | (uchar(raw[2 * i + 1]) << 8);
        t += QByteArray::number(v, 16).rightJustified(4, '0') + (i % 8 == 7 ? '\n' : ' ');
    }
    return t;
}

// The text words of a kernel-kept identity are already in reading order.
QByteArray cekirdekKopyasi(QByteArray raw)
{
    for (int w = 10; w <= 46; ++w)
        if (w < 20 || w > 22) std::swap(raw[2 * w], raw[2 * w + 1]);
    return raw;
}


QByteArray vpd80(const QByteArray& seri)
{
    return QByteArray("\x00\x80\x00", 3) + char(seri.size()) + seri;
}


// A SATA disk as sda: sysfs as libata shows it (16-character model, unit serial page).
std::shared_ptr<KayitliErisim> sataMakine()
{
    auto e = std::make_shared<KayitliErisim>();
    e->disk(QStringLiteral("sda"), 1953525168, "WDC WD10EZEX-08W", "1A01");
    e->dosya[QStringLiteral("/sys/block/sda/device/vendor")] = "ATA     \n";
    e->dosya[QStringLiteral("/sys/block/sda/device/type")] = "0\n";
    e->dosya[QStringLiteral("/sys/block/sda/device/vpd_pg80")] = vpd80("     WD-WCC6Y0ABC123");
    return e;
}


QString denemeMetni(const THDDInfo& h)
{
    QStringList l;
    for (const auto& d : h.Denemeler()) l << YolAdi(d.first) + QLatin1Char(':') + d.second;
    return l.join(QLatin1Char('|'));
}

} // namespace

class TstDisk : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        DiskErisimiKur(nullptr);
        KimlikKaynaklariKur(LinuxKaynaklari());
    }

    void seriMetni_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("hex pairs decoded and swapped") << QByteArray("61626364") << QByteArray("badc");
        QTest::newRow("upper-case hex") << QByteArray("4142") << QByteArray("BA");
        QTest::newRow("a non-hex character: copied") << QByteArray("6162636g") << QByteArray("6162636g");
        QTest::newRow("plain serial copied") << QByteArray("WD-WCC4N0XJ7KP1") << QByteArray("WD-WCC4N0XJ7KP1");
        QTest::newRow("copied up to the first NUL") << QByteArray("AB\0CD", 5) << QByteArray("AB");
        QTest::newRow("copied: at most 20") << QByteArray("S2R6NX0H614783B-XYZ-123") << QByteArray("S2R6NX0H614783B-XYZ-");
        QTest::newRow("hex: at most 20 bytes")
            << QByteArray("3132333435363738393031323334353637383930414243") << QByteArray("21436587092143658709");
        // A serial that only looks hexadecimal is not text made hexadecimal: it stays.
        QTest::newRow("hex-looking serial") << QByteArray("50026B7684A1B2C3") << QByteArray("50026B7684A1B2C3");
        QTest::newRow("odd length") << QByteArray("414") << QByteArray("414");
    }
    void seriMetni()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QByteArray, beklenen);
        QCOMPARE(SeriMetniCevir(metin), beklenen);
    }

    void kimlikCozumu_data()
    {
        QTest::addColumn<QByteArray>("ham");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("tur");
        QTest::addColumn<qlonglong>("boyut");
        Kimlik k;
        k.model = "Ge";   // the first model word holds e, G in memory order
        k.lba = 0xFC0000 - 1;
        QTest::newRow("model eG reads Ge; one sector below FC0000: CHS size")
            << ham(k) << "Ge" << "" << int(dtFixed) << qlonglong(16383) * 16 * 63 * 512;
        k.lba = 0xFC0000;
        QTest::newRow("FC0000 sectors: the sector count") << ham(k) << "Ge" << "" << int(dtFixed) << qlonglong(0xFC0000) * 512;
        k.seri = QByteArray(20, ' ');
        k.w0 = 0x0080;
        QTest::newRow("serial of spaces; removable") << ham(k) << "Ge" << "" << int(dtRemovable) << qlonglong(0xFC0000) * 512;
        QByteArray nul = ham(k);
        nul.replace(20, 20, QByteArray(20, '\0'));
        nul[0] = char(0xc0);   // bit 7 before bit 6
        QTest::newRow("serial of NULs") << nul << "Ge" << "" << int(dtRemovable) << qlonglong(0xFC0000) * 512;
        k.w0 = 0x85c0;
        k.seri = "  X1 ";
        QTest::newRow("ATAPI CD-ROM, serial stripped") << ham(k) << "Ge" << "X1" << int(dtCDROM) << qlonglong(0xFC0000) * 512;
        k.w0 = 0x0000;
        QTest::newRow("no type bits") << ham(k) << "Ge" << "X1" << int(dtUnknown) << qlonglong(0xFC0000) * 512;
    }
    void kimlikCozumu()
    {
        QFETCH(QByteArray, ham);
        QFETCH(QString, model);
        QFETCH(QString, seri);
        QFETCH(int, tur);
        QFETCH(qlonglong, boyut);
        THDDInfo h;
        h.KimlikVerisiCoz(ham);
        QCOMPARE(h.Model(), model);
        QCOMPARE(h.Serial(), seri);
        QCOMPARE(int(h.HDDType()), tur);
        QCOMPARE(qlonglong(h.Size()), boyut);
        QVERIFY(h.isIDE());
    }

    // Blocks of real drives decoded by the component (as gimNT reads them) and by hdparm.
    void hdparmIleKarsilastir_data()
    {
        QTest::addColumn<QByteArray>("ham");
        QTest::newRow("WD Blue 1 TB, SATA, LBA48") << ham(wd());
        QTest::newRow("Samsung 850 EVO, SATA SSD")
            << ham({.seri = "S21PNXAG123456X", .rev = "EMT02B6Q", .model = "Samsung SSD 850 EVO 250GB", .ecc = 0,
                    .lba = 0x0FFFFFFF, .lba48 = 488397168});
        const Kimlik st{.w0 = 0x0c5a, .seri = "7AG0XK1Q", .rev = "3.06", .model = "ST38410A", .tampon = 1024, .lba = 16514064};
        QTest::newRow("Seagate Medalist 8.4 GB, parallel ATA, CHS size") << ham(st);
        QTest::newRow("Hitachi Travelstar 80 GB, parallel ATA")
            << ham({.seri = "MPB3L0X4GJ1ABC", .rev = "MB4OC60D", .model = "HITACHI HTS541080G9AT00", .tampon = 16384, .ecc = 4,
                    .lba = 156301488});
        Kimlik cd = st;
        cd.w0 = 0x0080;
        cd.model = "SanDisk SDCFH-004G";
        QTest::newRow("removable") << ham(cd);
    }
    void hdparmIleKarsilastir()
    {
        QFETCH(QByteArray, ham);
        const QString hdparm = QStandardPaths::findExecutable(QStringLiteral("hdparm"), {"/usr/sbin", "/sbin", "/usr/bin"});
        if (hdparm.isEmpty()) QSKIP("hdparm is not installed (tools/ortam.sh installs it)");
        QProcess p;
        p.start(hdparm, {QStringLiteral("--Istdin")});
        QVERIFY(p.waitForStarted());
        p.write(hexMetni(ham));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(20000));
        const QString c = QString::fromLatin1(p.readAllStandardOutput());
        auto bul = [&](const char* desen) {
            const auto m = QRegularExpression(QString::fromLatin1(desen), QRegularExpression::MultilineOption).match(c);
            return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("<yok>");
        };

        auto e = std::make_shared<KayitliErisim>();
        e->disk(QStringLiteral("sda"), 1000);
        e->yanit(QStringLiteral("/dev/sda"), "HDIO_DRIVE_CMD", {0, ham});
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetMethod(gimNT);
        h.SetDrive(dPrimaryMaster);

        QCOMPARE(h.Model(), bul("Model Number:(.*)$"));
        QCOMPARE(h.Serial(), bul("Serial Number:(.*)$"));
        QCOMPARE(h.Revision(), bul("Firmware Revision:(.*)$"));
        QCOMPARE(QString::number(h.CylsTotal()), bul("^\\s*cylinders\\s+(\\d+)"));
        QCOMPARE(QString::number(h.HeadTotal()), bul("^\\s*heads\\s+(\\d+)"));
        QCOMPARE(QString::number(h.SPT()), bul("^\\s*sectors/track\\s+(\\d+)"));
        QCOMPARE(QString::number(h.LBASectors()), bul("LBA\\s+user addressable sectors:\\s+(\\d+)"));
        const QString tampon = bul("cache/buffer size\\s+=\\s+(\\S+)");
        QCOMPARE(h.BufSize() ? QString::number(h.BufSize() / 1024) : QStringLiteral("unknown"), tampon);
        if (h.ECC()) QCOMPARE(QString::number(h.ECC()), bul("bytes avail on r/w long:\\s+(\\d+)"));
        const bool cikarilabilir = c.contains(QLatin1String(" removable media"));
        QCOMPARE(h.HDDType() == dtRemovable, cikarilabilir);
        QCOMPARE(h.HDDType() == dtFixed, c.contains(QLatin1String("non-removable media")));
        // The size rule reads the 28-bit count; hdparm prefers the 48-bit one when there is one.
        if (!c.contains(QLatin1String("LBA48")))
            QCOMPARE(QString::number(h.Size() / (1024 * 1024)), bul("device size with M = 1024\\*1024:\\s+(\\d+)"));
    }

    void kimlikDosyasi()
    {
        QTemporaryDir d;
        const QByteArray raw = ham(wd());
        for (const auto& [ad, icerik] : {std::pair{QStringLiteral("ham.bin"), raw},
                                         std::pair{QStringLiteral("kimlik.txt"), hexMetni(raw)},
                                         std::pair{QStringLiteral("bozuk.txt"), QByteArray("0040 zzzz\n")}}) {
            QFile f(d.filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        for (const char* ad : {"ham.bin", "kimlik.txt"}) {
            QProcess p;
            p.start(QStringLiteral(MIVO_KIMLIK_BIN), {QStringLiteral("--identify-file"), d.filePath(QLatin1String(ad))});
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 0);
            const QString c = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(c.contains(QStringLiteral("Model:      \"WDC WD10EZEX-08WN4A0\"")), qPrintable(c));
            QVERIFY2(c.contains(QStringLiteral("Seri:       \"WD-WCC6Y0ABC123\"")), qPrintable(c));
            QVERIFY2(c.contains(QStringLiteral("Revizyon:   \"01.01A01\"")), qPrintable(c));
            QVERIFY2(c.contains(QStringLiteral("268.435.455")), qPrintable(c));
        }
        QProcess p;
        p.start(QStringLiteral(MIVO_KIMLIK_BIN), {QStringLiteral("--identify-file"), d.filePath("bozuk.txt")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
    }

    void otomatikZincir_data()
    {
        QTest::addColumn<int>("senaryo");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("denemeler");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("seri");
        const QString filed = QStringLiteral("DeviceIoControl filed!");
        const QString handle = QStringLiteral("Can't create device handle!");
        QTest::newRow("HDIO identify") << 0 << "gimNT" << "gimNT:" << "WDC WD10EZEX-08WN4A0" << "WD-WCC6Y0ABC123";
        QTest::newRow("no right to send commands: the kernel's copy")
            << 1 << "gimNT" << "gimNT:" << "WDC WD10EZEX-08WN4A0" << "WD-WCC6Y0ABC123";
        QTest::newRow("ATA pass-through") << 2 << "gimScsi" << "gimNT:" + filed + "|gimScsi:"
                                          << "WDC WD10EZEX-08WN4A0" << "WD-WCC6Y0ABC123";
        QTest::newRow("pass-through refused: INQUIRY and serial page")
            << 3 << "gimScsi" << "gimNT:" + filed + "|gimScsi:" << "ATA     WDC WD10EZEX-08W" << "WD-WCC6Y0ABC123";
        QTest::newRow("no device command: sysfs") << 4 << "gimZeroRights"
                                                  << "gimNT:" + filed + "|gimScsi:" + filed + "|gimZeroRights:"
                                                  << "WDC WD10EZEX-08W" << "WD-WCC6Y0ABC123";
        QTest::newRow("permission denied: sysfs") << 5 << "gimZeroRights"
                                                  << "gimNT:" + handle + "|gimScsi:" + handle + "|gimZeroRights:"
                                                  << "WDC WD10EZEX-08W" << "WD-WCC6Y0ABC123";
    }
    void otomatikZincir()
    {
        QFETCH(int, senaryo);
        QFETCH(QString, yol);
        QFETCH(QString, denemeler);
        QFETCH(QString, model);
        QFETCH(QString, seri);
        auto e = sataMakine();
        const QString sda = QStringLiteral("/dev/sda");
        switch (senaryo) {
        case 0: e->yanit(sda, "HDIO_DRIVE_CMD", {0, ham(wd())}); break;
        case 1:
            e->yanit(sda, "HDIO_DRIVE_CMD", {EPERM, {}, 0});
            e->yanit(sda, "HDIO_GET_IDENTITY", {0, cekirdekKopyasi(ham(wd()))});
            break;
        case 2: e->yanit(sda, "ATA16", {0, ham(wd()), 0x50}); break;
        case 3:
            // Illegal request in descriptor-format sense.
            e->yanit(sda, "ATA16", {0, {}, 0x02, QByteArray("\x72\x05\x20\x00\x00\x00\x00\x00", 8)});
            e->yanit(sda, "INQUIRY", {0, inquiryVerisi(0, "ATA", "WDC WD10EZEX-08W", "1A01")});
            e->yanit(sda, "VPD80", {0, vpd80("     WD-WCC6Y0ABC123")});
            break;
        case 5: e->acilmaz[sda] = EACCES; break;
        default: break;
        }
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetMethod(gimAuto);
        h.SetDeviceName(QStringLiteral("PhysicalDrive0"));
        QCOMPARE(YolAdi(h.SonYol()), yol);
        QCOMPARE(denemeMetni(h), denemeler);
        QCOMPARE(h.Model(), model);
        QCOMPARE(h.Serial(), seri);
        QCOMPARE(h.HDDType(), dtFixed);
        QVERIFY(h.isIDE());
        QVERIFY2(e->acik.isEmpty(), "a device was left open");
        if (senaryo == 2)   // ATA PASS-THROUGH(16): PIO data-in, count in sector count, IDENTIFY DEVICE
            QCOMPARE(e->sonCdb.toHex(' '), QByteArray("85 08 0e 00 00 00 01 00 00 00 00 00 00 a0 ec 00"));
        if (senaryo == 4 || senaryo == 5) {
            QCOMPARE(h.CylsTotal(), uint16_t(1953525168ull / (255 * 63)));
            QCOMPARE(h.HeadTotal(), uint16_t(255));
            QCOMPARE(h.LBASectors(), 1953525168u);
            QCOMPARE(h.Size(), int64_t(1953525168) * 512);
        }
    }

    // Every way failing: only the last error reaches the caller, the last reading stays.
    void hepsiBasarisiz()
    {
        auto e = sataMakine();
        e->yanit(QStringLiteral("/dev/sda"), "HDIO_DRIVE_CMD", {0, ham(wd())});
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetDrive(dPrimaryMaster);
        QCOMPARE(h.Serial(), QStringLiteral("WD-WCC6Y0ABC123"));
        QCOMPARE(hataMetni([&] { h.SetDrive(dPrimarySlave); }), QStringLiteral("Can't create device handle!"));
        QCOMPARE(h.Denemeler().size(), 3);
        QCOMPARE(h.Serial(), QStringLiteral("WD-WCC6Y0ABC123"));
        QCOMPARE(h.Model(), QStringLiteral("WDC WD10EZEX-08WN4A0"));
        QCOMPARE(h.SonYol(), gimNT);
    }

    void yollarinHatalari_data()
    {
        QTest::addColumn<int>("yol");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("senaryo");
        QTest::addColumn<QString>("hata");
        QTest::newRow("identify with ERR") << int(gimNT) << "" << 1 << "DeviceIoControl returned error!";
        QTest::newRow("identify I/O error") << int(gimNT) << "" << 2 << "DeviceIoControl filed!";
        QTest::newRow("no unit at the address") << int(gimScsi) << "" << 3 << "SCSI_GET_INQUIRY_DATA failed!";
        QTest::newRow("ASPI list empty") << int(gimASPI) << "" << 0 << "Wrong devno!";
        QTest::newRow("ASPI canonical") << int(gimASPI) << "" << 4 << "ASPI not Supported!";
        QTest::newRow("controller ports") << int(gim9x) << "" << 0 << "No device!";
        QTest::newRow("WMI without the disk") << int(gimWMI) << "" << 6 << "GetDevInfoWMI filed!";
        QTest::newRow("by name, no device behind it")
            << int(gimByName) << "/dev/loop0" << 5 << "GetDevInfoZeroRights filed!";
        QTest::newRow("by name, no such disk") << int(gimByName) << "PhysicalDrive5" << 0 << "Can't create device handle!";
    }
    void yollarinHatalari()
    {
        QFETCH(int, yol);
        QFETCH(QString, ad);
        QFETCH(int, senaryo);
        QFETCH(QString, hata);
        auto e = sataMakine();
        const QString sda = QStringLiteral("/dev/sda");
        if (senaryo == 1) e->yanit(sda, "HDIO_DRIVE_CMD", {EIO, {}, 0x51});
        if (senaryo == 2) e->yanit(sda, "HDIO_DRIVE_CMD", {EIO, {}, 0x50});
        if (senaryo == 3) e->yanit(sda, "INQUIRY", {0, inquiryVerisi(0x7f, "", "", "")});
        if (senaryo == 5) {
            e->dosya[QStringLiteral("/sys/block/loop0/size")] = "0\n";
            e->dugum.insert(QStringLiteral("/dev/loop0"));
        }
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetMethod(TGetInfoMethod(yol));
        h.SetCanonicalScsiAddressing(senaryo == 4);
        if (senaryo == 6) QCOMPARE(hataMetni([&] { h.SetDrive(dSecondarySlave); }), hata);
        QCOMPARE(hataMetni([&] {
                     if (ad.isEmpty()) h.GetInfo();
                     else h.SetDeviceName(ad);
                 }),
                 hata);
        QVERIFY(e->acik.isEmpty());
    }

    void adla()
    {
        auto e = sataMakine();
        e->disk(QStringLiteral("sdb"), 488397168, "Samsung SSD 850", "2B6Q");
        e->bag[QStringLiteral("/dev/disk/by-id/ata-Samsung_SSD_850_EVO_250GB_S21PNXAG123456X")] = QStringLiteral("/dev/sdb");
        e->yanit(QStringLiteral("/dev/sdb"), "INQUIRY",
                 {0, inquiryVerisi(0, "ATA", "Samsung SSD 850", "2B6Q", "S21PNXAG123456X")});
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetMethod(gimByName);
        // Only the inquiry answers: vendor, a space, product; the serial from the vendor bytes.
        h.SetDeviceName(QStringLiteral("/dev/disk/by-id/ata-Samsung_SSD_850_EVO_250GB_S21PNXAG123456X"));
        QCOMPARE(denemeMetni(h), QStringLiteral("gimByName:"));
        QCOMPARE(h.Model(), QStringLiteral("ATA      Samsung SSD 850"));
        QCOMPARE(h.Revision(), QStringLiteral("2B6Q"));
        QCOMPARE(h.Serial(), QStringLiteral("S21PNXAG123456X"));
        QCOMPARE(h.HDDType(), dtFixed);
        QVERIFY(!h.isIDE());
        // The identify answers too: it replaces the whole block.
        const Kimlik s{.seri = "S21PNXAG123456X", .rev = "EMT02B6Q", .model = "Samsung SSD 850 EVO 250GB", .lba = 0x0FFFFFFF};
        e->yanit(QStringLiteral("/dev/sdb"), "HDIO_DRIVE_CMD", {0, ham(s)});
        h.SetDeviceName(QStringLiteral("sdb"));
        QCOMPARE(h.Model(), QStringLiteral("Samsung SSD 850 EVO 250GB"));
        QCOMPARE(h.Revision(), QStringLiteral("EMT02B6Q"));
        QVERIFY(h.isIDE());
        // Drive after DeviceName: the name becomes PhysicalDrive and the ordinal.
        QCOMPARE(hataMetni([&] { h.SetDrive(dSecondaryMaster); }), QStringLiteral("Can't create device handle!"));
        QCOMPARE(h.DeviceName(), QStringLiteral("PhysicalDrive2"));
        h.SetDrive(dPrimarySlave);   // sdb again, now by its drive number
        QCOMPARE(h.DeviceName(), QStringLiteral("PhysicalDrive1"));
        QCOMPARE(h.Model(), QStringLiteral("Samsung SSD 850 EVO 250GB"));
    }

    void wmi()
    {
        auto e = sataMakine();
        e->dosya[QStringLiteral("/sys/block/sda/dev")] = "8:0\n";
        e->dosya[QStringLiteral("/run/udev/data/b8:0")] =
            "S:disk/by-id/ata-WDC_WD10EZEX-08WN4A0_WD-WCC6Y0ABC123\n"
            "E:ID_MODEL=WDC_WD10EZEX-08WN4A0\n"
            "E:ID_MODEL_ENC=WDC\\x20WD10EZEX-08WN4A0\\x20\\x20\\x20\n"
            "E:ID_REVISION=01.01A01\n"
            "E:ID_SERIAL=WDC_WD10EZEX-08WN4A0_WD-WCC6Y0ABC123\n"
            "E:ID_SERIAL_SHORT=WD-WCC6Y0ABC123\n";
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetMethod(gimWMI);
        h.SetDrive(dPrimaryMaster);
        QCOMPARE(h.Model(), QStringLiteral("WDC WD10EZEX-08WN4A0"));
        QCOMPARE(h.Revision(), QStringLiteral("01.01A01"));
        QCOMPARE(h.Serial(), QStringLiteral("WD-WCC6Y0ABC123"));
        QCOMPARE(h.HeadTotal(), uint16_t(255));
        QCOMPARE(h.SPT(), uint16_t(63));
        QCOMPARE(h.BPT(), uint16_t(63 * 512));
        QCOMPARE(h.LBASectors(), uint32_t(1953525168ull / (255 * 63) * 255 * 63));
        QCOMPARE(h.HDDType(), dtFixed);
        // Without the udev database: sysfs, the serial through the conversion.
        e->dosya.remove(QStringLiteral("/run/udev/data/b8:0"));
        e->dosya[QStringLiteral("/sys/block/sda/device/vpd_pg80")] = vpd80("61626364");
        h.GetInfo();
        QCOMPARE(h.Model(), QStringLiteral("WDC WD10EZEX-08W"));
        QCOMPARE(h.Serial(), QStringLiteral("badc"));
    }

    void sifirYetkiScsiTuru_data()
    {
        QTest::addColumn<QByteArray>("tur");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("disk") << QByteArray("0") << int(dtFixed);
        QTest::newRow("tape") << QByteArray("1") << int(dtTape);
        QTest::newRow("CD-ROM") << QByteArray("5") << int(dtCDROM);
        QTest::newRow("optical") << QByteArray("7") << int(dtOptical);
        QTest::newRow("array") << QByteArray("12") << int(dtArray);
        QTest::newRow("printer") << QByteArray("2") << int(dtUnknown);
    }
    // No size to read: the SCSI flag stays and word 0 is read as a peripheral type.
    void sifirYetkiScsiTuru()
    {
        QFETCH(QByteArray, tur);
        QFETCH(int, beklenen);
        auto e = sataMakine();
        e->dosya[QStringLiteral("/sys/block/sda/size")] = "0\n";
        e->dosya[QStringLiteral("/sys/block/sda/device/type")] = tur + '\n';
        DiskErisimiKur(e);
        THDDInfo h;
        h.SetMethod(gimZeroRights);
        h.GetInfo();
        QCOMPARE(int(h.HDDType()), beklenen);
        QVERIFY(!h.isIDE());
        QCOMPARE(h.Model(), QStringLiteral("WDC WD10EZEX-08W"));
        // Without a model either, the failed geometry is an error.
        e->dosya.remove(QStringLiteral("/sys/block/sda/device/model"));
        QCOMPARE(hataMetni([&] { h.GetInfo(); }), QStringLiteral("GetDevInfoZeroRights filed!"));
    }

    void diskSirasi()
    {
        auto e = std::make_shared<KayitliErisim>();
        for (const char* d : {"sda", "nvme10n1", "nvme2n1", "vda", "sdb", "sr0", "loop0", "zram0", "dm-0", "md127"})
            e->disk(QString::fromLatin1(d), 100);
        e->dosya[QStringLiteral("/sys/block/sdb/removable")] = "1\n";
        e->klasor.insert(QStringLiteral("/sys/block/ram0"));   // no device behind it
        QCOMPARE(TamDiskler(*e), QStringList({"nvme2n1", "nvme10n1", "sda", "vda"}));
    }

    void scsiNumaralama()
    {
        auto e = std::make_shared<KayitliErisim>();
        const QString k = QStringLiteral("/sys/bus/scsi/devices/");
        e->klasor << QStringLiteral("/sys/class/scsi_host/host0") << QStringLiteral("/sys/class/scsi_host/host1")
                  << k + "host0" << k + "target0:0:0" << k + "0:0:0:0/driver" << k + "1:0:0:0";
        e->dosya[k + "0:0:0:0/type"] = "0\n";
        e->dosya[k + "0:0:0:0/inquiry"] = inquiryVerisi(0, "ATA", "WDC WD10EZEX-08W", "1A01").left(36);
        e->dosya[k + "0:0:1:0/type"] = "5\n";
        e->dosya[k + "0:0:1:0/vendor"] = "HL-DT-ST\n";
        e->dosya[k + "0:0:1:0/model"] = "DVDRAM GH24NSD1 \n";
        e->dosya[k + "0:0:1:0/rev"] = "LG00\n";
        DiskErisimiKur(e);
        THDDInfo h;
        QCOMPARE(hataMetni([&] { h.SetScsiBus(0); }), QStringLiteral("Wrong bus number!"));
        QCOMPARE(hataMetni([&] { h.SetScsiPort(7); }), QStringLiteral("Can't create device handle!"));
        h.SetScsiPort(0);
        QCOMPARE(h.ScsiBusCount(), uint16_t(1));
        QCOMPARE(hataMetni([&] { h.SetScsiBus(1); }), QStringLiteral("Wrong bus number!"));
        h.SetScsiBus(0);
        QCOMPARE(h.ScsiDevCount(), uint16_t(2));
        QCOMPARE(hataMetni([&] { h.SetScsiDevice(2); }), QStringLiteral("Wrong device number!"));
        h.SetScsiDevice(1);
        QCOMPARE(h.ScsiInfo().TargetId, uint8_t(1));
        QCOMPARE(h.ScsiInfo().HDDType, dtCDROM);
        QVERIFY(!h.ScsiInfo().DeviceClaimed);
        QCOMPARE(h.ScsiInfo().Model, QStringLiteral("HL-DT-STDVDRAM GH24NSD1 LG00"));
        h.SetScsiDevice(0);
        QCOMPARE(h.ScsiInfo().TargetId, uint8_t(0));
        QCOMPARE(h.ScsiInfo().HDDType, dtFixed);
        QVERIFY(h.ScsiInfo().DeviceClaimed);
        QCOMPARE(h.ScsiInfo().Model, QStringLiteral("ATA     WDC WD10EZEX-08W1A01"));
        h.SetScsiPort(1);
        QCOMPARE(h.ScsiBus(), -1);
        QCOMPARE(h.ScsiDevice(), -1);
        QCOMPARE(h.ScsiDevCount(), uint16_t(0));
    }

    // The identifier takes the disk's own serial through the component when the
    // first source has none.
    void bilgisayarKimligi()
    {
        auto e = sataMakine();
        e->dosya.remove(QStringLiteral("/sys/block/sda/device/vpd_pg80"));
        Kimlik k = wd();
        k.seri = "   wd-wcc6y0abc123";
        e->yanit(QStringLiteral("/dev/sda"), "HDIO_DRIVE_CMD", {0, ham(k)});
        DiskErisimiKur(e);
        KimlikKaynaklari kk = LinuxKaynaklari();
        kk.diskSeri = []() -> QString { throw std::runtime_error("none"); };
        kk.adaptorler = [] { return QList<AgAdaptoru>(); };
        KimlikKaynaklariKur(kk);
        QCOMPARE(DiskSeriAl(), QStringLiteral("WD-WCC6Y0ABC123"));
        QCOMPARE(BilgisayarIdAl(), QStringLiteral("WD-WCC6Y0ABC123"));
        // No device answers and sysfs has no serial: the component gives none.
        e->cevap.clear();
        QCOMPARE(BilgisayarIdAl(), QString());
    }

    // This machine: whatever its disks offer, the tool answers without crashing.
    void buMakine()
    {
        QProcess p;
        p.start(QStringLiteral(MIVO_KIMLIK_BIN), {QStringLiteral("--disk")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY(p.exitCode() == 0 || p.exitCode() == 1);
        const QString c = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(c.contains(QStringLiteral("Bilgisayar kimliği:")), qPrintable(c));
        qInfo().noquote() << c;
    }
};

QTEST_GUILESS_MAIN(TstDisk)
#include "tst_disk.moc"
