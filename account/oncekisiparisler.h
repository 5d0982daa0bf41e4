#pragma once
// The order-state tab (the orders the customer has sent) and the order detail window.
#include "account/siparisdip.h"
#include "core/ayrinti.h"
#include "core/sekme.h"

class QAction;
class QMenu;

namespace mivo {

class TOncekiSiparisler : public TTabloSekmesi {
    Q_OBJECT
public:
    TOncekiSiparisler(AnaBaglam& b, TsTabSheet* sonceki, QWidget* parent = nullptr);

    void soncekiShow();   // loads the list in the background (ignored while a load runs)
    void S1Click();       // "Siparişi İncele" and double click

    TGridView* cxGrid3;
    QMenu* poponceki;
    QAction *S1, *SipariBakiyeleriniz1, *T1, *TekrarSiparis1;
    void TekrarSiparis1Click();   // "Tekrar Sipariş Ver": the focused order's lines into the basket

    // Windows of this subsystem the menu opens; the main window hands them in.
    std::function<void()> BakiyeleriAc;              // "Sipariş Bakiyeleriniz"
    std::function<void(int stokno)> TumSiparisleriAc; // "Tüm Siparişler" (0 = every stock)

protected:
    void YuklemeSonrasi(bool hata) override;
};

class Tayrinti_siparis : public TAyrintiPenceresi {
    Q_OBJECT
public:
    Tayrinti_siparis(QWidget* sahip, AnaBaglam& b);

    TSiparisDipAyrinti asagi;
    TSiparisDipPaneli* dip;

    bool SiparisAyrintisiAl(int idno);   // the lines on bagc; false when the check failed
    QPushButton* tekrarsiparis;          // "Tekrar Sipariş Ver"
    QPushButton* yazdir;                 // "Yazdır / PDF": the order as the server prints it
    bool SiparisDipAl(int idno);         // the footer on bagc; the seller note only for types 1 and 2
    void SepetHesapla();                 // totals after every addition, each line's own VAT, then DipBilgileriYaz
    void DipBilgileriYaz();              // labels, memos and the size rule

private:
    AnaBaglam& b_;
    int idno_ = 0;
};

// Opens the detail of one order: lines, footer, totals, shown modally.
void SiparisiIncele(AnaBaglam& b, QWidget* sahip, int idno);

} // namespace mivo
