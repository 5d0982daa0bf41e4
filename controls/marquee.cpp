#include "controls/marquee.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#ifdef MIVO_XCB
#include <xcb/xcb.h>
#endif

namespace mivo {

namespace {
// The ticker whose timer thread this is, if any: only that thread talks to the X connection.
thread_local const void* tSahip = nullptr;

// X coordinates are 16-bit, and wider pictures only cost memory: longer items are cut off.
constexpr int kMaxItemWidth = 32000;
constexpr int kMaxItemHeight = 4000;
// No line of a ticker is longer on screen than this many characters.
constexpr qsizetype kMaxTextChars = 32000;
} // namespace

// ---------------------------------------------------------------------------------------------
// Items

TMarqueeItem::TMarqueeItem(TMarqueeCollection* collection) : fCollection(collection) {}

TMarqueeItem::~TMarqueeItem() = default;

TRealTimeMarquee* TMarqueeItem::Marquee() const { return fCollection ? fCollection->Marquee() : nullptr; }

int TMarqueeItem::Index() const { return fCollection ? fCollection->IndexOf(this) : -1; }

QString TMarqueeItem::Text() const
{
    TRealTimeMarquee* m = Marquee();
    if (!m) return fText;
    std::lock_guard g(m->CS);
    return fText;
}

void TMarqueeItem::Degisti()
{
    if (fCollection) fCollection->Changed(this);
}

void TMarqueeItem::SetText(const QString& value)
{
    TRealTimeMarquee* m = Marquee();
    std::unique_lock<std::recursive_mutex> g;
    if (m) g = std::unique_lock(m->CS);
    if (fText == value) return;
    fText = value;
    if (fPrepared) Unprepare();
    Degisti();
}

void TMarqueeItem::SetStyle(TMarqueeStyle value)
{
    TRealTimeMarquee* m = Marquee();
    std::unique_lock<std::recursive_mutex> g;
    if (m) g = std::unique_lock(m->CS);
    if (fStyle == value) return;
    fStyle = value;
    if (fPrepared) Unprepare();
    Degisti();
}

void TMarqueeItem::SetAlignment(TMarqueeAlignment value)
{
    TRealTimeMarquee* m = Marquee();
    std::unique_lock<std::recursive_mutex> g;
    if (m) g = std::unique_lock(m->CS);
    if (fAlignment == value) return;
    fAlignment = value;
    // Across a horizontal ticker the alignment only moves the picture; vertically it wraps the text.
    if (m && m->fOrientation == moVertical) Unprepare();
    Degisti();
}

void TMarqueeItem::Assign(const TMarqueeItem& source)
{
    SetText(source.fText);
    SetStyle(source.fStyle);
}

bool TMarqueeItem::Showing() const
{
    TRealTimeMarquee* m = Marquee();
    if (!m) return false;
    std::lock_guard g(m->CS);
    if (m->fVisibleCount == 0) return false;
    const int n = fCollection->Count();
    if (quint32(n) < m->fVisibleCount) return true;
    const int i = Index();
    if (m->OldestIndex <= m->NewestIndex) return i >= m->OldestIndex && i <= m->NewestIndex;
    return i >= m->OldestIndex || i <= m->NewestIndex;
}

// Sizes are read by the timer thread too: callers on any thread go through the control's lock.
std::unique_lock<std::recursive_mutex> TMarqueeItem::Kilitle() const
{
    TRealTimeMarquee* m = Marquee();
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
    if (!fPrepared) Prepare();
    const QRect r(x, y, fSize.width(), fSize.height());
    if (fBitmap.isNull() || !r.intersects(clip)) return;
    // Only the part inside the strip: a tick copies a few columns, not the whole item.
    const QRect parca = r.intersected(clip);
    painter.drawImage(parca.topLeft(), fBitmap, parca.translated(-x, -y));
}

bool TMarqueeItem::GetLinkAt(int x, int y, QString& link)
{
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
    if (fLinks) fLinks->Clear();
    fBitmap = QImage();
    fSize = {0, 0};
}

void TMarqueeItem::Prepare()
{
    if (fLinks) fLinks->Clear();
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
    TSimpleHTML doc(fText, [m](TSimpleHTML*, const QString& uri, QImage& img) { m->DoImage(uri, img); });
    // The lock is held here; handlers that the wait would run may want it too.
    doc.ProcessEventsWhileWaiting = false;
    TCompatibleCanvas cc;
    cc.Font = m->font_;
    cc.FontColor = m->yaziRengi_;
    const QSize dogal = doc.Extend(cc);
    const int avg = cc.AverageCharWidth();
    const int w = std::clamp(dogal.width() + avg, 0, kMaxItemWidth);
    const int h = std::clamp(dogal.height(), 0, kMaxItemHeight);
    fSize = {w, h};
    fBitmap = w > 0 && h > 0 ? QImage(w, h, QImage::Format_RGB32) : QImage();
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
    if (index < 0 || index >= Count()) return;
    fItems.erase(fItems.begin() + index);
    Changed(nullptr);
}

void TMarqueeCollection::Clear()
{
    std::unique_lock<std::recursive_mutex> g;
    if (fOwner) g = std::unique_lock(fOwner->CS);
    if (fItems.empty()) return;
    fItems.clear();
    Changed(nullptr);
}

void TMarqueeCollection::BeginUpdate()
{
    if (fOwner) fOwner->CS.lock();
    ++fUpdateCount;
}

void TMarqueeCollection::EndUpdate()
{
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
    for (auto& it : fItems) it->Unprepare();
}

// ---------------------------------------------------------------------------------------------
// Drawing straight onto the window from the timer thread: a child X window of the control that
// only this thread draws on, through its own connection. Scrolling is a copy inside the window
// and the uncovered strip one small image, as a tick should cost.

#ifdef MIVO_XCB
struct TRealTimeMarquee::TX11 {
    xcb_connection_t* c = nullptr;
    xcb_window_t win = 0;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 24;
    quint32 maxIstek = 0;  // bytes in one request
    bool gecerli = false;  // the window shows the back buffer
    QSize boyut;
    std::vector<char> tmp;

