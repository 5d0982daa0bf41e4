#pragma once
// Every device call and sysfs read of the disk component goes through DiskErisimi,
// so tests can answer with recorded data instead of a real disk.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace mivo {

class DiskErisimi {
public:
    virtual ~DiskErisimi() = default;
    virtual int ac(const QString& yol, int bayraklar) = 0;              // descriptor, or -errno
    virtual int ioctl(int fd, unsigned long istek, void* arg) = 0;     // 0, or -errno
    virtual void kapat(int fd) = 0;
    virtual std::optional<QByteArray> oku(const QString& yol) = 0;     // small file; none when unreadable
    virtual QStringList liste(const QString& klasor) = 0;              // entry names; empty when missing
    virtual bool varMi(const QString& yol) = 0;
    virtual QString gercekYol(const QString& yol) { return yol; }     // symbolic links resolved
};

// The machine itself; kok is the file-system root it looks under.
std::shared_ptr<DiskErisimi> LinuxDiskErisimi(const QString& kok = QStringLiteral("/"));

// The layer in force; tests replace it, nullptr restores the machine's.
std::shared_ptr<DiskErisimi> diskErisimi();
void DiskErisimiKur(std::shared_ptr<DiskErisimi> e);

// Whole disks of the machine under /sys/block, in natural name order (nvme0n1, sda, sdb, vda):
// a device behind them, not removable or hidden, no loop, ram, device-mapper, md, optical,
// floppy or network block device. Entry n is "PhysicalDrive" n.
QStringList TamDiskler(DiskErisimi& e);

// A text attribute of sysfs: up to the first NUL, line end removed.
QByteArray OzellikMetni(const QByteArray& b);

} // namespace mivo
