// Assets/garage/GarageUIManager.cpp
// Start-up with the atlas load, the set-up of the managers, lists and filters, the main view of
// both modes, the car list's rebuild, the handlers' subscription, the per-frame step, the coins
// and the request errors.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/FirstTimeData.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using Common::PopupType;
using GarageWidgets::ObjectOf;
using GarageWidgets::Show;

constexpr const char* kGarageAtlasTexture = "DualGarageV2Atlas";
// Used as a factor: 100 kilometres become 62.137 miles.
constexpr float kMilesPerKilometre = 0.62137f;
// Types run from 1 to this number inclusive.
constexpr int32_t kCarTypeCount = 4;
// The tuning tutorial's car.
constexpr int16_t kTutorialCarNo = 1021;
// Result codes that ShowErrorResult treats apart from the general error popup.
constexpr int32_t kYouHaveNoClan = 23510;
constexpr int32_t kClanMissionExpired = 23601;
constexpr int32_t kAlreadyClanMissionCompleted = 23602;
constexpr OrvexEngine::Vector3 kCarTypePosition{178.0f, 20.0f, 0.0f};
// First steps of two comment sequences. Both have a row in the tutorial's step table and must stay
// in line with it.
constexpr int32_t kGarageTutorialIndex = 110;
constexpr int32_t kRaceTutorialIndex = 128;

// A pointer to a scene component can outlast the engine object behind it, so a null test alone
// isn't enough. The ScriptBehaviour built from it tests whether that object still exists.
template <typename Component>
bool Alive(Component* component) {
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

// Gives null when no object has this name, so callers must be ready for a missing panel.
template <typename Component>
Component* ComponentOn(const char* objectName) {
    const OrvexEngine::GameObject object = OrvexEngine::GameObject::Find(objectName);
    return object ? object.GetComponent<Component>() : nullptr;
}

std::string L(const char* key) {
    return Localization::Localize(key);
}

} // namespace

// Without a data store the result is 0, the same as for a player at step 0.
int32_t GarageUIManager::TutorialStep() {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr ? store->tutorial : 0;
}

// Sets the fields whose starting value isn't zero; -1 stands for "none chosen".
// mIsTutorialComplete starts true because ShowTutorialComment refuses to run while it is false.
void GarageUIManager::Construct() {
    mMatchingIndex.Get() = {-1, -1};
    kpm_to_mph = 1.0f;
    fullComment = Orvex::ManagedStringFromUTF8("");
    mIsTutorialComplete = true;
    mSelectEvolveBusterItem = -1;
    dummyLevel = 1;
    sellCount = 1;
    compoundDefaultCarType = -1;
}

// Releases the containers this screen holds. A new member of the same kind, reached through Get(),
// needs its line here too.
void GarageUIManager::Finalize() {
    filterList.Release();
    specList.Release();
    cardFilterList.Release();
    cardSpecList.Release();
    mEngineerStateInfo.Release();
    mManagerStateInfo.Release();
    mMatchingIndex.Release();
    mTableList.Release();
    mSelectCardCountDic.Release();
    oldCarInfo.Release();
    newCarInfo.Release();
    mCompoundCardDic.Release();
    compoundCardNoArray.Release();
    compoundTypeArray.Release();
    mRaceInfo.Release();
    mSpecialMissionRaceInfo.Release();
    mClanMissionRaceInfo.Release();
    mCupInfo.Release();
    mExpertCupInfo.Release();
    mLeagueRaceInfo.Release();
    mClanMatchRaceInfo.Release();
    mTrackTypeList.Release();
    mRaceItemList.Release();
    mItemTableList.Release();
    mItemSelectTableList.Release();
}

// Only starts the work: the managers, lists and view are set up by LoadAtlas once the texture is
// loaded. The unit factor is read from the settings here and stays 1 when there are no settings or
// MPH is off.
void GarageUIManager::Start() {
    ReportScreenFaults(kGarageUIScreen, *this);
    Game::StartCoroutine<&GarageUIManager::LoadAtlas>(*this);
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr && settings->MPH)
        kpm_to_mph = kMilesPerKilometre;
}

// The handlers on the persistent managers would outlive the screen.
void GarageUIManager::OnDestroy() {
    RemoveAllDelegate();
    // The list slots' shared reference would outlive this screen.
    if (CardListItemTrigger::garageUIManager == this)
        CardListItemTrigger::garageUIManager = nullptr;
    // Compared first, so that a reference already taken over by another screen is left alone.
    if (SelectPartsItemTrigger::garageUIManager == this)
        SelectPartsItemTrigger::garageUIManager = nullptr;
}

