// The grid layer: the column layout the user leaves, kept per grid.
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

// ------------------------------------------------ the user's layout

bool TGridView::etkinGorunur(int k) const
{
    // A saved choice counts only for a column that is Sunulan; any other column, or one with no
    // saved entry, falls back to its own Gorunur default. Entries are keyed by column name, so
    // they still match after the columns are reordered.
    const auto it = duzen_.Gorunur.constFind(kolonlar_[k].Isim());
    if (it != duzen_.Gorunur.cend() && kolonlar_[k].Sunulan) return *it;
    return kolonlar_[k].Gorunur;
}

void TGridView::kullaniciGorunurYap(int i, bool on)
{
    // An index past the last column, or a column that is not Sunulan, is ignored and nothing is
    // saved.
    if (i >= kolonlar_.size() || !kolonlar_[i].Sunulan) return;
    duzen_.Gorunur.insert(kolonlar_[i].Isim(), on);
    view_->setColumnHidden(i, !on);
    // A column shown for the first time can have a zero-width section; it gets its declared width,
    // but never less than 20 px.
    if (on && baslik_->sectionSize(i) <= 0) baslik_->resizeSection(i, qMax(20, kolonlar_[i].Genislik));
    if (ayar_.KolonOtoGenislik) otoGenislik();
    footerBandi_->update();
    duzenKaydet();
    emit Boyutlandi();   // the window shares the width out again with the column on or off
}

// Only visible columns record their width, because a hidden section does not hold its real width;
// a hidden column keeps whatever width was stored for it before.
void TGridView::kullaniciGenislikleriniAl()
{
    for (int k = 0; k < kolonlar_.size(); ++k)
        if (!view_->isColumnHidden(k)) duzen_.Genislik.insert(kolonlar_[k].Isim(), baslik_->sectionSize(k));
    duzenKaydet();
}

// Joins the object names from this grid up to its window, outermost first, skipping unnamed
// widgets. For example, a window "Stok" holding an unnamed frame that holds a grid "liste" gives
// "Stok/liste". Two grids that end up with the same path read and write the same layout entry.
QString TGridView::DuzenAnahtari() const
{
    QStringList adlar;
    for (const QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->objectName().isEmpty()) adlar.prepend(w->objectName());
    return adlar.join(QLatin1Char('/'));
}

void TGridView::duzenKaydet()
{
    // With no layout file set, the layout lives only in memory.
    if (!KolonDuzeniDosyasi().isEmpty()) KolonDuzeniYaz(DuzenAnahtari(), duzen_);
}

void TGridView::duzenUygula()
{
    // The flag marks the moves and resizes below as the layout's own rather than the user's, for
    // any code that reads it.
    duzenUygulaniyor_ = true;
    for (int k = 0; k < kolonlar_.size(); ++k) {
        const bool on = etkinGorunur(k);
        view_->setColumnHidden(k, !on);
        if (on && baslik_->sectionSize(k) <= 0) baslik_->resizeSection(k, qMax(20, kolonlar_[k].Genislik));
    }
    // Each name in Sira is moved to the next visual slot, so listed columns take the leftmost
    // places in list order and unlisted ones follow in their previous order. Example: columns A,
    // B, C with Sira {C, A} end up as C, A, B.
    int hedef = 0;
    for (const QString& ad : std::as_const(duzen_.Sira)) {
        int k = -1;
        for (int i = 0; i < kolonlar_.size(); ++i)
            if (kolonlar_[i].Isim() == ad) { k = i; break; }
        if (k < 0) continue;   // a column this version no longer has
        const int v = baslik_->visualIndex(k);
        if (v != hedef) baslik_->moveSection(v, hedef);
        ++hedef;
    }
    // Widths are applied after visibility, and only to shown columns, so a hidden column's stored
    // width waits until it is shown.
    for (auto it = duzen_.Genislik.cbegin(); it != duzen_.Genislik.cend(); ++it) {
        const int k = KolonBul(it.key());
        if (k >= 0 && !view_->isColumnHidden(k)) baslik_->resizeSection(k, it.value());
    }
    duzenUygulaniyor_ = false;
    if (ayar_.KolonOtoGenislik) otoGenislik();
    footerBandi_->update();
}

void TGridView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show reads the file; later shows keep the layout already in memory.
    if (duzenOkundu_) return;
    duzenOkundu_ = true;
    // Read when first shown: the window's role rules have switched their columns by then.
    if (KolonDuzeniDosyasi().isEmpty()) return;
    duzen_ = KolonDuzeniOku(DuzenAnahtari());
    // An empty stored layout leaves the columns exactly as the code built them.
    if (!duzen_.Bos()) duzenUygula();
}

void TGridView::VarsayilanDuzen()
{
    // The empty layout is written back at once, so the next first show finds nothing to apply.
    duzen_ = {};
    duzenKaydet();
    duzenUygulaniyor_ = true;
    for (int k = 0; k < kolonlar_.size(); ++k) {
        const int v = baslik_->visualIndex(k);
        // Moving logical column k to slot k in rising order restores the declared order, because
        // each move only shifts the slots after k.
        if (v != k) baslik_->moveSection(v, k);
        view_->setColumnHidden(k, !kolonlar_[k].Gorunur);
        baslik_->resizeSection(k, kolonlar_[k].Genislik);
    }
    duzenUygulaniyor_ = false;
    // A previous width distribution is re-run when there was one; otherwise automatic widths apply
    // when that setting is on.
    if (sonDagitim_) KolonlariDagit(*sonDagitim_);
    else if (ayar_.KolonOtoGenislik) otoGenislik();
    SayiKolonlariniSigdir();
    footerBandi_->update();
    emit Boyutlandi();
}

} // namespace mivo
