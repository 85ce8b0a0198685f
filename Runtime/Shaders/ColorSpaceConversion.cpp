/*
 * Converts colour components between gamma and linear space with a straight piece near zero and
 * power curves above it.
 */
#include "Runtime/Shaders/ColorSpaceConversion.h"

#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include <cmath>

namespace Orvex {

bool IsLinearColorSpace() {
    return GetActiveColorSpace() == 1;
}

float GammaToLinearComponent(float value) {
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value >= 1.0f)
        return std::pow(value, 2.4f);
    // For example, 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

ColorRGBAf GammaToLinearColor(const ColorRGBAf& color) {
    return ColorRGBAf(GammaToLinearComponent(color.r), GammaToLinearComponent(color.g), GammaToLinearComponent(color.b),
                      color.a);
}

float LinearToGammaComponent(float value) {
    // Negative input becomes 0, so unlike GammaToLinearComponent no negative value passes through.
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value > 1.0f)
        return std::pow(value, 0.41666f);
    return 1.055f * std::pow(value, 0.41666f) - 0.055f;
}

} // namespace Orvex
