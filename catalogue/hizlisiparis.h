#pragma once
// Quick order: a list of part codes pasted, imported or scanned, matched against the
// catalogue in one call, and the matched lines put into the basket in one transaction.
// Also the summary every bulk addition to the basket ends with (the reorder uses it).
#include "catalogue/hizlisatir.h"
#include "core/anabaglam.h"
#include "core/ayrinti.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mivo {

// Durum column of a quick-order line.
enum class HizliDurum { Bulundu = 0, Secilecek = 1, Bulunamadi = 2, Hatali = 3 };

class Thizlisiparis : public TAyrintiPenceresi {
    Q_OBJECT
public:
    Thizlisiparis(QWidget* sahip, AnaBaglam& b);

    QPlainTextEdit* yapistir;     // the pasted list
    QPushButton* eslestir;        // "Listeyi Eşleştir"
    QPushButton* dosyaal;         // "Dosyadan Al"
    QPushButton* temizle;         // "Temizle"
    QLineEdit* barkodedit;        // a keyboard-wedge scanner types here and presses Enter
    QLabel* ozet;
    QPushButton* sepeteekle;      // "Sepete Ekle"

    // The pasted text (or a file's) as lines added to the grid, then matched.
    void ListeyiEkle(const QString& metin);
    bool DosyadanAl(const QString& yol);   // .xlsx, .csv or .txt; false (with a message) when unreadable
    // A scanned or typed code: raises the quantity of its line by one, or adds a line.
    void BarkodOkut(const QString& kod);
    // Matches every line not yet matched (or only satir) in one call.
    void Eslestir(int satir = -1);
    // The stock for an ambiguous line, from its candidates (index into them).
    void AdaySec(int satir, int aday);
    QVector<QVector<QVariant>> Adaylar(int satir) const { return adaylar_.value(satirId(satir)); }
    void SatirSecimiAc(int satir);         // the choice window of an ambiguous line
    void SepeteEkleClick();
    void OzetYaz();

    int SatirSayisi() { return Tablo().RecordCount(); }
    HizliDurum Durum(int satir);

private:
    int satirId(int satir) const;
    void satirEkle(const THizliSatir& s);
    void stokYaz(int satir, const QVector<QVariant>* stok, const QString& eslesme);
    void hucreDegisti(int gorunumSatiri, int kolon);

    AnaBaglam& b_;
    int sonId_ = 0;
    QHash<int, QVector<QVector<QVariant>>> adaylar_;   // line id -> candidate stock rows
    QVector<protocol::Column> adayKolonlari_;
};

// Opens the quick-order window modally.
void HizliSiparisAc(AnaBaglam& b, QWidget* sahip);

// What a bulk addition reports: how many lines went into the basket and which did not
// (rs: SATIR, STOKNO, BARKOD, STOKADI, MIKTAR, SONUC, NEDEN), plus lines never sent.
// Returns the number of lines that went in.
int TopluEklemeOzeti(const protocol::RowSet& rs, const QHash<int, QString>& satirAdlari,
                     const QStringList& gonderilmeyenler);

// Puts every line of an order into the basket at today's prices, reads the basket again
// and shows the summary.
void SiparisiTekrarla(AnaBaglam& b, int idno);

} // namespace mivo
