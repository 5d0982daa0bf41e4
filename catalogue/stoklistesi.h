#pragma once
// The stock search box and the stock list: the place where ordering starts.
#include "core/sekme.h"

class QLineEdit;
class QMenu;
class QAction;

namespace mivo {

class TsPageControl;

class TStokListesi : public TTabloSekmesi {
    Q_OBJECT
public:
    TStokListesi(AnaBaglam& b, QLineEdit* araedit, TsPageControl* pc, TsTabSheet* sstoklistesi, QWidget* parent = nullptr);

    void KullaniciKurallariUygula();   // staff columns, type 4 without "Kampanyalı"

    void AramaBaslat();                // Enter in araedit
    void SpeedButton2Click();          // "Ara"
    void SpeedButton1Click();          // "Temizle"
    void sstoklistesiShow();
    void KolonlariDagit();
    void cxGrid1DBTableView1DblClick();
    bool Araniyor() const { return Yukleniyor(); }

    TGridView* cxGrid1;
    QMenu* popstok;
    QAction *S2, *B1, *s3;

    // Windows of other subsystems the menu opens once they exist.
    std::function<void()> BakiyeleriAc;
    std::function<void(int stokno)> SiparisleriAc;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    QWidget* Kilitlenen() override;
    void YuklemeOncesi() override;
    void YuklemeSonrasi(bool hata) override;

private:
    QLineEdit* araedit_;
    TsPageControl* pc_;
};

} // namespace mivo
