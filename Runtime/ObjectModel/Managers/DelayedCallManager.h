// Runtime/ObjectModel/Managers/DelayedCallManager.h
#pragma once
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The one queue of calls that are to run later on an object, at fixed points of the frame
// (manager-context slot 8). Each pass runs the due calls whose mode matches the pass's mask.
class DelayedCallManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 98;

    enum RunMode : int32_t {
        kRunFixedStep = 1,
        kRunAfterUpdate = 2,
        kRunStartOfFrame = 4,
        kWaitForNextFrame = 8,
        kRunAfterLevelLoad = 16,
        kRunEndOfFrame = 32,
    };

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }

    // One pass over the queue with the given mode mask.
    virtual void Update(int32_t /*modeMask*/) {}
};

} // namespace Orvex
