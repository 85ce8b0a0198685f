/*
 * Makes the lobby's script classes and delegate types known to the managed domain, together with
 * the assemblies they depend on. RegisterLobbyScripts first installs the objects through which
 * other areas reach the lobby, then registers the other assemblies, and last hands the domain
 * DefineLobbyScripts as the function that fills the lobby's own image. The installing steps run on
 * every call, the registrations only while the domain does not yet have the lobby's assembly.
 */
#include "Assets/lobby/LobbyScripts.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/crew/CrewScripts.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/lobby/AchieveUIManager.h"
#include "Assets/lobby/GameOptionsUIManager.h"
#include "Assets/lobby/MessageCarEffectCloser.h"
#include "Assets/lobby/MessageItemTrigger.h"
#include "Assets/lobby/MessageScrollList.h"
#include "Assets/lobby/MessageUIManager.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/lobby/UIRealTimeNotificationManager.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

// The one list of the lobby's script classes, expanded once to declare them and once to define
// them. A class added here gets both, and needs its ORVEX_SCRIPT_CLASS body in some source.
#define LOBBY_CLASSES(X)                                                                                     \
    X(UIMain) X(UIMainTimeLine) X(AchieveTrigger) X(AchieveScrollList) X(AchieveUIManager)                   \
    X(UIRealTimeNotificationManager) X(GameOptionsUIManager) X(MessageItemTrigger) X(MessageScrollList)      \
    X(MessageUIManager)

LOBBY_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineLobbyScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    // The delegate types come ahead of the classes, whose fields use them, as
    // GameOptionsUIManager's changePlayerInfo does.
    DefineDelegate<AchieveListResultSuccess>(image, nameSpace, "AchieveListResultSuccess");
    DefineDelegate<AchieveGetResultSuccess>(image, nameSpace, "AchieveGetResultSuccess");
    DefineDelegate<ScrollListComplete>(image, nameSpace, "ScrollListComplete");
    DefineDelegate<ChangePlayerInfo>(image, nameSpace, "ChangePlayerInfo");
    DefineDelegate<CloseGameOptionPopup>(image, nameSpace, "CloseGameOptionPopup");
    LOBBY_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterLobbyScripts() {
    // Before the data store wakes, which keeps the achievement manager it finds then.
    Orvex::InstallModuleInterface<IAchieveDataManager>(AchieveDataManager::get_instance());
    InstallGameOptionsDoor();
    MessageUIManager::InstallClanInfoPopupOwner();
    MessageCarEffectCloser::Install();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // An assembly that opens was registered by an earlier call, so everything below is skipped and
    // no image is registered twice.
    if (domain->OpenAssembly(kLobbyAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // The common pop-up and the shop, whose classes the screen's fields name.
    RegisterRaceResultScripts();
    RegisterShopScripts();
    RegisterUICommonScripts();
    RegisterClanScripts();
    // The garage, which the lobby's garage button and the stage screens open by name.
    RegisterGarageScreenScripts();
    RegisterMissionScripts();
    RegisterLeagueCupScripts();
    RegisterCrewScripts();
    domain->RegisterImage("Assembly-Lobby", kLobbyAssemblyName, &DefineLobbyScripts);
}

} // namespace Game
