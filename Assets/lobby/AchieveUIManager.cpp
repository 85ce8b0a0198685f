// Assets/lobby/AchieveUIManager.cpp
#include "Assets/lobby/AchieveUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/AchieveUIScreen.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <array>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;

// Runs the achievement screen from loading its atlas to handing over to the next menu. Start finds
// the managers, subscribes to their events and loads the atlas, and only then is the table
// requested; its answer builds the list. mIsEnableKey is the input lock the actions share: a
// claim, a visit to the shop, an error and closing take it, and a finished list, a pop-up button
// or a shop event gives it back. A claim passes from SelectItem through the answer's event to the
// reward pop-up, whose buttons rebuild the list.
constexpr const char* kAchieveAtlasTexture = "AchievementAtlas";
// A short pause between the button's release and the pop-up's disappearance.
constexpr float kAfterPressSeconds = 0.1f;
constexpr Orvex::ColorLayout kCaptionOn{1, 1, 1, 1};
constexpr Orvex::ColorLayout kCaptionOff{0.63f, 0.63f, 0.63f, 1};

// A null component gives an empty object, so unset panels can be passed straight on to the
// lookups.
GameObject ObjectOf(Orvex::ScriptBehaviourLayout* component) {
    return component != nullptr ? OrvexEngine::ScriptBehaviour(component).gameObject() : GameObject();
}

// A pointer can be non-null while its engine object is already destroyed; the wrapper's own test
// covers that second case.
template <typename Component>
bool Alive(Component* component) {
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

// Gives null both when the object is not found and when it lacks the component.
template <typename Component>
Component* ComponentOn(const char* objectName) {
    const GameObject object = GameObject::Find(objectName);
    return object ? object.GetComponent<Component>() : nullptr;
}

} // namespace

// The order matters: Subscribe registers on what FindManagers found, and both come before the
// coroutine that ends in the table request, so the answer meets its handlers.
void AchieveUIManager::Start() {
    ScreenController::Start();
    FindManagers();
    Subscribe();
    Game::StartCoroutine<&AchieveUIManager::LoadAtlas>(*this);
}

void AchieveUIManager::FindManagers() {
    if (achieveMgrInstance == nullptr) {
        DataStore* store = DataManager::GetStore();
        // The store holds the manager by its interface. If the object behind it is of another
        // class, the cast gives null, and the screen then makes no requests.
        achieveMgrInstance = store != nullptr ? dynamic_cast<AchieveDataManager*>(store->achieveManager) : nullptr;
    }
    if (playerDataManager == nullptr)
        playerDataManager = PlayerDataManager::get_instance();
    // Shop and pop-up are tested for life and not just for null, since they sit on other panels
    // with lifetimes of their own.
    if (!Alive(shopUIManager))
        shopUIManager = ComponentOn<ShopUIManager>("Panel-Shop");
    if (!Alive(popupUIManager))
        popupUIManager = ComponentOn<PopupUIManager>("Panel-Popup");
    // The serialized reference wins; the lookup under the scroll view only fills a gap.
    if (achieveScrollList == nullptr)
        achieveScrollList = UITools::FindChildComponent<AchieveScrollList>(ObjectOf(panelAchieveScrollView), "Grid");
    if (categoryToggle == nullptr) {
        categoryToggle = static_cast<ArrayOf<UIToggle*>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<UIToggle*>(), kCategoryCount));
        // Toggle_1 goes into element 0, so category n is found at n - 1. A toggle that is missing
        // leaves null in its place.
        for (int32_t at = 0; at < kCategoryCount; ++at) {
            const std::string name = "Toggle_" + std::to_string(at + 1);
            categoryToggle->begin()[at] = UITools::FindChildComponent<UIToggle>(uiCategory, name.c_str());
        }
    }
}

