#pragma once
// A transfer the user waits for on the UI thread (a report): a small window fills its bar as
// the answer's bytes arrive. It appears only when the transfer lasts, so a quick one shows nothing.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace mivo {

class AlimGostergesi {
public:
    AlimGostergesi(QWidget* sahip, const QString& metin);
    ~AlimGostergesi();
    AlimGostergesi(const AlimGostergesi&) = delete;
    AlimGostergesi& operator=(const AlimGostergesi&) = delete;

    // Hears every percent the bar is given (tests, benchmarks).
    static void Gozlemci(std::function<void(int yuzde)> f);

private:
    struct Ic;
    std::shared_ptr<Ic> ic_;
};

// Percent received, computed in 64 bits; 0 when the size is not positive.
int IlerlemeYuzdesi(qint64 alinan, qint64 boy);

} // namespace mivo
