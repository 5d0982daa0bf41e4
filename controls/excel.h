#pragma once
// "Excel Kaydet": every row of a grid view into a real .xlsx workbook.
// The obsolete binary .xls has no maintained writer, so the workbook is always .xlsx.
#include <QString>

class QWidget;

namespace mivo {

class TGridView;

// Writes the view's rows (after its filters, in its order) and its visible columns in view
// order, captions as the header row. Numbers stay numbers ("#,##0.00" for amount fields),
// dates stay dates, texts stay texts. False with a reason in *hata when the file cannot be written.
bool ExcelYaz(const TGridView& g, const QString& yol, QString* hata = nullptr);

// The chosen name with the workbook's extension: none or ".xls" becomes ".xlsx".
QString ExcelUzantisi(const QString& yol);

} // namespace mivo
