// Runtime/ScriptBindings/MathfBindings.cpp
#include "Runtime/ScriptBindings/MathfBindings.h"

#include "OrvexEngine/Interop/MathfCalls.h"
#include "Runtime/Managed/InternalCalls.h"

#include <bit>
#include <cmath>

namespace Orvex {

float Mathf_GammaToLinearSpace(float value) {
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

float Mathf_LinearToGammaSpace(float value) {
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    // The exponent is this single, a little below 5/12.
    const float a = std::pow(value, std::bit_cast<float>(0x3ED55476u));
    return value > 1.0f ? a : 1.055f * a - 0.055f;
}

void RegisterMathfInternalCalls() {
    RegisterInternalCall<MathfCalls::GammaToLinearSpace>("OrvexEngine.Mathf::GammaToLinearSpace",
                                                         &Mathf_GammaToLinearSpace);
    RegisterInternalCall<MathfCalls::LinearToGammaSpace>("OrvexEngine.Mathf::LinearToGammaSpace",
                                                         &Mathf_LinearToGammaSpace);
}

void InstallMathfInternalCalls() {
    SetInternalCallClassRegistration("Mathf", &RegisterMathfInternalCalls);
}

} // namespace Orvex
