#pragma once
// THDDInfo: reads the identity of a physical disk (model, serial, firmware revision,
// geometry, capacity, kind of drive). Every way of reading fills one 512-byte block in
// ATA IDENTIFY DEVICE layout plus a flag telling that it holds SCSI data; the block is
// then decoded into the properties.
//
// On Windows the ways are those of the platform (winyollari.h): SMART through the disk's
// handle, the SCSI miniport, the storage query without rights, by name, WMI; ASPI and the
// controller ports cannot exist for a 64-bit program and always fail.
//
// On Linux the ways of reading are:
//   gimNT         HDIO_DRIVE_CMD (IDENTIFY DEVICE), else HDIO_GET_IDENTITY, on the disk's node
//   gimScsi       SG_IO ATA PASS-THROUGH(16) IDENTIFY DEVICE, else INQUIRY and VPD page 0x80
//   gimByName     SG_IO INQUIRY on the named device, then the identify of gimNT
//   gimZeroRights sysfs only, so any user can read it
//   gimWMI        the udev database, else sysfs
//   gimASPI, gim9x  not offered here: they always fail
// "PhysicalDrive"n is entry n of TamDiskler(); a device name may also be a /dev path or
// a kernel name (sda). Failures throw std::runtime_error with the texts below.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace mivo {

enum TDrive { dPrimaryMaster, dPrimarySlave, dSecondaryMaster, dSecondarySlave, dTertiaryMaster, dTertiarySlave,
              dQuaternaryMaster, dQuaternarySlave };
enum TGetInfoMethod { gimAuto, gimNT, gimScsi, gim9x, gimByName, gimASPI, gimZeroRights, gimWMI };
enum TDriveType { dtFixed, dtRemovable, dtCDROM, dtUnknown, dtTape, dtOptical, dtArray };

struct TScsiAddr {
    uint8_t Ha = 0, Target = 0, Lun = 0;
};

struct TScsiInfo {
    uint8_t PathId = 0, TargetId = 0, Lun = 0;
    bool DeviceClaimed = false;
    TDriveType HDDType = dtUnknown;
    QString Model, Revision, Serial;
};

// The identify block: 256 little-endian words, then the SCSI result flag.
struct TKimlikBlogu {
    std::array<uint8_t, 512> b{};
    bool scsi = false;
    uint16_t word(int i) const { return uint16_t(b[2 * i] | (b[2 * i + 1] << 8)); }
    void setWord(int i, uint16_t v)
    {
        b[2 * i] = uint8_t(v);
        b[2 * i + 1] = uint8_t(v >> 8);
    }
    void temizle() { b.fill(0); }
    // Text words of an ATA identify hold the first character in the high byte.
    void metinSozcukleriniCevir();
    // Writes text bytes into the block from byte offset ofs, at most azami bytes.
    void metinYaz(int ofs, const QByteArray& metin, int azami);
};

// A serial that arrives as text: hexadecimal pairs are decoded and pair-swapped,
// anything else is copied up to the first NUL; 20 bytes at most.
QByteArray SeriMetniCevir(const QByteArray& metin);

// A saved identify block as the drive sends it: 512 raw bytes, or 256 words of four
// hexadecimal digits (the text hdparm --Istdin reads). Empty with hata set when neither.
QByteArray KimlikDosyasiOku(const QByteArray& icerik, QString* hata);

QString YolAdi(TGetInfoMethod m);                 // "gimNT"
bool YolAdiCoz(const QString& ad, TGetInfoMethod* m);   // "gimNT" or "nt", any case
QString TurAdi(TDriveType t);                     // "dtFixed"

class THDDInfo : public QObject {
    Q_OBJECT
public:
    explicit THDDInfo(QObject* AOwner = nullptr);

    // Reads the disk with the current Method and Drive (or DeviceName).
    void GetInfo();
    // Decodes identify data as a drive sends it (text words not yet swapped), as an ATA
    // identify would; the saved blocks of mivo-kimlik --identify-file come this way.
    void KimlikVerisiCoz(const QByteArray& ham512);
    // Decodes a block as a way of reading left it (the tests of the other platform's ways).
    void BlokCoz(const TKimlikBlogu& k);

