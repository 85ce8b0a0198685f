// Assets/lobby/Tests/AchieveDataManagerTests.cpp
// The achievement manager against the loopback peer's table: the fetch, the claimable counts, a
// claim's reward applied by the client itself and the entry it patches, and the events raised.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/lobby/AchieveDataManager.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/protocol/account/gc_ls_player_achieve_ans.h"
#include "Assets/protocol/account/gc_ls_player_achieve_confirm_ans.h"
#include "Assets/protocol/account/player_achieve_info.h"
#include "Assets/protocol/account/player_achieve_table_info.h"
#include "Assets/protocol/account/player_answer_info.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace achieve_data_tests {

using namespace brask::protocol;
using Properties = Orvex::PeerProperties;
using A = AchieveDataManager;

// What the events delivered, in order: "list", "get <no> <type> <count> <threshold>", "error <code>".
struct Raised {
    std::vector<std::string> events;
};

// The lobby's door is in before the store wakes.
struct LobbyRegistered {
    LobbyRegistered() { RegisterLobbyScripts(); }
};

// Five categories in order: common, game, an empty one, shop, an empty one. In an entry 504 is the
// achievement number, 512 and 513 the reward's type and count, and 560 the threshold, as the claim
// event "get 2 315 700 3" shows for common's second entry. The expected numbers in the tests below
// depend on these rows and their order.
const Orvex::AchieveAnswers::Table kTable = {
    // Claimable with neither threshold nor count; claimable past its threshold; in progress.
    {{{504, 1}, {512, 315}, {513, 500}, {564, 1}},
     {{504, 2}, {512, 315}, {513, 700}, {560, 3}, {561, 5}, {564, 2}},
     {{504, 3}, {512, 314}, {513, 4}, {560, 3}, {561, 1}, {564, 3}}},
    // Claimed; marked claimed but short of its threshold, so in progress; the same number as common's.
    {{{504, 11}, {512, 314}, {513, 4}, {560, 1}, {561, 1}, {563, 1}},
     {{504, 12}, {512, 314}, {513, 4}, {560, 5}, {561, 2}, {563, 1}},
     {{504, 2}, {512, 314}, {513, 6}, {560, 1}, {561, 1}}},
    {},
    {{{504, 31}, {512, 314}, {513, 8}, {560, 2}, {561, 2}}},
    {},
};

// Bases are constructed left to right, so LobbyRegistered has to stay ahead of DataStoreTest for
// the scripts to be registered before the store is set up.
class AchieveDataTest : protected LobbyRegistered, public DataStoreTest {
protected:
    AchieveDataTest() {
        // The tests count from the balance held here: 1500 coins and 3 stars.
        HoldMoney(m_Lobby->Achieve());
        EXPECT_TRUE(m_Lobby->Achieve().SetTable(kTable));
    }
    // The handlers hold a raw pointer to this fixture's m_Raised, so the shared manager is
    // released here, before that member is destroyed.
    ~AchieveDataTest() override { AchieveDataManager::ReleaseInstance(); }

    A& Achieve() { return *A::get_instance(); }
    // All three handlers write to one list, so a test checks the order across kinds of event as
    // well as their contents.
    void Subscribe(A& manager) {
        Raised* raised = &m_Raised;
        manager.add_achieveListResultSuccess(
            MakeDelegate<AchieveListResultSuccess>([raised] { raised->events.push_back("list"); }));
        manager.add_achieveGetResultSuccess(MakeDelegate<AchieveGetResultSuccess>(
            [raised](int32_t achieveNo, int32_t itemType, int32_t itemCount, int32_t threshold) {
                raised->events.push_back("get " + std::to_string(achieveNo) + " " + std::to_string(itemType) + " " +
                                         std::to_string(itemCount) + " " + std::to_string(threshold));
            }));
        manager.add_errorResult(MakeDelegate<ErrorResult>(
            [raised](int32_t code) { raised->events.push_back("error " + std::to_string(code)); }));
    }
    // The count is the total since the test began, not the number of new events: Fetch waits for
    // 1, the first claim after it for 2, the next for 3.
    bool RunUntilRaised(size_t count) {
        return RunUntil([&] { return m_Raised.events.size() == count; });
    }
    // Subscribes by itself, so a test that calls it should not also call Subscribe on the shared
    // manager.
    void Fetch() {
        Subscribe(Achieve());
        Achieve().RequestAchieveTable();
        ASSERT_TRUE(RunUntilRaised(1));
    }
    // The five results follow the order of the table's categories, common first.
    std::vector<int32_t> Counts(const A& manager) {
        std::vector<int32_t> counts(5);
        manager.CountUnReadAchievement(counts[0], counts[1], counts[2], counts[3], counts[4]);
        return counts;
    }
    static std::vector<int32_t> Numbers(const AchieveInfoList& list) {
        std::vector<int32_t> numbers;
        for (const auto& entry : list)
            numbers.push_back(entry->GetPropTable(A::kAchieveNo));
        return numbers;
    }