    ~TX11()
    {
        if (!c) return;
        if (win) xcb_destroy_window(c, win);
        xcb_flush(c);
        xcb_disconnect(c);
    }

    static std::unique_ptr<TX11> Kur(quint64 ebeveyn, QSize boyut)
    {
        auto x = std::make_unique<TX11>();
        x->c = xcb_connect(nullptr, nullptr);
        if (!x->c || xcb_connection_has_error(x->c)) return nullptr;
        const xcb_setup_t* setup = xcb_get_setup(x->c);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return nullptr;
        xcb_get_geometry_reply_t* gr = xcb_get_geometry_reply(x->c, xcb_get_geometry(x->c, xcb_window_t(ebeveyn)), nullptr);
        if (!gr) return nullptr;
        x->depth = gr->depth;
        free(gr);
        bool bicimUygun = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
            if (it.data->depth == x->depth && it.data->bits_per_pixel == 32) bicimUygun = true;
        if (!bicimUygun || (x->depth != 24 && x->depth != 32)) return nullptr;
        x->boyut = boyut.expandedTo(QSize(1, 1));
        x->win = xcb_generate_id(x->c);
        // No background: the server leaves exposed parts alone until this thread fills them.
        const uint32_t maske = XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK;
        const uint32_t degerler[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
        xcb_void_cookie_t ck = xcb_create_window_checked(
            x->c, XCB_COPY_FROM_PARENT, x->win, xcb_window_t(ebeveyn), 0, 0, uint16_t(x->boyut.width()),
            uint16_t(x->boyut.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, maske, degerler);
        if (xcb_generic_error_t* e = xcb_request_check(x->c, ck)) {
            free(e);
            x->win = 0;
            return nullptr;
        }
        x->gc = xcb_generate_id(x->c);
        const uint32_t gcDeger[] = {1};
        xcb_create_gc(x->c, x->gc, x->win, XCB_GC_GRAPHICS_EXPOSURES, gcDeger);
        xcb_map_window(x->c, x->win);
        x->maxIstek = xcb_get_maximum_request_length(x->c) * 4;
        xcb_flush(x->c);
        return x;
    }

    bool Saglam() const { return c && !xcb_connection_has_error(c); }

    void Boyutla(QSize b)
    {
        boyut = b.expandedTo(QSize(1, 1));
        const uint32_t d[] = {uint32_t(boyut.width()), uint32_t(boyut.height())};
        xcb_configure_window(c, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, d);
        gecerli = false;
    }

    void Koy(const QImage& img, QRect r)
    {
        r &= img.rect();
        if (r.isEmpty()) return;
        const int satirBayt = r.width() * 4;
        const int parca = std::max<int>(1, int((maxIstek - 64) / quint32(satirBayt)));
        for (int y0 = r.top(); y0 <= r.bottom(); y0 += parca) {
            const int n = std::min(parca, r.bottom() + 1 - y0);
            tmp.resize(size_t(n) * size_t(satirBayt));
            for (int i = 0; i < n; ++i)
                std::memcpy(tmp.data() + size_t(i) * size_t(satirBayt), img.constScanLine(y0 + i) + r.left() * 4,
                            size_t(satirBayt));
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, win, gc, uint16_t(r.width()), uint16_t(n), int16_t(r.left()),
                          int16_t(y0), 0, depth, uint32_t(tmp.size()), reinterpret_cast<const uint8_t*>(tmp.data()));
        }
    }

    // dx, dy: how far the pixels moved; r: the part of the buffer to send afterwards.
    void Gonder(const QImage& img, int dx, int dy, const QRect& r)
    {
        if (!gecerli || img.size() != boyut) {
            Koy(img, img.rect());
            gecerli = img.size() == boyut;
        } else {
            if (dx || dy) {
                const int w = boyut.width() - std::abs(dx), h = boyut.height() - std::abs(dy);
                if (w > 0 && h > 0)
                    xcb_copy_area(c, win, win, gc, int16_t(std::max(0, -dx)), int16_t(std::max(0, -dy)),
                                  int16_t(std::max(0, dx)), int16_t(std::max(0, dy)), uint16_t(w), uint16_t(h));
            }
            Koy(img, r);
        }
        xcb_flush(c);
    }

    // Returns once the server has carried out everything sent so far.
    void Bekle() { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    void Olaylar()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const uint8_t t = e->response_type & 0x7F;
            if (t == XCB_EXPOSE || t == XCB_GRAPHICS_EXPOSURE) gecerli = false;
            free(e);
        }
    }

