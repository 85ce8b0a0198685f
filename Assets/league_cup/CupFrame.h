// Assets/league_cup/CupFrame.h
#pragma once
// What the cup screens (the cup main screen and its history) share: the main scene's pop-up,
// player data and shop, found once; the pop-up, back-key and shop subscriptions a screen holds
// while it lives, made once and taken off on every path it leaves by; the error pop-up; the panel
// loader it leaves by; and the detail sliding in and out beside the copy of the tapped item. Each
// screen keeps its own table of what a pop-up's answer or the back key does.
//
// The templates take a screen by the names both hold: the fields popupUIManager, atlasCup,
// m_popupSubscription, m_onBackKey, m_onShopResult, m_onShopClose and the statics shopUIManager
// and playerMgrInstance; the handlers OnOkBtn, OnCloseBtn, OnLeftBtn, OnRightBtn, OnBackKey,
// OnShopResult, ShopCloseButtonClicked; and the coroutine LoadUI(bundle, asset).
#include "Assets/kit/Delegate.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdint>

namespace Game {

struct PlayerDataManager;
struct PopupUIManager;
struct TweenPosition;
struct UIAtlas;
struct UICupClassScrollManager;
struct UICupDetailScrollManager;
struct UILabel;

namespace CupFrame {

// Each of the three looked up only while it is unknown.
void FindShared(PopupUIManager*& popup, PlayerDataManager*& player, ShopUIManager*& shop);
// The handler kept and added to the back key when the key's handler is there.
void AddBackKey(OnBackKeyEvent*& kept, OnBackKeyEvent* handler);
void AddShopHandlers(ShopUIManager& shop, ShopBuyItemResult*& keptResult, ShopBuyItemResult* result,
                     ShopCloseButtnClicked*& keptClose, ShopCloseButtnClicked* close);
// The back key's and the shop's handlers taken off, the shop's only while it still stands.
void RemoveBackKeyAndShop(ShopUIManager* shop, OnBackKeyEvent*& backKey, ShopBuyItemResult*& result,
                          ShopCloseButtnClicked*& close);
// The one-button error pop-up of a result code; with isBack its OK leads back to the cup screen.
void ShowError(PopupUIManager* popup, int32_t resultCode, bool isBack, Orvex::ScriptBehaviourLayout* over);
// The previous panel removed, named by the screen's atlas.
void DestroyBeforeMenu(UIAtlas* atlas);

UICupClassScrollManager* ClassListIn(const OrvexEngine::GameObject& view);
UICupDetailScrollManager* DetailListIn(const OrvexEngine::GameObject& view);
// The subtitle placed 10 units right of the title's end.
void PlaceSubtitle(UILabel* title, UILabel* subtitle);

// The copy's ground shown and both slid in, the list after the delay on its own curve; the list's
// slide, whose end the screen may wait for.
TweenPosition* SlideDetailIn(const OrvexEngine::GameObject& dummyParent, const OrvexEngine::GameObject& detailView,
                             const OrvexEngine::AnimationCurve& listCurve, float delay);
// Both slid out and the copy faded, after which the screen's DestroyDummyAndDetailItem runs; false
// when the copy has no fade, and the screen destroys them at once.
bool SlideDetailOut(Orvex::ScriptBehaviourLayout& screen, const OrvexEngine::GameObject& dummyParent,
                    const OrvexEngine::GameObject& detailView, float delay);
void DropClone(OrvexEngine::GameObject& clone);
void ClearDetailList(const OrvexEngine::GameObject& detailView);

template <typename Screen>
void Subscribe(Screen& screen) {
    screen.m_popupSubscription.Subscribe(screen.popupUIManager, &screen, &Screen::OnOkBtn, &Screen::OnCloseBtn,
                                         &Screen::OnLeftBtn, &Screen::OnRightBtn);
    if (screen.m_onBackKey == nullptr)
        AddBackKey(screen.m_onBackKey, MakeDelegate<OnBackKeyEvent>(&screen, &Screen::OnBackKey));
    if (Screen::shopUIManager != nullptr && screen.m_onShopResult == nullptr)
        AddShopHandlers(*Screen::shopUIManager, screen.m_onShopResult,
                        MakeDelegate<ShopBuyItemResult>(&screen, &Screen::OnShopResult), screen.m_onShopClose,
                        MakeDelegate<ShopCloseButtnClicked>(&screen, &Screen::ShopCloseButtonClicked));
}

template <typename Screen>
void Unsubscribe(Screen& screen) {
    screen.m_popupSubscription.Unsubscribe();
    RemoveBackKeyAndShop(Screen::shopUIManager, screen.m_onBackKey, screen.m_onShopResult, screen.m_onShopClose);
}

template <typename Screen>
void FindShared(Screen& screen) {
    FindShared(screen.popupUIManager, Screen::playerMgrInstance, Screen::shopUIManager);
}

template <typename Screen>
void StartLoadUI(Screen& screen, const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(&screen).StartCoroutine(
        screen.LoadUI(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName))
            .ToManagedObject());
}

// The trophy shop opened from an open gate, which it closes.
template <typename Screen>
void OpenGemShop(Screen& screen) {
    if (!screen.enableClick)
        return;
    screen.enableClick = false;
    if (Screen::shopUIManager != nullptr)
        Screen::shopUIManager->OpenTrophyShop();
}

// The back key passes an open gate, which it closes, unless the shop is open over the screen.
template <typename Screen>
bool TakeBackKey(Screen& screen) {
    if (!screen.enableClick)
        return false;
    screen.enableClick = false;
    if (Screen::shopUIManager != nullptr && Screen::shopUIManager->isOpenShop) {
        screen.enableClick = true;
        return false;
    }
    return true;
}

// A purchase made or the shop closed: input back and the counts read again.
template <typename Screen>
void AfterShop(Screen& screen) {
    screen.enableClick = true;
    screen.InitPlayerValue();
}

} // namespace CupFrame
} // namespace Game
