// Assets/missions/UserInfoPopup.h
#pragma once
// Another player's profile in the main scene's "Panel-UserInfoPopup": a ranking row's trigger asks
// for it under the loading cover, the pop-up fills its base, league, clan and crew sections, loads
// the crew's two icons one after the other and only then shows. A refused profile, or a scene
// without the pop-up, ends the cover, reopens the gate and shows the error's code.
#include "Assets/kit/NativeHandle.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class player_crew_table_info;
}

namespace Game {

// On a ranking row: the player whose profile a tap opens; 0 opens nothing.
struct UserDetailInfoScrollItemTrigger : Orvex::ScriptBehaviourLayout {
    int64_t playerNo;

    void OnUserClicked();
};

struct UIUserInfoPopupManager : Orvex::ScriptBehaviourLayout {
    static constexpr const char* kObjectName = "Panel-UserInfoPopup";

    OrvexEngine::GameObject m_goUserInfo;
    OrvexEngine::GameObject m_goClanInfo;
    OrvexEngine::GameObject m_goBaseInfo;
    OrvexEngine::GameObject m_goLeagueInfo;
    UITexture* m_txDriverIcon;
    UITexture* m_txMechanicIcon;
    bool clickEnable;
    int32_t playerLv;
    Orvex::ManagedString* playerNick;
    int32_t leagueClassNo;
    int32_t leagueSeasonRank;
    Orvex::ManagedString* clanName;
    int32_t clanRank;
    // The crew icons' texture names the last filling asked for; empty for a side without one.
    Orvex::ManagedString* driverIconName;
    Orvex::ManagedString* mechanicIconName;
    // A copy of the profile's crew table: crew number to crew record.
    NativeHandle<brask::protocol::player_crew_table_info> crewTable;

    void Construct() { clickEnable = true; }
    void OnDestroy() { crewTable.Release(); }
    void Finalize() { crewTable.Release(); }
    void RequestUserDetailInfo(int64_t targetPlayerNo);
    Orvex::ManagedCoroutine OpenDetailPopup();
    void SetBaseInfo();
    void SetLeagueInfo();
    void SetClanInfo();
    Orvex::ManagedCoroutine SetCrewInfo();
    void CloseButtonAction();
    void OnClickOKButton() { CloseButtonAction(); }
    void OnClickCloseButton() { CloseButtonAction(); }
    void OnBackKey();
    bool IsActivated();

    // A refusal, or no pop-up to fill: the cover goes, the gate opens and the code shows.
    static void ShowRefusal(int32_t result);
};

} // namespace Game
