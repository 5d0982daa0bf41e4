#pragma once
// The sources a module reads the machine through (folders, identity), replaced whole by tests.
// A reader keeps the set it took, so a replacement in the middle of an operation does not mix two sets.
#include <memory>
#include <mutex>

namespace mivo {

template <class T> class DegisirKaynak {
public:
    explicit DegisirKaynak(T ilk) : k_(std::make_shared<const T>(std::move(ilk))) {}
    std::shared_ptr<const T> Al() const
    {
        std::lock_guard g(m_);
        return k_;
    }
    void Kur(T yeni)
    {
        auto p = std::make_shared<const T>(std::move(yeni));
        std::lock_guard g(m_);
        k_ = std::move(p);
    }

private:
    mutable std::mutex m_;
    std::shared_ptr<const T> k_;
};

} // namespace mivo
