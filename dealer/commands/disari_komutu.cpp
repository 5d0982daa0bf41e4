// export-orders: the orders for the dealer's accounting program, marked as they are written.
#include "dealer/admin/siparis_disari.h"
#include "dealer/commands/komutlar.h"
#include "dealer/store/tarih.h"

#include <QSaveFile>
#include <cstdio>
#include <stdexcept>

namespace dealer {

namespace {

int disariVer(const VeritabaniAyari& vt, const Okunan& a)
{
    const bool yeni = a.var("--new");
    // With --since left out the condition is s.id > 0.
    const qint64 sonra = a.tam("--since", 0);
    const QString bicim = a.metin("--format", QStringLiteral("csv")), cikis = a.metin("--out");
    if (bicim != QLatin1String("csv") && bicim != QLatin1String("json") && bicim != QLatin1String("xlsx")) {
        std::fprintf(stderr, "export-orders: --format csv, xlsx or json\n");
        return 2;
    }
#ifndef MIVO_XLSX
    // A build without MIVO_XLSX refuses xlsx here, before any database is opened.
    if (bicim == QLatin1String("xlsx")) {
        std::fprintf(stderr, "export-orders: this build writes no .xlsx\n");
        return 2;
    }
#endif
    // An .xlsx is only ever written to a file, never to standard output.
    if (bicim == QLatin1String("xlsx") && cikis.isEmpty()) {
        std::fprintf(stderr, "export-orders: an .xlsx needs --out FILE\n");
        return 2;
    }

    Veritabani db(vt);
    qint64 siparisSayisi = 0, satirSayisi = 0;
    // With --new the orders are marked in the same transaction that reads them, and the file is in
    // place before it commits: a failure leaves them to the next run (written twice, never lost).
    db.islem([&] {
        siparisSayisi = satirSayisi = 0;
        // On PostgreSQL the lock is held until the transaction ends, so two --new runs one after
        // another cannot both pick the same unmarked orders.
        if (yeni && db.postgres()) db.calistir(QStringLiteral("SELECT pg_advisory_xact_lock(2900290030)"));
        QString kosul = QStringLiteral("s.id > ?");
        // With --new, orders that already have a siparis_aktarim row are left out.
        if (yeni) kosul += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM siparis_aktarim a WHERE a.siparis_id = s.id)");
        const DisariSonucu d = siparisleriYaz(db, kosul, {sonra}, bicim);
        const QByteArray& veri = d.veri;
        const QVector<qint64>& siparisler = d.siparisler;
        siparisSayisi = siparisler.size();
        satirSayisi = d.satirSayisi;
        if (cikis.isEmpty()) {
            // A short write or a failed flush throws, so --new marks nothing for output that did
            // not fully arrive.
            if (std::fwrite(veri.constData(), 1, size_t(veri.size()), stdout) != size_t(veri.size()) || std::fflush(stdout) != 0)
                throw std::runtime_error("export-orders: standard output could not be written");
        } else {
            // QSaveFile replaces the target only on commit(), so a failed write leaves any earlier
            // file as it was.
            QSaveFile f(cikis);
            if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size() || !f.commit())
                throw std::runtime_error(("export-orders: " + cikis + QStringLiteral(" could not be written: ") + f.errorString()).toStdString());
        }
        if (yeni) {
            // Every order of this run is marked with the same time.
            const QString t = simdi();
            for (qint64 id : siparisler) db.calistir(QStringLiteral("INSERT INTO siparis_aktarim (siparis_id, tarih) VALUES (?, ?)"), {id, t});
        }
    });
    // The count goes to standard error, so standard output holds only the exported data.
    std::fprintf(stderr, "export-orders: %lld order(s), %lld line(s)%s\n", siparisSayisi, satirSayisi,
                 yeni ? ", marked exported" : "");
    return 0;
}

KomutKaydi disariKaydi({"export-orders", "the orders with their lines, for the dealer's accounting program", {},
                        {{"--new", SecenekTuru::Bayrak, "", false, "only those not exported yet; marks them exported"},
                         {"--since", SecenekTuru::Tamsayi, "N", false, "only orders after order number N"},
                         {"--format", SecenekTuru::Secim, "csv|xlsx|json", false, "default csv"},
                         {"--out", SecenekTuru::Metin, "FILE", false, "the file to write (default standard output)"}}},
                       disariVer);

} // namespace

} // namespace dealer
