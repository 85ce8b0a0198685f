#include "Assets/shop/ShopScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/ShopUIManager.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

#define SHOP_CLASSES(X) X(ShopUIManager) X(IABManager)

SHOP_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineShopScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    DefineDelegate<ShopBuyItemResult>(image, nameSpace, "ShopBuyItemResult");
    DefineDelegate<ShopCloseButtnClicked>(image, nameSpace, "ShopCloseButtnClicked");
    DefineDelegate<PurchaseItemSuccess>(image, nameSpace, "PurchaseItemSuccess");
    DefineDelegate<PurchaseItemFail>(image, nameSpace, "PurchaseItemFail");
    DefineDelegate<PurchaseItemCancel>(image, nameSpace, "PurchaseItemCancel");
    DefineDelegate<PurchaseItemFinish>(image, nameSpace, "PurchaseItemFinish");
    SHOP_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterShopScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kShopAssemblyName) == nullptr) {
        RegisterKitAssembly();
        domain->RegisterImage("Assembly-Shop", kShopAssemblyName, &DefineShopScripts);
    }
    IABManager::InstallDoor();
}

} // namespace Game
