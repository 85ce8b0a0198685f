#include "Runtime/Managed/WorldPlaying.h"

#include <atomic>

namespace Orvex {

namespace {

// Read by script binding on the loading thread too.
std::atomic<bool> g_WorldPlaying{false};

} // namespace

bool IsWorldPlaying() {
    return g_WorldPlaying.load(std::memory_order_relaxed);
}

void SetWorldPlaying(bool playing) {
    g_WorldPlaying.store(playing, std::memory_order_relaxed);
}

} // namespace Orvex
