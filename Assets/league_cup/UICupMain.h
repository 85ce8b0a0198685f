// Assets/league_cup/UICupMain.h
#pragma once
// The cup screen "UICup"/"UIChallengeCup": the basic and the expert cup behind two tabs, the class
// list of the season, joining a class after its cost checks, the detail of a joined class with its
// rank list, the retry of an expert class, the start of a cup race, and for the basic cup the
// battery and the cup point level with its reward pages. The selected class stays in the cup
// managers, so that the screen opened again after a race enters that class's detail at once. One
// gate, `enableClick`, holds every tap and the back key.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class player_cup_class_rank_table_info;
class player_expert_cup_class_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct OnShowCupClassEnd;
struct OnListReady;
struct PlayerDataManager;
struct SendClockManager;
struct ShopBuyItemResult;
struct ShopCloseButtnClicked;
struct ShopUIManager;
struct UICupClassScrollManager;
struct UICupDetailScrollManager;

struct UICupMain : Orvex::ScriptBehaviourLayout {
    static inline PlayerDataManager* playerMgrInstance = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;

    bool enableClick;
    PopupUIManager* popupUIManager;
    OrvexEngine::GameObject m_goCupClassScrollView;
    OrvexEngine::GameObject m_goCupDetailScrollView;
    OrvexEngine::AnimationCurve m_acDetailScrollViewOrgCurve;
    OrvexEngine::GameObject m_goDummyClassTarget;
    OrvexEngine::GameObject m_goDummyClassClone;
    OrvexEngine::GameObject m_goDummyParent;
    OrvexEngine::GameObject goBattery;
    OrvexEngine::GameObject goBatteryTimer;
    OrvexEngine::GameObject goBatteryFullIcon;
    UILabel* lbBatteryTime;
    UILabel* lbBatteryCnt;
    UIAtlas* atlasCup;
    OrvexEngine::GameObject m_goHelp;
    OrvexEngine::GameObject m_goStartButton;
    UISprite* m_spStartButton_Pressed;
    OrvexEngine::GameObject m_goLastResultButton;
    UISprite* m_spLastResultButton_Pressed;
    OrvexEngine::GameObject m_goTopBackButtonMain;
    UISprite* m_spTopBackButtonMain_Pressed;
    OrvexEngine::GameObject m_goTopBackButtonDetail;
    UISprite* m_spTopBackButtonDetail_Pressed;
    UILabel* m_lbTrophyCnt;
    UILabel* m_lbCoinCnt;
    UILabel* m_lbCouponCnt;
    OrvexEngine::GameObject m_goTitleTrophy;
    OrvexEngine::GameObject m_goTitleCoupon;
    OrvexEngine::GameObject m_goTitleCoin;
    UILabel* m_lbTopTitle;
    UILabel* m_lbTopSubTitle;
    UIToggle* m_tgBasic;
    UIToggle* m_tgExpert;
    // The cup point level.
    OrvexEngine::GameObject m_goCupPointGroup;
    UILabel* m_lbPointLv;
    UISprite* m_spPointLv;
    UILabel* m_lbPointDetail;
    UISprite* m_spPoint;
    UISlider* m_slPointExp;
    UISprite* m_spRewardType;
    UISprite* m_spRewardTypeCommon;
    OrvexEngine::GameObject m_goCupPointPopup;
    OrvexEngine::GameObject m_goItems;
    OrvexEngine::GameObject m_goIndexes;
    SendClockManager* m_scmSandClock;
    OrvexEngine::ParticleSystem m_psPointLvGodRay;
    OrvexEngine::GameObject m_goSkipper;
    int32_t mBeforeLvl;
    int32_t mAfterLvl;
    float mBeforeTuningSlideValue;
    float mAfterTuningSlideValue;
    bool mIsLvUp;
    // What the screen holds while it lives.
    PopupSubscription m_popupSubscription;
    OnBackKeyEvent* m_onBackKey;
    // The back key while the screen's own pop-up is in front.
    OnBackKeyEvent* m_onOwnPopupsBackKey;
    ShopBuyItemResult* m_onShopResult;
    ShopCloseButtnClicked* m_onShopClose;
    // Set once the god ray's handler is on the level badge's scale tween.
    bool m_godRayHandled;

