// The identity sources of a Linux machine.
#include "kimlik.h"
#include "diskerisimi.h"
#include "hddinfo.h"
#include "core/degisirkaynak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mivo {

namespace {

// Trailing slashes are dropped from the root, so "/" joined with "/sys/block" gives "/sys/block",
// and "/tmp/t/" gives "/tmp/t/sys/block".
QString yolu(const QString& kok, const QString& alt)
{
    QString k = kok;
    while (k.endsWith(QLatin1Char('/'))) k.chop(1);
    return k + alt;
}

// A missing or unreadable file gives an empty array, which every caller treats as no value. At
// most azami bytes are read.
QByteArray dosyaOku(const QString& yol, qint64 azami = 4096)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(azami);
}

// A text attribute of sysfs: its line end and any NULs removed.
QString ozellikMetni(const QByteArray& b)
{
    // For example, "ABC\n\0junk" becomes "ABC".
    QByteArray x = b;
    const int nul = x.indexOf('\0');
    if (nul >= 0) x.truncate(nul);
    while (x.endsWith('\n') || x.endsWith('\r')) x.chop(1);
    return QString::fromUtf8(x);
}

// Block devices that are disks of the machine, in the disk component's drive order.
QStringList fizikselDiskler(const QString& kok) { return TamDiskler(*LinuxDiskErisimi(kok)); }

// SCSI unit serial number page (0x80): 4 header bytes, byte 3 is the length.
QString vpd80Seri(const QByteArray& b)
{
    // Byte 1 must hold page code 0x80. The length byte is clamped to the bytes actually present,
    // so a header claiming 20 bytes with only 10 following uses 10.
    if (b.size() < 4 || quint8(b[1]) != 0x80) return {};
    const int boy = std::min<int>(quint8(b[3]), b.size() - 4);
    return ozellikMetni(b.mid(4, boy));
}

QString udevSeri(const QString& kok, const QString& majMin)
{
    // The udev record is named b<major:minor> and is read up to 1 MiB. ID_SERIAL_SHORT is
    // preferred, and ID_SERIAL is used when the short form is blank or absent.
    const QByteArray veri = dosyaOku(yolu(kok, QStringLiteral("/run/udev/data/b") + majMin), 1 << 20);
    QString kisa, uzun;
    for (const QByteArray& satir : veri.split('\n')) {
        if (satir.startsWith("E:ID_SERIAL_SHORT=")) kisa = QString::fromUtf8(satir.mid(18));
        else if (satir.startsWith("E:ID_SERIAL=")) uzun = QString::fromUtf8(satir.mid(12));
    }
    return kisa.trimmed().isEmpty() ? uzun : kisa;
}

// /dev/disk/by-id names are <bus>-<model>_<serial>; the serial is the last part.
QString byIdSeri(const QString& kok, const QString& disk)
{
    const QString klasor = yolu(kok, QStringLiteral("/dev/disk/by-id"));
    // Names are sorted, so the first matching link always wins. Partition links and the wwn-,
    // nvme-eui. and nvme-nvme. forms are skipped.
    QStringList adlar = QDir(klasor).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& ad : adlar) {
        if (ad.contains(QLatin1String("-part")) || ad.startsWith(QLatin1String("wwn-"))
            || ad.startsWith(QLatin1String("nvme-eui.")) || ad.startsWith(QLatin1String("nvme-nvme.")))
            continue;
        const QFileInfo fi(klasor + QLatin1Char('/') + ad);
        if (!fi.isSymLink() || QFileInfo(fi.symLinkTarget()).fileName() != disk) continue;
        // For example, "ata-SomeModel_X123" has the body "SomeModel_X123", and the text after the
        // last underscore gives "X123".
        const int tire = ad.indexOf(QLatin1Char('-'));
        const QString govde = tire >= 0 ? ad.mid(tire + 1) : ad;
        const int alt = govde.lastIndexOf(QLatin1Char('_'));
        const QString seri = alt >= 0 ? govde.mid(alt + 1) : govde;
        if (!seri.trimmed().isEmpty()) return seri;
    }
    return {};
}

// Failure is reported through ok so the caller can fall back to sysfs. Only link-layer entries
// with six-byte addresses are kept, each marked as answered. They are then stably sorted by
// interface index to match the sysfs reader's order.
QList<AgAdaptoru> getifaddrsAdaptorleri(bool* ok)
{
    ifaddrs* liste = nullptr;
    *ok = ::getifaddrs(&liste) == 0;
    if (!*ok) return {};
    struct Kayit { int sira; AgAdaptoru a; };
    QList<Kayit> k;
    for (ifaddrs* i = liste; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
        if (ll->sll_halen != 6) continue;   // not a LAN adapter
        AgAdaptoru a;
        a.ad = QString::fromLocal8Bit(i->ifa_name);
        a.cevapVerdi = true;
        a.adres = QByteArray(reinterpret_cast<const char*>(ll->sll_addr), 6);
        k.push_back({ll->sll_ifindex, a});
    }
    ::freeifaddrs(liste);
    std::stable_sort(k.begin(), k.end(), [](const Kayit& x, const Kayit& y) { return x.sira < y.sira; });
    QList<AgAdaptoru> l;
    for (const Kayit& x : k) l << x.a;
    return l;
}

QString kullaniciOku()
{
    passwd pw{};
    passwd* sonuc = nullptr;
    // sysconf can return -1 when it sets no limit; 16384 bytes are used then.
    long boy = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (boy <= 0) boy = 16384;
    QByteArray tampon(int(boy), '\0');
    // An error, or no passwd entry for the effective user, gives an empty name. A found name is
    // capped at 256 characters.
    if (::getpwuid_r(::geteuid(), &pw, tampon.data(), size_t(tampon.size()), &sonuc) != 0 || !sonuc) return {};
    return QString::fromLocal8Bit(pw.pw_name).left(256);
}

