// Assets/ui/UIButton.h
#pragma once
// A button: the pressed colour of its colour behaviour, and whether it takes touches at all, which
// is its collider's switch.
#include "Assets/ui/UIButtonColor.h"

namespace Game {

struct UIButton : UIButtonColor {
    // On while the component and the collider of its object are.
    bool get_isEnabled();
    void set_isEnabled(bool value);
};

} // namespace Game
