/*
 * Builds the prefabs of the main menu's screens and pop-ups and registers them as resources. A
 * single table pairs each resource path with the root object its builder returns, and a loop then
 * registers the rows in order. All the builders add to the same DemoContent and share one
 * contract: a root object on success, null on failure. The whole table is filled before the first
 * registration, so building and registering are two separate passes, and a null found in the
 * second pass ends it with false.
 */
#include "Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h"

#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/AchievementPrefabs.h"
#include "Tools/ContentBuilder/GameContent/CarAnimationPrefab.h"
#include "Tools/ContentBuilder/GameContent/CarCollectionPrefab.h"
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyScreen.h"
#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/MissionPrefabs.h"
#include "Tools/ContentBuilder/GameContent/MissionStagePrefab.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
// Special missions and practice
#include "Tools/ContentBuilder/GameContent/PracticePrefab.h"
#include "Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h"

// World rankings
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"

// The league screens
#include "Tools/ContentBuilder/GameContent/LeaguePrefab.h"
#include "Tools/ContentBuilder/GameContent/LeagueHistoryPrefabs.h"

// The cup screens
#include "Tools/ContentBuilder/GameContent/CupPrefabs.h"

// The clan screens: frame, main screen, chest, no-clan, creation and search
#include "Tools/ContentBuilder/GameContent/ClanPrefabs.h"

// The clan screens: ranking, pop-ups, members, management and timeline
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.h"

// The crew and friend screens
#include "Tools/ContentBuilder/GameContent/CrewPrefabs.h"

// The clan match and practice screens
#include "Tools/ContentBuilder/GameContent/ClanRacePrefabs.h"

// The clan match detail and results
#include "Tools/ContentBuilder/GameContent/ClanResultPrefabs.h"

// The clan missions
#include "Tools/ContentBuilder/GameContent/ClanMissionPrefabs.h"

// The crew scout
#include "Tools/ContentBuilder/GameContent/CrewScoutPrefab.h"

// The friend screens
#include "Tools/ContentBuilder/GameContent/FriendPrefabs.h"


