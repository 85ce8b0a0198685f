// Assets/ui/UITweenValues.h
#pragma once
// The straight line between a tween's two values at a factor: from at 0, to at 1.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Game {

struct UITweenValues {
    static float Lerp(float from, float to, float factor) { return from * (1.0f - factor) + to * factor; }
    static Orvex::Vector3Layout Lerp(Orvex::Vector3Layout from, Orvex::Vector3Layout to, float factor) {
        return {Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor), Lerp(from.z, to.z, factor)};
    }
    static Orvex::ColorLayout Lerp(Orvex::ColorLayout from, Orvex::ColorLayout to, float factor) {
        return {Lerp(from.r, to.r, factor), Lerp(from.g, to.g, factor), Lerp(from.b, to.b, factor),
                Lerp(from.a, to.a, factor)};
    }
};

} // namespace Game