void GarageUIManager::Update() {
    // The call credits the batteries whose charging time has passed; the text is not shown here.
    if (BatteryManager* batteries = BatteryManager::get_instance())
        batteries->GetRemainTimeString();
}

Orvex::ManagedCoroutine GarageUIManager::LoadAtlas() {
    // The view is built only after this wait, so that its sprites find their atlas texture loaded.
    co_yield WaitForCoroutine(Script(), LoadAtalsTexture(atlasGarageV2, Orvex::ManagedStringFromUTF8(kGarageAtlasTexture)));
    InitDualGarageUIManager();
}

// Loads the same texture as LoadAtlas but goes on to ResumeDetailView. It doesn't call
// InitDualGarageUIManager, which would append to the filter lists again.
Orvex::ManagedCoroutine GarageUIManager::LoadResumeAtlas() {
    co_yield WaitForCoroutine(Script(), LoadAtalsTexture(atlasGarageV2, Orvex::ManagedStringFromUTF8(kGarageAtlasTexture)));
    ResumeDetailView();
}

Orvex::ManagedCoroutine GarageUIManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The order matters: InitMainView builds the car list from the manager, scroll list and filters
// that InitInstance provides.
void GarageUIManager::InitDualGarageUIManager() {
    GameManager::isAutoDrive = false;
    InitInstance();
    InitMainView();
}

// Looks up only what is missing, so references that are still good are kept. The filter loops at
// the end have no such test: they append on each call.
void GarageUIManager::InitInstance() {
    if (playerMgrInstance == nullptr)
        playerMgrInstance = PlayerDataManager::get_instance();
    if (shopDataManager == nullptr)
        shopDataManager = ShopDataManager::get_instance();
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::get_instance();
    if (stageMgrInstance == nullptr)
        stageMgrInstance = StageManager::get_instance();
    if (leagueMgrInstance == nullptr)
        leagueMgrInstance = LeagueManager::get_instance();
    // The two cup managers are tested with Alive, as the scene panels below are, because a pointer
    // that isn't null may belong to a destroyed object.
    if (!Alive(cupMgrInstance))
        cupMgrInstance = CupManager::get_instance();
    if (!Alive(expertCupMgrInstance))
        expertCupMgrInstance = ExpertCupManager::get_instance();
    if (crewDataManager == nullptr)
        crewDataManager = CrewDataManager::get_instance();
    SetCrewInfo();
    // Scene components: a main scene loaded again after a race brings new ones.
    if (!Alive(popupUIManager))
        popupUIManager = ComponentOn<PopupUIManager>("Panel-Popup");
    if (!Alive(shopUIManager))
        shopUIManager = ComponentOn<ShopUIManager>("Panel-Shop");
    if (garageScrollList == nullptr)
        garageScrollList = UITools::FindChildComponent<GarageScrollList>(ObjectOf(panelGarageScrollView), "Grid");
    if (playerCardScrollList == nullptr)
        playerCardScrollList = UITools::FindChildComponent<GarageScrollList>(ObjectOf(panelPlayerCardScrollView), "Grid");
    // Must come after the lookups above. AddAllDelegate passes over managers that are null and
    // then marks itself done, so one found later would get no handlers.
    AddAllDelegate();
    // Every grade and type starts out selected, so the first list is unfiltered. Garage and cards
    // have separate lists and can be filtered independently.
    for (int32_t grade = 1; grade <= Common::Def::MAX_CAR_GRADE; ++grade) {
        filterList.Get().push_back(grade);
        cardFilterList.Get().push_back(grade);
    }
    for (int32_t type = 1; type <= kCarTypeCount; ++type) {
        specList.Get().push_back(type);
        cardSpecList.Get().push_back(type);
    }
}

