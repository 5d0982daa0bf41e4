/*
 * Keeps one process-wide reachability flag, which any thread can update. A change is queued to the
 * application thread and emitted to every live indicator. Each indicator shows itself while the
 * server is unreachable. Its single-shot timer starts a background probe on a cloned connection; a
 * successful probe reports reachable, and a failed one rearms the timer.
 */
#include "baglantidurumu.h"
#include "server/servermethods.h"

#include <QCoreApplication>
#include <QPointer>
#include <atomic>

namespace mivo {

namespace {
// Starts at 1, so the server counts as reachable until a failure is reported.
std::atomic<int> gDurum{1};   // 1 reachable, 0 not
std::atomic<int> gGosterge{0};   // indicators alive
int gAralik = 5000;

// The indicators that listen (UI thread only).
QList<QPointer<TBaglantiGostergesi>>& gostergeler()
{
    static QList<QPointer<TBaglantiGostergesi>> l;
    return l;
}
} // namespace

void BaglantiYoklamaAraligiAyarla(int ms) { gAralik = ms; }
bool SunucuUlasilabilir() { return gDurum.load() == 1; }
// Also needs a live indicator, since without one nothing retries and the state could stay stale
// forever.
bool UlasilamazBiliniyor() { return gGosterge.load() > 0 && gDurum.load() == 0; }

void BaglantiDurumuBildir(bool ulasilabilir)
{
    const int yeni = ulasilabilir ? 1 : 0;
    // exchange returns the old value; a repeated report of the same state notifies no one.
    if (gDurum.exchange(yeni) == yeni) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // The list is touched on the UI thread only, so the loop is queued there.
    QMetaObject::invokeMethod(app, [] {
        const bool u = SunucuUlasilabilir();   // the latest, should reports have crossed
        for (const QPointer<TBaglantiGostergesi>& g : gostergeler())
            if (g) QMetaObject::invokeMethod(g, [g, u] { if (g) emit g->Degisti(u); });
    }, Qt::QueuedConnection);
}

TBaglantiGostergesi::TBaglantiGostergesi(const TSQLConnection* bagc, QWidget* parent)
    : QLabel(QStringLiteral("Sunucuya ulaşılamıyor, yeniden deneniyor…"), parent), bagc_(bagc)
{
    setObjectName(QStringLiteral("baglantidurumu"));
    setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold; padding: 0 8px"));
    setToolTip(QStringLiteral("Sunucu yeniden yanıt verdiğinde bu uyarı kendiliğinden kalkar."));
    // A new indicator takes the current state at once and starts retrying if it is already down.
    setVisible(!SunucuUlasilabilir());
    gostergeler() << this;
    ++gGosterge;
    zamanlayici_.setSingleShot(true);
    connect(&zamanlayici_, &QTimer::timeout, this, &TBaglantiGostergesi::yokla);
    connect(this, &TBaglantiGostergesi::Degisti, this, &TBaglantiGostergesi::durumDegisti);
    if (!SunucuUlasilabilir()) zamanlayici_.start(gAralik);
}

TBaglantiGostergesi::~TBaglantiGostergesi()
{
    --gGosterge;
    gostergeler().removeAll(this);
}

void TBaglantiGostergesi::durumDegisti(bool ulasilabilir)
{
    setVisible(!ulasilabilir);
    if (ulasilabilir) zamanlayici_.stop();
    else if (!zamanlayici_.isActive() && !yoklama_.Bekliyor()) zamanlayici_.start(gAralik);
}

void TBaglantiGostergesi::yokla()
{
    if (SunucuUlasilabilir() || !bagc_) return;
    // The worker runs on the pool, while bagc_ is only read on the UI thread, so the probe uses
    // its own clone, which is kept alive by the lambda.
    std::shared_ptr<TSQLConnection> klon(bagc_->CloneConnection().release());
    yoklama_.Baslat({}, [klon](const std::atomic<bool>&) {
        // One attempt and one call: the server answers, or it does not. Silent either way.
        try {
            klon->Open();
            {
                TServerMethods1Client p(klon.get());
                p.EchoString(QString());
            }
            klon->Close();
            BaglantiDurumuBildir(true);
            return Yukleme::Tamam;
        } catch (...) {
            klon->Close();
            return Yukleme::Hata;
        }
    }, [this](bool hata) {
        // Only a failed probe rearms the timer; on success BaglantiDurumuBildir has already hidden
        // the indicator and stopped it.
        if (hata && !SunucuUlasilabilir()) zamanlayici_.start(gAralik);
    });
}

} // namespace mivo