    int Fd() const { return xcb_get_file_descriptor(c); }
};
#else
struct TRealTimeMarquee::TX11 {};
#endif

// ---------------------------------------------------------------------------------------------
// Control

TRealTimeMarquee::TRealTimeMarquee(QWidget* parent) : QWidget(parent)
{
    fItems = std::make_unique<TMarqueeCollection>(this);
    fOrientation = moHorizontal;
    fLoopSpacing = 100;
    fSpacing = 100;
    fStep = 1;
    SetInterval(10);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    StiliAl();
    resize(200, 20);
    W_ = 200;
    H_ = 20;
    BosluklariHesapla();
#ifdef MIVO_XCB
    if (QGuiApplication::platformName() == u"xcb") setAttribute(Qt::WA_NativeWindow);
#endif
}

TRealTimeMarquee::~TRealTimeMarquee()
{
    {
        std::lock_guard g(CS);
        StopTimer();
    }
    IpligiDurdur();
    fItems.reset();
}

void TRealTimeMarquee::StiliAl()
{
    std::lock_guard g(CS);
    renk_ = palette().color(backgroundRole());
    yaziRengi_ = palette().color(foregroundRole());
    font_ = font();
    // Every attribute as resolved for this widget: a painter on an item's bitmap would otherwise
    // resolve the ones inherited from the parent (a bold window font) against the application's
    // font, and draw the pieces narrower than they were measured, leaving gaps between them.
    font_.setResolveMask(QFont::AllPropertiesResolved);
    rtl_ = layoutDirection() == Qt::RightToLeft;
}

QColor TRealTimeMarquee::Color() const { return palette().color(backgroundRole()); }

void TRealTimeMarquee::SetColor(const QColor& value)
{
    QPalette p = palette();
    p.setColor(backgroundRole(), value);
    setPalette(p);
}

QString TRealTimeMarquee::ActiveLink() const
{
    std::lock_guard g(CS);
    return ActiveLink_;
}

bool TRealTimeMarquee::Active() const
{
    std::lock_guard g(CS);
    return fActive;
}

quint32 TRealTimeMarquee::LoopCount() const
{
    std::lock_guard g(CS);
    return LoopsEnded;
}

quint32 TRealTimeMarquee::VisibleCount() const
{
    std::lock_guard g(CS);
    return fVisibleCount;
}

void TRealTimeMarquee::BosluklariHesapla()
{
    const int e = ClientExtent();
    GapBetweenItems = int(std::lround(double(fSpacing) * e / 100.0));
    GapBetweenLoops = int(std::lround(double(fLoopSpacing) * e / 100.0));
}

void TRealTimeMarquee::SetInterval(quint32 value)
{
    value = std::clamp(value, MinPeriod, MaxPeriod);
    if (value == fInterval) return;
    std::lock_guard g(CS);
    fInterval = value;
    // No timer resolution to raise here; the value tells how late a tick may be.
    fResolution = fInterval / 10;
}

void TRealTimeMarquee::SetStep(int value)
{
    value = std::clamp(value, 0, 255);
    if (value == 0) value = 1;
    std::lock_guard g(CS);
    fStep = quint8(value);
}

void TRealTimeMarquee::SetActive(bool value)
{
    {
        std::lock_guard g(CS);
        if (value == fActive) return;
        fActive = value;
    }
    UpdateTimer();
}

void TRealTimeMarquee::SetOrientation(TMarqueeOrientation value)
{
    {
        std::lock_guard g(CS);
        if (value == fOrientation) return;
        fOrientation = value;
        fItems->UnprepareAll();
        BosluklariHesapla();
    }
    Reset();
}

void TRealTimeMarquee::BoslukDegistir(int& alan, int value)
{
    value = std::clamp(value, 0, 100);
    std::lock_guard g(CS);
    if (value == alan) return;
    alan = value;
    BosluklariHesapla();
    if (fVisibleCount != 0) {
        Recount();
        Invalidate();
    }
}

void TRealTimeMarquee::SetSpacing(int value) { BoslukDegistir(fSpacing, value); }
void TRealTimeMarquee::SetLoopSpacing(int value) { BoslukDegistir(fLoopSpacing, value); }

void TRealTimeMarquee::SetNumLoops(quint32 value)
{
    std::lock_guard g(CS);
    fNumLoops = value;
}

void TRealTimeMarquee::SetItems(const TMarqueeCollection& value) { fItems->Assign(value); }

// ---- timer ----------------------------------------------------------------------------------

void TRealTimeMarquee::StartTimer()
{
    std::lock_guard g(CS);
    if (TimerID != 0 || !pencereVar_) return;
    if (++sonTimerID_ == 0) ++sonTimerID_;
    TimerID = sonTimerID_;
    {
        std::lock_guard t(tmx_);
        kurulu_ = true;
        sonTarih_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(fInterval);
    }
    Uyandir();
}

void TRealTimeMarquee::StopTimer()
{
    std::lock_guard g(CS);
    TimerID = 0;
    std::lock_guard t(tmx_);
    kurulu_ = false;
}

void TRealTimeMarquee::UpdateTimer()
{
    std::lock_guard g(CS);
    if (fActive && pencereVar_ && fItems->Count() > 0) StartTimer();
    else StopTimer();
}

void TRealTimeMarquee::ElleIlerlet(bool on)
{
    std::lock_guard t(tmx_);
    elle_ = on;
}

void TRealTimeMarquee::Uyandir()
{
    if (uyandirFd_ >= 0) {
        const uint64_t bir = 1;
        [[maybe_unused]] ssize_t r = ::write(uyandirFd_, &bir, sizeof bir);
    }
}

void TRealTimeMarquee::IpligiBaslat()
{
    if (iplik_.joinable()) return;
    uyandirFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    sunumYolu_ = TSunumYolu::ArkaTampon;
#ifdef MIVO_XCB
    if (QGuiApplication::platformName() == u"xcb" && devicePixelRatioF() == 1.0) {
        std::lock_guard t(tmx_);
        pencereKimligi_ = winId();
        pencereDegisti_ = true;
        x11Boyut_ = size();
    }
#endif
    iplik_ = std::thread([this] { ZamanlayiciDongusu(); });
    Uyandir();
}

void TRealTimeMarquee::IpligiDurdur()
{
    if (!iplik_.joinable()) return;
    {
        std::lock_guard t(tmx_);
        bitir_ = true;
    }
    Uyandir();
    iplik_.join();
    ::close(uyandirFd_);
    uyandirFd_ = -1;
}

qint64 TRealTimeMarquee::ZamanlayiciCpuNs() const { return iplikCpuNs_.load(); }

void TRealTimeMarquee::ZamanlayiciDongusu()
{
    using clock = std::chrono::steady_clock;
    tSahip = this;
    clockid_t saat;
    const bool saatVar = pthread_getcpuclockid(pthread_self(), &saat) == 0;
    for (;;) {
        bool tick = false, sunum = false, pencere = false, boyut = false;
        quint64 pid = 0;
        QSize bs;
        int beklemeNs = -1;
        {
            std::lock_guard t(tmx_);
            if (bitir_) break;
            const auto simdi = clock::now();
            if (kurulu_ && !elle_) {
                if (simdi >= sonTarih_) {
                    tick = true;
                    kurulu_ = false;
                } else {
                    beklemeNs = int(std::min<qint64>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(sonTarih_ - simdi).count(), 999'999'999));
                }
            }
            sunum = sunumIste_;
            sunumIste_ = false;
            pencere = pencereDegisti_;
            pencereDegisti_ = false;
            pid = pencereKimligi_;
            boyut = boyutDegisti_;
            boyutDegisti_ = false;
            bs = x11Boyut_;
        }
#ifdef MIVO_XCB
        if (pencere) {
            x11_.reset();
            if (pid) x11_ = TX11::Kur(pid, bs);
            sunumYolu_ = x11_ ? TSunumYolu::X11 : TSunumYolu::ArkaTampon;
            sunum = true;
        } else if (boyut && x11_) {
            x11_->Boyutla(bs);
            sunum = true;
        }
        if (x11_) {
            x11_->Olaylar();
            if (!x11_->Saglam()) {  // the display went away: the user-interface thread shows the buffer
                x11_.reset();
                sunumYolu_ = TSunumYolu::ArkaTampon;
                QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
            } else if (!x11_->gecerli) {
                sunum = true;
            }
        }
#else
        Q_UNUSED(pencere);
        Q_UNUSED(boyut);
        Q_UNUSED(pid);
#endif
        if (tick) {
            TimerTick();
        } else if (sunum && x11_) {
#ifdef MIVO_XCB
            {
                std::lock_guard g(CS);
                if (tampon_.size() != QSize(W_, H_) || tamBoyama_) {
                    if (tampon_.size() != QSize(W_, H_)) tampon_ = QImage(std::max(1, W_), std::max(1, H_), QImage::Format_RGB32);
                    QPainter p(&tampon_);
                    PaintItems(p, tampon_.rect());
                    tamBoyama_ = false;
                }
                x11_->gecerli = false;
                x11_->Gonder(tampon_, 0, 0, tampon_.rect());
            }
            x11_->Bekle();
            if (OnKareSunuldu) OnKareSunuldu();
#endif
        }
        if (saatVar) {
            timespec ts;
            clock_gettime(saat, &ts);
            iplikCpuNs_ = qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
        }
        if (tick || sunum) continue;  // look at the state again before sleeping
        pollfd fds[2] = {{uyandirFd_, POLLIN, 0}, {-1, POLLIN, 0}};
        int nfds = 1;
#ifdef MIVO_XCB
        if (x11_) {
            fds[1].fd = x11_->Fd();
            nfds = 2;
        }
#endif
        timespec zt{0, beklemeNs};
        ::ppoll(fds, nfds_t(nfds), beklemeNs >= 0 ? &zt : nullptr, nullptr);
        if (fds[0].revents & POLLIN) {
            uint64_t v;
            [[maybe_unused]] ssize_t r = ::read(uyandirFd_, &v, sizeof v);
        }
    }
    x11_.reset();
}