// Sets up one of two views, garage or race, chosen by GameManager::isGarageMode. The tutorial
// overlay comes last in both, over a view that is already in place.
void GarageUIManager::InitMainView() {
    InitCarValue();
    ShowPlayerCoin();
    ShowTitleCarBtn(true);
    const int32_t tutorial = TutorialStep();
    if (GameManager::isGarageMode) {
        // Set before ResetList, which decides by this state which list to build.
        mGarageState = STATE_GARAGE_MAIN;
        if (UIToggle* first = GarageWidgets::At(toggleGarage, 0))
            first->set_value(true);
        if (tutorial == 0)
            PartytrackPlugIn::SendEvent(Activity::FIRST_GARAGE_ENTER);
        Show(panelGarage, true);
        ResetList();
        ShowBottomBar();
        if (tutorial == 3)
            ShowTutorialOverlay(kGarageTutorialIndex);
        return;
    }
    mGarageState = STATE_GARAGE_RACE;
    InitRaceData();
    Show(panelRaceCar, true);
    InitRentToggleBtn();
    ResetList();
    ShowBottomBar();
    // In the race view, saved step 3 starts the comments at 110 and step 1 starts them at 128. The
    // garage view reacts to step 3 only.
    if (tutorial == 3)
        ShowTutorialOverlay(kGarageTutorialIndex);
    else if (tutorial == 1)
        ShowTutorialOverlay(kRaceTutorialIndex);
    // In a Bluetooth race the back button stays visible but its collider is off, so it takes no
    // touches; the way to car management is hidden altogether.
    if (GameManager::mRaceMode == GameManager::RACE_BLUETOOTH) {
        if (m_goBackButton)
            if (const OrvexEngine::Collider collider = m_goBackButton.GetComponent<OrvexEngine::Collider>())
                collider.enabled(false);
        Show(m_goManageCarButton, false);
    }
}

void GarageUIManager::ShowBottomBar() {
    const OrvexEngine::GameObject bottom = ObjectOf(panelBottom);
    Show(bottom, true);
    Show(UITools::FindChild(bottom, "UI-Default"), true);
    // The local position is set each time, so a place given to the element by another view doesn't
    // carry over.
    if (const OrvexEngine::GameObject carType = UITools::FindChild(bottom, "UI-CarType"))
        carType.transform().localPosition(kCarTypePosition);
}

// Opens the comments at the given step with all highlights hidden. Index and flags are set before
// ShowTutorialComment, which reads the index and returns early if a comment is unfinished or an
// action is awaited.
void GarageUIManager::ShowTutorialOverlay(int32_t tutorialIndex) {
    Show(panelTutorial, true);
    if (tutorialObject != nullptr)
        for (const OrvexEngine::GameObject& object : *tutorialObject)
            Show(object, false);
    mIsTutorialComplete = true;
    mIsTutorialEnableKey = false;
    GameManager::tutorialIndex = tutorialIndex;
    ShowTutorialComment();
}

void GarageUIManager::SubscribeScrollListComplete() {
    if (garageScrollList == nullptr)
        return;
    // Created once and kept, so that the removal and the addition below use the same delegate.
    if (m_onScrollListComplete == nullptr)
        m_onScrollListComplete =
            MakeDelegate<GarageScrollList::ScrollListComplete>(this, &GarageUIManager::ScrollListComplete);
    // Once: a rebuild before the last one completed would select the car twice.
    garageScrollList->remove_scrollListComplete(m_onScrollListComplete);
    garageScrollList->add_scrollListComplete(m_onScrollListComplete);
}

// Rebuilds the list for the current state. In the race view the tuning tutorial comes first, then
// rent mode, then the ordinary or challenge list. Outside the race view the first two are never
// considered.
void GarageUIManager::ResetList() {
    const bool race = mGarageState == STATE_GARAGE_RACE;
    if (race && GarageDataManager::isStartTuningTutorial) {
        ShowTuningTutorialList();
        return;
    }
    if (race && mIsRentMode) {
        ShowRentList();
        return;
    }
    // Only a challenge race uses the grade limit; every other case lists the enabled cars.
    std::vector<int16_t> carList =
        race && GameManager::mRaceMode == GameManager::RACE_CHALLENGE
            ? garageDataManager->GetChallengeAllCarList(filterList.Get(), specList.Get(), mChallengeLimitCarGrade)
            : garageDataManager->GetEnableCarList(filterList.Get(), specList.Get());
    // 0 means no car. A selection that is already positive is kept; otherwise the first car
    // becomes the provisional choice.
    if (carList.empty())
        mSelectCarNo = 0;
    else if (mSelectCarNo <= 0)
        mSelectCarNo = carList.front();
    if (race) {
        SubscribeScrollListComplete();
        // The first car counts as a default, so a car that suits the track may replace it. With
        // cars 1001 and 1005 and 1001 selected, GetConformCar decides; with 1005 selected, the
        // choice stands.
        if (!carList.empty() && mSelectCarNo == carList.front())
            mSelectCarNo = garageDataManager->GetConformCar(carList, mTrackTypeList.Get());
        // GetConformCar's 0 is read as "nothing fits". The flag records that, and the selection
        // falls back to the first car, or stays 0 for an empty list.
        mIsNoMachingCar = mSelectCarNo == 0;
        if (mIsNoMachingCar)
            mSelectCarNo = carList.empty() ? 0 : carList.front();
        garageScrollList->ShowRaceCarScrollList(carList, mTrackTypeList.Get());
    } else if (mGarageState == STATE_GARAGE_MAIN) {
        SubscribeScrollListComplete();
        garageScrollList->ShowCarScrollList(carList);
    }
}

