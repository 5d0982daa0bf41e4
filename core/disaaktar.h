#pragma once
// "Excel Kaydet" of every grid: the save dialog (starting in the documents folder),
// then the workbook; a failure is told through the message dialog.
class QWidget;

namespace mivo {

class TGridView;

// False when cancelled or when the file could not be written (the user was told).
bool ExcelKaydet(QWidget* sahip, const TGridView& g);

} // namespace mivo
