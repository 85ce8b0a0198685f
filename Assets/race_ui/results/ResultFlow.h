// Assets/race_ui/results/ResultFlow.h
#pragma once
// What every result screen does the same way: its back-key handler kept while it shows, the click
// gate in front of its buttons' routines, the pressed button, the coin count-up, the run against
// the previous record, and the way back to the main scene.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/race_ui/results/ILimitShopUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UISprite.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace Game::ResultFlow {

// The error pop-up's type (Common.PopupType's POPUP_ERROR).
inline constexpr int32_t kPopupError = 1;

// The screen's OnBackKey registered with the back-key handler; the handler to take off on closing.
template <typename Screen>
OnBackKeyEvent* RegisterBackKey(Screen* screen) {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr)
        return nullptr;
    OnBackKeyEvent* handler = MakeDelegate<OnBackKeyEvent>(screen, &Screen::OnBackKey);
    keys->add_onBackKeyEvent(handler);
    return handler;
}

using ScreenFlow::BackKey;
using ScreenFlow::Gated;
using ScreenFlow::PressThen;

// TransitionRaceToMain, then the screen's back-key handler taken off.
void CloseResultUI(OnBackKeyEvent* onBackKey);

// Buy parts, while the gate is open (it stays open): the main scene opens the parts shop.
template <typename Screen>
void BuyParts(Screen& screen, bool gate) {
    if (!gate)
        return;
    GameManager::isGoPurchaseParts = true;
    screen.CloseResultUI();
}

// The next screen of the chain, the sibling of that name, shown in place of this one; none when
// the frame lacks it.
OrvexEngine::GameObject OpenNextScreen(OrvexEngine::ScriptBehaviour screen, const char* sibling);

// The frame's offer panel "RaceResult(Clone)/UI Root/Camera/Panel-LimitSellerPopup"; none without it.
OrvexEngine::GameObject LimitSellerPanel();

// A failed race's limited offer: the gate closes, the panel is kept in the screen's
// limitShopManager, and once the offer's pop-up is done the screen's Done runs, while the screen
// lives. The screen holds both records.
template <auto Done, typename Screen>
void OpenLimitedOffer(Screen& screen) {
    screen.m_clickEnable = false;
    screen.limitShopManager = LimitSellerPanel();
    const OrvexEngine::ScriptBehaviour self(&screen);
    Orvex::GetModuleInterface<ILimitShopUIManager>().OpenLimiteShop(
        screen.limitShopManager, *screen.Records().limitItemInfo, *screen.Records().limitItemDetailInfo, [self] {
            if (self)
                std::invoke(Done, *static_cast<Screen*>(self.GetLayout()));
        });
}

// Retry's action: the main scene starts the same race again.
template <typename Screen>
void RetryRace(Screen& screen) {
    GameManager::isRaceRetry = true;
    screen.CloseResultUI();
}

// A value counted up on the label a step a frame, the loop sounding on the screen's object, then
// the exact total; a skip that sets the counter to the total ends it at the next step.
Orvex::ManagedCoroutine CountUp(OrvexEngine::GameObject self, UILabel* label, int32_t* counter, const int32_t* total,
                                int32_t step, VuxSoundEffect::EffectName loop);
// The coins, five a frame to the coin loop.
inline Orvex::ManagedCoroutine CountCoins(OrvexEngine::GameObject self, UILabel* label, int32_t* counter,
                                          const int32_t* total) {
    return CountUp(self, label, counter, total, 5, VuxSoundEffect::EffectName::GET_COIN_LOOP);
}

// The key's localized text as a composite format with the texts in its first places.
std::string LocalizeWithTexts(const char* key, std::initializer_list<std::string> values);
// The key's localized text as a composite format with the whole numbers in its first places.
std::string LocalizeWithNumbers(const char* key, std::initializer_list<int32_t> values);
inline std::string LocalizeWithText(const char* key, const std::string& value) {
    return LocalizeWithTexts(key, {value});
}

// The record labels of a run against the previous record, both in milliseconds (0 for none): a
// first run or a faster one is a new record, its difference "-" in color_7; a tie or a slower run
// shows Retry and "+" in color_5. Answers whether it is a new record.
bool CompareRecord(float currentRaceTime, float lastRaceTime, UILabel* lastLabel, UILabel* currentLabel,
                   UILabel* diffLabel, UIWidget* retryButton);

} // namespace Game::ResultFlow
