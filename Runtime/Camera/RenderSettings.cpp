#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/ShaderKeywords.h"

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

int32_t RenderSettings::SetupLightmaps(int32_t, const float*, bool) const {
    static const int32_t lightmapOff = ShaderKeywords::Create("LIGHTMAP_OFF");
    static const int32_t lightmapOn = ShaderKeywords::Create("LIGHTMAP_ON");
    static const int32_t directionalOff = ShaderKeywords::Create("DIRLIGHTMAP_OFF");
    static const int32_t directionalOn = ShaderKeywords::Create("DIRLIGHTMAP_ON");
    EnableGlobalKeyword(lightmapOff);
    DisableGlobalKeyword(lightmapOn);
    DisableGlobalKeyword(directionalOff);
    DisableGlobalKeyword(directionalOn);
    return 0;
}

RenderSettings& GetRenderSettings() {
    static RenderSettings* const settings = new RenderSettings();
    return *settings;
}

} // namespace Orvex
