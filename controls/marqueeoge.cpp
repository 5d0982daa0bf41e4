// The ticker's items (text, HTML, owner-drawn) rendered into their pictures, and the collection of them.
#include "controls/marquee_p.h"

namespace mivo {

// ---------------------------------------------------------------------------------------------
// Items

TMarqueeItem::TMarqueeItem(TMarqueeCollection* collection) : fCollection(collection) {}

TMarqueeItem::~TMarqueeItem() = default;

// Null when the item has no collection, or when the collection's owner has been cleared in its
// destructor.
TRealTimeMarquee* TMarqueeItem::Marquee() const { return fCollection ? fCollection->Marquee() : nullptr; }

// A linear search through the collection: -1 when the item has none.
int TMarqueeItem::Index() const { return fCollection ? fCollection->IndexOf(this) : -1; }

QString TMarqueeItem::Text() const
{
    auto g = Kilitle();
    return fText;
}

void TMarqueeItem::Degisti()
{
    // The collection forwards this to the control unless a BeginUpdate bracket is open.
    if (fCollection) fCollection->Changed(this);
}

// Text and style make the picture: a new one is drawn when the item is next shown.
template <class T> void TMarqueeItem::YeniIcerik(T& alan, const T& deger)
{
    auto g = Kilitle();
    // An unchanged value sends no notification and keeps the picture.
    if (alan == deger) return;
    alan = deger;
    if (fPrepared) Unprepare();
    Degisti();
}

void TMarqueeItem::SetText(const QString& value) { YeniIcerik(fText, value); }
void TMarqueeItem::SetStyle(TMarqueeStyle value) { YeniIcerik(fStyle, value); }

void TMarqueeItem::SetAlignment(TMarqueeAlignment value)
{
    auto g = Kilitle();
    if (fAlignment == value) return;
    fAlignment = value;
    // Across a horizontal ticker the alignment only moves the picture; vertically it wraps the text.
    if (TRealTimeMarquee* m = Marquee(); m && m->fOrientation == moVertical) Unprepare();
    // Even when no new picture is needed, the notice lets a showing item be repainted at its new
    // place.
    Degisti();
}

// Only the text and the style are copied. Alignment and tag keep their values.
void TMarqueeItem::Assign(const TMarqueeItem& source)
{
    SetText(source.fText);
    SetStyle(source.fStyle);
}

// The visible items run from OldestIndex to NewestIndex and may wrap around. Example: with 5
// items, oldest 3 and newest 1, the items 3, 4, 0 and 1 show.
bool TMarqueeItem::Showing() const
{
    TRealTimeMarquee* m = Marquee();
    if (!m) return false;
    std::lock_guard g(m->CS);
    if (m->fVisibleCount == 0) return false;
    const int n = fCollection->Count();
    // When more are visible than there are items, some item shows twice, and every item is on
    // screen.
    if (quint32(n) < m->fVisibleCount) return true;
    const int i = Index();
    if (m->OldestIndex <= m->NewestIndex) return i >= m->OldestIndex && i <= m->NewestIndex;
    return i >= m->OldestIndex || i <= m->NewestIndex;
}

// Sizes are read by the timer thread too: callers on any thread go through the control's lock.
std::unique_lock<std::recursive_mutex> TMarqueeItem::Kilitle() const
{
    TRealTimeMarquee* m = Marquee();
    // Without a control there is nothing to lock: the lock returned is empty.
    return m ? std::unique_lock(m->CS) : std::unique_lock<std::recursive_mutex>();
}

int TMarqueeItem::Width()
{
    auto g = Kilitle();
    if (!fPrepared) Prepare();
    return fSize.width();
}

int TMarqueeItem::Height()
{
    auto g = Kilitle();
    if (!fPrepared) Prepare();
    return fSize.height();
}

// The size along the direction of travel. An item with no control counts its width.
int TMarqueeItem::Extent()
{
    auto g = Kilitle();
    TRealTimeMarquee* m = Marquee();
    return m && m->fOrientation == moVertical ? Height() : Width();
}

bool TMarqueeItem::Prepared() const
{
    auto g = Kilitle();
    return fPrepared;
}

QImage TMarqueeItem::Bitmap() const
{
    auto g = Kilitle();
    return fBitmap;
}

TSimpleLinks TMarqueeItem::Links() const
{
    auto g = Kilitle();
    return fLinks ? *fLinks : TSimpleLinks();
}

void TMarqueeItem::PaintTo(QPainter& painter, int x, int y, const QRect& clip)
{
    // No lock here: PaintItems calls this while holding the control's lock.
    if (!fPrepared) Prepare();
    const QRect r(x, y, fSize.width(), fSize.height());
    if (fBitmap.isNull() || !r.intersects(clip)) return;
    // Only the part inside the strip: a tick copies a few columns, not the whole item.
    const QRect parca = r.intersected(clip);
    // Example: an item 100 wide at x = -40 with a clip from 0 to 199 gives the part from 0 to 59,
    // taken from column 40 of the picture.
    painter.drawImage(parca.topLeft(), fBitmap, parca.translated(-x, -y));
}

bool TMarqueeItem::GetLinkAt(int x, int y, QString& link)
{
    // This never prepares the item, so one that has not been rendered reports no link.
    if (!fPrepared || fStyle != msHTML || !fLinks || fLinks->Count() == 0) return false;
    const int i = fLinks->IndexOfLinkAt(x, y);
    if (i < 0) return false;
    link = fLinks->Links(i);
    return true;
}

void TMarqueeItem::Unprepare()
{
    TRealTimeMarquee* m = Marquee();
    std::unique_lock<std::recursive_mutex> g;
    if (m) g = std::unique_lock(m->CS);
    if (!fPrepared) return;
    fPrepared = false;
    // The links object stays and is only emptied.
    if (fLinks) fLinks->Clear();
    fBitmap = QImage();
    fSize = {0, 0};
}

void TMarqueeItem::Prepare()
{
    if (fLinks) fLinks->Clear();
    // With no control there is nothing to render with. The item is marked prepared with a zero
    // size, so it is not tried again on each call.
    if (!Marquee()) {
        fSize = {0, 0};
        fPrepared = true;
        return;
    }
    switch (fStyle) {
    case msText: PrepareText(); break;
    case msHTML: PrepareHTML(); break;
    case msOwnerDraw: PrepareOwnerDraw(); break;
    }
    fPrepared = true;
}

void TMarqueeItem::PrepareText()
{
    TRealTimeMarquee* m = Marquee();
    const bool dikey = m->fOrientation == moVertical;
    int flags = Qt::TextExpandTabs | Qt::TextDontClip;
    // Vertically the text wraps to the client width less one average character, aligned as the
    // item says. Horizontally it is measured as one line in a very wide rectangle.
    if (dikey) {
        flags |= Qt::TextWordWrap;
        flags |= fAlignment == maLeftOrTop ? Qt::AlignLeft : fAlignment == maRightOrBottom ? Qt::AlignRight : Qt::AlignHCenter;
    } else {
        flags |= Qt::TextSingleLine | Qt::AlignHCenter;
    }
    const QString metin = fText.left(kMaxTextChars);
    TCompatibleCanvas cc;
    cc.Font = m->font_;
    const QFontMetrics fm(cc.Font, cc.Device);
    const int avg = fm.averageCharWidth();
    const QRect olcu = dikey ? QRect(0, 0, std::max(1, m->W_ - avg), 0) : QRect(0, 0, 1 << 24, 0);
    const QRect br = metin.isEmpty() ? QRect() : fm.boundingRect(olcu, flags, metin);
    // One average character of padding is split across the two ends. Example: text 100 wide with
    // avg = 8 gives w = 108, drawn from x = 4 in a rectangle 100 wide.
    const int w = std::clamp(br.width() + avg, 0, kMaxItemWidth);
    const int h = std::clamp(br.height(), 0, kMaxItemHeight);
    fSize = {w, h};
    fBitmap = w > 0 && h > 0 ? QImage(w, h, QImage::Format_RGB32) : QImage();
    if (fBitmap.isNull()) return;
    fBitmap.fill(m->renk_);
    QPainter p(&fBitmap);
    p.setFont(cc.Font);
    p.setPen(m->yaziRengi_);
    p.setLayoutDirection(m->rtl_ ? Qt::RightToLeft : Qt::LeftToRight);
    const QRect r(avg / 2, 0, w - 2 * (avg / 2), h);
    p.drawText(r, flags, metin);
}

void TMarqueeItem::PrepareHTML()
{
    TRealTimeMarquee* m = Marquee();
    // Pictures named by the HTML are fetched through the control's DoImage.
    TSimpleHTML doc(fText, [m](TSimpleHTML*, const QString& uri, QImage& img) { m->DoImage(uri, img); });
    // The lock is held here; handlers that the wait would run may want it too.
    doc.ProcessEventsWhileWaiting = false;
    TCompatibleCanvas cc;
    cc.Font = m->font_;
    cc.FontColor = m->yaziRengi_;
    // The natural size of the document, padded and clamped in the same way as plain text.
    const QSize dogal = doc.Extend(cc);
    const int avg = cc.AverageCharWidth();
    const int w = std::clamp(dogal.width() + avg, 0, kMaxItemWidth);
    const int h = std::clamp(dogal.height(), 0, kMaxItemHeight);
    fSize = {w, h};
    fBitmap = w > 0 && h > 0 ? QImage(w, h, QImage::Format_RGB32) : QImage();
    // Created before the empty-picture return, so a prepared HTML item always has a links object.
    if (!fLinks) fLinks = std::make_unique<TSimpleLinks>();
    if (fBitmap.isNull()) return;
    fBitmap.fill(m->renk_);
    QPainter p(&fBitmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    TCanvas c(&fBitmap, &p);
    c.Font = m->font_;
    c.FontColor = m->yaziRengi_;
    c.TextFlags = m->rtl_ ? TF_RTLREADING : 0;
    const QRect r(avg / 2, 0, w - 2 * (avg / 2), h);
    doc.Draw(c, r);
    doc.CollectLinks(c, r, *fLinks);
}

void TMarqueeItem::PrepareOwnerDraw()
{
    TRealTimeMarquee* m = Marquee();
    QImage bmp;
    // The control's DoDrawItem fills the picture. Any part beyond the limits is cut off, keeping
    // the top-left corner. An empty picture gives a zero size.
    m->DoDrawItem(this, bmp);
    if (bmp.width() > kMaxItemWidth || bmp.height() > kMaxItemHeight)
        bmp = bmp.copy(0, 0, std::min(bmp.width(), kMaxItemWidth), std::min(bmp.height(), kMaxItemHeight));
    fBitmap = bmp;
    fSize = bmp.size();
}

// ---------------------------------------------------------------------------------------------
// Collection

TMarqueeCollection::TMarqueeCollection(TRealTimeMarquee* owner) : fOwner(owner) {}

TMarqueeCollection::~TMarqueeCollection()
{
    fOwner = nullptr;  // no notifications while the items go
    fItems.clear();
}

int TMarqueeCollection::IndexOf(const TMarqueeItem* item) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == item) return int(i);
    return -1;
}

