// Assets/missions/WorldRankScreens.h
#pragma once
// The world ranking screens of the bundle "UIWorldRank", opened over their opener's panel: the
// league track's "LeagueWorldRank", a mission stage race's "MissionWorldRank" and the league's
// seasons "LeagueSeasonRank", each with the top of the ranking and the stretch round the player in
// two lists; and the mission stage's compact panel of three top rows and three rows round the
// player. The full screens load their atlas on opening, open their gate when the top list is
// ready, and close on their back button (pressed for 0.3 s) or the back key, once.
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_world_rank_table_info;
}

namespace Game {

// The fields the full screens share, in their declared order.
struct WorldRankScreenLayout : ScreenControllerLayout {
    OrvexEngine::GameObject m_goPlayerRankScrollView;
    OrvexEngine::GameObject m_goTopRankScrollView;
    OrvexEngine::GameObject m_goBackButton;
    UISprite* m_spBackButton_Pressed;
    OrvexEngine::GameObject m_goPanelMid;
    OrvexEngine::GameObject m_goPanelTop;
    UILabel* m_lbNoRank;
    UIAtlas* atlasLeagueWorldRank;
    bool enableClick;

    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitButtons();
    void OnListReady();
    void DestorySelf();

protected:
    // Both lists started on the tables (an absent one lists nothing), OnListReady on the top one.
    void StartLists(const std::shared_ptr<brask::protocol::player_world_rank_table_info>& top,
                    const std::shared_ptr<brask::protocol::player_world_rank_table_info>& player);
};

// The flow the full screens share: the atlas, then the screen's first lists and its panels; the
// back button pressed for its 0.3 s or the back key, once, while the gate is open, then the
// screen's BackButtonAction. Each screen names OnBackKey itself: the base subscribes the screen's own.
template <typename T>
struct WorldRankScreenFlow : ScreenController<T, WorldRankScreenLayout> {
    Orvex::ManagedCoroutine LoadAtlas();
    void OnBackButtonClicked();
    Orvex::ManagedCoroutine BackButtonEffect();
    void OnBackKey();
};

struct UILeagueWorldRank : WorldRankScreenFlow<UILeagueWorldRank> {
    void OnBackKey() { WorldRankScreenFlow::OnBackKey(); }
    OrvexEngine::ScriptBehaviour uiLeague;
    OrvexEngine::ScriptBehaviour uiLeagueAmateur;

    void Start();
    void InitInstance();
    void InitFirst() { InitInstance(); }
    void BackButtonAction();
};

struct UIMissionWorldRank : WorldRankScreenFlow<UIMissionWorldRank> {
    void OnBackKey() { WorldRankScreenFlow::OnBackKey(); }
    void Start();
    void InitInstance();
    void InitFirst() { InitInstance(); }
    void BackButtonAction();
};

struct UILeagueSeasonRank : WorldRankScreenFlow<UILeagueSeasonRank> {
    void OnBackKey() { WorldRankScreenFlow::OnBackKey(); }
    UIToggle* m_tgCurrent;
    UIToggle* m_tgLast;
    OrvexEngine::GameObject m_goSeasonRewardPopup;
    ArrayOf<OrvexEngine::GameObject>* m_goSeasonRewardListRank;
    ArrayOf<OrvexEngine::GameObject>* m_goSeasonRewardListReward;
    OrvexEngine::ScriptBehaviour uiLeague;
    OrvexEngine::ScriptBehaviour uiLeagueAmateur;
    NativeHandle<brask::protocol::player_world_rank_table_info> lastTop;
    NativeHandle<brask::protocol::player_world_rank_table_info> lastLocal;
    // The back button's message component, added once however often the lists are rebuilt.
    bool m_buttonsWired;
    // Whose lists show or are being built: this season's or the last one's. A tab pressed while a
    // rebuild runs is put back on them.
    bool m_currentShown;

    void Start();
    void OnDestroy();
    void Finalize() {
        lastTop.Release();
        lastLocal.Release();
    }
    void RequestLastSeasonRank();
    void InitInstance(bool isCurrent);
    void InitFirst() { InitInstance(true); }
    void OnTabCurrunt();
    void OnTabLast();
    Orvex::ManagedCoroutine waitForTabList(bool isCurrent);
    void BackButtonAction();
    void OnClickSeasonRewardButton();
    void OnCloseSeasonRewardPopup();

    // The sprite of a reward's item key; null for a key without one.
    static const char* RewardSprite(int16_t itemKey);
};

// On a toggle: its child "Label" in one colour while on, another while off.
struct UIToggleLabel : Orvex::ScriptBehaviourLayout {
    UIToggle* toggle;
    Orvex::ColorLayout activeColor;
    Orvex::ColorLayout deActiveColor;

    void Construct();
    void Awake();
    void Toggle();
};

struct UIMissionSimpleWorldRank : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_goSimpleWorldRank;

    void ShowSimpleWorldRank(int32_t stage_no, int32_t race_no);
    void Init();
    void OnWorldRank(int32_t result);
};

} // namespace Game
