// The ticker's painting and geometry: items on the back buffer, links, counts.
#include "controls/marquee_p.h"

namespace mivo {

// Where the item sits across the direction of travel. Horizontally the room is the client height,
// so a centred item 14 high in a 20-pixel ticker sits at (20 - 14) / 2 = 3. When the item is
// taller than the room the result is negative. Asking for the item's size renders it first if it
// is not current.
int TRealTimeMarquee::CaprazKonum(TMarqueeItem* it) const
{
    const bool yatay = fOrientation == moHorizontal;
    const int alan = yatay ? H_ : W_;
    const int boy = yatay ? it->Height() : it->Width();
    switch (it->Alignment()) {
    case maLeftOrTop: return 0;
    case maRightOrBottom: return alan - boy;
    default: return (alan - boy) / 2;
    }
}

// ---- painting and geometry ------------------------------------------------------------------

void TRealTimeMarquee::PaintItems(QPainter& p, const QRect& rect)
{
    // The walk starts at the newest item, which entered last at the leading edge, and steps back
    // through older ones. The background is filled before the early return, so an empty ticker
    // still shows its colour.
    std::lock_guard g(CS);
    p.fillRect(rect, renk_);
    const int n = fItems->Count();
    if (fVisibleCount == 0 || n == 0) return;
    p.setClipRect(rect);
    const int W = W_, H = H_;
    // NewestIndex may still point past a shortened collection until Recount runs.
    int idx = std::min(NewestIndex, n - 1);
    auto capraz = [&](TMarqueeItem* it) { return CaprazKonum(it); };
    // Stepping back from index 0 wraps to the last item of the previous loop. Bosluk(0) is the
    // loop gap, so that step uses GapBetweenLoops.
    auto onceki = [&](int i) { return i == 0 ? n - 1 : i - 1; };
    auto bosluk = [&](int i) { return Bosluk(i); };

    if (fOrientation == moVertical) {
        // Vertically the items travel upward. Example: H = 20 and NewestOffset = 5 put the newest
        // item's top at y = 15.
        int y = H - NewestOffset;
        for (quint32 k = 0; k < fVisibleCount; ++k) {
            TMarqueeItem* it = fItems->Items(idx);
            it->PaintTo(p, capraz(it), y, rect);
            y -= bosluk(idx);
            // The gap is taken off first, so the walk stops as soon as the next item would start
            // above the clip.
            if (y < rect.top()) break;
            idx = onceki(idx);
            y -= fItems->Items(idx)->Height();
        }
    } else if (rtl_) {
        // Right to left mirrors the layout. The newest item's right edge is at NewestOffset, and
        // older items lie further right.
        int x = NewestOffset - fItems->Items(idx)->Width();
        for (quint32 k = 0; k < fVisibleCount; ++k) {
            TMarqueeItem* it = fItems->Items(idx);
            it->PaintTo(p, x, capraz(it), rect);
            x += it->Width() + bosluk(idx);
            if (x > rect.right()) break;
            idx = onceki(idx);
        }
    } else {
        // Example: W = 200 and NewestOffset = 30 put the newest item at x = 170. An older item 80
        // wide after a 10-pixel gap starts at 170 - 10 - 80 = 80.
        int x = W - NewestOffset;
        for (quint32 k = 0; k < fVisibleCount; ++k) {
            TMarqueeItem* it = fItems->Items(idx);
            it->PaintTo(p, x, capraz(it), rect);
            x -= bosluk(idx);
            if (x < rect.left()) break;
            idx = onceki(idx);
            x -= fItems->Items(idx)->Width();
        }
    }
}

// This follows the same walk as PaintItems, but without the clip test. Each item is asked with the
// point moved into its own coordinates, so the newest item that holds a link at the point wins.
bool TRealTimeMarquee::LinkAt(const QPoint& pt, QString& link)
{
    std::lock_guard g(CS);
    const int n = fItems->Count();
    if (fVisibleCount == 0 || n == 0) return false;
    const int W = W_, H = H_;
    int idx = std::min(NewestIndex, n - 1);
    auto capraz = [&](TMarqueeItem* it) { return CaprazKonum(it); };
    auto onceki = [&](int i) { return i == 0 ? n - 1 : i - 1; };
    auto bosluk = [&](int i) { return Bosluk(i); };
    int x = 0, y = 0;
    if (fOrientation == moVertical) y = H - NewestOffset;
    else if (rtl_) x = NewestOffset - fItems->Items(idx)->Width();
    else x = W - NewestOffset;
    for (quint32 k = 0; k < fVisibleCount; ++k) {
        TMarqueeItem* it = fItems->Items(idx);
        int ix = x, iy = y;
        if (fOrientation == moVertical) ix = capraz(it);
        else iy = capraz(it);
        if (it->GetLinkAt(pt.x() - ix, pt.y() - iy, link)) return true;
        if (fOrientation == moVertical) {
            y -= bosluk(idx);
            idx = onceki(idx);
            y -= fItems->Items(idx)->Height();
        } else if (rtl_) {
            x += it->Width() + bosluk(idx);
            idx = onceki(idx);
        } else {
            x -= bosluk(idx);
            idx = onceki(idx);
            x -= fItems->Items(idx)->Width();
        }
    }
    return false;
}

// Finds how many items are on screen and which one is the oldest, counting back from the newest.
void TRealTimeMarquee::Recount()
{
    std::lock_guard g(CS);
    const int n = fItems->Count();
    // The indices stay among the items even while nothing is on screen, as the timer would set them.
    if (OldestIndex >= n) OldestIndex = 0;
    if (NewestIndex >= n) NewestIndex = std::max(0, n - 1);
    if (fVisibleCount == 0) return;
    if (n == 0) {
        fVisibleCount = 0;
        return;
    }
    const int E = ClientExtent();
    // From the newest item back: each older one's leading edge has travelled its own extent and the
    // gap further. An item is on screen until that travel reaches the client extent plus its own.
    qint64 yol = NewestOffset;
    int idx = NewestIndex;
    quint32 gorunen = 0;
    quint32 dongu = 1;
    int enEski = idx;
    qint64 enEskiYol = yol;
    constexpr quint32 kSinir = 1u << 16;
    // The walk stops after 65536 items, so a run of items with no extent cannot loop without end.
    while (gorunen < kSinir) {
        TMarqueeItem* it = fItems->Items(idx);
        // Example: E = 200 and NewestOffset = 30 with a newest item 50 wide: 30 < 250, so it is
        // visible. Then, with a gap of 10 and an older item 100 wide, yol = 140 < 300, so that one
        // shows too.
        if (yol >= qint64(E) + it->Extent()) break;
        ++gorunen;
        enEski = idx;
        enEskiYol = yol;
        int gap;
        if (idx == 0) {
            // dongu counts the loops walked back. Stopping at LoopsStarted leaves out loops that
            // never began.
            if (dongu >= LoopsStarted) break;  // nothing came before the first loop
            ++dongu;
            idx = n - 1;
            gap = GapBetweenLoops;
        } else {
            --idx;
            gap = GapBetweenItems;
        }
        yol += gap + fItems->Items(idx)->Extent();
    }
    fVisibleCount = gorunen;
    if (gorunen == 0) return;
    OldestIndex = enEski;
    // The 64-bit travel is clamped so that it fits the int field.
    OldestOffset = int(std::clamp<qint64>(enEskiYol, INT_MIN, INT_MAX));
}

// A null item means the collection itself changed. That is recounted only while something is on
// screen, and then the timer is updated outside the lock. A single item matters only while it
// shows.
void TRealTimeMarquee::ItemsChanged(TMarqueeItem* item)
{
    {
        std::lock_guard g(CS);
        if (!item) {
            if (fVisibleCount != 0) {
                Recount();
                Invalidate();
            }
        } else if (item->Showing()) {
            Recount();
            Invalidate();
        }
    }
    if (!item) UpdateTimer();
}

// The counts start again from nothing: no item is visible and no loop is counted.
void TRealTimeMarquee::Reset()
{
    {
        std::lock_guard g(CS);
        fVisibleCount = 0;
        LoopsStarted = 0;
        LoopsEnded = 0;
    }
    Invalidate();
}

// Marks the whole buffer as due. Without a window only the flag is set. On the direct path the
// timer thread is woken to present. Calls from other threads queue update() onto the
// user-interface thread.
void TRealTimeMarquee::Invalidate()
{
    {
        std::lock_guard g(CS);
        tamBoyama_ = true;
    }
    if (!pencereVar_) return;
    if (sunumYolu_ == TSunumYolu::Dogrudan) {
        std::lock_guard t(tmx_);
        sunumIste_ = true;
        Uyandir();
    }
    if (QThread::currentThread() == thread()) update();
    else QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
    ImlecGuncellemesiIste();
}

TRealTimeMarquee::TDurum TRealTimeMarquee::Durum()
{
    std::lock_guard g(CS);
    // TimerArmed is true while a timer ID is held.
    return {TimerID != 0,  fVisibleCount, OldestIndex,     NewestIndex,     NewestOffset,
            OldestOffset,  LoopsStarted,  LoopsEnded,      GapBetweenItems, GapBetweenLoops,
            sonBoyanan_};
}

void TRealTimeMarquee::TamponuHazirla()
{
    // A zero-sized window still gets a 1-by-1 buffer. A new size always forces a full repaint.
    if (tampon_.size() != QSize(W_, H_)) {
        tampon_ = QImage(std::max(1, W_), std::max(1, H_), QImage::Format_RGB32);
        tamBoyama_ = true;
    }
    if (!tamBoyama_) return;
    QPainter p(&tampon_);
    PaintItems(p, tampon_.rect());
    tamBoyama_ = false;
}

QImage TRealTimeMarquee::Goruntu()
{
    std::lock_guard g(CS);
    TamponuHazirla();
    // The caller gets its own copy, apart from the buffer that the ticker keeps drawing into.
    return tampon_.copy();
}


} // namespace mivo
