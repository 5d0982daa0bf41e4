#pragma once
// Inner parts of TRealTimeMarquee shared by its files: limits, the timer thread's mark, and the X
// window the timer thread draws on.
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
#ifndef Q_OS_WIN
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif
#ifdef MIVO_XCB
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif
// The timer thread draws on the window itself where the platform lets it: X11 or Windows.
#if defined(MIVO_XCB) || defined(Q_OS_WIN)
#define MIVO_DOGRUDAN 1
#endif

namespace mivo {

// The ticker whose timer thread this is, if any: only that thread talks to the X connection.
inline thread_local const void* tSahip = nullptr;

// X coordinates are 16-bit, and wider pictures only cost memory: longer items are cut off.
inline constexpr int kMaxItemWidth = 32000;
inline constexpr int kMaxItemHeight = 4000;
// No line of a ticker is longer on screen than this many characters.
inline constexpr qsizetype kMaxTextChars = 32000;

// ---------------------------------------------------------------------------------------------
// Drawing straight onto the window from the timer thread. On X11 a child X window of the control
// that only this thread draws on, through its own connection; on Windows the control's own window
// through a device context of the thread's. Scrolling is a copy inside the window and the
// uncovered strip one small image, as a tick should cost.

// Whether the platform the program runs on lets the timer thread draw.
inline bool DogrudanCizilir()
{
#if defined(Q_OS_WIN)
    return QGuiApplication::platformName() == u"windows";
#elif defined(MIVO_XCB)
    return QGuiApplication::platformName() == u"xcb";
#else
    return false;
#endif
}

#ifdef MIVO_XCB
struct TRealTimeMarquee::TDogrudanCizim {
    xcb_connection_t* c = nullptr;
    xcb_window_t win = 0;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 24;
    quint32 maxIstek = 0;  // bytes in one request
    bool gecerli = false;  // the window shows the back buffer
    QSize boyut;
    std::vector<char> tmp;

    ~TDogrudanCizim()
    {
        if (!c) return;
        if (win) xcb_destroy_window(c, win);
        xcb_flush(c);
        xcb_disconnect(c);
    }

    static std::unique_ptr<TDogrudanCizim> Kur(quint64 ebeveyn, QSize boyut)
    {
        auto x = std::make_unique<TDogrudanCizim>();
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
#elif defined(Q_OS_WIN)
struct TRealTimeMarquee::TDogrudanCizim {
    HWND hwnd = nullptr;
    HDC dc = nullptr;
    QSize boyut;
    bool gecerli = false;  // the window shows the back buffer

    ~TDogrudanCizim()
    {
        if (dc) ReleaseDC(hwnd, dc);
    }

    static std::unique_ptr<TDogrudanCizim> Kur(quint64 pencere, QSize b)
    {
        auto w = std::make_unique<TDogrudanCizim>();
        w->hwnd = reinterpret_cast<HWND>(pencere);
        if (!IsWindow(w->hwnd) || !(w->dc = GetDC(w->hwnd))) return nullptr;
        w->boyut = b.expandedTo(QSize(1, 1));
        return w;
    }

    bool Saglam() const { return IsWindow(hwnd); }

    void Boyutla(QSize b)
    {
        boyut = b.expandedTo(QSize(1, 1));
        gecerli = false;
    }

    void Koy(const QImage& img, QRect r)
    {
        r &= img.rect();
        if (r.isEmpty()) return;
        // The rows of r as a top-down DIB of the buffer's width (RGB32 rows have no padding).
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = img.width();
        bi.bmiHeader.biHeight = -r.height();
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, r.left(), r.top(), DWORD(r.width()), DWORD(r.height()), r.left(), 0, 0,
                          UINT(r.height()), img.constScanLine(r.top()), &bi, DIB_RGB_COLORS);
    }

    // dx, dy: how far the pixels moved; r: the part of the buffer to send afterwards.
    void Gonder(const QImage& img, int dx, int dy, const QRect& r)
    {
        if (!gecerli || img.size() != boyut) {
            Koy(img, img.rect());
            gecerli = img.size() == boyut;
        } else {
            if (dx || dy) ScrollDC(dc, dx, dy, nullptr, nullptr, nullptr, nullptr);
            Koy(img, r);
        }
    }

    // Returns once the drawing has been handed to the system.
    void Bekle() { GdiFlush(); }
    // The window's own paint events repaint from the buffer on the user-interface thread.
    void Olaylar() {}
};
#else
struct TRealTimeMarquee::TDogrudanCizim {};
#endif


} // namespace mivo
