// Assets/data/ColorManager.h
#pragma once
// The seven shared colours screens tint labels and widgets with, class-level values set once; the
// component itself does nothing.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Game {

// An opaque colour of byte channels over 255, each the nearest single-precision value.
constexpr Orvex::ColorLayout ByteColor(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

struct ColorManager : Orvex::ScriptBehaviourLayout {
    static constexpr Orvex::ColorLayout white = ByteColor(255, 255, 255);
    static constexpr Orvex::ColorLayout lightGray = ByteColor(193, 193, 193);
    static constexpr Orvex::ColorLayout gray = ByteColor(127, 127, 127);
    static constexpr Orvex::ColorLayout gold = ByteColor(225, 174, 46);
    static constexpr Orvex::ColorLayout blue = ByteColor(90, 153, 232);
    static constexpr Orvex::ColorLayout brown = ByteColor(130, 95, 27);
    static constexpr Orvex::ColorLayout orange = ByteColor(206, 83, 15);

    void Start() {}
    void Update() {}
};

} // namespace Game
