// Assets/league_cup/CupFrame.cpp
#include "Assets/league_cup/CupFrame.h"

#include "Assets/data/DataManager.h"
#include "Assets/league_cup/CupTexts.h"
#include "Assets/league_cup/CupWidgets.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"

#include <string>

namespace Game {
namespace CupFrame {
namespace {

// Carries the non-template half of what the cup screens share. A screen first finds the pop-up,
// player data and shop, then subscribes through the header's templates, which call the Add
// functions here and later RemoveBackKeyAndShop with the same kept delegates. While a detail is
// open, SlideDetailIn and SlideDetailOut play the tweens on the copied item and on the detail
// view, and DropClone and ClearDetailList clear away what they showed. State lives in the screen
// and is passed in by reference, and missing objects or components are mostly passed over without
// an error.
template <typename Tween>
Tween* FrameTween(const OrvexEngine::GameObject& object) {
    return object ? object.GetComponent<Tween>() : nullptr;
}

} // namespace

// A search that finds nothing leaves the pointer null, so a later call tries again. The references
// are both input and output: a pointer already set is never replaced.
void FindShared(PopupUIManager*& popup, PlayerDataManager*& player, ShopUIManager*& shop) {
    if (popup == nullptr) {
        const OrvexEngine::GameObject found = OrvexEngine::GameObject::Find("Panel-Popup");
        popup = found ? found.GetComponent<PopupUIManager>() : nullptr;
    }
    if (player == nullptr && DataManager::get_instance() != nullptr)
        player = DataManager::get_instance()->GetPlayerManager();
    if (shop == nullptr) {
        const OrvexEngine::GameObject found = OrvexEngine::GameObject::Find("Panel-Shop");
        shop = found ? found.GetComponent<ShopUIManager>() : nullptr;
    }
}

void AddBackKey(OnBackKeyEvent*& kept, OnBackKeyEvent* handler) {
    BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance();
    // The kept handler stays null here, so the next Subscribe sees no subscription and tries once
    // more.
    if (backKey == nullptr)
        return;
    kept = handler;
    backKey->add_onBackKeyEvent(handler);
}

// Both delegates are kept because removal needs the same objects. Subscribe tests only the result
// handler, so the two must be set and cleared together.
void AddShopHandlers(ShopUIManager& shop, ShopBuyItemResult*& keptResult, ShopBuyItemResult* result,
                     ShopCloseButtnClicked*& keptClose, ShopCloseButtnClicked* close) {
    keptResult = result;
    keptClose = close;
    shop.add_shopBuyItemResult(result);
    shop.add_shopCloseButtnClicked(close);
}

void RemoveBackKeyAndShop(ShopUIManager* shop, OnBackKeyEvent*& backKey, ShopBuyItemResult*& result,
                          ShopCloseButtnClicked*& close) {
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance(); keys != nullptr && backKey != nullptr)
        keys->remove_onBackKeyEvent(backKey);
    // Cleared even when the back key's handler is gone, so a second call does nothing and a later
    // Subscribe starts afresh.
    backKey = nullptr;
    // A pointer that is not null may still refer to a destroyed component, so the object itself is
    // tested before the shop is touched. The result handler speaks for the pair, as they are added
    // together.
    if (shop != nullptr && OrvexEngine::ScriptBehaviour(shop) && result != nullptr) {
        shop->remove_shopBuyItemResult(result);
        shop->remove_shopCloseButtnClicked(close);
    }
    result = nullptr;
    close = nullptr;
}

// The result code is placed into the localized ERROR_CODE text, and isBack changes only the pop-up
// type. With no pop-up manager nothing is shown.
void ShowError(PopupUIManager* popup, int32_t resultCode, bool isBack, Orvex::ScriptBehaviourLayout* over) {
    if (popup != nullptr)
        popup->OpenSinglePopup(
            CupTexts::Localize("ERROR_POPUP_TITLE"),
            CupTexts::Format("ERROR_CODE", {std::to_string(resultCode)}), CupTexts::Localize("OK"),
            isBack ? Common::PopupType::POPUP_ERROR_BACK : Common::PopupType::POPUP_ERROR, over);
}

void DestroyBeforeMenu(UIAtlas* atlas) {
    // The name passed on is that of the atlas's game object, so that object must carry the name
    // the loader knows the panel by.
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlas != nullptr)
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(atlas).gameObject().name());
}

