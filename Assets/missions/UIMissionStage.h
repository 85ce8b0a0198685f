// Assets/missions/UIMissionStage.h
#pragma once
// The mission stage screen "UIMission"/"MissionStage": one stage's races as a list of entries with
// the player's world rank and best clear rank, the battery, back and world-rank buttons; Go opens
// the race garage. Back from a race the entries animate the race just won and the one it opened,
// or, after the stage's last race, the stage clear with its rank, coupons, trophies, rewards, card
// buying and clan-mission offer; the first stages lay the tutorial guide over it. The same screen
// serves the special missions, chosen by StageManager's isSpecialMission.
#include "Assets/data/RequestClosure.h"
#include "Assets/missions/MissionStageItemManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct SPMRewardOpenAniHandler;

struct UIMissionStage : ScreenController<UIMissionStage> {
    OrvexEngine::GameObject m_goPanelMid;
    OrvexEngine::GameObject m_goPanelBot;
    OrvexEngine::GameObject m_goPanelTop;
    OrvexEngine::GameObject goBattery;
    OrvexEngine::GameObject goBatteryTimer;
    OrvexEngine::GameObject goBatteryFullIcon;
    UILabel* lbBatteryTime;
    UILabel* lbBatteryCnt;
    OrvexEngine::GameObject m_goPanelClearInfo;
    ArrayOf<UILabel*>* m_lbCICouponCnt;
    ArrayOf<OrvexEngine::GameObject>* m_goCIRewardList;
    ArrayOf<OrvexEngine::GameObject>* m_goCITrophyList;
    OrvexEngine::GameObject m_goCITrophySPM;
    ArrayOf<OrvexEngine::GameObject>* m_goCITrophySPMList;
    OrvexEngine::GameObject m_goMissionStageItemList;
    OrvexEngine::GameObject m_goMissionStageItem;
    OrvexEngine::GameObject m_goBackButtonMain;
    UISprite* m_spBackButtonPressed;
    UILabel* m_lbTitle;
    OrvexEngine::GameObject m_goWorldRanking;
    UISprite* m_spWordRankPressed;
    UILabel* m_lbWorldRankCnt;
    UILabel* m_lbUnRanked;
    UILabel* m_lbSuffix;
    UISprite* m_spBestClearRank;
    UISprite* m_spBestRankSBg;
    ArrayOf<UISprite*>* m_spBestClearRankDiamond;
    UIAtlas* atlasMission;
    OrvexEngine::GameObject m_goHelp;
    PopupUIManager* popupUIManager;
    bool enableClick;
    OrvexEngine::GameObject m_goCompleteAnimationTarget;
    OrvexEngine::GameObject m_goTurnOnAnimationTarget;
    int32_t itemReadyCalled;
    UIPanel* panelTutorial;
    UILabel* labelTutorial;
    ArrayOf<OrvexEngine::GameObject>* tutorialCharacter;
    ArrayOf<OrvexEngine::GameObject>* tutorialObject;
    bool mIsOpenTutorial;
    MissionStageItemManager* tutorialMission;
    UISprite* tutorialDimBG;
    Orvex::ManagedString* fullComment;
    bool mIsTutorialComplete;
    bool mIsTutorialEnableKey;
    bool mIsTutorialSkip;
    UIPanel* panelStageClear;
    OrvexEngine::GameObject m_goClearRankAni_A;
    OrvexEngine::GameObject m_goClearRankAni_BCD;
    UISprite* m_spBCD;
    OrvexEngine::GameObject m_goClearRankAni_S;
    ArrayOf<OrvexEngine::GameObject>* uiTrackRankResult;
    ArrayOf<OrvexEngine::GameObject>* m_goStageClearDiamonds;
    OrvexEngine::GameObject m_goReawrdCoupon;
    UILabel* m_lbRewardCouponCnt;
    UISprite* m_spRewardCoupon;
    UILabel* m_lbRewardTrophyCnt;
    UISprite* m_spRewardTrophy;
    UILabel* m_lbRewardExpCnt;
    UISprite* m_spRewardExp;
    UIButton* btnClose;
    UIButton* btnBuyCard;
    OrvexEngine::GameObject m_goSimpleWorldRankInStageClear;
    UILabel* labelEnableCoupon;
    OrvexEngine::Animation m_aniStageComplete;
    OrvexEngine::GameObject m_goSPMBonusPopup;
    UILabel* m_lbSPMBonusDesc;
    OrvexEngine::GameObject m_goSPMBonusClosePressed;
    UISprite* m_spSPMBonusGoods;
    SPMRewardOpenAniHandler* m_aniSPMOpenAniHandler;
    OrvexEngine::GameObject m_goSPMBonusOkPressed;
    int32_t mTrackCount;
    int32_t mStageAchieveNo;
    bool isRewardEffect;
    int32_t totalRewardCount;
    int32_t curRewardCount;
    // The common pop-up's handlers while the screen listens.
    PopupSubscription m_popupSubscription;
    // The state the last entry added takes.
    int32_t m_entryState;

