// Tools/ContentBuilder/RaceTrack/WidgetArt.h
#pragma once
// What the display's and the result screens' looks share: a widget's place, size, depth and
// colour in its panel, an atlas cell of one colour, and the layer a camera draws them on.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/Managed/ScriptBehaviour.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Orvex {
class GameObject;
class Transform;
} // namespace Orvex

namespace Game {

struct WidgetLook {
    float x, y;
    int32_t width, height, depth;
    Orvex::ColorLayout color{1, 1, 1, 1};
};

// A sprite of the atlas, one cell of one colour.
struct AtlasCell {
    const char* sprite;
    std::array<uint8_t, 4> colour;
};

namespace WidgetArt {

template <typename Layout>
Layout& LayoutOf(Orvex::ScriptBehaviour& script) {
    return *reinterpret_cast<Layout*>(script.GetInstance());
}

// The widget the object's first script is, null when it has none.
Orvex::ScriptBehaviour* WidgetOn(Orvex::GameObject& object);
void Place(Orvex::ScriptBehaviour& widget, const WidgetLook& look);
// The object and everything below it on the layer, except the tutorial, which keeps its own.
void SetLayerBelow(Orvex::Transform& root, int32_t layer);
// A label at a path ending "/Label" under a button, a button's sprite or a header is its caption,
// drawn in the middle of its width; any other (an option's name beside its switch) starts at its left.
int32_t AlignmentOf(std::string_view path);

} // namespace WidgetArt
} // namespace Game
