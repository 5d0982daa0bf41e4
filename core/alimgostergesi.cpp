/*
 * Shows a window-modal progress dialog for a transfer; it has no cancel button and appears only
 * after 400 ms. AlimIzleme reports bytes on the receiving thread. The callback turns them into a
 * percent, keeps only values above the last one sent, and queues the bar update, plus the observer
 * call, to the UI thread. A weak pointer lets reports that arrive after destruction fall away.
 */
#include "alimgostergesi.h"
#include "server/alimizleme.h"
#include "controls/adli.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <atomic>

namespace mivo {

namespace {
std::function<void(int)>& gozlemci()
{
    static std::function<void(int)> f;
    return f;
}
} // namespace

struct AlimGostergesi::Ic {
    QPointer<QProgressDialog> pencere;
    // -1, so the first report of 0 percent still passes the forward-only check.
    std::atomic<int> son{-1};
    std::unique_ptr<AlimIzleme> izleme;
};

int IlerlemeYuzdesi(qint64 alinan, qint64 boy)
{
    if (boy <= 0) return 0;
    // Example: 512 of 2048 bytes gives 51200 / 2048 = 25; the 64-bit product avoids overflow on
    // large sizes.
    return int(alinan * 100 / boy);
}

void AlimGostergesi::Gozlemci(std::function<void(int)> f) { gozlemci() = std::move(f); }

AlimGostergesi::AlimGostergesi(QWidget* sahip, const QString& metin) : ic_(std::make_shared<Ic>())
{
    auto* p = Adli("AlimGostergesi", new QProgressDialog(metin, QString(), 0, 100, sahip ? sahip->window() : nullptr));
    p->setWindowTitle(QStringLiteral("Lütfen Bekleyin"));
    p->setWindowModality(Qt::WindowModal);
    p->setCancelButton(nullptr);   // the call cannot be taken back halfway
    p->setMinimumDuration(400);
    p->setAutoClose(false);
    p->setAutoReset(false);
    p->setValue(0);
    ic_->pencere = p;
    // Told on the thread that receives (the network thread), shown on this one; a percent only
    // once, and only forward.
    std::weak_ptr<Ic> zayif = ic_;
    ic_->izleme = std::make_unique<AlimIzleme>([zayif](qint64 alinan, qint64 toplam) {
        const std::shared_ptr<Ic> ic = zayif.lock();
        if (!ic) return;
        const int y = qBound(0, IlerlemeYuzdesi(alinan, toplam), 100);
        int son = ic->son.load();
        // Two threads may race: with son 40 and y 45, a failed exchange reloads son; if it is then
        // 50, the loop ends without posting.
        while (y > son)
            if (ic->son.compare_exchange_weak(son, y)) {
                QMetaObject::invokeMethod(qApp, [zayif, y] {
                    const std::shared_ptr<Ic> ic = zayif.lock();
                    if (!ic || !ic->pencere) return;
                    ic->pencere->setValue(y);
                    if (gozlemci()) gozlemci()(y);
                }, Qt::QueuedConnection);
                break;
            }
    });
}

AlimGostergesi::~AlimGostergesi()
{
    // Stops the reports first, so no new update is queued while the dialog goes.
    ic_->izleme.reset();
    if (ic_->pencere) ic_->pencere->deleteLater();
    if (ic_->pencere) ic_->pencere->hide();
}

} // namespace mivo
