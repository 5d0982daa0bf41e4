// The grid layer: the header, its captions on one or two lines, the filter buttons and the tooltips.
#include "grid.h"

#include "grid_p.h"
#include "hucreler.h"
#include "server/memtablemodel.h"

#include <QApplication>
#include <QStyleOptionHeader>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace mivo {

using protocol::FieldType;

// ---------------------------------------------------------------- header with filter buttons

TFiltreBaslik::TFiltreBaslik(TGridView* g) : QHeaderView(Qt::Horizontal, g), g_(g)
{
    // Clickable sections let a header click reach the view's sorting, a minimum size of 0 lets a
    // column be squeezed to nothing, and mouse tracking makes mouseMoveEvent fire without a
    // pressed button, which the hover-only filter button depends on.
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMouseTracking(true);
}

QSize TFiltreBaslik::sizeHint() const
{
    // A BaslikYuksekligi of 0 keeps the style's own height; any positive value fixes the header at
    // that height, for example 40.
    QSize s = QHeaderView::sizeHint();
    if (g_->Ayarlar().BaslikYuksekligi > 0) s.setHeight(g_->Ayarlar().BaslikYuksekligi);
    return s;
}

static bool filtrelenebilir(const TGridKolon& k)
{
    // Button, picture and progress cells have no display text worth filtering by, so they never
    // get a filter button.
    return k.Tur != HucreTuru::Dugme && k.Tur != HucreTuru::Resim && k.Tur != HucreTuru::Ilerleme;
}

QRect TFiltreBaslik::dugmeAlani(int l) const
{
    // A null rectangle means no button: the index is out of range, filters are off, the cell kind
    // is unfilterable or the section is narrower than 24 pixels; callers test isNull.
    if (l < 0 || l >= g_->KolonSayisi() || !g_->Ayarlar().BaslikFiltre || !filtrelenebilir(g_->Kolon(l))) return {};
    const int x = sectionViewportPosition(l);
    const int w = sectionSize(l);
    if (w < 24) return {};
    // A 14 x 14 square, 3 pixels inside the section's right edge and centred vertically; a section
    // at x 100, 80 wide, in a 40-high header gives QRect(163, 13, 14, 14).
    return QRect(x + w - 17, (height() - 14) / 2, 14, 14);
}

bool TFiltreBaslik::dugmeGorunur(int l) const
{
    return !dugmeAlani(l).isNull() && (l == uzerinde_ || g_->suzgec_->filtreler.contains(l));
}

QFont TFiltreBaslik::baslikFontu() const
{
    QFont f = font();
    f.setWeight(QFont::DemiBold);   // the sections' weight in both skins
    return f;
}

bool TFiltreBaslik::ikiSatir() const
{
    // The configured height is used before the actual one, so the answer holds before the header
    // is laid out; with a line spacing of 16 a header needs 36 pixels, so 40 takes two lines.
    const int h = g_->Ayarlar().BaslikYuksekligi > 0 ? g_->Ayarlar().BaslikYuksekligi : height();
    return h >= 2 * QFontMetrics(baslikFontu()).lineSpacing() + 4;
}

int TFiltreBaslik::kenarPayi() const
{
    // The label rectangle the style leaves in a section, and the style sheet's padding (4 a side).
    QStyleOptionHeader o;
    initStyleOption(&o);
    // A fixed 400-wide probe rectangle: the label rectangle's shortfall from 400 is the style's
    // margin, independent of any real section.
    o.rect = QRect(0, 0, 400, qMax(20, height()));
    o.text = QStringLiteral("X");
    const QRect e = style()->subElementRect(QStyle::SE_HeaderLabel, &o, this);
    return 400 - e.width() + 10 + 2;
}

QString BaslikSatirlari(const QFontMetrics& fm, const QString& t, int genislik, bool ikiSatir, bool* sigdi)
{
    if (sigdi) *sigdi = true;
    if (fm.horizontalAdvance(t) <= genislik) return t;
    if (ikiSatir) {
        int enIyi = -1, enIyiGenislik = 0;
        // Tries every space and keeps the split whose wider line is narrowest; on a tie the
        // earlier space stays, and a one-word caption never splits.
        for (int i = 0; i < t.size(); ++i) {
            if (t.at(i) != QLatin1Char(' ')) continue;
            const int w = qMax(fm.horizontalAdvance(t.left(i)), fm.horizontalAdvance(t.mid(i + 1)));
            if (w <= genislik && (enIyi < 0 || w < enIyiGenislik)) { enIyi = i; enIyiGenislik = w; }
        }
        if (enIyi >= 0) return t.left(enIyi) + QLatin1Char('\n') + t.mid(enIyi + 1);
    }
    if (sigdi) *sigdi = false;
    // Nothing fits, so the single line is cut; a negative width is clamped to 0.
    return fm.elidedText(t, Qt::ElideRight, qMax(0, genislik));
}

