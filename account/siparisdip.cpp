/*
 * Builds the order footer panel: a left box of order information, two read-only note memos and a
 * right box of totals, side by side with stretch factors 2, 3, 3 and 2. degerKutusu creates each
 * captioned value label and writes it back through a pointer into the panel's field, so every
 * field exists before Temizle runs. DipBilgileriYaz fills the information and notes from a footer
 * record, ToplamlariYaz fills the totals, and the panel's height follows the taller of the two
 * value boxes.
 */
#include "siparisdip.h"
#include "core/yuvarla.h"
#include "controls/adli.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace mivo {

// A seller note that is empty after trimming returns the dealer message unchanged. Otherwise a
// newline is added when the message is non-empty and lacks one. Example: "Acil" with note "Yarın"
// gives "Acil", a newline, the separator line, "Satıcı Notu:" and "Yarın"; an empty message starts
// directly with the separator.
QString BizimNotuMetni(const QString& bizimMesaj, const QString& saticiNotu)
{
    if (saticiNotu.trimmed().isEmpty()) return bizimMesaj;
    QString s = bizimMesaj;
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('\n'))) s += QLatin1Char('\n');
    return s + QStringLiteral("----------------------\nSatıcı Notu:\n") + saticiNotu;
}

namespace {
// Values can be selected with the mouse for copying; vertical centring is added to whatever
// alignment is given.
QLabel* deger(const char* ad, Qt::Alignment a)
{
    auto* l = Adli(ad, new QLabel);
    l->setAlignment(a | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPlainTextEdit* not_(const char* ad)
{
    auto* m = Adli(ad, new QPlainTextEdit);
    m->setReadOnly(true);
    return m;
}

QGroupBox* kutu(const QString& baslik, QWidget* icerik)
{
    auto* g = new QGroupBox(baslik);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(icerik);
    return g;
}
// One row of a value box: etiket is the address of the panel field that receives the created
// label.
struct DegerSatiri {
    const char* baslik;
    const char* ad;
    QLabel** etiket;
    bool kalin = false;   // the grand total stands out
};

// A box of captioned values, one row each; the values align as given, the captions to their right.
QGroupBox* degerKutusu(const QString& baslik, Qt::Alignment hiza, std::initializer_list<DegerSatiri> satirlar)
{
    auto* g = new QGroupBox(baslik);
    auto* l = new QGridLayout(g);
    int i = 0;
    for (const DegerSatiri& s : satirlar) {
        auto* b = new QLabel(QString::fromUtf8(s.baslik));
        // In a left-aligned box the captions are right-aligned so they sit against their values; a
        // right-aligned box keeps the captions' default alignment.
        if (hiza & Qt::AlignLeft) b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->addWidget(b, i, 0);
        *s.etiket = deger(s.ad, hiza);
        // The caption's font, made bold, is applied to both the caption and its value.
        if (s.kalin) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
            (*s.etiket)->setFont(f);
        }
        // i advances only here, so each entry takes the next grid row.
        l->addWidget(*s.etiket, i++, 1);
    }
    // In a left-aligned box the value column takes the spare width; a right-aligned box gets no
    // stretch.
    if (hiza & Qt::AlignLeft) l->setColumnStretch(1, 1);
    return g;
}
} // namespace

TSiparisDipPaneli::TSiparisDipPaneli(QWidget* parent) : QWidget(parent)
{
    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(0, 0, 0, 0);

    auto* bilgi = degerKutusu(QStringLiteral("Sipariş Bilgileri"), Qt::AlignLeft,
                              {{"Sipariş Durumu:", "_sipdurun", &_sipdurun},
                               {"Teslim Cinsi:", "_teslimcinsi", &_teslimcinsi},
                               {"Kargo Cinsi:", "_kargocinsi", &_kargocinsi},
                               {"Kargo:", "_kargo", &_kargo},
                               {"Veren:", "_veren", &_veren}});
    bilgi->setMinimumWidth(280);
    yatay->addWidget(bilgi, 2);

    _sizin = not_("_sizin");
    _bizim = not_("_bizim");
    yatay->addWidget(kutu(QStringLiteral("Mesajınız:"), _sizin), 3);
    yatay->addWidget(kutu(QStringLiteral("Siparişi Alanın Notu:"), _bizim), 3);

    auto* tutar = degerKutusu(QStringLiteral("Tutar"), Qt::AlignRight,
                              {{"Toplam:", "aratoplaml", &aratoplaml},
                               {"İndirim Toplam:", "indiriml", &indiriml},
                               {"Ara Toplam:", "nettutarl", &nettutarl},
                               {"Vergi:", "vergil", &vergil},
                               {"Genel Toplam:", "geneltoplaml", &geneltoplaml, true}});
    tutar->setMinimumWidth(250);
    yatay->addWidget(tutar, 2);
    // Kept so sizeHint can measure the two value boxes.
    bilgi_ = bilgi;
    tutar_ = tutar;
    // As tall as its value boxes need, so "Genel Toplam" is never cut; the notes scroll within that.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Called last, because Temizle writes to every label and memo created above.
    Temizle();
}

QSize TSiparisDipPaneli::sizeHint() const
{
    // Only the two value boxes decide the height; the memos do not, so longer notes scroll inside
    // them.
    const int h = qMax(bilgi_->sizeHint().height(), tutar_->sizeHint().height());
    return {QWidget::sizeHint().width(), h};
}

QSize TSiparisDipPaneli::minimumSizeHint() const
{
    // The minimum height equals the hinted height, so the layout cannot shrink the panel below
    // what the totals need.
    return {QWidget::minimumSizeHint().width(), sizeHint().height()};
}

void TSiparisDipPaneli::DipBilgileriYaz(const TSiparisDipAyrinti& asagi)
{
    _sipdurun->setText(asagi.Durumu());
    _teslimcinsi->setText(asagi.TeslimCinsi());
    _kargocinsi->setText(asagi.KargoCinsi());
    _kargo->setText(asagi.Kargo());
    _veren->setText(asagi.Veren());
    _sizin->setPlainText(asagi.SizinMesaj());
    _bizim->setPlainText(BizimNotuMetni(asagi.BizimMesaj(), asagi.SaticiNotu()));
}

void TSiparisDipPaneli::ToplamlariYaz(const SepetToplamlari& t)
{
    // aratoplaml shows t.toplam and nettutarl shows t.net; only the grand total uses
    // GenelToplamMetni.
    aratoplaml->setText(TutarMetni(t.toplam));
    indiriml->setText(TutarMetni(t.indirim));
    vergil->setText(TutarMetni(t.vergi));
    nettutarl->setText(TutarMetni(t.net));
    geneltoplaml->setText(GenelToplamMetni(t.genel));
}

void TSiparisDipPaneli::Temizle()
{
    for (QLabel* l : {_sipdurun, _teslimcinsi, _kargocinsi, _kargo, _veren}) l->clear();
    _sizin->clear();
    _bizim->clear();
    // The totals are written from a default-constructed SepetToplamlari.
    ToplamlariYaz({});
}

} // namespace mivo
