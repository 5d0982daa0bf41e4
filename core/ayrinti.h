#pragma once
// A detail window: header fields above a grid over the window's own table, an
// optional footer area, "Excel Kaydet" and "Kapat". Created for one showing and
// freed by the code that showed it; its loads run on the connection it is given.
#include "core/sekme.h"

#include <QDialog>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QVBoxLayout;

namespace mivo {

class TAyrintiPenceresi : public QDialog {
    Q_OBJECT
public:
    TAyrintiPenceresi(QWidget* sahip, const QString& ad, const QString& baslik, const TTabloTanimi& t);
    ~TAyrintiPenceresi() override;

    TMemTable& Tablo() { return tablo_; }
    TGridView* Grid() const { return grid_; }
    QPushButton* Kapat() const { return kapat_; }            // "Kapat"
    QPushButton* ExcelTusu() const { return excel_; }        // "Excel Kaydet"
    QWidget* Ust() const { return ust_; }                    // header fields
    QWidget* Alt() const { return alt_; }                    // under the grid; hidden until used
    // Between the grid and Alt(): the user drags it; until then the grid keeps room for ten rows
    // and Alt() takes the rest (scrolling where it has less than it wants).
    QSplitter* Bolucu() const { return bolucu_; }
    // A further button of the window's own, left of "Excel Kaydet".
    QPushButton* TusEkle(const QString& metin, const QString& ad);

    // A header field: caption and value label (object name ad) in the next free cell.
    QLabel* AlanEkle(const QString& baslik, const QString& ad, int satir, int sutun);

    // Loads the table from calls on c (bagc): the connection check with its message,
    // then the rows and the amount format. False when the check failed (the table is left as it was).
    bool SunucudanYukle(TSQLConnection& c, const TTabloSekmesi::Cagri& cagri);

    // How the columns share the width on every resize of the grid.
    void DagitimAyarla(DagitimTuru t) { dagitim_ = t; }

    int Goster();   // modal, through the one seam for modal windows

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bolucuyuPaylastir();
    TTabloTanimi tanim_;
    TMemTable tablo_;
    TGridView* grid_;
    QWidget* ust_;
    QGridLayout* ustDuzen_;
    QWidget* alt_;
    QSplitter* bolucu_;
    QScrollArea* altKaydirma_;
    bool bolucuElle_ = false;   // the user moved it: his sizes stand
    QPushButton* excel_;
    QPushButton* kapat_;
    QHBoxLayout* tuslar_;
    std::optional<DagitimTuru> dagitim_;
};

} // namespace mivo
