// Assets/shop/GachaLifecycle.cpp
// The screen's construction, set-up, subscriptions, backgrounds, back key, pop-up answers, and the
// hand-back to the screen that opened it.
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaOpenerView.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

using brask::prop;

// Start puts this in kpm_to_mph when the settings ask for MPH, so a speed of 100 km/h comes out as
// about 62.1; otherwise the factor stays 1.
constexpr float kMilesPerKilometre = 0.62137f;
// Tabs count from 1: tab n owns page n of gachaObject, whose page 0 is the part shared by the
// tabs, and toggle n - 1 of toggleGacha.
constexpr int32_t kTabCount = 4;
constexpr int32_t kRoadTypeCount = 4;
constexpr int32_t kFirstTutorialStep = 120;

template <typename Component>
bool Alive(Component* component) {
    // The pointer alone is not enough, because it can outlive the scene that held the component;
    // the engine's handle is tested as well.
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

template <typename Component>
Component* ComponentOn(const char* objectName) {
    // Finds the object by name and gives null both when there is no such object and when it does
    // not carry the component.
    const OrvexEngine::GameObject object = OrvexEngine::GameObject::Find(objectName);
    return object ? object.GetComponent<Component>() : nullptr;
}

// The opener door when the named screen is open under the UI camera, shown or hidden.
GachaOpenerView* OpenerNamed(const char* objectName) {
    const LoadMenuManager* loader = LoadMenuManager::GetInstance();
    // The object must be found under the UI camera before the registry is asked, so an opener that
    // is installed but whose screen is not open gives null.
    const bool open = loader != nullptr && loader->goCamera && loader->goCamera.transform().Find(objectName);
    return open ? FindGachaOpener(objectName) : nullptr;
}

} // namespace

void GachaUIManager::Construct() {
    // A factor of 1 leaves speeds as they are until Start has read the settings.
    kpm_to_mph = 1.0f;
    fullComment = Orvex::ManagedStringFromUTF8("");
    mIsTutorialComplete = true;
}

// Lets go of what the four holders keep. SetCrewInfo fills the engineer's stats and InitInstance
// the two lists.
void GachaUIManager::Finalize() {
    mEngineerStateInfo.Release();
    mGachaInfo.Release();
    filterList.Release();
    specList.Release();
}

// Begins the set-up, which goes on in LoadAtlas and from there in InitGachaUIManager, so the
// managers and handlers are not there yet when this method starts the coroutine.
void GachaUIManager::Start() {
    ReportScreenFaults(kGachaUIScreen, *this);
    const DataStore* store = DataManager::GetStore();
    // A missing store counts as no tutorial. LoadBGComplete reads this flag to choose between the
    // tutorial's opening and the normal one.
    mIsGachaTutorial = store != nullptr && store->tutorialGacha == 1;
    Game::StartCoroutine<&GachaUIManager::LoadAtlas>(*this);
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr && settings->MPH)
        kpm_to_mph = kMilesPerKilometre;
}

// A coroutine of several arguments, which the engine's start by name cannot pass.
void GachaUIManager::StartOwnCoroutine(Orvex::ManagedCoroutine routine) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(routine.ToManagedObject());
}

// The event sources live apart from this screen, so its handlers have to be taken off before it is
// gone. Calling this after an earlier removal does no harm, because the flag in RemoveAllDelegate
// ends the second pass.
void GachaUIManager::OnDestroy() {
    RemoveAllDelegate();
}

Orvex::ManagedCoroutine GachaUIManager::LoadAtlas() {
    // The set-up below waits here until the load of the atlas texture has ended.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(AtlasGacha, Orvex::ManagedStringFromUTF8("GachaAtlas")));
    InitGachaUIManager();
}

