// Platform/AppFramework/RefreshClock.h
#pragma once
#include <cstdint>
#include <functional>

namespace Orvex {

// The display's refresh as a display link sees it: a source that reports how many refreshes have
// passed since its last report. Links are paced by a clock, never by the display hardware.
class RefreshClock {
public:
    using RefreshHandler = std::function<void(uint64_t refreshes)>;

    virtual ~RefreshClock() = default;

    // One handler at a time; a new one replaces the old. Answers whether refreshes will come.
    virtual bool Start(RefreshHandler handler) = 0;
    virtual void Stop() = 0;
};

} // namespace Orvex
