// Assets/shop/GachaUIManager.h
#pragma once
// The gacha screen "UIGacha"/"Gacha", opened over the lobby, the garage or the mission stage: four
// draw tabs (coupon, premium, Pipkar, Tarvik) with their prices, event badges and lucky-point
// meters; single, clover and sequence draws with their reveal; the drawn card's panels and its
// build and over-limit follow-ups; the catalogue with its filter, and the card coin shop.
// mIsEnableKey is the screen's input gate: a step the player starts acts only while it is open and
// closes it; the step's answer, its pop-up button or the end of its effect opens it again.
#include "Assets/data/DataStore.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/shop/GachaScrollList.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brask::protocol {
class game_car_level_stat_info;
class game_crew_level_stat_info;
class game_gacha_info;
} // namespace brask::protocol

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct CrewDataManager;
class GachaOpenerView;
struct GarageDataManager;
struct PlayerDataManager;
struct CloseTimeEvent;
struct RemainTimeClockManager;
struct OnBackKeyEvent;
struct UIAtlas;
struct UIButton;
struct UILabel;
struct UIPanel;
struct UISlider;
struct UISprite;
struct UITexture;
struct UIToggle;

struct GachaUIManager : Orvex::ScriptBehaviourLayout {
    enum GachaState : int32_t {
        STATE_NONE = 0,
        STATE_GACHA_MAIN = 1,
        STATE_GACHA_ANIM = 2,
        STATE_GACHA_MAKE_ANIM = 3,
        STATE_GACHA_OVERLIMIT_ANIM = 4,
        STATE_GACHA_NEW_CARD = 5,
        STATE_GACHA_EXIST_CARD = 6,
        STATE_GACHA_CATALOGUE = 7,
        STATE_GACHA_COIN_SHOP = 8,
    };
    // The result objects of uiEffectObj the screen reaches by number.
    enum EffectLayer : int32_t {
        kAnimationStage = 0,
        kShineStage = 1,
        kCardFace = 2,
        kRevealBurst = 3,
        kHighGradeCard = 4,
        kExistCardButtons = 5,
        kNewCardButtons = 6,
        kCardDetails = 7,
        kCarInfoCard = 8,
        kGoldCurtain = 9,
        kCoinShopButtons = 10,
        kSequenceResult = 11,
    };
    // Common.PopupType values this screen opens and answers.
    enum PopupType : int32_t {
        POPUP_ERROR = 1,
        POPUP_INSUFFICIENT_COIN = 3,
        POPUP_INSUFFICIENT_GEM = 4,
        POPUP_OVERLIMIT_CAR_GACHA = 58,
        POPUP_GACHA_EVENT_START = 59,
        POPUP_GACHA_EVENT_FINISH = 60,
    };

    // Filled by the first gacha screen that finds each one empty.
    static inline PlayerDataManager* playerDataManager = nullptr;
    static inline GarageDataManager* garageDataManager = nullptr;
    static inline GachaDataManager* gachaDataManager = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;
    static inline PopupUIManager* popupUIManager = nullptr;
    // The garage or the mission stage that opened this screen, reached through the shop's opener
    // door the higher screens install; null when the lobby opened it.
    static inline GachaOpenerView* garageUIManager = nullptr;
    static inline GachaOpenerView* uiMissionStage = nullptr;
    static inline CrewDataManager* crewDataManager = nullptr;