void TRealTimeMarquee::TamponuKaydir(int step)
{
    const int w = tampon_.width(), h = tampon_.height();
    const qsizetype bpl = tampon_.bytesPerLine();
    uchar* bits = tampon_.bits();
    if (fOrientation == moVertical) {
        std::memmove(bits, bits + step * bpl, size_t(h - step) * size_t(bpl));
    } else if (rtl_) {
        for (int y = 0; y < h; ++y) {
            uchar* row = bits + y * bpl;
            std::memmove(row + step * 4, row, size_t(w - step) * 4);
        }
    } else {
        for (int y = 0; y < h; ++y) {
            uchar* row = bits + y * bpl;
            std::memmove(row, row + step * 4, size_t(w - step) * 4);
        }
    }
}

void TRealTimeMarquee::TimerTick()
{
    bool wrap = false;
    bool x11Gonderdi = false;
    {
        std::lock_guard g(CS);
        if (TimerID == 0 || fItems->Count() == 0) return;
        TimerID = 0;
        QRect R(0, 0, W_, H_);
        const int E = ClientExtent();
        if (fVisibleCount == 0) {
            OldestIndex = NewestIndex = NewestOffset = OldestOffset = 0;
            ++LoopsStarted;
            fVisibleCount = 1;
        }
        OldestOffset += fStep;
        NewestOffset += fStep;

        if (tampon_.size() != QSize(W_, H_)) {
            tampon_ = QImage(std::max(1, W_), std::max(1, H_), QImage::Format_RGB32);
            tamBoyama_ = true;
        }
        bool kaydirildi = false;
        if (!tamBoyama_ && fStep < E) {
            TamponuKaydir(fStep);
            kaydirildi = true;
            if (fOrientation == moVertical) R.setTop(R.bottom() + 1 - fStep);
            else if (rtl_) R.setRight(R.left() + fStep - 1);
            else R.setLeft(R.right() + 1 - fStep);
        }
        tamBoyama_ = false;

        // Exit check.
        const int n = fItems->Count();
        if (OldestIndex >= n) OldestIndex = 0;
        if (NewestIndex >= n) NewestIndex = n - 1;
        if (fVisibleCount > 0) {
            const int ext = fItems->Items(OldestIndex)->Extent();
            if (OldestOffset >= E + ext) {
                OldestOffset -= ext;
                --fVisibleCount;
                if (++OldestIndex >= n) {
                    OldestIndex = 0;
                    wrap = true;
                    ++LoopsEnded;
                    if (fNumLoops != 0 && LoopsEnded >= fNumLoops) {
                        fActive = false;
                        LoopsStarted = 0;
                        LoopsEnded = 0;
                    }
                    OldestOffset -= GapBetweenLoops;
                } else {
                    OldestOffset -= GapBetweenItems;
                }
            }
        }
        // Entry check.
        if (fActive) {
            const bool son = NewestIndex == n - 1;
            const int G = son ? GapBetweenLoops : GapBetweenItems;
            const int ext = fItems->Items(NewestIndex)->Extent();
            if (NewestOffset >= ext + G && (fNumLoops == 0 || LoopsStarted < fNumLoops || !son)) {
                NewestOffset -= ext + G;
                if (++NewestIndex >= n) {
                    NewestIndex = 0;
                    ++LoopsStarted;
                }
                ++fVisibleCount;
            }
        }

        {
            QPainter p(&tampon_);
            PaintItems(p, R);
        }
        sonBoyanan_ = R;
        const bool timerIpligi = tSahip == this;
#ifdef MIVO_XCB
        if (timerIpligi && x11_) {
            int dx = 0, dy = 0;
            if (kaydirildi) {
                if (fOrientation == moVertical) dy = -fStep;
                else dx = rtl_ ? fStep : -fStep;
            }
            x11_->Gonder(tampon_, dx, dy, R);
            x11Gonderdi = true;
        }
#endif
        if (!x11Gonderdi) {
            if (sunumYolu_ == TSunumYolu::X11) {
                std::lock_guard t(tmx_);
                sunumIste_ = true;
                Uyandir();
            } else if (!guncellemeBekliyor_.exchange(true)) {
                QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
            }
        }
    }
#ifdef MIVO_XCB
    if (x11Gonderdi) {
        x11_->Bekle();
        if (OnKareSunuldu) OnKareSunuldu();
    }
#endif
    if (MouseIsInside && etkin_) ImlecGuncellemesiIste();
    if (wrap) QMetaObject::invokeMethod(this, [this] { DoWrap(); }, Qt::QueuedConnection);
    bool aktif;
    {
        std::lock_guard g(CS);
        aktif = fActive;
    }
    if (aktif) StartTimer();
}

