/*
 * Describes the shop's managed classes and delegates to the script runtime and registers them as
 * one image. RegisterShopScripts is the way in: it makes sure the assemblies this one leans on are
 * registered, then gives the domain DefineShopScripts as the function that fills the image.
 * Whether that work is still to do is decided by asking the domain for the assembly, not by a flag
 * kept here. The behaviours come from one list macro, expanded once to declare and once to define
 * them, while the delegates and the two data managers are defined by hand.
 */
#include "Assets/shop/ShopScripts.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/shop/GachaScrollList.h"
#include "Assets/shop/GachaTrigger.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/LimitShopUIManager.h"
#include "Assets/shop/PurchaseSubscription.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/shop/RenderQueueModifier.h"
#include "Assets/shop/ShopItemTrigger.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// One list for two uses, so a class added here gets both its declaration and its definition. The
// class still needs its own ORVEX_SCRIPT_CLASS block, as ShopItemTrigger has in its source file.
#define SHOP_CLASSES(X) X(ShopUIManager) X(ShopItemTrigger) X(RenderQueueModifier) X(IABManager) X(GachaAnimationHandler) \
    X(LimitShopUIManager) \
    /* Gacha data and lists */ X(GachaScrollList) X(GachaTrigger) \
    /* Gacha screen */ X(GachaUIManager)

SHOP_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

// The delegate types come before the manager whose event fields hold them. The finalizer matters
// because m_State is a handle to native lists, which ShopDataManager::Finalize releases.
void DefineShopDataManager(Orvex::ManagedImage& image, const char* nameSpace) {
    using S = ShopDataManager;
    DefineClass<ShopItemList, NativeBox>(image, nameSpace, "ShopItemList", Orvex::kManagedTypeSealed);
    DefineDelegate<ShopInfoResultSuccess>(image, nameSpace, "ShopInfoResultSuccess");
    DefineDelegate<SelectCarShopInfoResultSuccess>(image, nameSpace, "SelectCarShopInfoResultSuccess");
    DefineDelegate<BuySlotResultSuccess>(image, nameSpace, "BuySlotResultSuccess");
    DefineClass<S, Orvex::ManagedObject>(image, nameSpace, "ShopDataManager")
        .Field<&S::dataMan>("dataMan")
        .Field<&S::shopInfoResultSuccess>("shopInfoResultSuccess")
        .Field<&S::selectCarShopInfoResultSuccess>("selectCarShopInfoResultSuccess")
        .Field<&S::buySlotResultSuccess>("buySlotResultSuccess")
        .Field<&S::errorResult>("errorResult")
        .Field<&S::m_State>("m_State")
        .Finalizer<&S::Finalize>();
}

// Gacha data and lists
void DefineGachaDataManager(Orvex::ManagedImage& image, const char* nameSpace) {
    using G = GachaDataManager;
    // These types are nested in GachaDataManager in C++, but the image has one flat namespace.
    // Their registered names therefore carry the prefix themselves: G::SequenceDic becomes
    // GachaSequenceDic and G::ErrorResult becomes GachaErrorResult.
    DefineClass<G::SequenceDic, NativeBox>(image, nameSpace, "GachaSequenceDic", Orvex::kManagedTypeSealed);
    DefineDelegate<G::GachaListSuccess>(image, nameSpace, "GachaListSuccess");
    DefineDelegate<G::GachaResultSuccess>(image, nameSpace, "GachaResultSuccess");
    DefineDelegate<G::BuildCardSuccess>(image, nameSpace, "GachaBuildCardSuccess");
    DefineDelegate<G::OverLimitResultSuccess>(image, nameSpace, "GachaOverLimitResultSuccess");
    DefineDelegate<G::ErrorResult>(image, nameSpace, "GachaErrorResult");
    DefineClass<G, Orvex::ManagedObject>(image, nameSpace, "GachaDataManager")
        .Field<&G::dataMan>("dataMan")
        .Field<&G::mIsUniqueCard>("mIsUniqueCard")
        .Field<&G::oldCarMaxLevel>("oldCarMaxLevel")
        .Field<&G::m_State>("m_State")
        .Field<&G::isCoinShopNeedNewBtn>("isCoinShopNeedNewBtn")
        .Field<&G::gachaListSuccess>("gachaListSuccess")
        .Field<&G::gachaResultSuccess>("gachaResultSuccess")
        .Field<&G::buildCardSuccess>("buildCardSuccess")
        .Field<&G::overLimitResultSuccess>("overLimitResultSuccess")
        .Field<&G::errorResult>("errorResult")
        .Finalizer<&G::Finalize>();
}

void DefineShopScripts(Orvex::ManagedImage& image) {
    // The namespace is empty for the whole image, so each name registered below must be unique
    // within it.
    const char* const nameSpace = "";
    DefineDelegate<ShopBuyItemResult>(image, nameSpace, "ShopBuyItemResult");
    DefineDelegate<ShopCloseButtnClicked>(image, nameSpace, "ShopCloseButtnClicked");
    DefineShopDataManager(image, nameSpace);
    // Gacha data and lists
    DefineGachaDataManager(image, nameSpace);
    DefineDelegate<PurchaseItemSuccess>(image, nameSpace, "PurchaseItemSuccess");
    DefineDelegate<PurchaseItemFail>(image, nameSpace, "PurchaseItemFail");
    DefineDelegate<PurchaseItemCancel>(image, nameSpace, "PurchaseItemCancel");
    DefineDelegate<PurchaseItemFinish>(image, nameSpace, "PurchaseItemFinish");
    DefineDelegate<BuyLimiteItemResult>(image, nameSpace, "BuyLimiteItemResult");
    PurchaseSubscription::Define(image, nameSpace);
    // The behaviours come last, when the types their fields use, such as ShopBuyItemResult and the
    // purchase subscription, are already defined.
    SHOP_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

// A repeated call finds the assembly open and goes straight on to the doors.
void RegisterShopScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kShopAssemblyName) == nullptr) {
        // The kit goes first because NativeBox, the base of the boxes defined above, comes from
        // it. The other assemblies are looked up before they are registered, since another part of
        // the program may already have brought them in.
        RegisterKitAssembly();
        if (domain->OpenAssembly(kDataAssemblyName) == nullptr)
            RegisterDataScripts();
        // The screen holds the common parts' countdown clock.
        if (domain->OpenAssembly(kUICommonAssemblyName) == nullptr)
            RegisterUICommonScripts();
        // Gacha data and lists: they ask the garage data manager about cars and cards.
        if (domain->OpenAssembly(kGarageAssemblyName) == nullptr)
            RegisterGarageDataScripts();
        // The image goes by the name without extension, the assembly by the file name that the
        // lookup above asks for.
        domain->RegisterImage("Assembly-Shop", kShopAssemblyName, &DefineShopScripts);
    }
    // The doors stand outside the block, so they are installed on each call, even when the
    // assembly was there before.
    IABManager::InstallDoor();
    LimitShopUIManager::InstallDoor();
    // Gacha data and lists
    GachaDataManager::InstallDoor();
}

} // namespace Game
