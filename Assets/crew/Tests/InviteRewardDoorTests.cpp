// Assets/crew/Tests/InviteRewardDoorTests.cpp: the start-up's invitation-reward step through the
// door the crew area fills, against the loopback peer's reward rules.
#include "Assets/crew/CrewScripts.h"
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/protocol/account/game_invite_gift_reward_table_info.h"
#include "Assets/protocol/account/player_invite_info.h"
#include "Assets/protocol/account/player_invite_table_info.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Game {
namespace {

// Runs the invitation-reward step once and returns its answer. Zero is kept to mean that nothing
// has come yet, so an answer of 0 is turned into -1: the wait then ends on any answer, and a
// returned 0 means that none arrived.
int32_t RequestRules(CrewScene& scene) {
    // Registration fills the door, so it has to come before the interface is looked up.
    RegisterCrewScripts();
    int32_t result = 0;
    Orvex::GetModuleInterface<InviteRewardRequests>().RequestInviteRewardInfo(
        [&result](int32_t answered) { result = answered == 0 ? -1 : answered; });
    scene.Lobby().RunUntil([&] { return result != 0; });
    return result;
}

TEST(InviteRewardDoor, KeepsTheRulesAndListsTheChannelsOnWithWeChatBeforeWhatsApp) {
    CrewScene scene;
    ASSERT_TRUE(scene.ShowLobby());
    // A channel property of 2 is not on.
    scene.Lobby().Peer().Tables().SetInviteRewards({{390, 100}, {891, 1}, {892, 2}, {896, 1}, {897, 1}},
                                                   {{3, {{315, 100}}}, {5, {{315, 300}}}});
    ASSERT_EQ(RequestRules(scene), 1);
    // The reference is to the one shared instance, so the checks after the second request read its
    // new state through it.
    const FriendDataManager& friends = FriendDataManager::instance();
    EXPECT_EQ(friends.inviteChannelList, (std::vector<int16_t>{891, 897, 896}));
    EXPECT_EQ(friends.rewardPerInviteFriend, 100);
    ASSERT_NE(friends.inviteGiftDictionary, nullptr);
    // Two entries for the steps at 3 and 5 players.
    EXPECT_EQ(friends.inviteGiftDictionary->GetRewardTable().Count(), 2u);
    EXPECT_TRUE(GameManager::isEnableInviteFriend);

    // A second answer must replace the first, not add to it. With no channel on, the three
    // channels listed before have to go and the invitation flag has to fall back to false.
    scene.Lobby().Peer().Tables().SetInviteRewards({{390, 0}}, {});
    ASSERT_EQ(RequestRules(scene), 1);
    EXPECT_TRUE(friends.inviteChannelList.empty());
    EXPECT_FALSE(GameManager::isEnableInviteFriend);
    // The instance is shared by the whole test program, so rules left in it would reach later
    // tests.
    FriendDataManager::instance().Reset();
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST(FriendInviteList, AsksForTheHubsPlayersInTheOrderTheHubAddedThemAndCountsThoseThatJoined) {
    CrewScene scene;
    ASSERT_TRUE(scene.ShowLobby());
    // Seeded in the opposite order to the hub's and without player 20, so that neither the order
    // nor the count can come out right by following the peer.
    scene.Lobby().Peer().Tables().SetInvitedPlayers({{10, u"Ten"}, {30, u"Thirty"}});
    FriendDataManager& friends = FriendDataManager::instance();
    // The array is spelled out because the JSON library otherwise decides by content whether a
    // braced list is an array or an object. The inner lists, made of pairs that start with a
    // string, become the player objects.
    friends.LoadInviteListComplete(nlohmann::ordered_json::array(
        {{{"user_id", "30"}, {"channel", "sh_sms"}, {"nick_name", "a"}},
         {{"user_id", "10"}, {"channel", "sh_line"}, {"nick_name", "b"}},
         {{"user_id", "20"}, {"channel", "sh_kakao"}, {"nick_name", "c"}}}));
    // Every call is recorded instead of setting a flag, so the comparison below also shows that
    // the handler ran just once up to then.
    std::vector<std::pair<int32_t, int32_t>> loaded;
    auto* handler = MakeDelegate<FriendDataManager::LoadFriendListSuccess>(
        [&loaded](int32_t invited, int32_t gifts) { loaded.emplace_back(invited, gifts); });
    AddHandler(friends.loadFriendListSuccess, handler);
    friends.RequestInviteList();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !loaded.empty(); }));
    // The handler holds a reference to a local of this test while the friend data lives on, so it
    // is taken off before the test ends.
    RemoveHandler(friends.loadFriendListSuccess, handler);
    EXPECT_EQ(scene.Lobby().Peer().Tables().GetRequests().back().playerNos, (std::vector<int64_t>{30, 10, 20}));
    // Two of the three players joined, and the gift count is 0 as this test fetches no reward
    // rules.
    EXPECT_EQ(loaded, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    ASSERT_NE(friends.inviteDictionary, nullptr);
    std::vector<std::u16string> names;
    // The dictionary is walked in its own order, which must be that of the hub's list, 30 before
    // 10.
    for (const auto& [key, player] : friends.inviteDictionary->GetInviteTable())
        names.push_back(player->GetTextTable(403));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Thirty", u"Ten"}));
    friends.Reset();
}

} // namespace
} // namespace Game