// ---- painting and geometry ------------------------------------------------------------------

void TRealTimeMarquee::PaintItems(QPainter& p, const QRect& rect)
{
    std::lock_guard g(CS);
    p.fillRect(rect, renk_);
    const int n = fItems->Count();
    if (fVisibleCount == 0 || n == 0) return;
    p.setClipRect(rect);
    const int W = W_, H = H_;
    int idx = std::min(NewestIndex, n - 1);
    auto capraz = [&](TMarqueeItem* it) {
        const bool yatay = fOrientation == moHorizontal;
        const int alan = yatay ? H : W;
        const int boy = yatay ? it->Height() : it->Width();
        switch (it->Alignment()) {
        case maLeftOrTop: return 0;
        case maRightOrBottom: return alan - boy;
        default: return (alan - boy) / 2;
        }
    };
    auto onceki = [&](int i) { return i == 0 ? n - 1 : i - 1; };
    auto bosluk = [&](int i) { return i == 0 ? GapBetweenLoops : GapBetweenItems; };

    if (fOrientation == moVertical) {
        int y = H - NewestOffset;
        for (quint32 k = 0; k < fVisibleCount; ++k) {
            TMarqueeItem* it = fItems->Items(idx);
            it->PaintTo(p, capraz(it), y, rect);
            y -= bosluk(idx);
            if (y < rect.top()) break;
            idx = onceki(idx);
            y -= fItems->Items(idx)->Height();
        }
    } else if (rtl_) {
        int x = NewestOffset - fItems->Items(idx)->Width();
        for (quint32 k = 0; k < fVisibleCount; ++k) {
            TMarqueeItem* it = fItems->Items(idx);
            it->PaintTo(p, x, capraz(it), rect);
            x += it->Width() + bosluk(idx);
            if (x > rect.right()) break;
            idx = onceki(idx);
        }
    } else {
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

bool TRealTimeMarquee::LinkAt(const QPoint& pt, QString& link)
{
    std::lock_guard g(CS);
    const int n = fItems->Count();
    if (fVisibleCount == 0 || n == 0) return false;
    const int W = W_, H = H_;
    int idx = std::min(NewestIndex, n - 1);
    auto capraz = [&](TMarqueeItem* it) {
        const bool yatay = fOrientation == moHorizontal;
        const int alan = yatay ? H : W;
        const int boy = yatay ? it->Height() : it->Width();
        switch (it->Alignment()) {
        case maLeftOrTop: return 0;
        case maRightOrBottom: return alan - boy;
        default: return (alan - boy) / 2;
        }
    };
    auto onceki = [&](int i) { return i == 0 ? n - 1 : i - 1; };
    auto bosluk = [&](int i) { return i == 0 ? GapBetweenLoops : GapBetweenItems; };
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
    while (gorunen < kSinir) {
        TMarqueeItem* it = fItems->Items(idx);
        if (yol >= qint64(E) + it->Extent()) break;
        ++gorunen;
        enEski = idx;
        enEskiYol = yol;
        int gap;
        if (idx == 0) {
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
    OldestOffset = int(std::clamp<qint64>(enEskiYol, INT_MIN, INT_MAX));
}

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

void TRealTimeMarquee::Invalidate()
{
    {
        std::lock_guard g(CS);
        tamBoyama_ = true;
    }
    if (!pencereVar_) return;
    if (sunumYolu_ == TSunumYolu::X11) {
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
    return {TimerID != 0,  fVisibleCount, OldestIndex,     NewestIndex,     NewestOffset,
            OldestOffset,  LoopsStarted,  LoopsEnded,      GapBetweenItems, GapBetweenLoops,
            sonBoyanan_};
}

QImage TRealTimeMarquee::Goruntu()
{
    std::lock_guard g(CS);
    if (tampon_.size() != QSize(W_, H_) || tamBoyama_) {
        if (tampon_.size() != QSize(W_, H_)) tampon_ = QImage(std::max(1, W_), std::max(1, H_), QImage::Format_RGB32);
        QPainter p(&tampon_);
        PaintItems(p, tampon_.rect());
        tamBoyama_ = false;
    }
    return tampon_.copy();
}

// ---- window events --------------------------------------------------------------------------

void TRealTimeMarquee::paintEvent(QPaintEvent*)
{
    guncellemeBekliyor_ = false;
    QPainter p(this);
    {
        std::lock_guard g(CS);
        if (tampon_.size() != QSize(W_, H_) || tamBoyama_) {
            if (tampon_.size() != QSize(W_, H_))
                tampon_ = QImage(std::max(1, W_), std::max(1, H_), QImage::Format_RGB32);
            QPainter tp(&tampon_);
            PaintItems(tp, tampon_.rect());
            tamBoyama_ = false;
        }
        p.drawImage(0, 0, tampon_);
    }
    if (sunumYolu_ != TSunumYolu::X11 && OnKareSunuldu) OnKareSunuldu();
}

void TRealTimeMarquee::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    {
        std::lock_guard g(CS);
        W_ = width();
        H_ = height();
        if (fOrientation == moVertical) fItems->UnprepareAll();
        BosluklariHesapla();
        Recount();
        tamBoyama_ = true;
    }
    {
        std::lock_guard t(tmx_);
        x11Boyut_ = size();
        boyutDegisti_ = true;
    }
    Uyandir();
}

void TRealTimeMarquee::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (pencereVar_) return;
    {
        std::lock_guard g(CS);
        pencereVar_ = true;
    }
    IpligiBaslat();
    UpdateTimer();
}

bool TRealTimeMarquee::event(QEvent* e)
{
    if (e->type() == QEvent::WinIdChange && pencereVar_ && testAttribute(Qt::WA_NativeWindow)) {
        std::lock_guard t(tmx_);
        pencereKimligi_ = internalWinId();
        pencereDegisti_ = true;
        x11Boyut_ = size();
        Uyandir();
    }
    return QWidget::event(e);
}

void TRealTimeMarquee::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange: etkin_ = isEnabled(); break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange: {
        std::lock_guard g(CS);
        StiliAl();
        fItems->UnprepareAll();
        Recount();
        Invalidate();
        break;
    }
    default: break;
    }
}

void TRealTimeMarquee::enterEvent(QEnterEvent* e)
{
    MouseIsInside = true;
    fare_ = e->position().toPoint();
    DoMouseEnter();
    ImlecGuncelle();
}

void TRealTimeMarquee::leaveEvent(QEvent*)
{
    MouseIsInside = false;
    {
        std::lock_guard g(CS);
        ActiveLink_.clear();
    }
    unsetCursor();
    DoMouseLeave();
}

void TRealTimeMarquee::mouseMoveEvent(QMouseEvent* e)
{
    fare_ = e->position().toPoint();
    ImlecGuncelle();
    QWidget::mouseMoveEvent(e);
}

void TRealTimeMarquee::mousePressEvent(QMouseEvent* e)
{
    basildi_ = e->button() == Qt::LeftButton;
    QWidget::mousePressEvent(e);
}

void TRealTimeMarquee::mouseReleaseEvent(QMouseEvent* e)
{
    const bool tik = basildi_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    basildi_ = false;
    QWidget::mouseReleaseEvent(e);
    if (!tik) return;
    fare_ = e->position().toPoint();
    ImlecGuncelle();
    if (OnClick) OnClick(this);
    const QString link = ActiveLink();
    if (!link.isEmpty()) DoLink(link);
}

void TRealTimeMarquee::ImlecGuncellemesiIste()
{
    if (imlecBekliyor_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            imlecBekliyor_ = false;
            if (MouseIsInside) ImlecGuncelle();
        },
        Qt::QueuedConnection);
}

