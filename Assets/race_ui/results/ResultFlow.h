// Assets/race_ui/results/ResultFlow.h
#pragma once
// What every result screen does the same way: its back-key handler kept while it shows, the click
// gate in front of its buttons' routines, and the way back to the main scene.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/BackKeyEventHandler.h"

namespace Game::ResultFlow {

// The screen's OnBackKey registered with the back-key handler; the handler to take off on closing.
template <typename Screen>
OnBackKeyEvent* RegisterBackKey(Screen* screen) {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr)
        return nullptr;
    OnBackKeyEvent* handler = MakeDelegate<OnBackKeyEvent>(screen, &Screen::OnBackKey);
    keys->add_onBackKeyEvent(handler);
    return handler;
}

// A tap while the gate is open closes it and starts the routine; any other does nothing.
template <auto Routine, typename Screen>
void Gated(Screen& screen, bool& gate) {
    if (!gate)
        return;
    gate = false;
    Game::StartCoroutine<Routine>(screen);
}

// TransitionRaceToMain, then the screen's back-key handler taken off.
void CloseResultUI(OnBackKeyEvent* onBackKey);

} // namespace Game::ResultFlow
