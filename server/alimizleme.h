#pragma once
// Hears an answer's bytes as they arrive on this thread: a transfer the user waits
// for (a document) shows its true progress instead of jumping from 0 to 100.
#include <QtGlobal>
#include <functional>

namespace mivo {

// received so far and the answer's whole size on the wire, both in bytes.
using AlimDinleyici = std::function<void(qint64 alinan, qint64 toplam)>;

// Installs f for the calls made on this thread during its life. The UI thread's calls run on
// the network thread and take f along, so f may be called there: it must be thread-safe.
class AlimIzleme {
public:
    explicit AlimIzleme(AlimDinleyici f);
    ~AlimIzleme();
    AlimIzleme(const AlimIzleme&) = delete;
    AlimIzleme& operator=(const AlimIzleme&) = delete;

private:
    AlimDinleyici onceki_;
};

// The current thread's listener (empty when none).
const AlimDinleyici& AlimDinleyicisi();

} // namespace mivo
