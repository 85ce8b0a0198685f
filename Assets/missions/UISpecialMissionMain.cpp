// Assets/missions/UISpecialMissionMain.cpp
#include "Assets/missions/UISpecialMissionMain.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/SpecialMissionItemManager.h"
#include "Assets/missions/UISpecialMissionScreen.h"
#include "Assets/missions/UISpecialMissionScrollList.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using ResultWidgets::ShowWidget;

// Runs the special mission screen from atlas load to exit. InitInstance finds the popup and shop
// panels, wires the buttons, subscribes to events and has the mission list built; OnListReady then
// opens enableClick, the gate shared by the input handlers. Each tap handler closes the gate
// before starting its effect. Popup and shop answers reopen it, while leaving goes through LoadUI,
// which drops the subscriptions before the next screen is loaded.
constexpr float kButtonPressSeconds = 0.3f;

Orvex::ManagedString* SpecialText(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

// A null widget gives an empty object, so an unassigned pressed sprite needs no check where it is
// used.
GameObject ObjectOfWidget(Orvex::ScriptBehaviourLayout* widget) {
    return widget != nullptr ? OrvexEngine::ScriptBehaviour(widget).gameObject() : GameObject();
}

} // namespace

void UISpecialMissionMain::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&UISpecialMissionMain::LoadAtlas>(*this);
}

// The subscriptions are dropped before the base class tears down. LoadUI may have done this
// already; the shop delegates are null by then, so that part is not repeated.
void UISpecialMissionMain::OnDestroy() {
    RemovePopupDelegate();
    ScreenController::OnDestroy();
}

// InitInstance waits for the atlas, so the list is not built before the atlas load has ended.
Orvex::ManagedCoroutine UISpecialMissionMain::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadAtalsTexture(missionAtlas, SpecialText("MissionAtlas")));
    InitInstance();
    co_yield nullptr;
}

Orvex::ManagedCoroutine UISpecialMissionMain::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadScreenAtlasTexture(atlas, fileName));
    co_yield nullptr;
}

void UISpecialMissionMain::InitInstance() {
    // Stays closed until OnListReady, so taps on a half-built screen do nothing.
    enableClick = false;
    // Marks the shared stage state as special, which outlives this screen and is there for the
    // mission stage opened from it.
    if (StageState* stage = StageManager::GetState())
        stage->isSpecialMission = true;
    // The panel is found by its object name, so renaming it in the scene breaks the lookup. A
    // manager already set is kept.
    if (popupUIManager == nullptr) {
        const GameObject popup = GameObject::Find("Panel-Popup");
        popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    }
    if (playerMgrInstance == nullptr)
        playerMgrInstance = DataManager::get_instance()->GetPlayerManager();
    const GameObject shop = GameObject::Find("Panel-Shop");
    if (shopUIManager == nullptr && shop)
        shopUIManager = shop.GetComponent<ShopUIManager>();
    // The count, the buttons and the clock are filled in while the top bar is still hidden, so it
    // appears complete.
    InitPlayerValue();
    InitButtons();
    AddPopupDelegate();
    SetTrophyResetClock();
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(this).transform();
    if (const OrvexEngine::Transform top = self.Find(SpecialText("Panel_top")))
        top.gameObject().SetActive(true);
    UISpecialMissionScrollList* list =
        UITools::FindChildComponent<UISpecialMissionScrollList>(m_goMissionScrollView, "Grid");
    if (list == nullptr)
        return;
    if (m_onListReady == nullptr)
        m_onListReady = MakeDelegate<Game::OnListReady>(this, &UISpecialMissionMain::OnListReady);
    // The handler is added before the list is started, so a ready call raised during
    // ShowSpecialMissionList is not lost.
    list->add_onListReady(m_onListReady);
    list->ShowSpecialMissionList();
}

void UISpecialMissionMain::InitPlayerValue() {
    if (playerMgrInstance == nullptr)
        return;
    // The "n0" format groups thousands and drops decimals: 12345 stars read "12,345" where the
    // comma is the group separator.
    int32_t stars = playerMgrInstance->GetPlayerStar();
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::Box(ManagedClassFor<int32_t>(), &stars)};
    SetLabel(m_lbTrophyCnt, Orvex::FormatComposite("{0:n0}", arguments));
}

// Connects the two top bar buttons to their handlers by method name. The name is taken from the
// member pointer, so renaming a handler without changing this table fails to compile rather than
// going unnoticed.
void UISpecialMissionMain::InitButtons() {
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    const struct {
        GameObject button;
        const char* method;
    } buttons[] = {{m_goTopBackButtonMain, ScriptMethodName<&UISpecialMissionMain::OnMainBackButtonClicked>()},
                   {m_goTrophyButton, ScriptMethodName<&UISpecialMissionMain::OnTrophyButtonClicked>()}};
    for (const auto& button : buttons) {
        // A button not assigned in the prefab is skipped, and the other is still connected.
        if (!button.button)
            continue;
        UIButtonMessage* message = button.button.GetComponent<UIButtonMessage>();
        // A message component already on the button is reused, so one press does not send two
        // messages.
        if (message == nullptr)
            message = button.button.AddComponent<UIButtonMessage>();
        if (message != nullptr) {
            message->target = self;
            message->functionName = SpecialText(button.method);
        }
        // The top bar is still hidden here: its widgets are counted as they will show.
        UITools::AddWidgetCollider(button.button, true);
    }
}