// The set-cursor answer: a hand over a link, the link remembered for the click.
void TRealTimeMarquee::ImlecGuncelle()
{
    if (!isEnabled()) return;
    QString link;
    bool var;
    {
        std::lock_guard g(CS);
        ActiveLink_.clear();
        var = LinkAt(fare_, link);
        if (var) ActiveLink_ = link;
    }
    if (var) {
        if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != Qt::PointingHandCursor)
            setCursor(Qt::PointingHandCursor);
    } else if (testAttribute(Qt::WA_SetCursor)) {
        unsetCursor();
    }
}

// ---- events ---------------------------------------------------------------------------------

void TRealTimeMarquee::DoMouseEnter()
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TRealTimeMarquee::DoMouseLeave()
{
    if (OnMouseLeave) OnMouseLeave(this);
}

void TRealTimeMarquee::DoWrap()
{
    if (OnWrap) OnWrap(this);
}

void TRealTimeMarquee::DoLink(const QString& link)
{
    if (OnLink) {
        OnLink(this, link);
        return;
    }
    if (!link.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

void TRealTimeMarquee::DoImage(const QString& uri, QImage& image)
{
    if (OnImage) {
        OnImage(this, uri, image);
        return;
    }
    // Only plain files: a device or a pipe named by a URI would block the ticker.
    const QFileInfo fi(uri);
    if (!uri.isEmpty() && fi.isFile()) {
        QImage img;
        if (img.load(uri)) image = img;
    }
}

void TRealTimeMarquee::DoDrawItem(TMarqueeItem* item, QImage& bitmap)
{
    if (OnDrawItem) OnDrawItem(this, item, bitmap);
}

} // namespace mivo