Orvex::ManagedCoroutine GachaUIManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The order matters: InitInstance finds the managers that the next lines use and subscribes the
// handlers, and the list is requested last so that its answer finds ShowGachaList already
// listening.
void GachaUIManager::InitGachaUIManager() {
    InitInstance();
    RefreshPlayerInfo();
    // The tab to open first. It is only a wish until LoadBGComplete hands it to ShowTab, and the
    // tutorial replaces it with 2.
    mGachaIndex = 1;
    GachaWidgets::Show(newCoinIcon, gachaDataManager->isCoinShopNeedNewBtn != 0);
    // Hides page 0 too, the shared part; LoadBGComplete shows it again once the backgrounds have
    // answered.
    if (gachaObject != nullptr)
        for (const OrvexEngine::GameObject& page : *gachaObject)
            GachaWidgets::Show(page, false);
    gachaDataManager->RequestGachaList();
}

// Fills only the references that are still empty, then subscribes. An opener, once found, is kept
// until HandBack clears it.
void GachaUIManager::InitInstance() {
    // The assignment sits inside the condition so that SuspendView runs just when the opener is
    // first found; with the field already set, neither the lookup nor the suspension is repeated.
    if (garageUIManager == nullptr && (garageUIManager = OpenerNamed("DualGarage(Clone)")) != nullptr)
        garageUIManager->SuspendView();
    // Looked up independently of the garage, since both screens can lie under this one, and each
    // has to be suspended.
    if (uiMissionStage == nullptr && (uiMissionStage = OpenerNamed("MissionStage(Clone)")) != nullptr)
        uiMissionStage->SuspendView();
    if (gachaScrollList == nullptr)
        gachaScrollList =
            GachaWidgets::ChildOf<GachaScrollList>(GachaWidgets::ObjectOf(panelCatalogueScrollView), "Grid");
    if (coinShopScrollList == nullptr)
        coinShopScrollList =
            GachaWidgets::ChildOf<GachaScrollList>(GachaWidgets::ObjectOf(panelCoinShopScrollView), "Grid");
    if (playerDataManager == nullptr)
        playerDataManager = PlayerDataManager::get_instance();
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::get_instance();
    if (gachaDataManager == nullptr)
        gachaDataManager = GachaDataManager::get_instance();
    if (crewDataManager == nullptr)
        crewDataManager = CrewDataManager::GetInstance();
    SetCrewInfo();
    // The lists start out with every grade from 1 to MAX_CAR_GRADE and every road type from 1 to
    // 4. Values are appended, not replaced, so each number appears once only as long as this
    // method runs once for the screen.
    for (int32_t grade = 1; grade <= Common::Def::MAX_CAR_GRADE; ++grade)
        filterList.Get().push_back(grade);
    for (int32_t type = 1; type <= kRoadTypeCount; ++type)
        specList.Get().push_back(type);
    // A main scene loaded again after a race brings new pop-up and shop components.
    if (!Alive(popupUIManager))
        popupUIManager = ComponentOn<PopupUIManager>("Panel-Popup");
    if (!Alive(shopUIManager))
        shopUIManager = ComponentOn<ShopUIManager>("Panel-Shop");
    // Comes last because it subscribes to the managers, the pop-up and the shop found above.
    AddAllDelegate();
}

// Looks through the crew set for the engineer's entry and keeps that member's stats.
void GachaUIManager::SetCrewInfo() {
    const CrewDataManager* crew = crewDataManager;
    const std::shared_ptr<brask::protocol::player_crew_set_info> crewSet =
        crew != nullptr ? crew->playerCrewSetInfo() : nullptr;
    // Without a crew manager or a crew set there is no engineer, and mEngineerStateInfo is left as
    // it was.
    if (crewSet == nullptr)
        return;
    // An engineer number of 0 means that nobody is set. Such an entry, or one whose stats are not
    // found, does not overwrite the value held.
    for (const auto& [key, crewNo] : crewSet->GetPropTable())
        if (key == prop::engineer_no && crewNo != 0)
            if (std::shared_ptr<brask::protocol::game_crew_level_stat_info> stats =
                    crew->PlayerCrewStats(crewNo))
                mEngineerStateInfo.Get() = std::move(stats);
}

