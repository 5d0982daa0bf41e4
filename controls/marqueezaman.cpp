// The ticker's timing: the timer thread, its loop and one tick.
#include "controls/marquee_p.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <mmsystem.h>
#endif

namespace mivo {

namespace {

// What wakes the timer thread, its wait, and the thread's own CPU time, on each platform.
#ifdef Q_OS_WIN
intptr_t UyandiriciAc() { return reinterpret_cast<intptr_t>(CreateEventW(nullptr, FALSE, FALSE, nullptr)); }
void UyandiriciKapat(intptr_t u) { CloseHandle(reinterpret_cast<HANDLE>(u)); }
// Auto-reset event: one SetEvent releases a single wait, and several calls before that wait still
// give only one wake-up.
void UyandiriciTetikle(intptr_t u) { SetEvent(reinterpret_cast<HANDLE>(u)); }
// The multimedia timer period of 1 ms (set while the thread runs) makes the wait as fine.
void UyandiriciBekle(intptr_t u, int beklemeNs, int)
{
    // ekFd is not used on Windows. The wait is rounded up to whole milliseconds, so 1 ns waits 1
    // ms and 1,000,001 ns waits 2 ms; a negative value waits until the event is set.
    WaitForSingleObject(reinterpret_cast<HANDLE>(u), beklemeNs < 0 ? INFINITE : DWORD((beklemeNs + 999'999) / 1'000'000));
}
// Holds the 1 ms timer period while it lives; Oku gives the calling thread's kernel plus user CPU
// time in nanoseconds, or -1 when the call fails.
struct IplikSaati {
    IplikSaati() { timeBeginPeriod(1); }
    ~IplikSaati() { timeEndPeriod(1); }
    qint64 Oku() const
    {
        FILETIME a, b, k, u;
        if (!GetThreadTimes(GetCurrentThread(), &a, &b, &k, &u)) return -1;
        const auto ns = [](FILETIME f) { return (qint64(f.dwHighDateTime) << 32 | f.dwLowDateTime) * 100; };
        return ns(k) + ns(u);
    }
};
#else
intptr_t UyandiriciAc() { return ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
void UyandiriciKapat(intptr_t u) { ::close(int(u)); }
void UyandiriciTetikle(intptr_t u)
{
    const uint64_t bir = 1;
    [[maybe_unused]] ssize_t r = ::write(int(u), &bir, sizeof bir);
}
// Waits for a wake-up, the display connection ekFd (or -1), or beklemeNs (-1: no limit).
void UyandiriciBekle(intptr_t u, int beklemeNs, int ekFd)
{
    pollfd fds[2] = {{int(u), POLLIN, 0}, {ekFd, POLLIN, 0}};
    // The loop caps beklemeNs below one second, which keeps it in the range tv_nsec accepts.
    timespec zt{0, beklemeNs};
    ::ppoll(fds, nfds_t(ekFd >= 0 ? 2 : 1), beklemeNs >= 0 ? &zt : nullptr, nullptr);
    // Reading resets the eventfd counter to zero, so any number of wake-ups since the last wait
    // cost one pass and the next ppoll blocks again.
    if (fds[0].revents & POLLIN) {
        uint64_t v;
        [[maybe_unused]] ssize_t r = ::read(int(u), &v, sizeof v);
    }
}
struct IplikSaati {
    clockid_t saat{};
    bool var = pthread_getcpuclockid(pthread_self(), &saat) == 0;
    qint64 Oku() const
    {
        timespec ts;
        if (!var || clock_gettime(saat, &ts) != 0) return -1;
        return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
};
#endif

} // namespace

// ---- timer ----------------------------------------------------------------------------------

void TRealTimeMarquee::StartTimer()
{
    // In every function here CS is taken before tmx_, never the other way round; the timer loop
    // releases tmx_ before it takes CS.
    std::lock_guard g(CS);
    if (TimerID != 0 || !pencereVar_) return;
    // Skips 0 on wrap-around, since TimerID 0 means stopped.
    if (++sonTimerID_ == 0) ++sonTimerID_;
    TimerID = sonTimerID_;
    {
        std::lock_guard t(tmx_);
        kurulu_ = true;
        sonTarih_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(fInterval);
    }
    // Wakes the loop so it replaces its current wait with one that ends at the new deadline.
    Uyandir();
}

// Sends no wake-up: the loop may finish its current wait, but with kurulu_ false it will not tick
// and then waits with no limit.
void TRealTimeMarquee::StopTimer()
{
    std::lock_guard g(CS);
    TimerID = 0;
    std::lock_guard t(tmx_);
    kurulu_ = false;
}

void TRealTimeMarquee::UpdateTimer()
{
    // StartTimer and StopTimer take CS again while it is held here, so CS has to be re-entrant.
    std::lock_guard g(CS);
    if (fActive && pencereVar_ && fItems->Count() > 0) StartTimer();
    else StopTimer();
}

// While on, the loop neither ticks nor times its wait, and no wake-up is sent.
void TRealTimeMarquee::ElleIlerlet(bool on)
{
    std::lock_guard t(tmx_);
    elle_ = on;
}

void TRealTimeMarquee::Uyandir()
{
    if (uyandirici_ != -1) UyandiriciTetikle(uyandirici_);
}

void TRealTimeMarquee::IpligiBaslat()
{
    if (iplik_.joinable()) return;
    uyandirici_ = UyandiriciAc();
    sunumYolu_ = TSunumYolu::ArkaTampon;
#ifdef MIVO_DOGRUDAN
    // The direct path is tried only at a device pixel ratio of exactly 1; pencereDegisti_ makes
    // the loop build its drawer on its first pass.
    if (DogrudanCizilir() && devicePixelRatioF() == 1.0) {
        std::lock_guard t(tmx_);
        pencereKimligi_ = winId();
        pencereDegisti_ = true;
        cizimBoyutu_ = size();
    }
#endif
    // The thread uses this, so IpligiDurdur has to run before the object goes away.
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
    // Wakes the loop from any wait so it sees bitir_; the handle is closed only after join,
    // because the loop waits on it until then.
    Uyandir();
    iplik_.join();
    UyandiriciKapat(uyandirici_);
    uyandirici_ = -1;
}

qint64 TRealTimeMarquee::ZamanlayiciCpuNs() const { return iplikCpuNs_.load(); }

void TRealTimeMarquee::ZamanlayiciDongusu()
{
    using clock = std::chrono::steady_clock;
    // TimerTick sends frames itself only where tSahip equals this, which holds on this thread.
    tSahip = this;
    const IplikSaati saat{};
    for (;;) {
        bool tick = false, sunum = false, pencere = false, boyut = false;
        quint64 pid = 0;
        QSize bs;
        int beklemeNs = -1;
        {
            // The flags are copied and cleared together under tmx_, so a request another thread
            // sets during the work below is kept for the next pass.
            std::lock_guard t(tmx_);
            if (bitir_) break;
            const auto simdi = clock::now();
            if (kurulu_ && !elle_) {
                // A passed deadline gives one tick and disarms; TimerTick re-arms through
                // StartTimer while the ticker stays active.
                if (simdi >= sonTarih_) {
                    tick = true;
                    kurulu_ = false;
                } else {
                    // E.g. 16 ms left gives 16,000,000 ns; anything past one second is cut to just
                    // under it, and the loop then simply waits again.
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
            bs = cizimBoyutu_;
        }
#ifdef MIVO_DOGRUDAN
        // A window change drops the old drawer and builds one for a non-zero id; if Kur gives
        // none, the back buffer takes over. Either way a frame is presented.
        if (pencere) {
            cizim_.reset();
            if (pid) cizim_ = TDogrudanCizim::Kur(pid, bs);
            sunumYolu_ = cizim_ ? TSunumYolu::Dogrudan : TSunumYolu::ArkaTampon;
            sunum = true;
        } else if (boyut && cizim_) {
            cizim_->Boyutla(bs);
            sunum = true;
        }
        if (cizim_) {
            cizim_->Olaylar();
            if (!cizim_->Saglam()) {  // the display went away: the user-interface thread shows the buffer
                cizim_.reset();
                sunumYolu_ = TSunumYolu::ArkaTampon;
                QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
            } else if (!cizim_->gecerli) {
                sunum = true;
            }
        }
#else
        Q_UNUSED(pencere);
        Q_UNUSED(boyut);
        Q_UNUSED(pid);
#endif
        // A tick has priority: TimerTick repaints and sends its own frame when the drawer exists,
        // which covers a present request taken above.
        if (tick) {
            TimerTick();
        } else if (sunum && cizim_) {
#ifdef MIVO_DOGRUDAN
            {
                // CS keeps TimerTick from changing tampon_ while it is prepared and sent; Bekle
                // runs after the lock is released.
                std::lock_guard g(CS);
                TamponuHazirla();
                cizim_->gecerli = false;
                cizim_->Gonder(tampon_, 0, 0, tampon_.rect());
            }
            cizim_->Bekle();
            if (OnKareSunuldu) OnKareSunuldu();
#endif
        }
        if (const qint64 cpu = saat.Oku(); cpu >= 0) iplikCpuNs_ = cpu;
        if (tick || sunum) continue;  // look at the state again before sleeping
        int ekFd = -1;
#ifdef MIVO_XCB
        if (cizim_) ekFd = cizim_->Fd();
#endif

        UyandiriciBekle(uyandirici_, beklemeNs, ekFd);
    }
    cizim_.reset();
}

// Moves the RGB32 buffer (4 bytes per pixel) by step pixels in the scroll direction, leaving a
// strip for TimerTick to repaint; TimerTick calls it only with fStep below ClientExtent.
void TRealTimeMarquee::TamponuKaydir(int step)
{
    const int w = tampon_.width(), h = tampon_.height();
    const qsizetype bpl = tampon_.bytesPerLine();
    uchar* bits = tampon_.bits();
    if (fOrientation == moVertical) {
        // Rows sit bpl bytes apart, so one memmove shifts them all up: with h 20 and step 3, rows
        // 3 to 19 land on rows 0 to 16.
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
    bool dogrudanGonderildi = false;
    {
        std::lock_guard g(CS);
        if (TimerID == 0 || fItems->Count() == 0) return;
        // Disarms first, so each armed interval gives at most one tick; the end of this function
        // re-arms.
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
        // Otherwise the old pixels are shifted and only the entering strip is painted: with W_ 200
        // and fStep 2 left-to-right, R spans x 198 to 199.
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
            // The oldest item leaves once its offset passes the client extent plus its own: with E
            // 300 and ext 120, at 420.
            if (OldestOffset >= E + ext) {
                OldestOffset -= ext;
                --fVisibleCount;
                if (++OldestIndex >= n) {
                    OldestIndex = 0;
                    wrap = true;
                    ++LoopsEnded;
                    // fNumLoops 0 means no limit; reaching it deactivates the ticker and zeroes
                    // both loop counters.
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
            // The next item enters once the newest has passed its extent and gap, the gap after
            // the last item being GapBetweenLoops; ext 80 and G 20 give entry at 100, with the
            // excess carried over. After the last item a new loop begins only while fewer than
            // fNumLoops loops have started.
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
#ifdef MIVO_DOGRUDAN
        if (timerIpligi && cizim_) {
            // dx and dy state the shift just applied to the buffer, e.g. -2 for fStep 2
            // left-to-right, and go out with the repainted rect R.
            int dx = 0, dy = 0;
            if (kaydirildi) {
                if (fOrientation == moVertical) dy = -fStep;
                else dx = rtl_ ? fStep : -fStep;
            }
            cizim_->Gonder(tampon_, dx, dy, R);
            dogrudanGonderildi = true;
        }
#endif
        if (!dogrudanGonderildi) {
            // When the frame was not sent here, the direct path hands the present to the loop;
            // with the back buffer, guncellemeBekliyor_ lets only one update() be queued until
            // that flag is cleared again.
            if (sunumYolu_ == TSunumYolu::Dogrudan) {
                std::lock_guard t(tmx_);
                sunumIste_ = true;
                Uyandir();
            } else if (!guncellemeBekliyor_.exchange(true)) {
                QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
            }
        }
    }
#ifdef MIVO_DOGRUDAN
    // The wait for presentation happens after CS is released.
    if (dogrudanGonderildi) {
        cizim_->Bekle();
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


} // namespace mivo
