// Assets/protocol/cup/Tests/CupRequestTests.cpp
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Assets/protocol/cup/CupRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_request_tests {

using Keys = std::vector<int16_t>;

// The values are positional, so their order matters: the second, 1500, is the one expected under
// key 315 of a request's money record.
const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};

// Lists the header's keys in the order the table holds them, which is the order they are encoded
// in. The request is dereferenced unchecked, so callers must use a class or history number for
// which the builder returns a request.
template <typename R>
Keys HeaderKeys(const std::shared_ptr<R>& request) {
    Keys keys;
    for (const auto& entry : request->GetRequestInfo()->GetPropTable())
        keys.push_back(entry.first);
    return keys;
}

// Class 2 holding cups 6 and then 7; class 3 holding none.
template <typename Table, typename Class, typename Cup>
std::shared_ptr<Table> TwoClasses(void (Table::*setClass)(int16_t, std::shared_ptr<Class>),
                                  void (Class::*setCup)(int16_t, std::shared_ptr<Cup>)) {
    // The setters arrive as member pointers because the ordinary and expert tables name them
    // differently; all three types are deduced from them. The two cups carry different values, 100
    // and 1 against 300 and 4, so taking the wrong cup shows up in more than its number.
    auto two = Class::New();
    ((*two).*setCup)(6, WireHex::Filled<Cup>({{539, 100}, {543, 1}}));
    ((*two).*setCup)(7, WireHex::Filled<Cup>({{539, 300}, {543, 4}}));
    // Class 3 is stored but empty, which lets the tests tell an empty class from an absent one
    // such as class 5.
    auto table = Table::New();
    ((*table).*setClass)(2, two);
    ((*table).*setClass)(3, Class::New());
    return table;
}
std::shared_ptr<game_cup_class_table_info> Cups() {
    return TwoClasses(&game_cup_class_table_info::SetClassTable, &game_cup_class_info::SetCupTable);
}
std::shared_ptr<game_expert_cup_class_table_info> ExpertCups() {
    return TwoClasses(&game_expert_cup_class_table_info::SetExpertClassTable,
                      &game_expert_cup_class_info::SetExpertCupTable);
}

// The two item numbers at the end are the ones a race start must carry in its own item list,
// outside the header.
RaceEntry Car() {
    return {1011, 5, 40, 0, {22602, 22604}};
}
// The time is in seconds with a fourth decimal, so the conversion to whole milliseconds has
// something to drop. 8001 is the value expected back under key 732.
RaceResult Finished() {
    return {1, 0, 0, 1011, 5, 3, 61.2345f, 2, 8001};
}
const CupRace kRace = {2, 7};

// Each entry's cup is 10 more than its number, so entry 2 holds cup 12. A builder that sent the
// number in place of the cup would then be noticed.
player_cup_history_rank_summary_table_info History() {
    player_cup_history_rank_summary_table_info history;
    for (int16_t number = 1; number <= 3; ++number)
        history.SetRankTable(number, WireHex::Filled<player_cup_history_rank_summary_info>(
                                         {{396, number}, {531, 10 + number}}));
    return history;
}

