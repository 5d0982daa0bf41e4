#pragma once
// The account statement tab with its running balance, and the two document windows
// opened from it: the invoice and the collection or payment.
#include "core/ayrinti.h"
#include "core/carivade.h"
#include "core/sekme.h"

class QAction;
class QLabel;
class QMenu;

namespace mivo {

// BAKIYE := the running sum of BORC − ALACAK in table order (signed, unrounded);
// D := "B" above zero, "A" below, a single space at zero.
void BakiyeHesapla(TMemTable& EKSTRE);

// 1 for exactly "Tediye" or "Tahsilat", 2 for any name containing "Fatura", else 0.
int HareketTuru(const QString& turadi);

// The statement footer's balance mark: " ", "B" or "A" by the sign; "B" for a text that is no number.
QString BakiyeIsareti(const QString& deger);

class TCariEkstre : public TTabloSekmesi {
    Q_OBJECT
public:
    TCariEkstre(AnaBaglam& b, TsTabSheet* sccariekstre, QWidget* parent = nullptr);

    void sccariekstreShow();
    void H1Click();   // "Hareket İncele" and double click
    void FaturaGoster(int idnosu);
    void TahsilatGoster(int idnosu);

    TGridView* cxGrid5;
    QMenu* popekstre;
    QAction* H1;
    QLabel* vadelbl;   // the customer's own overdue amount and payment term, red when overdue

protected:
    void YuklemeSonrasi(bool hata) override;

private:
    std::shared_ptr<CariVade> vade_;
};

class Tayrinti_fatura : public TAyrintiPenceresi {
    Q_OBJECT
public:
    Tayrinti_fatura(QWidget* sahip);

    TMemTable alt;   // the invoice's totals; its current row is read
    QLabel *_tarih, *_evrakcinsi, *_saticiadi, *_evrakno, *_vadegun;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;

    bool FaturaAl(TSQLConnection& bagc, int carino, int idnosu);
    bool FaturaAltAl(TSQLConnection& bagc, int idnosu);
    void EnIyile();             // best fit, then EvrakBilgileriYaz
    void EvrakBilgileriYaz();   // labels, size, amount format
};

class Tayrinti_tahsilat : public TAyrintiPenceresi {
    Q_OBJECT
public:
    Tayrinti_tahsilat(QWidget* sahip);
    bool TahsilatAl(TSQLConnection& bagc, int idnosu);
    void EnIyile();   // the amount format only
};

} // namespace mivo
