// Assets/ui/UIButtonColor.h
#pragma once
// Colours the widget of its tween target (its own object when none is set) while pressed, and
// gives it its own colour back on release.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UIWidget;

struct UIButtonColor : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject tweenTarget;
    Orvex::ColorLayout hover;
    Orvex::ColorLayout pressed;
    Orvex::ColorLayout m_DefaultColor;
    bool m_HasDefault;

    void OnPress(bool isPressed);

private:
    UIWidget* TargetWidget();
};

} // namespace Game
