// Assets/startup/ScreenControllerLayout.h
#pragma once
// The fields every screen controller shares, defined once as the managed class "ScreenController"
// that each controller's class derives from: the gate in front of its buttons and the back-key
// handler it holds while it lives, with the one its own pop-ups give the key to while in front.
#include "Assets/startup/BackKeyEventHandler.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct ScreenDescription;

struct ScreenControllerLayout : Orvex::ScriptBehaviourLayout {
    bool m_clickEnable;
    OnBackKeyEvent* m_onBackKey;
    OnBackKeyEvent* m_onOwnPopupsBackKey;

    // The handler subscribed to the back key once; a later call keeps the first. With the screen's
    // description, the handler also hears the key alone while one of its own pop-ups is in front.
    void AddBackKey(OnBackKeyEvent* handler);
    void AddBackKey(OnBackKeyEvent* handler, const ScreenDescription& own);
    // The subscription taken off, once, on whatever path the screen leaves by.
    void RemoveBackKey();
};

} // namespace Game
