// The disk component's ways of reading on Windows, over the machine's device I/O control
// and WMI (winyollari.*), and the SCSI enumeration through the port's inquiry data.
#include "hddinfo.h"
#include "hddinfo_p.h"
#include "winyollari.h"

namespace mivo {

std::shared_ptr<WinDiskErisimi> PencereDiskErisimi();   // windiskerisimi_win.cpp

using namespace hddic;

// Each read method passes the shared device-access object and fBlok to the matching winyol
// routine, which fills fBlok; the drive number n and the name ad go through unchanged.
void THDDInfo::okuNT(int n) { winyol::NT(*PencereDiskErisimi(), fBlok, n); }
void THDDInfo::okuScsi(int n) { winyol::Scsi(*PencereDiskErisimi(), fBlok, n); }
void THDDInfo::okuZeroRights(int n, const QString& ad) { winyol::ZeroRights(*PencereDiskErisimi(), fBlok, n, ad); }
void THDDInfo::okuByName(const QString& ad) { winyol::AdIle(*PencereDiskErisimi(), fBlok, ad); }
void THDDInfo::okuWMI(int n) { winyol::Wmi(*PencereDiskErisimi(), fBlok, n); }

// SCSI unit listing is not offered on this path: ok is set to false and the list comes back empty.
QStringList THDDInfo::scsiBirimleri(int, int, bool* ok) const
{
    *ok = false;
    return {};
}

void THDDInfo::SetScsiPort(int p)
{
    // A negative or unchanged port returns at once. Any other port resets the bus and device
    // choice to -1 and the device count to 0, so SetScsiBus and then SetScsiDevice must be called
    // again, in that order.
    if (p < 0 || p == fScsiPort) return;
    // For example, p = 2 gives the name \\.\Scsi2:.
    const QString ad = QStringLiteral("\\\\.\\Scsi%1:").arg(p);
    fScsiName = ad;
    const QByteArray a = winyol::AdaptorOku(*PencereDiskErisimi(), ad);
    fScsiPort = p;
    fScsiBusCount = uint16_t(winyol::BusSayisi(a));
    fScsiBus = fScsiDevice = -1;
    fScsiDevCount = 0;
}

void THDDInfo::SetScsiBus(int b)
{
    if (b == fScsiBus) return;
    // The bus is checked against fScsiBusCount, the count SetScsiPort read from the adapter data.
    if (b < 0 || b >= fScsiBusCount) hata("Wrong bus number!");
    const QByteArray a = winyol::AdaptorOku(*PencereDiskErisimi(), fScsiName);
    fScsiBus = b;
    fScsiDevCount = uint16_t(winyol::BirimSayisi(a, b));
    fScsiDevice = -1;
}

void THDDInfo::SetScsiDevice(int v)
{
    if (v == fScsiDevice) return;
    if (v < 0 || v >= fScsiDevCount) hata("Wrong device number!");
    const QByteArray a = winyol::AdaptorOku(*PencereDiskErisimi(), fScsiName);
    const auto g = winyol::BusGirisi(a, fScsiBus, v);
    if (!g) hata("Wrong device number!");
    // The low five bits of the first inquiry byte pick the device type, so 0x05 gives dtCDROM. An
    // unknown code keeps the previous HDDType.
    if (!g->sorgu.isEmpty()) fScsiInfo.HDDType = scsiTuru(g->sorgu[0] & 0x1f, fScsiInfo.HDDType);
    fScsiInfo.PathId = g->PathId;
    fScsiInfo.TargetId = g->TargetId;
    fScsiInfo.Lun = g->Lun;
    fScsiInfo.DeviceClaimed = g->Claimed;
    // The inquiry text from byte 8 on, up to a NUL.
    QByteArray metin = g->sorgu.mid(8);
    const int nul = metin.indexOf('\0');
    if (nul >= 0) metin.truncate(nul);
    fScsiInfo.Model = kenarKirp(metin);
    // The device number is stored last, so a throw above leaves the earlier device selected.
    fScsiDevice = v;
}

} // namespace mivo
