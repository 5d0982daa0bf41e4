#pragma once
// The one way the system informs and asks the user. Every message dialog, every
// modal window and every hand-over to the desktop (opening a file or an address)
// goes through the service below; tests install a scripted responder in its place.
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QDialog;

class QMessageBox;
class QUrl;
class QWidget;

namespace mivo {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = QVector<TMsgDlgBtn>;

// Modal results.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
             mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14,
             mrEk = 100 };   // the message's own extra button (DiyalogIstegi::ekDugme)

int ModalSonuc(TMsgDlgBtn b);
QString DugmeMetni(TMsgDlgBtn b);   // Turkish caption

// What a dialog asks; also what a scripted responder sees.
struct DiyalogIstegi {
    enum Tur { Mesaj, DuzKutu, HataRaporu } tur = Mesaj;
    QString metin;
    TMsgDlgType dlgType = mtInformation;
    TMsgDlgButtons dugmeler;
    TMsgDlgBtn varsayilan = mbOK;
    bool varsayilanOdakta = false;   // the default button also has the focus and answers Enter
    QString baslik;            // plain boxes: their caption
    QString ekDugme;           // a button of the message's own after the standard ones; answers mrEk
};

class DiyalogServisi {
public:
    virtual ~DiyalogServisi() = default;
    virtual int goster(const DiyalogIstegi& istek) = 0;
    // A modal window: shows it and returns its result (QDialog::exec by default).
    virtual int modal(QDialog& d);
    // Hands a file or an address to the desktop's default program.
    virtual bool masaustuAc(const QUrl& u);
    // Starts a program of its own (a browser, the setup program), detached.
    virtual bool programCalistir(const QString& program, const QStringList& argumanlar);
};

// The service in force (the real dialogs unless a test installed another).
DiyalogServisi& diyaloglar();
void DiyalogServisiKur(std::shared_ptr<DiyalogServisi> s);   // nullptr restores the real one

// Font size of every message dialog (the main window sets 15 at start).
void MesajFontBoyuAyarla(int px);
int MesajFontBoyu();

// Every modal window of the program is shown through here, fitted into the screen's work area
// (EkranaSigdir) first.
int ModalGoster(QDialog& d);
// No larger than the work area of the owner's screen, and inside it; a window that has not been
// placed opens centred on its owner.
void EkranaSigdir(QWidget& w);
// Opens a file or an address with the desktop's default program. False also when the desktop started
// its opener and that found no program or failed: the caller then says where the file is.
bool MasaustundeAc(const QUrl& u);
// A file handed to the opener (xdg-open): true when it ended well within beklemeMs or still runs then
// (the program it started holds on), false when it could not start or ended with a failure.
bool DosyayiProgramlaAc(const QString& yol, const QString& acici = QStringLiteral("xdg-open"), int beklemeMs = 2500);
// Starts a program detached from this one (it outlives the process end that may follow).
bool ProgramCalistir(const QString& program, const QStringList& argumanlar);

// The Turkish message dialog.
// DefaultButton comes first in the tab order; the focus stays with OK or Yes unless odakta is set,
// which gives DefaultButton the focus and Enter too (a question whose careless Enter must not destroy).
int MesajKutusu(const QString& Msg, TMsgDlgType DlgType, const TMsgDlgButtons& Buttons, TMsgDlgBtn DefaultButton,
                bool odakta = false);
// The same with one more button of its own (ekDugme, e.g. "Yazdır / PDF"), which answers mrEk.
int MesajKutusu(const QString& Msg, TMsgDlgType DlgType, const TMsgDlgButtons& Buttons, TMsgDlgBtn DefaultButton,
                const QString& ekDugme);
// The platform's plain message box (Application.MessageBox): caption and one OK button.
int DuzMesaj(const QString& metin, const QString& baslik, TMsgDlgType tur = mtWarning);
// The application's default error report for an error no handler caught; the program goes on.
void HataRaporu(const QString& mesaj);

// Builds the dialog MesajKutusu shows, without showing it (tests inspect it).
std::unique_ptr<QMessageBox> MesajKutusuOlustur(const DiyalogIstegi& istek, QWidget* parent = nullptr);

} // namespace mivo
