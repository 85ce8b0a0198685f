// Assets/lobby/UIMain.h
#pragma once
// The lobby main screen, shown by the main scene after log-in and after every race: the player
// panel, the menu that opens every other screen, the league summary with the operator's bubble,
// the main event polling and what its answer opens (daily reward and quest, pack offers, review
// prompt, timeline, tutorial comments), and the common pop-up's answers. The screen ignores its
// buttons until the first polling answer opens the gate.
#include "Assets/data/FirstTimeData.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <functional>

namespace brask::protocol {
class game_daily_mission_info;
class game_daily_reward_table_info;
class game_item_info;
} // namespace brask::protocol

namespace Game {

struct CloseTimeEvent;
struct PlayerDataManager;
struct RemainTimeClockManager;
struct SendClockManager;

struct UIMain : ScreenController<UIMain> {
    // The next kind of speech-bubble text; each text shown moves it on, Normal3 wrapping to Rank.
    enum TooltipState : int32_t { Rank = 0, Normal1 = 1, UpDown = 2, Normal2 = 3, Remain = 4, Normal3 = 5 };
    // The main event polling's completion: today's daily reward count, the granted item (null when
    // none) and the answer's result.
    using MainEventPollingComplete =
        std::function<void(int32_t dailyRewardCnt, const brask::protocol::game_item_info* reward, int32_t result)>;

    // Taken once, when still null or gone with an earlier scene.
    static inline PlayerDataManager* playerMgrInstance = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;

    OrvexEngine::GameObject goCamera;
    OrvexEngine::GameObject m_goMissionButton;
    OrvexEngine::GameObject goLeagueButton;
    OrvexEngine::GameObject m_goLeagueLockButton;
    OrvexEngine::GameObject goChallengeCup;
    OrvexEngine::GameObject m_goChallengeCupLockButton;
    OrvexEngine::GameObject m_goClanButton;
    OrvexEngine::GameObject m_goClanButtonLock;
    OrvexEngine::GameObject m_goBlueTooth;
    OrvexEngine::GameObject m_goBoardBtnBadge;
    OrvexEngine::GameObject m_goGoogleLoginButton;
    OrvexEngine::GameObject m_goAppleLoginButton;
    OrvexEngine::GameObject m_goMoreButtonGroup;
    OrvexEngine::GameObject m_goFriendButton;
    OrvexEngine::GameObject m_goCollectionButton;
    OrvexEngine::GameObject m_goSubCollectionButton;
    OrvexEngine::GameObject m_goPracticeButton;
    OrvexEngine::GameObject m_goEventButton;
    OrvexEngine::Transform m_trMoreGroupBg;
    OrvexEngine::GameObject m_plDailyQuest;
    OrvexEngine::GameObject m_goRemainTime;
    SendClockManager* m_scmSandClock;
    UILabel* m_lbQuestTitle;
    UILabel* m_lbQuestReward;
    UILabel* m_lbQuestInfo;
    UILabel* m_lbQuestRemainHour;
    UILabel* m_lbQuestRemainMin;
    UILabel* m_lbQuestOkButton;
    OrvexEngine::GameObject m_goDailyQuestMainButton;
    UISprite* m_spMessageBadge;
    UILabel* m_lbMessageBadgeCnt;
    UISprite* m_spAchieveBadge;
    OrvexEngine::GameObject goCarList;
    OrvexEngine::GameObject goRankIndicatorList;
    ArrayOf<OrvexEngine::GameObject>* goRankNumList;
    UIAtlas* atlasMain;
    UILabel* labelPlayerLv;
    UISlider* sliderPlayerExp;
    UILabel* labelPlayerGem;
    UILabel* labelPlayerCoin;
    UILabel* labelPlayerName;
    UILabel* labelFriends;
    UILabel* labelParts;
    UILabel* labelMessage;
    UILabel* labelOption;
    UILabel* labelGarage;
    OrvexEngine::GameObject m_goLeagueCloseAni;
    OrvexEngine::GameObject m_goOperator_gantrel;
    OrvexEngine::GameObject m_goOperator_mirven;
    OrvexEngine::GameObject goOperatorToolTip;
    UILabel* labelToolTip;
    bool enableClick;
    PopupUIManager* popupUIManager;
    OrvexEngine::GameObject m_goPanelDailyReward;
    OrvexEngine::GameObject m_goDayRewardInfoItem;
    UILabel* m_lbDailyRewardTitle;
    OrvexEngine::GameObject m_goDailyRewardPopup;
    UILabel* m_lbDailyRewardPopupTitle;
    UILabel* m_lbDailyRewardPopupDesc;
    // Rows 0..3 of columns 0..6.
    ArrayOf<ArrayOf<OrvexEngine::Vector3>*>* m_vecDailyItemPosition;
    NativeHandle<brask::protocol::game_daily_reward_table_info> m_dailyRewardTable;
    NativeHandle<brask::protocol::game_daily_mission_info> m_dailyQuestInfo;
    OrvexEngine::GameObject m_goDailyRewardStamp;
    int32_t max_clan_mission_no;
    int32_t mClanNo;
    int32_t mClanNewbieCount;
    int32_t m_daily_mission_count;
    int32_t m_daily_mission_reward;
    OrvexEngine::GameObject goOptions;
    UIPanel* panelTutorial;
    ArrayOf<OrvexEngine::GameObject>* tutorialCharacter;
    ArrayOf<OrvexEngine::GameObject>* tutorialObject;
    UISprite* tutorialBackground;
    UILabel* labelTutorial;
    UITexture* operatorIcon;
    UIPanel* m_plEventCodePopup;
    UIInput* m_ipCodeInput_1;
    UIInput* m_ipCodeInput_2;
    UIInput* m_ipCodeInput_3;
    UIInput* m_ipCodeInput_4;
    UILabel* m_lbEventDesc;
    OrvexEngine::GameObject m_goEvaluationPopup;
    OrvexEngine::GameObject m_goEvalAppleOkButton;
    OrvexEngine::GameObject m_goEvalGoogleOkButton;
    OrvexEngine::GameObject goTimeline;
    float timelinePosX;
    float timelineToX;
    Orvex::ManagedString* fullComment;
    bool mIsTutorialEffect;
    bool mIsTutorialSkip;
    bool mIsTutorialComplete;
    // A TooltipState.
    int32_t tooltipState;
    ListOf<Orvex::ManagedString*>* rank1TipList;
    ListOf<Orvex::ManagedString*>* rankTipList;
    ListOf<Orvex::ManagedString*>* upTipList;
    ListOf<Orvex::ManagedString*>* downTipList;
    ListOf<Orvex::ManagedString*>* stayTipList;
    ListOf<Orvex::ManagedString*>* normalTipList;
    bool m_needCupNewBadge;
    int32_t packType;
    int32_t packRemainTime;
    int32_t packExpiredTime;
    bool mIsBuyPack;
    ArrayOf<OrvexEngine::GameObject>* packItemObject;
    // The starter pack form's clock while it counts down.
    RemainTimeClockManager* mRemainSandClock;
    // The options screen's GameOptionsUIManager.
    OrvexEngine::ScriptBehaviour gameOptionUIManager;
    // The handlers subscribed to the shop's and the friend data's events, kept so that exactly
    // these are removed again.
    ShopBuyItemResult* m_onShopBuyItemResult;
    ShopCloseButtnClicked* m_onShopCloseButtnClicked;
    LoadInvitePlayerMirvenHub* m_onLoadInvitePlayer;
    FailLoadInvitePlayer* m_onFailLoadInvitePlayer;
    // OnOkBtn, OnCloseBtn, OnLeftBtn and OnRightBtn on the common pop-up.
    PopupSubscription m_popupSubscription;
    // PackEventClose as subscribed to the starter pack clock's end.
    CloseTimeEvent* m_onPackEventClose;

