// import KIND FILE: a file of the dealer's accounting program into the database, with its progress.
#include "dealer/commands/komutlar.h"
#include "dealer/import/aktarim.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace dealer {

namespace {

// On a terminal the rows done, the share and the pace, at most five times a second.
struct Ilerleme {
    // Decided once, when the object is built: with output redirected nothing is ever printed, so a
    // file or pipe gets no carriage-return lines.
    bool terminal = ::isatty(STDOUT_FILENO);
    // t times the whole run, for the pace; son times the gap since the last printed line, for the
    // five-a-second limit.
    QElapsedTimer t, son;
    bool yazildi = false;
    Ilerleme()
    {
        t.start();
        son.start();
    }
    void adim(qint64 i, qint64 toplam)
    {
        // A call comes less than 200 ms after the last line is skipped unless it is the last row,
        // so the final count always shows. Example: i = 500 of 1000 at 150 ms is skipped, while i
        // = 1000 is printed whatever the gap.
        if (!terminal || (son.elapsed() < 200 && i < toplam)) return;
        son.restart();
        yazildi = true;
        // At least 1 ms keeps the pace finite: 2500 rows after 500 ms gives 2500 / 0.5 = 5000
        // rows/s.
        const double s = qMax<qint64>(1, t.elapsed()) / 1000.0;
        // With toplam at 0 the share reads 100. "\r" rewrites the same line, and the trailing
        // spaces cover what a longer earlier line left.
        std::printf("\r%lld / %lld rows  %3d %%  %.0f rows/s   ", i, toplam, int(toplam ? i * 100 / toplam : 100), i / s);
        std::fflush(stdout);
    }
    void bitir()
    {
        // Blanks the progress line with 60 spaces and returns to its start, so the messages that
        // follow begin on an empty line. Nothing happens when no line was ever printed.
        if (yazildi) std::printf("\r%60s\r", "");
    }
};

int aktar(const VeritabaniAyari& vt, const Okunan& a)
{
    // Both positionals are required by the command's description, so the kind and the file are
    // present by the time this runs.
    const QStringList konum{a.konum(0), a.konum(1)};
    AktarimSecenekleri secenek;
    secenek.deneme = a.var("--dry-run");
    secenek.eksikleriPasif = a.var("--passive-missing");
    // Usage faults return 2. A file that fails to import returns 1.
    if (!aktarimTurleri().contains(konum[0])) {
        std::fprintf(stderr, "import: KIND FILE, KIND one of %s\n", qPrintable(aktarimTurleri().join(QStringLiteral(", "))));
        return 2;
    }
    const QByteArray tur = konum[0].toLatin1();
    if (secenek.eksikleriPasif && tur != "stocks") {
        std::fprintf(stderr, "import: --passive-missing is for stocks only\n");
        return 2;
    }
    QElapsedTimer sure;
    sure.start();
    Ilerleme ilerleme;
    // The lambda holds ilerleme by reference; it is used only during the dosyaAktar call below,
    // while ilerleme is alive.
    secenek.ilerleme = [&](qint64 i, qint64 n) { ilerleme.adim(i, n); };
    const AktarimSonucu r = dosyaAktar(vt, konum[0], konum[1], secenek);
    // Cleared before any message, so errors and the summary do not run on from the progress line.
    ilerleme.bitir();
    // What the dealer reads is Turkish, as on the console.
    if (!r.bilinmeyenKolonlar.isEmpty())
        std::fprintf(stderr, "aktarım %s: tanınmayan kolonlar atlandı: %s\n", tur.constData(),
                     r.bilinmeyenKolonlar.join(QStringLiteral(", ")).toUtf8().constData());
    if (!r.hata.isEmpty()) {
        std::fprintf(stderr, "%s\naktarım %s: hiçbir şey değişmedi\n", r.hata.toUtf8().constData(), tur.constData());
        return 1;
    }
    // Each problem is prefixed with the file name alone, without its directory.
    if (!r.basarili) {
        const QByteArray ad = QFileInfo(konum[1]).fileName().toUtf8();
        for (const AktarimSorunu& x : r.sorunlar) std::fprintf(stderr, "%s: %s\n", ad.constData(), sorunYazisi(x).toUtf8().constData());
        std::fprintf(stderr, "aktarım %s: %lld sorun; hiçbir şey değişmedi\n", tur.constData(), qlonglong(r.sorunlar.size()));
        return 1;
    }
    if (secenek.deneme) {
        for (const AdDegisimi& d : r.adDegisenler)
            std::printf("satır %d, %s: ad \"%s\" → \"%s\"\n", d.satir, d.anahtar.toUtf8().constData(), d.eski.toUtf8().constData(),
                        d.yeni.toUtf8().constData());
        // adDegisen counts every name change, while adDegisenler may hold fewer; the rest are
        // reported only as a number.
        if (r.adDegisen > r.adDegisenler.size())
            std::printf("… ve %lld ad daha değişiyor\n", qlonglong(r.adDegisen - r.adDegisenler.size()));
    }
    const double sn = qMax<qint64>(1, sure.elapsed()) / 1000.0;
    // Numbers in the Turkish form with a decimal comma, e.g. 12.5 seconds prints as "12,5".
    auto ondalik = [](double x, int basamak) { return QString::number(x, 'f', basamak).replace(QLatin1Char('.'), QLatin1Char(',')); };
    const char* deneme = secenek.deneme ? " (deneme, hiçbir şey değişmedi)" : "";
    // order-states reports no new rows, only changed and unchanged orders, and no rows per second.
    if (tur == "order-states")
        std::printf("aktarım order-states%s: %lld satır: değişen %lld, aynı %lld sipariş, %s sn\n", deneme, r.satirlar, r.degisen, r.ayni,
                    qPrintable(ondalik(sn, 1)));
    else
        std::printf("aktarım %s%s: %lld satır: yeni %lld, değişen %lld, aynı %lld%s, %s sn (saniyede %s satır)\n", tur.constData(), deneme,
                    r.satirlar, r.yeni, r.degisen, r.ayni,
                    secenek.eksikleriPasif ? qPrintable(QStringLiteral(", pasif %1").arg(r.pasif)) : "", qPrintable(ondalik(sn, 1)),
                    qPrintable(ondalik(r.satirlar / sn, 0)));
    return 0;
}

KomutKaydi aktarimKaydi({"import", "a file of the accounting program into the database: all of it, or nothing when it has a fault",
                         {{"KIND", SecenekTuru::Metin, "", true,
                           "reps, customers, stocks, movements, invoice-lines, collection-lines, order-states, delivery-kinds, carriers"},
                          {"FILE", SecenekTuru::Metin, "", true, "CSV (; or ,) or .xlsx, headers in the first row"}},
                         {{"--dry-run", SecenekTuru::Bayrak, "", false, "check and compare only; nothing changes"},
                          {"--passive-missing", SecenekTuru::Bayrak, "", false, "stocks: make those the file leaves out passive"}}},
                        aktar);

} // namespace

} // namespace dealer
