// Assets/startup/BackKeyEventHandler.h
#pragma once
// The back key's one subscription: screens add their handler while they are open, and a press
// calls them all a moment later unless the main scene's loading cover is up. The device's back key
// is the platform's Escape key.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct OnBackKeyEvent : Delegate<void()> {};

struct BackKeyEventHandler : PersistentSingleton<BackKeyEventHandler> {
    // Whether a press may act now; cleared while a screen changes or a pop-up is in progress.
    static inline bool isEnableBackKey = false;
    OnBackKeyEvent* onBackKeyEvent;

    static BackKeyEventHandler* GetInstance() { return PersistentSingleton::GetInstance(); }

    // A later instance removes itself, leaving its game object.
    void Awake();
    void OnDestroy();
    // A press while the key may act runs BackKeyEvent, the key off until it has.
    void Update();
    void add_onBackKeyEvent(OnBackKeyEvent* value) { AddHandler(onBackKeyEvent, value); }
    void remove_onBackKeyEvent(OnBackKeyEvent* value) { RemoveHandler(onBackKeyEvent, value); }
    // Waits 0.3 s; calls every handler once unless the loading cover (panel depth 500) is up; then
    // enables the back key again.
    Orvex::ManagedCoroutine BackKeyEvent();
};

} // namespace Game
