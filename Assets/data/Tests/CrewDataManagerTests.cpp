// Assets/data/Tests/CrewDataManagerTests.cpp
// The crew manager's numbers, texts and colours, and its crew-set, sell and scout requests against
// the loopback garage and item peers; the shared colour palette.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/ColorManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/item/game_scout_info.h"
#include "Assets/protocol/item/game_scout_table_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace crew_tests {

using namespace brask::protocol;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// Checks the crew manager in two ways: its number, text and colour functions are called directly,
// while its requests run against the loopback peers. A request test first sets the client's team
// and store records, then looks at the callback's code, the header the peer received and the state
// left behind. Requests meant to succeed need HoldMoney on the answering peer first. Crew tables
// are compared as number lists in the table's own order, so a newly added member shows up behind
// those held before.
std::vector<int16_t> CrewNumbers(const player_crew_table_info& table) {
    std::vector<int16_t> numbers;
    for (const auto& [crewNo, crew] : table.GetCrewTable())
        numbers.push_back(crewNo);
    return numbers;
}

class CrewTest : public DataStoreTest {
protected:
    CrewDataManager& Crew() { return *CrewDataManager::get_instance(); }
    // Writes the four slots directly, without a request. A slot of 0 is empty.
    void Team(int32_t driver, int32_t mechanic, int32_t engineer, int32_t manager) {
        Crew().myDriverNo = driver;
        Crew().myMechanicNo = mechanic;
        Crew().myEngineerNo = engineer;
        Crew().myManagerNo = manager;
    }
    // Replaces the whole table with blank records, since these tests look only at which numbers
    // are present.
    void Hold(std::initializer_list<int16_t> crew) {
        auto table = player_crew_table_info::New();
        for (int16_t crewNo : crew)
            table->SetCrewTable(crewNo, player_crew_info::New());
        Store().playerCrewTableInfo = table;
    }
    // The normal scout in the store's table, asking a price the peer does not charge.
    void OfferScout() {
        auto scout = game_scout_info::New();
        // 513 is the price and 695 the bonus, as GetScoutCost and GetScoutBonus return them
        // further down.
        for (const auto& [key, value] : Properties{{683, 10901}, {512, 314}, {513, 50}, {693, 1}, {694, 320}, {695, 7}})
            scout->SetPropTable(key, value);
        Store().gameScoutTableInfo = game_scout_table_info::New();
        Store().gameScoutTableInfo->SetScoutTable(10901, scout);
        Crew().scoutType = CrewDataManager::kNormalScout;
        HoldMoney(m_Lobby->Items());
        // The peer charges 2 of item 314, against the client's 50, and delivers member 12305.
        m_Lobby->Items().SetScout(10901, {314, 2, 1, 320, 7, {12305}});
        m_Lobby->Items().SetCrewLevel(12305, 0);
    }

    KeyTexts m_Texts{"CSUI_INFO_ENGINEER", "CSUI_LABEL_DRIVER",   "CSUI_LABEL_ENGINEER",
                     "CSUI_LABEL_MANAGER", "CSUI_LABEL_MECHANIC", "CSUI_TEAMSKILL_GRADE_2"};
};