    // Set-up, player panel, status panels, per-frame check and back key.
    void Construct();
    void Start();
    void OnDestroy();
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* textureName);
    void InitInstance();
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void InitPlayerValue();
    void RefreshPlayerInfo();
    void ChangePlayerInfo();
    void InitLeagueStatus();
    void InitClanStatus();
    void InitChallengeStatus();
    void InitBottomButton();
    void InitClanTime();
    void Update();
    void OnBackKey();

    // Menu buttons and navigation.
    void onMissionButtonClicked();
    void onCooperationButtonClicked();
    void onPracticeButtonClicked();
    void onBlueToothButtonClicked();
    void onGarageButtonClicked();
    void onLeagueGoButtonClicked();
    void onCupButtonClicked();
    void onCrewButtonClicked();
    void onAchievementButtonClicked();
    void OnClanClick();
    void onPartsButtonClicked();
    void onMessageButtonClicked();
    void onOptionButtonClicked();
    void ShowArticlePage();
    void ShowCollection();
    void OnMoreButtonClicked();
    void OnFriendButtonClicked();
    Orvex::ManagedCoroutine MissionButtonEffect();
    Orvex::ManagedCoroutine CoMissionButtonEffect();
    Orvex::ManagedCoroutine GarageButtonEffect();
    Orvex::ManagedCoroutine LeagueButtonEffect();
    Orvex::ManagedCoroutine CupButtonEffect();
    Orvex::ManagedCoroutine CrewButtonEffect();
    Orvex::ManagedCoroutine AchievementButtonEffect();
    Orvex::ManagedCoroutine ClanButtonEffect();
    Orvex::ManagedCoroutine PartsButtonEffect();
    Orvex::ManagedCoroutine MessageButtonEffect();
    Orvex::ManagedCoroutine OptionButtonEffect();
    Orvex::ManagedCoroutine BoardButtonClickEffect();
    Orvex::ManagedCoroutine CollectionButtonClickEffect();
    Orvex::ManagedCoroutine FriendButtonEffect();
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* prefabName);
    void CloseGameOption();
    void LockedButtonClicked(OrvexEngine::GameObject clicked);

    // League rank summary, car markers and the operator's bubble.
    void OnLeagueRaceRankSummary(int32_t result);
    void ShowErrorResult(int32_t result, int32_t flag);
    void DisplayLeaueTooltip();
    void DisplayLeaueTooltipDefault();
    void DisplayLeaueTooltipDefault2();
    void CarTween();
    Orvex::ManagedCoroutine StartShowRankNumber(float delay);
    void OnCarTweenPosFinished(float delay);
    void RankTween();

    // Tutorial comments.
    void ShowFirstTutorial();
    void ShowTutorialComment();
    void LoadString();
    void SkipTutorialComment();
    void BrightOpenBG();
    void AfterBrightBG();
    void TutorialCommentComplete();

    // Timeline panel and its slide handle.
    Orvex::ManagedCoroutine LoadTimeline();
    void OnHandleOpen();
    void OnHandleClose();
    void TweenTimeline(bool open);
    void OnTimlineOpenFinish();
    void OnTimlineCloseFinish();
    void OnNewTimeLineMessage();

    // Main event polling.
    void RequestMainEventPolling(MainEventPollingComplete OnComplete);
    void OnMainEventPolling(int32_t dailyRewardCnt, const brask::protocol::game_item_info* reward, int32_t result);

    // Daily reward board and daily quest.
    void InitDailyReward(int32_t rewardCnt);
    Orvex::ManagedCoroutine ShowDailyRewardStampAndPopup(int32_t itemNo, int32_t itemCnt);
    void EndOfStampAni();
    void OnDailyRewardPopupButton();
    void OnDailyRewardCloseButtonClicked();
    void DailyRewardClose();
    void OnDailyQuestButtonClicked();
    void OnDailyQuestOkButtonClicked();
    void OnDailyQuestCloseButtonClicked();
    void DailyQuestClose();
    void RequestGetDailyQuestReward(ResultCallback OnComplete);
    Orvex::ManagedCoroutine DailyRewardCloseButtonEffect();
    Orvex::ManagedCoroutine DailyQuestMainButtonEffect();
    Orvex::ManagedCoroutine DailyQuestCloseButtonEffect();
    Orvex::ManagedCoroutine DailyQuestOkButtonEffect();

    // Pack offers and shop hooks.
    void RefreshPackInfo();
    void ShowStarterPack();
    void ShowMonthlyPack(bool isBuy);
    void ShowStarterPackForce();
    void PackEventClose();
    void BuyStarterPack();
    void BuyMonthlyPack();
    void GetMonthlyPack();
    void OpenGemShop();
    Orvex::ManagedCoroutine TrophyButtonEffect();
    void ShopBuyCompleted();
    void ShopCloseButtonClicked();
    void OnShopResult();

    // Review prompt, event code, account buttons, invite list and the common pop-up's buttons,
    // each given the type of the pop-up that was pressed.
    Orvex::ManagedCoroutine ShowEvaluatePopup(int32_t dailyRewardCnt);
    void OnEvaluateOkButton();
    void OnEvaluateCancelButton();
    void OnEvaluateCloseButton();
    void RequestEvaluateReward();
    void OnEventCodeButtonClicked();
    void OnEventCodeOkButtonClicked();
    void OnEventCloseButtonClicked();
    void RequestEventCode(ResultCallback OnComplete);
    void OnGoogleLogInButtonClicked();
    void OnGoogleLogOutButtonClicked();
    void LoadInviteListComplete(bool isNew);
    void LoadInviteListFailed();
    void OnOkBtn(int32_t popupType);
    void OnCloseBtn(int32_t popupType);
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);

private:
    // The pack windows a banner button opens; a purchase reported next polls again.
    void OpenPackWindow(int16_t itemType);
    // The starter pack clock unsubscribed, closed and let go, so that its close switches nothing.
    void ClosePackClock();
    void UnsubscribePackClock();
    void ShowLockedLevel(OrvexEngine::GameObject lockedButton, int16_t openLevelKey);
    // The locked form while progress is 0 (false); otherwise the open button's first-visit marks.
    bool ShowMarksUnlessLocked(int32_t progress, OrvexEngine::GameObject button, OrvexEngine::GameObject lockedButton,
                               int16_t openLevelKey, Activity firstEnter);
};

} // namespace Game
