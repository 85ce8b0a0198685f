// The hub's invite-list answers as the friend data raises them to the screens' kit delegates: whether
// the list names a player not listed before, and a failure's status narrowed to 32 bits.
#include "Assets/data/FriendDataManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

Json Player(const char* id, const char* nickName) {
    return {{"user_id", id}, {"channel", "sms"}, {"nick_name", nickName}};
}

class FriendDataInviteListTest : public testing::Test {
protected:
    FriendDataInviteListTest() {
        std::vector<bool>* loaded = &m_Loaded;
        std::vector<int32_t>* failed = &m_Failed;
        AddHandler(Friends().loadInvitePlayerMirvenHub,
                   MakeDelegate<LoadInvitePlayerMirvenHub>([loaded](bool isNew) { loaded->push_back(isNew); }));
        AddHandler(Friends().failLoadInvitePlayer,
                   MakeDelegate<FailLoadInvitePlayer>([failed](int32_t status) { failed->push_back(status); }));
    }
    ~FriendDataInviteListTest() override { Friends().Reset(); }
    static FriendDataManager& Friends() { return FriendDataManager::instance(); }

    std::vector<bool> m_Loaded;
    std::vector<int32_t> m_Failed;
};

TEST_F(FriendDataInviteListTest, AnswerTellsWhetherItNamesANewPlayer) {
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann")}));
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann")}));
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann"), Player("12", "Bob")}));
    // A player whose id reads as its nickname is not one to invite.
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann"), Player("12", "Bob"), Player("13", "13")}));
    Friends().LoadInviteListComplete(Json::array());
    EXPECT_EQ(m_Loaded, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_TRUE(m_Failed.empty());
}

TEST_F(FriendDataInviteListTest, FailureRaisesTheStatusLow32Bits) {
    Friends().LoadFriendListFail(0x100000191LL);
    EXPECT_EQ(m_Failed, (std::vector<int32_t>{0x191}));
    EXPECT_TRUE(m_Loaded.empty());
}

} // namespace
} // namespace Game
