// Runtime/Shaders/ColorSpaceConversion.h
#pragma once
// Colour components as materials and property blocks hand them to shaders: stored in gamma space,
// converted to linear when the player renders in linear space, and back when read.
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

// Whether colour properties are converted: the active colour space is linear (1).
bool IsLinearColorSpace();
float GammaToLinearComponent(float value);
// Red, green and blue converted, alpha as it is.
ColorRGBAf GammaToLinearColor(const ColorRGBAf& color);
// The exponent is 0.41666, which stored values were always read back with, not 1/2.4.
float LinearToGammaComponent(float value);

} // namespace Orvex
