#include "Assets/shop/ShopScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/IABManager.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

#define SHOP_CLASSES(X) X(ShopUIManager)

SHOP_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

// The store's calls the start-up makes, in their least form until the shop's store and coin shop
// are built: the start-up's own, now installed by the area that owns them.
IABManager g_Store;
CoinShopRequests g_CoinShop;

void DefineShopScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    DefineDelegate<ShopBuyItemResult>(image, nameSpace, "ShopBuyItemResult");
    DefineDelegate<ShopCloseButtnClicked>(image, nameSpace, "ShopCloseButtnClicked");
    SHOP_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterShopScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kShopAssemblyName) == nullptr) {
        RegisterKitAssembly();
        domain->RegisterImage("Assembly-Shop", kShopAssemblyName, &DefineShopScripts);
    }
    Orvex::InstallAreaDoor<IABManager>("OrvexShop", "IABManager", &g_Store);
    Orvex::InstallAreaDoor<CoinShopRequests>("OrvexShop", "CoinShopRequests", &g_CoinShop);
}

} // namespace Game