    void Start();
    void OnDestroy();
    void Update() { CheckBatteryState(); }

    // Start-up.
    Orvex::ManagedCoroutine LoadAtlas();
    void InitInstance();
    void InitPlayerValue();
    void RefreshPlayerInfo() { InitPlayerValue(); }
    void InitButtons();
    void OnCupData(int32_t result);
    void OnCupRankSummay(int32_t result);
    void OnShowCupClassEnded();
    void CheckBatteryState();

    // Tabs, classes, joining.
    void OnToggleBasicClick();
    void OnToggleExpertClick();
    void OnTabChanged();
    void OnClassSelected(OrvexEngine::GameObject item);
    void OnLockedClassClicked(OrvexEngine::GameObject item);
    void ClassSelectedAction(OrvexEngine::GameObject item);
    void ClassSelectedEffect();
    void ClassSelectedDeEffect();
    bool CheckCloseTime(int32_t closeTime);
    void CheckAndJoin();
    void CheckAndEnter();
    void OnJoin(int32_t result);
    void DestroyClassItem();

    // Buttons.
    void OnMainBackButtonClicked();
    void OnDetailBackButtonClicked();
    void OnLastResultButtonClicked();
    void OnStartButtonClicked();
    void OnTrophyButtonClicked();
    void OpenGemShop();
    Orvex::ManagedCoroutine MainBackButtonEffect();
    Orvex::ManagedCoroutine DetailBackButtonEffect();
    Orvex::ManagedCoroutine LastResultButtonEffect();
    Orvex::ManagedCoroutine StartButtonEffect();
    Orvex::ManagedCoroutine TrophyButtonEffect();
    Orvex::ManagedCoroutine LoadSelectCarPanel();
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // Pop-ups, shop, back key.
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void OnOkBtn(int32_t popupType);
    void OnLeftBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    void OnCloseBtn(int32_t popupType);
    void OnShopResult();
    void ShopCloseButtonClicked();
    void OnBackKey();
    void ShowErrorResult(int32_t resultCode, bool isBack);
    void ShowInvalidCup();

    // The detail.
    void ShowCupDetail(int32_t result, std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> rankTable);
    void ShowExpertCupDetail(int32_t result,
                             std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> rankTable);
    void StartEnterAnimation();
    void ShowStartButton();
    void DetailBackButtonAction();
    void StartExitAnimation();
    void DestroyDummyAndDetailItem();
    void OnRetryButtonClicked(OrvexEngine::GameObject button);
    void UpdateChanceInfo(int32_t result, int32_t remainChance);

    // The cup point level.
    void InitPointGroup();
    void StartPointGainEffect();
    Orvex::ManagedCoroutine RunExpTimer();
    void SetPointDetailInfo(const std::string& text);
    void OnExpEffectSkip();
    void OpenPointRewardPopup();
    void ClosePointRewardPopup();
    void SetPointRewardType(int32_t itemNo, UISprite* item, UISprite* itemCommon);
    void SetPointRewardPopUpLeftIndexes(int32_t myLevel);
    void SetPointRewardPopUpItems(int32_t myLevel);
    void StartPointLvUpEffect();
    void PlayPointGodLayEffect();
    // The bar value of the points in the level: progress over span, a span of 0 or less taken as 1,
    // and the value kept within 0 and 1.
    static float BarValue(int32_t progress, int32_t span);

    // Helpers of the screen's parts.
    UICupClassScrollManager* ClassList() const;
    UICupDetailScrollManager* DetailList() const;
    bool IsExpert() const;
    bool HasSelection() const;
    void ClearSelections();
    void StartLoadUI(const char* bundleName, const char* assetName);
    void SetTitleForKind(bool expert);
    // Puts the tab of the cup kind on and the other off, their labels coloured to match.
    void ChooseTab(bool expert);
    void SetHelp(int32_t topic, bool place);
    const char* TitleKey() const;
    template <typename Table, auto Build>
    void EnterDetail(int32_t result, const std::shared_ptr<Table>& rankTable, const char* titleKey);
};

} // namespace Game
