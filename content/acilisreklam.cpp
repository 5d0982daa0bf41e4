/*
 * Shows the opening adverts one at a time in a modal window. Ac clones the connection, centres the
 * window and asks for advert 1. REsimGoster runs a background task with three steps: a UI step
 * that prepares the controls, a worker step that fetches the advert count and advert i-1 over the
 * clone, and a UI step that copies the result into the fields. Arrow keys and the two buttons move
 * sirasi between 1 and adet, and they are ignored while a load is pending. Any other key closes
 * with Rejected, and a picture click closes with Accepted only when arama is not blank.
 */
#include "acilisreklam.h"
#include "icerik.h"
#include "controls/mesgul.h"
#include "server/alimizleme.h"
#include "core/alimgostergesi.h"
#include "core/cagri.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "controls/adli.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

namespace mivo {

namespace {

// Reklam carries the worker's result to the final UI step, so the worker never touches the
// window's widgets or fields.
struct Reklam {
    int adet = 0;
    QString baslik, arama;
    QImage resim;
};

} // namespace

Tacilisreklam::Tacilisreklam(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("acilisreklam"));
    setWindowTitle(QStringLiteral("Duyuru"));
    resize(606, 480);
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(3, 0, 3, 0);
    dikey->setSpacing(0);

    Label1 = Adli("Label1", new QLabel);
    Label1->setContentsMargins(0, 10, 0, 10);
    Label1->setAlignment(Qt::AlignCenter);
    QFont bf = Label1->font();
    bf.setBold(true);
    bf.setPixelSize(16);
    Label1->setFont(bf);
    dikey->addWidget(Label1);

    cxImage1 = Adli("cxImage1", new QLabel);
    cxImage1->setMinimumSize(600, 400);
    cxImage1->setAlignment(Qt::AlignCenter);
    cxImage1->setCursor(Qt::PointingHandCursor);
    cxImage1->setContextMenuPolicy(Qt::NoContextMenu);
    dikey->addWidget(cxImage1, 1);

    auto* Panel1xx = Adli("Panel1xx", new QWidget);
    Panel1xx->setFixedHeight(41);
    auto* alt = new QHBoxLayout(Panel1xx);
    alt->setContentsMargins(0, 4, 0, 4);
    Button1 = Adli("Button1", new QPushButton);
    Button1->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Button1->setFixedWidth(49);
    Button2 = Adli("Button2", new QPushButton);
    Button2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Button2->setFixedWidth(49);
    gifstokara = Adli("gifstokara", new TMesgulGosterge);
    // The picture's bytes as they arrive: a large picture on a slow link is not a frozen window.
    yukleme = Adli("yukleme", new QProgressBar);
    yukleme->setRange(0, 100);
    yukleme->setFixedWidth(160);
    yukleme->hide();
    Label2 = Adli("Label2", new QLabel);
    Label2->setAlignment(Qt::AlignCenter);
    Button1xxx = Adli("Button1xxx", new QPushButton(QStringLiteral("Kapat")));
    Button1xxx->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Button1xxx->setFixedWidth(131);
    alt->addWidget(Button1);
    alt->addWidget(Button2);
    alt->addWidget(gifstokara);
    alt->addWidget(yukleme);
    alt->addWidget(Label2, 1);
    alt->addWidget(Button1xxx);
    dikey->addWidget(Panel1xx);

