// The ticker's timing: the timer thread, its loop and one tick.
#include "controls/marquee_p.h"

namespace mivo {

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
                TamponuHazirla();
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


} // namespace mivo
