// mivo-kimlik: prints this computer's identifier, the one the login sends to the
// server, so the dealer's staff can register an account for the computer. With --disk
// it shows what the disk component read and which way answered; with --identify-file
// it decodes a saved identify block the same way.
#include "login/hddinfo.h"
#include "login/kimlik.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <cstdio>
#include <exception>
#ifndef Q_OS_WIN
#include "login/diskerisimi.h"
#endif

using namespace mivo;

namespace {

// Each message goes out as one UTF-8 line on stdout.
void yaz(const QString& s) { std::printf("%s\n", s.toUtf8().constData()); }

// Printed to stdout for --help and to stderr, with exit code 2, for arguments main cannot parse.
const char* kKullanim =
    "usage: mivo-kimlik                                 prints this computer's identifier (one line)\n"
    "       mivo-kimlik --disk [DEVICE] [--method NAME] shows what the disk component reads\n"
    "       mivo-kimlik --identify-file FILE            decodes a saved identify block\n"
#ifdef Q_OS_WIN
    "DEVICE: PhysicalDrive0..7 (default PhysicalDrive0), or a device name such as Scsi0: or C:\n"
#else
    "DEVICE: PhysicalDrive0..7 (the whole disks in /sys/block order; default PhysicalDrive0),\n"
    "        a /dev path or a kernel name (sda).\n"
#endif
    "NAME:   gimAuto (default), gimNT, gimScsi, gim9x, gimByName, gimASPI, gimZeroRights, gimWMI\n"
    "        (the gim prefix may be left out).\n"
    "FILE:   512 raw bytes as the drive sends them, or 256 four-digit hexadecimal words\n"
    "        (the text hdparm --Istdin reads).\n";

QString boyutMetni(int64_t bayt)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return QStringLiteral("%1 bayt (%2 GB, %3 GiB)")
        .arg(tr.toString(qlonglong(bayt)), tr.toString(double(bayt) / 1e9, 'f', 1),
             tr.toString(double(bayt) / (1024.0 * 1024 * 1024), 'f', 1));
}

// The whole disks by drive number (kernel names); Windows numbers its drives itself.
QStringList diskAdlari()
{
#ifdef Q_OS_WIN
    // With an empty list on Windows, a name that isn't PhysicalDriveN never gets a number and goes
    // to the by-name path.
    return {};
#else
    return TamDiskler(*diskErisimi());
#endif
}

// An empty field shows as "(boş)". Any other value is quoted, so the padding spaces of fixed-width
// fields stay visible.
QString metin(const QString& s) { return s.isEmpty() ? QStringLiteral("(boş)") : QLatin1Char('"') + s + QLatin1Char('"'); }

// Shared by diskGoster and dosyaCoz, so a read disk and a decoded file print the same fields.
void alanlariYaz(const THDDInfo& h)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    yaz(QStringLiteral("Model:      ") + metin(h.Model()));
    yaz(QStringLiteral("Seri:       ") + metin(h.Serial()));
    yaz(QStringLiteral("Revizyon:   ") + metin(h.Revision()));
    yaz(QStringLiteral("Tür:        %1 (%2)")
            .arg(TurAdi(h.HDDType()), h.isIDE() ? QStringLiteral("ATA kimlik düzeni") : QStringLiteral("SCSI verisi")));
    yaz(QStringLiteral("Geometri:   %1 silindir, %2 kafa, %3 sektör/iz, %4 bayt/sektör, %5 bayt/iz")
            .arg(h.CylsTotal()).arg(h.HeadTotal()).arg(h.SPT()).arg(h.BPS()).arg(h.BPT()));
    yaz(QStringLiteral("LBA sektör: ") + tr.toString(uint(h.LBASectors())));
    yaz(QStringLiteral("Boyut:      ") + boyutMetni(h.Size()));
    yaz(QStringLiteral("Tampon:     %1 bayt, ECC %2 bayt").arg(tr.toString(uint(h.BufSize()))).arg(h.ECC()));
}

