// The ticker control: its properties and its window's events.
#include "controls/marquee_p.h"

namespace mivo {

// ---------------------------------------------------------------------------------------------
// Control

TRealTimeMarquee::TRealTimeMarquee(QWidget* parent) : QWidget(parent)
{
    // With the default 100% spacing and the 200 px width set below, both gaps come out at 200 px.
    fItems = std::make_unique<TMarqueeCollection>(this);
    fOrientation = moHorizontal;
    fLoopSpacing = 100;
    fSpacing = 100;
    fStep = 1;
    SetInterval(10);
    // paintEvent covers the whole widget with the buffer image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive without a pressed button, so the hand cursor can follow links.
    setMouseTracking(true);
    StiliAl();
    resize(200, 20);
    // Resizing a hidden widget defers its resize event until it is shown, so the mirrored size is
    // set by hand before the gaps are computed.
    W_ = 200;
    H_ = 20;
    BosluklariHesapla();
    if (DogrudanCizilir()) setAttribute(Qt::WA_NativeWindow);
}

// The timer is stopped under CS, and the items are released only after IpligiDurdur returns.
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
    // Colours, font and direction are copied under CS, so code holding the lock works from these
    // copies rather than from the widget.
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

QString TRealTimeMarquee::ActiveLink() const { return Okunan(ActiveLink_); }
bool TRealTimeMarquee::Active() const { return Okunan(fActive); }
quint32 TRealTimeMarquee::LoopCount() const { return Okunan(LoopsEnded); }
quint32 TRealTimeMarquee::VisibleCount() const { return Okunan(fVisibleCount); }

void TRealTimeMarquee::BosluklariHesapla()
{
    const int e = ClientExtent();
    // Spacing is a percentage of the client extent. 50% of a 200 px extent gives a 100 px gap, and
    // lround rounds halves away from zero.
    GapBetweenItems = int(std::lround(double(fSpacing) * e / 100.0));
    GapBetweenLoops = int(std::lround(double(fLoopSpacing) * e / 100.0));
}

void TRealTimeMarquee::SetInterval(quint32 value)
{
    // The value is clamped before the comparison, so an out-of-range value that clamps to the
    // current one changes nothing.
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
    // Steps run from 1 to 255, which fits quint8. A step of 0 becomes 1, so the text never stands
    // still.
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
    // UpdateTimer is called only after CS is released.
    UpdateTimer();
}

void TRealTimeMarquee::SetOrientation(TMarqueeOrientation value)
{
    {
        std::lock_guard g(CS);
        if (value == fOrientation) return;
        fOrientation = value;
        // Prepared items are measured along the old axis, so they are dropped before the gaps are
        // recomputed.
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
    // Items are recounted and repainted only while something is visible.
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

// ---- window events --------------------------------------------------------------------------

void TRealTimeMarquee::paintEvent(QPaintEvent*)
{
    guncellemeBekliyor_ = false;
    QPainter p(this);
    {
        std::lock_guard g(CS);
        // The buffer is prepared and copied under the same lock, so it cannot change halfway
        // through the copy.
        TamponuHazirla();
        p.drawImage(0, 0, tampon_);
    }
    if (sunumYolu_ != TSunumYolu::Dogrudan && OnKareSunuldu) OnKareSunuldu();
}

void TRealTimeMarquee::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    {
        std::lock_guard g(CS);
        W_ = width();
        H_ = height();
        // Only a vertical ticker drops its prepared items on a resize.
        if (fOrientation == moVertical) fItems->UnprepareAll();
        BosluklariHesapla();
        Recount();
        tamBoyama_ = true;
    }
    {
        // The size reaches the drawing side under tmx_, a separate lock from CS, and Uyandir
        // follows once both locks are released.
        std::lock_guard t(tmx_);
        cizimBoyutu_ = size();
        boyutDegisti_ = true;
    }
    Uyandir();
}

void TRealTimeMarquee::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show starts the thread and the timer. Later shows return here.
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
    // The window id is passed on only after the first show, and only while the widget has a native
    // window.
    if (e->type() == QEvent::WinIdChange && pencereVar_ && testAttribute(Qt::WA_NativeWindow)) {
        std::lock_guard t(tmx_);
        pencereKimligi_ = internalWinId();
        pencereDegisti_ = true;
        cizimBoyutu_ = size();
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
    // A click needs a left press and a left release, with the release still inside the widget.
    const bool tik = basildi_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    basildi_ = false;
    QWidget::mouseReleaseEvent(e);
    if (!tik) return;
    fare_ = e->position().toPoint();
    // The link under the release point is found again before OnClick and DoLink read it.
    ImlecGuncelle();
    if (OnClick) OnClick(this);
    const QString link = ActiveLink();
    if (!link.isEmpty()) DoLink(link);
}

void TRealTimeMarquee::ImlecGuncellemesiIste()
{
    // exchange merges a burst of requests into one queued call, and the flag is cleared before the
    // cursor is updated, so a later request queues again.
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
        // setCursor is skipped when the hand is already set, so mouse moves over a link do not set
        // the same cursor again.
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
        // A handler set in OnLink replaces opening the link with QDesktopServices.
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
        // On a failed load the caller's image is left as it was.
        if (img.load(uri)) image = img;
    }
}

void TRealTimeMarquee::DoDrawItem(TMarqueeItem* item, QImage& bitmap)
{
    if (OnDrawItem) OnDrawItem(this, item, bitmap);
}

} // namespace mivo
