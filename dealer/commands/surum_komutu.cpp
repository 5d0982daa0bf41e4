// set-version: the program version clients must run, once its setup program is published.
#include "dealer/admin/surum.h"
#include "dealer/commands/komutlar.h"
#include "dealer/store/veritabani.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace dealer {

namespace {

int versiyonKaydet(const VeritabaniAyari& vt, const Okunan& a)
{
    const qint64 v = a.konumTam(0);
    if (v < 0) {
        std::fprintf(stderr, "set-version: one version number is needed (0 clears it)\n");
        return 2;
    }
    // Every client of another version fetches the setup program at its next login and ends: without
    // one published, no customer could work until it is.
    if (v > 0) {
        const QString ad = kurulumAdi();
        const QString klasor = komutDosyaKlasoru();
        if (klasor.isEmpty()) {
            std::fprintf(stderr,
                         "set-version: say where the setup program is published (--files DIR, the folder the server "
                         "serves /program/ from); clients will fetch /program/%s\n",
                         qPrintable(ad));
            return 1;
        }
        const QFileInfo kurulum(QDir(klasor).filePath(ad));
        if (!kurulumYayinda(klasor)) {
            std::fprintf(stderr,
                         "set-version: %s is not published (nor the Windows or Linux setup beside it); copy the setup "
                         "program there first, or every client would fail its update and no customer could log in\n",
                         qPrintable(QDir::toNativeSeparators(kurulum.absoluteFilePath())));
            return 1;
        }
        std::printf("published: %s\n", qPrintable(YayindakiKurulumlar(klasor).join(QStringLiteral(", "))));
    }
    Veritabani db(vt);
    versiyonAyarla(db, int(v));
    if (v > 0) std::printf("clients are now expected to run version %lld\n", v);
    else std::printf("expected version cleared; each account's own version holds\n");
    return 0;
}
// --files is the server's own option, read before the command's.
KomutKaydi versiyonKaydi({"set-version", "the program version clients must run (0 clears); with --files DIR, the setup program must be in DIR first",
                          {{"N", SecenekTuru::Tamsayi, "", true, "the version; 0 clears it"}}, {}},
                         versiyonKaydet);

} // namespace

} // namespace dealer
