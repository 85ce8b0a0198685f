// Assets/league_cup/LeagueCupScripts.cpp
#include "Assets/league_cup/LeagueCupScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
// The league screens' classes.
#include "Assets/league_cup/LeagueRankCloser.h"
#include "Assets/league_cup/UILeague.h"

// The cup screens' classes.
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/CupDetailScrollItemManager.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupHistory.h"
#include "Assets/league_cup/UICupMain.h"

#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The league, amateur league and league history screens and their parts.
#define LEAGUE_CLASSES(X) X(UILeague)

// The cup screens and their lists.
#define CUP_CLASSES(X)                                                                                         \
    X(CupClassScrollItemTriger) X(CupClassScrollItemManager) X(CupDetailScrollItemManager)                     \
    X(UICupClassScrollManager) X(UICupDetailScrollManager) X(UICupMain) X(UICupHistory)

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
    // The ranking screens opened over a league screen hand it its input back through this door.
    LeagueRankCloser::Install();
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
