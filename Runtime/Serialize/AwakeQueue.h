// Runtime/Serialize/AwakeQueue.h
#pragma once
#include <cstdint>

namespace Orvex {

// The objects of one loading or activation pass, awakened together once the pass has made them
// all. Managers wait in a list of their own, which the rebuild of the manager context awakens
// before it fills the slots.
class AwakeQueue {
public:
    AwakeQueue() = default;
    AwakeQueue(const AwakeQueue&) = delete;
    AwakeQueue& operator=(const AwakeQueue&) = delete;
    virtual ~AwakeQueue() = default;

    // Awakens the queued managers that still exist with the mode, then forgets them.
    virtual void AwakeManagers(int32_t awakeMode) = 0;
};

} // namespace Orvex
