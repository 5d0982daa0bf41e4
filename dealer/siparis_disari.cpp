// mivo-server export-orders: the received orders with their lines, for the dealer's accounting program.
#include "komutlar.h"
#include "siparis_disari.h"
#include "ortak.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>
#ifdef MIVO_XLSX
#include <xlsxwriter.h>
#endif

namespace dealer {

namespace {

// Header names for the CSV and the workbook, and keys for the JSON. The 12 text columns follow the
// query's order, then come the six numbers and the computed "tutar".
const char* const kSutunlar[] = {"siparis", "tarih", "saat", "cari", "cariadi", "veren", "teslim", "kargocinsi", "kargofirma",
                                 "not", "stok", "stokadi", "miktar", "birimfiyat", "indirim1", "indirim2", "indirim3", "kdv",
                                 "tutar"};
// Indices 0 to 11 are texts in Satir::metin. Indices 12 to 18 are the seven numbers in
// Satir::sayilar.
constexpr int kSayiBasi = 12;   // from "miktar" on the columns are numbers

// QString::number ignores the locale and keeps up to 15 significant digits, so 0.1 is written as
// "0.1".
QString sayi(double x) { return QString::number(x, 'g', 15); }   // "1234.5": the same under every locale

// Fields are separated by ";", so a field containing ";", a quote, CR or LF is quoted and its
// quotes are doubled: a"b becomes "a""b". A formula-like cell such as =1+2 becomes "'=1+2".
QString csvAlan(const QString& s0)
{
    // A cell a spreadsheet would take for a formula ("=HYPERLINK(…)", "+", "-", "@", a tab or CR first)
    // is written as text: a leading apostrophe, and quoted.
    static const QString formul = QStringLiteral("=+-@\t\r");
    const bool tehlikeli = !s0.isEmpty() && formul.contains(s0.front());
    const QString s = tehlikeli ? QLatin1Char('\'') + s0 : s0;
    if (!tehlikeli && !s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))
        && !s.contains(QLatin1Char('\r')))
        return s;
    QString r = s;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// metin[0] is the order id as text; sayilar[6] is the computed line amount.
struct Satir {
    qint64 siparis;
    QStringList metin;     // columns before kSayiBasi
    double sayilar[7];
};

} // namespace

