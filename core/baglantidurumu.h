#pragma once
// Whether the server can be reached, as the calls have found it. Every connection check
// and every broken call reports here (from any thread); the indicator in the main window
// shows the state and, while the server cannot be reached, asks it again in the
// background at a gentle interval, without ever showing a box.
#include "core/gorev.h"

#include <QLabel>
#include <QTimer>

namespace mivo {

class TSQLConnection;

// What the calls found: reachable or not. Any thread.
void BaglantiDurumuBildir(bool ulasilabilir);
// The last state reported (true until a failure is reported).
bool SunucuUlasilabilir();
// True while an indicator shows the server unreachable (and retries on its own): a user's action then
// fails at once with the connection message instead of waiting through the check's eleven attempts.
bool UlasilamazBiliniyor();

// Interval of the background retries (tests shorten it).
void BaglantiYoklamaAraligiAyarla(int ms);

class TBaglantiGostergesi : public QLabel {
    Q_OBJECT
public:
    // bagc: the connection whose settings the retries clone (read on the UI thread only).
    explicit TBaglantiGostergesi(const TSQLConnection* bagc, QWidget* parent = nullptr);
    ~TBaglantiGostergesi() override;

signals:
    void Degisti(bool ulasilabilir);

private:
    void durumDegisti(bool ulasilabilir);
    void yokla();
    const TSQLConnection* bagc_;
    QTimer zamanlayici_;
    ArkaPlanGorevi yoklama_;   // last: waited for before the rest goes
};

} // namespace mivo
