#pragma once
// Tstokayarinti: the quantity dialog every basket line passes through ("Sepete Ekle").
#include <QDialog>
#include <QLineEdit>
#include <functional>

class QLabel;
class QPushButton;

namespace mivo {

class TSQLConnection;

// A money box: "#,###,##0.00" under the user's locale, also while it is edited.
class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);
    double Value() const;
    bool Gecerli() const;   // the text reads as a number
    void SetValue(double v);
    // Never narrower than the amount it shows: a large amount widens the box (and the window)
    // instead of losing its leading digits.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    int metinGenisligi() const;
};

// The quantity box: what it shows is what is sent. It takes digits only, Up and
// Down step within 1 ... 10000, and a number outside that range stays as typed
// so the dialog can refuse it instead of quietly replacing it.
class TAdetKutusu : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int EnAz = 1, EnCok = 10000;
    explicit TAdetKutusu(QWidget* parent = nullptr);
    int value() const;            // the number shown; 0 when none
    void setValue(int v);
    bool Gecerli() const { return value() >= EnAz && value() <= EnCok; }

signals:
    void valueChanged(int v);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// "Lütfen 1 ile 10000 arasında bir adet giriniz !"
extern const char* const kAdetUyarisi;
// "Geçersiz fiyat veya indirim oranı": a price the server would not take (0 up to below 1,000,000,000)
// or a discount outside 0 ... 100.
extern const char* const kFiyatUyarisi;
bool FiyatIndirimGecerli(double fiyat, double indirim);

class Tstokayarinti : public QDialog {
    Q_OBJECT
public:
    explicit Tstokayarinti(QWidget* parent = nullptr);

    // Set by the caller before showing.
    double kdvoran = 0;
    double kdvlifiyat = 0;

    QLabel *barkod, *adi, *finishkod, *marka, *model, *indirimoran, *Image1;
    TAdetKutusu* adet;
    TCurrencyEdit *birimfiyat, *indoran, *indtutar, *kdvdahiltutar, *geneltutar;
    QPushButton *ParcaliTus1, *ParcaliTus2;

    void ToplamYaz();
    void TutarlariHesapla();
    void FiyatDegistirilebilir(bool evet);   // types 1 and 2 may overwrite price and discount
    void ResimGoster(const QByteArray& jpeg);   // keeps the placeholder unless it decodes as JPEG

    // Confirms only a quantity the box can hold and a price and discount the server takes;
    // otherwise says so and stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool hazir_ = false;
};

// Loads a stock's picture into the dialog over bagc (ResimVer5 and the stream rule).
void ResimGetir(TSQLConnection& bagc, int stokno, Tstokayarinti& d);

} // namespace mivo
