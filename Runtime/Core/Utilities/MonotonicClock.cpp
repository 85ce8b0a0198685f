/*
 * Gives elapsed seconds from a replaceable source held in an atomic pointer, or from
 * CLOCK_MONOTONIC while that pointer is null. The tick count bypasses the source.
 */
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <atomic>
#include <ctime>

namespace Orvex {

namespace {

std::atomic<MonotonicClockSource> g_ClockSource{nullptr};
std::atomic<uint32_t> g_ClockSourceChanges{0};

double ReadSystemMonotonicClock() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

double GetMonotonicTimeSeconds() {
    if (MonotonicClockSource source = g_ClockSource.load(std::memory_order_acquire))
        return source();
    return ReadSystemMonotonicClock();
}

uint64_t GetMonotonicTicks() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

void SetMonotonicClockSource(MonotonicClockSource source) {
    // The source is stored before the count moves, so a reader that acquires the new count also
    // sees this source or a later one.
    g_ClockSource.store(source, std::memory_order_release);
    g_ClockSourceChanges.fetch_add(1, std::memory_order_acq_rel);
}

uint32_t GetMonotonicClockSourceChanges() {
    return g_ClockSourceChanges.load(std::memory_order_acquire);
}

} // namespace Orvex
