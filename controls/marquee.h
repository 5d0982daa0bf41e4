#pragma once
// A ticker that scrolls text, one-line HTML and owner-drawn pictures on its own timer thread, so
// it keeps moving while the user-interface thread is busy.
#include "controls/simplehtml.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mivo {

enum TMarqueeStyle { msText, msHTML, msOwnerDraw };
using TMarqueeTextStyle = TMarqueeStyle;  // msText or msHTML
enum TMarqueeAlignment { maCenter, maLeftOrTop, maRightOrBottom };
enum TMarqueeOrientation { moHorizontal, moVertical };

class TRealTimeMarquee;
class TMarqueeCollection;

class TMarqueeItem {
public:
    explicit TMarqueeItem(TMarqueeCollection* collection);
    virtual ~TMarqueeItem();
    TMarqueeItem(const TMarqueeItem&) = delete;
    TMarqueeItem& operator=(const TMarqueeItem&) = delete;

    TMarqueeAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TMarqueeAlignment value);
    TMarqueeStyle Style() const { return fStyle; }
    void SetStyle(TMarqueeStyle value);
    QString Text() const;
    void SetText(const QString& value);
    qint32 Tag() const { return fTag; }
    void SetTag(qint32 value) { fTag = value; }

    TRealTimeMarquee* Marquee() const;
    TMarqueeCollection* Collection() const { return fCollection; }
    int Index() const;
    bool Showing() const;
    bool Prepared() const;
    // Asking for a size renders the item first when it is not current.
    int Width();
    int Height();
    int Extent();
    QImage Bitmap() const;
    TSimpleLinks Links() const;
    void Assign(const TMarqueeItem& source);

    virtual void PaintTo(QPainter& painter, int x, int y, const QRect& clip);
    virtual bool GetLinkAt(int x, int y, QString& link);
    virtual void Unprepare();
    virtual void Prepare();

protected:
    virtual void PrepareText();
    virtual void PrepareHTML();
    virtual void PrepareOwnerDraw();

private:
    void Degisti();
    std::unique_lock<std::recursive_mutex> Kilitle() const;
    template <class T> void YeniIcerik(T& alan, const T& deger);

    QString fText;
    TMarqueeAlignment fAlignment = maCenter;
    TMarqueeStyle fStyle = msText;
    bool fPrepared = false;
    QImage fBitmap;
    std::unique_ptr<TSimpleLinks> fLinks;
    QSize fSize{0, 0};
    qint32 fTag = 0;
    TMarqueeCollection* fCollection;
};

class TMarqueeCollection {
public:
    explicit TMarqueeCollection(TRealTimeMarquee* owner);
    virtual ~TMarqueeCollection();

    int Count() const { return int(fItems.size()); }
    TMarqueeItem* Items(int index) const { return fItems.at(size_t(index)).get(); }
    TMarqueeItem* Add();
    TMarqueeItem* Insert(int index);
    void Delete(int index);
    void Clear();
    // The bracket holds the control's lock, so a batch of changes is seen by the ticker at once.
    void BeginUpdate();
    void EndUpdate();
    void LoadFromStrings(const QStringList& strings, TMarqueeTextStyle textStyle);
    void SaveToStrings(QStringList& strings) const;
    void Assign(const TMarqueeCollection& source);
    virtual void UnprepareAll();
    TRealTimeMarquee* Marquee() const { return fOwner; }
    int IndexOf(const TMarqueeItem* item) const;

private:
    friend class TMarqueeItem;
    void Changed(TMarqueeItem* item);

    TRealTimeMarquee* fOwner;
    std::vector<std::unique_ptr<TMarqueeItem>> fItems;
    int fUpdateCount = 0;
};

// How frames reach the screen: the timer thread on its own X connection, or a back buffer that
// the user-interface thread copies.
enum class TSunumYolu { Yok, Dogrudan, ArkaTampon };   // Dogrudan: the timer thread draws on the window (X11 or Windows)

class TRealTimeMarquee : public QWidget {
    Q_OBJECT
public:
    explicit TRealTimeMarquee(QWidget* parent = nullptr);
    ~TRealTimeMarquee() override;

    void Lock() { CS.lock(); }
    void Unlock() { CS.unlock(); }
    void Reset();
    void Invalidate();

    bool Active() const;
    void SetActive(bool value);
    quint32 Interval() const { return fInterval; }
    void SetInterval(quint32 value);
    int Step() const { return fStep; }
    void SetStep(int value);
    int Spacing() const { return fSpacing; }
    void SetSpacing(int value);
    int LoopSpacing() const { return fLoopSpacing; }
    void SetLoopSpacing(int value);
    quint32 NumLoops() const { return fNumLoops; }
    void SetNumLoops(quint32 value);
    TMarqueeOrientation Orientation() const { return fOrientation; }
    void SetOrientation(TMarqueeOrientation value);
    TMarqueeCollection* Items() { return fItems.get(); }
    void SetItems(const TMarqueeCollection& value);
    QColor Color() const;
    void SetColor(const QColor& value);
    // The timer thread changes these: read under the lock.
    quint32 LoopCount() const;
    quint32 VisibleCount() const;
    quint32 Resolution() const { return fResolution; }
    QString ActiveLink() const;

    // Machine limits of the timer period, in milliseconds.
    static constexpr quint32 MinPeriod = 1;
    static constexpr quint32 MaxPeriod = 1000000;

