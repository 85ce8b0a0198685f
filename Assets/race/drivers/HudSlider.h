// Assets/race/drivers/HudSlider.h
#pragma once
// The race display's steering slider: the kit's slider that takes no touch until the player's
// driver has set itself up.
#include "Assets/ui/UISlider.h"

namespace Game {

struct HudSlider : UISlider {
    bool ignoreDrag;

    void Construct();
    void OnPressBackground(OrvexEngine::GameObject go, bool isPressed);
    void OnDragBackground(OrvexEngine::GameObject go, Orvex::Vector2Layout delta);
    void OnPressForeground(OrvexEngine::GameObject go, bool isPressed);
    void OnDragForeground(OrvexEngine::GameObject go, Orvex::Vector2Layout delta);
};

} // namespace Game
