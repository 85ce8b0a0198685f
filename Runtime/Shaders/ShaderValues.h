// Runtime/Shaders/ShaderValues.h
#pragma once
// Pass state values that are literals or name a material property, resolved when a pass is
// applied against the material's sheet with the global sheet behind it.
#include "Runtime/GfxDevice/GfxPatchInfo.h"

#include <cstdint>

namespace ShaderLang {

class PropertySheet;

// {value, property id}; id -1 is a literal.
using FloatVal = Orvex::ShaderFloatRef;
// Four components, or the whole vector from one property when its id is not -1.
using VectorVal = Orvex::ShaderVectorRef;

inline FloatVal MakeFloatVal(float value, int32_t id = -1) {
    return FloatVal{value, id};
}
inline bool IsLiteral(const FloatVal& value, float literal) {
    return value.id == -1 && value.value == literal;
}

float ResolveFloat(const FloatVal& value, const PropertySheet* sheet);
void ResolveVector(const VectorVal& value, const PropertySheet* sheet, float out[4]);

} // namespace ShaderLang