void AchieveUIManager::Subscribe() {
    const OrvexEngine::ScriptBehaviour self(this);
    // The delegates are kept in fields so that Unsubscribe can take off the very ones added here.
    if (achieveMgrInstance != nullptr) {
        m_onAchieveList = MakeDelegate<AchieveListResultSuccess>(this, &AchieveUIManager::ShowAchieveList);
        m_onAchieveGet = MakeDelegate<AchieveGetResultSuccess>(this, &AchieveUIManager::ShowAchieveGetList);
        m_onErrorResult = MakeDelegate<ErrorResult>(this, &AchieveUIManager::ShowErrorResult);
        achieveMgrInstance->add_achieveListResultSuccess(m_onAchieveList);
        achieveMgrInstance->add_achieveGetResultSuccess(m_onAchieveGet);
        achieveMgrInstance->add_errorResult(m_onErrorResult);
    }
    m_popupSubscription.Subscribe(popupUIManager, this, &AchieveUIManager::PushSinglePopupBtn,
                                  &AchieveUIManager::PushPopupCloseBtn);
    // A purchase and the closing of the shop both lead to OnShopResult, so either one unlocks the
    // screen and refreshes the balances.
    if (shopUIManager != nullptr) {
        m_onShopBuyItemResult = MakeDelegate<ShopBuyItemResult>(this, &AchieveUIManager::OnShopResult);
        m_onShopCloseButtnClicked = MakeDelegate<ShopCloseButtnClicked>(this, &AchieveUIManager::OnShopResult);
        shopUIManager->add_shopBuyItemResult(m_onShopBuyItemResult);
        shopUIManager->add_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
}

// Runs when closing begins and again in OnDestroy. The second time the delegate fields are already
// null, so the remove calls must cope with null.
void AchieveUIManager::Unsubscribe() {
    RemoveBackKey();
    const OrvexEngine::ScriptBehaviour self(this);
    if (achieveMgrInstance != nullptr) {
        achieveMgrInstance->remove_achieveListResultSuccess(m_onAchieveList);
        achieveMgrInstance->remove_achieveGetResultSuccess(m_onAchieveGet);
        achieveMgrInstance->remove_errorResult(m_onErrorResult);
    }
    m_popupSubscription.Unsubscribe();
    // The shop may be destroyed before this screen, so it is touched only while alive.
    if (Alive(shopUIManager)) {
        shopUIManager->remove_shopBuyItemResult(m_onShopBuyItemResult);
        shopUIManager->remove_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
    // Cleared last, because the removals above need these delegates.
    m_onAchieveList = nullptr;
    m_onAchieveGet = nullptr;
    m_onErrorResult = nullptr;
    m_onShopBuyItemResult = nullptr;
    m_onShopCloseButtnClicked = nullptr;
}

void AchieveUIManager::OnDestroy() {
    Unsubscribe();
    // This handler belongs to a single list build, not to Subscribe, so it is taken off
    // separately.
    if (Alive(achieveScrollList))
        achieveScrollList->remove_scrollListComplete(m_onScrollListComplete);
    ScreenController::OnDestroy();
}

// Waits for the texture before going on, so the panel is not shown and the table not requested
// until the atlas is ready.
Orvex::ManagedCoroutine AchieveUIManager::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasAchieve, Orvex::ManagedStringFromUTF8(kAchieveAtlasTexture)));
    InitAchieveUIManager();
}

Orvex::ManagedCoroutine AchieveUIManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The category is set first, as ColourCaptions reads it. The category row stays hidden until
// ShowAchieveList, so no category can be pressed before there is a table to show.
void AchieveUIManager::InitAchieveUIManager() {
    mSelectCategory = AchieveDataManager::kCommon;
    if (UIToggle* first = categoryToggle->begin()[0])
        first->set_value(true);
    RefreshPlayerInfo();
    ColourCaptions();
    Show(ObjectOf(panelAchieve), true);
    Show(uiCategory, false);
    if (achieveMgrInstance != nullptr)
        achieveMgrInstance->RequestAchieveTable();
}

void AchieveUIManager::ColourCaptions() {
    for (int32_t at = 0; at < kCategoryCount; ++at) {
        UIToggle* toggle = categoryToggle->begin()[at];
        // Categories count from 1 and the array from 0: with category 3 chosen, element 2 gets the
        // bright caption and the rest the grey one.
        if (UILabel* label = UITools::FindChildComponent<UILabel>(ObjectOf(toggle), "Label"))
            label->color = at + 1 == mSelectCategory ? kCaptionOn : kCaptionOff;
    }
}

