/*
 * Routes every message box, modal window and desktop hand-over through one replaceable
 * DiyalogServisi. The free functions fill a DiyalogIstegi and pass it to the service in force. The
 * real service builds the box with MesajKutusuOlustur, which tags each button with its modal
 * result in the "mivoSonuc" property, and then reads that tag back from the clicked button.
 * ModalGoster fits a dialog to the screen before the service shows it. On Unix desktops, opening a
 * local file waits on the opener process to learn whether it worked.
 */
#include "mesajkutusu.h"
#include <QProcess>
#include <QStringList>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QTimer>
#include <QDialog>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace mivo {

namespace {

// Pixel size for every box built from now on; MesajFontBoyuAyarla affects only boxes built
// afterwards.
int gFont = 15;

// Gives each button a Qt standard button so the box places it and gives it a role; the caption is
// replaced later with the Turkish text. The final return covers only values outside the enum.
QMessageBox::StandardButton standart(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    case mbAll: return QMessageBox::YesToAll;   // replaced by a plain button below
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
    case mbHelp: return QMessageBox::Help;
    case mbClose: return QMessageBox::Close;
    }
    return QMessageBox::Ok;
}

// The sound of a message's kind: Windows has one for each, other desktops one beep.
void UyariSesi(TMsgDlgType tur)
{
#ifdef Q_OS_WIN
    switch (tur) {
    case mtWarning: MessageBeep(MB_ICONEXCLAMATION); break;
    case mtError: MessageBeep(MB_ICONHAND); break;
    case mtInformation: MessageBeep(MB_ICONASTERISK); break;
    case mtConfirmation: MessageBeep(MB_ICONQUESTION); break;
    case mtCustom: break;
    }
#else
    // mtCustom stays silent on every platform.
    if (tur != mtCustom) QApplication::beep();
#endif
}

// The service in use unless a test installs another. It shows the box and turns the clicked button
// back into a modal result.
class GercekDiyaloglar : public DiyalogServisi {
public:
    int goster(const DiyalogIstegi& istek) override
    {
        auto m = MesajKutusuOlustur(istek);
        // Error reports play no sound and answer mrOk however they are closed.
        if (istek.tur == DiyalogIstegi::HataRaporu) {
            m->exec();
            return mrOk;
        }
        UyariSesi(istek.dlgType);
        m->exec();
        QAbstractButton* tik = m->clickedButton();
        const QVariant r = tik ? tik->property("mivoSonuc") : QVariant();
        // When no tagged button was clicked, the answer is mrCancel if a Cancel button was
        // offered, otherwise mrNone.
        return r.isValid() ? r.toInt() : (istek.dugmeler.contains(mbCancel) ? mrCancel : mrNone);
    }
};

// Made on first use, so a real service exists before any test replaces it. The reference lets
// DiyalogServisiKur swap the pointer in place.
std::shared_ptr<DiyalogServisi>& servis()
{
    static std::shared_ptr<DiyalogServisi> s = std::make_shared<GercekDiyaloglar>();
    return s;
}

} // namespace

// The modal result of a button, stored on each button as "mivoSonuc"; mrNone only for values
// outside the enum.
int ModalSonuc(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    }
    return mrNone;
}

QString DugmeMetni(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return QStringLiteral("Evet");
    case mbNo: return QStringLiteral("Hayır");
    case mbCancel: return QStringLiteral("Vazgeç");
    case mbOK: return QStringLiteral("Tamam");
    case mbAbort: return QStringLiteral("İptal");
    case mbRetry: return QStringLiteral("Tekrar");
    case mbIgnore: return QStringLiteral("Atla");
    case mbYesToAll: return QStringLiteral("Tümüne Evet");
    case mbNoToAll: return QStringLiteral("Tümüne Hayır");
    case mbHelp: return QStringLiteral("Yardım");
    case mbAll: return QStringLiteral("Tümü");
    case mbClose: return QStringLiteral("Kapat");
    }
    return {};
}