void GachaUIManager::MakeDelegates() {
    // m_onBackEvent stands for the whole group: it is made along with the others, so when it is
    // set they all exist. The delegates are made once and kept, because removal has to pass the
    // same objects that were added.
    if (m_onBackEvent != nullptr)
        return;
    m_onBackEvent = MakeDelegate<OnBackKeyEvent>(this, &GachaUIManager::BackEvent);
    m_onGachaList = MakeDelegate<GachaDataManager::GachaListSuccess>(this, &GachaUIManager::ShowGachaList);
    m_onBuildCard =
        MakeDelegate<GachaDataManager::BuildCardSuccess>(this, &GachaUIManager::ShowBuildCarResult);
    m_onGachaResult =
        MakeDelegate<GachaDataManager::GachaResultSuccess>(this, &GachaUIManager::ShowGachaResult);
    m_onOverLimitResult =
        MakeDelegate<GachaDataManager::OverLimitResultSuccess>(this, &GachaUIManager::ShowOverLimitCarResult);
    m_onErrorResult = MakeDelegate<GachaDataManager::ErrorResult>(this, &GachaUIManager::ShowErrorResult);
    // A purchase only has to bring the point, trophy and clover labels up to date, so the refresh
    // method itself is the handler.
    m_onShopBuyItemResult = MakeDelegate<ShopBuyItemResult>(this, &GachaUIManager::RefreshPlayerInfo);
    m_onShopClose = MakeDelegate<ShopCloseButtnClicked>(this, &GachaUIManager::CloseShop);
}

// Once until the next removal, so that one event runs each handler once.
void GachaUIManager::AddAllDelegate() {
    if (m_isDelegateAdded)
        return;
    // Has to come before the subscriptions, which pass the delegates it makes.
    MakeDelegates();
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance()) {
        backKey->add_onBackKeyEvent(m_onBackEvent);
        // The delegate for the back key over this screen's own pop-ups is made by the key handler,
        // so it is kept here; RemoveAllDelegate needs it to take the subscription off.
        m_onOwnPopupsBackEvent = backKey->AddOwnPopups(ScreenDescriptionOf(this), *this, m_onBackEvent);
    }
    if (gachaDataManager != nullptr) {
        gachaDataManager->add_gachaListSuccess(m_onGachaList);
        gachaDataManager->add_buildCardSuccess(m_onBuildCard);
        gachaDataManager->add_gachaResultSuccess(m_onGachaResult);
        gachaDataManager->add_overLimitResultSuccess(m_onOverLimitResult);
        gachaDataManager->add_errorResult(m_onErrorResult);
    }
    // One subscription object carries the four pop-up answers, so a single Unsubscribe takes all
    // of them off.
    m_popupSubscription.Subscribe(popupUIManager, this, &GachaUIManager::PushSinglePopupBtn,
                                  &GachaUIManager::PushPopupCloseBtn, &GachaUIManager::PushChoosePopupLeftBtn,
                                  &GachaUIManager::PushChoosePopupRightBtn);
    if (Alive(shopUIManager)) {
        shopUIManager->add_shopBuyItemResult(m_onShopBuyItemResult);
        shopUIManager->add_shopCloseButtnClicked(m_onShopClose);
    }
    // The flag covers the whole set. A source that was null above is not tried again until
    // RemoveAllDelegate has cleared the flag and the handlers are added anew.
    m_isDelegateAdded = true;
}

// The counterpart of AddAllDelegate: whatever is added there must be taken off here, or the source
// would go on calling a screen that is closed or covered.
void GachaUIManager::RemoveAllDelegate() {
    // Stands before the check, so the clock stops even when no handlers are subscribed.
    StopEventClock();
    if (!m_isDelegateAdded)
        return;
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance()) {
        backKey->remove_onBackKeyEvent(m_onBackEvent);
        backKey->remove_onPopupBackKeyEvent(m_onOwnPopupsBackEvent);
    }
    // Dropped because AddAllDelegate gets a new one each time; the other delegates are kept for
    // the next subscription.
    m_onOwnPopupsBackEvent = nullptr;
    if (gachaDataManager != nullptr) {
        gachaDataManager->remove_gachaListSuccess(m_onGachaList);
        gachaDataManager->remove_buildCardSuccess(m_onBuildCard);
        gachaDataManager->remove_gachaResultSuccess(m_onGachaResult);
        gachaDataManager->remove_overLimitResultSuccess(m_onOverLimitResult);
        gachaDataManager->remove_errorResult(m_onErrorResult);
    }
    m_popupSubscription.Unsubscribe();
    if (Alive(shopUIManager)) {
        shopUIManager->remove_shopBuyItemResult(m_onShopBuyItemResult);
        shopUIManager->remove_shopCloseButtnClicked(m_onShopClose);
    }
    m_isDelegateAdded = false;
}