// kosul is SQL appended after "l.iptal = 0 AND" over the aliases above, and p holds its
// parameters. csv and json are handled by name. In a build with MIVO_XLSX any other format writes
// a workbook; without it, veri stays empty.
DisariSonucu siparisleriYaz(Veritabani& db, const QString& kosul, const QVariantList& p, const QString& bicim)
{
    DisariSonucu sonuc;
    QSqlQuery q = db.sorgu(
        QStringLiteral("SELECT s.id, s.tarih, s.saat, c.kod, c.adi, s.veren, COALESCE(tc.adi, ''), COALESCE(kc.adi, ''), "
                       "COALESCE(kf.adi, ''), s.musteri_notu, COALESCE(st.kod, ''), l.stokadi, l.miktar, l.birimfiyat, "
                       "l.indirim1, l.indirim2, l.indirim3, l.kdv FROM siparis s JOIN cari c ON c.id = s.cari_id "
                       "LEFT JOIN teslim_cinsi tc ON tc.id = s.teslim_id LEFT JOIN kargo_cinsi kc ON kc.id = s.kargo_cinsi_id "
                       "LEFT JOIN kargo_firma kf ON kf.id = s.kargo_firma_id JOIN siparis_satir l ON l.siparis_id = s.id "
                       "LEFT JOIN stok st ON st.id = l.stok_id WHERE l.iptal = 0 AND ")
            + kosul + QStringLiteral(" ORDER BY s.id, l.id"),
        p);
    QVector<Satir> satirlar;
    while (q.next()) {
        Satir s;
        s.siparis = q.value(0).toLongLong();
        for (int i = 0; i < kSayiBasi; ++i) s.metin << q.value(i).toString();
        for (int i = 0; i < 6; ++i) s.sayilar[i] = q.value(kSayiBasi + i).toDouble();
        // The amount is the quantity times the price after the three discounts, rounded as the
        // client does. VAT is not added in.
        s.sayilar[6] = Yuvarla(s.sayilar[0] * IndirimliFiyat(s.sayilar[1], s.sayilar[2], s.sayilar[3], s.sayilar[4]));
        satirlar << s;
    }
    // All rows are in memory by now, so the query is released before the output is built.
    q.finish();
    QVector<qint64>& siparisler = sonuc.siparisler;
    // Rows come ordered by order id, so comparing with the last id lists each order once.
    for (const Satir& s : satirlar)
        if (siparisler.isEmpty() || siparisler.last() != s.siparis) siparisler << s.siparis;
    sonuc.satirSayisi = satirlar.size();

    QByteArray& veri = sonuc.veri;
    if (bicim == QLatin1String("csv")) {
        // A UTF-8 byte order mark makes spreadsheets read the Turkish letters correctly. Lines end
        // in CRLF.
        veri = "\xEF\xBB\xBF";
        QStringList b;
        for (const char* c : kSutunlar) b << QLatin1String(c);
        veri += b.join(QLatin1Char(';')).toUtf8() + "\r\n";
        for (const Satir& s : satirlar) {
            QStringList r;
            for (const QString& m : s.metin) r << csvAlan(m);
            for (double x : s.sayilar) r << sayi(x);
            veri += r.join(QLatin1Char(';')).toUtf8() + "\r\n";
        }
    } else if (bicim == QLatin1String("json")) {
        QJsonArray dizi;
        QJsonObject sip;
        QJsonArray kalemler;
        // kapat closes the open order, if any, by attaching its lines. Calling it with nothing
        // open does nothing, so it can run before the first order and after the last.
        auto kapat = [&] {
            if (sip.isEmpty()) return;
            sip.insert(QStringLiteral("satirlar"), kalemler);
            dizi.append(sip);
            sip = {};
            kalemler = {};
        };
        for (const Satir& s : satirlar) {
            // A new order object starts whenever the id changes, which relies on the ordering by
            // s.id. Fields 1 to 9 (tarih to not) belong to the order and the rest to its lines.
            if (sip.isEmpty() || sip.value(QStringLiteral("siparis")).toInteger() != s.siparis) {
                kapat();
                sip.insert(QStringLiteral("siparis"), s.siparis);
                for (int i = 1; i < 10; ++i) sip.insert(QLatin1String(kSutunlar[i]), s.metin[i]);
            }
            QJsonObject k;
            k.insert(QStringLiteral("stok"), s.metin[10]);
            k.insert(QStringLiteral("stokadi"), s.metin[11]);
            for (int i = 0; i < 7; ++i) k.insert(QLatin1String(kSutunlar[kSayiBasi + i]), s.sayilar[i]);
            kalemler.append(k);
        }
        kapat();
        // No orders gives an empty JSON array.
        veri = QJsonDocument(dizi).toJson(QJsonDocument::Indented);
    }
#ifdef MIVO_XLSX
    else {
        // libxlsxwriter writes to a path, so a temporary name is reserved, closed, filled by the
        // library and read back. The file is removed when gecici goes out of scope.
        QTemporaryFile gecici;
        gecici.open();
        const QByteArray yol = gecici.fileName().toLocal8Bit();
        gecici.close();
        lxw_workbook* wb = workbook_new(yol.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Siparisler");
        int c = 0;
        for (const char* ad : kSutunlar) worksheet_write_string(ws, 0, lxw_col_t(c++), ad, nullptr);
        int r = 1;
        for (const Satir& s : satirlar) {
            // Here the order id is written as a number, while CSV and JSON write it as given in
            // metin[0] or as an integer.
            worksheet_write_number(ws, lxw_row_t(r), 0, double(s.siparis), nullptr);
            for (int i = 1; i < kSayiBasi; ++i) worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(i), s.metin[i].toUtf8().constData(), nullptr);
            for (int i = 0; i < 7; ++i) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(kSayiBasi + i), s.sayilar[i], nullptr);
            ++r;
        }
        // workbook_close writes the file and frees wb. A failure here throws, which rolls back the
        // --new marking.
        if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("export-orders: the workbook could not be written");
        QFile f(gecici.fileName());
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("export-orders: the workbook could not be read back");
        veri = f.readAll();
    }
