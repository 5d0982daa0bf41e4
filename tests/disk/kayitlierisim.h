/*
 * Answers the disk access interface from maps a test fills in. File reads, listings and existence
 * come from the recorded files and folders; opening succeeds only for listed nodes. An ioctl finds
 * its reply under the open node's path plus a key derived from the request. A test describes disks
 * with disk() and replies with yanit(), then runs the code under test. It can then read gunluk for
 * each call in order and sonCdb for the last SCSI command block. Handles come from a counter and
 * are remembered until kapat.
 */
#pragma once
// A disk access layer that answers from recorded data: sysfs and udev files, device
// nodes that open or refuse, and the answers of HDIO and SG_IO calls per node.
#include "login/diskerisimi.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <linux/hdreg.h>
#include <scsi/sg.h>

struct KayitliErisim : mivo::DiskErisimi {
    // One recorded reply. For SG_IO the default status 0x50 is reported to the caller as status 0.
    struct Cevap {
        int hata = 0;             // errno the call fails with
        QByteArray veri;          // data handed back
        uint8_t durum = 0x50;     // HDIO: ATA status register; SG_IO: SCSI status
        QByteArray sense;
        Cevap(int h = 0, QByteArray v = {}, uint8_t d = 0x50, QByteArray s = {})
            : hata(h), veri(std::move(v)), durum(d), sense(std::move(s)) {}
    };
    // A file's parent folders exist through the path prefix alone, as liste and varMi show.
    QMap<QString, QByteArray> dosya;
    // Folders that hold no recorded file but must still be listed or found.
    QSet<QString> klasor;
    QSet<QString> dugum;                 // nodes that open
    QMap<QString, int> acilmaz;          // nodes that refuse with errno
    QMap<QString, QString> bag;          // symbolic links
    QMap<QString, Cevap> cevap;          // "<node> HDIO_DRIVE_CMD|HDIO_GET_IDENTITY|ATA16|INQUIRY|VPD80"
    QStringList gunluk;
    QByteArray sonCdb;                   // the last SG_IO command block
    QMap<int, QString> acik;
    // The first handle is 3. Each successful open takes the next number, and numbers are never
    // reused.
    int sonraki = 3;

