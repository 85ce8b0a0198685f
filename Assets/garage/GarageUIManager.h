// Assets/garage/GarageUIManager.h
#pragma once
// The garage screen "UIDualGarage"/"DualGarage": in garage mode the player browses the owned cars,
// reads their data and tunes, compounds, evolves, builds, breaks, sells and over-limits; in race
// mode the player picks an own or a rented car for the race of the current mode and starts it.
// mIsEnableKey is the screen's input lock: an operation that starts a request, a pop-up or a
// change of view returns at once while it is taken and takes it itself; list completions, result
// handlers, pop-up buttons and the shop's close event release it. The nineteen handlers on other
// components' events are subscribed once and taken off on suspension, leaving and race start.
#include "Assets/garage/GarageScrollList.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brask::protocol {
class game_car_info;
class game_car_level_stat_info;
class game_clan_match_race_info;
class game_clan_mission_race_info;
class game_crew_level_stat_info;
class game_cup_info;
class game_expert_cup_info;
class game_league_race_track_info;
class game_mission_race_info;
class game_stage_race_info;
class gc_ls_player_cup_race_start_ans;
class gc_ls_player_expert_cup_race_start_ans;
class gc_ls_player_mission_race_start_ans;
class gc_ls_player_stage_race_start_ans;
class player_car_info;
class player_cup_class_rank_table_info;
class player_cup_position_car_info;
class player_expert_cup_class_rank_table_info;
class player_expert_cup_position_car_info;
class player_ghost_play_table_info;
class player_league_position_car_info;
class player_league_race_rank_table_info;
} // namespace brask::protocol

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct CrewDataManager;
struct CupManager;
struct ExpertCupManager;
struct GachaAnimationHandler;
struct LeagueManager;
struct OnBackKeyEvent;
struct PlayerDataManager;
struct StageManager;
struct UIAtlas;
struct UIButton;
struct UIInput;
struct UILabel;
struct UIPanel;
struct UISlider;
struct UISprite;
struct UITable;
struct UITexture;
struct UIToggle;

struct GarageUIManager : Orvex::ScriptBehaviourLayout {
    enum GarageState : int32_t {
        STATE_NONE = 0,
        STATE_GARAGE_MAIN = 1,
        STATE_GARAGE_RACE = 2,
        STATE_GARAGE_TUNING = 3,
        STATE_GARAGE_TUNING_DETAIL = 4,
        STATE_GARAGE_CARD_LIST = 5,
        STATE_GARAGE_COMPOUND = 6,
        STATE_GARAGE_COMPOUND_DETAIL = 7,
        STATE_GARAGE_EVOLVE = 8,
    };
    using Items = std::vector<int16_t>;
    using LevelStat = std::shared_ptr<brask::protocol::game_car_level_stat_info>;
    using GhostTable = std::shared_ptr<brask::protocol::player_ghost_play_table_info>;
    template <typename Record>
    using PositionTable = OrderedMap<int16_t, std::shared_ptr<Record>>;

    static inline int32_t MAX_SELECT_TUNING_CARD_COUNT = 8;
    // Filled by the first garage screen that finds each one empty; later screens reuse them.
    static inline PlayerDataManager* playerMgrInstance = nullptr;
    static inline GarageDataManager* garageDataManager = nullptr;
    static inline ShopUIManager* shopUIManager = nullptr;
    static inline PopupUIManager* popupUIManager = nullptr;
    static inline StageManager* stageMgrInstance = nullptr;
    static inline LeagueManager* leagueMgrInstance = nullptr;
    static inline CupManager* cupMgrInstance = nullptr;
    static inline ExpertCupManager* expertCupMgrInstance = nullptr;
    static inline ShopDataManager* shopDataManager = nullptr;
    static inline CrewDataManager* crewDataManager = nullptr;