// Null when the view has no child named Grid or when that child lacks the class list component.
// DetailListIn looks for the same child name, so each must be given its own kind of view.
UICupClassScrollManager* ClassListIn(const OrvexEngine::GameObject& view) {
    const OrvexEngine::GameObject grid = UITools::FindChild(view, "Grid");
    return grid ? grid.GetComponent<UICupClassScrollManager>() : nullptr;
}

UICupDetailScrollManager* DetailListIn(const OrvexEngine::GameObject& view) {
    const OrvexEngine::GameObject grid = UITools::FindChild(view, "Grid");
    return grid ? grid.GetComponent<UICupDetailScrollManager>() : nullptr;
}

void PlaceSubtitle(UILabel* title, UILabel* subtitle) {
    if (title == nullptr || subtitle == nullptr)
        return;
    const OrvexEngine::Transform titleAt = OrvexEngine::ScriptBehaviour(title).transform();
    const OrvexEngine::Transform subtitleAt = OrvexEngine::ScriptBehaviour(subtitle).transform();
    OrvexEngine::Vector3 at = subtitleAt.localPosition();
    // A title at x -200 with width 150 puts the subtitle at -200 + 150 + 10 = -40. This takes the
    // title's x as its left edge and both labels as sharing one parent space; y and z are kept.
    at.x = titleAt.localPosition().x + static_cast<float>(title->width) + 10.0f;
    subtitleAt.localPosition(at);
}

TweenPosition* SlideDetailIn(const OrvexEngine::GameObject& dummyParent, const OrvexEngine::GameObject& detailView,
                             const OrvexEngine::AnimationCurve& listCurve, float delay) {
    // SlideDetailOut fades this same object down to 0, so it must be opaque again before the next
    // slide.
    if (UIWidget* ground = dummyParent ? dummyParent.GetComponent<UISprite>() : nullptr)
        ground->set_alpha(1.0f);
    TweenPosition* slide = FrameTween<TweenPosition>(detailView);
    // Set on each opening, since SlideDetailOut leaves its own straight curve on the same tween.
    if (slide != nullptr)
        slide->animationCurve = listCurve;
    // The copy moves at once and the list follows after the delay. On the way out the order is
    // turned round: the list leaves first and the copy waits.
    CupWidgets::PlayFromStart(FrameTween<TweenPosition>(dummyParent), true, 0.0f);
    CupWidgets::PlayFromStart(slide, true, delay);
    return slide;
}

bool SlideDetailOut(Orvex::ScriptBehaviourLayout& screen, const OrvexEngine::GameObject& dummyParent,
                    const OrvexEngine::GameObject& detailView, float delay) {
    CupWidgets::PlayFromStart(FrameTween<TweenPosition>(dummyParent), false, delay);
    if (TweenPosition* slide = FrameTween<TweenPosition>(detailView)) {
        // The line rises from 0 at time 0 to 1 at time 0.3, so it gives 0.5 at 0.15.
        slide->animationCurve = OrvexEngine::AnimationCurve::Linear(0, 0, 0.3f, 1);
        CupWidgets::PlayFromStart(slide, false, 0.0f);
    }
    TweenAlpha* fade = FrameTween<TweenAlpha>(dummyParent);
    // The slides are already running at this point, but with no fade there is no end to wait for,
    // so the caller has to do the clearing itself.
    if (fade == nullptr)
        return false;
    fade->from = 1;
    fade->to = 0;
    CupWidgets::PlayFromStart(fade, true, delay);
    // The method is named by a string, so a screen that uses this must have a
    // DestroyDummyAndDetailItem under exactly that name; the compiler does not check it.
    EventDelegate::Add(fade->onFinished, OrvexEngine::ScriptBehaviour(&screen), "DestroyDummyAndDetailItem", true);
    return true;
}

void DropClone(OrvexEngine::GameObject& clone) {
    if (clone)
        UITools::Destroy(clone);
    // The handle is reset so that a repeated call finds nothing to destroy.
    clone = OrvexEngine::GameObject();
}

void ClearDetailList(const OrvexEngine::GameObject& detailView) {
    const OrvexEngine::GameObject grid = UITools::FindChild(detailView, "Grid");
    if (!grid)
        return;
    const OrvexEngine::Transform at = grid.transform();
    // The count is read once, before anything is removed. Taking child 0 on each pass relies on
    // Destroy detaching the child from the grid straight away.
    for (int32_t count = at.childCount(); count > 0; --count)
        UITools::Destroy(at.GetChild(0).gameObject());
}

} // namespace CupFrame
} // namespace Game
