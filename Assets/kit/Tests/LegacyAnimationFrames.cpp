// Assets/kit/Tests/LegacyAnimationFrames.cpp
#include "Assets/kit/Tests/LegacyAnimationFrames.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEventInvoker.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Managed/ScriptAnimationEventInvoker.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

namespace Orvex {

// The animations and the invoker are tested for separately, and each flag records whether this
// helper installed that part.
LegacyAnimationFrames::LegacyAnimationFrames() {
    if (GetAnimationManager() == nullptr) {
        // As the player's start-up does.
        InitializeAnimationManager();
        SetAnimationWorldPlayingQuery(&IsWorldPlaying);
        // At 0.05 seconds a frame, twenty frames make one second of animation.
        GetTimeManager()->SetFixedDeltaTime(kFrameSeconds);
        GetTimeManager()->SetSteppedFrames(true);
        m_OwnsAnimations = true;
    }
    // Static, so that the pointer handed to the engine doesn't depend on one helper's life.
    static ScriptAnimationEventInvoker invoker;
    if (GetAnimationEventInvoker() == nullptr) {
        SetAnimationEventInvoker(&invoker);
        m_OwnsInvoker = true;
    }
}

// Undoes only what this helper installed. A helper made inside another's life owns neither part
// and leaves both in place.
LegacyAnimationFrames::~LegacyAnimationFrames() {
    if (m_OwnsInvoker)
        SetAnimationEventInvoker(nullptr);
    if (m_OwnsAnimations) {
        GetTimeManager()->SetSteppedFrames(false);
        SetAnimationWorldPlayingQuery(nullptr);
        CleanupAnimationManager();
    }
}

void LegacyAnimationFrames::Step() {
    GetAnimationManager()->Update();
}

} // namespace Orvex
