// Assets/clan/UIClanMissionMain.h
#pragma once
// The clan mission screen "UIClanMission"/"ClanMission": the clan's missions with the player's
// badges and the mission push option, and one mission's detail (its track, goal time, level,
// creator, attempts against the clan's members, its state and reward) from which the player starts
// a clan-mission race or collects the reward. Opened with a mission chosen (StageManager's
// clanMissionNo, as after a mission race) it opens on that mission's detail. It loads its own atlas,
// guards every action with mIsEnableKey and acts only on the pop-ups it opened: a failed request
// shows its code, and OK on a failed first fill asks again.
#include "Assets/clan/ClanMissionScrollList.h"
#include "Assets/startup/ScreenControllerLayout.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class game_clan_mission_race_info;
}

namespace Game {

class ClanMissionManager;
struct UIAtlas;
struct UIButton;
struct UILabel;
struct UIPanel;
struct UISprite;
struct UITexture;
struct UIToggle;
template <typename T>
struct ArrayOf;

enum ClanMissionState : int32_t { STATE_CLAN_MISSION_NONE = 0, STATE_CLAN_MISSION_MAIN = 1, STATE_CLAN_MISSION_DETAIL = 2 };

struct UIClanMissionMain : ScreenControllerLayout {
    static constexpr int32_t POPUP_CLAN_MISSION_BONUS = 53;
    static constexpr int32_t kPopupError = 0;

    static inline PopupUIManager* popupUIManager = nullptr;

    int32_t missionState;
    UIAtlas* atlasClanMissionAtlas;
    UIPanel* panelMain;
    UIPanel* panelClanMissionScrollView;
    UIPanel* panelDetail;
    UIPanel* panelClanMissionDetailScrollView;
    UIPanel* panelRewardPopup;
    UILabel* labelClanBadge;
    ArrayOf<OrvexEngine::GameObject>* detailResultObject;
    OrvexEngine::GameObject objCategory;
    ClanMissionScrollList* clanMissionScrollList;
    ClanMissionScrollList* clanMissionDetailScrollList;
    bool mIsEnableKey;
    int32_t mIsCurPushOption;
    OrvexEngine::GameObject pushOption;
    UIToggle* togglePush;
    int32_t mSelectMissionNo;
    ArrayOf<UISprite*>* spriteCarTypeIcon;
    int32_t mClanMissionLevel;
    int32_t mRewardBadge;
    int32_t mRewardTarget;
    PopupSubscription m_popupSubscription;
    ClanMissionScrollList::ScrollListComplete* m_onListComplete;
    // The common pop-up this screen opened, as its type plus 1; 0 while none waits.
    int32_t m_openedPopup;
    // The setting in force before a push request, put back when the request is refused.
    int32_t m_pushBefore;
    // Whether the screen has been filled once: until then a failed request leaves nothing to show.
    bool m_filled;
    bool m_toggleHooked;

    ClanMissionManager* clanMissionMgr() const;
    // The race record of the mission shown; none before a detail.
    std::shared_ptr<brask::protocol::game_clan_mission_race_info> raceInfo() const;

    void Start();
    void Update() {}
    void OnDestroy() { RemoveDelegate(); }

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitClanMissionUIManager();
    void OnMissioinList(int32_t result, int32_t pushEnabled);
    void ScrollListComplete();
    void SelectMission(int32_t missionNo);
    void OnMissionDetail(int32_t result);
    void OpenBonusPopup(const std::string& time);
    void RequestReward();
    void OnRewardComplete(int32_t result, int32_t rewardBadge, int32_t rewardTarget);
    std::string GetRewardTargetString(int32_t rewardTarget) const;
    void CloseRewardPopup();
    void ShowPushOption();
    void SetPushOption();
    void OnCompletePushOption(int32_t result);
    void StartClanMissionRace();
    void OnBack();
    Orvex::ManagedCoroutine LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void RemoveDelegate();
    void PushSinglePopupBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t) {}
    void PushChoosePopupRightBtn(int32_t) {}

private:
    void RequestTable();
    void FillDetail();
    void ShowError(int32_t result);
    void AnswerOwnPopup(int32_t popupType);
    void ShowToggle(int32_t pushEnabled);
    void LeaveForLobby();
    void Leave(const char* bundleName, const char* assetName);
    OrvexEngine::GameObject DetailChild(const char* path) const;
    OrvexEngine::GameObject ResultBlock(int32_t index) const;
};

} // namespace Game