TMarqueeItem* TMarqueeCollection::Add() { return Insert(Count()); }

// The index is clamped: -5 inserts first, and anything past the end appends. The change is
// reported as a change to the collection.
TMarqueeItem* TMarqueeCollection::Insert(int index)
{
    std::unique_lock<std::recursive_mutex> g;
    if (fOwner) g = std::unique_lock(fOwner->CS);
    index = std::clamp(index, 0, Count());
    auto it = fItems.insert(fItems.begin() + index, std::make_unique<TMarqueeItem>(this));
    TMarqueeItem* item = it->get();
    Changed(nullptr);
    return item;
}

void TMarqueeCollection::Delete(int index)
{
    std::unique_lock<std::recursive_mutex> g;
    if (fOwner) g = std::unique_lock(fOwner->CS);
    // An index out of range is ignored.
    if (index < 0 || index >= Count()) return;
    fItems.erase(fItems.begin() + index);
    Changed(nullptr);
}

void TMarqueeCollection::Clear()
{
    std::unique_lock<std::recursive_mutex> g;
    if (fOwner) g = std::unique_lock(fOwner->CS);
    // Clearing an empty collection sends no notification.
    if (fItems.empty()) return;
    fItems.clear();
    Changed(nullptr);
}

void TMarqueeCollection::BeginUpdate()
{
    // The lock is held until the matching EndUpdate. The mutex is recursive and the count nests,
    // so brackets can sit inside each other.
    if (fOwner) fOwner->CS.lock();
    ++fUpdateCount;
}

