// The folders and browser places of a Linux desktop.
#include "klasorler.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mivo {

KlasorKaynaklari LinuxKlasorKaynaklari()
{
    KlasorKaynaklari k;
    // The shared configuration root, not a folder named after the application; VeriKlasoru adds
    // its own folder beneath it.
    k.veriKoku = [] { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); };
    k.belgeler = [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); };
    k.evKlasoru = [] { return QDir::homePath(); };
    // Only regular files count, so a folder with a browser's name is not taken.
    k.dosyaVar = [](const QString& y) { return QFileInfo(y).isFile(); };
    k.masaustu = [] { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); };
    k.aramaYolu = [] { return qEnvironmentVariable("PATH"); };
    return k;
}

KlasorKaynaklari MakineKlasorKaynaklari() { return LinuxKlasorKaynaklari(); }

QString ChromeYolu()
{
    // A copy of the sources in force, so a test's dosyaVar, home folder and PATH decide every
    // candidate.
    const auto k = klasorKaynaklari();
    // Without dosyaVar no candidate can be checked, so the answer is empty.
    if (!k.dosyaVar) return {};
    QStringList adaylar = {QStringLiteral("/usr/bin/google-chrome-stable"), QStringLiteral("/usr/bin/google-chrome"),
                           QStringLiteral("/opt/google/chrome/chrome"), QStringLiteral("/usr/bin/chromium"),
                           QStringLiteral("/usr/bin/chromium-browser"), QStringLiteral("/snap/bin/chromium")};
    // The candidates under the home folder are added only when a home folder is known.
    const QString ev = k.evKlasoru ? k.evKlasoru() : QString();
    if (!ev.isEmpty()) {
        adaylar << ev + QStringLiteral("/.local/bin/google-chrome")
                << ev + QStringLiteral("/.local/share/flatpak/exports/bin/com.google.Chrome");
    }
    // Then whatever the user's PATH names, as a shell would find it.
    const QString yol = k.aramaYolu ? k.aramaYolu() : QString();
    for (const QString& d : yol.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!d.startsWith(QLatin1Char('/'))) continue;   // a relative entry depends on the working folder
        for (const char* ad : {"google-chrome-stable", "google-chrome", "chromium", "chromium-browser"})
            adaylar << QDir(d).filePath(QString::fromLatin1(ad));
    }
    // Fixed places come first, then the home-folder ones, then PATH order. The first existing file
    // wins, so a browser under /usr/bin beats one listed earlier on the user's PATH.
    for (const QString& a : adaylar)
        if (k.dosyaVar(a)) return a;
    return {};
}

// There is no Internet Explorer here, so the version is always 0.
int IEVersiyonu() { return 0; }

} // namespace mivo
