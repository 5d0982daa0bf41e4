/*
 * Runs a blocking job on one dedicated network thread while the UI thread turns a local event
 * loop, so windows keep painting and timers keep firing. ArayuzdeBekle queues the job to an agent
 * object living on that thread. GirdiKilidi drops input to the windows that were open when the
 * wait began. A queued completion on the application object ends the loop, and an exception from
 * the job is carried back and rethrown on the caller's thread. The hook set through
 * AgBeklemesiKancasi hears true before each wait and false after it.
 */
#include "agbekleme.h"
#include "server/baglanti.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>

namespace mivo {

namespace {

// A function-local static, so the hook exists on first use even during static initialisation; it
// stays empty until AgBeklemesiKancasi sets it.
std::function<void(bool)>& kanca()
{
    static std::function<void(bool)> f;
    return f;
}

// The network thread and an object living on it that receives the work.
struct AgIsParcacigi {
    QThread* is = nullptr;
    QObject* ajan = nullptr;
};

AgIsParcacigi* agIsParcacigi()
{
    // Built once on the first call and never deleted; jobs queue to the one agent, so they run one
    // after another in the order they were posted.
    static AgIsParcacigi* a = [] {
        auto* y = new AgIsParcacigi;
        y->is = new QThread;
        y->is->setObjectName(QString::fromLatin1(kAgIsParcacigiAdi));
        y->ajan = new QObject;
        // The agent is moved before the thread starts, so every queued call to it runs on the
        // network thread.
        y->ajan->moveToThread(y->is);
        y->is->start();
        // The thread ends with the application object; later work runs in place.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [y] {
            y->is->quit();
            // After quit and wait, isRunning is false, and ArayuzdeBekle then runs jobs in place
            // instead of posting to a dead thread.
            y->is->wait();
        });
        return y;
    }();
    return a;
}

// Only user input is listed; paint, timer, resize and show events are never filtered.
bool girdiMi(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Shortcut:
    case QEvent::ShortcutOverride: case QEvent::ContextMenu: case QEvent::TouchBegin: case QEvent::TouchUpdate:
    case QEvent::TouchEnd: case QEvent::TabletPress: case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Drops input to the windows that were open when the wait began.
class GirdiKilidi : public QObject {
public:
    GirdiKilidi()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) pencereler_ << w;
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~GirdiKilidi() override
    {
        QApplication::restoreOverrideCursor();
        if (qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!girdiMi(e->type()) || !o->isWidgetType()) return false;
        // window() maps any child widget to its top-level window, so a click on a button inside a
        // locked window is dropped too.
        QWidget* w = static_cast<QWidget*>(o)->window();
        for (const QPointer<QWidget>& p : pencereler_)
            if (p == w) return true;
        return false;
    }

private:
    // QPointer turns null when a window is deleted during the wait, so it matches nothing.
    QList<QPointer<QWidget>> pencereler_;
};

} // namespace

void AgBeklemesiKancasi(std::function<void(bool)> f) { kanca() = std::move(f); }

void ArayuzdeBekle(const std::function<void()>& is)
{
    // A QCoreApplication without widgets never starts the thread.
    AgIsParcacigi* a = qobject_cast<QApplication*>(QCoreApplication::instance()) ? agIsParcacigi() : nullptr;
    // On the network thread itself, posting and waiting would wait for a job queued behind the
    // current one, so the job runs directly.
    if (!a || !a->is->isRunning() || QThread::currentThread() == a->is) {
        is();
        return;
    }
    // Shared, because the completion lambda posted to qApp keeps it alive; dongu is cleared before
    // the stack loop goes out of scope.
    struct Durum {
        std::atomic<bool> bitti{false};
        std::exception_ptr hata;
        QEventLoop* dongu = nullptr;   // UI thread only
    };
    auto d = std::make_shared<Durum>();
    QEventLoop dongu;
    d->dongu = &dongu;
    if (kanca()) kanca()(true);
    {
        GirdiKilidi kilit;
        // is is captured by reference; this frame does not return until bitti is set, and that
        // happens after is() has returned.
        QMetaObject::invokeMethod(a->ajan, [d, &is] {
            try {
                is();
            } catch (...) {
                d->hata = std::current_exception();
            }
            // Posted to qApp so that bitti and quit are handled on the UI thread.
            QMetaObject::invokeMethod(qApp, [d] {
                d->bitti = true;
                if (d->dongu) d->dongu->quit();
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        while (!d->bitti) dongu.exec();
        // A completion arriving later finds no loop to quit.
        d->dongu = nullptr;
    }
    if (kanca()) kanca()(false);
    // Rethrown only after the lock's destructor has restored the cursor and filter and the hook
    // has heard false.
    if (d->hata) std::rethrow_exception(d->hata);
}

} // namespace mivo