    RemainTimeClockManager* mRemainSandClock;
    NativeHandle<std::shared_ptr<brask::protocol::game_crew_level_stat_info>> mEngineerStateInfo;
    UIAtlas* AtlasGacha;
    UIPanel* panelGacha;
    UIPanel* panelCatalogueScrollView;
    UIPanel* panelCoinShopScrollView;
    UIPanel* panelCatalogue;
    UIPanel* panelCoinShop;
    UIPanel* panelSorting;
    UIPanel* panelBoosterPopup;
    ArrayOf<OrvexEngine::GameObject>* gachaObject;
    ArrayOf<UIToggle*>* toggleGacha;
    UILabel* labelGachaPoint;
    UILabel* labelTrophyCount;
    UILabel* labelCloverCount;
    UIPanel* panelTutorial;
    ArrayOf<OrvexEngine::GameObject>* tutorialCharacter;
    ArrayOf<OrvexEngine::GameObject>* tutorialObject;
    UILabel* labelTutorial;
    int32_t mResultCardNo;
    bool mIsEnableKey;
    int16_t mGachaIndex;
    GachaScrollList* gachaScrollList;
    GachaScrollList* coinShopScrollList;
    bool mIsGachaTutorial;
    bool mIsSequenceGacha;
    bool mIsGetBoosterItem;
    OrvexEngine::GameObject luckyObject;
    ArrayOf<UISprite*>* luckyIcon;
    int32_t mGachaState;
    float kpm_to_mph;
    bool isNewCoinShop;
    OrvexEngine::GameObject newCoinIcon;
    UISprite* tutorialDimBG;
    Orvex::ManagedString* fullComment;
    bool mIsTutorialComplete;
    bool mIsTutorialEnableKey;
    bool mIsTutorialSkip;
    int32_t mEventExpiredSec;
    UILabel* labelRemainHours;
    UILabel* labelRemainMins;
    OrvexEngine::GameObject eventObj;
    UIButton* btnCatalogue;
    int32_t mSequenceGachaCount;
    int32_t mCurLuckyPoint;
    NativeHandle<std::shared_ptr<brask::protocol::game_gacha_info>> mGachaInfo;
    int32_t diamondEffectIdx;
    bool mIsWithClover;
    UIPanel* panelGachaEffect;
    ArrayOf<OrvexEngine::Camera>* effectCarmera;
    OrvexEngine::GameObject labelStart;
    ArrayOf<OrvexEngine::GameObject>* uiEffectObj;
    ArrayOf<OrvexEngine::GameObject>* uiSequenceCardObj;
    ArrayOf<OrvexEngine::GameObject>* carGradeObj;
    OrvexEngine::ParticleSystem particleObj;
    ArrayOf<OrvexEngine::ParticleSystem>* starParticleObj;
    ArrayOf<OrvexEngine::ParticleSystem>* shineParticleObj;
    UITexture* targetCarTexture;
    OrvexEngine::Animation gachaAnimation;
    OrvexEngine::Animation gachaShineAnimation;
    OrvexEngine::Animation gachaHighCardAnimation;
    GachaAnimationHandler* gachaHandler;
    GachaAnimationHandler* gachaShineHandler;
    GachaAnimationHandler* gachaHighCardHandler;
    GachaAnimationHandler* gachaMakeCardHandler;
    bool isRunGachaAni;
    bool isRunEtcAni;
    bool isOpenGoldCurtain;
    ArrayOf<OrvexEngine::Animation>* curtainAnimation;
    ArrayOf<UITexture*>* gachaAniBGTexture;
    OrvexEngine::GameObject btnSequenceCloseObj;
    bool isRunGachaShineAni;
    ArrayOf<UISprite*>* carTypeIcon;
    ArrayOf<UISlider*>* sliderCarInfo;
    ArrayOf<UILabel*>* labelCarInfo;
    bool mIsNewCard;
    OrvexEngine::GameObject objNormalGetCard;
    OrvexEngine::GameObject objOverLimitGetCard;
    UIButton* btnAgain;
    int32_t mOverLimitCost;
    int32_t mTargetCarNo;
    bool mIsUniqueCard;
    ArrayOf<UISprite*>* buildEffect;
    ArrayOf<UISprite*>* uniqueIconEffect;
    UILabel* labelCatalogueTitle;
    NativeHandle<std::vector<int32_t>> filterList;
    NativeHandle<std::vector<int32_t>> specList;
    UILabel* labelCoinShopGold;
    OrvexEngine::GameObject selectCardInfoObj;
    ArrayOf<UIButton*>* btnCoinShop;
    int32_t mCoinShopCardNo;
    int32_t mCoinShopCardPrice;
    bool mIsEnableBuy;
    int32_t mSelectCoinShopIndex;
    bool mIsOpenCoinShopEffect;
    ArrayOf<UIButton*>* coinResultBtn;

