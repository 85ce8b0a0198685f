// OrvexEngine/LightClass.h
// OrvexEngine.Light in the engine assembly, with the LightShadows enumeration: colour, intensity,
// shadows, range and spot angle, each one internal call; the engine clamps what it stores.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;

struct LightLayout : EngineObjectLayout {
    ColorLayout GetColor();
    void SetColor(ColorLayout value);
    void SetIntensity(float value);
    void SetShadows(int32_t value);
    float GetRange();
    void SetRange(float value);
    void SetSpotAngle(float value);
};

// After the object hierarchy and the value types.
void DefineLightClass(ManagedImage& image);

} // namespace Orvex