DiyalogServisi& diyaloglar() { return *servis(); }

void DiyalogServisiKur(std::shared_ptr<DiyalogServisi> s)
{
    // A null argument puts a fresh real service back, so diyaloglar() never dereferences a null
    // pointer.
    servis() = s ? std::move(s) : std::make_shared<GercekDiyaloglar>();
}

void MesajFontBoyuAyarla(int px) { gFont = px; }
int MesajFontBoyu() { return gFont; }

std::unique_ptr<QMessageBox> MesajKutusuOlustur(const DiyalogIstegi& istek, QWidget* parent)
{
    // Error reports ignore dlgType, the requested buttons and the shared font: a fixed critical
    // box with one OK button tagged mrOk.
    if (istek.tur == DiyalogIstegi::HataRaporu) {
        // The default error report: the platform's box, in Turkish like every other.
        auto m = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Hata"), istek.metin, QMessageBox::Ok, parent);
        m->button(QMessageBox::Ok)->setText(DugmeMetni(mbOK));
        m->button(QMessageBox::Ok)->setProperty("mivoSonuc", mrOk);
        return m;
    }
    auto m = std::make_unique<QMessageBox>(parent);
    m->setText(istek.metin);
    // The font is set on the box itself so its text and its buttons all take the shared pixel
    // size.
    QFont f = m->font();
    f.setPixelSize(gFont);
    m->setFont(f);
    switch (istek.dlgType) {
    case mtWarning: m->setIcon(QMessageBox::Warning); m->setWindowTitle(QStringLiteral("Uyarı")); break;
    case mtError: m->setIcon(QMessageBox::Critical); m->setWindowTitle(QStringLiteral("Hata")); break;
    case mtInformation: m->setIcon(QMessageBox::Information); m->setWindowTitle(QStringLiteral("Bilgi")); break;
    case mtConfirmation: m->setIcon(QMessageBox::Question); m->setWindowTitle(QStringLiteral("Soru")); break;
    // Custom messages get no icon and take the application's name as their title.
    case mtCustom: m->setWindowTitle(QApplication::applicationName()); break;
    }
    // The platform's order of buttons, with the default one first in the tab order.
    static const TMsgDlgBtn sira[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
                                      mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};
    QVector<QPushButton*> dugmeler;
    QPushButton* varsayilan = nullptr;
    // Only the requested buttons are added, in the order of sira and not in the caller's order. A
    // button listed twice is added once.
    for (TMsgDlgBtn b : sira) {
        if (!istek.dugmeler.contains(b)) continue;
        // mbAll has no Qt standard button of its own, so it is added as a plain accept button; its
        // tag still gives mrAll.
        QPushButton* p = (b == mbAll) ? m->addButton(DugmeMetni(b), QMessageBox::AcceptRole)
                                      : m->addButton(standart(b));
        p->setText(DugmeMetni(b));
        p->setProperty("mivoSonuc", ModalSonuc(b));
        // Records which button this is, for the focus search below.
        p->setProperty("mivoDugme", int(b));
        dugmeler.push_back(p);
        if (b == istek.varsayilan) varsayilan = p;
    }
    // The extra button comes after all the standard ones and answers mrEk. Its object name
    // "ekdugme" lets it be found.
    if (!istek.ekDugme.isEmpty()) {
        QPushButton* p = m->addButton(istek.ekDugme, QMessageBox::ActionRole);
        p->setObjectName(QStringLiteral("ekdugme"));
        p->setProperty("mivoSonuc", int(mrEk));
        dugmeler.push_back(p);
    }
    // The default button comes first, then the others in the order added. For Yes, No and Cancel
    // with default No, the tab order is No, Yes, Cancel. A default that is not among the buttons
    // changes nothing.
    if (varsayilan) {
        QWidget* onceki = varsayilan;
        for (QPushButton* p : dugmeler)
            if (p != varsayilan) { QWidget::setTabOrder(onceki, p); onceki = p; }
    }
    // Focus and Enter: OK when present, otherwise Yes, otherwise Retry.
    QPushButton* odak = istek.varsayilanOdakta ? varsayilan : nullptr;
    // With varsayilanOdakta set and the default button present, the search is skipped. Otherwise
    // the first of OK, Yes and Retry that is present wins, so Yes/No with default No still focuses
    // Yes. With none of them present, Qt's own choice stands.
    for (TMsgDlgBtn b : {mbOK, mbYes, mbRetry}) {
        if (odak) break;
        for (QPushButton* p : dugmeler)
            if (p->property("mivoDugme").toInt() == int(b)) { odak = p; break; }
        if (odak) break;
    }
    if (odak) m->setDefaultButton(odak);
    // A plain box's own caption replaces the title chosen from its kind; an empty caption keeps
    // that title.
    if (istek.tur == DiyalogIstegi::DuzKutu && !istek.baslik.isEmpty()) m->setWindowTitle(istek.baslik);
    // adjustSize comes first so the box's real size is known, then the box is centred on the
    // primary screen. Without a screen it keeps Qt's placement.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m->adjustSize();
        m->move(s->geometry().center() - m->rect().center());
    }
    return m;
}

