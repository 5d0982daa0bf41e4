// The folders and browser places of a Windows desktop: the shell's known folders, Chrome's
// usual places and Internet Explorer's file version.
#include "klasorler.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <windows.h>
#include <shlobj.h>

namespace mivo {

namespace {

// Asks the shell for a folder by its CSIDL into a MAX_PATH buffer, and turns backslashes into '/'
// so callers see the same separators as on Linux. A failing call gives an empty string.
QString kabukKlasoru(int csidl)
{
    wchar_t yol[MAX_PATH] = {0};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, yol))) return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(yol));
}

// Empty when the name cannot be read. The buffer size goes in through boy, and the call updates
// it.
QString windowsKullanicisi()
{
    wchar_t ad[257] = {0};
    DWORD boy = 257;
    return GetUserNameW(ad, &boy) ? QString::fromWCharArray(ad) : QString();
}

} // namespace

KlasorKaynaklari MakineKlasorKaynaklari()
{
    KlasorKaynaklari k;
    k.veriKoku = [] { return kabukKlasoru(CSIDL_APPDATA); };   // the roaming application data
    k.belgeler = [] { return kabukKlasoru(CSIDL_PERSONAL); };
    k.evKlasoru = [] { return QDir::homePath(); };
    k.dosyaVar = [](const QString& y) { return QFileInfo(y).isFile(); };
    k.masaustu = [] { return kabukKlasoru(CSIDL_DESKTOPDIRECTORY); };
    k.aramaYolu = [] { return qEnvironmentVariable("PATH"); };
    return k;
}

QString ChromeYolu()
{
    const auto k = klasorKaynaklari();
    if (!k.dosyaVar) return {};
    // Checked in this order, and the first existing file wins. Unlike the Linux build, PATH is not
    // searched.
    const QStringList adaylar = {
        QStringLiteral("C:\\Program Files (x86)\\Google\\Chrome\\Application\\chrome.exe"),
        QStringLiteral("C:\\Program Files (x86)\\Google\\Application\\chrome.exe"),
        QStringLiteral("C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe"),
        QStringLiteral("C:\\Program Files\\Google\\Chrome\\chrome.exe"),
        QStringLiteral("C:\\Users\\") + windowsKullanicisi() + QStringLiteral("\\AppData\\Local\\Google\\Chrome\\Application\\chrome.exe")};
    for (const QString& a : adaylar)
        if (k.dosyaVar(a)) return a;
    return {};
}

int IEVersiyonu()
{
    // The "(x86)" Program Files folder is tried first, then the other one; with neither present
    // the version is 0.
    QString dosya = QStringLiteral("C:\\Program Files (x86)\\Internet Explorer\\IEXPLORE.EXE");
    if (!QFileInfo(dosya).isFile()) dosya = QStringLiteral("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
    if (!QFileInfo(dosya).isFile()) return 0;
    const auto* ad = reinterpret_cast<const wchar_t*>(dosya.utf16());
    DWORD tutamak = 0;
    // A size of 0 means the file has no version block or it could not be read, so the result is 0.
    const DWORD boy = GetFileVersionInfoSizeW(ad, &tutamak);
    if (boy == 0) return 0;
    QByteArray bilgi(int(boy), '\0');
    if (!GetFileVersionInfoW(ad, 0, boy, bilgi.data())) return 0;
    VS_FIXEDFILEINFO* sabit = nullptr;
    UINT uzunluk = 0;
    // The "\\" query asks for the root VS_FIXEDFILEINFO block, which points into bilgi, so bilgi
    // must still be alive when it is read below.
    if (!VerQueryValueW(bilgi.data(), L"\\", reinterpret_cast<void**>(&sabit), &uzunluk) || !sabit) return 0;
    // The high word of the most significant part is the major version: for file version 11.0.x.y
    // the result is 11.
    return int(HIWORD(sabit->dwFileVersionMS));
}

} // namespace mivo
