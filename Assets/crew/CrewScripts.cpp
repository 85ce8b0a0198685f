// Assets/crew/CrewScripts.cpp
#include "Assets/crew/CrewScripts.h"
#include "Assets/crew/InviteRewardDoor.h"
#include "Assets/crew/UICrewSystemChange.h"
#include "Assets/crew/UICrewSystemCrewScrollManager.h"
#include "Assets/crew/UICrewSystemMain.h"
// The crew scout.
#include "Assets/crew/UICrewSystemScout.h"
// The friend screens.
#include "Assets/crew/FriendItemTrigger.h"
#include "Assets/crew/FriendScrollList.h"
#include "Assets/crew/FriendUIManager.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The crew screens, the friend screen and their parts.
#define CREW_CLASSES(X) X(UICrewSystemMain) X(UICrewSystemChange) X(UICrewSystemCrewScrollManager)
// The crew scout.
#define CREW_SCOUT_CLASSES(X) X(UICrewSystemScout)
// The friend screens.
#define FRIEND_CLASSES(X) X(FriendScrollList) X(FriendUIManager) X(FriendItemTrigger)

CREW_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CREW_SCOUT_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
FRIEND_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineCrewScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    CREW_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CREW_SCOUT_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    FRIEND_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterCrewScripts() {
    // The start-up's invitation rewards, answered by the friend data manager.
    InviteRewardDoor::Install();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kCrewAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // The common pop-up and the shop, whose classes the screens' fields name.
    RegisterShopScripts();
    RegisterUICommonScripts();
    domain->RegisterImage("Assembly-Crew", kCrewAssemblyName, &DefineCrewScripts);
}

} // namespace Game
