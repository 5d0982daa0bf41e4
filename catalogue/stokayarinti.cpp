/*
 * Builds the quantity dialog and its two input widgets: a money box that shows amounts with two
 * decimals in the user's locale, and a digits-only quantity box. The caller fills the labels,
 * money boxes, kdvoran and kdvlifiyat, then shows the dialog modally. Quantity edits, and key
 * releases in a money box, recompute the discounted price, the VAT-inclusive price and the total
 * through the stokhesap functions. accept refuses an out-of-range quantity, price or discount and
 * keeps the dialog open with focus on the bad field. ResimGetir fetches the stock's picture from
 * the server and passes the bytes to ResimGoster.
 */
#include "stokayarinti.h"
#include "core/mesajkutusu.h"
#include "core/cagri.h"
#include "core/ortak.h"
#include "core/yuvarla.h"
#include "server/servermethods.h"
#include "stokhesap.h"
#include "controls/skin.h"
#include "controls/adli.h"

#include <cmath>

#include <QBuffer>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo {

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each text change asks the layout again, so a longer amount can widen the box through the
    // size hints below.
    connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
    SetValue(0);
}

int TCurrencyEdit::metinGenisligi() const
{
    // The text, the frame and the line edit's own inner margins (2 a side, plus the cursor).
    const QMargins m = textMargins();
    // The fixed 12 pixels cover the inner margins and the cursor on top of the text width and both
    // frame sides.
    return fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
}

QSize TCurrencyEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(qMax(s.width(), metinGenisligi()));
    return s;
}

QSize TCurrencyEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(qMax(s.width(), metinGenisligi()));
    return s;
}

double TCurrencyEdit::Value() const
{
    bool ok = false;
    const double v = MetinSayi(text(), &ok);
    // Text MetinSayi cannot read counts as 0, so callers that must refuse bad input check Gecerli
    // first.
    return ok ? v : 0.0;
}

bool TCurrencyEdit::Gecerli() const
{
    bool ok = false;
    const double v = MetinSayi(text(), &ok);
    // Beyond parsing, infinities and NaN are refused too.
    return ok && std::isfinite(v);
}

void TCurrencyEdit::SetValue(double v)
{
    setText(QLocale().toString(v, 'f', 2));
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* e)
{
    // Leaving the box rewrites what was typed in the two-decimal locale form, or 0,00 when it did
    // not parse.
    SetValue(Value());
    QLineEdit::focusOutEvent(e);
}

const char* const kAdetUyarisi = "Lütfen 1 ile 10000 arasında bir adet giriniz !";
const char* const kFiyatUyarisi = "Geçersiz fiyat veya indirim oranı";

bool FiyatIndirimGecerli(double fiyat, double indirim)
{
    // The price must be finite and from 0 up to below 1,000,000,000, and the discount finite and
    // from 0 to 100; 100 itself passes.
    return std::isfinite(fiyat) && fiyat >= 0 && fiyat < 1e9 && std::isfinite(indirim) && indirim >= 0 && indirim <= 100;
}

TAdetKutusu::TAdetKutusu(QWidget* parent) : QLineEdit(parent)
{
    // At most nine digits keep any typed number inside int, so value() never overflows; an empty
    // box is allowed and reads as 0.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
    connect(this, &QLineEdit::textChanged, this, [this] { emit valueChanged(value()); });
}

int TAdetKutusu::value() const
{
    bool ok = false;
    const int v = text().toInt(&ok);   // digits only: no locale involved
    return ok ? v : 0;
}

void TAdetKutusu::setValue(int v) { setText(QString::number(v)); }

void TAdetKutusu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        const int adim = e->key() == Qt::Key_Up ? 1 : -1;
        // Stepping clamps into 1 to 10000: an empty box plus Up gives 1, and 20000 plus Down gives
        // 10000.
        setValue(qBound(EnAz, value() + adim, EnCok));
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