TEST(CupRequests, HeadersHoldTheirKeysInOrderWithCompressingLast) {
    const auto history = History();
    player_expert_cup_history_rank_summary_table_info expertHistory;
    expertHistory.SetRankTable(
        1, WireHex::Filled<player_expert_cup_history_rank_summary_info>({{396, 1}, {531, 3}}));
    // Each case stores a function instead of a finished list, so the builders run inside the final
    // loop. The lambdas that capture by reference rely on the two histories declared above, which
    // outlive that loop.
    struct Case {
        const char* what;
        std::function<Keys()> keys;
        Keys expected;
    };
    const Keys start = {724, 396, 531, 303, 324, 543, 533};
    // One expected list serves both finishes, which pins the ordinary and expert headers to the
    // same keys. It ends with 5 after 732, so the order is that of insertion and not of value.
    const Keys finish = {3, 396, 531, 303, 324, 360, 361, 363, 732, 5};
    const Case cases[] = {
        {"tables", [] { return HeaderKeys(CupRequests::Tables()); }, {5}},
        {"rank summary", [] { return HeaderKeys(CupRequests::RankSummary(kBalances)); }, {5}},
        {"class rank",
         [] { return HeaderKeys(CupRequests::ClassRank(*Cups(), 2, kBalances)); },
         {396, 531, 5}},
        {"join",
         [] { return HeaderKeys(CupRequests::Join(*Cups(), 2, kBalances)); },
         {396, 531, 539, 543, 5}},
        {"race start",
         [] { return HeaderKeys(CupRequests::RaceStart(*Cups(), 2, Car(), 3, true, kBalances)); },
         {724, 396, 531, 303, 324, 543, 533, 628, 5}},
        {"race finish",
         [] { return HeaderKeys(CupRequests::RaceFinish(kRace, Finished(), {}, 3, kBalances)); }, finish},
        {"history summary", [] { return HeaderKeys(CupRequests::HistoryRankSummary(kBalances)); }, {5}},
        {"history rank",
         [&] { return HeaderKeys(CupRequests::HistoryRank(history, 2, kBalances)); },
         {396, 531, 5}},
        {"expert class rank",
         [] { return HeaderKeys(CupRequests::ExpertClassRank(*ExpertCups(), 2, kBalances)); },
         {396, 531, 5}},
        {"expert join",
         [] { return HeaderKeys(CupRequests::ExpertJoin(*ExpertCups(), 2, kBalances)); },
         {396, 531, 539, 543, 5}},
        {"expert race start: no auto_play",
         [] { return HeaderKeys(CupRequests::ExpertRaceStart(*ExpertCups(), 2, Car(), 3, kBalances)); },
         {724, 396, 531, 303, 324, 543, 533, 5}},
        {"expert race finish",
         [] { return HeaderKeys(CupRequests::ExpertRaceFinish(kRace, Finished(), {}, 3, kBalances)); },
         finish},
        {"expert history summary",
         [] { return HeaderKeys(CupRequests::ExpertHistoryRankSummary(kBalances)); },
         {5}},
        {"expert history rank",
         [&] { return HeaderKeys(CupRequests::ExpertHistoryRank(expertHistory, 1, kBalances)); },
         {396, 531, 5}},
        {"retry",
         [] { return HeaderKeys(CupRequests::Retry(2, 7, 5, 1, kBalances)); },
         {396, 531, 848, 849, 5}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which request it
    // was.
    for (const Case& c : cases)
        EXPECT_EQ(c.keys(), c.expected) << c.what;
}

TEST(CupRequests, FormsNameTheLastCupOfTheClassAndCarryTheirValues) {
    // Class 2 holds cups 6 and 7 in that order, so the values 7, 300 and 4 must all come from the
    // second one. A mix of the two cups would fail one of the next three checks.
    const auto join = CupRequests::Join(*Cups(), 2, kBalances);
    const auto& header = *join->GetRequestInfo();
    EXPECT_EQ(header.GetPropTable(531), 7) << "the last cup in the class's order";
    EXPECT_EQ(header.GetPropTable(539), 300);
    EXPECT_EQ(header.GetPropTable(543), 4);
    EXPECT_EQ(join->GetMoneyInfo()->GetPropTable(315), 1500);
    // Joining an empty class still produces a request, with cup 0. A race start for the same class
    // produces none, so the two builders treat an empty class differently.
    EXPECT_EQ(CupRequests::Join(*Cups(), 3, kBalances)->GetRequestInfo()->GetPropTable(531), 0)
        << "a class without cups joins cup 0";

    // With the flag false, key 628 is read back as 0. The header test above passes true and finds
    // the key present, while the expert start has no such key at all.
    const auto start = CupRequests::RaceStart(*Cups(), 2, Car(), 3, false, kBalances);
    EXPECT_EQ(start->GetRequestInfo()->GetPropTable(628), 0);
    EXPECT_EQ(start->GetRequestInfo()->GetPropTable(533), 3);
    EXPECT_EQ(start->GetGameItems(), (std::vector<int16_t>{22602, 22604}));

    // 61.2345 seconds is 61234.5 milliseconds, and the half is dropped to give 61234. Key 363
    // travels twice, once in the header and once in the ghost record's own properties, beside the
    // ghost bytes {7, 8}.
    const auto finish = CupRequests::RaceFinish(kRace, Finished(), {7, 8}, 3, kBalances);
    EXPECT_EQ(finish->GetRequestInfo()->GetPropTable(361), 61234) << "61.2345 s through the one conversion";
    EXPECT_EQ(finish->GetRequestInfo()->GetPropTable(732), 8001) << "the start's server_key echoed";
    EXPECT_EQ(finish->GetGhostTableInfo()->GetGhostInfo(), (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(finish->GetGhostTableInfo()->GetPropTable(363), 3) << "the start place, from 1";

    const auto retry = CupRequests::Retry(2, 7, 5, 1, kBalances);
    // The builder puts the balances into the money record. Swapping in an empty one reduces that
    // part to a zero count, so the expected bytes depend on the header alone.
    retry->SetMoneyInfo(player_money_info::New());
    EXPECT_EQ(RecordBytes::Encode(*retry), "05 00 00 00 8C 01 02 00 00 00 13 02 07 00 00 00 50 03 05 00 00 "
                                           "00 51 03 01 00 00 00 05 00 01 00 00 00 "
                                           "00 00 00 00")
        << "the retry of class 2, cup 7 with one of item 5, under an empty money record: 38 bytes";

    // The number 2 selects the entry stored under key 2, and the header takes both its class and
    // its cup, 12, from that entry.
    const auto picked = CupRequests::HistoryRank(History(), 2, kBalances);
    EXPECT_EQ(picked->GetRequestInfo()->GetPropTable(396), 2);
    EXPECT_EQ(picked->GetRequestInfo()->GetPropTable(531), 12);
}

// A class the stored table lacks sends nothing, nor does a race start in a class without cups or a
// history number the stored summary lacks.
TEST(CupRequests, SendNothingForWhatTheStoredTablesLack) {
    // Class 5 is not in the table, so there is no cup to name and the builder returns null.
    // Callers have to test the result before using it.
    EXPECT_EQ(CupRequests::ClassRank(*Cups(), 5, kBalances), nullptr);
    EXPECT_EQ(CupRequests::Join(*Cups(), 5, kBalances), nullptr);
    EXPECT_EQ(CupRequests::RaceStart(*Cups(), 5, Car(), 3, false, kBalances), nullptr);
    // Class 3 exists but has no cups. A start needs a real cup, so this also returns null, for
    // ordinary and expert races alike.
    EXPECT_EQ(CupRequests::RaceStart(*Cups(), 3, Car(), 3, false, kBalances), nullptr);
    EXPECT_EQ(CupRequests::ExpertRaceStart(*ExpertCups(), 3, Car(), 3, kBalances), nullptr);
    EXPECT_EQ(CupRequests::ExpertJoin(*ExpertCups(), 5, kBalances), nullptr);
    // The history holds numbers 1 to 3. Both 4 and -1 simply miss in the lookup, so a screen may
    // pass -1 while nothing is selected.
    EXPECT_EQ(CupRequests::HistoryRank(History(), 4, kBalances), nullptr);
    EXPECT_EQ(CupRequests::HistoryRank(History(), -1, kBalances), nullptr) << "no entry picked";
}

// A ladder of levels 1 to 3 at 50, 100 and 150 points.
game_cup_season_info Ladder() {
    // Every call builds a new season, so a test may change its ladder without affecting the
    // others. Level 2, for example, stands at 100 points with item 702, two of it.
    game_cup_season_info season;
    for (int16_t level = 1; level <= 3; ++level)
        season.GetPointRewardTableInfo()->SetPointTable(
            level, WireHex::Filled<game_cup_season_reward_info>(
                       {{862, 50 * level}, {309, 700 + level}, {390, level}}));
    return season;
}

TEST(CupRules, PointLevelIsTheFirstWhosePointExceedsThePoints) {
    const game_cup_season_info season = Ladder();
    struct Case {
        int32_t points;
        int32_t level;
    };
    // The comparison is strict: at 49 points level 1 (50) still exceeds them, but at 50 it does
    // not, so level 2 (100) is the answer. From 150 on no level exceeds the points, and the
    // fallback 9 passed by the caller is returned.
    for (const Case& c :
         {Case{0, 1}, Case{49, 1}, Case{50, 2}, Case{120, 3}, Case{149, 3}, Case{150, 9}, Case{900, 9}})
        EXPECT_EQ(CupRules::PointLevel(season, c.points, 9), c.level) << c.points;
    EXPECT_EQ(CupRules::PointLevel(game_cup_season_info(), 10, 4), 4) << "an empty ladder keeps the level";

    // Every key present is examined in increasing order, whatever the ladder's order on the wire.
    game_cup_season_info shuffled;
    // Stored as 3, 1, 2, the first level over 60 points would be 3, at 150. Going by increasing
    // key skips level 1 at 50 and stops at level 2 at 100.
    for (int16_t level : {3, 1, 2})
        shuffled.GetPointRewardTableInfo()->SetPointTable(
            level, WireHex::Filled<game_cup_season_reward_info>({{862, 50 * level}}));
    EXPECT_EQ(CupRules::PointLevel(shuffled, 60, 0), 2);
}

TEST(CupRules, ProgressStaysWithinTheLevel) {
    const game_cup_season_info season = Ladder();
    struct Case {
        int32_t level;
        int32_t points;
        int32_t gained;
        int32_t span;
        float fraction;
    };
    // Gained is the points minus the previous level's threshold, and span is the distance between
    // the two thresholds. Level 2 at 75 gives 75 - 50 = 25 of 50, a half. Only the fraction is
    // limited to 0 to 1: level 3 at 40 keeps gained at -60. Level 4 is absent and counts as 0, so
    // its span is 0 - 150 = -150 and the fraction is 1.
    for (const Case& c : {Case{2, 75, 25, 50, 0.5f}, Case{1, 10, 10, 50, 0.2f}, Case{3, 40, -60, 50, 0.0f},
                          Case{3, 400, 300, 50, 1.0f}, Case{4, 200, 50, -150, 1.0f}}) {
        const SeasonProgress progress = CupRules::Progress(season, c.level, c.points);
        EXPECT_EQ(progress.gained, c.gained) << c.level << " " << c.points;
        EXPECT_EQ(progress.span, c.span) << c.level << " " << c.points;
        EXPECT_FLOAT_EQ(progress.fraction, c.fraction) << c.level << " " << c.points;
    }
    // Two levels at the same 80 points give a span of 0, which must be handled before dividing.
    // With 10 points gained is -70, yet the fraction is still 1, so the span decides before the
    // limit at 0 applies.
    game_cup_season_info flat;
    for (int16_t level : {1, 2})
        flat.GetPointRewardTableInfo()->SetPointTable(
            level, WireHex::Filled<game_cup_season_reward_info>({{862, 80}}));
    EXPECT_FLOAT_EQ(CupRules::Progress(flat, 2, 80).fraction, 1.0f) << "a level that spans nothing is full";
    EXPECT_FLOAT_EQ(CupRules::Progress(flat, 2, 10).fraction, 1.0f);
}

TEST(CupRules, RewardPagesShowTenLevelsFromTheirFirst) {
    const game_cup_season_info season = Ladder();
    struct Case {
        int32_t myLevel;
        int32_t first;
    };
    // Pages begin at 1, 11 and so on. Levels 10 and 20 are the last on their pages and must not
    // open the next one, and level 0 falls back to the first page.
    for (const Case& c : {Case{1, 1}, Case{10, 1}, Case{11, 11}, Case{20, 11}, Case{0, 1}}) {
        const auto page = CupRules::RewardPage(season, c.myLevel);
        EXPECT_EQ(page.front().level, c.first) << c.myLevel;
        EXPECT_EQ(page.back().level, c.first + 9) << c.myLevel;
    }
    // On the first page the index is the level minus one, so page[1] is level 2. Reached means
    // strictly below the player's level 3. The page keeps all ten cells although the ladder has
    // three levels, and missing levels are marked by present being false.
    const auto page = CupRules::RewardPage(season, 3);
    EXPECT_TRUE(page[1].present);
    EXPECT_TRUE(page[1].reached);
    EXPECT_FALSE(page[2].reached) << "the player's own level is not yet reached";
    EXPECT_EQ(page[2].itemNo, 703);
    EXPECT_EQ(page[2].itemCount, 3);
    EXPECT_FALSE(page[3].present) << "level 4 is not in the ladder: an empty cell";
    EXPECT_EQ(page[3].itemCount, 0);
}

TEST(CupRules, SeasonLookupsGiveZeroForWhatIsAbsent) {
    game_cup_season_info season = Ladder();
    // One class with one place is enough to separate the two misses below: class 2 has no place 2,
    // and class 4 is missing as a whole. Both give 0.
    auto places = game_cup_season_point_rank_info::New();
    places->SetRankTable(1, 30);
    season.GetPointClassRankInfo()->SetClassTable(2, places);
    EXPECT_EQ(CupRules::ClassRankPoint(season, 2, 1), 30);
    EXPECT_EQ(CupRules::ClassRankPoint(season, 2, 2), 0);
    EXPECT_EQ(CupRules::ClassRankPoint(season, 4, 1), 0);
    EXPECT_EQ(CupRules::LevelPoint(season, 2), 100);
    // The zero for level 0 matters to progress as well: it makes level 1 count from 0 points
    // without a special case.
    EXPECT_EQ(CupRules::LevelPoint(season, 0), 0);
    EXPECT_EQ(CupRules::LevelRewardItem(season, 1), 701);
    // Ladder keys are 16-bit, so 70000 cannot be one of them. Narrowed it would become 4464, which
    // this ladder lacks too, so the answer is 0 either way.
    EXPECT_EQ(CupRules::LevelRewardItem(season, 70000), 0);
}

TEST(CupRules, RanksTimesAndRowsReadAsTheScreensShowThem) {
    // Four digits are a minimum width: shorter ranks are padded with zeros, and 12345 keeps all
    // five digits instead of being cut.
    EXPECT_EQ(CupRules::RankRowName(1), "0001");
    EXPECT_EQ(CupRules::RankRowName(12), "0012");
    EXPECT_EQ(CupRules::RankRowName(1234), "1234");
    EXPECT_EQ(CupRules::RankRowName(12345), "12345");

    // The optional compares its floats exactly, so the expected value repeats the division in the
    // same steps, to seconds first and then by laps: 83.456 / 3 is about 27.82.
    EXPECT_EQ(CupRules::LapAverage(83456, 3), std::optional<float>(83456.0f / 1000.0f / 3.0f));
    EXPECT_EQ(CupRules::LapAverage(83456, 0), std::nullopt) << "a race of no laps has no average";
    // Zero and whole hours in milliseconds stand for no recorded time. The average reports that as
    // an empty optional, while LastRaceSeconds below returns 0, so callers must check each in its
    // own way.
    for (int32_t empty : {0, 3600000, 7200000})
        EXPECT_EQ(CupRules::LapAverage(empty, 3), std::nullopt) << empty;
    EXPECT_FLOAT_EQ(CupRules::LastRaceSeconds(61234), 61.234f);
    EXPECT_FLOAT_EQ(CupRules::LastRaceSeconds(7200000), 0.0f);

    // The rank is 5 throughout and only the time changes. With 3600000, which means no time, the
    // rank is hidden behind a dash; with a real time of 61 seconds it is shown.
    player_cup_history_rank_summary_info entry;
    entry.SetPropTable(434, 5);
    entry.SetPropTable(361, 3600000);
    EXPECT_EQ(CupRules::HistoryRankText(entry), "-");
    entry.SetPropTable(361, 61000);
    EXPECT_EQ(CupRules::HistoryRankText(entry), "5");

    game_expert_cup_info cup;
    cup.SetPropTable(476, 2);
    cup.SetPropTable(182, 2);
    EXPECT_EQ(CupRules::TrackKinds(cup), (std::vector<int32_t>{3})) << "off-road in rain";
}

// A constant clock makes the date test repeatable. It is a plain function because SetClock is
// given its address.
int64_t FixedNow() {
    return 1700000000;
}

TEST(CupRules, HistoryDatesMoveTheCloseToTheDevicesClock) {
    // The clock and timeGap are global to the process. The clock has to be replaced before
    // HistoryDate runs, since the gap is worked out against it.
    Game::Common::Util::SetClock(&FixedNow);
    player_cup_history_rank_summary_info entry;
    // The server runs a day ahead; the cup closed two days after the server's now.
    entry.SetPropTable(622, 1700000000 + 86400);
    // The server's time under 622 is one day ahead of the device, so the gap is 86400. The close
    // at three days, less that gap, is two days after the device's now, and that is the date
    // expected.
    entry.SetPropTable(359, 1700000000 + 3 * 86400);
    EXPECT_EQ(CupRules::HistoryDate(entry),
              Game::Common::Util::TimeFormatStringDotVer(1700000000 + 2 * 86400));
    // HistoryDate also stores the gap it worked out, so this check must come after the call.
    EXPECT_EQ(Game::Common::Util::timeGap, 86400);
    // Both globals are put back for tests that run later in the same process. The checks above use
    // EXPECT, which does not leave the function on failure, so these lines are still reached.
    Game::Common::Util::SetClock(nullptr);
    Game::Common::Util::timeGap = 0;
}

TEST(CupRules, RemainingChancesComeFromThePlayersOwnRows) {
    // The high half is 1 and the low half is all ones, which becomes -1 as a 32-bit property.
    // Joining the halves must treat the low one as unsigned; extending its sign would overwrite
    // the high half and the player would not be found.
    constexpr int64_t kPlayer = 0x1FFFFFFFFLL;
    const auto row = [](int64_t owner, int32_t chances) {
        return WireHex::Filled<player_expert_cup_rank_info>({{213, static_cast<int32_t>(owner >> 32)},
                                                             {212, static_cast<int32_t>(owner & 0xFFFFFFFF)},
                                                             {533, chances}});
    };
    player_expert_cup_rank_summary_table_info summary;
    auto one = player_expert_cup_rank_table_info::New();
    one->SetRankTable(1, row(77, 9));
    one->SetRankTable(2, row(kPlayer, 2));
    auto two = player_expert_cup_rank_table_info::New();
    // Subtracting 2^32 clears the high half and leaves the low one equal, so a comparison of key
    // 212 alone would wrongly match this row.
    two->SetRankTable(1, row(kPlayer - 0x100000000LL, 5));
    summary.SetRankSummaryTable(1, one);
    summary.SetRankSummaryTable(2, two);
    // Class 1 takes 2 from the player's row and ignores the 9 of player 77. Class 2 has no row of
    // the player and is left out of the map, not listed with 0.
    EXPECT_EQ(CupRules::RemainChances(summary, kPlayer), (std::map<int16_t, int32_t>{{1, 2}}))
        << "class 2 holds another player of the same low half only";
}

TEST(CupRules, ResultsOpenTheirOwnPopups) {
    struct Case {
        CupAnswer answer;
        int16_t result;
        const char* title;
        const char* text;
    };
    // The popup depends on the answer as well as the result. Result 23204 keeps its text but
    // changes title between table or history answers and race starts, and 23101 opens a popup for
    // the ordinary race start but not for the expert one. A null title marks the cases where no
    // popup is expected.
    const Case cases[] = {
        {CupAnswer::kTables, 23204, "TITLE_CHALLENGE_CUP", "CUI_POPUP_INVALID_CUP_NO"},
        {CupAnswer::kHistorySummary, 23204, "TITLE_CHALLENGE_CUP", "CUI_POPUP_INVALID_CUP_NO"},
        {CupAnswer::kRaceStart, 23204, "CUI_POPUP_TITLE", "CUI_POPUP_INVALID_CUP_NO"},
        {CupAnswer::kExpertRaceStart, 23204, "CUI_POPUP_TITLE", "CUI_POPUP_INVALID_CUP_NO"},
        {CupAnswer::kRaceStart, 23101, "AUTO_DRIVE", "AUTO_DRIVE_NO_BETTERY"},
        {CupAnswer::kExpertRaceStart, 23101, nullptr, nullptr},
        {CupAnswer::kTables, 23101, nullptr, nullptr},
        {CupAnswer::kTables, 1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<CupPopup> popup = CupRules::ResultPopup(c.answer, c.result);
        // ASSERT_EQ ends the test when a popup appears unexpectedly, so the title comparison below
        // is not reached with a null expected string. The answer is cast to int so that it can be
        // printed.
        ASSERT_EQ(popup.has_value(), c.title != nullptr) << static_cast<int>(c.answer) << " " << c.result;
        if (popup) {
            EXPECT_EQ(popup->title, c.title);
            EXPECT_EQ(popup->text, c.text);
            EXPECT_EQ(popup->button, "OK");
        }
    }
}

} // namespace cup_request_tests
} // namespace brask::protocol
