// Not a test: pictures of every console page, as a staff member's browser shows them (tools/galeri.sh).
//   konsol_gallery FOLDER      (a folder named like 1920x1080 sets the window's size; else 1366x768)
#include "konsolveri.h"
#include "tarayici.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using namespace mivotest;

// Fills a test server with console data, starts it and sends it requests, opens a browser at the
// chosen size, signs in as the console manager and saves one PNG per page into the folder; returns
// 1 if the server or the browser cannot be prepared.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without an argument the pictures go to the current directory; mkpath creates the folder if
    // it is missing.
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(klasor);
    int w = 1366, h = 768;
    // Only the folder's own name is matched, three or four digits per side: ".../shots/1920x1080"
    // gives w 1920 and h 1080, and "shots" keeps 1366x768.
    const auto m = QRegularExpression(QStringLiteral("(\\d{3,4})x(\\d{3,4})")).match(QFileInfo(klasor).fileName());
    if (m.hasMatch()) {
        w = m.captured(1).toInt();
        h = m.captured(2).toInt();
    }
    const TestHesabi hesap{QStringLiteral("PC-GALERI-1")};
    TestSunucu s;
    // The data is prepared before the server starts and the requests are sent after it starts; any
    // failure stops the run before a browser opens.
    if (!konsolVerisiHazirla(s, hesap) || !s.basla() || !konsolTalepleriGonder(s, hesap)) {
        std::fprintf(stderr, "konsol_gallery: the server could not be prepared\n");
        return 1;
    }
    Tarayici t;
    QString neden;
    if (!t.baslat(w, h, neden)) {
        std::fprintf(stderr, "konsol_gallery: %s\n", qPrintable(neden));
        return 1;
    }
    const QString taban = QStringLiteral("http://127.0.0.1:%1").arg(s.konsolPort());
    // Waits 150 ms for the page to settle, then writes the browser's screenshot as
    // konsol-NAME.png; if the file cannot be opened, that picture is skipped without a message.
    auto resim = [&](const QString& ad) {
        QThread::msleep(150);
        QFile f(QDir(klasor).filePath(QStringLiteral("konsol-%1.png").arg(ad)));
        if (f.open(QIODevice::WriteOnly)) f.write(t.ekranGoruntusu());
    };
    t.git(taban + QStringLiteral("/giris"));
    t.yaz(QStringLiteral("input[name=kullanici]"), kKonsolYonetici);
    // The sign-in page is taken with the user name typed and the password field still empty.
    resim(QStringLiteral("giris"));
    t.yaz(QStringLiteral("input[name=sifre]"), kKonsolSifre);
    t.tikla(QStringLiteral("form.giris button[type=submit]"));
    // Gives the sign-in time to finish before the pages are visited.
    QThread::msleep(300);
    const QStringList sayfalar = {"siparisler", "talepler", "mesajlar", "hesaplar", "vadeler", "icerik", "bayi", "aktarim", "surum", "personel", "kayitlar"};
    for (const QString& p : sayfalar) {
        t.git(taban + QLatin1Char('/') + p);
        resim(p);
    }
    t.git(taban + QStringLiteral("/siparisler"));
    // The order page is pictured only if the orders list has a link to an order.
    if (t.tikla(QStringLiteral("a[href^='/siparis?id=']"))) resim(QStringLiteral("siparis"));
    // Dry runs: a customer file with a bad line, and one that renames a stored customer (old and new name).
    QTemporaryDir d;
    // Writes the file into a temporary folder, picks the customers type on the import page, enters
    // the file's path, presses the dry-run button and pictures the result.
    auto deneme = [&](const QString& dosyaAdi, const QByteArray& icerik, const QString& resimAdi) {
        const QString yol = d.filePath(dosyaAdi);
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly)) f.write(icerik);
        f.close();
        t.git(taban + QStringLiteral("/aktarim"));
        t.tikla(QStringLiteral("select[name=tur] option[value='customers']"));
        t.yaz(QStringLiteral("input[name=dosya]"), yol);
        t.tikla(QStringLiteral("button[name=deneme]"));
        resim(resimAdi);
    };
    // In the second data row the indirim column holds words instead of a number, which makes it
    // the bad line.
    deneme(QStringLiteral("cariler.csv"),
           "kod;adi;il;indirim\r\nC900;Deniz Oto;İZMİR;5\r\nC901;Kaya Otomotiv;ANKARA;yüzde on\r\nC902;Ege Parça;AYDIN;0\r\n",
           QStringLiteral("aktarim-deneme"));
    // Uses the test account's own customer code with a new name, so the dry run shows the old and
    // the new name side by side.
    deneme(QStringLiteral("adlar.csv"), "kod;adi\r\n" + hesap.cariKod.toUtf8() + ";ÇAĞDAŞ OTOMOTİV LTD. ŞTİ.\r\n", QStringLiteral("aktarim-adlar"));
    // The log page is filtered to the manager's entries.
    t.git(taban + QStringLiteral("/kayitlar?sayfa=1&personel=") + kKonsolYonetici);
    resim(QStringLiteral("kayitlar-suzgec"));
    std::printf("konsol_gallery: pictures in %s\n", qPrintable(klasor));
    return 0;
}
