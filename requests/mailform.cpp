/*
 * Lets a logged-in customer write a subject and free text and send them to the server, together
 * with the account details the server holds for this computer's id. Button2Click checks the input
 * with MailKontrol, disables Gönder and hands MailGonder to a background task; the completion
 * reports the outcome and enables the button again. The disabled Gönder button is the only sending
 * flag: Kapat, Escape and the close box all read it through gonderiliyor and refuse to close until
 * the send ends. The memo's lines travel as one comma-joined text built by VirgulluMetin.
 */
#include "mailform.h"
#include "gonderkapat.h"
#include "core/cagri.h"
#include "login/kimlik.h"
#include "core/mesajkutusu.h"
#include "core/ortak.h"
#include "protocol/mobilstokunit.h"
#include "server/servermethods.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

// The usual comma-separated quoting: a,b becomes "a,b", say "hi" becomes "say ""hi""", and a plain
// word passes unchanged. An empty line stays an empty field between two commas.
QString VirgulluMetin(const QStringList& satirlar)
{
    QStringList l;
    for (const QString& s : satirlar) {
        bool tirnak = false;
        for (QChar c : s)
            if ((c.unicode() >= 1 && c.unicode() <= 32) || c == QLatin1Char('"') || c == QLatin1Char(',')) {
                tirnak = true;
                break;
            }
        if (!tirnak) {
            l << s;
            continue;
        }
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        l << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return l.join(QLatin1Char(','));
}

Tmailform::Tmailform(QWidget* AOwner, TSQLConnection& _c, const TSonucBilgisi& _b) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("mailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    const QFont f = PikselYazi("Tahoma", 11);
    setFont(f);
    resize(671, 451);
    // The background send works on the connection CloneConnection returns, held by the dialog, not
    // on the caller's _c.
    con = _c.CloneConnection();
    Bilgim.Kopyala(_b);

    auto* dikey = new QVBoxLayout(this);
    auto* izgara = new QGridLayout;
    auto* l1 = new QLabel(QStringLiteral("Konu:"));
    l1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    baslik = Adli("baslik", new QLineEdit);
    baslik->setFixedWidth(560);
    auto* l2 = new QLabel(QStringLiteral("Mail:"));
    l2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    konu = Adli("konu", new QPlainTextEdit);
    konu->setFixedSize(560, 324);
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setTabChangesFocus(true);
    izgara->addWidget(l1, 0, 0);
    izgara->addWidget(baslik, 0, 1, Qt::AlignLeft);
    izgara->addWidget(l2, 1, 0);
    izgara->addWidget(konu, 1, 1, Qt::AlignLeft);
    izgara->setColumnStretch(2, 1);
    dikey->addLayout(izgara);
    dikey->addStretch(1);

    GonderKapatEkle(dikey, Button2, Button1, QSize(100, 28));

    connect(Button2, &QPushButton::clicked, this, &Tmailform::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tmailform::Button1Click);
    baslik->setFocus();
}

Tmailform::~Tmailform() = default;

std::unique_ptr<Tmailform> Tmailform::Ac(QWidget* AOwner, TSQLConnection& _c, const TSonucBilgisi& _b)
{
    return std::unique_ptr<Tmailform>(new Tmailform(AOwner, _c, _b));
}

QStringList Tmailform::Satirlar() const
{
    const QString t = konu->toPlainText();
    // An empty memo gives an empty list, not one empty line.
    if (t.isEmpty()) return {};
    // Example: "a\nb\n" splits into a, b and an empty tail, which the next line drops; "a\n\nb"
    // keeps its empty middle line.
    QStringList l = t.split(QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) l.removeLast();   // a final line break opens no line
    return l;
}

bool Tmailform::MailKontrol()
{
    // Whitespace-only input counts as empty; the offending field is selected and focused before
    // the warning.
    if (baslik->text().trimmed().isEmpty()) {
        baslik->selectAll();
        baslik->setFocus();
        MesajKutusu(QStringLiteral("Lütfen Başlık Giriniz !"), mtWarning, {mbOK}, mbOK);
        return false;
    }
    if (konu->toPlainText().trimmed().isEmpty()) {
        konu->selectAll();
        konu->setFocus();
        MesajKutusu(QStringLiteral("Lütfen Konu Giriniz !"), mtWarning, {mbOK}, mbOK);
        return false;
    }
    return true;
}

void Tmailform::Button2Click()
{
    if (!Button2->isEnabled()) return;
    if (!MailKontrol()) return;
    // From here until the completion runs, the disabled button marks a send in progress for
    // gonderiliyor.
    Button2->setEnabled(false);
    const QString b = baslik->text();
    const QStringList s = Satirlar();
    // Shared by the body and the completion. It starts true, so the error message shows unless the
    // body ran and reported success.
    auto hata = std::make_shared<bool>(true);
    gorev_.Baslat(
        {}, [this, b, s, hata](const std::atomic<bool>&) {
            *hata = MailGonder(b, s);
            return Yukleme::Tamam;   // the completion tells the outcome itself
        },
        [this, hata](bool) {
            if (*hata) MesajKutusu(QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"), mtError, {mbOK}, mbOK);
            else MesajKutusu(QStringLiteral("Mail Gönderildi !"), mtInformation, {mbOK}, mbOK);
            // Only this line lets the dialog close again.
            Button2->setEnabled(true);
        });
}

bool Tmailform::MailGonder(const QString& konuBasligi, const QStringList& satirlar)
{
    // Any path that does not reach the end of the server call leaves gitti false: a missing
    // account record or any exception. The method then returns true, meaning failure.
    bool gitti = false;
    try {
        SunucudaCalistir(*con, [&](TServerMethods1Client& p) {
            const QString idsi = BilgisayarIdAl();
            const TMobilCariBilgisi* m = p.MobilCariBilgisiGetir(0, idsi);   // stays valid: another method follows
            if (!m) return;
            p.MailGonserCariNormal(idsi, konuBasligi, m->CARIADI(), m->ADRES1(), m->ADRES2(), m->ILCE(), m->SEHIR(),
                                    m->TEL1(), m->FAX1(), m->VERGIDAIRESI(), m->VERGINO(), m->YETKILI(),
                                    m->KULLANICIADI(), m->SIFRE(), m->MAIL(), QString(), VirgulluMetin(satirlar));
            gitti = true;
        });
    } catch (...) {
        gitti = false;
    }
    return !gitti;
}

bool Tmailform::gonderiliyor() const { return !Button2->isEnabled(); }

void Tmailform::Button1Click()
{
    // A click during a send is ignored; otherwise the dialog ends with mrCancel.
    if (gonderiliyor()) return;
    done(mrCancel);
}

void Tmailform::reject()
{
    // Escape and the close box follow "Kapat": nothing closes while a send runs.
    if (gonderiliyor()) return;
    QDialog::reject();
}

void Tmailform::closeEvent(QCloseEvent* e)
{
    if (gonderiliyor()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace mivo
