#pragma once
#include <functional>
// Open order balances: the lines the dealer accepted but has not fully delivered, with
// their totals and the focused line's order footer; delete, quantity and price changes.
// One window, three uses: embedded in the "Bakiyeler" tab, modal for the logged-in
// customer, modal and maximised for a customer chosen in the customer selection.
#include "core/ayrinti.h"
#include "core/anabaglam.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSet>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;

namespace mivo {

class TSiparisDipPaneli;
class TsTabSheet;

enum class BakiyeGirisi { Sekme, AnaPencere, CariSecimi };

// Which columns the user type switches on or withdraws, and whether "Fiyat Değiştir" shows.
// The open-balances grid's columns in their order, captions and defaults
// (the orders-of-a-stock window shows the same ones).
QVector<TGridKolon> BakiyeKolonlari();

struct BakiyeKurallari {
    QSet<QString> gosterilen;   // shown and offered
    bool durumGizli = false;    // DURUM hidden and withdrawn
    bool fiyatDegistir = false;
};
BakiyeKurallari BakiyeKurallariVer(int musteriTipi, BakiyeGirisi giris);

// The focused line as the three changes name it, and what each change sends.
struct BakiyeSatiri {
    int stokno = 0, sepetsirano = 0, siparissirano = 0;   // STOK_STOKNO, SIRANO, STOKHAR_NO
    double miktar = 0, kalan = 0;                          // MIKTAR, KALAN
    QString barkod;
};
struct BakiyeArgumanlari {
    int stokno = 0, sepetsirano = 0, siparissirano = 0;
    double Adet = 0, Bakiye = 0;
    QString barkod;
};
BakiyeArgumanlari SilmeArgumanlari(const BakiyeSatiri& s);
BakiyeArgumanlari DegistirmeArgumanlari(const BakiyeSatiri& s, int yeniMiktar);
BakiyeArgumanlari FiyatArgumanlari(const BakiyeSatiri& s);

// What the price dialog shows for a price and a discount: net, and net with the line's own VAT rate
// (kdv, in %; the description's fixed 18 % was wrong for 20 % lines), both as "#,###,##00.00";
// an unreadable text counts as 0.
struct NetFiyat {
    double net = 0, kdvli = 0;
};
NetFiyat NetFiyatHesapla(double fiyat, double iskonto, double kdv);

// An amount box of the price dialog: ",0.00 TL;-,0.00 TL", also while it is edited;
// a value above the limit is not taken.
class TTLEdit : public QLineEdit {
    Q_OBJECT
public:
    // azami 0 = no limit; ek is the unit written after the number (" TL", or " %" for a rate)
    explicit TTLEdit(double azami = 0, QWidget* parent = nullptr, const QString& ek = QStringLiteral(" TL"));
    double Value() const;   // 0 when the text is no number
    void SetValue(double v);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    double azami_;
    QString ek_;
    QString onceki_;
};

// "Bakiye Değiştir": the new remaining quantity of a line.
class Tbakiyedegistir : public QDialog {
    Q_OBJECT
public:
    explicit Tbakiyedegistir(QWidget* parent = nullptr);
    QLabel *barkod, *adi, *finishkod, *marka, *model;
    QLabel *alinansiparis, *teslimedilen, *elimizde, *eskibakiye, *elimizdeBaslik;
    QSpinBox* adet;
    QPushButton *Button1, *Button2;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "Fiyat Değiştir": the unit price and the discount of a line.
class Tfiyatdegistir : public QDialog {
    Q_OBJECT
public:
    explicit Tfiyatdegistir(QWidget* parent = nullptr);
    TTLEdit *_fiyat, *_iskonto;
    QLabel *LBLNET, *LABELKDV;
    QPushButton *Button1, *Button2;
    double kdvOrani = 20;   // the line's VAT rate, %
    void NetHesapla();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

class Tbakiyesiparisler : public TAyrintiPenceresi {
    Q_OBJECT
public:
    // bagim and bilgi are not owned; the customer selection hands an owned copy of its record.
    Tbakiyesiparisler(QWidget* sahip, TSQLConnection* bagim, TSonucBilgisi* bilgi, BakiyeGirisi giris);
    ~Tbakiyesiparisler() override;

    TSQLConnection* bagim;
    TSonucBilgisi* bilgi;
    TSiparisDipAyrinti asagi;
    TMemTable& bakiyesepet() { return Tablo(); }
    TGridView* cxGrid2;
    QMenu* PopupMenu1;
    QAction *B1, *B2, *F1;
    TSiparisDipPaneli* dip;

    void BakiyeAlalim();
    // Hears the number of lines after every reading (the tab's badge follows it).
    std::function<void(int)> SatirSayisiOkundu;
    void Goster();              // left 50, top 50, the screen less 100 wide and 150 high
    void B1Click();             // "Bakiyeyi Sil"
    void B2Click();             // "Bakiye Değiştir"
    void F1Click();             // "Fiyat Değiştir"
    void ToplamHesapla();
    void DipBilgileriYaz();
    void SiparisDipAl(int idno);
    void KolonlariDagit();

    // Embedded in its tab it is no window of its own: Escape does not close it.
    void reject() override;

private:
    void odakDegisti();
    BakiyeSatiri odakSatiri() const;
    bool yukleniyor_ = false;
    int tip_ = 0;
};

// The modal window for the logged-in customer (stock list, order states).
void BakiyeleriGoster(AnaBaglam& b, QWidget* sahip);
// The modal, maximised window for a customer chosen in the customer selection;
// the window works on its own copy of the record.
void CariBakiyeleriniGoster(TSQLConnection& bagc, const TSonucBilgisi& cari, QWidget* sahip);

// The "Bakiyeler" tab: the window lives while the tab is shown.
class TBakiyeSekmesi : public QObject {
    Q_OBJECT
public:
    TBakiyeSekmesi(AnaBaglam& b, TsTabSheet* sTabbakiyeler);
    ~TBakiyeSekmesi() override;
    void sTabbakiyelerShow();
    void sTabbakiyelerHide();
    Tbakiyesiparisler* Pencere() const { return benimbakiyesiparisler; }

private:
    AnaBaglam& b_;
    TsTabSheet* sayfa_;
    QPointer<Tbakiyesiparisler> benimbakiyesiparisler;
};

} // namespace mivo