int BaslikMetinGenisligi(const QFontMetrics& fm, const QString& t, bool ikiSatir)
{
    int en = fm.horizontalAdvance(t);
    if (!ikiSatir) return en;
    // Mirrors the choice in BaslikSatirlari, so a section at least this wide plus kenarPayi paints
    // the caption without "…".
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i) == QLatin1Char(' '))
            en = qMin(en, qMax(fm.horizontalAdvance(t.left(i)), fm.horizontalAdvance(t.mid(i + 1))));
    return en;
}

void TFiltreBaslik::paintSection(QPainter* p, const QRect& r, int l) const
{
    if (!r.isValid()) return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, l);
    opt.rect = r;
    p->save();
    // The section and its label are drawn separately, so the label text can be swapped for the
    // one- or two-line version while the style still draws the background and sort arrow.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
    // The caption takes the whole section: on two lines where the header is tall enough, cut
    // with "…" (and shown whole as a tooltip) only when even that does not fit.
    QStyleOptionHeader etiket = opt;
    etiket.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    etiket.text = BaslikSatirlari(QFontMetrics(baslikFontu()), opt.text, r.width() - kenarPayi(), ikiSatir());
    style()->drawControl(QStyle::CE_HeaderLabel, &etiket, p, this);
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader ok = opt;
        ok.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &ok, p, this);
    }
    p->restore();
    // The filter button is drawn after restore, on top of the caption's end.
    if (!dugmeGorunur(l)) return;
    const QRect d = dugmeAlani(l);
    const bool aktif = g_->suzgec_->filtreler.contains(l);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // An active filter shows a filled blue box with a white arrow; a hover-only button is
    // near-white with a dark arrow.
    p->setPen(QPen(aktif ? QColor(30, 80, 160) : QColor(130, 150, 175), 1));
    p->setBrush(aktif ? QColor(70, 130, 210) : QColor(250, 252, 255, 230));
    p->drawRoundedRect(QRectF(d).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    QPolygonF ok;
    ok << QPointF(d.left() + 3.5, d.top() + 5) << QPointF(d.right() - 2.5, d.top() + 5) << QPointF(d.center().x() + 0.5, d.bottom() - 3.5);
    p->setPen(Qt::NoPen);
    p->setBrush(aktif ? Qt::white : QColor(60, 80, 110));
    p->drawPolygon(ok);
    p->restore();
}

void TFiltreBaslik::mousePressEvent(QMouseEvent* e)
{
    const int l = logicalIndexAt(e->position().toPoint());
    const QRect d = dugmeAlani(l);
    // A press on the button opens the filter window under it, and the flag swallows the matching
    // release, so the base header never treats it as a section click and never sorts.
    if (e->button() == Qt::LeftButton && !d.isNull() && d.contains(e->position().toPoint())) {
        filtreTiklamasi_ = true;
        g_->filtrePenceresi(l, mapToGlobal(QPoint(d.left(), height())));
        return;
    }
    basilinca_.clear();
    // Widths at press time, compared on release to tell a user's drag from a plain click.
    for (int i = 0; i < count(); ++i) basilinca_.push_back(sectionSize(i));
    QHeaderView::mousePressEvent(e);
}

void TFiltreBaslik::mouseReleaseEvent(QMouseEvent* e)
{
    if (filtreTiklamasi_) { filtreTiklamasi_ = false; return; }
    QHeaderView::mouseReleaseEvent(e);
    bool degisti = false;
    for (int i = 0; i < basilinca_.size() && i < count(); ++i)
        if (basilinca_[i] != sectionSize(i)) degisti = true;
    basilinca_.clear();
    // Only a changed width is stored as the user's, so sorting clicks leave the saved layout
    // alone.
    if (degisti) g_->kullaniciGenislikleriniAl();
}

void TFiltreBaslik::mouseMoveEvent(QMouseEvent* e)
{
    const int l = logicalIndexAt(e->position().toPoint());
    // Only the section left and the one entered are repainted, which shows or hides their buttons.
    if (l != uzerinde_) {
        const int eski = uzerinde_;
        uzerinde_ = l;
        if (eski >= 0) updateSection(eski);
        if (l >= 0) updateSection(l);
    }
    QHeaderView::mouseMoveEvent(e);
}

void TFiltreBaslik::leaveEvent(QEvent* e)
{
    const int eski = uzerinde_;
    // Leaving the header hides the hover button; a section with an active filter keeps it.
    uzerinde_ = -1;
    if (eski >= 0) updateSection(eski);
    QHeaderView::leaveEvent(e);
}

bool TFiltreBaslik::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int l = logicalIndexAt(h->pos());
        QString ipucu;
        if (l >= 0 && l < g_->KolonSayisi()) {
            ipucu = g_->Kolon(l).Ipucu;
            // The column's Ipucu wins; otherwise the caption is shown only when it is cut at the
            // current width.
            if (ipucu.isEmpty() && !g_->BaslikSigiyor(l)) ipucu = g_->Kolon(l).Baslik;
        }
        if (ipucu.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(h->globalPos(), ipucu, this);
        // The event is always consumed, so an empty tip hides any earlier one rather than falling
        // back to the base tooltip.
        return true;
    }
    return QHeaderView::event(e);
}

} // namespace mivo
