#pragma once
// How the UI thread waits for the network: the blocking work runs on one network
// thread, in the order it was asked for, while the UI thread turns a local event
// loop. The windows keep painting and their timers keep firing; the user's input to
// the windows that were open when the wait began is dropped (a second action cannot
// start meanwhile), a window that opens during the wait (a message) takes input as usual.
#include <functional>

namespace mivo {

void ArayuzdeBekle(const std::function<void()>& is);

// Hears the start and the end of every such wait (the connection indicator, benchmarks).
void AgBeklemesiKancasi(std::function<void(bool basladi)> f);

} // namespace mivo