// Subscribes to the back key, the popup's four answers and the shop's two events.
// RemovePopupDelegate is its counterpart and must undo whatever is added here.
void UISpecialMissionMain::AddPopupDelegate() {
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UISpecialMissionMain::OnBackKey));
    m_popupSubscription.Subscribe(popupUIManager, this, &UISpecialMissionMain::OnOkBtn, &UISpecialMissionMain::OnCloseBtn,
                                  &UISpecialMissionMain::OnLeftBtn, &UISpecialMissionMain::OnRightBtn);
    // The two shop delegates are made and cleared together, so testing one of them tells whether
    // the shop is already subscribed; without the test a second call would add both handlers
    // twice.
    if (shopUIManager != nullptr && m_onShopResult == nullptr) {
        m_onShopResult = MakeDelegate<ShopBuyItemResult>(this, &UISpecialMissionMain::OnShopResult);
        m_onShopClose = MakeDelegate<ShopCloseButtnClicked>(this, &UISpecialMissionMain::ShopCloseButtonClicked);
        shopUIManager->add_shopBuyItemResult(m_onShopResult);
        shopUIManager->add_shopCloseButtnClicked(m_onShopClose);
    }
}

void UISpecialMissionMain::RemovePopupDelegate() {
    RemoveBackKey();
    m_popupSubscription.Unsubscribe();
    // The pointer alone is not enough: the shop can be destroyed before this screen, so its engine
    // object is tested before the handlers are removed.
    if (shopUIManager != nullptr && OrvexEngine::ScriptBehaviour(shopUIManager) && m_onShopResult != nullptr) {
        shopUIManager->remove_shopBuyItemResult(m_onShopResult);
        shopUIManager->remove_shopCloseButtnClicked(m_onShopClose);
    }
    // Cleared so that a later AddPopupDelegate subscribes to the shop afresh.
    m_onShopResult = nullptr;
    m_onShopClose = nullptr;
}

void UISpecialMissionMain::SetTrophyResetClock() {
    int32_t hour = 0;
    int32_t minute = 0;
    // Hour and minute are filled in by the call: 3 hours and 20 minutes left show as "3h" and
    // "20m". The returned value goes to the sand clock, and the two labels are written only this
    // once.
    const int32_t resetAt = Common::Util::RemainTimeToNextDay(Common::Util::GetCurTime(), hour, minute);
    SetLabel(m_lbTrophyRemainHour, std::to_string(hour) + "h");
    SetLabel(m_lbTrophyRemainMin, std::to_string(minute) + "m");
    if (m_scmSandClock != nullptr)
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            m_scmSandClock->StartSendClockAnimation(resetAt).ToManagedObject());
}

void UISpecialMissionMain::OnListReady() {
    // The menu before this one is removed only now, when the list is ready to take its place.
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && missionAtlas != nullptr)
        loader->DestroyBeforeMenu(ObjectOfWidget(missionAtlas).name());
    PartytrackPlugIn::SendEvent(Activity::FIRST_SPECIAL_MISSION_ENTER);
    // Opened as the last step, after the old menu has been dealt with.
    enableClick = true;
}

void UISpecialMissionMain::OnMainBackButtonClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UISpecialMissionMain::MainBackButtonEffect>(*this);
}

void UISpecialMissionMain::OnTrophyButtonClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UISpecialMissionMain::TrophyButtonEffect>(*this);
}

// Receives the tapped object from the list; the effect finds the mission it belongs to.
void UISpecialMissionMain::OnMissionSelected(GameObject target) {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(MissionSelectedEffect(target).ToManagedObject());
}

// Goes to the same screen as the Back button, but at once, without the pressed picture and its
// delay.
void UISpecialMissionMain::OnBackKey() {
    if (!enableClick)
        return;
    enableClick = false;
    StartLoadUI("UIMission", "Mission");
}

// Whichever way a popup is answered, this screen only reopens its gate; the popup's number is not
// used.
void UISpecialMissionMain::OnOkBtn(int32_t) {
    enableClick = true;
}
void UISpecialMissionMain::OnLeftBtn(int32_t) {
    enableClick = true;
}
void UISpecialMissionMain::OnRightBtn(int32_t) {
    enableClick = true;
}
void UISpecialMissionMain::OnCloseBtn(int32_t) {
    enableClick = true;
}

// A purchase can change the star count, so the label is read again from the player data.
void UISpecialMissionMain::OnShopResult() {
    enableClick = true;
    InitPlayerValue();
}

// Closing the shop refreshes the count too, and it is what reopens the gate when nothing was
// bought.
void UISpecialMissionMain::ShopCloseButtonClicked() {
    InitPlayerValue();
    enableClick = true;
}

