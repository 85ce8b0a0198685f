#include "Game/DemoRenderLoop.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/ScreenManager.h"

#include <algorithm>

namespace Orvex {

namespace {

float Fraction(float position, int32_t extent) {
    return extent > 0 ? std::clamp(position / static_cast<float>(extent), 0.0f, 1.0f) : 0.0f;
}

} // namespace

void DemoRenderLoop::RenderCameras() {
    const ScreenManager& screen = GetScreenManager();
    float red = 0.1f;
    float green = 0.2f;
    if (const InputManager* input = GetInputManager()) {
        red = Fraction(input->GetMousePositionX(), screen.GetWidth());
        green = Fraction(input->GetMousePositionY(), screen.GetHeight());
    }
    GetGfxDevice().Clear(ColorRGBAf(red, green, 0.5f, 1.0f));
}

} // namespace Orvex