    Raised m_Raised;
};

// Builds a successful answer to hand straight to ResultAchieveConfirm, with no request or peer
// involved. The threshold is fixed at 2, which is the last number in the event it raises, and the
// entry carries just its number and the completed mark.
std::shared_ptr<gc_ls_player_achieve_confirm_ans> ClaimAnswer(int32_t achieveNo, int32_t costNo, int32_t costCount) {
    auto ans = gc_ls_player_achieve_confirm_ans::New();
    ans->SetResult(1);
    auto header = player_answer_info::New();
    for (const auto& [key, value] : Properties{{504, achieveNo}, {512, costNo}, {513, costCount}, {560, 2}})
        header->SetPropTable(key, value);
    ans->SetAnswerInfo(header);
    auto entry = player_achieve_info::New();
    entry->SetPropTable(A::kAchieveNo, achieveNo);
    entry->SetPropTable(A::kAchieveCompleted, 1);
    ans->SetAchieveInfo(entry);
    return ans;
}

TEST_F(AchieveDataTest, StoreKeepsTheLobbysManager) {
    EXPECT_EQ(Store().achieveManager, static_cast<IAchieveDataManager*>(&Achieve()));
}

TEST_F(AchieveDataTest, FetchKeepsCategoriesInTableOrderAndCountsClaimableEntries) {
    Fetch();
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"list"});
    const auto sent = m_Lobby->Achieve().GetRequests().at(0);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    // The request also carries the client's balance at the time of sending.
    EXPECT_EQ(sent.money, Money());
    EXPECT_EQ(Numbers(Achieve().GetTable(A::kCommon)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Numbers(Achieve().GetTable(A::kGame)), (std::vector<int32_t>{11, 12, 2}));
    EXPECT_EQ(Numbers(Achieve().GetTable(A::kShop)), std::vector<int32_t>{31});
    EXPECT_TRUE(Achieve().GetTable(0).empty());
    EXPECT_TRUE(Achieve().GetTable(6).empty());
    // Compares pointers, not contents: a claim that patches an entry is then seen through the list
    // and the table info alike.
    EXPECT_EQ(Achieve().GetTable(A::kCommon)[0], Achieve().get_playerAchieveTableInfo()->GetCommonTable()[0])
        << "the list shares the table's entries";
    // Common counts 1 and 2 (5 of 3) but not 3 (1 of 3). Game counts just its last entry (1 of 1),
    // since 11 is claimed and 12 stands at 2 of 5. Shop's only entry has 2 of 2.
    EXPECT_EQ(Counts(Achieve()), (std::vector<int32_t>{2, 1, 0, 1, 0}));
    EXPECT_TRUE(Achieve().IsUnReadAchieveExist());
}

