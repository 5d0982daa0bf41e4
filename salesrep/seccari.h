#pragma once
// Sales representatives: the customer selection ("Cari Seçimi") with its state lists,
// counters and details, the date dialog and the three server-made reports.
#include "server/memtable.h"
#include "protocol/baglantiu.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace mivo {

class TGridView;
class TSQLConnection;
class TServerMethods1Client;

// Day number of a date as the server takes report dates (days from 30.12.1899).
double RaporTarihi(const QDate& d);

// The report file: "rapor" + (report number + customer number sent) + ".pdf" in the folder.
QString RaporDosyaAdi(const QString& klasor, int raporno, int carino);

// The three report items of the context menu.
enum class RaporTuru { CariOzeti, AlisSatisTablosu, TopluAlacakVadeleri };

// What one report item sends, apart from the dates and idno.
struct RaporIstegi {
    int raporno = 0;
    int carino = 0;
    QString saticiadi;
    bool ikiTarih = false;
};
// Empty when the item needs a focused customer and the row's number is not above 0.
std::optional<RaporIstegi> RaporIstegiVer(RaporTuru tur, const TSonucBilgisi& bilgim, int satirCarino,
                                          const QString& satirSatici);

// Fetches a report by the stream rule into the file and opens it. The old file goes first;
// a short, long or empty stream, or an error on the way, leaves no file and says nothing.
void RaporAc(TSQLConnection& bag, const TSonucBilgisi& bilgim, const RaporIstegi& r, const QDate& t1, const QDate& t2);

// "Tarih Seç": one date, or two for the range reports.
class Ttarihsec : public QDialog {
    Q_OBJECT
public:
    explicit Ttarihsec(QWidget* sahip);
    QLabel *Label1, *Label2;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QPushButton* Button1;
    void TekTarih();   // hides the second date
};

class Tseccari : public QDialog {
    Q_OBJECT
public:
    explicit Tseccari(QWidget* sahip);
    ~Tseccari() override;

    TSQLConnection* bag = nullptr;       // not owned
    TSonucBilgisi* bilgim = nullptr;     // the opener's record; "Seç" changes three of its fields

    TMemTable CARILER;
    TGridView* cxGrid1;
    QToolButton *sBitBtn2, *sepettus, *alinditus, *onaylanditus, *goruldutus, *parcalihazirlandi, *hazirlanditus,
        *sevktus;
    QLineEdit* NEdit1;
    QGroupBox* GroupBox1;
    QLabel *carikod, *cariadi, *yetkili, *ozelkod, *anagrup, *altgrup, *adres1, *adres2, *ilce, *vergi, *telefon1,
        *telefon2, *fax1, *fax2, *gsm, *email, *indirim, *vade, *bakiye;
    QPushButton *Button1, *Button2;
    QMenu* PopupMenu1;
    QAction *C1, *B1, *CariAlSatTablosuSatcl1, *CariTopluAlacakVadeleri1;

    // Called by the opener before showing.
    void SepetSayisiYaz();
    void TusSonuclari();

    void CariAraListele();
    void CariSepetListele(int n);
    void SeciliCariyiAl();
    void B1Click();
    void RaporMenusu(RaporTuru tur);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void listele(const std::function<protocol::RowSet*(TServerMethods1Client&, std::unique_ptr<TSonucBilgisi>)>& cagri);
    void odakDegisti();
    std::unique_ptr<TSonucBilgisi> kopya() const;
};

// Opens the selection for the session on bag, counters prepared; the modal result.
int CariSecimiGoster(QWidget* sahip, TSQLConnection& bag, TSonucBilgisi& bilgim);

} // namespace mivo