Tstokayarinti::Tstokayarinti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("stokayarinti"));
    setWindowTitle(QStringLiteral("Sepete Ekle"));
    resize(550, 631);
    auto* dikey = new QVBoxLayout(this);

    auto* ust = new QWidget;
    auto* ug = new QGridLayout(ust);
    ug->setContentsMargins(4, 4, 4, 4);
    // The three arrays are walked in step, so their orders must match: caption, member pointer and
    // object name.
    const char* basliklar[] = {"Barkod:", "Açıklama:", "Finish Kod:", "Marka:", "Model:"};
    QLabel** degerler[] = {&barkod, &adi, &finishkod, &marka, &model};
    const char* adlar[] = {"barkod", "adi", "finishkod", "marka", "model"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QLabel(QString::fromUtf8(basliklar[i]));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ug->addWidget(b, i, 0);
        *degerler[i] = new QLabel;
        (*degerler[i])->setObjectName(QString::fromLatin1(adlar[i]));
        (*degerler[i])->setWordWrap(true);
        ug->addWidget(*degerler[i], i, 1);
    }
    ug->setColumnStretch(1, 1);
    dikey->addWidget(ust);

    Image1 = Adli("Image1", new QLabel);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 200);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image1->setPixmap(QPixmap(QStringLiteral(":/mivo/resimyok.svg")));
    Image1->setProperty("yertutucu", true);
    dikey->addWidget(Image1, 1);

    auto* alt = new QWidget;
    auto* ag = new QGridLayout(alt);
    const QFont f = PikselYazi("Tahoma", 20);
    adet = Adli("adet", new TAdetKutusu);
    adet->setValue(1);
    adet->setFont(f);
    adet->setStyleSheet(QStringLiteral("background: rgb(246,249,251)"));
    adet->setAlignment(Qt::AlignRight);
    TCurrencyEdit** kutular[] = {&birimfiyat, &indoran, &indtutar, &kdvdahiltutar, &geneltutar};
    const char* kutuAdlari[] = {"birimfiyat", "indoran", "indtutar", "kdvdahiltutar", "geneltutar"};
    for (int i = 0; i < 5; ++i) {
        *kutular[i] = new TCurrencyEdit;
        (*kutular[i])->setObjectName(QString::fromLatin1(kutuAdlari[i]));
        (*kutular[i])->setFont(f);
        (*kutular[i])->setReadOnly(true);
        (*kutular[i])->installEventFilter(this);
    }
    indirimoran = Adli("indirimoran", new QLabel(QStringLiteral("İndirim:")));
    ag->addWidget(new QLabel(QStringLiteral("Adet:")), 0, 0);
    ag->addWidget(adet, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Fiyat:")), 1, 0);
    ag->addWidget(birimfiyat, 1, 1);
    ag->addWidget(indirimoran, 2, 0);
    ag->addWidget(indoran, 2, 1);
    ag->addWidget(indtutar, 2, 2);
    ag->addWidget(new QLabel(QStringLiteral("KDV Dahil:")), 3, 0);
    ag->addWidget(kdvdahiltutar, 3, 1);
    ag->addWidget(new QLabel(QStringLiteral("Tutar:")), 4, 0);
    ag->addWidget(geneltutar, 4, 1);
    ParcaliTus1 = Adli("ParcaliTus1", new QPushButton(QStringLiteral("Sipariş ekle")));
    ParcaliTus2 = Adli("ParcaliTus2", new QPushButton(QStringLiteral("Vazgeç")));
    // Neither button is a default, so Enter in a box is left to eventFilter instead of clicking a
    // button.
    ParcaliTus1->setAutoDefault(false);
    ParcaliTus2->setAutoDefault(false);
    ag->addWidget(ParcaliTus1, 0, 2, 2, 1);
    ag->addWidget(ParcaliTus2, 3, 2, 2, 1);
    dikey->addWidget(alt);

    adet->installEventFilter(this);
    // ToplamYaz runs first, but TutarlariHesapla then rewrites the total from price, discount and
    // VAT, so after any quantity change the total no longer follows kdvlifiyat.
    connect(adet, &TAdetKutusu::valueChanged, this, [this] {
        ToplamYaz();
        TutarlariHesapla();
    });
    connect(ParcaliTus1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ParcaliTus2, &QPushButton::clicked, this, &QDialog::reject);
    adet->setFocus();
}