Orvex::ManagedCoroutine UISpecialMissionMain::MainBackButtonEffect() {
    // Touch is switched off for the length of the press effect; LoadUI switches it on again.
    MainMenuManager::EnableTouch(false);
    const GameObject pressed = ObjectOfWidget(m_spTopBackButtonMain_Pressed);
    Show(pressed, true);
    co_yield WaitForSeconds(kButtonPressSeconds);
    Show(pressed, false);
    StartLoadUI("UIMission", "Mission");
}

// The gate is still closed when the shop opens, so this screen ignores input behind it until
// OnShopResult or ShopCloseButtonClicked answers.
Orvex::ManagedCoroutine UISpecialMissionMain::TrophyButtonEffect() {
    const GameObject pressed = ObjectOfWidget(m_spTrophyButton_Pressed);
    Show(pressed, true);
    co_yield WaitForSeconds(kButtonPressSeconds);
    Show(pressed, false);
    if (shopUIManager != nullptr)
        shopUIManager->OpenTrophyShop();
}

// Plays the tapped mission's own effect, stores its number and opens the stage screen. The manager
// is looked for on the parent of the tapped object, so the tappable part must be its direct child.
Orvex::ManagedCoroutine UISpecialMissionMain::MissionSelectedEffect(GameObject target) {
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform parent = target ? target.transform().parent() : OrvexEngine::Transform();
    SpecialMissionItemManager* item = parent ? parent.gameObject().GetComponent<SpecialMissionItemManager>() : nullptr;
    // No mission belongs to the tapped object and no screen change will follow, so the gate closed
    // by OnMissionSelected is reopened here.
    if (item == nullptr) {
        enableClick = true;
        co_return;
    }
    co_yield WaitForCoroutine(self, item->ClickedEffect());
    // The screen may have been destroyed while the effect played, so nothing of it is used before
    // this test.
    if (!self)
        co_return;
    const OrvexEngine::ScriptBehaviour entry(item);
    // The number is stored before the load starts, so the stage screen can read it from the moment
    // it opens.
    if (StageState* stage = StageManager::GetState(); stage != nullptr && entry)
        stage->m_selectedSpecialMissionNo = static_cast<SpecialMissionItemManager*>(entry.GetLayout())->m_missionNo;
    static_cast<UISpecialMissionMain*>(self.GetLayout())->StartLoadUI("UIMission", "MissionStage");
}

void UISpecialMissionMain::StartLoadUI(const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadUI(SpecialText(bundleName), SpecialText(assetName)).ToManagedObject());
}

// Unsubscribes first, so no popup, shop or back key call reaches the screen during the swap. Touch
// is restored before the loader is looked up, so it is back on even when there is no loader and
// the coroutine ends early.
Orvex::ManagedCoroutine UISpecialMissionMain::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    RemovePopupDelegate();
    MainMenuManager::EnableTouch(true);
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // On the loader, so that the swap goes on once this screen is gone.
    co_yield WaitForCoroutine(loader->Script(), loader->LoadUI(bundleName, assetName,
                                                               OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                               missionAtlas, nullptr, true, nullptr));
}

// Objects and widgets set in the prefab are registered as serialized fields; the popup manager,
// the gate and the delegates, which are filled at run time, are plain ones.
ORVEX_SCRIPT_CLASS(UISpecialMissionMain) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UISpecialMissionMain")
        ORVEX_FIELD(popupUIManager)
        ORVEX_SERIALIZED_FIELD(m_goHelp)
        ORVEX_SERIALIZED_FIELD(m_goTrophyButton)
        ORVEX_SERIALIZED_FIELD(m_spTrophyButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_lbTrophyCnt)
        ORVEX_SERIALIZED_FIELD(m_goTopBackButtonMain)
        ORVEX_SERIALIZED_FIELD(m_spTopBackButtonMain_Pressed)
        ORVEX_SERIALIZED_FIELD(m_goMissionScrollView)
        ORVEX_SERIALIZED_FIELD(m_scmSandClock)
        ORVEX_SERIALIZED_FIELD(m_lbTrophyRemainHour)
        ORVEX_SERIALIZED_FIELD(m_lbTrophyRemainMin)
        ORVEX_SERIALIZED_FIELD(missionAtlas)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onShopResult)
        ORVEX_FIELD(m_onShopClose)
        ORVEX_FIELD(m_onListReady)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(InitPlayerValue)
        ORVEX_METHOD(InitButtons)
        ORVEX_METHOD(AddPopupDelegate)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(SetTrophyResetClock)
        ORVEX_METHOD(RefreshPlayerInfo)
        ORVEX_METHOD(OnListReady)
        ORVEX_METHOD(OnMainBackButtonClicked)
        ORVEX_METHOD(OnTrophyButtonClicked)
        ORVEX_METHOD(OnMissionSelected)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(OnShopResult)
        ORVEX_METHOD(ShopCloseButtonClicked)
        ORVEX_METHOD(MainBackButtonEffect)
        ORVEX_METHOD(TrophyButtonEffect)
        ORVEX_METHOD(MissionSelectedEffect);
}

} // namespace Game
