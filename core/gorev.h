#pragma once
// The background call a window owns: preparation on the UI thread, a worker on
// the pool, completion on the UI thread. One start at a time; a completion from
// an older start is dropped; on the owner's destruction the worker is told to
// stop and waited for, so it never writes into a table whose window is gone.
//
// A worker that throws: the completion still runs (hata false), then the error
// goes to the application's default error report and the program goes on.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace mivo {

// What a worker reports. Hata: the connection could not be made (the caller tells the user).
enum class Yukleme { Tamam, Hata };

class ArkaPlanGorevi : public QObject {
    Q_OBJECT
public:
    using Isci = std::function<Yukleme(const std::atomic<bool>& iptal)>;

    explicit ArkaPlanGorevi(QObject* sahip = nullptr);
    ~ArkaPlanGorevi() override;

    // false, and nothing runs, while an earlier start is pending.
    bool Baslat(const std::function<void()>& hazirlik, Isci isci, std::function<void(bool hata)> tamamlama);
    bool Bekliyor() const { return bekleyen_ > 0; }
    // Asks the worker to stop and drops its completion; a new start waits until the worker has ended.
    void Iptal();
    // Waits for the worker (the completion is not run here).
    void Bekle();

private:
    struct Durum;
    std::shared_ptr<Durum> son_;
    quint64 nesil_ = 0;
    int bekleyen_ = 0;
};

// Workers running in any task (tests wait for 0).
int ArkaPlanSayisi();

// Inside a worker: the running task's stop request (a flag that never rises elsewhere).
const std::atomic<bool>& IptalIstegi();

} // namespace mivo
