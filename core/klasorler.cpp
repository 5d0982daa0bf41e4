/*
 * Resolves the per-user folders from a replaceable set of source functions, and encodes URLs for
 * the browser. The sources live in one static DegisirKaynak holder, built from
 * MakineKlasorKaynaklari on first use. Each folder function takes the current set through kaynak()
 * and calls the one function it needs; an unset function counts as an unknown folder. UrlKodla
 * splits a URL into head, path, query and fragment, and percent-encodes the path and the query
 * through kodla.
 */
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
    static DegisirKaynak<KlasorKaynaklari> k(MakineKlasorKaynaklari());
    return k;
}
std::shared_ptr<const KlasorKaynaklari> kaynak() { return kaynaklar().Al(); }
} // namespace

KlasorKaynaklari klasorKaynaklari() { return *kaynak(); }

void KlasorKaynaklariKur(KlasorKaynaklari k) { kaynaklar().Kur(std::move(k)); }

QString VeriKlasoru()
{
    const auto k = kaynak();
    // Trailing slashes are stripped so the join yields one separator: "/home/u/.config/" gives
    // "/home/u/.config/velmormivo".
    QString kok = k->veriKoku ? k->veriKoku() : QString();
    while (kok.endsWith(QLatin1Char('/'))) kok.chop(1);
    const QString yol = kok + QStringLiteral("/velmormivo");
    // mkdir makes only the last level. mkpath is tried only when that failed and the root itself
    // is missing. The path is returned whether or not either call succeeded.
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
    // The strip loop stops at size 1, so a lone "/" stays the root instead of becoming empty.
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
    // Unlike the two functions above, a desktop that is unknown or cannot be made raises an
    // exception instead of giving an empty result.
    if (yol.isEmpty() || (!QFileInfo(yol).isDir() && !QDir().mkpath(yol)))
        throw std::runtime_error("Masaüstü klasörü bulunamadı");
    return yol;
}

namespace {
// Percent-encodes the UTF-8 bytes of parca. ASCII letters, digits, "-._~" and the characters in
// serbest stay as they are. Every other byte becomes %XX in upper-case hex, so "ç" becomes
// "%C3%A7" and a space becomes "%20".
QString kodla(const QString& parca, const char* serbest)
{
    QString r;
    for (const char c : parca.toUtf8()) {
        const bool ayrilmamis = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                                || c == '.' || c == '_' || c == '~';
        // The '\0' test is needed because strchr also finds the terminator of serbest, which would
        // let a zero byte through unencoded.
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
    // The fragment is cut off first and appended unencoded at the end.
    if (diyez >= 0) { parca = kalan.mid(diyez); kalan.truncate(diyez); }
    QString sorgu;
    const int soru = kalan.indexOf(QLatin1Char('?'));
    if (soru >= 0) { sorgu = kalan.mid(soru + 1); kalan.truncate(soru); }
    // '/' stays unencoded in the path, and '?', '&' and '=' stay in the query, so their structure
    // survives.
    QString r = bas + kodla(kalan, "/");
    if (soru >= 0) r += QLatin1Char('?') + kodla(sorgu, "?&=");
    return r + parca;
}

} // namespace mivo
