// One frame of ten moving fingers: their events through the touch layer, then the frame's
// settling, publishing and mouse emulation, against a plain copy of the 128-slot table, the least
// any per-frame publication costs. Neither allocates once the event queue has its storage.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Input/TouchScreenSize.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace Orvex {
namespace {

constexpr int kFingers = 10;

// A fixed size keeps the measured work independent of the device the benchmark runs on.
class BenchmarkScreen : public TouchScreenSize {
public:
    int32_t GetWidth() const override { return 1334; }
    int32_t GetHeight() const override { return 750; }
};

// Serves as its own identity: the address stays the same for as long as the array lives, so a
// finger is recognisable from frame to frame.
struct MovingFinger final : PlatformTouch {
    int32_t phase = kTouchBegan;
    InputVector2 location = {0.0f, 0.0f};
    InputVector2 previous = {0.0f, 0.0f};
    double timestamp = 0.0;

    const void* GetIdentity() const override { return this; }
    int32_t GetPhase() const override { return phase; }
    const void* GetView() const override { return nullptr; }
    // The view argument is ignored, since locations are already given in one space. The last pair
    // is half of the 1334 by 750 screen.
    TouchLocation Locate(const void*) const override { return {location, previous, {667.0f, 375.0f}}; }
    int32_t GetTapCount() const override { return 1; }
    double GetTimestamp() const override { return timestamp; }

    void Move(double time) {
        phase = kTouchMoved;
        previous = location;
        // Steps by 3 and wraps to 10 once past 600, so x changes every frame and never exceeds
        // 603. On the wrapping frame the previous location is still the old one, which makes a
        // single long move to the left.
        location.x = location.x > 600.0f ? 10.0f : location.x + 3.0f;
        timestamp = time;
    }
};

void BM_TenFingersThroughTheTouchLayerPerFrame(benchmark::State& state) {
    BenchmarkScreen screen;
    InputManager input(kMemManager, kCreateObjectDefault);
    InstallModuleInterface<TouchScreenSize>(&screen);
    SetManagerInContext(kInputManagerSlot, &input);
    TouchInput touches;
    MovingFinger fingers[kFingers];
    const PlatformTouch* set[kFingers];
    for (int i = 0; i < kFingers; ++i) {
        fingers[i].location = {10.0f + 50.0f * static_cast<float>(i), 100.0f};
        set[i] = &fingers[i];
    }
    // All fingers begin and settle before timing starts, so the loop measures moves alone.
    touches.ProcessTouchEvents(set, set);
    touches.UpdateTouchesForFrame();
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        for (MovingFinger& finger : fingers)
            finger.Move(time);
        touches.ProcessTouchEvents(set, set);
        touches.UpdateTouchesForFrame();
        // Ends the frame as a running game would. Without the two clears, edge state would carry
        // over and queued events would pile up with the iteration count.
        input.ClearFrameState();
        GetInputEventQueue().Clear();
    }
    benchmark::DoNotOptimize(touches.GetFrameTouchCount());
    // The context and the registry hold pointers to locals of this function, so both are emptied
    // before those locals die.
    SetManagerInContext(kInputManagerSlot, nullptr);
    InstallModuleInterface<TouchScreenSize>(nullptr);
}
BENCHMARK(BM_TenFingersThroughTheTouchLayerPerFrame);

void BM_MemcpyOfTheSlotTablePerFrame(benchmark::State& state) {
    static TouchSlot live[TouchInput::kMaxTouches];
    static TouchSlot frame[TouchInput::kMaxTouches];
    TouchSlot* source = live;
    TouchSlot* target = frame;
    for (auto _ : state) {
        // Hiding both pointers from the optimizer, and clobbering memory after the copy, forces a
        // full copy in each iteration; otherwise the loop could be removed as having no effect.
        benchmark::DoNotOptimize(source);
        benchmark::DoNotOptimize(target);
        std::memcpy(target, source, sizeof(frame));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfTheSlotTablePerFrame);

} // namespace
} // namespace Orvex