int DiyalogServisi::modal(QDialog& d) { return d.exec(); }
bool DiyalogServisi::masaustuAc(const QUrl& u)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices counts a file as opened once xdg-open has started, also when it then finds no
    // program for it: the outcome decides here.
    if (u.isLocalFile()) return DosyayiProgramlaAc(u.toLocalFile());
#endif
    // For non-file addresses, and on other platforms, Qt's desktop services decide.
    return QDesktopServices::openUrl(u);
}

bool DosyayiProgramlaAc(const QString& yol, const QString& acici, int beklemeMs)
{
    // No owner: a program it still runs when this one ends is not killed with it.
    auto* p = new QProcess;
    p->setProgram(acici);
    p->setArguments({yol});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    // A program that has not started within five seconds counts as a failure, and the process
    // object is freed at once.
    if (!p->waitForStarted(5000)) {
        delete p;
        return false;
    }
    // The window keeps painting while it is waited for.
    if (p->state() != QProcess::NotRunning) {
        // The local loop ends on whichever comes first: the opener finishing or beklemeMs passing.
        // User input is held back meanwhile.
        QEventLoop dongu;
        QTimer sure;
        sure.setSingleShot(true);
        QObject::connect(p, &QProcess::finished, &dongu, &QEventLoop::quit);
        QObject::connect(&sure, &QTimer::timeout, &dongu, &QEventLoop::quit);
        sure.start(beklemeMs);
        // Checked again because the process may have ended before the connections were made. Then
        // finished would not arrive and the loop would wait the full time.
        if (p->state() != QProcess::NotRunning) dongu.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (p->state() == QProcess::NotRunning) {
        // Only a normal exit with code 0 counts as opened; a crash or a nonzero code gives false.
        const bool acildi = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        p->deleteLater();
        return acildi;
    }
    // Still running: the program it started holds the file (a generic desktop runs it in its place).
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return true;
}

void EkranaSigdir(QWidget& w)
{
    // A maximised or full-screen window already has the screen's size and place.
    if (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // The owner is the parent's top-level window. Its screen is used only while that window is
    // visible, otherwise the widget's own screen, then the primary screen.
    QWidget* sahip = w.parentWidget() ? w.parentWidget()->window() : nullptr;
    QScreen* s = sahip && sahip->isVisible() ? sahip->screen() : w.screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    // Room for the window manager's frame, which is not known before the window shows.
    const QRect alan = s->availableGeometry().adjusted(0, 0, -8, -32);
    w.ensurePolished();
    // A size the program already set is the starting point; otherwise the size hint, grown to at
    // least the minimum size hint. It is then shrunk to the work area and kept at least 1x1.
    QSize boy = w.testAttribute(Qt::WA_Resized) ? w.size() : w.sizeHint().expandedTo(w.minimumSizeHint());
    boy = boy.boundedTo(alan.size()).expandedTo(QSize(1, 1));
    if (boy != w.size()) w.resize(boy);
    QPoint yer = w.pos();
    if (!w.testAttribute(Qt::WA_Moved)) {
        const QRect merkez = sahip && sahip->isVisible() ? sahip->frameGeometry() : alan;
        // A window not yet placed is centred on its visible owner's frame, or else on the work
        // area.
        yer = merkez.center() - QPoint(boy.width() / 2, boy.height() / 2);
    }
    // Clamped inside the work area. qMax keeps the range valid for a window as wide as the area:
    // left 0, right 1911 and width 1912 give an upper bound of -1, raised to 0.
    yer.setX(qBound(alan.left(), yer.x(), qMax(alan.left(), alan.right() - boy.width())));
    yer.setY(qBound(alan.top(), yer.y(), qMax(alan.top(), alan.bottom() - boy.height())));
    // A window not yet placed is always moved, even to where it already is, which marks it as
    // placed for later calls.
    if (yer != w.pos() || !w.testAttribute(Qt::WA_Moved)) w.move(yer);
}

int ModalGoster(QDialog& d)
{
    // Fitted before the service sees it, so a test's scripted modal also gets the fitted window.
    EkranaSigdir(d);
    return diyaloglar().modal(d);
}
bool MasaustundeAc(const QUrl& u) { return diyaloglar().masaustuAc(u); }
bool DiyalogServisi::programCalistir(const QString& program, const QStringList& argumanlar)
{
    // Detached, so this process neither waits for the program nor takes it down when it ends.
    return QProcess::startDetached(program, argumanlar);
}
bool ProgramCalistir(const QString& program, const QStringList& argumanlar)
{
    return diyaloglar().programCalistir(program, argumanlar);
}

namespace {
// Both MesajKutusu overloads pass through here: one sets the focus choice, the other adds an extra
// button.
int mesajGoster(const QString& Msg, TMsgDlgType DlgType, const TMsgDlgButtons& Buttons, TMsgDlgBtn DefaultButton,
                bool odakta, const QString& ekDugme)
{
    DiyalogIstegi i;
    i.tur = DiyalogIstegi::Mesaj;
    i.metin = Msg;
    i.dlgType = DlgType;
    i.dugmeler = Buttons;
    i.varsayilan = DefaultButton;
    i.varsayilanOdakta = odakta;
    i.ekDugme = ekDugme;
    return diyaloglar().goster(i);
}
} // namespace

int MesajKutusu(const QString& Msg, TMsgDlgType DlgType, const TMsgDlgButtons& Buttons, TMsgDlgBtn DefaultButton,
                bool odakta)
{
    return mesajGoster(Msg, DlgType, Buttons, DefaultButton, odakta, {});
}

int MesajKutusu(const QString& Msg, TMsgDlgType DlgType, const TMsgDlgButtons& Buttons, TMsgDlgBtn DefaultButton,
                const QString& ekDugme)
{
    // With an extra button, the default button never takes the focus.
    return mesajGoster(Msg, DlgType, Buttons, DefaultButton, false, ekDugme);
}

// A single OK button; a non-empty caption replaces the title chosen from the kind.
int DuzMesaj(const QString& metin, const QString& baslik, TMsgDlgType tur)
{
    DiyalogIstegi i;
    i.tur = DiyalogIstegi::DuzKutu;
    i.metin = metin;
    i.baslik = baslik;
    i.dlgType = tur;
    i.dugmeler = {mbOK};
    i.varsayilan = mbOK;
    return diyaloglar().goster(i);
}

// The result is ignored, since an error report offers only OK.
void HataRaporu(const QString& mesaj)
{
    DiyalogIstegi i;
    i.tur = DiyalogIstegi::HataRaporu;
    i.metin = mesaj;
    i.dlgType = mtError;
    i.dugmeler = {mbOK};
    diyaloglar().goster(i);
}

} // namespace mivo
