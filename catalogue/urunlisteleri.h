#pragma once
// The new-stock list, the campaign list and the original-price search: three more
// product tabs beside the stock list. The first two feed the basket like the stock list.
#include "core/sekme.h"

class QLineEdit;
class QToolButton;

namespace mivo {

// The columns of the new-stock and campaign grids (they differ in a few places).
TTabloTanimi YenilerTanimi();
TTabloTanimi KampanyaliTanimi();
TTabloTanimi OrjinalFiyatTanimi();

// New and campaign stocks: loaded each time the tab is shown, a double click opens the
// quantity dialog (for the basket line when the stock is already in the basket).
class TUrunListesi : public TTabloSekmesi {
    Q_OBJECT
public:
    enum class Tur { Yeni, Kampanya };
    TUrunListesi(AnaBaglam& b, Tur tur, TsTabSheet* sayfa, QWidget* parent = nullptr);

    Tur Turu() const { return tur_; }
    void KullaniciKurallariUygula();   // staff columns
    bool ListeGetir();                 // the tab's show; false while a load is pending
    void CiftTikla();                  // cxGridDBTableView5DblClick / cxGridDBTableViewkampanyaliDblClick
    void KolonlariDagit();

protected:
    void YuklemeSonrasi(bool hata) override;

private:
    Tur tur_;
};

// The original (manufacturer) price search: look-up only.
class TOrjinalFiyatlar : public TTabloSekmesi {
    Q_OBJECT
public:
    TOrjinalFiyatlar(AnaBaglam& b, TsTabSheet* sTabSheet2, QWidget* parent = nullptr);

    void sTabSheet2Show();
    bool MivoOrjinalAra();       // Enter in mivoedit with some text
    void sSpeedButton3Click();   // "Temizle"

    QLineEdit* mivoedit;
    QToolButton* sSpeedButton3;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    QWidget* Kilitlenen() override { return this; }   // the box and the grid together
    void YuklemeSonrasi(bool hata) override;
};

} // namespace mivo