    int32_t mGarageState;
    UIAtlas* atlasGarageV2;
    UIPanel* panelGarage;
    UIPanel* panelRaceCar;
    UIPanel* panelBottom;
    UIPanel* panelBuyItem;
    UIPanel* panelGarageInRace;
    UIPanel* panelGarageScrollView;
    UIPanel* panelSort;
    UIPanel* panelBreakResult;
    UIPanel* panelTuning;
    UIPanel* panelGasoline;
    UIPanel* panelCardList;
    UIPanel* panelPlayerCardScrollView;
    UIPanel* panelSkip;
    UIPanel* panelCompound;
    UIPanel* panelEvolve;
    UIPanel* panelEvolveBusterPopup;
    ArrayOf<UILabel*>* labelEvolveType;
    ArrayOf<OrvexEngine::GameObject>* objBusterSlot;
    OrvexEngine::GameObject goAutoDriveGroup;
    OrvexEngine::GameObject goAutoDriveIcon;
    OrvexEngine::GameObject goNormalDriveGroup;
    OrvexEngine::GameObject uiGarageCarInfo;
    OrvexEngine::GameObject uiHaveCard;
    OrvexEngine::GameObject uiTuningCardInfo;
    UILabel* labelPlayerCoin;
    UILabel* labelPlayerCoinRace;
    ArrayOf<UILabel*>* labelCarInfo;
    UISlider* sliderCarAccel;
    UISlider* sliderCarCornering;
    ArrayOf<UISlider*>* sliderCarInfo;
    UIToggle* btnTitleCar;
    ArrayOf<UISprite*>* spriteCarTypeIcon;
    OrvexEngine::GameObject objCardInfo;
    OrvexEngine::GameObject carSorting;
    OrvexEngine::GameObject cardSorting;
    GarageScrollList* garageScrollList;
    GarageScrollList* playerCardScrollList;
    NativeHandle<std::vector<int32_t>> filterList;
    NativeHandle<std::vector<int32_t>> specList;
    NativeHandle<std::vector<int32_t>> cardFilterList;
    NativeHandle<std::vector<int32_t>> cardSpecList;
    int16_t mSelectCarNo;
    int64_t mSelectRentUserNo;
    int32_t mCost;
    // The fuel charge's own price: the panel opens over views whose running price mCost holds.
    int32_t mGasolineCost;
    bool mIsEnableKey;
    UIPanel* panelTutorial;
    ArrayOf<OrvexEngine::GameObject>* tutorialCharacter;
    ArrayOf<OrvexEngine::GameObject>* tutorialObject;
    UILabel* labelTutorial;
    float kpm_to_mph;
    ArrayOf<UIToggle*>* toggleGarage;
    OrvexEngine::GameObject m_goBackButton;
    OrvexEngine::GameObject m_goManageCarButton;
    bool mIsNoMachingCar;
    UISprite* tutorialDimBG;
    Orvex::ManagedString* fullComment;
    bool mIsTutorialEffect;
    bool mIsTutorialComplete;
    bool mIsTutorialEnableKey;
    bool mIsTutorialSkip;
    NativeHandle<std::shared_ptr<brask::protocol::game_crew_level_stat_info>> mEngineerStateInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_crew_level_stat_info>> mManagerStateInfo;
    OrvexEngine::GameObject panelNoMatchCar;
    UILabel* labelNoMatchCar;
    bool mIsEnableOverLimit;
    bool mIsRentMode;
    ArrayOf<UIToggle*>* toggleRent;
    OrvexEngine::GameObject objRentInfo;
    OrvexEngine::GameObject objRentOwnerInfo;
    OrvexEngine::GameObject objMyInfo;
    UILabel* labelRentCount;
    UILabel* labelRentMaxCount;
    UILabel* labelRentUserLv;
    UILabel* labelRentUser;
    UILabel* labelEmptyCar;
    int32_t mEnableRentMaxCount;
    int32_t mEnableRentCount;
    ArrayOf<UISprite*>* enableTuningIcon;
    NativeHandle<std::array<int32_t, 2>> mMatchingIndex;
    ArrayOf<UIButton*>* btnEvolve;
    ArrayOf<UILabel*>* labelBtnEvolve;
    NativeHandle<std::vector<OrvexEngine::GameObject>> mTableList;
    OrvexEngine::GameObject resultItem;
    UITable* tableBreakResult;
    bool mIsUniqueCard;
    int32_t mSelectEvolveBusterItem;
    int32_t tagetCarGrade;
    bool mIsEvolveEffect;
    UISlider* sliderGasolineBar;
    UILabel* labelSpendValue;
    UILabel* labelSpendCoin;
    UILabel* labelCurGasolineValue;
    UIButton* btnStartCharge;
    UIToggle* toggleGasolineTankStatus;
    UILabel* labelGasolineTankStatus;
    ArrayOf<UISprite*>* spriteTangGage;
    int32_t mMaxGas;
    int32_t mCurGas;
    UILabel* labelTuningPlayerCoin;
    UILabel* labelTuningCost;
    UITexture* textureTuningCar;
    UILabel* labelTuningCarLvl;
    UILabel* labelTuningCurLvl;
    UILabel* labelExpLvl;
    UILabel* labelExp;
    UISlider* sliderCurExp;
    UISlider* sliderNewExp;
    ArrayOf<OrvexEngine::GameObject>* selectCardList;
    UILabel* labelCardListPlayerCoin;
    UILabel* labelDetailCurLvl;
    UILabel* labelDetailExpLvl;
    UILabel* labelDetailExp;
    UISlider* sliderDetailCurExp;
    UISlider* sliderDetailNewExp;
    float mBeforeTuningSlideValue;
    float mAfterTuningSlideValue;
    NativeHandle<CardCountDic> mSelectCardCountDic;
    int32_t mSelectCarGrade;
    int32_t mSelectCarTotalOverLimitCount;
    int32_t mSelectCarCurOverLimitCount;
    int32_t mTuningExp;
    ArrayOf<UISlider*>* expectTuningGage;
    int32_t dummyLevel;
    int32_t dummyExp;
    ArrayOf<UISprite*>* tuningUpIcon;
    ArrayOf<UILabel*>* tuningUpGage;
    NativeHandle<std::shared_ptr<brask::protocol::player_car_info>> oldCarInfo;
    NativeHandle<std::shared_ptr<brask::protocol::player_car_info>> newCarInfo;
    int32_t mBeforeLvl;
    int32_t mAfterLvl;
    int32_t mSelectCardNo;
    UILabel* labelTuningDetailCost;
    bool mIsNewCard;
    ArrayOf<OrvexEngine::GameObject>* compoundViewObj;
    ArrayOf<OrvexEngine::GameObject>* compoundObj;
    NativeHandle<CardCountDic> mCompoundCardDic;
    NativeHandle<std::array<int32_t, 3>> compoundCardNoArray;
    NativeHandle<std::array<int32_t, 3>> compoundTypeArray;
    int32_t compoundDefaultCarType;
    ArrayOf<OrvexEngine::GameObject>* compoundCardTypeObj;
    Orvex::ManagedString* strCompoundAdventige;
    OrvexEngine::GameObject percentObj;
    int32_t mSelectCardIndex;
    int16_t mSelectedCompoundCard;
    UIPanel* panelCompoundResult;
    ArrayOf<OrvexEngine::GameObject>* objCompoundType;
    int16_t mCompoundResultCardNo;
    int32_t mCompoundEffectCount;
    bool isAlphaEffectReverse;
    bool isCompoundEffectSkip;
    OrvexEngine::ParticleSystem compoundParticleObj;
    OrvexEngine::Camera compoundEffectCamera;
    OrvexEngine::Animation compoundAnimation;
    GachaAnimationHandler* compoundAniHandler;
    ArrayOf<OrvexEngine::GameObject>* selectDetailCardList;
    ArrayOf<UISprite*>* spriteCompoundCardTypeIcon;
    UILabel* labelSellCardCost;
    int32_t sellCount;
    OrvexEngine::GameObject panelSellPopup;
    UIInput* inputObj;
    UILabel* labelPartsCount;
    UILabel* labelSellPrice;
    UILabel* labelSellCount;
    UIPanel* panelEffect;
    UITexture* effectCarTexture;
    ArrayOf<OrvexEngine::GameObject>* uiEffectObj;
    OrvexEngine::ParticleSystem particleObj;
    ArrayOf<UISprite*>* uniqueIconEffect;
    ArrayOf<UISprite*>* buildEffect;
    bool mIsBuildEffect;
    OrvexEngine::Animation shineAnimation;
    GachaAnimationHandler* shineAniHandler;
    int16_t targetEffectCardNo;
    OrvexEngine::Camera effectCarmera;
    ArrayOf<UISprite*>* effectCarTypeIcon;
    ArrayOf<UISlider*>* sliderEffectCarInfo;
    ArrayOf<UILabel*>* labelEffectCarInfo;
    bool isRunAnimation;
    // A build that follows an evolve.
    bool mIsBuildAfterEvolve;
    int32_t mExpectLevel;
    UILabel* labelPlayerItemCoin;
    NativeHandle<std::shared_ptr<brask::protocol::game_stage_race_info>> mRaceInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_mission_race_info>> mSpecialMissionRaceInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_clan_mission_race_info>> mClanMissionRaceInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_cup_info>> mCupInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_expert_cup_info>> mExpertCupInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_league_race_track_info>> mLeagueRaceInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_clan_match_race_info>> mClanMatchRaceInfo;
    NativeHandle<std::vector<int32_t>> mTrackTypeList;
    int32_t mChallengeLimitCarGrade;
    NativeHandle<std::vector<int16_t>> mRaceItemList;
    ArrayOf<OrvexEngine::GameObject>* raceItemObj;
    ArrayOf<OrvexEngine::GameObject>* selectRaceItemObj;
    UITable* tableItemList;
    UITable* tableSelectItemList;
    UILabel* labelItemName;
    UILabel* labelItemDesc;
    UILabel* labelItemNameAutoDrive;
    UILabel* labelItemDescAutoDrive;
    UILabel* labelItemShopCurCoin;
    UISprite* focusIcon;
    ArrayOf<OrvexEngine::GameObject>* lockedObj;
    NativeHandle<std::vector<OrvexEngine::GameObject>> mItemTableList;
    NativeHandle<std::vector<OrvexEngine::GameObject>> mItemSelectTableList;
    int32_t mSlotCount;
    int32_t mCurRemainGas;
    bool isForceOpenGas;
    OrvexEngine::GameObject disableTeamBuffItem;
    bool isForceRace;