    std::function<void(TRealTimeMarquee*)> OnWrap;
    std::function<void(TRealTimeMarquee*, const QString& link)> OnLink;
    std::function<void(TRealTimeMarquee*, const QString& uri, QImage& image)> OnImage;
    std::function<void(TRealTimeMarquee*, TMarqueeItem*, QImage& bitmap)> OnDrawItem;
    std::function<void(TRealTimeMarquee*)> OnMouseEnter;
    std::function<void(TRealTimeMarquee*)> OnMouseLeave;
    std::function<void(TRealTimeMarquee*)> OnClick;
    // Called on the presenting thread once a frame has reached the display (benchmarks).
    std::function<void()> OnKareSunuldu;

    // Geometry and timer state, read under the lock (tests, benchmarks).
    struct TDurum {
        bool TimerArmed;
        quint32 VisibleCount;
        int OldestIndex, NewestIndex, NewestOffset, OldestOffset;
        quint32 LoopsStarted, LoopsEnded;
        int GapBetweenItems, GapBetweenLoops;
        QRect SonBoyanan;  // area the last tick painted
    };
    TDurum Durum();
    TSunumYolu SunumYolu() const { return sunumYolu_.load(); }
    // Ticks only when TimerTick is called, for tests that step the ticker themselves.
    void ElleIlerlet(bool on);
    void TimerTick();
    // What is on screen (the back buffer), for tests and screenshots.
    QImage Goruntu();
    qint64 ZamanlayiciCpuNs() const;

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    virtual void DoWrap();
    virtual void DoLink(const QString& link);
    virtual void DoImage(const QString& uri, QImage& image);
    virtual void DoDrawItem(TMarqueeItem* item, QImage& bitmap);

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool event(QEvent*) override;

private:
    friend class TMarqueeItem;
    friend class TMarqueeCollection;
    struct TDogrudanCizim;

    void ItemsChanged(TMarqueeItem* item);
    void PaintItems(QPainter& painter, const QRect& rect);
    // The frame buffer at the window's size, repainted whole when due; CS held by the caller.
    void TamponuHazirla();
    bool LinkAt(const QPoint& pt, QString& link);
    void Recount();
    void StartTimer();
    void StopTimer();
    void UpdateTimer();
    void BosluklariHesapla();
    // One of the two spacings (0..100), then the gaps and what is visible again.
    void BoslukDegistir(int& alan, int value);
    void StiliAl();
    void ImlecGuncelle();
    void ImlecGuncellemesiIste();
    void TamponuKaydir(int step);
    void EkranaGonder(bool kaydirildi, const QRect& r);
    void ZamanlayiciDongusu();
    void IpligiBaslat();
    void IpligiDurdur();
    void Uyandir();
    int ClientExtent() const { return fOrientation == moHorizontal ? W_ : H_; }
    // Where an item sits across the direction of travel, by its alignment; the gap before item i.
    int CaprazKonum(TMarqueeItem* it) const;
    int Bosluk(int i) const { return i == 0 ? GapBetweenLoops : GapBetweenItems; }
    bool Rtl() const { return rtl_; }

    std::unique_ptr<TMarqueeCollection> fItems;
    bool fActive = false;
    quint32 fInterval = 0;
    quint8 fStep = 1;
    int fSpacing = 100;
    int fLoopSpacing = 100;
    quint32 fNumLoops = 0;
    TMarqueeOrientation fOrientation = moHorizontal;
    quint32 fVisibleCount = 0;
    quint32 fResolution = 0;
    quint32 TimerID = 0;
    quint32 sonTimerID_ = 0;
    int OldestIndex = 0, NewestIndex = 0;
    int NewestOffset = 0, OldestOffset = 0;
    quint32 LoopsStarted = 0, LoopsEnded = 0;
    QString ActiveLink_;
    std::atomic<bool> MouseIsInside{false};
    std::atomic<bool> etkin_{true};
    int GapBetweenItems = 0, GapBetweenLoops = 0;
    mutable std::recursive_mutex CS;
    // A field the drawing thread also writes, read under the lock.
    template <class T> T Okunan(const T& alan) const
    {
        std::lock_guard g(CS);
        return alan;
    }

    // State the timer thread uses instead of asking the widget.
    int W_ = 200, H_ = 20;
    QColor renk_;
    QColor yaziRengi_;
    QFont font_;
    bool rtl_ = false;
    bool pencereVar_ = false;
    QImage tampon_;
    bool tamBoyama_ = true;  // the pending update region: the next frame repaints everything
    QRect sonBoyanan_;
    QPoint fare_;

    // Timer thread.
    std::thread iplik_;
    intptr_t uyandirici_ = -1;   // what wakes the timer thread: an eventfd, or an event on Windows
    std::mutex tmx_;
    bool bitir_ = false;
    bool kurulu_ = false;
    bool elle_ = false;
    bool sunumIste_ = false;
    std::chrono::steady_clock::time_point sonTarih_;
    quint64 pencereKimligi_ = 0;
    bool pencereDegisti_ = false;
    QSize cizimBoyutu_;
    bool boyutDegisti_ = false;
    std::unique_ptr<TDogrudanCizim> cizim_;
    std::atomic<TSunumYolu> sunumYolu_{TSunumYolu::Yok};
    std::atomic<bool> guncellemeBekliyor_{false};
    std::atomic<bool> imlecBekliyor_{false};
    std::atomic<qint64> iplikCpuNs_{0};
    bool basildi_ = false;
};

} // namespace mivo