// Runs during set-up, after a purchase in the shop and when the shop closes, so the three labels
// follow the player's current amounts.
void GachaUIManager::RefreshPlayerInfo() {
    if (playerDataManager == nullptr)
        return;
    GachaWidgets::SetLabel(labelGachaPoint, ShopTexts::Number(playerDataManager->GetPlayerGachaPoint()));
    GachaWidgets::SetLabel(labelTrophyCount, ShopTexts::Number(playerDataManager->GetPlayerStar()));
    GachaWidgets::SetLabel(labelCloverCount, ShopTexts::Number(playerDataManager->GetPlayerClover()));
}

// Tabs 1 to 4 by their own keys: a tab without a record is left without a picture and its
// toggle is disabled, and the screen opens once every load it started has answered, so keys
// other than 1 to n, gaps or more than four records neither break the walk nor keep it shut.
void GachaUIManager::LoadBGImage() {
    const DataStore* store = DataManager::GetStore();
    // Both counters start again from zero, so answers counted in an earlier run do not shorten the
    // wait of this one.
    m_backgroundsAsked = 0;
    m_backgroundsAnswered = 0;
    struct Load {
        std::string url;
        UITexture* texture;
    };
    // The loads are gathered first and started afterwards, because the total must be known before
    // the first answer. LoadBackground can answer at once, and a count still growing could then
    // match too early.
    std::vector<Load> loads;
    for (int16_t tab = 1; tab <= kTabCount; ++tab) {
        const std::shared_ptr<brask::protocol::game_gacha_info>* found =
            store != nullptr ? store->gachaTableDictionary.Find(tab) : nullptr;
        // Both the entry and the record it points to must exist; a key holding a null record is
        // treated like a missing one.
        const bool present = found != nullptr && *found != nullptr;
        SetTabEnabled(tab, present);
        if (!present)
            continue;
        loads.push_back({ToUTF8((*found)->GetTextTable(prop::background_url)),
                         GachaWidgets::ChildOf<UITexture>(GachaWidgets::At(gachaObject, tab), "BG-Texture")});
    }
    // With records for tabs 1, 2 and 4, for example, this is 3, and the third answer opens the
    // screen.
    m_backgroundsAsked = static_cast<int32_t>(loads.size());
    // With nothing to load no answer would ever come, so the screen is opened directly.
    if (loads.empty()) {
        LoadBGComplete();
        return;
    }
    for (size_t at = 0; at < loads.size(); ++at)
        StartOwnCoroutine(LoadBackground(Orvex::ManagedStringFromUTF8(loads[at].url.c_str()),
                                         loads[at].texture, static_cast<int32_t>(at)));
}

// Every answer counts, a failed one too; the index names the load in the log only.
Orvex::ManagedCoroutine GachaUIManager::LoadBackground(Orvex::ManagedString* url, UITexture* bgTexture,
                                                       int32_t) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // The callback may run after the widget or the screen has been destroyed. It therefore holds
    // engine handles, which can be tested, rather than bare pointers.
    const OrvexEngine::ScriptBehaviour target =
        bgTexture != nullptr ? OrvexEngine::ScriptBehaviour(bgTexture) : OrvexEngine::ScriptBehaviour();
    const OrvexEngine::ScriptBehaviour self(this);
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target, self](OrvexEngine::Texture2D picture) {
        // A failed load brings no picture: the widget keeps what it had, and the answer is still
        // counted below.
        if (target && picture) {
            UITexture& widget = *static_cast<UITexture*>(target.GetLayout());
            // The widget gets a material of its own, so setting the picture does not change other
            // widgets that share its former material.
            widget.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
            widget.material.mainTexture(picture);
        }
        // Counted only while the screen still exists, as the count may go on to LoadBGComplete,
        // which works on its objects.
        if (self)
            static_cast<GachaUIManager*>(self.GetLayout())->BackgroundAnswered();
    });
    // Without a bundle manager the callback would never be called, so the answer is given here;
    // otherwise the screen would wait for it for ever.
    if (bundles == nullptr) {
        BackgroundAnswered();
        co_return;
    }
    // A null wait object means there is nothing to wait for, and the coroutine ends without
    // yielding.
    if (Orvex::ManagedObject* loading = WaitForCoroutine(self, bundles->LoadGachaTexture(url, shown)))
        co_yield loading;
}

