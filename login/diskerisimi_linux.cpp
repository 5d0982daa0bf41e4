#include "diskerisimi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace mivo {

namespace {

class LinuxErisim : public DiskErisimi {
public:
    explicit LinuxErisim(QString kok) : fKok(std::move(kok))
    {
        while (fKok.endsWith(QLatin1Char('/'))) fKok.chop(1);
    }
    int ac(const QString& yol, int bayraklar) override
    {
        int fd;
        do fd = ::open(QFile::encodeName(tam(yol)).constData(), bayraklar | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        return fd < 0 ? -errno : fd;
    }
    int ioctl(int fd, unsigned long istek, void* arg) override
    {
        int r;
        do r = ::ioctl(fd, istek, arg);
        while (r < 0 && errno == EINTR);
        return r < 0 ? -errno : 0;
    }
    void kapat(int fd) override { ::close(fd); }
    std::optional<QByteArray> oku(const QString& yol) override
    {
        QFile f(tam(yol));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
        QByteArray b = f.read(1 << 20);
        if (f.error() != QFileDevice::NoError) return std::nullopt;
        return b;
    }
    QStringList liste(const QString& klasor) override
    {
        return QDir(tam(klasor)).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    bool varMi(const QString& yol) override { return QFileInfo::exists(tam(yol)); }
    QString gercekYol(const QString& yol) override
    {
        const QString g = QFileInfo(tam(yol)).canonicalFilePath();
        if (g.isEmpty()) return yol;
        return fKok.isEmpty() ? g : (g.startsWith(fKok + QLatin1Char('/')) ? g.mid(fKok.size()) : yol);
    }

private:
    QString tam(const QString& yol) const { return fKok + yol; }
    QString fKok;
};

std::mutex gKilit;
std::shared_ptr<DiskErisimi>& gErisim()
{
    static std::shared_ptr<DiskErisimi> e = LinuxDiskErisimi();
    return e;
}

// Digit runs compare by value, so sda < sdb and nvme2n1 < nvme10n1.
bool dogalSira(const QString& a, const QString& b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int i2 = i, j2 = j;
            while (i2 < a.size() && a[i2].isDigit()) ++i2;
            while (j2 < b.size() && b[j2].isDigit()) ++j2;
            const qulonglong x = a.mid(i, i2 - i).toULongLong(), y = b.mid(j, j2 - j).toULongLong();
            if (x != y) return x < y;
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

} // namespace

std::shared_ptr<DiskErisimi> LinuxDiskErisimi(const QString& kok)
{
    return std::make_shared<LinuxErisim>(kok == QLatin1String("/") ? QString() : kok);
}

std::shared_ptr<DiskErisimi> diskErisimi()
{
    std::lock_guard<std::mutex> g(gKilit);
    return gErisim();
}

void DiskErisimiKur(std::shared_ptr<DiskErisimi> e)
{
    std::lock_guard<std::mutex> g(gKilit);
    gErisim() = e ? std::move(e) : LinuxDiskErisimi();
}

QByteArray OzellikMetni(const QByteArray& b)
{
    QByteArray x = b;
    const int nul = x.indexOf('\0');
    if (nul >= 0) x.truncate(nul);
    while (x.endsWith('\n') || x.endsWith('\r')) x.chop(1);
    return x;
}

QStringList TamDiskler(DiskErisimi& e)
{
    static const char* const sanal[] = {"loop", "ram", "zram", "dm-", "md", "sr", "fd", "nbd", "drbd", "rbd"};
    QStringList l;
    for (const QString& ad : e.liste(QStringLiteral("/sys/block"))) {
        if (std::any_of(std::begin(sanal), std::end(sanal), [&](const char* s) { return ad.startsWith(QLatin1String(s)); }))
            continue;
        const QString d = QStringLiteral("/sys/block/") + ad;
        if (!e.varMi(d + QStringLiteral("/device"))) continue;
        const auto bayrak = [&](const char* dosya) {
            return OzellikMetni(e.oku(d + QLatin1String(dosya)).value_or(QByteArray())).trimmed() == "1";
        };
        if (bayrak("/removable") || bayrak("/hidden")) continue;
        l << ad;
    }
    std::sort(l.begin(), l.end(), dogalSira);
    return l;
}

} // namespace mivo