void AchieveUIManager::BuildList() {
    if (achieveScrollList == nullptr || achieveMgrInstance == nullptr)
        return;
    const AchieveInfoList list = achieveMgrInstance->GetTable(mSelectCategory);
    m_onScrollListComplete = MakeDelegate<Game::ScrollListComplete>(this, &AchieveUIManager::ScrollListComplete);
    // Added before the build, because the list raises its completion within the next call. Added
    // afterwards, the handler would miss it and the input would stay locked.
    achieveScrollList->add_scrollListComplete(m_onScrollListComplete);
    achieveScrollList->ShowAchieveScrollList(list);
    const GameObject view = ObjectOf(panelAchieveScrollView);
    // Dragging is enabled from six entries on; with five or fewer the view stays still.
    if (UIScrollView* scroll = view ? view.GetComponent<UIScrollView>() : nullptr)
        OrvexEngine::ScriptBehaviour(scroll).enabled(list.size() > 5);
}

// Serves both the table answer and a change of category. It reads the table already held, so
// switching category sends no request.
void AchieveUIManager::ShowAchieveList() {
    Show(uiCategory, true);
    ShowCategoryBadge();
    BuildList();
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasAchieve != nullptr)
        loader->DestroyBeforeMenu(ObjectOf(atlasAchieve).name());
    // BackEvent closes the screen only in this state, so the back key works from the first list
    // on.
    mAchieveState = STATE_ACHIEVE_MAIN;
}

// Takes itself off because BuildList adds a new handler for each build; otherwise they would pile
// up. Only then is the input opened.
void AchieveUIManager::ScrollListComplete() {
    if (achieveScrollList != nullptr)
        achieveScrollList->remove_scrollListComplete(m_onScrollListComplete);
    mIsEnableKey = true;
}

// Ignored while the input is locked, so the list cannot be switched under a claim or its pop-up.
void AchieveUIManager::SelectCategory(int32_t categoryNo) {
    if (!mIsEnableKey)
        return;
    mSelectCategory = categoryNo;
    ColourCaptions();
    ShowAchieveList();
}

// The unnamed parameter is the entry's step, which the claim does not need.
void AchieveUIManager::SelectItem(int32_t itemNo, int32_t, int32_t threshold) {
    if (!mIsEnableKey || achieveMgrInstance == nullptr)
        return;
    // Locked before sending, since the data manager remembers the category of one claim only. On
    // success the lock lasts until the list is rebuilt after the pop-up.
    mIsEnableKey = false;
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(true);
    achieveMgrInstance->RequestGetAchieve(mSelectCategory, itemNo, threshold);
}

// Handles a successful claim. The data manager has already added the reward, so the refresh shows
// the new balances behind the pop-up.
void AchieveUIManager::ShowAchieveGetList(int32_t achieveNo, int32_t itemType, int32_t itemCount, int32_t threshold) {
    RefreshPlayerInfo();
    const GameObject popup = ObjectOf(panelGetAchievePopup);
    Show(popup, true);
    Show(UITools::FindChild(popup, "CoinIcon"), itemType == AchieveDataManager::kCoin);
    Show(UITools::FindChild(popup, "GemIcon"), itemType != AchieveDataManager::kCoin);
    const auto label = [&popup](const char* path) { return UITools::FindChildComponent<UILabel>(popup, path); };
    SetLabel(label("Label-Title"), Localization::Localize("ACHIEVE_ACHIEVEMENT"));
    const std::string desc = AchieveScrollList::DescText(achieveNo, threshold);
    // The entry's description is formatted with its threshold first and then put as an argument
    // into the pop-up's own sentence.
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(desc.c_str())};
    SetLabel(label("Label-Desc"), Orvex::FormatComposite(Localization::Localize("ACHIEVE_POPUP_COMPLETE"), arguments));
    SetLabel(label("Label-Count"), AchieveScrollList::CountText(itemCount));
    // The old list still shows the entry as claimable, so it is taken down now; PopupButtonEffect
    // builds the new one.
    if (achieveScrollList != nullptr)
        achieveScrollList->RemoveScrollList();
}

// Failed table requests and failed claims both end here. The lock holds while the pop-up is open
// and is released by either of its two button handlers.
void AchieveUIManager::ShowErrorResult(int32_t resultCode) {
    mIsEnableKey = false;
    if (popupUIManager == nullptr)
        return;
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                    LocalizeWithNumber("ERROR_CODE", resultCode),
                                    Localization::Localize("OK"), Common::PopupType::POPUP_ERROR, this);
}

void AchieveUIManager::PushSinglePopupBtn(int32_t) {
    mIsEnableKey = true;
}