// A tab without a record takes no touch.
void GachaUIManager::SetTabEnabled(int16_t tab, bool enabled) {
    // Tabs count from 1 and toggles from 0, so tab 1 is toggle 0 and tab 4 is toggle 3.
    const OrvexEngine::GameObject toggle = GachaWidgets::ObjectOf(GachaWidgets::At(toggleGacha, tab - 1));
    // Only the collider is switched, so the toggle stays visible but cannot be pressed. A toggle
    // without a collider is passed over.
    if (const OrvexEngine::Collider collider =
            toggle ? toggle.GetComponent<OrvexEngine::Collider>() : OrvexEngine::Collider())
        collider.enabled(enabled);
}

void GachaUIManager::BackgroundAnswered() {
    // The test for equality lets just one answer through, the last: with three loads asked for,
    // the first and second do nothing and the third completes.
    if (++m_backgroundsAnswered == m_backgroundsAsked)
        LoadBGComplete();
}

// Opens the screen after the last background has answered, or at once when there was none to load.
// It shows the shared part, opens the input gate and selects the first tab.
void GachaUIManager::LoadBGComplete() {
    GachaWidgets::Show(GachaWidgets::At(gachaObject, 0), true);
    // The gate for input: BackEvent and the button methods that check it do nothing while it is
    // false.
    mIsEnableKey = true;
    if (mIsGachaTutorial) {
        GachaWidgets::Show(panelTutorial, true);
        // The tutorial's objects all start hidden, whatever state they were left in, before the
        // first comment is shown.
        if (tutorialObject != nullptr)
            for (const OrvexEngine::GameObject& object : *tutorialObject)
                GachaWidgets::Show(object, false);
        mIsTutorialComplete = true;
        mIsTutorialEnableKey = false;
        GameManager::tutorialIndex = kFirstTutorialStep;
        ShowTutorialComment();
        // The tutorial opens on tab 2 instead of tab 1. It is set before InitToggleState and
        // before the index is read below.
        mGachaIndex = 2;
        InitToggleState();
    } else {
        PartytrackPlugIn::SendEvent(Activity::FIRST_CARD_PURCHASE);
    }
    // The wanted tab goes in as the argument while mGachaIndex is 0, so ShowTab cannot find the
    // tab to be already the current one.
    const int16_t tab = mGachaIndex;
    mGachaIndex = 0;
    ShowTab(tab);
}