    // The handlers as subscribed, kept to take them off again; made once per screen.
    bool m_isDelegateAdded;
    OnBackKeyEvent* m_onBackEvent;
    // The back key while one of the screen's own pop-ups is in front.
    OnBackKeyEvent* m_onOwnPopupsBackEvent;
    GachaDataManager::GachaListSuccess* m_onGachaList;
    GachaDataManager::BuildCardSuccess* m_onBuildCard;
    GachaDataManager::GachaResultSuccess* m_onGachaResult;
    GachaDataManager::OverLimitResultSuccess* m_onOverLimitResult;
    GachaDataManager::ErrorResult* m_onErrorResult;
    PopupSubscription m_popupSubscription;
    ShopBuyItemResult* m_onShopBuyItemResult;
    ShopCloseButtnClicked* m_onShopClose;
    CloseTimeEvent* m_onEventCloseTime;
    // The lists' completions, subscribed by each build and taken off by their handlers.
    GachaScrollList::ScrollListComplete* m_onCatalogueComplete;
    GachaScrollList::ScrollListComplete* m_onCoinShopComplete;
    // The shine, curtain, high-grade and build shine handlers, made once.
    GachaAnimationHandler::StopAnimation* m_onShineFinish;
    GachaAnimationHandler::StopParticle* m_onShineStopParticle;
    GachaAnimationHandler::StopAnimation* m_onCurtainFinish;
    GachaAnimationHandler::StopAnimation* m_onHighCardFinish;
    GachaAnimationHandler::StopAnimation* m_onShineCarFinish;
    // The draw's backgrounds asked for and answered, so the screen opens once every one is in.
    int32_t m_backgroundsAsked;
    int32_t m_backgroundsAnswered;

