// Assets/clan/ClanScripts.cpp
#include "Assets/clan/ClanScripts.h"

#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/clan/UIClanTimeLineTable.h"
// Frame, main screen, chest, no-clan, creation and search.
#include "Assets/clan/ClanScreenLayout.h"
#include "Assets/clan/UIClanAniEventReceiver.h"
#include "Assets/clan/UIClanAtlasLoader.h"
#include "Assets/clan/UIClanCreate.h"
#include "Assets/clan/UIClanRanking.h"
#include "Assets/clan/UIClanRankingGrid.h"
#include "Assets/clan/UIClanRecommend.h"
#include "Assets/clan/UIClanDailyReward.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/clan/UINonClanner.h"
// Ranking, pop-ups, members, management and timeline.
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanManage.h"
#include "Assets/clan/UIClanMember.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/clan/UIClanReqJoinTrigger.h"
#include "Assets/clan/UIClanTimeLine.h"
// The clan match and practice screens.
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/clan/UIClanRace.h"
// The clan match detail and results.
#include "Assets/clan/UIClanDetail.h"
#include "Assets/clan/UIClanLastResult.h"
#include "Assets/clan/UIClanResultPopup.h"
// The clan missions.
#include "Assets/clan/ClanMissionItemTrigger.h"
#include "Assets/clan/ClanMissionScrollList.h"
#include "Assets/clan/UIClanMissionMain.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

#define CLAN_CLASSES(X) X(UIClanTimeLineTable) X(UIClanInfoPopup)
// Frame, main screen, chest, no-clan, creation and search.
#define CLAN_MAIN_CLASSES(X) X(UIClanAtlasLoader) X(UIClanAniEventReceiver) X(ClanScreenLayout) X(UINonClanner) X(UIClanner) X(UIClanDailyReward) X(UIClanCreate) X(UIClanRankingGrid) X(UIClanRanking) X(UIClanRecommend)
// Ranking, pop-ups, members, management and timeline.
#define CLAN_MEMBER_CLASSES(X) X(UIClanTimeLine) X(UIClanInvitePopup) X(UIClanMemberManage) X(UIClanManage) X(UIClanMember) X(UIClanReqJoinTrigger)
// The clan match and practice screens.
#define CLAN_MATCH_CLASSES(X) X(UIClanRace) X(UIClanPracticeRace)
// The clan match detail and results.
#define CLAN_RESULT_CLASSES(X) X(UIClanDetail) X(UIClanLastResult) X(UIClanResultPopup)
// The clan missions.
#define CLAN_MISSION_CLASSES(X) X(ClanMissionScrollList) X(ClanMissionItemTrigger) X(UIClanMissionMain)

CLAN_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CLAN_MAIN_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CLAN_MEMBER_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CLAN_MATCH_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CLAN_RESULT_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
CLAN_MISSION_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

void DefineClanScripts(Orvex::ManagedImage& image) {
    const char* const nameSpace = "";
    DefineClass<ClanInfoBox, NativeBox>(image, nameSpace, "ClanInfoBox", Orvex::kManagedTypeSealed);
    CLAN_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CLAN_MAIN_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CLAN_MEMBER_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CLAN_MATCH_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CLAN_RESULT_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    CLAN_MISSION_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterClanScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kClanAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    // The common pop-up, whose handlers the screens hold.
    RegisterUICommonScripts();
    domain->RegisterImage("Assembly-Clan", kClanAssemblyName, &DefineClanScripts);
}

} // namespace Game