namespace Orvex {

// A false result doesn't mean that nothing was registered. If the third row, the mission screen,
// came back null, the lobby and its timeline would already be among the resources and the rows
// after it would not. Nothing is taken back here, neither the registered entries nor the objects
// built in the content, so a caller should treat both as incomplete after a failure.
bool AddMenuScreenPrefabs(DemoContent& prefabs, ResourceManager& resources) {
    // The builders run while this table is initialised. Braced initialisers are evaluated from
    // first to last, so the lobby is built first and the friend screen last, and reordering the
    // rows changes the order in which objects are added to the content. A null from one builder
    // doesn't stop those below it; it is noticed only in the loop.
    const struct {
        // The key the prefab is registered under. The paths here are all lower case, start with
        // "prefabs/" and differ from row to row; a new row should keep to that.
        const char* resource;
        // The root object the builder returned, or null when it failed. It is held only until the
        // loop has read its instance ID.
        GameObject* prefab;
    } screens[] = {{"prefabs/uimain/main", AddLobbyScreenPrefab(prefabs)},
                   {"prefabs/uimain/maintimeline", AddLobbyTimeLinePrefab(prefabs)},
                   {"prefabs/uimission/mission", AddMissionScreenPrefab(prefabs)},
                   {"prefabs/uimission/missionstage", AddMissionStageScreenPrefab(prefabs)},
                   {"prefabs/uiachievement/achievement", AddAchievementScreenPrefab(prefabs)},
                   {"prefabs/message/message", AddMessageScreenPrefab(prefabs)},
                   {"prefabs/uiclan/claninfopopup", AddClanInfoPopupPrefab(prefabs)},
                   {"prefabs/uidualgarage/dualgarage", AddGarageScreenPrefab(prefabs)},
                   // Car collection and car reveal
                   {"prefabs/uicarcollection/carcollection", AddCarCollectionScreenPrefab(prefabs)},
                   {"prefabs/uicaranimation/caranimation", AddCarAnimationScreenPrefab(prefabs)},

                   // The gacha screen
                   {"prefabs/uigacha/gacha", AddGachaScreenPrefab(prefabs)},

                   // Special missions and practice
                   {"prefabs/uimission/uispecialmissionmain", AddSpecialMissionScreenPrefab(prefabs)},
                   {"prefabs/uipractice/practice", AddPracticeScreenPrefab(prefabs)},

                   // World rankings
                   {"prefabs/uiworldrank/leagueworldrank", AddLeagueWorldRankScreenPrefab(prefabs)},
                   {"prefabs/uiworldrank/missionworldrank", AddMissionWorldRankScreenPrefab(prefabs)},
                   {"prefabs/uiworldrank/leagueseasonrank", AddLeagueSeasonRankScreenPrefab(prefabs)},

                   // The league screens
                   {"prefabs/uileague/league", AddLeagueScreenPrefab(prefabs)},
                   {"prefabs/uileague/leagueamateur", AddLeagueAmateurScreenPrefab(prefabs)},
                   {"prefabs/uileague/leaguehistory", AddLeagueHistoryScreenPrefab(prefabs)},
                   {"prefabs/uileague/leaguehistorydetail", AddLeagueHistoryDetailScreenPrefab(prefabs)},

                   // The cup screens
                   {"prefabs/uicup/uichallengecup", AddCupMainScreenPrefab(prefabs)},
                   {"prefabs/uicup/uichallengecuphistory", AddCupHistoryScreenPrefab(prefabs)},

                   // The clan screens: frame, main screen, chest, no-clan, creation and search
                   {"prefabs/uiclan/nonclanner", AddNonClannerPrefab(prefabs)},
                   {"prefabs/uiclan/clanner", AddClannerPrefab(prefabs)},
                   {"prefabs/uiclan/clandailyrewardpopup", AddClanDailyRewardPrefab(prefabs)},
                   {"prefabs/uiclan/clancreate", AddClanCreatePrefab(prefabs)},
                   {"prefabs/uiclan/clanranking", AddClanRankingPrefab(prefabs)},
                   {"prefabs/uiclan/clanrecommend", AddClanRecommendPrefab(prefabs)},

                   // The clan screens: ranking, pop-ups, members, management and timeline
                   {"prefabs/uiclan/clantimeline", AddClanTimeLinePrefab(prefabs)},
                   {"prefabs/uiclan/claninvitepopup", AddClanInvitePopupPrefab(prefabs)},
                   {"prefabs/uiclan/clanmembermanagepopup", AddClanMemberManagePrefab(prefabs)},
                   {"prefabs/uiclan/clanmanage", AddClanManagePrefab(prefabs)},
                   {"prefabs/uiclan/clanmember", AddClanMemberPrefab(prefabs)},

                   // The crew and friend screens
                   {"prefabs/uicrewsystem/crewsystemmain", AddCrewMainScreenPrefab(prefabs)},
                   {"prefabs/uicrewsystem/crewsystemchange", AddCrewChangeScreenPrefab(prefabs)},

                   // The clan match and practice screens
                   {"prefabs/uiclan/clanrace", AddClanRacePrefab(prefabs)},
                   {"prefabs/uiclan/practicerace", AddClanPracticeRacePrefab(prefabs)},

                   // The clan match detail and results
                   {"prefabs/uiclan/clanlastresult", AddClanLastResultPrefab(prefabs)},
                   {"prefabs/uiclan/clandetail", AddClanDetailPrefab(prefabs)},
                   {"prefabs/uiclan/clanresultpopup", AddClanResultPopupPrefab(prefabs)},

                   // The clan missions
                   {"prefabs/uiclanmission/clanmission", AddClanMissionPrefab(prefabs)},

                   // The crew scout
                   {"prefabs/uicrewsystem/crewsystemscout", AddCrewScoutScreenPrefab(prefabs)},

                   // The friend screens
                   {"prefabs/uifriend/friend", AddFriendScreenPrefab(prefabs)},

    };
    // The table's length comes from its rows, so a new screen needs just its row and its builder's
    // header, with no count to update.
    for (const auto& screen : screens) {
        // The test must come before the registration, which reads the instance ID through this
        // pointer.
        if (screen.prefab == nullptr)
            return false;
        // The resource refers to the prefab by instance ID through a PPtr, not by address, so the
        // raw pointer isn't kept past this loop.
        resources.AddResource(screen.resource, PPtr<Object>(screen.prefab->GetInstanceID()));
    }
    // Reached only when every row had a prefab and was registered.
    return true;
}

} // namespace Orvex
