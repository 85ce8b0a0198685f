// Assets/ui/UIButton.h
#pragma once
// A button: the pressed colour of its colour behaviour, whether it takes touches at all, which is
// its collider's switch, and its click list, run on a click while it is enabled.
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButtonColor.h"

namespace Game {

struct UIButton : UIButtonColor {
    EventDelegate::List* onClick;

    // On while the component and the collider of its object are.
    bool get_isEnabled();
    void set_isEnabled(bool value);
    void OnClick();
};

} // namespace Game
