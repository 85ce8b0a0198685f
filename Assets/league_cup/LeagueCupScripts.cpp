// Assets/league_cup/LeagueCupScripts.cpp
#include "Assets/league_cup/LeagueCupScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
// The league screens' classes.

// The cup screens' classes.

#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The league, amateur league and league history screens and their parts.
#define LEAGUE_CLASSES(X)

// The cup screens and their lists.
#define CUP_CLASSES(X)

LEAGUE_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CUP_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineLeagueCupScripts([[maybe_unused]] Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    (void)nameSpace;
    LEAGUE_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CUP_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterLeagueCupScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kLeagueCupAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // The common pop-up and the shop, whose classes the screens' fields name.
    RegisterShopScripts();
    RegisterUICommonScripts();
    domain->RegisterImage("Assembly-LeagueCup", kLeagueCupAssemblyName, &DefineLeagueCupScripts);
}

} // namespace Game
