/*
 * Writes a grid view's visible columns and its filtered, sorted rows into an .xlsx workbook
 * through libxlsxwriter, and adjusts a chosen file name to that format. When the library's header
 * is absent at build time, ExcelYaz only reports that no writer exists. The header row takes the
 * column captions. Each cell's kind is picked from its raw value, and the field type decides
 * whether the amount format applies. On POSIX the thread's numeric locale is switched for the
 * whole write and restored when the function returns.
 */
#include "excel.h"

#include "controls/grid.h"
#include "server/memtablemodel.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#if __has_include(<xlsxwriter.h>)
#define MIVO_XLSXWRITER 1
#include <xlsxwriter.h>
#include <locale.h>
#endif

namespace mivo {

// Only the suffix is compared, lower-cased: "rapor" becomes "rapor.xlsx", "a.XLS" becomes
// "a.XLSx", "a.xlsm" stays as it is, and "a.csv" becomes "a.csv.xlsx".
QString ExcelUzantisi(const QString& yol)
{
    const QFileInfo fi(yol);
    const QString son = fi.suffix().toLower();
    if (son == QLatin1String("xlsx") || son == QLatin1String("xlsm")) return yol;
    if (son == QLatin1String("xls")) return yol + QLatin1Char('x');
    return yol + QStringLiteral(".xlsx");
}

#ifdef MIVO_XLSXWRITER
namespace {

// Dates outside the years 1900 to 9999 are written as their display text instead of as dates.
bool tarihYazilir(const QDate& d) { return d.isValid() && d.year() >= 1900 && d.year() <= 9999; }

lxw_datetime lxwTarih(const QDateTime& t)
{
    lxw_datetime x{};
    x.year = t.date().year();
    x.month = t.date().month();
    x.day = t.date().day();
    x.hour = t.time().hour();
    x.min = t.time().minute();
    // Milliseconds go into the fractional seconds: 10:20:05.250 gives sec 5.25.
    x.sec = t.time().second() + t.time().msec() / 1000.0;
    return x;
}

// Excel holds at most 32767 characters in a cell.
QByteArray hucreMetni(const QString& s) { return s.left(32767).toUtf8(); }

} // namespace
#endif

bool ExcelYaz(const TGridView& g, const QString& yol, QString* hata)
{
#ifndef MIVO_XLSXWRITER
    if (hata) *hata = QStringLiteral("Excel yazıcısı bu derlemede yok.");
    return false;
#else
#ifdef Q_OS_WIN
    // The Windows build's library prints numbers with its own locale-independent printer and
    // opens the file by its UTF-8 name.
    const QByteArray yolB = yol.toUtf8();
#else
    // The library prints numbers with the C library, which follows the desktop's decimal
    // comma; the file format wants a point. This thread writes in the C number locale.
    struct CSayiYereli {
        // The new locale is a copy of the thread's current one with only its numeric part set to
        // C; if it cannot be made, nothing is switched and the destructor does nothing.
        locale_t yeni = newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(nullptr)));
        locale_t eski = yeni ? uselocale(yeni) : nullptr;
        // The object lives until the function returns, so workbook_close, which writes the file
        // out, still runs under the C numeric locale; the old locale is put back before the new
        // one is freed.
        ~CSayiYereli()
        {
            if (!yeni) return;
            uselocale(eski);
            freelocale(yeni);
        }
    } cYereli;
    const QByteArray yolB = QFile::encodeName(yol);