TEST_F(CrewTest, CrewNumbersTextsAndColours) {
    // The number is read by digits: in 12305 the 2 is the job (mechanic), the 3 the grade and 05
    // the index.
    EXPECT_EQ(CrewDataManager::GetCrewJob(12305), 2);
    EXPECT_EQ(CrewDataManager::GetCrewGrade(12305), 3);
    EXPECT_EQ(CrewDataManager::GetCrewIndex(12305), 5);
    EXPECT_EQ(CrewDataManager::GetCrewTextureNameString(12305), "crew_me_05l");
    // The 0 before the index is fixed, not padding to two digits: index 12 gives "012", while
    // index 5 gives "05".
    EXPECT_EQ(CrewDataManager::GetCrewTextureNameString(11112), "crew_dr_012l");
    EXPECT_EQ(CrewDataManager::GetCrewTextureNameString(15101), "");
    // Valid numbers have job 1 to 4, grade 1 to 5 and an index from 1. So 14599 passes, while
    // 15101 fails by job, 12099 by grade and 11100 by index.
    const std::pair<int32_t, bool> validity[] = {{15101, false}, {14600, false}, {11101, true}, {14599, true},
                                                 {11100, false}, {10601, false}, {12099, false}};
    for (const auto& [crewNo, valid] : validity)
        EXPECT_EQ(CrewDataManager::isValidCrewNo(crewNo), valid) << crewNo;
    EXPECT_EQ(CrewDataManager::GetCrewInfoString(1), "ERROR!!");
    EXPECT_EQ(CrewDataManager::GetCrewInfoString(3), "CSUI_INFO_ENGINEER {0}");
    EXPECT_EQ(CrewDataManager::GetCrewInfoString(5), "");
    EXPECT_EQ(CrewDataManager::GetCrewJobString(4), "CSUI_LABEL_MANAGER {0}");

    // One opening level per job, in job order. The label is that of the last job whose level has
    // been reached, so 12 lies between 10 and 20 and gives the engineer; exactly 5 already gives
    // the mechanic, and -1 reaches none.
    Store().gameCrewOpenLvTable = {0, 5, 10, 20};
    const std::pair<int32_t, const char*> opened[] = {
        {3, "CSUI_LABEL_DRIVER {0}"}, {5, "CSUI_LABEL_MECHANIC {0}"}, {12, "CSUI_LABEL_ENGINEER {0}"},
        {20, "CSUI_LABEL_MANAGER {0}"}, {-1, ""}};
    for (const auto& [level, label] : opened)
        EXPECT_EQ(Crew().EnabledCrewMember(level), label) << level;

    const Orvex::ColorLayout grade3 = CrewFrameColor(3);
    EXPECT_EQ(grade3.r, 100.0f / 255.0f);
    EXPECT_EQ(grade3.g, 0.6392157f);
    EXPECT_EQ(grade3.a, 1.0f);
    // A grade without a frame colour gives opaque black, not a transparent colour.
    const Orvex::ColorLayout other = CrewFrameColor(6);
    EXPECT_EQ((std::array<float, 4>{other.r, other.g, other.b, other.a}), (std::array<float, 4>{0, 0, 0, 1}));

    EXPECT_EQ(ColorManager::gray.r, 0.49803922f);
    EXPECT_EQ(ColorManager::gray.b, 0.49803922f);
    EXPECT_EQ(ColorManager::gray.a, 1.0f);
    EXPECT_EQ(ColorManager::lightGray.g, 0.75686276f);
    EXPECT_EQ(ColorManager::blue.r, 0.3529412f);
    EXPECT_EQ(ColorManager::blue.g, 153.0f / 255.0f);
    EXPECT_EQ(ColorManager::blue.b, 232.0f / 255.0f);
    EXPECT_EQ(ColorManager::white.r, 1.0f);
}

TEST_F(CrewTest, TheTeamSkillIsTheLowestGradeOfAFullTeam) {
    // The grades are 3, 5, 2 and 4, so the engineer's 2 sets the level of the team skill.
    Team(11301, 12501, 13201, 14401);
    EXPECT_TRUE(Crew().IsTeamSkillEnabled());
    EXPECT_EQ(Crew().GetCurrentTeamSkillLv(), 2);
    EXPECT_EQ(Crew().GetCurrnetTeamSkillString(), "CSUI_TEAMSKILL_GRADE_2 {0}");
    EXPECT_TRUE(Crew().IsThisCrewInMyTeam(13201));
    // The target is looked up by job in the current team: 3 finds the engineer's slot, and a job
    // outside the four gives 0.
    Crew().changeTargetCrewJob = 3;
    EXPECT_EQ(Crew().get_changeTargetCrewNo(), 13201);
    Crew().changeTargetCrewJob = 7;
    EXPECT_EQ(Crew().get_changeTargetCrewNo(), 0);

    // One empty slot switches the skill off altogether; the grades of the other three no longer
    // count.
    Team(11301, 0, 13201, 14401);
    EXPECT_FALSE(Crew().IsTeamSkillEnabled());
    EXPECT_EQ(Crew().GetCurrentTeamSkillLv(), 0);
    EXPECT_EQ(Crew().GetCurrnetTeamSkillString(), "");
}

TEST_F(CrewTest, AChangedSlotGoesBeforeTheAnswerAndStaysOnFailure) {
    Calls calls;
    // The garage peer answers crew-set requests and is not yet matched with the client's money,
    // which makes the first change fail with 20002.
    HoldMoney(m_Lobby->Mail());
    Team(11101, 12101, 13101, 14101);
    Crew().ChangeMyCrewTeam(2, 12305, calls.Record());
    EXPECT_EQ(Crew().myMechanicNo, 12305) << "at once";
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    EXPECT_EQ(calls.results.back(), 20002) << "the garage peer holds other balances";
    EXPECT_EQ(Crew().myMechanicNo, 12305);
    // All four slots travel with each change, the new mechanic among them, though just one was
    // changed.
    EXPECT_EQ(m_Lobby->Garage().GetRequests().back().header,
              (Properties{{688, 11101}, {689, 12305}, {690, 13101}, {691, 14101}, {5, 1}}));

    HoldMoney(m_Lobby->Garage());
    Crew().ChangeMyCrewTeam(4, 14305, calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 2; }));
    EXPECT_EQ(calls.results.back(), 1);
    ASSERT_NE(Store().playerCrewSetInfo, nullptr);
    EXPECT_EQ(Store().playerCrewSetInfo->GetPropTable(691), 14305);
    EXPECT_EQ(Crew().myManagerNo, 14305) << "reloaded from the answer's set";

    const size_t sent = m_Lobby->Garage().GetRequests().size();
    // A crew set needs four numbers. Three make the call throw before a request goes out, so the
    // callback is not called either.
    const int32_t three[] = {11101, 12101, 13101};
    EXPECT_ANY_THROW(Store().RequestPlayerCrewSetClientToServer(three, calls.Record()));
    // The condition never holds, so this pumps for the full limit and gives a stray request or
    // callback time to appear.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(m_Lobby->Garage().GetRequests().size(), sent) << "nothing sent";
    EXPECT_EQ(calls.results.size(), 2u);
}