    TDriveType HDDType() const { return fType; }
    uint16_t CylsTotal() const { return fCylsTotal; }
    uint16_t HeadTotal() const { return fHeadTotal; }
    uint16_t BPT() const { return fBPT; }
    uint16_t BPS() const { return fBPS; }
    uint16_t SPT() const { return fSPT; }
    QString Vendor() const { return fVendor; }
    QString Serial() const { return fSerial; }
    uint32_t BufSize() const { return fBufSize; }
    uint16_t ECC() const { return fECC; }
    QString Revision() const { return fRevision; }
    QString Model() const { return fModel; }
    uint32_t LBASectors() const { return fLBASectors; }
    int64_t Size() const { return fSize; }
    bool isIDE() const { return fIde; }
    const TScsiInfo& ScsiInfo() const { return fScsiInfo; }
    bool isNT() const { return fisNT; }

    TDrive Drive() const { return fDrive; }
    void SetDrive(TDrive d);                 // DeviceName becomes PhysicalDrive<n>, then GetInfo
    TGetInfoMethod Method() const { return fMethod; }
    void SetMethod(TGetInfoMethod m) { fMethod = m; }
    QString DeviceName() const { return fName; }
    void SetDeviceName(const QString& n);    // stores the name, then GetInfo

    int ScsiPort() const { return fScsiPort; }
    void SetScsiPort(int p);
    int ScsiBus() const { return fScsiBus; }
    void SetScsiBus(int b);
    int ScsiDevice() const { return fScsiDevice; }
    void SetScsiDevice(int v);
    uint16_t ScsiBusCount() const { return fScsiBusCount; }
    uint16_t ScsiDevCount() const { return fScsiDevCount; }
    bool CanonicalScsiAddressing() const { return fcanonical; }
    void SetCanonicalScsiAddressing(bool b) { fcanonical = b; }

    // What the last GetInfo tried, in order, with each way's error (empty for the one
    // that answered), so an operator can see why a disk gave what it gave.
    QList<QPair<TGetInfoMethod, QString>> Denemeler() const { return fDenemeler; }
    // The way that filled the properties at the last successful reading (gimAuto: none yet).
    TGetInfoMethod SonYol() const { return fSonYol; }

private:
    void coz();
    void dene(TGetInfoMethod yol, const std::function<void()>& f);
    void okuNT(int n);
    void okuScsi(int n);
    void okuZeroRights(int n, const QString& ad);
    void okuByName(const QString& ad);
    void okuWMI(int n);
    void okuASPI(int n);
    void oku9x(int n);
    QStringList scsiBirimleri(int port, int bus, bool* ok) const;

    // The block is this instance's own: the identity is read from the main thread and
    // from the login's worker thread at once.
    TKimlikBlogu fBlok;

    TDriveType fType = dtUnknown;
    uint16_t fCylsTotal = 0, fHeadTotal = 0, fBPT = 0, fBPS = 0, fSPT = 0;
    QString fVendor;
    QString fSerial;
    uint32_t fBufSize = 0;
    uint16_t fECC = 0;
    QString fRevision, fModel;
    uint32_t fLBASectors = 0;
    int64_t fSize = 0;
    TDrive fDrive = dPrimaryMaster;
    TGetInfoMethod fMethod = gimAuto;
    QString fName;
    bool fIde = false;
    TScsiInfo fScsiInfo;
    int fScsiPort = -1, fScsiBus = -1, fScsiDevice = -1;
    uint16_t fScsiBusCount = 0, fScsiDevCount = 0;
    QString fScsiName;
    bool fisNT = true;
    bool fcanonical = false;
    QList<QPair<TGetInfoMethod, QString>> fDenemeler;
    TGetInfoMethod fSonYol = gimAuto;
};

} // namespace mivo
