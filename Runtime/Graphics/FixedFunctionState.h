// Runtime/Graphics/FixedFunctionState.h
#pragma once
// A pass's fixed-function blend, material, colour and fog values handed to the device, already
// resolved against the property sheet; a device recording a display list takes its record forms.
#include <cstdint>

namespace Orvex {

struct BlendState;

void ApplyFixedFunctionBlendState(const BlendState* blendState, float alphaReference);
void ApplyFixedFunctionMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emissive[4], float shininess);
void ApplyFixedFunctionColor(const float color[4]);
void ApplyFixedFunctionFog(int32_t mode, const float color[4], float start, float end, float density);

} // namespace Orvex
