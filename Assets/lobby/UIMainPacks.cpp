/*
 * Defines UIMain's pack and shop handlers with empty bodies, so a call to one changes no state;
 * TrophyButtonEffect is a coroutine that ends without yielding once.
 */
#include "Assets/lobby/UIMain.h"

namespace Game {

void UIMain::RefreshPackInfo() {}

void UIMain::ShowStarterPack() {}

void UIMain::ShowMonthlyPack(bool) {}

void UIMain::ShowStarterPackForce() {}

void UIMain::PackEventClose() {}

void UIMain::BuyStarterPack() {}

void UIMain::BuyMonthlyPack() {}

void UIMain::GetMonthlyPack() {}

void UIMain::OpenGemShop() {}

Orvex::ManagedCoroutine UIMain::TrophyButtonEffect() {
    co_return;
}

void UIMain::ShopBuyCompleted() {}

void UIMain::ShopCloseButtonClicked() {}

void UIMain::OnShopResult() {}

} // namespace Game
