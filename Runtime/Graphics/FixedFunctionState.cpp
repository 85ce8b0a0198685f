#include "Runtime/Graphics/FixedFunctionState.h"

#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>

namespace Orvex {

void ApplyFixedFunctionBlendState(const BlendState* blendState, float alphaReference) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
        device.RecordSetBlendState();
    else
        device.SetBlendState(blendState, alphaReference);
}

void ApplyFixedFunctionMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emissive[4], float shininess) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
        device.RecordSetMaterial();
    else
        device.SetMaterial(ambient, diffuse, specular, emissive, shininess);
}

void ApplyFixedFunctionColor(const float color[4]) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
        device.RecordSetColor();
    else
        device.SetColor(color);
}

void ApplyFixedFunctionFog(int32_t mode, const float color[4], float start, float end, float density) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording()) {
        device.RecordEnableFog();
        return;
    }
    FogParams fog;
    fog.mode = mode;
    std::copy(color, color + 4, fog.color);
    fog.start = start;
    fog.end = end;
    fog.density = density;
    device.EnableFog(fog);
}

} // namespace Orvex
