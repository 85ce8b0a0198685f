#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

namespace Orvex {

void RenderSettings::SetupAmbient(GfxDevice& device) const {
    ColorRGBAf color = m_AmbientLight;
    if (IsLinearColorSpace()) {
        color.r = GammaToLinearComponent(color.r);
        color.g = GammaToLinearComponent(color.g);
        color.b = GammaToLinearComponent(color.b);
    }
    const float half[4] = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f};
    device.SetAmbient(half);
}

RenderSettings& GetRenderSettings() {
    static RenderSettings* const settings = new RenderSettings();
    return *settings;
}

} // namespace Orvex