// Shows a list with just the tutorial's car. This path doesn't subscribe to the list's completion
// event, so it enables the keys, selects the car, unlocks the screen and removes the previous menu
// itself.
void GarageUIManager::ShowTuningTutorialList() {
    mSelectCarNo = kTutorialCarNo;
    garageScrollList->ShowRaceCarDummyScollList({mSelectCarNo}, mTrackTypeList.Get());
    ShowTuningTutorial();
    // ShowTuningTutorial only blocks the comments; this flag is the separate lock on the screen's
    // own buttons.
    mIsEnableKey = true;
    SelectCar(mSelectCarNo, false);
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(atlasGarageV2).name());
}

void GarageUIManager::ShowRentList() {
    const std::shared_ptr<std::vector<int64_t>>& owners = garageDataManager->get_rentCarUserList();
    // The dictionary is built only when there are owners to look through; otherwise an empty table
    // leads to the empty view below.
    const RentCarTable rentCars = owners != nullptr && !owners->empty()
                                      ? garageDataManager->GetRentCarDictionary(filterList.Get(), specList.Get())
                                      : RentCarTable();
    mSelectRentUserNo = 0;
    // No list is built here, so no completion will follow. The keys are therefore enabled at once,
    // and the owner info and any old entries are cleared away.
    if (rentCars.Empty()) {
        Show(objRentOwnerInfo, false);
        garageScrollList->RemoveScrollList();
        InitCarValue();
        mIsEnableKey = true;
        return;
    }
    int64_t chosen = 0;
    // Assumes no match until the loop finds one. With owners 7 and 9 where only 9 fits the track,
    // chosen goes from 0 to 7 to 9 and the flag drops. If neither fits, 7 stays chosen and the
    // flag stays up.
    mIsNoMachingCar = true;
    for (const auto& [owner, car] : rentCars) {
        if (chosen == 0)
            chosen = owner;
        if (garageDataManager->IsMatchingRentCar(owner, mTrackTypeList.Get())) {
            chosen = owner;
            mIsNoMachingCar = false;
            break;
        }
    }
    mSelectRentUserNo = chosen;
    SubscribeScrollListComplete();
    garageScrollList->ShowRentCarScrollList(rentCars, mTrackTypeList.Get());
}

// Builds the delegates once. m_onBackEvent stands for the whole set, so a delegate added to this
// class belongs below the test. They are kept in members because RemoveAllDelegate must hand back
// the same ones that were added.
void GarageUIManager::MakeDelegates() {
    if (m_onBackEvent != nullptr)
        return;
    m_onBackEvent = MakeDelegate<OnBackKeyEvent>(this, &GarageUIManager::BackEvent);
    m_onShopBuyItemResult = MakeDelegate<ShopBuyItemResult>(this, &GarageUIManager::ShowShopBuyItemResult);
    m_onSelectCarShopInfo =
        MakeDelegate<SelectCarShopInfoResultSuccess>(this, &GarageUIManager::ShowSelectCarShopInfo);
    m_onBuySlotResultSuccess = MakeDelegate<BuySlotResultSuccess>(this, &GarageUIManager::ShowBuySlotResultSuccess);
    m_onTitleCarResult = MakeDelegate<ChangeTitleCarSuccess>(this, &GarageUIManager::ShowTitleCarResult);
    m_onOverLimitResult = MakeDelegate<OverLimitResultSuccess>(this, &GarageUIManager::ShowOverLimitResult);
    m_onBreakResult = MakeDelegate<BreakResultSuccess>(this, &GarageUIManager::ShowBreakResult);
    m_onSellCardResult = MakeDelegate<SellCardSuccess>(this, &GarageUIManager::ShowSellCardResult);
    m_onBuildCarResult = MakeDelegate<BuildCardSuccess>(this, &GarageUIManager::ShowBuildCarResult);
    m_onTuningResult = MakeDelegate<TuningResultSuccess>(this, &GarageUIManager::ShowTuningResult);
    m_onChargeGasolineResult = MakeDelegate<ChargeGasolineSuccess>(this, &GarageUIManager::ShowChargeGasolineResult);
    m_onCompoundResult = MakeDelegate<CompoundResultSuccess>(this, &GarageUIManager::ShowCompoundResult);
    m_onShopErrorResult = MakeDelegate<ErrorResult>(this, &GarageUIManager::ShowErrorResult);
    m_onGarageErrorResult = MakeDelegate<ErrorResult>(this, &GarageUIManager::ShowErrorResult);
    m_onShopCloseButtnClicked = MakeDelegate<ShopCloseButtnClicked>(this, &GarageUIManager::ShopCloseButtonClicked);
}

