#pragma once
// Reading the first worksheet of an .xlsx workbook: the zip container through minizip, the
// sheet and its shared strings through Qt's XML reader. One reader for the quick order and
// the server's imports. Cell texts only (numbers as the
// sheet stores them, with "." as the decimal point); no styles, formulas or dates.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mivo {

// Rows of the first worksheet, each cell at its column (empty cells as ""). False with a
// reason in *hata for anything that is not a readable workbook; never reads past the bytes
// given and never unpacks more than a fixed limit.
bool XlsxSatirlari(const QByteArray& dosya, QVector<QStringList>& satirlar, QString* hata = nullptr);

struct XlsxSinirlari {
    qint64 azamiAcilan = 64LL * 1024 * 1024;   // the shared strings, unpacked (they are held)
    qint64 azamiSayfa = 64LL * 1024 * 1024;    // the sheet, unpacked (read a piece at a time, never held)
    int azamiSatir = 100000;
};
// The first sheet's rows one at a time, each with its number among the sheet's rows (1 = the first the
// sheet holds); the sheet is unpacked and read a piece at a time. The row function returns false to
// stop. False with a reason in *hata as XlsxSatirlari; a row past azamiSatir is refused by its number.
bool XlsxSatirAkisi(const QByteArray& dosya, const std::function<bool(int satirNo, const QStringList& satir)>& satir, QString* hata,
                    const XlsxSinirlari& sinir);

} // namespace mivo
