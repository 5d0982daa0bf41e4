// The published setup program, the card-payment demonstration page and the expected version.
#include "surum.h"
#include "komutlar.h"
#include "ortak.h"
#include "sunucu.h"
#include "veritabani.h"
#include "web.h"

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

namespace {

int versiyonKaydet(const VeritabaniAyari& vt, const QStringList& a)
{
    bool ok = false;
    const int v = a.value(0).toInt(&ok);
    if (a.size() != 1 || !ok || v < 0) {
        std::fprintf(stderr, "set-version: one version number is needed (0 clears it)\n");
        return 2;
    }
    // Every client of another version fetches the setup program at its next login and ends: without
    // one published, no customer could work until it is.
    if (v > 0) {
        const QString ad = QStringLiteral(MIVO_KURULUM_ADI);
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
    versiyonAyarla(db, v);
    if (v > 0) std::printf("clients are now expected to run version %d\n", v);
    else std::printf("expected version cleared; each account's own version holds\n");
    return 0;
}
KomutKaydi versiyonKaydi("set-version", "N --files DIR   the program version clients must run (0 clears); the setup "
                                        "program must be in DIR first",
                         versiyonKaydet);

// Files the dealer published into the files folder, by plain name only.
WebKayit programKaydi("/program/", [](const WebIstek& i) {
    WebYanit y;
    const QString ad = i.yol.mid(QStringLiteral("/program/").size());
    const bool duz = !ad.isEmpty() && !ad.contains(QLatin1Char('/')) && !ad.contains(QLatin1Char('\\'))
                     && !ad.startsWith(QLatin1Char('.'));
    const QString klasor = i.ayar ? i.ayar->dosyaKlasoru : QString();
    const QString gercek = duz ? klasordekiDosya(klasor, ad) : QString();
    QFile f(gercek);
    if (gercek.isEmpty() || f.size() > 512LL * 1024 * 1024 || !f.open(QIODevice::ReadOnly)) {
        y.kod = 404;
        y.govde = "not found";
        return y;
    }
    y.icerikTuru = "application/octet-stream";
    y.dosya = gercek;
    y.dosyaBoyu = f.size();
    y.dosyaAdi = ad.toUtf8();
    return y;
});

QByteArray kacis(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

// The client passes on CariDurumVer's text ("42705.44"); the page shows it as a Turkish reader
// expects ("42.705,44 TL"). Anything else is shown as it came.
QString bakiyeMetni(const QString& b)
{
    static const QRegularExpression bizim(QStringLiteral("^-?[0-9]{1,15}\\.[0-9]{2}$"));
    if (!bizim.match(b.trimmed()).hasMatch()) return b;
    return fiyatMetni(b.trimmed().toDouble(), QStringLiteral("TL"));   // QString::toDouble: the C form, whatever the locale
}

// A demonstration of the dealer's card page: it shows what it was given and charges nothing.
WebKayit kartKaydi("/zenkart.html", [](const WebIstek& i) {
    WebYanit y;
    y.icerikTuru = "text/html; charset=utf-8";
    auto satir = [&](const char* baslik, const QString& deger) {
        return QByteArray("<tr><th>") + baslik + "</th><td>" + kacis(deger) + "</td></tr>\n";
    };
    y.govde = "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Sanal Pos</title>"
              "<style>body{font-family:Tahoma,sans-serif;margin:40px;color:#434c58}"
              "th{text-align:right;padding:6px 14px}td{padding:6px 14px;font-weight:bold}"
              ".uyari{background:#fff3cd;border:1px solid #e0c36a;padding:12px;margin-bottom:24px}</style></head><body>\n"
              "<div class=\"uyari\">Bu bir tanıtım sayfasıdır: kart bilgisi istenmez ve hiçbir karttan ödeme alınmaz.</div>\n"
              "<h1>Sanal Pos</h1>\n<table>\n"
              + satir("Cari No", i.sorgu.value(QStringLiteral("carino")))
              + satir("Şube", i.sorgu.value(QStringLiteral("sube")))
              + satir("Firma", i.sorgu.value(QStringLiteral("firmasi")))
              + satir("Bakiye", bakiyeMetni(i.sorgu.value(QStringLiteral("bakiye")))) + "</table>\n</body></html>\n";
    return y;
});

} // namespace
} // namespace dealer