// Once until the next removal, whichever path subscribes, so that one event runs each handler once.
void GarageUIManager::AddAllDelegate() {
    if (m_isDelegateAdded)
        return;
    MakeDelegates();
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance()) {
        backKey->add_onBackKeyEvent(m_onBackEvent);
        // The returned delegate isn't one of those built in MakeDelegates, so it is kept
        // separately for its removal.
        m_onOwnPopupsBackEvent = backKey->AddOwnPopups(ScreenDescriptionOf(this), *this, m_onBackEvent);
    }
    m_popupSubscription.Subscribe(popupUIManager, this, &GarageUIManager::PushSinglePopupBtn,
                                  &GarageUIManager::PushPopupCloseBtn, &GarageUIManager::PushChoosePopupLeftBtn,
                                  &GarageUIManager::PushChoosePopupRightBtn);
    if (shopUIManager != nullptr)
        shopUIManager->add_shopBuyItemResult(m_onShopBuyItemResult);
    if (shopDataManager != nullptr) {
        shopDataManager->add_selectCarShopInfoResultSuccess(m_onSelectCarShopInfo);
        shopDataManager->add_buySlotResultSuccess(m_onBuySlotResultSuccess);
    }
    if (garageDataManager != nullptr) {
        garageDataManager->add_changeTitleCarSuccess(m_onTitleCarResult);
        garageDataManager->add_overLimitResultSuccess(m_onOverLimitResult);
        garageDataManager->add_breakResultSuccess(m_onBreakResult);
        garageDataManager->add_sellCardSuccess(m_onSellCardResult);
        garageDataManager->add_buildCardSuccess(m_onBuildCarResult);
        garageDataManager->add_tuningResultSuccess(m_onTuningResult);
        garageDataManager->add_chargeGasolineSuccess(m_onChargeGasolineResult);
        garageDataManager->add_compoundResultSuccess(m_onCompoundResult);
    }
    // Both data managers report errors to ShowErrorResult, each through its own delegate.
    if (shopDataManager != nullptr)
        shopDataManager->add_errorResult(m_onShopErrorResult);
    if (garageDataManager != nullptr)
        garageDataManager->add_errorResult(m_onGarageErrorResult);
    if (shopUIManager != nullptr)
        shopUIManager->add_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    // Set even if some managers were null and got no handlers; a new attempt is possible only
    // after RemoveAllDelegate.
    m_isDelegateAdded = true;
}

