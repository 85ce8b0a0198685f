// Assets/league_cup/LeagueHistoryFrame.h
#pragma once
// The flow the league history screens (the past seasons and a season's standings) share, as a base
// over the screen controller:
//
//     struct UILeagueHistoryDetail : LeagueHistoryScreen<UILeagueHistoryDetail> {
//         void Start2();     // the atlas is in: ask for the screen's answer
//     };
//
// On waking the league manager and the common pop-up are found; at the start the screen is checked
// against its description and the league atlas's texture put in before Start2 runs. The pop-up's
// handlers go with the screen; each screen takes the back key once its answer came. OpenErrorPopup
// shows a result code's error.
#include "Assets/data/LeagueManager.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/startup/ScreenController.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>

namespace Game {

struct PopupUIManager;
struct UIAtlas;

namespace LeagueHistoryFrame {

inline constexpr const char* kAtlasTexture = "UILeagueAtlas";

PopupUIManager* FindPopup();
// The one-button pop-up of a result code's error, of that pop-up type.
void OpenErrorPopup(PopupUIManager* popup, int32_t resultCode, int32_t popupType,
                    Orvex::ScriptBehaviourLayout* over);

} // namespace LeagueHistoryFrame

template <typename T>
struct LeagueHistoryScreen : ScreenController<T> {
    void Awake() {
        // The manager lives as long as the game; a new one after a reset replaces the kept one.
        T::leagueManager = LeagueManager::get_instance();
        Self().popupUIManager = LeagueHistoryFrame::FindPopup();
    }
    // The back key is taken only once the answer came, so the check alone runs here.
    void Start() {
        ReportScreenFaults(ScreenDescriptionOf(static_cast<const T*>(nullptr)), *this);
        Game::StartCoroutine<&T::LoadAtlas>(Self());
    }
    void OnDestroy() {
        Self().RemovePopupDelegate();
        ScreenController<T>::OnDestroy();
    }

    Orvex::ManagedCoroutine LoadAtlas() {
        co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                                  Self().LoadAtalsTexture(Self().atlasLeague,
                                                          Orvex::ManagedStringFromUTF8(LeagueHistoryFrame::kAtlasTexture)));
        Self().Start2();
    }
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
        return LoadScreenAtlasTexture(atlas, fileName);
    }
    void RemovePopupDelegate() { Self().m_popupSubscription.Unsubscribe(); }

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace Game
