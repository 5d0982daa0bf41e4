/*
 * Asks for a target file in the documents folder and writes the grid as a workbook, telling the
 * user of any failure in a message box.
 */
#include "disaaktar.h"
#include "klasorler.h"
#include "mesajkutusu.h"
#include "controls/excel.h"

#include <QFileDialog>

namespace mivo {

bool ExcelKaydet(QWidget* sahip, const TGridView& g)
{
    QFileDialog d(sahip);
    d.setObjectName(QStringLiteral("ExcelKaydetPenceresi"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(QStringLiteral("Excel (*.xls*)"));
    d.setDefaultSuffix(QStringLiteral("xlsx"));
    const QString belgeler = BelgelerKlasoru();
    if (!belgeler.isEmpty()) d.setDirectory(belgeler);
    // A cancelled dialog or an empty selection returns false without a message.
    if (ModalGoster(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    QString hata;
    if (ExcelYaz(g, ExcelUzantisi(d.selectedFiles().first()), &hata)) return true;
    MesajKutusu(hata, mtError, {mbOK}, mbOK);
    return false;
}

} // namespace mivo
