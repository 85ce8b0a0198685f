// Runtime/UI/EventSystems/Tests/TouchScreen.h
#pragma once
// One finger a test moves through the engine's touch layer, on a reference view as large as the
// screen: a square of a power of two, so whole pixels convert exactly.
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Platform/Screen/ScreenManager.h"

namespace OrvexEngine::EventSystems {

struct Finger final : Orvex::PlatformTouch {
    int32_t phase = Orvex::kTouchBegan;
    Orvex::InputVector2 location{0, 0};

    const void* GetIdentity() const override { return this; }
    int32_t GetPhase() const override { return phase; }
    const void* GetView() const override { return nullptr; }
    Orvex::TouchLocation Locate(const void*) const override { return {location, location, {1024, 1024}}; }
    int32_t GetTapCount() const override { return 1; }
    double GetTimestamp() const override { return 0.0; }
};

struct SquareScreen : Orvex::ScreenManager {
    int32_t GetWidth() const override { return 1024; }
    int32_t GetHeight() const override { return 1024; }
};

} // namespace OrvexEngine::EventSystems