    void Construct();
    void Start();
    void Update() { CheckBatteryState(); }
    void OnDestroy();

    // Loading and the race list.
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitInstance();
    void InitButtons();
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void ShowMyWorldRank();
    void OnWorldRank(int32_t result);
    Orvex::ManagedCoroutine ShowMissionStage();
    Orvex::ManagedCoroutine ShowSPMissionStage();
    void OnItemReady();
    Orvex::ManagedCoroutine ShowMIssionStageAnimation();
    void ShowMyBestClearRank();
    void CheckBatteryState();

    // Buttons and pop-ups.
    void OnBackButtonClicked();
    void OnWorldRankClicked();
    void OnStartButtonClicked(OrvexEngine::GameObject target);
    void OnRaceResetClicked();
    void SetEnableClicked(bool enable);
    void OnBackKey();
    void OnRaceReset(int32_t result);
    void OnOkBtn(int32_t popupType);
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    void OnCloseBtn(int32_t popupType);
    void ShowErrorResult(int32_t resultCode, bool isBack);
    Orvex::ManagedCoroutine BackButtonEffect();
    Orvex::ManagedCoroutine WorldRankButtonEffect();
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    Orvex::ManagedCoroutine LoadWorldRank(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // The stage clear.
    void ShowStageClear();
    void SetStageAchieveRank();
    void SetTrackRanking();
    void SetDiamond();
    void StartCouponRewardCounting();
    void ShowRewardGage();
    void PlayCouponGageSound();
    void SkipRewardGage();
    void RewardGageComplete();
    void StageClearButtonActivate();
    void ShowStageRewardPopup();
    void CloseStageRanking();
    void OnMakeClanMission(int32_t result);
    void BuyCarCard();
    Orvex::ManagedCoroutine SuspendUI();
    void SuspendView();
    void ResumeView();
    void OnStageClearInfoClicked();
    void OnStageClearInfoCloseClicked();
    void ShowClearInfoTrophyCnt(int32_t achieveNo);
    void SetClearInfoTrophyState(int32_t target, bool isReceived);
    Orvex::ManagedCoroutine StartSPMOpenAnimation(Orvex::ManagedString* popupDesc, Orvex::ManagedString* spriteName);
    void OnSPMBonusAnimationEnd();
    void OnSPMBonusOKClicked();
    void OnSPMBonusCloseClicked();
    Orvex::ManagedCoroutine SPMCloseBtnEffect();
    Orvex::ManagedCoroutine SPMBonusOkClickEffect();

    // The tutorial guide.
    void ShowTutorialComment();
    void LoadString();
    void SkipTutorialComment();
    void TutorialCommentComplete();
    void StartTutorialRace();
    void TutorialFinish();

    // The clear-info step: a tenth of the base, truncated, moved to a multiple of ten by its last
    // digit (down below 5, else up); S pays base + 4 steps, D the base.
    static int32_t ClearInfoCoupons(int32_t base, int32_t rankIndex);

private:
    // A race's entry added to the list, with its fill started; not found past the list's end.
    struct RaceEntry {
        bool found = false;
        MissionStageItemManager* item = nullptr;
        int32_t raceNo = 0;
        Orvex::ManagedObject* fill = nullptr;
    };

    RaceEntry AddRaceEntry(size_t at);
    // One entry at a time, each waited for, of the stage's or the special mission's races.
    Orvex::ManagedCoroutine BuildRaceList();
    // Leaves for the screen, keeping none of this one's handlers: LoadUI started on this screen.
    void Leave(const char* bundleName, const char* assetName);
    // The list this screen goes back to: the special missions' or the map.
    void LeaveToList();
    // The race table's count, which every entry's ready report is counted against.
    int32_t RaceCount() const;
    // The entry's state by the progress record, and the animation targets it sets.
    MissionStageItemManager::ItemState EntryState(const OrvexEngine::GameObject& entry, int32_t raceNo,
                                                  bool hasRecord, int32_t raceComplete, int32_t recentRaceNo);
    // An entry for the race below the list, in its place and state, its ready report counted.
    MissionStageItemManager* AddEntry(int32_t raceNo, bool hasRecord, int32_t raceComplete);
    // No race to list: the screen takes over from the last at once, its gate open.
    bool ListIsEmpty();
    void TakeTutorialEntry(MissionStageItemManager* entry, int32_t raceNo);
    void StartGuide(int32_t tutorialIndex);
    void StartRace(int32_t raceNo);
    void UpdateBuyCardButton();
    // A request's completion for the handler, dropped when the screen is gone meanwhile.
    template <void (UIMissionStage::*Handler)(int32_t)>
    ResultCallback Answering() {
        const OrvexEngine::ScriptBehaviour self(this);
        return [self](int32_t result) {
            if (self)
                (static_cast<UIMissionStage*>(self.GetLayout())->*Handler)(result);
        };
    }
    void SetStageRewards();
};

} // namespace Game
