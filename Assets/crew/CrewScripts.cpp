// Assets/crew/CrewScripts.cpp
#include "Assets/crew/CrewScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The crew screens, the friend screen and their parts.
#define CREW_CLASSES(X)

CREW_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineCrewScripts([[maybe_unused]] Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    (void)nameSpace;
    CREW_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterCrewScripts() {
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
