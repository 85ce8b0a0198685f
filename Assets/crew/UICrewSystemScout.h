// Assets/crew/UICrewSystemScout.h
#pragma once
// The crew scout screen "UICrewSystem"/"CrewSystemScout": the normal and veteran scouts with their
// gem prices and bonuses, the player's gems and coins, the gem shop, and the result of a scout
// revealed on the cards of "Panel_run_scout": the card turns over in white flashes, a new or
// maximum-level mark pops up, the cards part and, by the case of the draw, the drawn card bursts
// into coins or is absorbed while the experience bar fills a step a frame, and last the
// attributes fly in. A tap fast-forwards the reveal, the next one puts the selection back.
#include "Assets/net/Common/PopupType.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct CrewDataManager;
struct PlayerDataManager;
struct PopupUIManager;
struct UITweener;

struct UICrewSystemScout : ScreenController<UICrewSystemScout> {
    enum gachaState : int32_t { NEW_CARD = 0, MAX_LEVEL_REACHED = 1, DEFAULT = 2, GACHA_CARD_IS_CONSUMER = 3 };
    static constexpr int32_t kInsufficientGem = Common::PopupType::POPUP_INSUFFICIENT_GEM;
    // The count-up's step a frame.
    static constexpr float kExpStep = 0.02f;

    static PlayerDataManager* playerMgrInstance;
    static ShopUIManager* shopUIManager;
    static PopupUIManager* popupUIManager;

    UISprite* m_spNormalScoutButtonPressed;
    UISprite* m_spVeteranScoutButtonPressed;
    UISprite* m_spBackButtonPressed;
    UISprite* m_spTrophyButtonPressed;
    UISprite* m_spBotBg;
    UILabel* m_lbNormalCost;
    UILabel* m_lbNormalBonus;
    UILabel* m_lbVeteranCost;
    UILabel* m_lbVeteranBonus;
    OrvexEngine::GameObject m_goBonus;
    UILabel* m_lbBonusValue;
    UILabel* m_lbCrewJob;
    OrvexEngine::GameObject m_goLigthExplosion;
    OrvexEngine::GameObject m_goTwincle;
    OrvexEngine::GameObject m_goScreenSparkle;
    CrewDataManager* crewDataMgr;
    bool enableClick;
    bool isEnded;
    Orvex::ManagedString* m_gaChaCard;
    int32_t m_gachaStage;
    int32_t mBeforeLvl;
    int32_t mAfterLvl;
    float mBeforeTuningSlideValue;
    float mAfterTuningSlideValue;
    bool m_isLevelUp;
    UILabel* labelPlayerGem;
    UILabel* labelPlayerCoin;
    UIAtlas* atlasCrewSystem;
    PopupSubscription m_popupSubscription;
    // The shop's two events as this screen listens to them.
    ShopBuyItemResult* m_shopResult;
    ShopCloseButtnClicked* m_shopClose;

    void Start();
    void Update() {}
    void OnDestroy();

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void Init();
    void AddPopupDelegate();
    void RemovePopupDelegate();
    void ShowNormalScoutItem();
    void ShowVeteranScoutItem();
    void RefreshPlayerInfo();

    void OnBackButtonClicked();
    void OnTrophyButtonClicked();
    void OnNormalScoutButtonClicked();
    void OnVeteranScoutButtonClicked();
    Orvex::ManagedCoroutine BackButtonEffect();
    Orvex::ManagedCoroutine TrophyButtonEffect();
    Orvex::ManagedCoroutine NormalScoutButtonEffect();
    Orvex::ManagedCoroutine VeteranScoutButtonEffect();
    void OnBackKey();

    void PushSinglePopupBtn(int32_t type);
    void PushChoosePopupLeftBtn(int32_t) {}
    void PushChoosePopupRightBtn(int32_t) {}
    void PushPopupCloseBtn(int32_t type);
    void OnShopResult();
    void ShopCloseButtonClicked();
    void OpenGemShop();

    void OnScoutGachaComplete(int32_t result);
    void ShowGachaResult();
    Orvex::ManagedString* SetCardInfo(Orvex::ManagedString* side);
    void ShowCard();
    void EndShowScoutResult();
    void ForceEndAllTweener();
    void ForceRemoveAllTweener();
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // The reveal, in chain order.
    void SetGachaCardDepth(int32_t depth);
    void StartWhiteInCardBackAndHighBeam();
    Orvex::ManagedCoroutine TurnOnLightExplosion();
    void StartWhiteOutCardBackAndHighBeam();
    void StartOnlyWhiteIn();
    void StartOnlyWhiteOut();
    void EndCardOpenAnimation();
    void ShowNewEffect();
    void ShowMaxEffect();
    void StartMoveCardAnimation();
    void ChangeCardToCoinAnimation();
    void ShowGetCoinValue();
    Orvex::ManagedCoroutine WaitInCoinValueAndCallAttib();
    void StartConsumAnimation();
    void SetLevelUpInfo();
    void ShowExpDetail();
    void TwinkleLeftCard_1();
    void TwinkleLeftCard_2();
    void StartExpSlideEffect();
    Orvex::ManagedCoroutine RunExpTimer();
    void ChangeCardLevel();
    void HideExpDetail();
    void StartShowAttribEffect();
    void SetAttribInfo();
    Orvex::ManagedCoroutine playStatSoundEffect(int32_t count);
    void EndOfAttribEffect() {}
    void EndOfAllAnimation();

    // The experience at which a crew level begins, from the crew level table; 0 for a level the
    // table lacks.
    int32_t LevelStart(int32_t level) const;
    // The bar's share of a span: a span of 0 or less counts as 1, so that a level the table ends
    // at or lacks fills its bar instead of dividing by nothing.
    static float Share(int32_t part, int32_t span);

private:
    OrvexEngine::GameObject Self() const;
    OrvexEngine::GameObject RunScout(const char* path) const;
    OrvexEngine::GameObject DrawnCard() const;
    void Scout(int32_t kind, UILabel* bonus);
    void ShowMark(const char* name);
    void ResetToSelection();
    void EnableTouch(bool on);
    void ShowFailure(int32_t result);
    void StartLoadUI(const char* bundleName, const char* assetName);
    void ToMain() { StartLoadUI("UICrewSystem", "CrewSystemMain"); }
    void GemShop() { OpenGemShop(); }
    void NormalScout();
    void VeteranScout();
};

} // namespace Game
