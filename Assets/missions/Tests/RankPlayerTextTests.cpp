// Assets/missions/Tests/RankPlayerTextTests.cpp: what the ranking screens show of other players
// (a ranked row's nickname and country, a profile's nickname and clan) drawn as the players typed
// it, a colour tag and all, never read as the kit's markup.
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/ui/Tests/PrintedText.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"
#include "Tools/GameServer/RankingAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using Ranking = Orvex::RankingAnswers;

constexpr int64_t kSignedInPlayer = 0x0000000280000007LL;

TEST(RankPlayerText, EachNameShowsItsTagsAsTyped) {
    MissionScene scene;
    MissionStageRoad road{scene};
    LobbyScene& lobby = scene.Lobby();
    // The first of the ranked players named, placed and in a clan with tags.
    std::vector<Ranking::Player> players = Ranking::SeededPlayers();
    players[0].nickname = kTaggedNameUTF16;
    players[0].country = kTaggedNameUTF16;
    players[0].clanName = kTaggedNameUTF16;
    lobby.Peer().Ranking().SetPlayers(players);
    Ranking::Player own;
    own.playerNo = kSignedInPlayer;
    own.nickname = u"Racer";
    lobby.Peer().Ranking().SetSignedIn(own, 4);

    ASSERT_TRUE(road.EnterStage({1}));
    AuthConnector::playerID = kSignedInPlayer;
    lobby.AddScreenPrefab("prefabs/uiworldrank/missionworldrank", &Orvex::AddMissionWorldRankScreenPrefab);
    ASSERT_TRUE(LobbyScene::Click(road.Stage()->m_goWorldRanking));
    const auto ranking = [&]() -> UIMissionWorldRank* {
        const GameObject object = lobby.Find("MissionWorldRank(Clone)");
        return object ? object.GetComponent<UIMissionWorldRank>() : nullptr;
    };
    ASSERT_TRUE(lobby.RunUntil([&] { return ranking() != nullptr && ranking()->enableClick; }));
    const RankingScrollList* list = RankingScrollList::Of(UITools::FindChild(ranking()->m_goTopRankScrollView, "Grid"));
    ASSERT_TRUE(list != nullptr && UIList::Count(list->mScrollList) > 0);
    const GameObject first = UIList::At(list->mScrollList, 0);

    // The profile the first row's tap asks for.
    const GameObject popupObject = lobby.Find(UIUserInfoPopupManager::kObjectName);
    UIUserInfoPopupManager* popup = popupObject ? popupObject.GetComponent<UIUserInfoPopupManager>() : nullptr;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(LobbyScene::Click(first));
    ASSERT_TRUE(lobby.RunUntil([&] { return popup->IsActivated() && popup->clickEnable; }));

    const struct {
        GameObject parent;
        const char* path;
    } cases[] = {
        {first, "Label-NickName"},
        {first, "Label_country"},
        {popupObject, "UserInfo/BaseInfo/Label_nick"},
        {popupObject, "UserInfo/ClanInfo/Label_clan_name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintedText(UITools::FindChildComponent<UILabel>(c.parent, c.path)), kTaggedName) << c.path;

    if (const GameObject screen = lobby.Find("MissionWorldRank(Clone)"))
        OrvexEngine::Object::DestroyImmediate(screen);
    road.DestroyScreens();
    AuthConnector::playerID = 0;
}

} // namespace
} // namespace Game
