// Assets/startup/ScreenControllerLayout.h
#pragma once
// The fields every screen controller shares, defined once as the managed class "ScreenController"
// that each controller's class derives from: the gate in front of its buttons and the back-key
// handler it holds while it lives.
#include "Assets/startup/BackKeyEventHandler.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct ScreenControllerLayout : Orvex::ScriptBehaviourLayout {
    bool m_clickEnable;
    OnBackKeyEvent* m_onBackKey;

    // The handler subscribed to the back key once; a later call keeps the first.
    void AddBackKey(OnBackKeyEvent* handler);
    // The subscription taken off, once, on whatever path the screen leaves by.
    void RemoveBackKey();
};

} // namespace Game