#endif
    // A null workbook means the file could not be created; the error text names the path.
    lxw_workbook* wb = workbook_new(yolB.constData());
    if (!wb) {
        if (hata) *hata = QStringLiteral("Dosya oluşturulamadı: %1").arg(yol);
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* baslik = workbook_add_format(wb);
    format_set_bold(baslik);
    format_set_bg_color(baslik, 0xDCE6F2);
    format_set_border(baslik, LXW_BORDER_THIN);
    lxw_format* tutar = workbook_add_format(wb);
    format_set_num_format(tutar, "#,##0.00");
    lxw_format* tarih = workbook_add_format(wb);
    format_set_num_format(tarih, "dd.mm.yyyy");
    lxw_format* zaman = workbook_add_format(wb);
    format_set_num_format(zaman, "dd.mm.yyyy hh:mm:ss");

    const QVector<int> kolonlar = g.GorunurKolonlar();
    QAbstractItemModel* m = g.Model();
    for (int c = 0; c < kolonlar.size(); ++c) {
        const TGridKolon& k = g.Kolon(kolonlar[c]);
        worksheet_write_string(ws, 0, lxw_col_t(c), hucreMetni(k.Baslik).constData(), baslik);
        // Header pixel widths become the library's column widths at 7 pixels per unit, kept
        // between 6 and 80: a 140-pixel column gets 20.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qBound(6.0, g.KolonGenisligi(k.Isim()) / 7.0, 80.0), nullptr);
    }
    // Row 0 holds the header, so at most 1048575 data rows fit below it in a sheet of 1048576
    // rows; further rows are dropped.
    const int n = qMin(g.SatirSayisi(), 1048575);
    for (int r = 0; r < n; ++r) {
        // Data row r goes to sheet row r + 1; c is the position among the visible columns, and mk
        // is the model column it reads.
        const lxw_row_t xr = lxw_row_t(r + 1);
        for (int c = 0; c < kolonlar.size(); ++c) {
            const int mk = kolonlar[c];
            const TGridKolon& k = g.Kolon(mk);
            const lxw_col_t xc = lxw_col_t(c);
            const QModelIndex i = m->index(r, mk);
            const QVariant v = i.data(HamDegerRole);
            // Button and picture columns leave their cells empty, as do invalid and null values.
            if (k.Tur == HucreTuru::Dugme || k.Tur == HucreTuru::Resim) continue;
            if (!v.isValid() || v.isNull()) continue;
            // Icon columns write their description when there is one; otherwise the raw value
            // falls through to the typed cases below.
            if ((k.Tur == HucreTuru::Ikon || k.Tur == HucreTuru::ResimCombo)) {
                const QString a = IkonAciklamasi(k, v);
                if (!a.isEmpty()) { worksheet_write_string(ws, xr, xc, hucreMetni(a).constData(), nullptr); continue; }
            }
            const QVariant turV = i.data(AlanTuruRole);
            // Without a field type the value counts as a string field, so no amount format applies
            // to it.
            const auto tur = turV.isValid() ? protocol::FieldType(turV.toInt()) : protocol::FieldType::String;
            switch (v.typeId()) {
            case QMetaType::Double: case QMetaType::Float: {
                // Floating values get the amount format only for Double and Currency fields;
                // integers get it only for Currency fields.
                const bool para = tur == protocol::FieldType::Double || tur == protocol::FieldType::Currency;
                worksheet_write_number(ws, xr, xc, v.toDouble(), para ? tutar : nullptr);
                break;
            }
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
                worksheet_write_number(ws, xr, xc, v.toDouble(), tur == protocol::FieldType::Currency ? tutar : nullptr);
                break;
            case QMetaType::Bool:
                worksheet_write_boolean(ws, xr, xc, v.toBool(), nullptr);
                break;
            case QMetaType::QDate:
                if (tarihYazilir(v.toDate())) {
                    // A plain date becomes a date-time at midnight and uses the date-only format.
                    lxw_datetime d = lxwTarih(QDateTime(v.toDate(), QTime(0, 0)));
                    worksheet_write_datetime(ws, xr, xc, &d, tarih);
                } else {
                    worksheet_write_string(ws, xr, xc, hucreMetni(i.data(Qt::DisplayRole).toString()).constData(), nullptr);
                }
                break;
            case QMetaType::QDateTime:
                if (tarihYazilir(v.toDateTime().date())) {
                    lxw_datetime d = lxwTarih(v.toDateTime());
                    worksheet_write_datetime(ws, xr, xc, &d, zaman);
                } else {
                    worksheet_write_string(ws, xr, xc, hucreMetni(i.data(Qt::DisplayRole).toString()).constData(), nullptr);
                }
                break;
            case QMetaType::QByteArray:
                break;   // pictures and blobs have no cell form
            default: {
                const QString s = v.toString();
                // Empty strings are not written, so the cell stays blank.
                if (!s.isEmpty()) worksheet_write_string(ws, xr, xc, hucreMetni(s).constData(), nullptr);
            }
            }
        }
    }
    // The workbook's contents are written out here; an error at this point still fails the export,
    // with the library's message appended.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (hata) *hata = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(yol, QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    return true;
#endif
}

} // namespace mivo
