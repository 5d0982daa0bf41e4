// The grid layer: the table view inside a grid (keys, double click, menu) and the footer band.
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

// ---------------------------------------------------------------- table

TGridTablo::TGridTablo(TGridView* g) : QTableView(g), g_(g)
{
    // Whole rows are selected one at a time, and no click or key opens an editor by itself. Tab
    // leaves the table instead of moving between cells.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Row heights are fixed, and the minimum of 1 px lets the grid set rows smaller than the
    // default minimum.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
}

void TGridTablo::keyPressEvent(QKeyEvent* e)
{
    const auto& a = g_->Ayarlar();
    const QString t = e->text();
    // Printable text typed without Ctrl or Alt counts as typing, so shortcuts still reach the
    // view.
    const bool yazi = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A space that would start a new search goes to the table instead, where a check-box cell
    // takes Space as a toggle.
    if (a.ArttirimliArama && yazi && !(t == QLatin1String(" ") && g_->aramaMetni_.isEmpty())) {
        const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
        // A pause longer than the platform's keyboard interval, and never shorter than 1500 ms,
        // starts a new search; for example, two keys 2 s apart each search alone.
        if (simdi - g_->sonTusZamani_ > qMax(QApplication::keyboardInputInterval(), 1500)) g_->aramaMetni_.clear();
        g_->sonTusZamani_ = simdi;
        const QString aday = g_->aramaMetni_ + t;
        // The search text grows only when the longer text finds a row, so a key that matches
        // nothing is dropped and the current match stays.
        if (g_->ArttirimliAra(aday)) g_->aramaMetni_ = aday;
        e->accept();
        return;
    }
    if (a.ArttirimliArama && e->key() == Qt::Key_Backspace && !g_->aramaMetni_.isEmpty()) {
        g_->aramaMetni_.chop(1);
        g_->sonTusZamani_ = QDateTime::currentMSecsSinceEpoch();
        // Deleting the last character ends the search without moving the current row.
        if (!g_->aramaMetni_.isEmpty()) g_->ArttirimliAra(g_->aramaMetni_);
        e->accept();
        return;
    }
    // Any other key ends the search and gets the table's normal handling.
    g_->aramaMetni_.clear();
    QTableView::keyPressEvent(e);
}

void TGridTablo::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handler runs first so the clicked row is current before CiftTiklandi fires; a
    // disabled grid emits nothing.
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && g_->isEnabled()) emit g_->CiftTiklandi();
}

void TGridTablo::contextMenuEvent(QContextMenuEvent* e)
{
    const QModelIndex i = indexAt(e->pos());
    // The clicked row becomes current so the menu acts on it; a click on empty space keeps the
    // current row. Without a popup_ set, no menu opens.
    if (i.isValid()) setCurrentIndex(i);
    if (g_->popup_) g_->popup_->popup(e->globalPos());
}

void TGridTablo::currentChanged(const QModelIndex& yeni, const QModelIndex& eski)
{
    QTableView::currentChanged(yeni, eski);
    g_->odakTakip();
}

void TGridTablo::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // The viewport has its new width only now: a stretching view shares it out here.
    if (g_->ayar_.KolonOtoGenislik) g_->otoGenislik();
}

void TGridTablo::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only horizontal scrolling moves the footer boxes, so vertical scrolls do not repaint the
    // band.
    if (dx && g_->footerBandi_) g_->footerBandi_->update();
}

// ---------------------------------------------------------------- footer band

TFooterBandi::TFooterBandi(TGridView* g) : QWidget(g), g_(g)
{
    setObjectName(QStringLiteral("footer"));
    // paintEvent fills the whole band, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The height leaves 7 px above and below the text; the width is only a hint.
QSize TFooterBandi::sizeHint() const { return QSize(100, fontMetrics().height() + 14); }

void TFooterBandi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    QLinearGradient gr(0, 0, 0, height());
    gr.setColorAt(0, pal.color(QPalette::Button).lighter(104));
    gr.setColorAt(1, pal.color(QPalette::Button).darker(104));
    p.fillRect(rect(), gr);
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    auto* t = g_->view_;
    // The offset is the viewport's x position relative to the band, so the boxes line up with the
    // columns even with a frame or side header. The clip stops boxes scrolled out of the viewport
    // from spilling past it.
    const int ofset = t->viewport()->mapTo(g_, QPoint(0, 0)).x() - mapTo(g_, QPoint(0, 0)).x();
    p.setClipRect(QRect(ofset, 0, t->viewport()->width(), height()));
    for (int i = 0; i < g_->footer_.size(); ++i) {
        // Entries whose column is missing or hidden are skipped, and so are columns narrower than
        // 4 px, which leave no room for a box.
        const int k = g_->KolonBul(g_->footer_[i].Kolon);
        if (k < 0 || t->isColumnHidden(k)) continue;
        const int w = g_->baslik_->sectionSize(k);
        if (w < 4) continue;
        // sectionViewportPosition already includes the horizontal scroll, so the boxes follow
        // scrolled columns.
        const QRect r(ofset + g_->baslik_->sectionViewportPosition(k) + 1, 3, w - 3, height() - 6);
        p.setPen(pal.color(QPalette::Mid));
        p.setBrush(pal.color(QPalette::Base));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const TGridKolon& kol = g_->Kolon(k);
        // The column's horizontal alignment is used when it has one; otherwise text is
        // right-aligned, except Sayi footers, which are left-aligned.
        Qt::Alignment a = kol.Hizalama ? (*kol.Hizalama & Qt::AlignHorizontal_Mask) : Qt::Alignment(Qt::AlignRight);
        if (g_->footer_[i].Tur == FooterTuru::Sayi && !kol.Hizalama) a = Qt::AlignLeft;
        p.setPen(pal.color(QPalette::Text));
        // Footer text never wraps and is elided when it is too wide for its box.
        MetniSigdirCiz(&p, r.adjusted(4, 0, -4, 0), a | Qt::AlignVCenter, g_->FooterMetni(i), false);
    }
}

} // namespace mivo