QStringList ipv4Coz(const QString& ad)
{
    addrinfo ipucu{};
    ipucu.ai_family = AF_INET;
    ipucu.ai_socktype = SOCK_STREAM;
    addrinfo* sonuc = nullptr;
    // Only IPv4 stream results are asked for. Duplicate addresses are dropped while the resolver's
    // order is kept.
    if (::getaddrinfo(ad.toLocal8Bit().constData(), nullptr, &ipucu, &sonuc) != 0) return {};
    QStringList l;
    for (addrinfo* a = sonuc; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char metin[INET_ADDRSTRLEN] = {0};
        const auto* s = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (::inet_ntop(AF_INET, &s->sin_addr, metin, sizeof metin)) {
            const QString m = QString::fromLatin1(metin);
            if (!l.contains(m)) l << m;
        }
    }
    ::freeaddrinfo(sonuc);
    return l;
}

} // namespace

// Only the first disk from TamDiskler is examined. The tries run in this order: the sysfs serial,
// device/serial, VPD page 0x80, the udev record for its major:minor, and the by-id link name. The
// first non-blank answer is returned; otherwise this throws.
QString LinuxDiskSeriOku(const QString& kok)
{
    const QStringList diskler = fizikselDiskler(kok);
    if (diskler.isEmpty()) throw std::runtime_error("no physical disk");
    const QString ad = diskler.first();
    const QString d = yolu(kok, QStringLiteral("/sys/block/") + ad);
    for (const QString& alt : {QStringLiteral("/serial"), QStringLiteral("/device/serial")}) {
        const QString s = ozellikMetni(dosyaOku(d + alt));
        if (!s.trimmed().isEmpty()) return s;
    }
    const QString vpd = vpd80Seri(dosyaOku(d + QStringLiteral("/device/vpd_pg80")));
    if (!vpd.trimmed().isEmpty()) return vpd;
    const QString majMin = ozellikMetni(dosyaOku(d + QStringLiteral("/dev"))).trimmed();
    if (!majMin.isEmpty()) {
        const QString u = udevSeri(kok, majMin);
        if (!u.trimmed().isEmpty()) return u;
    }
    const QString b = byIdSeri(kok, ad);
    if (!b.isEmpty()) return b;
    throw std::runtime_error("no serial number for the first physical disk");
}

QList<AgAdaptoru> LinuxAdaptorleriSysfs(const QString& kok)
{
    const QString net = yolu(kok, QStringLiteral("/sys/class/net"));
    struct Kayit { int sira; AgAdaptoru a; };
    QList<Kayit> k;
    for (const QString& ad : QDir(net).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QString d = net + QLatin1Char('/') + ad;
        // Interfaces whose addr_len is missing or not 6 are skipped entirely.
        if (ozellikMetni(dosyaOku(d + QStringLiteral("/addr_len"))).trimmed() != QLatin1String("6")) continue;
        AgAdaptoru a;
        a.ad = ad;
        const QStringList parca = ozellikMetni(dosyaOku(d + QStringLiteral("/address"))).trimmed().split(QLatin1Char(':'));
        if (parca.size() == 6) {
            bool hepsi = true;
            for (const QString& p : parca) {
                bool ok = false;
                const uint v = p.toUInt(&ok, 16);
                // A bad part still appends a byte. cevapVerdi then stays false, so MacAdresiAl
                // ignores the entry.
                hepsi = hepsi && ok && v < 256;
                a.adres.append(char(v));
            }
            a.cevapVerdi = hepsi;
        }
        // An unreadable ifindex parses as 0 and sorts first. The stable sort keeps the directory
        // order among equal indexes.
        k.push_back({ozellikMetni(dosyaOku(d + QStringLiteral("/ifindex"))).trimmed().toInt(), a});
    }
    std::stable_sort(k.begin(), k.end(), [](const Kayit& x, const Kayit& y) { return x.sira < y.sira; });
    QList<AgAdaptoru> l;
    for (const Kayit& x : k) l << x.a;
    return l;
}

KimlikKaynaklari LinuxKaynaklari(const QString& kok)
{
    KimlikKaynaklari k;
    // The buffer is zero-filled and one byte longer than the size passed, so a truncated name
    // still ends in a NUL.
    k.hostAdi = [] {
        char b[256] = {0};
        if (::gethostname(b, sizeof b - 1) != 0) return QString();
        return QString::fromLocal8Bit(b);
    };
    k.kullaniciAdi = kullaniciOku;
    k.ipv4Coz = ipv4Coz;
    k.adaptorler = [kok] {
        bool ok = false;
        // getifaddrs is used only for the real root. A prepared tree, or a failing getifaddrs
        // call, reads sysfs under kok instead.
        QList<AgAdaptoru> l = kok == QLatin1String("/") ? getifaddrsAdaptorleri(&ok) : QList<AgAdaptoru>();
        return ok ? l : LinuxAdaptorleriSysfs(kok);
    };
    // kok is captured by value, so the reader keeps its root after LinuxKaynaklari returns.
    k.diskSeri = [kok] { return LinuxDiskSeriOku(kok); };
    k.bilesenSeri = BilesenSeriOku;
    return k;
}

KimlikKaynaklari MakineKaynaklari() { return LinuxKaynaklari(); }

} // namespace mivo
