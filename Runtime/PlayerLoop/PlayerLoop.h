// Runtime/PlayerLoop/PlayerLoop.h
#pragma once
#include <cstdint>

namespace Orvex {

// One frame of the engine on the main thread, in a fixed order of steps: time, background work,
// input, the fixed-step simulation, scripts, animation, particles, skinning, canvases, rendering,
// presentation and the per-frame clean-up. The shell calls PlayerLoop once per display frame while
// the player is not paused. A step whose manager or module is absent is left out.

// Where the time of a frame went, for the shell to read while the device presents. Ticks are
// nanoseconds of the monotonic clock. PresentFrame zeroes the record, so the shell sees the sums of
// the frame being presented, except renderTicks, which is added after the zeroing and reaches the
// shell one frame later.
struct PlayerLoopTimings {
    uint64_t fixedBehaviourTicks;
    uint64_t physicsTicks;
    uint64_t behaviourTicks;
    uint64_t delayedCallTicks;
    uint64_t skinningTicks;
    uint64_t animationTicks;
    uint64_t renderTicks;
    // Stored each frame, not summed.
    uint32_t fixedStepCount;
};

enum PlayerPauseState : int32_t {
    kPlayerRunning = 0,
    kPlayerPaused = 2,
};

// False only when the frame was skipped because the graphics device was lost and could not be
// restored; a call from inside a running frame is refused with an error and answers true.
bool PlayerLoop();
// The rendering step of the frame: cameras, overlay canvases, then the immediate-mode GUI.
void PlayerRender();
// Presents the back buffer, then zeroes the timing record.
void PresentFrame();
PlayerLoopTimings* GetPlayerLoopTimings();

// Ignored before engine start-up (no build settings yet) and when the state does not change.
// Otherwise audio is paused or resumed, the next time update advances by one fixed 0.02 s step,
// and "OnApplicationPause" reaches every active game object.
void SetPlayerPause(int32_t state);
int32_t GetPlayerPause();
// Stores the state without any notice; for the player's clean-up, after which no frame runs.
void StorePlayerPauseState(int32_t state);
// "OnApplicationFocus" reaches the scripts only for content built by an engine newer than 2.6.1f3.
void SetPlayerFocus(bool focused);

// -1 means no target.
int32_t GetTargetFrameRate();
void SetTargetFrameRate(int32_t rate);

// Tells the screen whether the input manager's mouse position lies on it.
void UpdateCursorInsideScreen();

// Tests drive the timing record with a clock of their own; null restores the monotonic clock.
using PlayerLoopTickSource = uint64_t (*)();
void SetPlayerLoopTickSource(PlayerLoopTickSource source);

} // namespace Orvex
