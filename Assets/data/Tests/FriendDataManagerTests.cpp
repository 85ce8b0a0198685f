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

// Only the id and the nickname vary between entries, as those two decide whether a player counts
// as new. The inner braces are key and value pairs, so the initializer list becomes a JSON object
// rather than an array.
Json Player(const char* id, const char* nickName) {
    return {{"user_id", id}, {"channel", "sms"}, {"nick_name", nickName}};
}

class FriendDataInviteListTest : public testing::Test {
protected:
    // The handlers get the addresses of the two vectors and fill them while a test runs. The
    // manager is one shared instance, so the destructor resets it; its body runs before the
    // members are destroyed, while those addresses are still valid.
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

// Five answers give five results in call order. Id 11 is new the first time (true) and known the
// second (false); adding 12 gives true again; 13 bears its own id as nickname and gives false.
TEST_F(FriendDataInviteListTest, AnswerTellsWhetherItNamesANewPlayer) {
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann")}));
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann")}));
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann"), Player("12", "Bob")}));
    // A player whose id reads as its nickname is not one to invite.
    Friends().LoadInviteListComplete(Json::array({Player("11", "Ann"), Player("12", "Bob"), Player("13", "13")}));
    // An empty list still raises the loaded delegate, with false, so a screen waiting for the
    // answer is told about it.
    Friends().LoadInviteListComplete(Json::array());
    EXPECT_EQ(m_Loaded, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_TRUE(m_Failed.empty());
}

TEST_F(FriendDataInviteListTest, FailureRaisesTheStatusLow32Bits) {
    // 0x100000191 is 2^32 + 0x191. Narrowing to 32 bits drops the upper part and leaves 0x191,
    // which is 401.
    Friends().LoadFriendListFail(0x100000191LL);
    EXPECT_EQ(m_Failed, (std::vector<int32_t>{0x191}));
    EXPECT_TRUE(m_Loaded.empty());
}

} // namespace
} // namespace Game

namespace Game {
namespace {

using Json = nlohmann::ordered_json;
using Page = FriendDataManager::ContactPage;

// The email is an empty string by default, so a contact made without one still has the member in
// its JSON object.
Json Contact(const std::string& name, const std::string& phone, const std::string& email = "") {
    return {{"name", name}, {"phone_number", phone}, {"email", email}};
}

std::vector<size_t> Sizes(const std::vector<Page>& pages) {
    std::vector<size_t> sizes;
    for (const Page& page : pages)
        sizes.push_back(page.size());
    return sizes;
}

struct FriendDataContactsTest : testing::Test {
    // The pages and the invite list live in the shared manager, so each test empties it for the
    // next one.
    ~FriendDataContactsTest() override { Friends().Reset(); }
    static FriendDataManager& Friends() { return FriendDataManager::instance(); }
};

// Eleven contacts make two full pages and a last page of one. Since each has a phone number, both
// lists are cut alike.
TEST_F(FriendDataContactsTest, CutsTheAddressBookIntoPagesOfFive) {
    Json contacts = Json::array();
    for (int i = 0; i < 11; ++i)
        contacts.push_back(Contact("name" + std::to_string(i), "010" + std::to_string(i)));
    Friends().LoadContactListComplete(contacts);
    EXPECT_EQ(Sizes(Friends().phoneNumberList), (std::vector<size_t>{5, 5, 1}));
    EXPECT_EQ(Sizes(Friends().iMessageList), (std::vector<size_t>{5, 5, 1}));
    // The third page starts with contact 10: its number is "010" followed by "10", and the pair
    // holds the number first and the name second.
    EXPECT_EQ(Friends().phoneNumberList[2].front(), (std::pair<std::string, std::string>{"01010", "name10"}));
}

// Bob has no number, so he is missing from the phone pages and listed under his email in the other
// list. Cid has neither and appears in neither. The second Ann has a different number and is still
// dropped, so the name decides what a duplicate is.
TEST_F(FriendDataContactsTest, KeysIMessageByTheAddressWithoutANumberAndSkipsDuplicatesOnAPage) {
    Friends().LoadContactListComplete(Json::array({Contact("Ann", "0101"), Contact("Bob", "", "bob@example.com"),
                                                   Contact("Cid", ""), Contact("Ann", "0102")}));
    // The second Ann is the last contact: her page still closes, without her.
    EXPECT_EQ(Friends().phoneNumberList, (std::vector<Page>{{{"0101", "Ann"}}}));
    EXPECT_EQ(Friends().iMessageList, (std::vector<Page>{{{"0101", "Ann"}, {"bob@example.com", "Bob"}}}));
    // A missing list keeps the pages.
    Friends().LoadContactListComplete(Json());
    // A default Json is null, not an empty array, and a null answer leaves the earlier page in
    // place.
    EXPECT_EQ(Friends().phoneNumberList.size(), 1u);
}

// Of six entries three stay. "12a" has a letter, "-5" has a sign, and the twenty nines exceed 2^63
// - 1, which is about 9.2 * 10^18. The channel plays no part in this choice: id 20 stays although
// its channel is "other".
TEST_F(FriendDataContactsTest, KeepsOnlyInflowIdsOfDigitsWithinSixtyFourBits) {
    Friends().LoadInviteListComplete(Json::array({
        Json{{"user_id", "30"}, {"channel", "sh_wechat"}, {"nick_name", "a"}},
        Json{{"user_id", "12a"}, {"channel", "sh_sms"}, {"nick_name", "b"}},
        Json{{"user_id", "-5"}, {"channel", "sh_sms"}, {"nick_name", "c"}},
        Json{{"user_id", "99999999999999999999"}, {"channel", "sh_sms"}, {"nick_name", "d"}},
        Json{{"user_id", "10"}, {"channel", "sh_line"}, {"nick_name", "e"}},
        Json{{"user_id", "20"}, {"channel", "other"}, {"nick_name", "f"}},
    }));
    ASSERT_EQ(Friends().mInviteDic.size(), 3u);
    // Kept entries stand in the order of the answer, 30, 10, 20, and are not sorted by id.
    EXPECT_EQ(Friends().mInviteDic[0].first, 30);
    EXPECT_EQ(Friends().mInviteDic[1].first, 10);
    EXPECT_EQ(Friends().mInviteDic[2].first, 20);
    // Code 0 has two meanings here: id 20 is listed but its channel has no code, and id 99 is not
    // listed at all. A caller cannot tell the two apart by the code.
    const struct {
        int64_t id;
        int32_t code;
    } cases[] = {{30, 7}, {10, 3}, {20, 0}, {99, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Friends().GetCurPlayerChannel(c.id), c.code) << c.id;
}

} // namespace
} // namespace Game