    // Lifecycle, resources and navigation
    void Construct();
    void Finalize();
    void Start();
    void OnDestroy();
    void InitGachaUIManager();
    void InitInstance();
    void SetCrewInfo();
    void AddAllDelegate();
    void RemoveAllDelegate();
    void RefreshPlayerInfo();
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine LoadBackground(Orvex::ManagedString* url, UITexture* bgTexture, int32_t index);
    Orvex::ManagedCoroutine CloseUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    Orvex::ManagedCoroutine SuspendUI();
    void LoadBGImage();
    void LoadBGComplete();
    void BackEvent();
    void PushSinglePopupBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t popupType);
    void PushChoosePopupRightBtn(int32_t popupType);
    void OpenTrophyShop();
    void CloseShop();
    void CloseSortingMenu();
    void ResumeGarageUI();
    void ResumeMissionStage();
    void SuspendView();
    void ResumeView();

    // Tabs, prices and lucky points
    void ShowGachaList();
    void CheckEvent();
    void InitToggleState();
    void ShowCouponGacha();
    void ShowPreminuGacha();
    void ShowPipkarGacha();
    void ShowTarvikGacha();
    void ChangeToggleState();
    void ChangeEnableGrade(const std::vector<int32_t>& grade);
    void ShowGachaDetail();
    void RefreshLuckyPoint();
    void ShowDiamondEffect();
    void SetSequenceButton();
    void EventCloseTime();
    void ShowBoosterPopup();
    void CloseBoosterPopup();

    // The draw and its reveal
    void StartGacha();
    void StartGachaWithClover();
    void StartSequenceGacha();
    void SkipAnimation();
    void CloseGachaResult();
    void ConfirmNewGachaResult();
    void ShowGachaResult(int32_t result, int32_t cardNo, int32_t luckyPoint,
                         GachaDataManager::SequenceDic* sequenceDic);
    void GachaShineAnimationFinish();
    void GachaShineStopParticle();
    void GachaAnimationFinish();
    void GachaHighAnimationFinish();
    void ShineCarAnimationFinish();
    void InitGachaAnimation();
    void StartGachaAnimation();
    void ShowCurtainAlphaAnimation();
    void ClearGachaAnimation();
    void CloseGachaEffect();
    void ShowSequenceGachaResult();
    void ShowSequenceGachaFinish();
    Orvex::ManagedCoroutine WaitDisable();
    Orvex::ManagedCoroutine WaitDisable2();
    Orvex::ManagedCoroutine WaitDisable3();
    void StartOverLimit();

    // Card panels and result buttons
    void ShowGachaCard(bool isShowDetail);
    void ShowDustAndCarInfo();
    void ShowExistCardBtn(bool isShowOverLimit);
    void ShowNewCardBtn();
    void SetSequenceGachaResult(const ValueMap* sequenceDic);
    Orvex::ManagedCoroutine LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName);
    void SelectCardInShop(int32_t index, int32_t cardNo, int32_t cardPrice, bool isEnableBuy);

    // Tutorial comments
    void ShowTutorialComment();
    void LoadString();
    void SkipTutorialComment();
    void TutorialCommentComplete();

    // Car information, build, over-limit and their effects
    void ShowCarInfo(int32_t carNo, bool isBuild);
    void SetAccelType(UILabel* label, const brask::protocol::game_car_level_stat_info* info);
    void StartBuildCar();
    void ShowBuildCarResult();
    void OverLimitCar();
    void ShowOverLimitCarResult(bool isUseUniqueCard);
    void CloseNonOverLimit();
    void StartWhiteEffect();
    void ReverseWhiteEffect();
    void EndWhiteEffect();
    void StartShineEffect();
    void StartBonusGacha();
    void ShowErrorResult(int32_t resultCode);
    void OpenCarCollection();

    // Catalogue, filter and coin shop
    void ShowCatalogue();
    void ShowCatalogueList();
    void ShowScrollComplete();
    void OpenSortingMenu();
    void SaveCarSorting();
    void OpenCoinShop();
    void ShowCoinShopList();
    void ShowCoinShopScrollComplete();
    void PurchaseCard();
    void PurchaseCoinShopResult(int32_t result, int32_t cardNo);
    void CloseCoinShopEffect();

private:
    void StartOwnCoroutine(Orvex::ManagedCoroutine routine);
    void MakeDelegates();
    void SetTabEnabled(int16_t tab, bool enabled);
    void BackgroundAnswered();
    void ShowTabPages();
    void RebuildTabs();
    void HandBack(GachaOpenerView*& opener);
    void ShowTab(int16_t tab);
    void SwitchTab(int16_t tab);
    void StartEventClock();
    void StopEventClock();
    // A draw starts only with the gate open and no reveal up: the reveal's result buttons open the
    // gate while the draw buttons behind them still take touches.
    bool DrawGateOpen() const;
    void RequestDraw(bool isWithClover, int32_t count);
    void ShowShineStage();
    void ShowHighGradeLayer();
    void StopShineHandler();
    void StopAnimationHandler(GachaAnimationHandler*& handler, GachaAnimationHandler::StopAnimation* finish);
    GachaAnimationHandler* HandlerOf(const OrvexEngine::Animation& animation);
    void ShowCardDetails();
    void ShowCardFace();
    void ShowCoinResultButtons(int32_t cardNo);
    void SubscribeList(GachaScrollList* list, GachaScrollList::ScrollListComplete*& handler,
                       void (GachaUIManager::*complete)());
    bool PriceShort(int32_t costNo, int32_t cost);
};

} // namespace Game