    int ac(const QString& yol, int) override
    {
        gunluk << QStringLiteral("ac ") + yol;
        // Every attempt is logged, even a failed one. A refusal in acilmaz wins over dugum and
        // comes back as a negative errno, and an unknown node gives -ENOENT.
        if (acilmaz.contains(yol)) return -acilmaz[yol];
        if (!dugum.contains(yol)) return -ENOENT;
        acik[sonraki] = yol;
        return sonraki++;
    }
    int ioctl(int fd, unsigned long istek, void* arg) override
    {
        // A handle that is not open gives an empty path, so its key finds no reply and the call
        // fails with ENOTTY.
        const QString yol = acik.value(fd);
        QString anahtar;
        auto* h = static_cast<sg_io_hdr_t*>(arg);
        if (istek == HDIO_DRIVE_CMD) anahtar = QStringLiteral("HDIO_DRIVE_CMD");
        else if (istek == HDIO_GET_IDENTITY) anahtar = QStringLiteral("HDIO_GET_IDENTITY");
        else if (istek == SG_IO) {
            const uint8_t* c = h->cmdp;
            sonCdb = QByteArray(reinterpret_cast<const char*>(c), h->cmd_len);
            // The key comes from the command block. Opcode 0x85 gives ATA16. Opcode 0x12 with the
            // low bit of byte 1 set gives VPD plus the page in two hex digits, so page 0x80 gives
            // VPD80. A plain 0x12 gives INQUIRY, and any other opcode gives SCSI.
            anahtar = c[0] == 0x85 ? QStringLiteral("ATA16")
                : (c[0] == 0x12 && (c[1] & 1)) ? QStringLiteral("VPD%1").arg(c[2], 2, 16, QLatin1Char('0'))
                : c[0] == 0x12 ? QStringLiteral("INQUIRY") : QStringLiteral("SCSI");
        }
        gunluk << yol + QLatin1Char(' ') + anahtar;
        const auto it = cevap.constFind(yol + QLatin1Char(' ') + anahtar);
        if (it == cevap.constEnd()) return -ENOTTY;
        const Cevap& c = *it;
        if (istek == HDIO_DRIVE_CMD) {
            auto* a = static_cast<uint8_t*>(arg);
            // The status goes into byte 0 before the error check, so a failing command still
            // reports its status register. Data follows the 4-byte header and is cut at 512 bytes.
            a[0] = c.durum;
            if (c.hata) return -c.hata;
            std::memcpy(a + 4, c.veri.constData(), std::min<size_t>(512, c.veri.size()));
            return 0;
        }
        if (c.hata) return -c.hata;
        if (istek == HDIO_GET_IDENTITY) {
            std::memcpy(arg, c.veri.constData(), std::min<size_t>(512, c.veri.size()));
            return 0;
        }
        // Copies the smaller of the buffer and the recorded data; resid is what stays unfilled. A
        // 96-byte buffer with 36 recorded bytes gives resid 60.
        const int n = std::min<int>(int(h->dxfer_len), int(c.veri.size()));
        std::memcpy(h->dxferp, c.veri.constData(), size_t(n));
        h->resid = int(h->dxfer_len) - n;
        h->status = c.durum == 0x50 ? 0 : c.durum;
        h->host_status = h->driver_status = 0;
        // Sense data is cut to the caller's mx_sb_len, and sb_len_wr reports how much was written.
        const int s = std::min<int>(h->mx_sb_len, int(c.sense.size()));
        std::memcpy(h->sbp, c.sense.constData(), size_t(s));
        h->sb_len_wr = uint8_t(s);
        return 0;
    }
    void kapat(int fd) override { acik.remove(fd); }
    std::optional<QByteArray> oku(const QString& yol) override
    {
        if (!dosya.contains(yol)) return std::nullopt;
        return dosya[yol];
    }
    // Gives the names directly under k, taken from both files and folders, each name once and
    // sorted. With /sys/block/sda/size and the folder /sys/block/sda/device recorded,
    // liste("/sys/block") gives "sda".
    QStringList liste(const QString& k) override
    {
        QSet<QString> s;
        const QString on = k + QLatin1Char('/');
        auto ekle = [&](const QString& yol) {
            if (yol.startsWith(on)) s.insert(yol.mid(on.size()).section(QLatin1Char('/'), 0, 0));
        };
        for (auto it = dosya.cbegin(); it != dosya.cend(); ++it) ekle(it.key());
        for (const QString& y : klasor) ekle(y);
        QStringList l(s.begin(), s.end());
        std::sort(l.begin(), l.end());
        return l;
    }
    bool varMi(const QString& yol) override
    {
        if (dosya.contains(yol) || klasor.contains(yol) || dugum.contains(yol)) return true;
        const QString on = yol + QLatin1Char('/');
        return std::any_of(dosya.keyBegin(), dosya.keyEnd(), [&](const QString& k) { return k.startsWith(on); })
            || std::any_of(klasor.begin(), klasor.end(), [&](const QString& k) { return k.startsWith(on); });
    }
    // Follows one recorded link; a path with no link comes back unchanged.
    QString gercekYol(const QString& yol) override { return bag.value(yol, yol); }

    // A whole disk in sysfs with its node.
    void disk(const QString& ad, qulonglong sektor512, const QByteArray& model = {}, const QByteArray& rev = {},
              const QByteArray& seri = {}, const QByteArray& serialDosyasi = QByteArrayLiteral("/device/serial"))
    {
        const QString s = QStringLiteral("/sys/block/") + ad;
        dosya[s + QStringLiteral("/size")] = QByteArray::number(sektor512) + '\n';
        dosya[s + QStringLiteral("/removable")] = "0\n";
        dosya[s + QStringLiteral("/queue/logical_block_size")] = "512\n";
        // The minor number is the count of files recorded so far. Each call adds at least four
        // files, so disks added one after another get different numbers.
        dosya[s + QStringLiteral("/dev")] = "8:" + QByteArray::number(int(dosya.size())) + '\n';
        klasor.insert(s + QStringLiteral("/device"));
        if (!model.isEmpty()) dosya[s + QStringLiteral("/device/model")] = model + '\n';
        if (!rev.isEmpty()) dosya[s + QStringLiteral("/device/rev")] = rev + '\n';
        if (!seri.isEmpty()) dosya[s + QString::fromLatin1(serialDosyasi)] = seri + '\n';
        dugum.insert(QStringLiteral("/dev/") + ad);
    }
    // The key uses the same "<node> <key>" form that ioctl looks up, e.g. "/dev/sda INQUIRY".
    void yanit(const QString& dugumAdi, const char* anahtar, Cevap c) { cevap[dugumAdi + QLatin1Char(' ') + QLatin1String(anahtar)] = c; }
};
