// The expected program version and the setup programs published for the clients to fetch.
#include "dealer/admin/surum.h"
#include "dealer/store/veritabani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace dealer {

QString klasordekiDosya(const QString& klasor, const QString& ad)
{
    // A symbolic link is followed only to a file inside the folder: its real path must lie under the folder's.
    if (klasor.isEmpty() || ad.isEmpty()) return {};
    const QString kok = QDir(klasor).canonicalPath();
    if (kok.isEmpty()) return {};
    const QFileInfo fi(QDir(kok).filePath(ad));
    const QString gercek = fi.canonicalFilePath();
    if (gercek.isEmpty() || !gercek.startsWith(kok + QLatin1Char('/')) || !QFileInfo(gercek).isFile()) return {};
    return gercek;
}

int beklenenVersiyon(Veritabani& db)
{
    return db.tekDeger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar = 'versiyon'")).toString().toInt();
}

QString kurulumAdi() { return QStringLiteral(MIVO_KURULUM_ADI); }

namespace {
// The setups a client may fetch: this build's, and the Windows and Linux clients' own.
QStringList kurulumAdlari()
{
    QStringList l{kurulumAdi()};
    for (const char* ad : {"SMivoOtomotivSetup.exe", "SMivoOtomotivSetup.sh"})
        if (!l.contains(QLatin1String(ad))) l << QString::fromLatin1(ad);
    return l;
}
} // namespace

QStringList YayindakiKurulumlar(const QString& klasor)
{
    QStringList l;
    if (klasor.isEmpty()) return l;
    for (const QString& ad : kurulumAdlari()) {
        const QFileInfo kurulum(QDir(klasor).filePath(ad));
        if (kurulum.isFile() && kurulum.size() > 0) l << ad;
    }
    return l;
}

bool kurulumYayinda(const QString& klasor) { return !YayindakiKurulumlar(klasor).isEmpty(); }

void versiyonAyarla(Veritabani& db, int v)
{
    db.islem([&] {
        db.calistir(QStringLiteral("DELETE FROM ayar WHERE anahtar = 'versiyon'"));
        if (v > 0) db.calistir(QStringLiteral("INSERT INTO ayar (anahtar, deger) VALUES ('versiyon', ?)"), {QString::number(v)});
    });
}

} // namespace dealer
