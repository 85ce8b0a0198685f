// Assets/protocol/stage/Tests/StageRequestTests.cpp
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/stage/StageRequests.h"
#include "Assets/protocol/stage/StageRules.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace stage_request_tests {

using Keys = std::vector<int16_t>;

// The six values all differ, so a balance stored under the wrong key shows up in a check. The
// second, 1500, is read back below under money key 315.
const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};

// Copies the keys out in the order the header's table yields them, so a comparison covers both
// presence and order. The copy also lets a caller pass a temporary request, since nothing in the
// result points back into it.
template <typename R>
Keys HeaderKeys(const R& request) {
    Keys keys;
    for (const auto& entry : request.GetRequestInfo()->GetPropTable())
        keys.push_back(entry.first);
    return keys;
}

// The same walk over the money info, which is a separate table from the request header.
template <typename R>
Keys MoneyKeys(const R& request) {
    Keys keys;
    for (const auto& entry : request.GetMoneyInfo()->GetPropTable())
        keys.push_back(entry.first);
    return keys;
}

RaceEntry OwnCar() { return {1011, 7, 64, 0, {12, 7}}; }
// The nonzero fourth value marks the car as rented and comes back as the rent player number. The
// third value stays 64 as in OwnCar, so a missing key 724 is due to the rental and not to an empty
// value.
RaceEntry RentedCar() { return {3021, 12, 64, 5, {}}; }
// The time 83.4567f has more than three decimals on purpose: it shows how the request cuts seconds
// down to whole thousandths.
RaceResult Finished() { return {1, 2, 11, 1011, 7, 3, 83.4567f, 2, 4242}; }

