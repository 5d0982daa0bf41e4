// mivo-server export-orders: the received orders with their lines, for the dealer's accounting program.
#include "dealer/admin/siparis_disari.h"
#include "dealer/store/fiyat.h"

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

// Column names of the export in the query's select order; the first kSayiBasi are text, the seven
// after them numbers, tutar among them computed rather than read.
const char* const kSutunlar[] = {"siparis", "tarih", "saat", "cari", "cariadi", "veren", "teslim", "kargocinsi", "kargofirma",
                                 "not", "stok", "stokadi", "miktar", "birimfiyat", "indirim1", "indirim2", "indirim3", "kdv",
                                 "tutar"};
constexpr int kSayiBasi = 12;   // from "miktar" on the columns are numbers

QString sayi(double x) { return QString::number(x, 'g', 15); }   // "1234.5": the same under every locale

QString csvAlan(const QString& s0)
{
    // A cell a spreadsheet would take for a formula ("=HYPERLINK(…)", "+", "-", "@", a tab or CR first)
    // is written as text: a leading apostrophe, and quoted.
    static const QString formul = QStringLiteral("=+-@\t\r");
    // Only the first character decides; an apostrophe-prefixed cell is always quoted.
    const bool tehlikeli = !s0.isEmpty() && formul.contains(s0.front());
    const QString s = tehlikeli ? QLatin1Char('\'') + s0 : s0;
    // A harmless cell without ';', a quote, LF or CR is written as it is; any other gets its
    // quotes doubled and is wrapped: a"b becomes "a""b".
    if (!tehlikeli && !s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))
        && !s.contains(QLatin1Char('\r')))
        return s;
    QString r = s;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// One exported order line: metin holds select columns 0 to 11 as text, the order id included at 0;
// sayilar holds the six numbers read and, at index 6, the computed tutar.
struct Satir {
    qint64 siparis;
    QStringList metin;     // columns before kSayiBasi
    double sayilar[7];
};

} // namespace

// kosul is placed after "l.iptal = 0 AND" with its placeholders bound from p, so cancelled lines
// never appear and an order without live lines is not exported at all.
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
        // tutar is miktar times IndirimliFiyat of the unit price and its three discounts, rounded
        // by Yuvarla: miktar 2 and a discounted price of 10.125 give 20.25.
        s.sayilar[6] = Yuvarla(s.sayilar[0] * IndirimliFiyat(s.sayilar[1], s.sayilar[2], s.sayilar[3], s.sayilar[4]));
        satirlar << s;
    }
    q.finish();
    QVector<qint64>& siparisler = sonuc.siparisler;
    for (const Satir& s : satirlar)
        if (siparisler.isEmpty() || siparisler.last() != s.siparis) siparisler << s.siparis;
    sonuc.satirSayisi = satirlar.size();

    QByteArray& veri = sonuc.veri;
    if (bicim == QLatin1String("csv")) {
        // A UTF-8 byte order mark, then the ';'-separated header, each row ending in CRLF.
        veri = "\xEF\xBB\xBF";
        QStringList b;
        for (const char* c : kSutunlar) b << QLatin1String(c);
        veri += b.join(QLatin1Char(';')).toUtf8() + "\r\n";
        for (const Satir& s : satirlar) {
            QStringList r;
            for (const QString& m : s.metin) r << csvAlan(m);
            // Numbers go through sayi, so a point is the decimal mark whatever the locale.
            for (double x : s.sayilar) r << sayi(x);
            veri += r.join(QLatin1Char(';')).toUtf8() + "\r\n";
        }
    } else if (bicim == QLatin1String("json")) {
        QJsonArray dizi;
        QJsonObject sip;
        QJsonArray kalemler;
        // Finishes the order being built: attaches its lines and appends it, doing nothing before
        // the first order.
        auto kapat = [&] {
            if (sip.isEmpty()) return;
            sip.insert(QStringLiteral("satirlar"), kalemler);
            dizi.append(sip);
            sip = {};
            kalemler = {};
        };
        for (const Satir& s : satirlar) {
            // A new order starts whenever the id changes; its header fields are kSutunlar 1 to 9,
            // tarih up to not.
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
        // The last order is still open after the loop.
        kapat();
        veri = QJsonDocument(dizi).toJson(QJsonDocument::Indented);
    }
#ifdef MIVO_XLSX
    else {
        // Any other format name lands here in an xlsx build; otherwise veri stays empty.
        QTemporaryFile gecici;
        // The temporary file only supplies a path: it is closed so libxlsxwriter can write under
        // that name, and gecici removes it when it goes out of scope.
        gecici.open();
        const QByteArray yol = gecici.fileName().toLocal8Bit();
        gecici.close();
        lxw_workbook* wb = workbook_new(yol.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Siparisler");
        int c = 0;
        for (const char* ad : kSutunlar) worksheet_write_string(ws, 0, lxw_col_t(c++), ad, nullptr);
        int r = 1;
        for (const Satir& s : satirlar) {
            worksheet_write_number(ws, lxw_row_t(r), 0, double(s.siparis), nullptr);
            for (int i = 1; i < kSayiBasi; ++i) worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(i), s.metin[i].toUtf8().constData(), nullptr);
            for (int i = 0; i < 7; ++i) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(kSayiBasi + i), s.sayilar[i], nullptr);
            ++r;
        }
        // workbook_close writes the file and frees the workbook; a failure throws out of
        // siparisleriYaz.
        if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("export-orders: the workbook could not be written");
        QFile f(gecici.fileName());
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("export-orders: the workbook could not be read back");
        veri = f.readAll();
    }
#endif
    return sonuc;
}

} // namespace dealer