TEST_F(CrewTest, ASaleTakesTheAnswersMoneyCrewAndSet) {
    Calls calls;
    HoldMoney(m_Lobby->Garage());
    // The client's table and the peer's crew are separate, so the member has to be set up on both
    // sides before it can be sold.
    Hold({13401});
    // The peer prices the member it holds: level 1 of grade 4 is worth 2500.
    m_Lobby->Items().SetCrewLevel(13401, 1);
    Crew().RequestCrewSell(2500, 13401, calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    EXPECT_EQ(calls.results.back(), 1);
    EXPECT_EQ(m_Lobby->Garage().GetRequests().back().header, (Properties{{370, 2500}, {681, 13401}, {5, 1}}));
    EXPECT_EQ(Store().playerCoin(), 4000);
    EXPECT_TRUE(CrewNumbers(*Store().playerCrewTableInfo).empty());
}

TEST_F(CrewTest, AScoutReplacesALowerGradeOfTheSameJobAndIndexAndKeepsAHigherOne) {
    struct Case {
        int16_t held;
        std::vector<int16_t> after;
        int32_t removed;
    };
    // 12205 and 12405 share job 2 and index 05 with the scouted 12305. Grade 2 is lower, so it is
    // replaced and reported as removed. Grade 4 is higher, so it stays, the new member is added
    // behind it and 0 is reported.
    const Case cases[] = {
        {12205, {12305}, 12205},
        {12405, {12405, 12305}, 0},
    };
    for (const Case& c : cases) {
        Calls calls;
        OfferScout();
        Hold({c.held});
        // Both cases use the same store, and the second expects 0, so the 12205 left by the first
        // has to be cleared.
        Store().removedCrewNo = 0;
        Team(11101, c.held, 13101, 14101);
        Crew().RequestScoutGacha(calls.Record());
        ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; })) << c.held;
        EXPECT_EQ(calls.results.back(), 1);
        const auto request = m_Lobby->Items().GetRequests().back();
        EXPECT_EQ(request.header, (Properties{{683, 10901}, {512, 314}, {513, 50}, {693, 1}, {694, 320}, {695, 7}, {5, 1}}));
        // The header quotes the client's 50, but the balance falls from 3 to 1: the peer's price
        // of 2 is what counts.
        EXPECT_EQ(m_Lobby->Items().GetBalances().at(0), 1) << "the peer's own price of 2 trophies";
        EXPECT_EQ(Store().playerStar(), 1);
        EXPECT_EQ(CrewNumbers(*Store().playerCrewTableInfo), c.after) << c.held;
        EXPECT_EQ(Crew().removedCrewNo(), c.removed) << c.held;
        EXPECT_EQ(Crew().scoutedCrewNo, 12305);
        EXPECT_EQ(Crew().absorbedCrewNo, 0);
        EXPECT_EQ(Crew().scoutBonus, 7);
        EXPECT_EQ(CrewNumbers(*Crew().State().scoutResultCrewTable), std::vector<int16_t>{12305});
        // A 0 in the answer's set leaves the slot as it was, so the slot keeps the held number in
        // both cases, even where the table has dropped that member.
        EXPECT_EQ(Crew().myMechanicNo, c.held) << "the answer's set holds 0 for the mechanic";
        EXPECT_EQ(Crew().myDriverNo, 11101);
    }
}

TEST_F(CrewTest, AScoutTheTableLacksSendsNothingAndCallsBackZeroAtOnce) {
    Calls calls;
    OfferScout();
    // OfferScout puts only the normal scout into the table, so the lookup for this type finds
    // nothing.
    Crew().scoutType = CrewDataManager::kVeteranScout;
    Crew().RequestScoutGacha(calls.Record());
    // Checked without pumping first: the callback runs inside the request call. The wait that
    // follows shows that no second call comes later.
    EXPECT_EQ(calls.results, std::vector<int32_t>{0});
    RunUntil([] { return false; }, 20);
    EXPECT_TRUE(m_Lobby->Items().GetRequests().empty());
    EXPECT_EQ(calls.results.size(), 1u);
    // Price and bonus are looked up by the number passed in, whatever scoutType is set to, and an
    // unknown number costs 0.
    EXPECT_EQ(Crew().GetScoutCost(10901), 50);
    EXPECT_EQ(Crew().GetScoutBonus(10901), 7);
    EXPECT_EQ(Crew().GetScoutCost(10902), 0);
}

} // namespace crew_tests
} // namespace Game
