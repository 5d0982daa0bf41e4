#pragma once
// The "Duyurular" tab: the dealer's announcements as large pictures, one a row. A double
// click runs the row's action through the main window (campaign tab, new-stock tab or a search).
#include "core/anabaglam.h"
#include "core/gorev.h"
#include "controls/mesgul.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace mivo {

class TGridView;
class TsTabSheet;

class TDuyuruSekmesi : public QWidget {
    Q_OBJECT
public:
    TDuyuruSekmesi(AnaBaglam& b, TsTabSheet* sekme, QWidget* parent = nullptr);
    ~TDuyuruSekmesi() override;

    TGridView* Grid() const { return cxGridduyuru; }
    TMesgulGosterge* Mesgul() const { return gifduyuru; }   // the assembler places it
    bool Yukleniyor() const { return gorev_.Bekliyor(); }

    // Reloads the announcements in the background (the tab's show event).
    void sTabSheetduyuruShow();
    // Runs the focused row's action.
    void cxGridduyuruBandedDuyuruDblClick();

    // The shared action rule of the main window, handed the untrimmed action text.
    std::function<void(const QString& arama)> EylemCalistir;

private:
    AnaBaglam& b_;
    TGridView* cxGridduyuru;
    QPointer<TMesgulGosterge> gifduyuru;
    ArkaPlanGorevi gorev_;   // last: waited for before the rest goes
};

} // namespace mivo