// Mirrors AddAllDelegate, so each subscription added there needs its removal here. A second call
// does nothing, which lets OnDestroy call it without knowing whether the handlers were already
// removed.
void GarageUIManager::RemoveAllDelegate() {
    if (!m_isDelegateAdded)
        return;
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance()) {
        backKey->remove_onBackKeyEvent(m_onBackEvent);
        backKey->remove_onPopupBackKeyEvent(m_onOwnPopupsBackEvent);
    }
    m_onOwnPopupsBackEvent = nullptr;
    m_popupSubscription.Unsubscribe();
    // The shop panel belongs to the scene and may be destroyed before this screen, so a null test
    // wouldn't do. The result is kept for the second removal further down.
    const bool shop = Alive(shopUIManager);
    if (shop)
        shopUIManager->remove_shopBuyItemResult(m_onShopBuyItemResult);
    if (shopDataManager != nullptr) {
        shopDataManager->remove_selectCarShopInfoResultSuccess(m_onSelectCarShopInfo);
        shopDataManager->remove_buySlotResultSuccess(m_onBuySlotResultSuccess);
    }
    if (garageDataManager != nullptr) {
        garageDataManager->remove_changeTitleCarSuccess(m_onTitleCarResult);
        garageDataManager->remove_overLimitResultSuccess(m_onOverLimitResult);
        garageDataManager->remove_breakResultSuccess(m_onBreakResult);
        garageDataManager->remove_sellCardSuccess(m_onSellCardResult);
        garageDataManager->remove_buildCardSuccess(m_onBuildCarResult);
        garageDataManager->remove_tuningResultSuccess(m_onTuningResult);
        garageDataManager->remove_chargeGasolineSuccess(m_onChargeGasolineResult);
        garageDataManager->remove_compoundResultSuccess(m_onCompoundResult);
    }
    if (shopDataManager != nullptr)
        shopDataManager->remove_errorResult(m_onShopErrorResult);
    if (garageDataManager != nullptr)
        garageDataManager->remove_errorResult(m_onGarageErrorResult);
    if (shop)
        shopUIManager->remove_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    // Lets AddAllDelegate subscribe again. The delegates themselves remain and are reused, because
    // MakeDelegates finds them already built.
    m_isDelegateAdded = false;
}

// Fills the labels of both views whichever one is showing, so neither holds an old amount. Without
// a player manager the amount is 0.
void GarageUIManager::ShowPlayerCoin() {
    const std::string coins = GarageTexts::Thousands(playerMgrInstance != nullptr ? playerMgrInstance->GetPlayerCoin() : 0);
    GarageWidgets::SetLabel(labelPlayerCoinRace, coins);
    GarageWidgets::SetLabel(labelPlayerCoin, coins);
}

// Takes one of three ways. Having no clan isn't shown as an error: the race view appears with an
// empty-list text. The two clan mission codes share one popup with its own type. Any other code
// goes into the general error text as a number.
void GarageUIManager::ShowErrorResult(int32_t resultCode) {
    if (resultCode == kYouHaveNoClan) {
        Show(panelRaceCar, true);
        Show(btnTitleCar, false);
        Show(objRentInfo, true);
        Show(objRentOwnerInfo, false);
        GarageWidgets::SetLabel(labelEmptyCar, L("CLANGARAGE_EMPTYCLANCAR"));
        // No popup opens on this path, so the keys must be enabled here.
        mIsEnableKey = true;
        return;
    }
    if (popupUIManager == nullptr)
        return;
    // 23601 and 23602 lead to the same message. The separate popup type lets the button handler
    // tell this popup from POPUP_ERROR.
    if (resultCode == kClanMissionExpired || resultCode == kAlreadyClanMissionCompleted)
        popupUIManager->OpenSinglePopup(L("ERROR_POPUP_TITLE"), L("COMISSION_POPUP_ENDMISSION"), L("OK"),
                                        PopupType::POPUP_ERROR_EXPIRED_CO_MISSION, this);
    else
        popupUIManager->OpenSinglePopup(L("ERROR_POPUP_TITLE"),
                                        GarageTexts::LocalizeFormatted("ERROR_CODE", resultCode), L("OK"),
                                        PopupType::POPUP_ERROR, this);
}

// Gives back the lock that TakeKey takes.
void GarageUIManager::SetEnableKey() {
    mIsEnableKey = true;
}

// Handler for the shop's close event; buttons that go through TakeKey respond again afterwards.
void GarageUIManager::ShopCloseButtonClicked() {
    mIsEnableKey = true;
}

// The car card stands outside the menu's panel, so it goes with the menu.
void GarageUIManager::CloseGarageMenuInRace() {
    Show(panelGarageInRace, false);
    Show(UITools::FindChild(uiGarageCarInfo, "UI-CarInfo"), false);
}

// A lock for one action at a time. The first caller gets true and lowers the flag, so a second
// press gets false until something raises it again, such as SetEnableKey or closing the shop.
// Whoever receives true must make sure the flag is raised later, or the buttons stay dead.
bool GarageUIManager::TakeKey() {
    if (!mIsEnableKey)
        return false;
    mIsEnableKey = false;
    return true;
}

} // namespace Game
