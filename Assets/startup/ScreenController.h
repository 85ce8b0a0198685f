// Assets/startup/ScreenController.h
#pragma once
// The base every screen controller takes, with the flow screens share: when it starts, the
// screen is checked against its description and its back key subscribed once (heard alone while
// one of its own pop-ups is in front); the subscription
// goes with the screen; a tap passes the gate only while it is open and closes it; a pressed
// button shows pressed before it acts. A controller declares its screen's description beside it
// and names it to the base by ScreenDescriptionOf:
//
//     struct CupResultHandler : ScreenController<CupResultHandler> { ... };
//     constexpr const ScreenDescription& ScreenDescriptionOf(const CupResultHandler*) {
//         return kCupResultScreen;
//     }
//
// A controller over a base of its own names it second, and gets the check only: its base keeps its
// own gate and reads the back key itself (`ScreenController<InitialDialogController, DialogController>`).
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/ScreenControllerLayout.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <functional>
#include <type_traits>

namespace Game {

namespace ScreenFlow {

// How long a pressed button shows pressed before it acts.
inline constexpr float kPressSeconds = 0.3f;

// A tap while the gate is open closes it and starts the routine; any other does nothing.
template <auto Routine, typename Screen>
void Gated(Screen& screen, bool& gate) {
    if (!gate)
        return;
    gate = false;
    Game::StartCoroutine<Routine>(screen);
}

// The back key, while the gate is open: the gate closes and the screen's action runs.
template <auto Action, typename Screen>
void BackKey(Screen& screen, bool& gate) {
    if (!gate)
        return;
    gate = false;
    std::invoke(Action, screen);
}

// The button shown pressed for its 0.3 s, then the screen's action.
template <auto Action, typename Screen>
Orvex::ManagedCoroutine PressThen(Screen* screen, Orvex::ScriptBehaviourLayout* pressed) {
    const OrvexEngine::ScriptBehaviour shown(pressed);
    if (shown)
        shown.gameObject().SetActive(true);
    co_yield WaitForSeconds(kPressSeconds);
    if (shown)
        shown.gameObject().SetActive(false);
    std::invoke(Action, *screen);
}

} // namespace ScreenFlow

template <typename T, typename Base = ScreenControllerLayout>
struct ScreenController : Base {
    // Whether the base holds the gate and the back key's subscription.
    static constexpr bool kSharedFlow = std::is_base_of_v<ScreenControllerLayout, Base>;

    // The engine's Start: the one check against the description (a fault is a line, and the
    // screen opens without what it lacks), then the back key.
    void Start() {
        ReportScreenFaults(ScreenDescriptionOf(static_cast<const T*>(nullptr)), *this);
        if constexpr (kSharedFlow)
            this->AddBackKey(MakeDelegate<OnBackKeyEvent>(&Self(), &T::OnBackKey),
                             ScreenDescriptionOf(static_cast<const T*>(nullptr)));
    }
    // Unconstrained, so that a message probe finds one method of the name for either base.
    void OnDestroy() {
        if constexpr (kSharedFlow)
            this->RemoveBackKey();
    }

    template <auto Routine>
        requires kSharedFlow
    void Gated() {
        ScreenFlow::Gated<Routine>(Self(), this->m_clickEnable);
    }
    template <auto Action>
        requires kSharedFlow
    void BackKey() {
        ScreenFlow::BackKey<Action>(Self(), this->m_clickEnable);
    }
    template <auto Action>
    Orvex::ManagedCoroutine PressThen(Orvex::ScriptBehaviourLayout* pressed) {
        return ScreenFlow::PressThen<Action>(&Self(), pressed);
    }

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace Game
