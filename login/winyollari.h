#pragma once
// The disk component's Windows ways of reading, over WinDiskErisimi: device I/O control on
// \\.\PhysicalDriveN and \\.\ScsiN:, and WMI. They only build requests and decode answers,
// so they compile everywhere and are tested with recorded answers; the Windows build hands
// them the machine itself.
#include "hddinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

namespace mivo {

struct WmiOzellik {
    QString ad;
    int cimTuru = 0;     // CIM type of the property (2 sint16, 8 string, 11 boolean ...)
    QVariant deger;      // invalid for an empty value; a list for an array
};
using WmiNesne = QList<WmiOzellik>;

class WinDiskErisimi {
public:
    enum Erisim { OkumaYazma, HakSiz };   // read and write, or no access rights; always shared
    virtual ~WinDiskErisimi() = default;
    virtual intptr_t ac(const QString& yol, Erisim erisim) = 0;   // handle, or -1
    // One device I/O control: the bytes it returned (at most ciktiBoy), none when it failed.
    virtual std::optional<QByteArray> denetim(intptr_t h, uint32_t kod, const QByteArray& girdi, int ciktiBoy) = 0;
    virtual void kapat(intptr_t h) = 0;
    // A WQL query in root\CIMV2 of this computer: the objects with their properties in order.
    // Throws when WMI cannot answer.
    virtual QList<WmiNesne> wmiSorgu(const QString& sorgu) = 0;
};

// The control codes the ways send.
namespace winkod {
inline constexpr uint32_t SmartSurum = 0x74080;          // SMART_GET_VERSION
inline constexpr uint32_t SmartVeri = 0x7C088;           // SMART_RCV_DRIVE_DATA
inline constexpr uint32_t ScsiMiniport = 0x4D008;        // IOCTL_SCSI_MINIPORT
inline constexpr uint32_t ScsiSorguVerisi = 0x4100C;     // IOCTL_SCSI_GET_INQUIRY_DATA
inline constexpr uint32_t ScsiGecis = 0x4D004;           // IOCTL_SCSI_PASS_THROUGH
inline constexpr uint32_t DepolamaOzelligi = 0x2D1400;   // IOCTL_STORAGE_QUERY_PROPERTY
inline constexpr uint32_t DiskGeometrisi = 0x700A0;      // IOCTL_DISK_GET_DRIVE_GEOMETRY_EX
inline constexpr uint32_t MiniportKimlik = 0x1B0501;     // the miniport's identify function
} // namespace winkod

// Layouts of the 64-bit Windows structures the ways fill and read.
namespace winyapi {
inline constexpr int KomutBoy = 32;          // SENDCMDINPARAMS without its data byte
inline constexpr int CevapBasBoy = 16;       // SENDCMDOUTPARAMS before the identify data
inline constexpr int SrbBoy = 28;            // SRB_IO_CONTROL
inline constexpr int MiniportGirdi = 59, MiniportCikti = 556;
inline constexpr int AdaptorBoy = 2049;      // the SCSI adapter inquiry buffer
inline constexpr int GecisBoy = 56;          // SCSI_PASS_THROUGH on 64-bit Windows
inline constexpr int GecisSense = 24, GecisVeri = 192;
inline constexpr int GecisVeriOfs = GecisBoy + 32;   // sense room rounded up, then the data
inline constexpr int GecisCikti = GecisVeriOfs + GecisVeri;
} // namespace winyapi

namespace winyol {

// The 32-byte command block of an ATA IDENTIFY DEVICE for drive number surucu, with the
// device/head register given.
QByteArray KimlikKomutu(uint8_t surucuKafa, uint8_t surucu);

void NT(WinDiskErisimi& e, TKimlikBlogu& k, int n);
void Scsi(WinDiskErisimi& e, TKimlikBlogu& k, int n);
void ZeroRights(WinDiskErisimi& e, TKimlikBlogu& k, int n, const QString& ad);
void AdIle(WinDiskErisimi& e, TKimlikBlogu& k, const QString& ad);
void Wmi(WinDiskErisimi& e, TKimlikBlogu& k, int n);

// A WMI value as text by its CIM type.
QString WmiMetni(int cimTuru, const QVariant& deger);
// The drive index a name gives: the digit that ends "PhysicalDriveN" in any case, else -1.
int AdinIndeksi(const QString& ad);

// The SCSI adapter inquiry data (SCSI_ADAPTER_BUS_INFO) of "\\.\Scsi" p ":".
QByteArray AdaptorOku(WinDiskErisimi& e, const QString& scsiAdi);
struct ScsiGirisi {
    uint8_t PathId = 0, TargetId = 0, Lun = 0;
    bool Claimed = false;
    QByteArray sorgu;   // the INQUIRY data
};
int BusSayisi(const QByteArray& adaptor);
int BirimSayisi(const QByteArray& adaptor, int bus);
// Entry v of bus b, following the chain of inquiry entries; none when the chain is shorter.
std::optional<ScsiGirisi> BusGirisi(const QByteArray& adaptor, int bus, int v);

} // namespace winyol
} // namespace mivo