void TMarqueeCollection::EndUpdate()
{
    // Only the outermost EndUpdate reports, once for the whole batch. The lock is released after
    // that report.
    if (fUpdateCount > 0 && --fUpdateCount == 0) Changed(nullptr);
    if (fOwner) fOwner->CS.unlock();
}

void TMarqueeCollection::Changed(TMarqueeItem* item)
{
    if (fUpdateCount > 0 || !fOwner) return;
    fOwner->ItemsChanged(item);
}

void TMarqueeCollection::LoadFromStrings(const QStringList& strings, TMarqueeTextStyle textStyle)
{
    BeginUpdate();
    // EndUpdate runs even if loading throws. The notices from each SetText and SetStyle are held
    // back by the open bracket.
    struct Bitir {
        TMarqueeCollection* c;
        ~Bitir() { c->EndUpdate(); }
    } bitir{this};
    Clear();
    for (const QString& s : strings) {
        TMarqueeItem* it = Add();
        it->SetText(s);
        it->SetStyle(textStyle);
    }
}

void TMarqueeCollection::SaveToStrings(QStringList& strings) const
{
    strings.clear();
    // Only the text is saved: style and alignment are lost.
    for (const auto& it : fItems) strings << it->Text();
}

void TMarqueeCollection::Assign(const TMarqueeCollection& source)
{
    if (&source == this) return;
    BeginUpdate();
    Clear();
    for (const auto& s : source.fItems) {
        Add()->Assign(*s);
    }
    EndUpdate();
}

void TMarqueeCollection::UnprepareAll()
{
    std::unique_lock<std::recursive_mutex> g;
    if (fOwner) g = std::unique_lock(fOwner->CS);
    // Each item is rendered again the next time its size is asked for or it is painted.
    for (auto& it : fItems) it->Unprepare();
}


} // namespace mivo
