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

// World rankings

// The league screens

// The cup screens

// The clan screens: frame, main screen, chest, no-clan, creation and search
#include "Tools/ContentBuilder/GameContent/ClanPrefabs.h"

// The clan screens: ranking, pop-ups, members, management and timeline
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.h"

// The crew and friend screens


namespace Orvex {

bool AddMenuScreenPrefabs(DemoContent& prefabs, ResourceManager& resources) {
    const struct {
        const char* resource;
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

                   // World rankings

                   // The league screens

                   // The cup screens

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

    };
    for (const auto& screen : screens) {
        if (screen.prefab == nullptr)
            return false;
        resources.AddResource(screen.resource, PPtr<Object>(screen.prefab->GetInstanceID()));
    }
    return true;
}

} // namespace Orvex