    // The window hears every key first: nothing in it takes the focus, nothing is a default button.
    for (QPushButton* b : {Button1, Button2, Button1xxx}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Only the children that exist at this point get the filter; widgets added later would bypass
    // it.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // StrongFocus lets the dialog itself hold the focus and receive keys, since none of its
    // buttons can.
    setFocusPolicy(Qt::StrongFocus);

    connect(Button1, &QPushButton::clicked, this, [this] { Korumali([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Korumali([this] { Button2Click(); }); });
    connect(Button1xxx, &QPushButton::clicked, this, [this] { Korumali([this] { Button1xxxClick(); }); });
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::Ac(QWidget* AOwner, const TSQLConnection& _c, const TSonucBilgisi& _b)
{
    // Placed over the centre of the main window.
    if (AOwner) {
        // The dialog is centred using its current size, which is 606×480 unless it has been
        // changed.
        const QPoint m = AOwner->mapToGlobal(AOwner->rect().center());
        move(m.x() - width() / 2, m.y() - height() / 2);
    }
    // con owns the clone. A second Ac replaces it.
    con = _c.CloneConnection();
    Bilgim = _b;
    // Advert 1 is fetched as server index 0, because REsimGoster asks for i - 1.
    sirasi = 1;
    REsimGoster(1);
}

void Tacilisreklam::KonumYaz()
{
    // For example, "2 / 5". adet stays 0 until the first load completes.
    Label2->setText(QString::number(sirasi) + QStringLiteral(" / ") + QString::number(adet));
}

void Tacilisreklam::REsimGoster(int i)
{
    // Before Ac there is no connection, so nothing loads.
    if (!con) return;
    // gelen is shared by the worker and the finish step. It stays empty unless the advert arrived
    // whole.
    auto gelen = std::make_shared<std::optional<Reklam>>();
    TSQLConnection* c = con.get();   // used by one load at a time; the task is waited for before it goes
    // The QPointer lets the queued progress updates drop themselves if the bar has been destroyed
    // in the meantime.
    QPointer<QProgressBar> bar(yukleme);
    gorev_.Baslat(
        [this] {
            Button1->setEnabled(false);
            Button2->setEnabled(false);
            gifstokara->Baslat();
            yukleme->setValue(0);
        },
        [gelen, c, i, bar](const std::atomic<bool>&) {
            // The message waits for the completion: a worker blocked on the UI thread could not be
            // waited for by a window that closes meanwhile.
            bool acildi = true;
            try {
                acildi = SunucudaCalistir(*c, [&](TServerMethods1Client& p) {
                    Reklam r;
                    r.adet = p.AcilisReklamAdet();
                    int son = 0;
                    // A percentage is forwarded only when it rises, so each value queues at most
                    // one update. For example, reports of 10, 10 and 25 send 10 and 25.
                    const AlimIzleme izle([&son, bar](qint64 alinan, qint64 toplam) {
                        const int y = IlerlemeYuzdesi(alinan, toplam);
                        if (y <= son) return;
                        son = y;
                        // A picture that comes in one piece never shows the bar.
                        QMetaObject::invokeMethod(bar, [bar, y] {
                            if (!bar) return;
                            bar->setValue(y);
                            if (y < 100) bar->show();
                        }, Qt::QueuedConnection);
                    });
                    // If the server returns no advert, the lambda returns early and gelen stays
                    // empty. The finish step then only re-enables the controls.
                    const TAcilisEkran* e = p.AcilisREklamVer(i - 1);
                    if (!e) return;
                    r.baslik = e->Baslik();
                    // If the decoded bytes are not a picture, the image stays null and
                    // ResmiYerlestir clears the label.
                    r.resim.loadFromData(HexCoz(e->Resim()));
                    r.arama = e->Arama();
                    *gelen = std::move(r);
                }, 0);
            } catch (...) {
                // Any other failure keeps the advert shown.
            }
            // Hata makes the finish step show the connection-error message after the controls are
            // restored.
            return acildi ? Yukleme::Tamam : Yukleme::Hata;
        },
        [this, gelen](bool hata) {
            // The fields change only when an advert arrived; a failed load keeps the previous
            // advert on screen.
            if (*gelen) {
                const Reklam& r = **gelen;
                adet = r.adet;
                Label1->setText(r.baslik);
                resim_ = QPixmap::fromImage(r.resim);
                ResmiYerlestir();
                arama = r.arama;
                KonumYaz();
            }
            Button1->setEnabled(true);
            Button2->setEnabled(true);
            gifstokara->Durdur();
            yukleme->hide();
            if (hata) MesajKutusu(QString::fromUtf8(kBaglantiHatasi), mtError, {mbOK}, mbOK);
        });
}

void Tacilisreklam::ResmiYerlestir()
{
    if (resim_.isNull()) {
        cxImage1->clear();
        return;
    }
    // The picture is scaled from the stored original each time, so repeated resizes do not lose
    // quality.
    cxImage1->setPixmap(resim_.scaled(cxImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tacilisreklam::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ResmiYerlestir();
}

void Tacilisreklam::Button1Click()
{
    // While a load runs the other is not started: two loads never share con.
    if (gorev_.Bekliyor() || sirasi == 1) return;
    sirasi -= 1;
    REsimGoster(sirasi);
    KonumYaz();
}

void Tacilisreklam::Button2Click()
{
    // Until the first load sets adet, it is 0, so sirasi >= adet holds and Next is ignored.
    if (gorev_.Bekliyor() || sirasi >= adet) return;
    sirasi += 1;
    // The new position is shown at once, while its picture is still loading.
    REsimGoster(sirasi);
    KonumYaz();
}

void Tacilisreklam::Button1xxxClick() { done(QDialog::Rejected); }

void Tacilisreklam::cxImage1Click()
{
    // The caller reads arama only after Accepted. A blank action makes the click act like Close.
    done(arama.trimmed().isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void Tacilisreklam::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Left) {
        e->accept();
        Button1Click();
    } else if (e->key() == Qt::Key_Right) {
        e->accept();
        Button2Click();
    } else {
        // Every other key, including Escape and Enter, closes the window with Rejected.
        e->accept();
        done(QDialog::Rejected);
    }
}

bool Tacilisreklam::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        // Key presses on any filtered child are routed to keyPressEvent and consumed, so no child
        // ever handles a key.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    // A click counts only when the left button is released inside the label, so dragging off the
    // picture cancels it.
    if (o == cxImage1 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && cxImage1->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        cxImage1Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace mivo