#endif
    return sonuc;
}

namespace {

// Exits with 2 on any usage error and 0 after a committed export.
int disariVer(const VeritabaniAyari& vt, const QStringList& a)
{
    bool yeni = false;
    qint64 sonra = 0;
    QString bicim = QStringLiteral("csv"), cikis;
    for (int i = 0; i < a.size(); ++i) {
        bool ok = true;
        if (a[i] == QLatin1String("--new")) yeni = true;
        else if (a[i] == QLatin1String("--since") && i + 1 < a.size()) sonra = a[++i].toLongLong(&ok);
        else if (a[i] == QLatin1String("--format") && i + 1 < a.size()) bicim = a[++i];
        else if (a[i] == QLatin1String("--out") && i + 1 < a.size()) cikis = a[++i];
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "export-orders: bad argument %s\n", qPrintable(a[i]));
            return 2;
        }
    }
    if (bicim != QLatin1String("csv") && bicim != QLatin1String("json") && bicim != QLatin1String("xlsx")) {
        std::fprintf(stderr, "export-orders: --format csv, xlsx or json\n");
        return 2;
    }
#ifndef MIVO_XLSX
    if (bicim == QLatin1String("xlsx")) {
        std::fprintf(stderr, "export-orders: this build writes no .xlsx\n");
        return 2;
    }
#endif
    // A workbook is not written to standard output, so it needs a file.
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
        // The transaction-scoped lock makes concurrent --new runs on PostgreSQL wait for each
        // other. The second run then reads the first one's markings.
        if (yeni && db.postgres()) db.calistir(QStringLiteral("SELECT pg_advisory_xact_lock(2900290030)"));
        // sonra defaults to 0, which takes every order.
        QString kosul = QStringLiteral("s.id > ?");
        if (yeni) kosul += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM siparis_aktarim a WHERE a.siparis_id = s.id)");
        const DisariSonucu d = siparisleriYaz(db, kosul, {sonra}, bicim);
        const QByteArray& veri = d.veri;
        const QVector<qint64>& siparisler = d.siparisler;
        siparisSayisi = siparisler.size();
        satirSayisi = d.satirSayisi;
        // Without --out the data goes to standard output. A short write or a failed flush throws,
        // and the transaction is undone.
        if (cikis.isEmpty()) {
            if (std::fwrite(veri.constData(), 1, size_t(veri.size()), stdout) != size_t(veri.size()) || std::fflush(stdout) != 0)
                throw std::runtime_error("export-orders: standard output could not be written");
        } else {
            // QSaveFile writes to a temporary file and renames it on commit, so an existing file
            // is replaced only by a complete one.
            QSaveFile f(cikis);
            if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size() || !f.commit())
                throw std::runtime_error(("export-orders: " + cikis + QStringLiteral(" could not be written: ") + f.errorString()).toStdString());
        }
        if (yeni) {
            // All orders of one run are marked with the same timestamp.
            const QString t = simdi();
            for (qint64 id : siparisler) db.calistir(QStringLiteral("INSERT INTO siparis_aktarim (siparis_id, tarih) VALUES (?, ?)"), {id, t});
        }
    });
    // The summary goes to standard error, so standard output carries only the data.
    std::fprintf(stderr, "export-orders: %lld order(s), %lld line(s)%s\n", siparisSayisi, satirSayisi,
                 yeni ? ", marked exported" : "");
    return 0;
}

// This registers the command's name, its usage text and the handler.
KomutKaydi disariKaydi("export-orders", "[--new] [--since N] [--format csv|xlsx|json] [--out FILE]   the orders with their lines",
                       disariVer);

} // namespace

} // namespace dealer