void Tstokayarinti::FiyatDegistirilebilir(bool evet)
{
    birimfiyat->setReadOnly(!evet);
    indoran->setReadOnly(!evet);
}

void Tstokayarinti::ToplamYaz()
{
    geneltutar->SetValue(mivo::ToplamYaz(adet->value(), kdvlifiyat));
}

void Tstokayarinti::TutarlariHesapla()
{
    const DiyalogTutarlari t = mivo::TutarlariHesapla(birimfiyat->Value(), indoran->Value(), kdvoran, adet->value());
    indtutar->SetValue(t.indtutar);
    kdvdahiltutar->SetValue(t.kdvdahiltutar);
    geneltutar->SetValue(t.geneltutar);
}

void Tstokayarinti::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the quantity-based total is written here, so the first total shown is quantity times
    // kdvlifiyat.
    ToplamYaz();   // FormShow
    // Centres the dialog on the parent's top-level window, not on the parent widget itself.
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    adet->setFocus();
    adet->selectAll();   // FormActivate
}

bool Tstokayarinti::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter confirms from the quantity box but moves between price and discount in the money
        // boxes, so Enter there never confirms.
        if (enter && o == adet) { accept(); return true; }
        if (enter && o == birimfiyat) { indoran->setFocus(); indoran->selectAll(); return true; }
        if (enter && o == indoran) { birimfiyat->selectAll(); birimfiyat->setFocus(); return true; }
    } else if (e->type() == QEvent::KeyRelease) {
        // Any key released in a money box recomputes, read-only boxes included.
        if (o == birimfiyat || o == indoran || o == indtutar || o == kdvdahiltutar || o == geneltutar)
            TutarlariHesapla();
    }
    return QDialog::eventFilter(o, e);
}

void Tstokayarinti::accept()
{
    if (!adet->Gecerli()) {
        MesajKutusu(QString::fromUtf8(kAdetUyarisi), mtWarning, {mbOK}, mbOK);
        adet->setFocus();
        adet->selectAll();
        return;
    }
    if (!birimfiyat->Gecerli() || !indoran->Gecerli() || !FiyatIndirimGecerli(birimfiyat->Value(), indoran->Value())) {
        MesajKutusu(QString::fromUtf8(kFiyatUyarisi), mtWarning, {mbOK}, mbOK);
        // Focus goes to the price when the price itself is bad, otherwise to the discount.
        TCurrencyEdit* hatali = birimfiyat->Gecerli() && birimfiyat->Value() >= 0 && birimfiyat->Value() < 1e9 ? indoran : birimfiyat;
        hatali->setFocus();
        hatali->selectAll();
        return;
    }
    QDialog::accept();
}

void Tstokayarinti::ResimGoster(const QByteArray& jpeg)
{
    QBuffer b;
    b.setData(jpeg);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b, "jpeg");
    const QImage img = r.read();
    // Data that does not decode as JPEG leaves the placeholder picture as it was.
    if (img.isNull()) return;
    const QPixmap p = QPixmap::fromImage(img);
    // Scaled to at least 400 by 300 keeping its aspect, even while the label is still smaller
    // before first layout.
    Image1->setPixmap(p.scaled(QSize(qMax(Image1->width(), 400), qMax(Image1->height(), 300)), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation));
    Image1->setProperty("yertutucu", false);
}

void ResimGetir(TSQLConnection& bagc, int stokno, Tstokayarinti& d)
{
    SunucudaCalistir(bagc, [&](TServerMethods1Client& p) {
        try {
            qint64 boy = 0;
            TStream* s = p.ResimVer5(stokno, boy);
            QByteArray veri;
            if (AkisOku(s, boy, veri)) d.ResimGoster(veri);
        } catch (const std::exception& e) {
            DuzMesaj(HataMetni(e), QString(), mtError);
        }
    });
}

} // namespace mivo
