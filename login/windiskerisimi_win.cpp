// The disk component's Windows ways on the machine itself: CreateFile on the device,
// DeviceIoControl with one buffer for the request and its answer, and WMI.
#include "winyollari.h"
#include "wmi_win.h"

#include <algorithm>
#include <cstring>

#include <windows.h>

namespace mivo {

namespace {

// Implements WinDiskErisimi for the machine itself. Each call maps onto CreateFileW,
// DeviceIoControl, CloseHandle or WmiSorgu.
class PencereErisim : public WinDiskErisimi {
public:
    intptr_t ac(const QString& yol, Erisim erisim) override
    {
        // HakSiz asks for access 0, which still allows query controls. The shared read and write
        // modes let other openers keep the device.
        const HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(yol.utf16()),
                                     erisim == OkumaYazma ? GENERIC_READ | GENERIC_WRITE : 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<intptr_t>(h);
    }
    std::optional<QByteArray> denetim(intptr_t h, uint32_t kod, const QByteArray& girdi, int ciktiBoy) override
    {
        // One buffer, as large as the larger of the input and the output, is passed as both the
        // input and the output. The input is copied to its front. The result is cut to ciktiBoy,
        // not to the returned byte count.
        QByteArray tampon(std::max<int>(int(girdi.size()), ciktiBoy), '\0');
        std::memcpy(tampon.data(), girdi.constData(), size_t(girdi.size()));
        DWORD donen = 0;
        if (!DeviceIoControl(reinterpret_cast<HANDLE>(h), kod, girdi.isEmpty() ? nullptr : tampon.data(),
                             DWORD(girdi.size()), tampon.data(), DWORD(ciktiBoy), &donen, nullptr))
            return std::nullopt;
        tampon.truncate(ciktiBoy);
        return tampon;
    }
    void kapat(intptr_t h) override { CloseHandle(reinterpret_cast<HANDLE>(h)); }
    QList<WmiNesne> wmiSorgu(const QString& sorgu) override { return WmiSorgu(sorgu); }
};

} // namespace

std::shared_ptr<WinDiskErisimi> PencereDiskErisimi()
{
    // One instance is created on first use and shared by every caller.
    static const auto e = std::make_shared<PencereErisim>();
    return e;
}

} // namespace mivo
