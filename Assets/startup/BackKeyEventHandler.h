// Assets/startup/BackKeyEventHandler.h
#pragma once
// The back key's one subscription: screens add their handler while they are open, and a press
// calls them all a moment later unless the main scene's loading cover is up. A pop-up that hears the
// key itself subscribes apart: while it is in front, only the pop-ups' handlers hear the key, so
// that it closes the pop-up and never the screen behind; a screen's own pop-up in front gives the
// key to that screen's handler alone. The device's back key is the platform's Escape key.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Orvex {
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Game {

struct ScreenDescription;

struct OnBackKeyEvent : Delegate<void()> {};

struct BackKeyEventHandler : PersistentSingleton<BackKeyEventHandler> {
    // Whether a press may act now; cleared while a screen changes or a pop-up is in progress.
    static inline bool isEnableBackKey = false;
    OnBackKeyEvent* onBackKeyEvent;
    OnBackKeyEvent* onPopupBackKeyEvent;

    static BackKeyEventHandler* GetInstance() { return PersistentSingleton::GetInstance(); }

    // A later instance removes itself, leaving its game object.
    void Awake();
    void OnDestroy();
    // A press while the key may act runs BackKeyEvent, the key off until it has.
    void Update();
    void add_onBackKeyEvent(OnBackKeyEvent* value) { AddHandler(onBackKeyEvent, value); }
    void remove_onBackKeyEvent(OnBackKeyEvent* value) { RemoveHandler(onBackKeyEvent, value); }
    // A pop-up's handler, heard while the pop-up, marked by UIModal::HearBackKey, is in front.
    void add_onPopupBackKeyEvent(OnBackKeyEvent* value) { AddHandler(onPopupBackKeyEvent, value); }
    void remove_onPopupBackKeyEvent(OnBackKeyEvent* value) { RemoveHandler(onPopupBackKeyEvent, value); }
    // The screen's own pop-ups (kModal in its description) marked to take the key while one is in
    // front: the screen's handler alone hears it then, and closes the pop-up as its own steps do.
    // The subscription made, to take off with remove_onPopupBackKeyEvent; null without a handler.
    OnBackKeyEvent* AddOwnPopups(const ScreenDescription& screen, Orvex::ScriptBehaviourLayout& controller,
                                 OnBackKeyEvent* handler);
    // Waits 0.3 s; calls the handlers the key reaches once unless the loading cover (panel depth
    // 500) is up; then enables the back key again.
    Orvex::ManagedCoroutine BackKeyEvent();
    // The handlers the key reaches, called at once: the pop-ups' alone while one that hears the key
    // is in front, else the screens' and then the pop-ups'.
    void RaiseBackKey() const;
};

} // namespace Game
