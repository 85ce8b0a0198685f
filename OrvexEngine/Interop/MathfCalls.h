// OrvexEngine/Interop/MathfCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.Mathf, Random and Gradient: the script
// side calls through them and the native bodies are registered as them.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct MathfCalls {
    using GammaToLinearSpace = float(float value);
    using LinearToGammaSpace = float(float value);
};

struct RandomCalls {
    using get_value = float();
    using Range = float(float min, float max);
    using RandomRangeInt = int32_t(int32_t min, int32_t max);
};

struct GradientCalls {
    using Init = void(NativePointerLayout* self);
    using Cleanup = void(NativePointerLayout* self);
};

} // namespace Orvex
