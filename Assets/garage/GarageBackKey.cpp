// Assets/garage/GarageBackKey.cpp
// The back key, which closes the top-most open layer or view, and the common pop-up's buttons,
// which act on the types of pop-up the garage opened or its requests produced.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Application.h"

#include <functional>

namespace Game {
namespace {

using Common::PopupType;
using GarageWidgets::IsShown;
using GarageWidgets::Show;

// Entry of uiEffectObj whose visibility stands for the whole effect view; BackEvent tests this one
// entry and no other.
constexpr int32_t kEffectViewEntry = 3;

// The screen a pop-up's button leaves for, by the pop-up's type; none for the types that stay.
struct LeavingPopup {
    // The pop-up type its buttons report back. LeavingFor returns the first matching row, so a
    // second row of the same type would never be reached.
    int32_t type;
    // Bundle and asset go to StartCloseUI in this order.
    const char* bundle;
    const char* asset;
    // The close mark only releases the lock.
    bool closeStays;
};
// PushSinglePopupBtn looks here before its switch, so a type with a row here never reaches a case
// there.
constexpr LeavingPopup kLeavingPopups[] = {
    {PopupType::POPUP_INVALID_CUP_NO, "UIMain", "Main", false},
    {PopupType::POPUP_INVALID_LEAGUE, "UIMain", "Main", false},
    {PopupType::POPUP_CUP_NO_MORE_CHANCE, "UICup", "UIChallengeCup", false},
    {PopupType::POPUP_INVALID_SPECIAL_MISSION, "UIMission", "Mission", false},
    {PopupType::POPUP_ERROR_EXPIRED_CO_MISSION, "UIClanMission", "ClanMission", false},
    {PopupType::POPUP_CLAN_SEASON_EXPIRED, "UIClan", "Clanner", false},
    {PopupType::POPUP_CLAN_MATCH_ALREADY_STARTED, "UIClan", "Clanner", false},
    {PopupType::POPUP_CLAN_BAN, "UIMain", "Main", true},
    {PopupType::POPUP_NEED_BATTERY_ERROR, "UIMission", "Mission", false},
};

// Returns a row of the constant table, so the pointer stays valid and is not the caller's to free.
// Null means the type keeps the player in the garage.
const LeavingPopup* LeavingFor(int32_t type) {
    for (const LeavingPopup& popup : kLeavingPopups)
        if (popup.type == type)
            return &popup;
    return nullptr;
}

bool EffectViewShown(ArrayOf<OrvexEngine::GameObject>* uiEffectObj) {
    return IsShown(GarageWidgets::At(uiEffectObj, kEffectViewEntry));
}

} // namespace

// One press closes at most one thing: the checks run from the top-most layer down, and each
// returns once it has closed something or swallowed the press. The tutorial-end pop-up also calls
// this to step back as if the key had been pressed.
void GarageUIManager::BackEvent() {
    if (popupUIManager != nullptr && popupUIManager->isOpenPopup)
        return;
    // Tested ahead of the state and the tutorial flag, so the effect view closes even when those
    // would stop the key.
    if (EffectViewShown(uiEffectObj)) {
        CloseEffectView();
        return;
    }
    if (mGarageState == STATE_NONE || GarageDataManager::isStartTuningTutorial)
        return;
    // The open layers, top-most first.
    const std::pair<Orvex::ScriptBehaviourLayout*, void (GarageUIManager::*)()> layers[] = {
        {panelCompoundResult, &GarageUIManager::CloseCompoundEffect},
        {panelEvolveBusterPopup, &GarageUIManager::CloseEvolveBusterPopup},
        // The filter page can stand over the item shop, whose bottom bar stays.
        {panelSort, &GarageUIManager::CloseSortingMenu},
        {panelBuyItem, &GarageUIManager::CloseItemShop},
        {panelGarageInRace, &GarageUIManager::CloseGarageMenuInRace},
        {panelSkip, &GarageUIManager::SkipTuningSlideEffect},
        {panelBreakResult, &GarageUIManager::CloseBreakResult},
    };
    for (const auto& [panel, close] : layers)
        if (IsShown(panel)) {
            // The table holds pointers to member functions, so the call needs this object. Only
            // the first shown layer closes, which makes the order of the table matter.
            std::invoke(close, *this);
            return;
        }
    if (IsShown(panelSellPopup)) {
        CloseSellPopup();
        return;
    }
    // This panel returns even while input is locked, so the press never falls through to the view
    // beneath it.
    if (IsShown(panelGasoline)) {
        if (mIsEnableKey)
            CloseChargeGasoline();
        return;
    }
    // Past this point the view itself would be left, so the input lock and an open shop both hold
    // the key back. Apart from the gasoline panel, the layers above are tried without looking at
    // the lock here.
    if (!mIsEnableKey || (shopUIManager != nullptr && shopUIManager->isOpenShop))
        return;
    switch (mGarageState) {
    case STATE_GARAGE_MAIN:
    case STATE_GARAGE_RACE:
        // In a Bluetooth race the key is swallowed and the garage stays open.
        if (GameManager::mRaceMode != GameManager::RACE_BLUETOOTH)
            StartCloseUI(nullptr, nullptr);
        break;
    case STATE_GARAGE_TUNING:
        CloseTuning();
        break;
    case STATE_GARAGE_TUNING_DETAIL:
        CloseTuningDetail();
        break;
    case STATE_GARAGE_CARD_LIST:
        CloseCardList();
        break;
    case STATE_GARAGE_COMPOUND:
        CloseCompoundMenu();
        break;
    case STATE_GARAGE_COMPOUND_DETAIL:
        SelectCompoundCardComplete();
        break;
    case STATE_GARAGE_EVOLVE:
        CloseEvolve();
        break;
    default:
        break;
    }
}

// Drops the pending tuning, that is its cost, expected level, experience and picked cards, before
// the main view returns, so none of it carries over into the next tuning.
void GarageUIManager::CloseTuning() {
    mCost = 0;
    mExpectLevel = 0;
    mTuningExp = 0;
    mSelectCardCountDic.Get().Clear();
    Show(panelTuning, false);
    InitMainView();
}

void GarageUIManager::CloseTuningDetail() {
    if (playerCardScrollList != nullptr)
        playerCardScrollList->RemoveScrollList();
    // The state has to change before ShowCarInfo below, because the preview of the tuning's gains
    // is drawn only in STATE_GARAGE_TUNING. Unlike CloseTuning, this step back keeps the cost and
    // the picked cards.
    mGarageState = STATE_GARAGE_TUNING;
    Show(panelCardList, false);
    Show(uiTuningCardInfo, false);
    Show(panelBottom, true);
    Show(panelTuning, true);
    ShowCarInfo(mSelectCarNo);
    ShowTuningCardList();
}

void GarageUIManager::CloseCardList() {
    mCost = 0;
    // With no card selected, BuildCard returns at once.
    mSelectCardNo = 0;
    mSelectCardCountDic.Get().Clear();
    if (playerCardScrollList != nullptr)
        playerCardScrollList->RemoveScrollList();
    Show(panelCardList, false);
    // The card's compound and build buttons belong to the card list, not to the car's view.
    Show(uiHaveCard, false);
    InitMainView();
}

void GarageUIManager::PushSinglePopupBtn(int32_t popupType) {
    if (const LeavingPopup* leaving = LeavingFor(popupType)) {
        StartCloseUI(leaving->bundle, leaving->asset);
        return;
    }
    switch (popupType) {
    case PopupType::POPUP_INSUFFICIENT_GEM:
        // Input stays locked while the trophy shop opens; this case does not release it.
        mIsEnableKey = false;
        if (shopUIManager != nullptr)
            shopUIManager->OpenTrophyShop();
        break;
    case PopupType::POPUP_BUY_SLOT:
        BuySlotOrAskForGems();
        break;
    case PopupType::POPUP_TUTORIAL_TUNING_END:
        // Unlocked first, since BackEvent would otherwise stop at its own lock check before
        // leaving the view.
        mIsEnableKey = true;
        BackEvent();
        break;
    case PopupType::POPUP_OVERLIMIT_CAR_RESULT:
        ShowOverLimitResultCar();
        break;
    case PopupType::POPUP_FORCE_QUIT:
        MirvenHubPlugin::MirvenStopSession();
        OrvexEngine::Application::Quit();
        break;
    default:
        // Pop-ups that only inform need nothing but the lock released, such as the one BuildCard
        // opens for a car already owned.
        mIsEnableKey = true;
        break;
    }
}

// The close mark declines what the button would do: for POPUP_BUY_SLOT it buys nothing and only
// unlocks input. Most rows of the table still leave the garage, as the screen cannot go on;
// POPUP_CLAN_BAN leaves by its button but stays on the close mark.
void GarageUIManager::PushPopupCloseBtn(int32_t popupType) {
    const LeavingPopup* leaving = LeavingFor(popupType);
    if (leaving != nullptr && !leaving->closeStays) {
        StartCloseUI(leaving->bundle, leaving->asset);
        return;
    }
    if (popupType == PopupType::POPUP_TUTORIAL_TUNING_END) {
        mIsEnableKey = true;
        BackEvent();
    } else if (popupType == PopupType::POPUP_OVERLIMIT_CAR_RESULT) {
        ShowOverLimitResultCar();
    } else {
        mIsEnableKey = true;
    }
}

void GarageUIManager::BuySlotOrAskForGems() {
    const DataStore* store = DataManager::GetStore();
    // Having exactly the price is enough: 50 against a cost of 50 sends the request. Without a
    // store the price cannot be compared, and the pop-up opens instead.
    if (store != nullptr && store->playerStar() >= store->slotCost()) {
        RequestBuySlot();
        return;
    }
    CloseItemShop();
    // Locked once the item shop is closed. The pop-up's close mark releases it, while its button
    // keeps it held for the trophy shop.
    mIsEnableKey = false;
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localization::Localize("POPUP_INSUFFICIENT_GEM_TITLE"),
                                        Localization::Localize("POPUP_INSUFFICIENT_GEM_DESC"),
                                        Localization::Localize("OK"), PopupType::POPUP_INSUFFICIENT_GEM,
                                        this);
}

