// Runtime/Shaders/Parser/ParserNumber.h
#pragma once
// Shader text writes every LOD, program id, index and count as a float; they become integers with
// the fraction dropped, clamped to the 32-bit range (NaN gives 0) so that no text is undefined.
#include <cmath>
#include <cstdint>
#include <limits>

namespace ShaderLang {

inline int32_t FloatToIntSaturated(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace ShaderLang
