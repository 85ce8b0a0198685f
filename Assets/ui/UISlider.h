// Assets/ui/UISlider.h
#pragma once
// A progress bar the player drags: a press or a drag on it moves the value to the touched point
// along its own widget's width, and letting go of it runs the drag-finished handler. The four
// handlers are steps a game class deriving from the slider may replace by name.
#include "Assets/kit/Delegate.h"
#include "Assets/ui/UIProgressBar.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

struct UISlider : UIProgressBar {
    struct OnDragFinished : Delegate<void()> {};

    OnDragFinished* onDragFinished;

    void OnPress(bool isPressed);
    void OnDrag(Orvex::Vector2Layout delta);

    void OnPressBackground(OrvexEngine::GameObject object, bool isPressed);
    void OnDragBackground(OrvexEngine::GameObject object, Orvex::Vector2Layout delta);
    void OnPressForeground(OrvexEngine::GameObject object, bool isPressed);
    void OnDragForeground(OrvexEngine::GameObject object, Orvex::Vector2Layout delta);

private:
    void MoveToTouch();
};

} // namespace Game