void AchieveUIManager::PushPopupCloseBtn(int32_t) {
    mIsEnableKey = true;
}

// Element order is category order in all three arrays. A count of 0 hides the badge and leaves its
// label's old text, which is then out of sight.
void AchieveUIManager::ShowCategoryBadge() {
    if (achieveMgrInstance == nullptr)
        return;
    std::array<int32_t, kCategoryCount> counts{};
    achieveMgrInstance->CountUnReadAchievement(counts[0], counts[1], counts[2], counts[3], counts[4]);
    const std::array<UISprite*, kCategoryCount> badges = {m_spCategory_1_badge, m_spCategory_2_badge,
                                                          m_spCategory_3_badge, m_spCategory_4_badge,
                                                          m_spCategory_5_badge};
    const std::array<UILabel*, kCategoryCount> labels = {m_lbCategory_1_badgeCnt, m_lbCategory_2_badgeCnt,
                                                         m_lbCategory_3_badgeCnt, m_lbCategory_4_badgeCnt,
                                                         m_lbCategory_5_badgeCnt};
    for (size_t at = 0; at < counts.size(); ++at) {
        ShowWidget(badges[at], counts[at] > 0);
        if (counts[at] > 0)
            SetLabel(labels[at], std::to_string(counts[at]));
    }
}

// Reads the balances held on the client, without a request. Stars are shown in the trophy label.
void AchieveUIManager::RefreshPlayerInfo() {
    if (playerDataManager == nullptr)
        return;
    SetLabel(labelCoin, AchieveScrollList::CountText(playerDataManager->GetPlayerCoin()));
    SetLabel(labelTrophy, AchieveScrollList::CountText(playerDataManager->GetPlayerStar()));
}

void AchieveUIManager::AchievePopupOkButtonClicked() {
    Game::StartCoroutine<&AchieveUIManager::AchievePopupOKEffect>(*this);
}

// Closing has the same result as OK, apart from the pressed image, because the reward was granted
// before the pop-up opened.
void AchieveUIManager::AchievePopupCloaseButtonClicked() {
    Game::StartCoroutine<&AchieveUIManager::AchievePopupCloseBtnEffect>(*this);
}

Orvex::ManagedCoroutine AchieveUIManager::AchievePopupOKEffect() {
    return PopupButtonEffect(m_goPopupOkBtnPressed);
}

Orvex::ManagedCoroutine AchieveUIManager::AchievePopupCloseBtnEffect() {
    return PopupButtonEffect(m_goPopupCloseBtnPressed);
}

// The object is taken by value, so the coroutine has its own copy across the waits. After press
// and pause it updates the badges, hides the pop-up and rebuilds the list, whose completion opens
// the input again.
Orvex::ManagedCoroutine AchieveUIManager::PopupButtonEffect(GameObject pressed) {
    Show(pressed, true);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    Show(pressed, false);
    co_yield WaitForSeconds(kAfterPressSeconds);
    ShowCategoryBadge();
    Show(ObjectOf(panelGetAchievePopup), false);
    BuildList();
}

void AchieveUIManager::OpenTrophyShop() {
    if (!mIsEnableKey || shopUIManager == nullptr)
        return;
    // Stays locked while the shop is open; OnShopResult releases it.
    mIsEnableKey = false;
    shopUIManager->OpenTrophyShop();
}

void AchieveUIManager::OnShopResult() {
    mIsEnableKey = true;
    RefreshPlayerInfo();
}

// The pop-up is checked before the lock, because the input is locked while a reward is shown. The
// back key then acts as its OK button instead of closing the screen.
void AchieveUIManager::BackEvent() {
    if (mAchieveState == STATE_NONE)
        return;
    const GameObject popup = ObjectOf(panelGetAchievePopup);
    if (popup && popup.activeSelf()) {
        Game::StartCoroutine<&AchieveUIManager::AchievePopupOKEffect>(*this);
        return;
    }
    if (mIsEnableKey && mAchieveState == STATE_ACHIEVE_MAIN) {
        // Leaving the main state first makes further back presses during the closing effect end at
        // the first test.
        mAchieveState = STATE_NONE;
        CloseAchieveUIManager();
    }
}

// Unsubscribes before the effect starts, so answers that arrive while the screen is leaving no
// longer reach it.
void AchieveUIManager::CloseAchieveUIManager() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    Unsubscribe();
    Game::StartCoroutine<&AchieveUIManager::BackButtonEffect>(*this);
}

