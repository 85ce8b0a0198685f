// Assets/clan/ClanMissionScrollList.h
#pragma once
// The rows of the clan mission screen's two lists, on the grid of a scroll view: the clan's
// missions (the open ones first, then the rest) with their track pictures and states, or the
// members' attempts at the mission shown. Each build replaces the rows of the last; a mission build
// raises scrollListComplete once every row's picture load has ended, so the screen shows the list
// in one piece, and a row whose picture never came still counts.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace brask::protocol {
class game_clan_mission_summary_info;
class player_clan_mission_history_info;
} // namespace brask::protocol

namespace Game {

struct UITexture;

struct ClanMissionScrollList : Orvex::ScriptBehaviourLayout {
    // Its own type, apart from the lobby's list event of the same shape.
    struct ScrollListComplete : Delegate<void()> {};

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    int32_t scrollItemCount;
    int32_t curScrollItemIndex;
    float ratioScaleX;
    float ratioScaleY;
    ScrollListComplete* scrollListComplete;
    // Counts the builds, so a picture of an earlier build's row is not counted in this one.
    int32_t m_build;

    void Start() {}
    void Update() {}
    void OnDestroy();

    void InitInstance();
    void RemoveScrollList();
    void ShowMissionScrollList();
    void ShowMissionHistoryList();
    Orvex::ManagedCoroutine LoadTrack(UITexture* trackTexture, int32_t trackNo);
    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }

    // The clock a running mission's row shows, and the state texts of the others.
    static constexpr const char* kAchievedKey = "RUI_SUCCESS";
    static constexpr const char* kTimedOutKey = "BTN_COMISSION_TIMEOUT";

private:
    struct Layout {
        float parentY;
        float clipHeight;
        float gridY;
    };
    void PlaceList(const Layout& layout);
    OrvexEngine::GameObject AddRow();
    void FillMission(const OrvexEngine::GameObject& row, const brask::protocol::game_clan_mission_summary_info& mission);
    void FillAttempt(const OrvexEngine::GameObject& row, const brask::protocol::player_clan_mission_history_info& attempt);
    void CountPicture(int32_t build);
};

} // namespace Game