// Whole vectors are compared, so a missing, an extra and a misplaced key all fail. Key 5,
// prop::compressing, closes each expected list.
TEST(StageRequests, HeadersHoldTheirKeysInOrderWithCompressingLast) {
    struct Case {
        const char* what;
        // A lambda builds the request and reduces it to its keys, which lets requests of different
        // types share one table. The request is built when its row runs, not when the table is set
        // up.
        std::function<Keys()> keys;
        Keys expected;
    };
    // The two race starts come in pairs: 724 leads the header for an own car and is absent for a
    // rented one, while the remaining keys keep their order. Stage races are named by 601 and
    // missions by 305. Key 628 is expected even where the flag passed is false.
    const Case cases[] = {
        {"track pool", [] { return HeaderKeys(*StageRequests::TrackPool()); }, {5}},
        {"stage races", [] { return HeaderKeys(*StageRequests::StageRaceTable(4)); }, {601, 5}},
        {"stage rewards", [] { return HeaderKeys(*StageRequests::StageRewardTable()); }, {5}},
        {"daily reward", [] { return HeaderKeys(*StageRequests::DailyMissionReward(kBalances)); }, {5}},
        {"stage open", [] { return HeaderKeys(*StageRequests::StageNewOpen(4, 2, kBalances)); }, {601, 603, 5}},
        {"stage race start, own car",
         [] { return HeaderKeys(*StageRequests::StageRaceStart(4, 2, 11, false, OwnCar(), kBalances)); },
         {724, 601, 307, 211, 303, 324, 628, 5}},
        {"stage race start, rented car",
         [] { return HeaderKeys(*StageRequests::StageRaceStart(4, 2, 11, true, RentedCar(), kBalances)); },
         {601, 307, 211, 303, 324, 628, 5}},
        {"stage race finish", [] { return HeaderKeys(*StageRequests::StageRaceFinish(4, Finished(), kBalances)); },
         {3, 601, 307, 211, 303, 324, 360, 361, 363, 732, 102, 5}},
        {"stage world rank", [] { return HeaderKeys(*StageRequests::StageRaceWorldRank(4, 2, kBalances)); },
         {601, 307, 5}},
        {"stage reset", [] { return HeaderKeys(*StageRequests::StageRaceReset(4, 0, kBalances)); }, {601, 307, 5}},
        {"mission table", [] { return HeaderKeys(*StageRequests::MissionTable(kBalances)); }, {5}},
        {"mission", [] { return HeaderKeys(*StageRequests::Mission(7, kBalances)); }, {305, 5}},
        {"mission race start, own car",
         [] { return HeaderKeys(*StageRequests::MissionRaceStart(7, 1, 11, 2, OwnCar(), kBalances)); },
         {724, 305, 307, 211, 201, 303, 324, 5}},
        {"mission race start, rented car",
         [] { return HeaderKeys(*StageRequests::MissionRaceStart(7, 1, 11, 2, RentedCar(), kBalances)); },
         {305, 307, 211, 201, 303, 324, 5}},
        {"mission race finish",
         [] { return HeaderKeys(*StageRequests::MissionRaceFinish(7, 2, Finished(), kBalances)); },
         {3, 305, 307, 201, 303, 324, 360, 361, 363, 732, 5}},
        {"mission world rank", [] { return HeaderKeys(*StageRequests::MissionRaceWorldRank(7, kBalances)); },
         {305, 5}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the label tells which request failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.keys(), c.expected) << c.what;
}

// The table above checks keys alone; this test checks that the values passed in arrive under them.
TEST(StageRequests, CarryTheRaceAndTheHeldBalances) {
    const auto own = StageRequests::StageRaceStart(4, 2, 11, true, OwnCar(), kBalances);
    EXPECT_EQ(MoneyKeys(*own), (Keys{314, 315, 725, 321, 320, 730}));
    EXPECT_EQ(own->GetMoneyInfo()->GetPropTable(315), 1500);
    EXPECT_EQ(own->GetRequestInfo()->GetPropTable(724), 64);
    // The flag argument true travels as the number 1.
    EXPECT_EQ(own->GetRequestInfo()->GetPropTable(628), 1);
    EXPECT_EQ(own->GetGameItems(), (std::vector<int16_t>{12, 7}));
    // Zero stands for a car that is not rented, matching the fourth value of OwnCar.
    EXPECT_EQ(own->GetRentPlayerNo(), 0);

    const auto rented = StageRequests::MissionRaceStart(7, 1, 11, 2, RentedCar(), kBalances);
    EXPECT_EQ(rented->GetRentPlayerNo(), 5);
    // Key 324 takes the second value of the car entry, 12 for RentedCar, and not the 5 that names
    // the rent player.
    EXPECT_EQ(rented->GetRequestInfo()->GetPropTable(324), 12);
    EXPECT_TRUE(rented->GetGameItems().empty());

    const auto finish = StageRequests::StageRaceFinish(4, Finished(), kBalances);
    const player_request_info& header = *finish->GetRequestInfo();
    // Seconds become thousandths by truncation: 83.4567 gives 83456.7, which is sent as 83456,
    // where rounding would give 83457.
    EXPECT_EQ(header.GetPropTable(361), 83456);
    EXPECT_EQ(header.GetPropTable(732), 4242);
    // 80 is none of the values passed in, so the request supplies it itself.
    EXPECT_EQ(header.GetPropTable(102), 80);
    EXPECT_EQ(header.GetPropTable(3), 1);
}

TEST(StageRules, GachaPointStepsAreTenthsMovedToTheNearestTen) {
    struct Case {
        int32_t base;
        std::array<int32_t, 5> shown;
    };
    // Five values fall from the base plus four steps to the base itself. A tenth of 450 is 45,
    // which goes up to a step of 50 and starts the row at 650; a tenth of 440 is 44, which goes
    // down to 40 and starts it at 600. For 49 the step becomes 0, so all five values are equal.
    const Case cases[] = {
        {1000, {1400, 1300, 1200, 1100, 1000}},
        {450, {650, 600, 550, 500, 450}},
        {440, {600, 560, 520, 480, 440}},
        {0, {0, 0, 0, 0, 0}},
        {49, {49, 49, 49, 49, 49}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageRules::GachaPointSteps(c.base), c.shown) << c.base;
}

TEST(StageRules, GradeSpritesAndTrackKinds) {
    // Grades count from 1 and sprite names from 0, so the suffix is the grade less one.
    EXPECT_EQ(StageRules::GradeSprite(1), "popup_c0");
    EXPECT_EQ(StageRules::GradeSprite(5), "popup_c4");
    struct Case {
        int32_t road;
        int32_t weather;
        std::vector<int32_t> kinds;
    };
    // Roads 1 and 2 own the kind pairs 0, 1 and 2, 3, and weather 2 picks the second of a pair:
    // road 2 in weather 2 gives 3. Road 3 takes one kind from both pairs, and there weather 0
    // counts like weather 1. Roads 0 and 4 give an empty list.
    const Case cases[] = {
        {1, 1, {0}}, {1, 2, {1}},    {2, 1, {2}},    {2, 2, {3}}, {3, 1, {0, 2}},
        {3, 2, {1, 3}}, {3, 0, {0, 2}}, {0, 2, {}}, {4, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageRules::TrackKinds(c.road, c.weather), c.kinds) << c.road << "/" << c.weather;
}

TEST(StageRules, NextMissionRaceFollowsTheFirstDropInCompletion) {
    struct Case {
        std::vector<int32_t> complete;
        int16_t next;
    };
    // The answer is the first incomplete race that directly follows a complete one, and race 1
    // when there is no such drop. So {0, 1, 0} gives 3, although race 1 is incomplete too, and
    // both a finished and an empty mission give 1.
    const Case cases[] = {{{1, 1, 0}, 3}, {{1, 1, 1, 1}, 1}, {{0}, 1}, {{}, 1}, {{1, 0, 0}, 2}, {{0, 1, 0}, 3}};
    for (const Case& c : cases) {
        player_mission_progress_info progress;
        for (size_t i = 0; i < c.complete.size(); ++i) {
            auto race = player_mission_progress_race_info::New();
            race->SetPropTable(606, c.complete[i]);
            // Race numbers start at 1 while the vector starts at 0, hence i + 1.
            progress.SetRaceProgressTable(static_cast<int16_t>(i + 1), race);
        }
        EXPECT_EQ(StageRules::NextMissionRace(progress), c.next) << testing::PrintToString(c.complete);
    }
}

TEST(StageRules, ReadTheAnswerHeaders) {
    player_answer_info header;
    // On an empty header both questions must answer false, so a missing key is not taken as a yes.
    EXPECT_FALSE(StageRules::OffersLimitedItem(header));
    EXPECT_FALSE(StageRules::RaceSucceeded(header));
    // The five values read by ReadRaceStart differ from one another, so two swapped fields would
    // be noticed. Key 24300 is given 0 to show that its value does not matter.
    for (const auto& [key, value] : WireHex::Props{{732, 4242}, {15235, 3}, {709, 2}, {710, 30}, {711, 15}, {24300, 0},
                                                    {606, 1}})
        header.SetPropTable(key, value);
    const RaceStartKeys keys = StageRules::ReadRaceStart(header);
    EXPECT_EQ(keys.serverKey, 4242);
    EXPECT_EQ(keys.googleAchieveNo, 3);
    EXPECT_EQ(keys.teamSkillLevel, 2);
    EXPECT_EQ(keys.teamSkillDuration, 30);
    EXPECT_EQ(keys.teamSkillVolume, 15);
    EXPECT_TRUE(StageRules::OffersLimitedItem(header)) << "the key's presence names the offer, whatever its value";
    EXPECT_TRUE(StageRules::RaceSucceeded(header));
}

} // namespace stage_request_tests
} // namespace brask::protocol