// After an over-limit step: a unique card turns the car into its special form.
void GarageUIManager::ShowOverLimitResultCar() {
    // Replaces the last digit with 2, so 1231 becomes 1231 - 1 + 2 = 1232, and 1232 stays as it
    // is.
    if (mIsUniqueCard)
        mSelectCarNo = static_cast<int16_t>(mSelectCarNo - mSelectCarNo % 10 + 2);
    // Refreshed before ShowCarInfo, whose over-limit badges read this flag. Without a scroll list
    // it becomes false.
    mIsEnableOverLimit = garageScrollList != nullptr && garageScrollList->ChangeOverLimitCount(mSelectCarNo);
    ShowCarInfo(mSelectCarNo);
    mIsEnableKey = true;
}

// The declining button: nothing is started, and the cost set aside for an over-limit step is
// dropped.
void GarageUIManager::PushChoosePopupLeftBtn(int32_t popupType) {
    mIsEnableKey = true;
    if (popupType == PopupType::POPUP_OVERLIMIT_CAR)
        mCost = 0;
}

void GarageUIManager::PushChoosePopupRightBtn(int32_t popupType) {
    // This answer leaves the garage, so it returns before the lock is released.
    if (popupType == PopupType::POPUP_INSUFFICIENT_COIN) {
        StartCloseUI("UICrewSystem", "CrewSystemMain");
        return;
    }
    // Released before the confirmed action starts, so an action that needs input held back has to
    // lock it again itself.
    mIsEnableKey = true;
    if (popupType == PopupType::POPUP_OVERLIMIT_CAR)
        StartOverLimit();
    else if (popupType == PopupType::POPUP_BUILD_CAR)
        StartBuild();
    else if (popupType == PopupType::POPUP_BREAK_CAR)
        StartBreak();
}

} // namespace Game
