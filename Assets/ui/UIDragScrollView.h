// Assets/ui/UIDragScrollView.h
#pragma once
// Passes the presses and drags of its object (a row, a button of a list) to the scroll view above
// it, so that dragging anywhere on the list drags the list.
#include "Assets/ui/UIScrollView.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIDragScrollView : Orvex::ScriptBehaviourLayout {
    // The nearest scroll view above the object when not set.
    UIScrollView* scrollView;

    void OnPress(bool isPressed);
    void OnDrag(Orvex::Vector2Layout delta);

private:
    UIScrollView* Find();
};

} // namespace Game
