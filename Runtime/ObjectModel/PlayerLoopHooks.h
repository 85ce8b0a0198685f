// Runtime/ObjectModel/PlayerLoopHooks.h
#pragma once
#include <cstddef>

namespace Orvex {

// The optional modules (physics, animation, navigation, canvases) plug their per-frame and
// per-fixed-step work into the player loop here, from their start-up registration; the core does not
// link to them. The loop only reads the table and skips an empty slot, so an absent module costs a
// null test.
using PlayerLoopHook = void (*)();

struct PlayerLoopHooks {
    PlayerLoopHook animatorFixedSecondPass; // 0
    PlayerLoopHook animatorSecondPass;      // 1
    PlayerLoopHook animatorFirstPass;       // 2
    PlayerLoopHook animatorFixedFirstPass;  // 3
    PlayerLoopHook physicsFixedStep;        // 4
    PlayerLoopHook physicsInterpolate;      // 5
    PlayerLoopHook physicsZeroTimeStep;     // 6
    PlayerLoopHook physicsClothStep;        // 7
    PlayerLoopHook physicsRestorePoses;     // 8
    PlayerLoopHook physics2DInterpolate;    // 9
    PlayerLoopHook physics2DFixedStep;      // 10
    PlayerLoopHook navigationUpdate;        // 11
    // The loop never calls slot 12; legacy animation stores the same function as in slot 13.
    PlayerLoopHook legacyAnimationFixedUpdate; // 12
    PlayerLoopHook legacyAnimationUpdate;      // 13
    PlayerLoopHook canvasPrepareWorldSpace;    // 14
    PlayerLoopHook canvasPrepareCameraSpace;   // 15
    PlayerLoopHook canvasRenderOverlay;        // 16
    PlayerLoopHook canvasFitRootCanvases;      // 17
    PlayerLoopHook canvasPlaceCameraCanvases;  // 18
    PlayerLoopHook canvasWillRender;           // 19
    PlayerLoopHook afterTimeUpdate;            // 20
    PlayerLoopHook reserved;                   // 21: kept for the layout, never called
};

constexpr size_t kPlayerLoopHookSlotCount = 22;
static_assert(sizeof(PlayerLoopHooks) == kPlayerLoopHookSlotCount * sizeof(PlayerLoopHook));
static_assert(offsetof(PlayerLoopHooks, legacyAnimationUpdate) == 13 * sizeof(PlayerLoopHook));
static_assert(offsetof(PlayerLoopHooks, afterTimeUpdate) == 20 * sizeof(PlayerLoopHook));

// The one table; all slots are empty at process start, before any static initialiser runs.
PlayerLoopHooks& GetPlayerLoopHooks();

inline void CallPlayerLoopHook(PlayerLoopHook hook) {
    if (hook != nullptr)
        hook();
}

} // namespace Orvex