// Undoes one layer per press: first a result on show, then the booster pop-up, the sorting menu,
// and last whatever mGachaState names.
void GachaUIManager::BackEvent() {
    // Tested before the gate, so a result on show can be closed even while mIsEnableKey is false.
    if (GachaWidgets::IsShown(GachaWidgets::At(uiEffectObj, kSequenceResult))) {
        CloseGachaResult();
        return;
    }
    // STATE_NONE means that the screen is already on its way out. While the shop is open on top,
    // the key is not meant for this screen.
    if (!mIsEnableKey || mGachaState == STATE_NONE || (Alive(shopUIManager) && shopUIManager->isOpenShop))
        return;
    if (GachaWidgets::IsShown(panelBoosterPopup)) {
        CloseBoosterPopup();
        return;
    }
    if (GachaWidgets::IsShown(panelSorting)) {
        CloseSortingMenu();
        return;
    }
    switch (mGachaState) {
    case STATE_GACHA_MAIN:
        // Set before the hand-over starts, so a second press during it goes no further than the
        // check above.
        mGachaState = STATE_NONE;
        RemoveAllDelegate();
        // With both openers set, the garage is the one resumed. With neither, there is no screen
        // underneath to go back to, so the main menu is loaded instead.
        if (garageUIManager != nullptr)
            ResumeGarageUI();
        else if (uiMissionStage != nullptr)
            ResumeMissionStage();
        else
            StartOwnCoroutine(
                CloseUI(Orvex::ManagedStringFromUTF8("UIMain"), Orvex::ManagedStringFromUTF8("Main")));
        break;
    // During the three animations the key skips ahead instead of closing anything.
    case STATE_GACHA_ANIM:
    case STATE_GACHA_MAKE_ANIM:
    case STATE_GACHA_OVERLIMIT_ANIM:
        SkipAnimation();
        break;
    case STATE_GACHA_NEW_CARD:
        ShowExistCardBtn(false);
        break;
    case STATE_GACHA_EXIST_CARD:
        CloseGachaResult();
        break;
    case STATE_GACHA_CATALOGUE:
        // The gate is closed while the list is taken down and the pages come back, and opened
        // again once the state is the main one.
        mIsEnableKey = false;
        if (gachaScrollList != nullptr)
            gachaScrollList->RemoveScrollList();
        GachaWidgets::Show(panelCatalogue, false);
        ShowTabPages();
        mGachaState = STATE_GACHA_MAIN;
        mIsEnableKey = true;
        break;
    case STATE_GACHA_COIN_SHOP:
        mIsEnableKey = false;
        // Leaving the coin shop counts as having seen its news. The mark is cleared before the
        // icon is refreshed below, so the icon goes out.
        gachaDataManager->isCoinShopNeedNewBtn = 0;
        if (coinShopScrollList != nullptr)
            coinShopScrollList->RemoveScrollList();
        GachaWidgets::Show(newCoinIcon, gachaDataManager->isCoinShopNeedNewBtn != 0);
        GachaWidgets::Show(panelCoinShop, false);
        ShowTabPages();
        mGachaState = STATE_GACHA_MAIN;
        mIsEnableKey = true;
        break;
    default:
        break;
    }
}

// The shared part and the current tab's page.
void GachaUIManager::ShowTabPages() {
    GachaWidgets::Show(GachaWidgets::At(gachaObject, 0), true);
    // Starts at 1 because page 0 is shared and stays on. With mGachaIndex at 2, pages 0 and 2 are
    // visible and the others hidden.
    for (int32_t page = 1; page < GachaWidgets::Count(gachaObject); ++page)
        GachaWidgets::Show(GachaWidgets::At(gachaObject, page), page == mGachaIndex);
}

// Starts the tabs over after an event has begun or ended: it hides every page, the shared one too,
// forgets the last card and asks for the list again. The gate is not touched here; LoadBGComplete
// opens it.
void GachaUIManager::RebuildTabs() {
    if (gachaObject != nullptr)
        for (const OrvexEngine::GameObject& page : *gachaObject)
            GachaWidgets::Show(page, false);
    mResultCardNo = 0;
    gachaDataManager->RequestGachaList();
}

void GachaUIManager::PushSinglePopupBtn(int32_t popupType) {
    // The gate is opened before the shop, because the player leaves this pop-up by going there to
    // get more.
    if (popupType == POPUP_INSUFFICIENT_GEM) {
        mIsEnableKey = true;
        if (Alive(shopUIManager))
            shopUIManager->OpenTrophyShop();
    } else if (popupType == POPUP_GACHA_EVENT_START || popupType == POPUP_GACHA_EVENT_FINISH) {
        RebuildTabs();
    } else {
        mIsEnableKey = true;
    }
}

void GachaUIManager::PushPopupCloseBtn(int32_t popupType) {
    // Closing an event pop-up has the same effect as its button: the tabs on show are out of date
    // either way and must be rebuilt.
    if (popupType == POPUP_GACHA_EVENT_START || popupType == POPUP_GACHA_EVENT_FINISH)
        RebuildTabs();
    else
        mIsEnableKey = true;
}

