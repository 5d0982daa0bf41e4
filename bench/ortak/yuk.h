#pragma once
// n callers repeating one call for a while: calls a second and the latencies.
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct YukSonucu {
    double cagriSn = 0;    // successful calls a second
    double p50 = 0, p99 = 0;
    int hata = 0;          // calls that threw or reported failure
};

// f returns false (or throws) for a failed call; failed calls are not timed.
inline YukSonucu YukOlc(int n, int sn, const std::function<bool()>& f)
{
    std::atomic<bool> dur{false};
    std::atomic<int> hata{0};
    std::mutex m;
    std::vector<double> g;
    std::vector<std::thread> is;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        is.emplace_back([&] {
            std::vector<double> benim;
            while (!dur) {
                QElapsedTimer c;
                c.start();
                bool ok = false;
                try { ok = f(); } catch (...) {}
                if (!ok) { ++hata; continue; }
                benim.push_back(c.nsecsElapsed() / 1e6);
            }
            std::lock_guard<std::mutex> l(m);
            g.insert(g.end(), benim.begin(), benim.end());
        });
    std::this_thread::sleep_for(std::chrono::seconds(sn));
    dur = true;
    for (auto& x : is) x.join();
    std::sort(g.begin(), g.end());
    auto yuzde = [&](double p) { return g.empty() ? 0.0 : g[size_t(p * double(g.size() - 1))]; };
    return {double(g.size()) / (double(t.elapsed()) / 1000.0), yuzde(0.5), yuzde(0.99), hata.load()};
}
