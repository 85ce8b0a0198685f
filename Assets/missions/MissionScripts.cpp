// Assets/missions/MissionScripts.cpp
#include "Assets/missions/MissionScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/missions/MissionAnimationHandler.h"
#include "Assets/missions/MissionStageGachaOpener.h"
#include "Assets/missions/MissionStageItemManager.h"
#include "Assets/missions/NewStageOpenAnimationHandler.h"
#include "Assets/missions/SPMRewardGoodsAniHandler.h"
#include "Assets/missions/SPMRewardOpenAniHandler.h"
#include "Assets/missions/SPMTrophycheckAnimationHandler.h"
#include "Assets/missions/SPMUnCheckAnimationHandler.h"
#include "Assets/missions/StageRewardPopupTrigger.h"
#include "Assets/missions/UIMission.h"
#include "Assets/missions/UIMissionStage.h"
// Special missions and practice.

// World rankings.
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/missions/WorldRankScreens.h"

#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The mission map and its parts.
#define MISSION_MAP_CLASSES(X)                                                                               \
    X(MissionAnimationHandler) X(NewStageOpenAnimationHandler) X(SPMRewardGoodsAniHandler)                   \
    X(SPMRewardOpenAniHandler) X(SPMTrophycheckAnimationHandler) X(SPMUnCheckAnimationHandler)               \
    X(StageRewardPopupTrigger) X(UIMission)
// The mission stage screen and its parts.
#define MISSION_STAGE_CLASSES(X) X(MissionStageItemManager) X(UIMissionStage)
// Special missions and practice.
#define SPECIAL_MISSION_CLASSES(X)
// World rankings.
#define WORLD_RANK_CLASSES(X)                                                                                \
    X(RankingScrollList) X(UserDetailInfoScrollItemTrigger) X(UIUserInfoPopupManager) X(WorldRankScreenLayout)     \
    X(UILeagueWorldRank) X(UIMissionWorldRank) X(UILeagueSeasonRank) X(UIToggleLabel) X(UIMissionSimpleWorldRank)

MISSION_MAP_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
MISSION_STAGE_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
SPECIAL_MISSION_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
WORLD_RANK_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineMissionScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    MISSION_MAP_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    MISSION_STAGE_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    SPECIAL_MISSION_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    WORLD_RANK_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterMissionScripts() {
    // The gacha opened for a card over the stage screen finds it through the shop's door.
    MissionStageGachaOpener::Install();
    // The result page's ranking lists are the ones built here.
    RankingScrollList::InstallDoor();
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kMissionsAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // The common pop-up and the shop, whose classes the screens' fields name.
    RegisterShopScripts();
    RegisterUICommonScripts();
    domain->RegisterImage("Assembly-Missions", kMissionsAssemblyName, &DefineMissionScripts);
}

} // namespace Game