// The left button is the refusal, as in OverLimitCar, where it reads CANCEL. Nothing was started
// yet, so opening the gate is enough.
void GachaUIManager::PushChoosePopupLeftBtn(int32_t) {
    mIsEnableKey = true;
}

// The right button agrees to what the pop-up offered. Raising the limit or leaving for the crew
// screen keeps the gate closed, as work is then under way; any other pop-up just gives input back.
void GachaUIManager::PushChoosePopupRightBtn(int32_t popupType) {
    if (popupType == POPUP_OVERLIMIT_CAR_GACHA)
        StartOverLimit();
    else if (popupType == POPUP_INSUFFICIENT_COIN)
        StartOwnCoroutine(CloseUI(Orvex::ManagedStringFromUTF8("UICrewSystem"),
                                  Orvex::ManagedStringFromUTF8("CrewSystemMain")));
    else
        mIsEnableKey = true;
}

void GachaUIManager::OpenTrophyShop() {
    if (!mIsEnableKey)
        return;
    // Stays closed while the shop is open; CloseShop, the handler of the shop's close event, opens
    // it again.
    mIsEnableKey = false;
    if (Alive(shopUIManager))
        shopUIManager->OpenTrophyShop();
}

// The amounts are read again before input returns, as the player may have bought something.
void GachaUIManager::CloseShop() {
    RefreshPlayerInfo();
    mIsEnableKey = true;
}

void GachaUIManager::CloseSortingMenu() {
    GachaWidgets::Show(panelSorting, false);
}

Orvex::ManagedCoroutine GachaUIManager::CloseUI(Orvex::ManagedString* bundleName,
                                                Orvex::ManagedString* assetName) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // Unlike SuspendUI, this hands the gacha's atlas to the loader along with the screen's object.
    // The wait is placed on the loader's script and not on this screen's.
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(bundleName, assetName,
                                             OrvexEngine::ScriptBehaviour(this).gameObject(), AtlasGacha,
                                             nullptr, true, nullptr));
}

// Brings the car collection up over this screen. No atlas is handed over, since ResumeView shows
// this screen again and it still needs its pictures.
Orvex::ManagedCoroutine GachaUIManager::SuspendUI() {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(Orvex::ManagedStringFromUTF8("UICarCollection"),
                                             Orvex::ManagedStringFromUTF8("CarCollection"),
                                             OrvexEngine::ScriptBehaviour(this).gameObject(), nullptr,
                                             nullptr, false, nullptr));
}

// The opener comes back and this screen goes, its atlas's texture with it.
void GachaUIManager::HandBack(GachaOpenerView*& opener) {
    // Without an opener nothing is destroyed, as there would be no screen to return to.
    if (opener == nullptr)
        return;
    opener->ResumeView();
    opener = nullptr;
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    if (AtlasGacha != nullptr) {
        if (const OrvexEngine::Texture texture = AtlasGacha->spriteMaterial.mainTexture())
            OrvexEngine::Resources::UnloadAsset(texture);
        // The material must not go on pointing at the texture just unloaded.
        AtlasGacha->spriteMaterial.mainTexture(OrvexEngine::Texture());
    }
}

void GachaUIManager::ResumeGarageUI() {
    HandBack(garageUIManager);
}

void GachaUIManager::ResumeMissionStage() {
    HandBack(uiMissionStage);
}

// The gate is closed along with hiding, so input arriving while the screen is covered has no
// effect.
void GachaUIManager::SuspendView() {
    mIsEnableKey = false;
    GachaWidgets::Show(OrvexEngine::ScriptBehaviour(this).gameObject(), false);
}

void GachaUIManager::ResumeView() {
    GachaWidgets::Show(OrvexEngine::ScriptBehaviour(this).gameObject(), true);
    // OpenCarCollection takes the handlers off before this screen is covered, so they are added
    // again here. If they are still on, the call does nothing.
    AddAllDelegate();
    mIsEnableKey = true;
}

} // namespace Game