// The peer pays its own record's reward; the client adds the answer's reward itself and patches the
// entry in the category it claimed in, though common holds the same number first.
TEST_F(AchieveDataTest, ClaimAddsItsRewardAndPatchesTheClaimedCategory) {
    Fetch();
    Achieve().RequestGetAchieve(A::kGame, 2, 1);
    ASSERT_TRUE(RunUntilRaised(2));
    // Type 315, count 700 and threshold 3 are those of common's number 2, though the claim was
    // made in game, whose own entry offers 6 of type 314.
    EXPECT_EQ(m_Raised.events.back(), "get 2 315 700 3");
    // The header holds the number and the threshold but no category, so the client itself has to
    // remember which category to patch.
    EXPECT_EQ(m_Lobby->Achieve().GetRequests().back().header, (Properties{{504, 2}, {560, 1}, {5, 1}}));
    EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerCoin(), 1500 + 700);
    EXPECT_EQ(m_Lobby->Achieve().GetBalances()[1], 1500 + 700);
    // Number 2 is at index 2 in game and at index 1 in common; only the first may change.
    EXPECT_EQ(Achieve().GetTable(A::kGame)[2]->GetPropTable(A::kAchieveCompleted), 1);
    EXPECT_EQ(Achieve().GetTable(A::kCommon)[1]->GetPropTable(A::kAchieveCompleted), 0);

    // The peer has already paid its number 2, so this claim brings an error, and both the 2200
    // coins and common's entry stay as they were.
    Achieve().RequestGetAchieve(A::kCommon, 2, 3);
    ASSERT_TRUE(RunUntilRaised(3));
    EXPECT_EQ(m_Raised.events.back(), "error 20002") << "the peer refuses a second claim";
    EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerCoin(), 2200);
    EXPECT_EQ(Achieve().GetTable(A::kCommon)[1]->GetPropTable(A::kAchieveCompleted), 0);
}

TEST_F(AchieveDataTest, RewardKindDecidesCoinsOrStars) {
    struct Case {
        int32_t costNo;
        int32_t coins, stars;
    };
    // Only 315 pays coins, giving 1540; each other type here, 0 included, pays stars, giving 43.
    const Case cases[] = {{315, 1500 + 40, 3}, {0, 1500, 3 + 40}, {314, 1500, 3 + 40}, {725, 1500, 3 + 40}};
    for (const Case& c : cases) {
        // The balance is set again for each case, otherwise the rewards would add up from one to
        // the next.
        HoldMoney(m_Lobby->Achieve());
        Achieve().ResultAchieveConfirm(*ClaimAnswer(77, c.costNo, 40));
        EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerCoin(), c.coins) << c.costNo;
        EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerStar(), c.stars) << c.costNo;
    }
}

// Before any table there is an empty one: nothing to count or list, and a claim answer still pays.
TEST_F(AchieveDataTest, BeforeTheFirstTableEverythingWorksOnAnEmptyOne) {
    // A manager of the test's own, apart from the shared one, so no fetch has filled it.
    A manager;
    Subscribe(manager);
    EXPECT_EQ(Counts(manager), std::vector<int32_t>(5, 0));
    EXPECT_FALSE(manager.IsUnReadAchieveExist());
    EXPECT_TRUE(manager.GetTable(A::kCommon).empty());
    // No entry numbered 1 exists to patch, yet the reward of 25 reaches the shared player data:
    // 1500 + 25 = 1525.
    manager.ResultAchieveConfirm(*ClaimAnswer(1, 315, 25));
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"get 1 315 25 2"});
    EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerCoin(), 1525);
}

TEST_F(AchieveDataTest, FailedAnswersReportTheirCodeAndChangeNothing) {
    Fetch();
    auto table = gc_ls_player_achieve_ans::New();
    table->SetResult(20001);
    Achieve().ResultAchieveTable(*table);
    // The answer is complete, with 500 coins and a completed entry, and only its result code is
    // changed below. The unchanged balance and entry therefore show that the code alone stops the
    // claim.
    auto claim = ClaimAnswer(1, 315, 500);
    claim->SetResult(20002);
    Achieve().ResultAchieveConfirm(*claim);
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"list", "error 20001", "error 20002"}));
    EXPECT_EQ(Numbers(Achieve().GetTable(A::kCommon)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Achieve().GetTable(A::kCommon)[0]->GetPropTable(A::kAchieveCompleted), 0);
    EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerCoin(), 1500);
}

TEST(AchieveDataManager, StepsReadAsRomanNumeralsFromOneToTen) {
    // 4 and 9 cover the subtractive forms, 1 and 10 the ends of the range, and 0 and 11 the first
    // values outside it.
    const std::pair<int32_t, const char*> cases[] = {{1, "I"}, {4, "IV"}, {9, "IX"}, {10, "X"}, {0, ""}, {11, ""}};
    for (const auto& [index, numeral] : cases)
        EXPECT_EQ(A::GetStrAchieveIndex(index), numeral) << index;
}

} // namespace achieve_data_tests
} // namespace Game
