/*
 * Runs one worker at a time on the Qt thread pool and delivers its result to the UI thread through
 * a QFutureWatcher. A generation number drops completions from starts that were cancelled
 * meanwhile. A thread-local pointer exposes the stop flag to code inside the worker. A global
 * counter tracks running workers for tests.
 */
#include "gorev.h"
#include "mesajkutusu.h"
#include "ortak.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace mivo {

namespace {
std::atomic<int> gCalisan{0};
// A flag that is never set, returned outside any worker so callers always get a valid reference.
const std::atomic<bool> gHicIptal{false};
thread_local const std::atomic<bool>* tIptal = nullptr;

struct Sonuc {
    bool hata = false;
    std::exception_ptr istisna;
};
} // namespace

struct ArkaPlanGorevi::Durum {
    std::atomic<bool> iptal{false};
    QFuture<Sonuc> gelecek;
};

int ArkaPlanSayisi() { return gCalisan.load(); }

const std::atomic<bool>& IptalIstegi() { return tIptal ? *tIptal : gHicIptal; }

ArkaPlanGorevi::ArkaPlanGorevi(QObject* sahip) : QObject(sahip) {}

// The stop flag is raised before waiting, so a worker not yet started returns at once.
ArkaPlanGorevi::~ArkaPlanGorevi()
{
    if (son_) son_->iptal = true;
    Bekle();
    // Watchers are children: their completions die with this object.
    if (bekleyen_ > 0) gCalisan -= bekleyen_;
}

bool ArkaPlanGorevi::Baslat(const std::function<void()>& hazirlik, Isci isci, std::function<void(bool)> tamamlama)
{
    // Only one pending start: the count drops in the finished handler, so even a cancelled start
    // blocks the next until its worker ends.
    if (bekleyen_ > 0) return false;
    if (hazirlik) hazirlik();
    auto durum = std::make_shared<Durum>();
    son_ = durum;
    const quint64 nesil = ++nesil_;
    ++bekleyen_;
    ++gCalisan;
    auto* izleyici = new QFutureWatcher<Sonuc>(this);
    connect(izleyici, &QFutureWatcher<Sonuc>::finished, this, [this, izleyici, nesil, tamamlama = std::move(tamamlama)] {
        const Sonuc s = izleyici->result();
        izleyici->deleteLater();
        --bekleyen_;
        --gCalisan;
        // Iptal raised nesil_, so this completion belongs to an older start.
        if (nesil != nesil_) return;   // cancelled meanwhile
        if (tamamlama) tamamlama(s.hata);
        if (s.istisna) HataGoster(s.istisna);
    });
    durum->gelecek = QtConcurrent::run([durum, isci = std::move(isci)]() {
        Sonuc s;
        // Waiting for a task that has not started runs it in the waiting thread: a task
        // cancelled by then (its owner is being destroyed) must not run at all.
        if (durum->iptal) return s;
        tIptal = &durum->iptal;
        try {
            // A worker that throws leaves hata false; the exception is reported after the
            // completion.
            s.hata = isci && isci(durum->iptal) == Yukleme::Hata;
        } catch (...) {
            s.istisna = std::current_exception();
        }
        tIptal = nullptr;
        return s;
    });
    izleyici->setFuture(durum->gelecek);
    return true;
}

void ArkaPlanGorevi::Iptal()
{
    if (son_) son_->iptal = true;
    ++nesil_;
}

void ArkaPlanGorevi::Bekle()
{
    if (son_) son_->gelecek.waitForFinished();
}

} // namespace mivo
