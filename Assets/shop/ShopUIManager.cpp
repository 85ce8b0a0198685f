#include "Assets/shop/ShopUIManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <string>

namespace Game {
namespace {

void LogOpen(const std::string& call) {
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(("The shop is asked to open: " + call).c_str()));
}

} // namespace

void ShopUIManager::OpenTrophyShop() {
    LogOpen("OpenTrophyShop");
    CloseShop();
}

void ShopUIManager::OpenPackShop(int16_t itemType) {
    LogOpen("OpenPackShop " + std::to_string(itemType));
    CloseShop();
}

void ShopUIManager::OpenMonthlyPackInfo(int32_t remainDay) {
    LogOpen("OpenMonthlyPackInfo " + std::to_string(remainDay));
    CloseShop();
}

void ShopUIManager::CloseShop() {
    isOpenShop = false;
    InvokeIfSet(shopCloseButtnClicked);
}

ORVEX_SCRIPT_CLASS(ShopUIManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ShopUIManager")
        ORVEX_FIELD(shopBuyItemResult)
        ORVEX_FIELD(shopCloseButtnClicked)
        ORVEX_FIELD(isOpenShop)
        ORVEX_METHOD(add_shopBuyItemResult)
        ORVEX_METHOD(remove_shopBuyItemResult)
        ORVEX_METHOD(add_shopCloseButtnClicked)
        ORVEX_METHOD(remove_shopCloseButtnClicked)
        ORVEX_METHOD(OpenTrophyShop)
        ORVEX_METHOD(OpenPackShop)
        ORVEX_METHOD(OpenMonthlyPackInfo)
        ORVEX_METHOD(CloseShop);
}

} // namespace Game
