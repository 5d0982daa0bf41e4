#include "klasorler.h"
#include "degisirkaynak.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace mivo {

namespace {
DegisirKaynak<KlasorKaynaklari>& kaynaklar()
{
    static DegisirKaynak<KlasorKaynaklari> k(LinuxKlasorKaynaklari());
    return k;
}
std::shared_ptr<const KlasorKaynaklari> kaynak() { return kaynaklar().Al(); }
} // namespace

KlasorKaynaklari LinuxKlasorKaynaklari()
{
    KlasorKaynaklari k;
    k.veriKoku = [] { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); };
    k.belgeler = [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); };
    k.evKlasoru = [] { return QDir::homePath(); };
    k.dosyaVar = [](const QString& y) { return QFileInfo(y).isFile(); };
    k.masaustu = [] { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); };
    k.aramaYolu = [] { return qEnvironmentVariable("PATH"); };
    return k;
}

KlasorKaynaklari klasorKaynaklari() { return *kaynak(); }

void KlasorKaynaklariKur(KlasorKaynaklari k) { kaynaklar().Kur(std::move(k)); }

QString VeriKlasoru()
{
    const auto k = kaynak();
    QString kok = k->veriKoku ? k->veriKoku() : QString();
    while (kok.endsWith(QLatin1Char('/'))) kok.chop(1);
    const QString yol = kok + QStringLiteral("/velmormivo");
    if (!QFileInfo(yol).isDir()) {
        // One level; a fresh account may not have its configuration folder yet, so make that too.
        if (!QDir().mkdir(yol) && !kok.isEmpty() && !QFileInfo(kok).exists()) QDir().mkpath(yol);
    }
    return yol;
}

QString BelgelerKlasoru()
{
    const auto k = kaynak();
    QString yol = k->belgeler ? k->belgeler() : QString();
    while (yol.size() > 1 && yol.endsWith(QLatin1Char('/'))) yol.chop(1);
    if (yol.isEmpty()) return {};
    // Reports and the setup program are saved here, so it has to exist.
    if (!QFileInfo(yol).isDir() && !QDir().mkpath(yol)) return {};
    return yol;
}

QString MasaustuKlasoru()
{
    const auto k = kaynak();
    QString yol = k->masaustu ? k->masaustu() : QString();
    while (yol.size() > 1 && yol.endsWith(QLatin1Char('/'))) yol.chop(1);
    if (yol.isEmpty() || (!QFileInfo(yol).isDir() && !QDir().mkpath(yol)))
        throw std::runtime_error("Masaüstü klasörü bulunamadı");
    return yol;
}

namespace {
QString kodla(const QString& parca, const char* serbest)
{
    QString r;
    for (const char c : parca.toUtf8()) {
        const bool ayrilmamis = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                                || c == '.' || c == '_' || c == '~';
        if (ayrilmamis || (c != '\0' && std::strchr(serbest, c))) r += QLatin1Char(c);
        else r += QStringLiteral("%%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return r;
}
} // namespace

QString UrlKodla(const QString& url)
{
    // Scheme, host and port stay; the path (document name included) and the query are encoded.
    QString bas, kalan = url;
    const int sema = url.indexOf(QStringLiteral("://"));
    if (sema > 0) {
        int son = url.size();
        for (QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
            const int p = url.indexOf(c, sema + 3);
            if (p >= 0) son = std::min(son, p);
        }
        bas = url.left(son);
        kalan = url.mid(son);
    }
    QString parca;
    const int diyez = kalan.indexOf(QLatin1Char('#'));
    if (diyez >= 0) { parca = kalan.mid(diyez); kalan.truncate(diyez); }
    QString sorgu;
    const int soru = kalan.indexOf(QLatin1Char('?'));
    if (soru >= 0) { sorgu = kalan.mid(soru + 1); kalan.truncate(soru); }
    QString r = bas + kodla(kalan, "/");
    if (soru >= 0) r += QLatin1Char('?') + kodla(sorgu, "?&=");
    return r + parca;
}

QString ChromeYolu()
{
    const auto k = kaynak();
    if (!k->dosyaVar) return {};
    QStringList adaylar = {QStringLiteral("/usr/bin/google-chrome-stable"), QStringLiteral("/usr/bin/google-chrome"),
                           QStringLiteral("/opt/google/chrome/chrome"), QStringLiteral("/usr/bin/chromium"),
                           QStringLiteral("/usr/bin/chromium-browser"), QStringLiteral("/snap/bin/chromium")};
    const QString ev = k->evKlasoru ? k->evKlasoru() : QString();
    if (!ev.isEmpty()) {
        adaylar << ev + QStringLiteral("/.local/bin/google-chrome")
                << ev + QStringLiteral("/.local/share/flatpak/exports/bin/com.google.Chrome");
    }
    // Then whatever the user's PATH names, as a shell would find it.
    const QString yol = k->aramaYolu ? k->aramaYolu() : QString();
    for (const QString& d : yol.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!d.startsWith(QLatin1Char('/'))) continue;   // a relative entry depends on the working folder
        for (const char* ad : {"google-chrome-stable", "google-chrome", "chromium", "chromium-browser"})
            adaylar << QDir(d).filePath(QString::fromLatin1(ad));
    }
    for (const QString& a : adaylar)
        if (k->dosyaVar(a)) return a;
    return {};
}

int IEVersiyonu() { return 0; }

} // namespace mivo
