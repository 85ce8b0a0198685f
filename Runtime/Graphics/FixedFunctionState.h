// Runtime/Graphics/FixedFunctionState.h
#pragma once
// A pass's fixed-function blend, material, colour and fog values handed to the device: resolved
// against the property sheet, or, while the device records a display list, taken by its record
// forms, which note the changeable values so that each replay refreshes them.
#include <cstdint>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

struct BlendState;
struct ShaderFloatRef;
struct ShaderVectorRef;

void ApplyFixedFunctionBlendState(const BlendState* blendState, const ShaderFloatRef& alphaReference,
                                  const ShaderLang::PropertySheet* sheet);
void ApplyFixedFunctionMaterial(const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                                const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                                const ShaderFloatRef& shininess, const ShaderLang::PropertySheet* sheet);
void ApplyFixedFunctionColor(const ShaderVectorRef& color, const ShaderLang::PropertySheet* sheet);
void ApplyFixedFunctionFog(int32_t mode, const ShaderVectorRef& color, const ShaderFloatRef& start,
                           const ShaderFloatRef& end, const ShaderFloatRef& density,
                           const ShaderLang::PropertySheet* sheet);

} // namespace Orvex