    // Card picks, tabs, track icons and tuning
    // Steps the experience slide has run, and the most it may run: a bar that never reaches its
    // mark still ends, and the lock opens.
    int32_t mTuningSlideSteps;
    int32_t mTuningSlideStepLimit;

    // Dismantling, limit break, evolution and effect view

    // Building, race car menu, gasoline and help
    // ShineCarAnimationFinish as subscribed to the shine's end, made once.
    GachaAnimationHandler::StopAnimation* m_onShineFinish;

    // Compounding and selling
    // ShowCompoundResultInfo as subscribed to the grade-up clip's end, made once.
    GachaAnimationHandler::StopAnimation* m_onCompoundAnimationStop;

    // Race set-up of every mode, rent cars, race items and auto race
    // League reloads tried since the last success; a failing reload stops after three.
    int32_t mLeagueReloadCount;
    // The reload being retried is the one started for the cup's chances.
    bool mIsReloadForRemainChance;

    // The handlers as subscribed, kept to take them off again; made once per screen.
    bool m_isDelegateAdded;
    OnBackKeyEvent* m_onBackEvent;
    // The back key while one of the garage's own pop-ups is in front.
    OnBackKeyEvent* m_onOwnPopupsBackEvent;
    PopupSubscription m_popupSubscription;
    ShopBuyItemResult* m_onShopBuyItemResult;
    SelectCarShopInfoResultSuccess* m_onSelectCarShopInfo;
    BuySlotResultSuccess* m_onBuySlotResultSuccess;
    ChangeTitleCarSuccess* m_onTitleCarResult;
    OverLimitResultSuccess* m_onOverLimitResult;
    BreakResultSuccess* m_onBreakResult;
    SellCardSuccess* m_onSellCardResult;
    BuildCardSuccess* m_onBuildCarResult;
    TuningResultSuccess* m_onTuningResult;
    ChargeGasolineSuccess* m_onChargeGasolineResult;
    CompoundResultSuccess* m_onCompoundResult;
    ErrorResult* m_onShopErrorResult;
    ErrorResult* m_onGarageErrorResult;
    ShopCloseButtnClicked* m_onShopCloseButtnClicked;
    // The lists' completions, subscribed by the rebuilds and taken off by the handlers themselves.
    GarageScrollList::ScrollListComplete* m_onScrollListComplete;
    GarageScrollList::ScrollListComplete* m_onCardScrollListComplete;

