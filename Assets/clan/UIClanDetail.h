// Assets/clan/UIClanDetail.h
#pragma once
// One clan battle member by member, "UIClan"/"ClanDetail": on the first tab the player's clan, on
// the second the enemy's, each member's car, level, role, record and points in the battle, with the
// clan's name, grade and point total on top. It asks for the battle itself, on every tab change,
// for the season its opener stood on: the last result's season from "ClanLastResult", the running
// one from "ClanRace"; back returns there. Its widgets are declared in UIClanDetailScreen.h.
#include "Assets/clan/ClanFrame.h"
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace brask::protocol {
class clan_match_odds_list_info;
class clan_simple_info;
} // namespace brask::protocol

namespace Game {

struct ClanManager;

// The last answer's two clans and their members' figures, copied out of it.
struct ClanDetailAnswer {
    std::shared_ptr<brask::protocol::clan_simple_info> mMyDetailClanInfo;
    std::shared_ptr<brask::protocol::clan_simple_info> mEnemyDetailClanInfo;
    std::shared_ptr<brask::protocol::clan_match_odds_list_info> mMyOddsList;
    std::shared_ptr<brask::protocol::clan_match_odds_list_info> mEnemyOddsList;
};

struct UIClanDetail : ClanScreen<UIClanDetail> {
    static constexpr const char* kFromLastResult = "ClanLastResult";
    static constexpr const char* kFromRace = "ClanRace";

    ClanManager* clanMgr;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject prefMemberItem;
    OrvexEngine::Transform trClanInfo;
    OrvexEngine::Transform trTab;
    OrvexEngine::Transform trPanel;
    OrvexEngine::Transform trPanelTop;
    OrvexEngine::Transform trPanelBack;
    OrvexEngine::Transform trPanelDummy;
    bool viewMyClan;
    int32_t clanMatchSeason;
    Orvex::ManagedString* backAssetName;
    int32_t clanMatchResult;
    bool initScrollRegion;
    NativeHandle<ClanDetailAnswer> m_Answer;

    void Start2();
    void Refill() { RequestAgain(); }
    void BackEvent() { OnBack(); }
    // Touch comes back before the next panel loads.
    void BeforeLeave();
    void OnDestroy() {
        Unsubscribe();
        m_Answer.Release();
    }
    void Finalize() { m_Answer.Release(); }

    void OnMyClanTab();
    void OnEnemyClanTab();
    void OnBack() { Gated<&UIClanDetail::ChangeBackButton>(); }
    Orvex::ManagedCoroutine ChangeBackButton();

    // The list emptied and hidden under the loading cover, then the request.
    Orvex::ManagedCoroutine RequestPlayerClanMatchReq();
    // The battle of clanMatchSeason asked for; the answer's clans and lists are kept on success.
    void RequestPlayerClanMatchReq(std::function<void(int32_t)> onComplete);
    void OnClanDetail(int32_t result);
    Orvex::ManagedCoroutine SetMemberInfo();

private:
    void SelectTab(bool myClan, const char* sprite);
    void RequestAgain();
    void FillHeader(const brask::protocol::clan_simple_info* clan, int32_t pointSum);
};

} // namespace Game
