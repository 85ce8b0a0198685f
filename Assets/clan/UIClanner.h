// Assets/clan/UIClanner.h
#pragma once
// The clan main screen "UIClan"/"Clanner" of a clan member: the clan's name, grade, points, rank,
// record and members, the clan battle's phase with its time left, the enemy clan and the score, the
// badge chest and its prize, the daily badge reward, and the ways to the clan's other screens and
// its timeline. It fills itself from the player's clan request; the chest asks for its prize with
// the badges it costs.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct ClanManager;

struct UIClanner : ClanScreen<UIClanner> {
    static constexpr int32_t kBoxDepth = 5;
    static constexpr int32_t kPrizeDepth = 8;
    // The chest counts up to 99 openings, with a plus from 100 on.
    static constexpr int32_t kMostOpenings = 99;

    ClanManager* clanMgr;
    OrvexEngine::Transform trPanelTop;
    OrvexEngine::Transform trPanelBottom;
    OrvexEngine::Transform trPanel;
    OrvexEngine::Transform trPanelBox;
    int32_t costClanBadge;
    OrvexEngine::GameObject prefTimeline;
    bool isDailyRewardShow;
    bool isResultPopupShow;
    OrvexEngine::GameObject goTimeline;

    void Start2();
    void Refill() { RequestClan(); }
    void BackEvent();
    void BeforeLeave();
    void OnPopupShown() { ShowChestCamera(false); }
    void OnPopupAnswered() { ShowChestCamera(true); }

    // Buttons.
    void OnBadgeGacha();
    void OnGachaResultClose();
    void OnClanMission();
    void OnClanMember();
    void OnClanRaceAttend();
    void ClanRaceStart();
    void OnClanRanking();
    void OnManage();
    void OnLastResult();
    void OnTimeLineOpen();
    void OnBack();

    // What the screen's pop-ups, the help and the timeline tell it.
    void OnTimeLineClose();
    void OnNewTimeLineMessage();
    void OnHelpShow() { ShowChestCamera(false); }
    void OnHelpClose() { ShowChestCamera(true); }
    void OnDailyRewardClose();
    void OnClanResultClose();
    void OnClanManageClose(bool reload);
    // The management pop-up leaves the clan area: this screen goes with its atlas's texture.
    void Destroy();

    // Answers.
    void OnPlayerClan(int32_t result);
    void OnBadgeGachaComplete(int32_t result, int32_t itemNo, int32_t itemCount);

    void DrawPresentBox();
    void ChestRayParticle();
    void ShowChestCamera(bool show);
    void DailyReward();
    void ShowDailyReward(int32_t reward);
    void ShowClanResult();

    Orvex::ManagedCoroutine ChangeClanMemberButton() { return LoadPanel(kClanBundle, "ClanMember"); }
    Orvex::ManagedCoroutine ChangeClanRaceAttendButton() { return LoadPanel(kClanBundle, "PracticeRace"); }
    Orvex::ManagedCoroutine ChangeClanRaceStartButton() { return LoadPanel(kClanBundle, "ClanRace"); }
    Orvex::ManagedCoroutine ChangeRankingButton() { return LoadPanel(kClanBundle, "ClanRanking"); }
    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kMainBundle, kMainAsset); }
    Orvex::ManagedCoroutine ClanMissionButton();
    Orvex::ManagedCoroutine ChangeLastResultButton();
    Orvex::ManagedCoroutine ChangeManageButton();
    Orvex::ManagedCoroutine ChangeBadgeGachaButton();
    Orvex::ManagedCoroutine ChangeTimeLineOpenButton();
    Orvex::ManagedCoroutine ShowBadgeGachaResult(int32_t itemNo, int32_t itemCount);
    Orvex::ManagedCoroutine GachaResultClose();
    Orvex::ManagedCoroutine LoadDailyReward(int32_t reward);

private:
    void RequestClan();
    void FillClan();
    void FillGhostPhase();
    void FillBattlePhase();
    void MakeRaceButton(void (UIClanner::*handler)());
    bool PrizeShown() const;
    void ShowPrizeCard(int32_t itemNo, int32_t itemCount, bool& shown);
    OrvexEngine::GameObject Box(const char* path) const;
};

} // namespace Game
