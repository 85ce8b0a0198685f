#include "Assets/lobby/UIMain.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/LobbyWidgets.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui_common/RemainTimeClockManager.h"

#include <string>

namespace Game {
namespace {

using LobbyWidgets::ChildWidget;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

constexpr int32_t kStarterPackOffer = 1;
constexpr int32_t kMonthlyPackOffer = 2;
constexpr int32_t kMonthlyPackBought = 3;
constexpr int32_t kPackForms = 3;
constexpr int16_t kStarterPackItem = 1001;
constexpr int16_t kMonthlyPackItem = 1010;
constexpr float kTrophyButtonSeconds = 0.1f;

OrvexEngine::GameObject PackForm(ArrayOf<OrvexEngine::GameObject>* forms, int32_t index) {
    return forms != nullptr && index < static_cast<int32_t>(forms->end() - forms->begin()) ? forms->begin()[index]
                                                                            : OrvexEngine::GameObject();
}

bool InTutorial() {
    const DataStore* store = DataManager::GetStore();
    return store == nullptr || store->tutorial != 0;
}

} // namespace

void UIMain::RefreshPackInfo() {
    ClosePackClock();
    for (int32_t form = 0; form < kPackForms; ++form)
        Show(PackForm(packItemObject, form), form == packType - 1);
    if (packType == kMonthlyPackBought)
        ShowMonthlyPack(true);
    else if (packType == kMonthlyPackOffer)
        ShowMonthlyPack(false);
    else if (packType == kStarterPackOffer)
        ShowStarterPack();
}

void UIMain::ShowStarterPack() {
    mRemainSandClock = ChildWidget<RemainTimeClockManager>(PackForm(packItemObject, 0), "TimeIcon");
    if (mRemainSandClock == nullptr)
        return;
    m_onPackEventClose = MakeDelegate<CloseTimeEvent>(this, &UIMain::PackEventClose);
    mRemainSandClock->add_closeTimeEvent(m_onPackEventClose);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        mRemainSandClock->StartRemainClockAnimation(packExpiredTime, true).ToManagedObject());
}

void UIMain::ShowMonthlyPack(bool isBuy) {
    GameManager::isShowStarterPack = false;
    if (isBuy)
        SetLabel(ChildWidget<UILabel>(PackForm(packItemObject, 2), "Label-Day"), std::to_string(packRemainTime));
}

void UIMain::ShowStarterPackForce() {
    const bool force = packType == kStarterPackOffer && GameManager::isShowStarterPack && !InTutorial();
    if (force)
        GameManager::isShowStarterPack = false;
    enableClick = true;
    if (force)
        BuyStarterPack();
}

void UIMain::PackEventClose() {
    ClosePackClock();
    packType = kMonthlyPackOffer;
    Show(PackForm(packItemObject, 0), false);
    Show(PackForm(packItemObject, 1), true);
    Show(PackForm(packItemObject, 2), false);
}

void UIMain::UnsubscribePackClock() {
    if (mRemainSandClock != nullptr && OrvexEngine::ScriptBehaviour(mRemainSandClock))
        mRemainSandClock->remove_closeTimeEvent(m_onPackEventClose);
    m_onPackEventClose = nullptr;
}

void UIMain::ClosePackClock() {
    if (mRemainSandClock == nullptr)
        return;
    // Unsubscribed first, so that closing the old clock does not switch the banner.
    UnsubscribePackClock();
    if (OrvexEngine::ScriptBehaviour(mRemainSandClock))
        mRemainSandClock->CloseTimeObject();
    mRemainSandClock = nullptr;
}

void UIMain::OpenPackWindow(int16_t itemType) {
    if (!enableClick)
        return;
    enableClick = false;
    mIsBuyPack = true;
    if (shopUIManager != nullptr)
        shopUIManager->OpenPackShop(itemType);
}

void UIMain::BuyStarterPack() {
    OpenPackWindow(kStarterPackItem);
}

void UIMain::BuyMonthlyPack() {
    OpenPackWindow(kMonthlyPackItem);
}

void UIMain::GetMonthlyPack() {
    if (!enableClick)
        return;
    enableClick = false;
    if (shopUIManager != nullptr)
        shopUIManager->OpenMonthlyPackInfo(packRemainTime);
}

void UIMain::OpenGemShop() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIMain::TrophyButtonEffect>(*this);
}

Orvex::ManagedCoroutine UIMain::TrophyButtonEffect() {
    co_yield WaitForSeconds(kTrophyButtonSeconds);
    mIsBuyPack = false;
    if (shopUIManager != nullptr)
        shopUIManager->OpenTrophyShop();
}

void UIMain::ShopBuyCompleted() {
    if (!mIsBuyPack) {
        RefreshPlayerInfo();
        return;
    }
    mIsBuyPack = false;
    // The polling calls back only while the screen lives.
    RequestMainEventPolling([this](int32_t dailyRewardCnt, const brask::protocol::game_item_info* reward,
                                   int32_t result) { OnMainEventPolling(dailyRewardCnt, reward, result); });
}

void UIMain::ShopCloseButtonClicked() {
    RefreshPlayerInfo();
    enableClick = true;
}

void UIMain::OnShopResult() {
    enableClick = true;
    RefreshPlayerInfo();
}

} // namespace Game