    // Screen set-up, bindings, suspension, leaving, errors and back key
    void Construct();
    void Finalize();
    void Start();
    void Update();
    void OnDestroy();
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadResumeAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine SuspendUI();
    Orvex::ManagedCoroutine CloseUI(Orvex::ManagedString* bundle, Orvex::ManagedString* asset);
    void InitDualGarageUIManager();
    void InitInstance();
    void InitMainView();
    void ResetList();
    void AddAllDelegate();
    void RemoveAllDelegate();
    void OpenGachaView();
    void SuspendView();
    void ResumeView();
    void ResumeDetailView();
    void BackEvent();
    void CloseGarageMenuInRace();
    void ShopCloseButtonClicked();
    void PushSinglePopupBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t popupType);
    void PushChoosePopupRightBtn(int32_t popupType);
    void ShowErrorResult(int32_t resultCode);
    void ShowPlayerCoin();
    void SetEnableKey();

    // Car lists, title car, rent and filters
    void ShowTitleCarBtn(bool isShow);
    void SetTitleCar();
    void InitRentToggleBtn();
    void SetCrewInfo();
    void OpenSortingMenu();
    void OpenCardSortingMenu();
    void CloseCarSorting();
    void CloseCardSorting();
    void CloseSortingMenu();
    void SelectCar(int16_t carNo, bool isEnableOverLimit);
    void ScrollListComplete();
    void AttachCar();
    void ShowTitleCarResult();
    void SelectToggleMyCar();
    void SelectToggleRentCar();
    void ShowRentCarInfo();

    // Car data, tuning strip, card grid and compound
    void ShowCarInfo(int16_t itemCarNo);
    void ShowDummyCarInfo();
    void InitCarValue();
    Orvex::ManagedCoroutine LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine LoadPartsIcon(UITexture* partsTexture, Orvex::ManagedString* fileName);
    void SetAccelType(UILabel* label, const brask::protocol::game_car_level_stat_info* levelStatInfo);
    void ShowCarTypeIcon(const brask::protocol::game_car_info* carInfo);
    void DrawCarTypeIcon(UISprite* icon1, UISprite* icon2, const brask::protocol::game_car_info* carInfo);
    void ShowTuningCardList();
    void SkipTuningSlideEffect();
    void CardScrollListComplete();
    void SelectCardItem(int32_t cardNo);
    void AddCard(int32_t cardNo);
    void TuningCarInfo();
    void UpdateTuningGage();
    void RunTuningTimer();
    void PlayTuningGageSound();
    void ShowTuningResult();
    void OpenCardList(bool isNewCard);
    void TuningCar();
    void InitCardList();
    void SelectCompoundCardList();
    void SelectCompoundCardComplete();
    void CloseCompoundMenu();
    void CloseCompoundEffect();
    void CloseEvolve();
    void CloseEvolveBusterPopup();
    void CompoundScrollListComplete();
    void SelectCompoundCardList1();
    void SelectCompoundCardList2();
    void ShowCompoundCard(OrvexEngine::GameObject obj, int32_t index, int16_t carNo);
    void SetCompoundPercent(bool isFirstCard);
    void ShowCompoundResult(int16_t cardNo);
    void ShowCompoundResultInfo();
    void RemoveCard(int32_t cardNo);
    int32_t GetSelectCardCount();
    void ShowSelectTuningCardList(int32_t partsNo);
    // The compound picker's completion handler as subscribed, made once.
    GarageScrollList::ScrollListComplete* m_onCompoundScrollListComplete;
    // The car and parts icons' loading from their bundle.
    Orvex::ManagedCoroutine LoadIcon(UITexture* texture, const char* bundle, Orvex::ManagedString* fileName);
    // The handler, made once from the method, on the card grid's completion, once.
    void SubscribeCardGrid(GarageScrollList::ScrollListComplete*& handler, void (GarageUIManager::*complete)());

    // Break, build, sell, over-limit, effect view and tutorial
    void StartOverLimit();
    void StartBreak();
    void StartBuild();
    void CloseBreakResult();
    void CloseSellPopup();
    void ShowOverLimitResult(bool isSuccess);
    void ShowBreakResult(CardGainDic* cardDic);
    void ShowSellCardResult();
    void ShowBuildCarResult();
    void ReverseWhiteEffect();
    void ShowEffectCarInfo(bool isShowDetail);
    Orvex::ManagedCoroutine WaitDisable();
    void CloseEffectView();
    void ShowTutorialComment();
    void LoadString();
    void SkipTutorialComment();
    void TutorialCommentComplete();
    void ShowTuningTutorial();
    void ShowFirstTutorial();
    void BrightOpenBG();
    void AfterBrightBG();
    void SelectTutorialCard();
    void SelectDummyCard();
    void TuningTutorialSelectCard();
    void DummyTuningCardList();
    void TuningTutorialComplete();
    void ShowTuningTutorialComplete(int32_t result);
    void OpenDummyTuning();
    void OpenDummyCardList();

    // Race start, fuel and item shop
    void InitRaceData();
    // Ghost bytes off the wire unpacked, or null.
    static std::shared_ptr<std::vector<uint8_t>> Decompress(const std::vector<uint8_t>& bSource);
    void ReadyToRace();
    void StartRace();
    void PingTestComplete();
    void StartMissionRace();
    void StartClanMissionRace();
    void StartSpecialMissionRace();
    void StartCupRace();
    void StartExpertCupRace();
    void StartLeagueRace();
    void StartClanMatchRace();
    void StartClanMatchAttack();
    void StartClanMatchDefence();
    void StartPracticeRace();
    void MissionRaceStartResult(const brask::protocol::gc_ls_player_stage_race_start_ans& ans);
    void SpecialMissionRaceStartResult(const brask::protocol::gc_ls_player_mission_race_start_ans& ans);
    void CupRaceStartResult(const brask::protocol::gc_ls_player_cup_race_start_ans& ans);
    void ExpertCupRaceStartResult(const brask::protocol::gc_ls_player_expert_cup_race_start_ans& ans);
    Orvex::ManagedCoroutine InitMissionRace(int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                                            Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitSpecialMissionRace(int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                                                   Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitClanMissionRace(int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                                                Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitBlueToothRace(int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                                              Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitLeagueRace(PositionTable<brask::protocol::player_league_position_car_info> positionTableDic,
                                           std::shared_ptr<brask::protocol::player_league_race_rank_table_info> rankTable,
                                           GhostTable ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                                           int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitCupRace(PositionTable<brask::protocol::player_cup_position_car_info> positionTableDic,
                                        std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> rankTable,
                                        GhostTable ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                                        int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitExpertCupRace(
        PositionTable<brask::protocol::player_expert_cup_position_car_info> positionTableDic,
        std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> rankTable, GhostTable ghostPlayTable,
        int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitClanMatchRecordRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                    int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                                    LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitClanMatchAttackRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                    int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                                    LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitClanMatchDefenceRace(GhostTable ghostPlayTable, int32_t teamSkillLv,
                                                     int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                                     LevelStat levelStatInfo);
    Orvex::ManagedCoroutine InitPracticeRace(GhostTable ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                                             int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    void ClearAssetList();
    void InitMissionStage();
    void InitSpecialMissionStage();
    void InitClanMissionStage();
    void InitChallengeStage();
    void InitExpertChallengeStage();
    void InitLeagueStage();
    void InitClanMatchStage();
    void SetTrackInfo();
    void OpenItemShop();
    void CloseItemShop();
    void RequestBuySlot();
    void ShowShopBuyItemResult();
    Orvex::ManagedCoroutine StartGasConsumeEffect();
    void SpendGasComplete();
    void CloseChargeGasoline();
    void ShowSelectCarShopInfo(int32_t result, ShopItemList* itemList);
    void ShowBuySlotResultSuccess(int32_t slotCount);
    void ShowChargeGasolineResult();
    void OnReloadLeagueData(int32_t result);
    void OnReloadCupDataForRemainChance(int32_t result);
    // The race view's start button: the selected car's fuel before the start, then the start.
    void RaceStartButtonClicked();
    // The three steps every mode's race-start coroutine runs; handOver calls the race manager's
    // set-up of the mode with the car selected by then.
    Orvex::ManagedCoroutine RaceStartSteps(int32_t raceMode, std::function<void(int16_t carNo)> handOver);
    // The item shop's entries destroyed and its panel hidden.
    void ClearItemShop();
    // SpendGasComplete as subscribed to the car list's gasoline bar, kept to take it off again.
    GarageScrollList::SpendGasSuccess* m_onSpendGasComplete;

    // Card picks, tabs, track icons and tuning
    void RequestTuningCarInfo();
    void OpenTuningCardList();
    void StartTuning();
    void DummyTuningResult();
    void StartTuningSlideEffect();
    void StopTuningSlideEffect();
    void PressGarageTabList();
    void ReleaseGarageTabList();
    // The tuning view shown for the selected car at that level, with its head filled.
    void ShowTuningView(int32_t level, bool isUnique);

    // Dismantling, limit break, evolution and effect view
    void BreakCar();
    void OverLimitCar();
    void EndWhiteEffect();
    void EvolveCar();
    void SetEvolveCar();
    void SetBusterItem();
    void ShowEvolveItemTip();
    void OpenEvolveBusterPopup();
    void SelectBusterItem();
    void SelectBusterTarvik();
    void SelectBusterPipkar();
    void SelectBusterUnique();
    void SelectBusterSpecial();
    void StartEvolveCar();
    void OnEvolveResult(int32_t cardNo);
    void SetEffectItem(bool isBuild);
    // The car's over-limit marks at markPath + 1 to 3 under the holder: the steps done blue, and the
    // first open step previewed in the colour of the card it would spend. True when every step is
    // done and the player holds the unique card the car could become.
    bool ShowOverLimitMarks(OrvexEngine::GameObject holder, const char* markPath, int16_t carNo);

    // Building, race car menu, gasoline and help
    void BuildCard();
    void PressMakeCardChecked();
    void ReleaseMakeCardChecked();
    void StartWhiteEffect();
    void StartShineEffect();
    void SkipAnimation();
    void ShineCarAnimationFinish();
    void BuildAfterEvolve();
    void OpenGarageMenuInRace();
    void OpenDummyGarageMenuInRace();
    void ChargeGasoline();
    void StartChargeGasoline();
    void PlayGasChargeSound();
    void RunGasolineTimer();
    // The player tank's odometer, ones digit first.
    void DrawTankGage(int32_t tank);
    // The charge's answer starts the gauge's fill and its sounds.
    void StartGasolineFill();

    // Compounding and selling
    void OpenCompoundCard();
    void ShowCompoundTypeIconEffect();
    static int32_t GetBaseCarNo(int32_t cardNo);
    void SelectCompoundCard(int16_t cardNo);
    void RemoveCompoundCardFromList();
    void RemoveCompoundCard1();
    void RemoveCompoundCard2();
    // Empties the place (1 or 2), as its cancel button does.
    void RemoveCompoundPlace(int32_t place);
    // A car's track types as one place type: 4 for exactly two, else the first; -1 for none.
    static int32_t CompoundSlotType(const brask::protocol::game_car_info* carInfo);
    void StartCompound();
    void SetCompoundProcess(int32_t count);
    void ShowCompoundEffect();
    void SetCompoundCard(OrvexEngine::GameObject obj, int32_t cardNo);
    void ShowCompoundMoveEffectComplete();
    void ShowCompoundAlphaEffectComplete();
    void SetCompoundCarInfo(int16_t carNo);
    void ShowCompoundEffectComplete();
    void OpenParticleEffect();
    void SkipCompoundEffect();
    void SellCard();
    void SetSellPartsCount();
    void StartSellCard();
    void ProcessSellCard();

    // Race set-up of every mode, rent cars, race items and auto race
    // A mode's race record kept; a missing one keeps none and names no track type.
    template <typename Record>
    void KeepStageRecord(NativeHandle<std::shared_ptr<Record>>& field, std::shared_ptr<Record> record,
                         const char* what);
    // A start whose car, lender or race the player's data lacks: the system error pop-up, nothing sent.
    void RefuseRaceStart();
    // A start that ends without a request or a pop-up gives the screen its input back.
    void ReturnRaceStartKey();
    template <class Ans>
    void ClanMissionRaceStartResult(const Ans& ans);
    template <class Ans>
    void LeagueRaceStartResult(const Ans& ans);
    template <class Ans>
    void ClanMatchRaceStartResult(const Ans& ans, int32_t raceMode);
    // The failed league reload started again, a second after the failure.
    void ReloadLeagueAgain();
    void StartAutoRace();
    // The auto-race mark, the icon's fade and growth, and StartRace when the fade ends.
    void PlayAutoDriveEffect();
    void InitShopInfo();
    void EffectLock1();
    void EffectLock2();
    void EffectLock3();
    void EffectLock4();
    void DisableBuffItem();
    void SelectItem(int32_t itemNo);
    void RemoveItem(int32_t itemNo);
    void RefreshSelectRaceItem(int32_t itemNo, bool isAdd);
    // The item's coins: its offered price less the crew manager's sale bonus; -1 when not offered.
    int32_t GetRaceItemPrice(int32_t itemNo);
    // The item's name with its price and its description, in both start layouts.
    void ShowItemDescription(int32_t itemNo);
    // mSlotCount and the covers of the unlocked slots hidden.
    void SetSlotCount(int32_t slotCount);
    void ShowRentCarList(int32_t curRentCount, int32_t maxRentCount);
    void SelectRentCar(int64_t userNo);
    // The lent car's data panel at the level lent, up to its maximum level.
    void ShowRentCarStats(int32_t level, int32_t maxLevel);

private:
    OrvexEngine::ScriptBehaviour Script() { return OrvexEngine::ScriptBehaviour(this); }
    // The player's tutorial step; 0 without the data store.
    static int32_t TutorialStep();
    // Input lock check: false while an operation is pending; otherwise the lock is taken.
    bool TakeKey();
    void MakeDelegates();
    void ShowBottomBar();
    void ShowTutorialOverlay(int32_t tutorialIndex);
    void SubscribeScrollListComplete();
    void ShowTuningTutorialList();
    void ShowRentList();
    void StartCloseUI(const char* bundle, const char* asset);
    void ResumeCardGrid();
    void CloseTuning();
    void CloseTuningDetail();
    void CloseCardList();
    void ShowOverLimitResultCar();
    void BuySlotOrAskForGems();
};

} // namespace Game
