// MirvenHub/Common/MirvenClock.cpp
#include "MirvenHub/Common/MirvenClock.h"

#include <atomic>
#include <chrono>

namespace Mirven {
namespace {

std::atomic<MirvenClock::Source> g_Source{nullptr};

} // namespace

double MirvenClock::Now() {
    if (const Source source = g_Source.load())
        return source();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void MirvenClock::SetSource(Source source) {
    g_Source.store(source);
}

} // namespace Mirven
