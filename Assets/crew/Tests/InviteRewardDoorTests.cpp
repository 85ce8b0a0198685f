// Assets/crew/Tests/InviteRewardDoorTests.cpp: the start-up's invitation-reward step through the
// door the crew area fills, against the loopback peer's reward rules.
#include "Assets/crew/CrewScripts.h"
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/protocol/account/game_invite_gift_reward_table_info.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

int32_t RequestRules(CrewScene& scene) {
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
    const FriendDataManager& friends = FriendDataManager::instance();
    EXPECT_EQ(friends.inviteChannelList, (std::vector<int16_t>{891, 897, 896}));
    EXPECT_EQ(friends.rewardPerInviteFriend, 100);
    ASSERT_NE(friends.inviteGiftDictionary, nullptr);
    EXPECT_EQ(friends.inviteGiftDictionary->GetRewardTable().Count(), 2u);
    EXPECT_TRUE(GameManager::isEnableInviteFriend);

    scene.Lobby().Peer().Tables().SetInviteRewards({{390, 0}}, {});
    ASSERT_EQ(RequestRules(scene), 1);
    EXPECT_TRUE(friends.inviteChannelList.empty());
    EXPECT_FALSE(GameManager::isEnableInviteFriend);
    FriendDataManager::instance().Reset();
}

} // namespace
} // namespace Game