// Turns the device argument into a drive number 0 to 7 when it can, picks the reading way and
// reads. It prints every attempt and returns 0 when a way read the disk. It returns 1 when none
// did, and 2 when the chosen way needs a drive number it can't get.
int diskGoster(const QString& aygitArg, TGetInfoMethod yol)
{
    THDDInfo h;
    h.SetMethod(yol);
    const QString aygit = aygitArg.isEmpty() ? QStringLiteral("PhysicalDrive0") : aygitArg;
    // Only a single digit 0 to 7 matches, in any case, so "physicaldrive3" gives 3 and
    // "PhysicalDrive8" falls to the name lookup.
    static const QRegularExpression fiziksel(QStringLiteral("^physicaldrive([0-7])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = fiziksel.match(aygit);
    const QStringList diskler = diskAdlari();
    int n = m.hasMatch() ? m.captured(1).toInt() : -1;
    if (n < 0) {
        // A /dev path or kernel name is looked up among the whole disks; indexOf gives -1 when
        // it's absent. A position past 7 counts as unnumbered too.
        const QString kisa = aygit.startsWith(QLatin1String("/dev/")) ? aygit.mid(5) : aygit;
        n = int(diskler.indexOf(kisa));
        if (n > 7) n = -1;
    }
    // A numbered way given explicitly stops here with 2. gimAuto switches to the by-name way
    // instead.
    if (n < 0 && yol != gimByName) {
        if (yol != gimAuto) {
            yaz(QStringLiteral("%1 bir sürücü numarasıyla okur; %2 PhysicalDrive0-7 arasında değil. "
                               "Adla okumak için: --method gimByName").arg(YolAdi(yol), aygit));
            return 2;
        }
        h.SetMethod(gimByName);   // not one of the numbered disks: only the by-name way reads it
    }
#ifndef Q_OS_WIN
    yaz(QStringLiteral("Diskler:    ") + (diskler.isEmpty() ? QStringLiteral("(yok)") : diskler.join(QStringLiteral(", "))));
#endif
#ifdef Q_OS_WIN
    if (n >= 0)
        yaz(QStringLiteral("Aygıt:      PhysicalDrive%1").arg(n));
#else
    // A number past the listed disks is still read, with only a note that no such disk exists.
    if (n >= 0)
        yaz(QStringLiteral("Aygıt:      PhysicalDrive%1 (%2)")
                .arg(n).arg(n < diskler.size() ? QStringLiteral("/dev/") + diskler[n] : QStringLiteral("böyle bir disk yok")));
#endif
    else
        yaz(QStringLiteral("Aygıt:      ") + aygit);
    // Method() is read after a possible switch, so an automatic fallback shows as gimByName.
    yaz(QStringLiteral("Yol:        ") + YolAdi(h.Method()));
    QString hataMetni;
    // A read that no way completes comes out of SetDrive or SetDeviceName as an exception.
    // Catching it here lets the attempts print before the error.
    try {
        if (n >= 0) h.SetDrive(TDrive(n));
        else h.SetDeviceName(aygit);
    } catch (const std::exception& x) {
        hataMetni = QString::fromUtf8(x.what());
    }
    // Empty text after a way means that way read the disk.
    for (const auto& d : h.Denemeler())
        yaz(QStringLiteral("  %1: %2").arg(YolAdi(d.first), d.second.isEmpty() ? QStringLiteral("okudu") : d.second));
    int sonuc = 0;
    if (!hataMetni.isEmpty()) {
        yaz(QStringLiteral("Okunamadı:  ") + hataMetni);
        sonuc = 1;
    } else {
        yaz(QStringLiteral("Okuyan yol: ") + YolAdi(h.SonYol()));
        alanlariYaz(h);
    }
    // The computer identifier is added only when no device was named.
    if (aygitArg.isEmpty()) yaz(QStringLiteral("Bilgisayar kimliği: ") + metin(BilgisayarIdAl()));
    return sonuc;
}

// Reads at most 1 MiB (1 << 20 bytes) and hands it to KimlikDosyasiOku. An empty result there is
// an error with its reason. The block is then decoded without touching any device.
int dosyaCoz(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        yaz(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(yol, f.errorString()));
        return 1;
    }
    const QByteArray icerik = f.read(1 << 20);
    QString hata;
    const QByteArray ham = KimlikDosyasiOku(icerik, &hata);
    if (ham.isEmpty()) {
        yaz(QStringLiteral("Kimlik verisi okunamadı: ") + hata);
        return 1;
    }
    THDDInfo h;
    h.KimlikVerisiCoz(ham);
    alanlariYaz(h);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.isEmpty()) {
        yaz(BilgisayarIdAl());
        return 0;
    }
    if (a[0] == QLatin1String("--help") || a[0] == QLatin1String("-h")) {
        std::fputs(kKullanim, stdout);
        return 0;
    }
    // --identify-file needs exactly one more argument; any other count ends in the usage text and
    // 2.
    if (a[0] == QLatin1String("--identify-file") && a.size() == 2) return dosyaCoz(a[1]);
    if (a[0] == QLatin1String("--disk")) {
        QString aygit;
        TGetInfoMethod yol = gimAuto;
        // --method takes the next argument and the first argument without "--" is the device. A
        // second device, an unknown flag, or --method with nothing after it gives the usage text
        // and 2.
        for (int i = 1; i < a.size(); ++i) {
            if (a[i] == QLatin1String("--method") && i + 1 < a.size()) {
                if (!YolAdiCoz(a[++i], &yol)) {
                    std::fprintf(stderr, "unknown method: %s\n%s", a[i].toUtf8().constData(), kKullanim);
                    return 2;
                }
            } else if (aygit.isEmpty() && !a[i].startsWith(QLatin1String("--"))) {
                aygit = a[i];
            } else {
                std::fputs(kKullanim, stderr);
                return 2;
            }
        }
        return diskGoster(aygit, yol);
    }
    std::fputs(kKullanim, stderr);
    return 2;
}