Orvex::ManagedCoroutine AchieveUIManager::BackButtonEffect() {
    ShowWidget(m_spBackButtonPressed, true);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    ShowWidget(m_spBackButtonPressed, false);
    // The pressed image is shown and released before the next menu is asked for.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), CloseUI());
}

Orvex::ManagedCoroutine AchieveUIManager::CloseUI() {
    // The path is read before it is reset. It decides whether the player returns to the mission
    // menu or the main one, and the reset keeps it from steering a later close.
    const bool mission = GameManager::mDefaultPath == GameManager::DEFAULT_PATH_MISSION;
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_NONE;
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // Started on the loader and not on this screen, because this screen's object and atlas are
    // handed to the load and a coroutine running here would end with the object.
    loader->Script().StartCoroutine(
        loader
            ->LoadUI(Orvex::ManagedStringFromUTF8(mission ? "UIMission" : "UIMain"),
                     Orvex::ManagedStringFromUTF8(mission ? "Mission" : "Main"),
                     OrvexEngine::ScriptBehaviour(this).gameObject(), atlasAchieve, nullptr, true, nullptr)
            .ToManagedObject());
}

// achieveScrollList is serialized but also looked up in FindManagers when empty. categoryToggle is
// not serialized and is built there, and the delegate fields are filled by Subscribe and
// BuildList.
ORVEX_SCRIPT_CLASS(AchieveUIManager) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "AchieveUIManager")
        ORVEX_FIELD(mAchieveState)
        ORVEX_SERIALIZED_FIELD(m_spCategory_1_badge)
        ORVEX_SERIALIZED_FIELD(m_spCategory_2_badge)
        ORVEX_SERIALIZED_FIELD(m_spCategory_3_badge)
        ORVEX_SERIALIZED_FIELD(m_spCategory_4_badge)
        ORVEX_SERIALIZED_FIELD(m_spCategory_5_badge)
        ORVEX_SERIALIZED_FIELD(m_lbCategory_1_badgeCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCategory_2_badgeCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCategory_3_badgeCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCategory_4_badgeCnt)
        ORVEX_SERIALIZED_FIELD(m_lbCategory_5_badgeCnt)
        ORVEX_SERIALIZED_FIELD(atlasAchieve)
        ORVEX_SERIALIZED_FIELD(panelAchieve)
        ORVEX_SERIALIZED_FIELD(panelAchieveScrollView)
        ORVEX_SERIALIZED_FIELD(panelGetAchievePopup)
        ORVEX_SERIALIZED_FIELD(uiCategory)
        ORVEX_FIELD(categoryToggle)
        ORVEX_SERIALIZED_FIELD(achieveScrollList)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_FIELD(mSelectCategory)
        ORVEX_SERIALIZED_FIELD(m_spBackButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_goPopupCloseBtnPressed)
        ORVEX_SERIALIZED_FIELD(m_goPopupOkBtnPressed)
        ORVEX_SERIALIZED_FIELD(labelCoin)
        ORVEX_SERIALIZED_FIELD(labelTrophy)
        ORVEX_FIELD(m_onAchieveList)
        ORVEX_FIELD(m_onAchieveGet)
        ORVEX_FIELD(m_onErrorResult)
        ORVEX_FIELD(m_onShopBuyItemResult)
        ORVEX_FIELD(m_onShopCloseButtnClicked)
        ORVEX_FIELD(m_onScrollListComplete)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(SelectCategory)
        ORVEX_METHOD(SelectItem)
        ORVEX_METHOD(ShowAchieveList)
        ORVEX_METHOD(ShowAchieveGetList)
        ORVEX_METHOD(ShowErrorResult)
        ORVEX_METHOD(ScrollListComplete)
        ORVEX_METHOD(ShowCategoryBadge)
        ORVEX_METHOD(RefreshPlayerInfo)
        ORVEX_METHOD(AchievePopupOkButtonClicked)
        ORVEX_METHOD(AchievePopupCloaseButtonClicked)
        ORVEX_METHOD(CloseAchieveUIManager)
        ORVEX_METHOD(OpenTrophyShop)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnShopResult)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushPopupCloseBtn)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(AchievePopupCloseBtnEffect)
        ORVEX_METHOD(AchievePopupOKEffect)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(CloseUI);
}

} // namespace Game
