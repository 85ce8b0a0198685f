// Assets/protocol/league/Tests/LeagueRequestTests.cpp
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Assets/protocol/league/LeagueRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace league_request_tests {

using Keys = std::vector<int16_t>;

// All six balances differ, so a swapped pair shows up. The second, 1500, is the one the forms test
// reads back under key 315.
const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};

// The leading 1 marks a player who has a league. Progress 1 is the league and 2 the amateur
// league, while 0 and 3 both mean between leagues.
LeagueState InLeague(int32_t progress) { return {1, progress, 7}; }

// Collects the header's keys in the order the table iterates them, so an expected list checks
// order as well as presence. The request is dereferenced unchecked, so a case must use a state for
// which a request is built, not one where the load returns null.
template <typename R>
Keys HeaderKeys(const std::shared_ptr<R>& request) {
    Keys keys;
    for (const auto& entry : request->GetRequestInfo()->GetPropTable())
        keys.push_back(entry.first);
    return keys;
}

// An own car (rentPlayerNo 0) with 40 of gasoline and items 3 and 7. Being owned is what lets the
// race-start headers below include key 724.
RaceEntry Car() { return {1011, 5, 40, 0, {3, 7}}; }
// The fraction of 83.4567 s tells truncating from rounding: in milliseconds it is 83456.7. The
// place, 2, differs from the start place 3 that the tests pass separately.
RaceResult Finished() { return {1, 2, 0, 1011, 5, 3, 83.4567f, 2, 7001}; }

// Key order is part of the request form, so each row pins the full list and not just membership.
// The lambdas put off building a request until its row is checked.
TEST(LeagueRequests, HeadersHoldTheirKeysInOrderWithCompressingLast) {
    struct Case {
        const char* what;
        std::function<Keys()> keys;
        Keys expected;
    };
    // The player's progress decides the league key: 306 at progress 1, 793 at 2. The screen
    // summary also uses 793 at 3, where the lobby summary sends nothing. Race start and race
    // finish do not swap the key: at progress 2 they drop 306 and put nothing in its place, so
    // their lists are one shorter.
    const Case cases[] = {
        {"league tables", [] { return HeaderKeys(LeagueRequests::League(InLeague(1))); }, {5}},
        {"class rewards", [] { return HeaderKeys(LeagueRequests::LeagueRewardTable()); }, {5}},
        {"season rank rewards", [] { return HeaderKeys(LeagueRequests::SeasonRankTable()); }, {5}},
        {"lobby summary, league", [] { return HeaderKeys(LeagueRequests::LobbySummary(InLeague(1), kBalances)); },
         {306, 5}},
        {"lobby summary, amateur league",
         [] { return HeaderKeys(LeagueRequests::LobbySummary(InLeague(2), kBalances)); }, {793, 5}},
        {"screen summary, league", [] { return HeaderKeys(LeagueRequests::ScreenSummary(InLeague(1), kBalances)); },
         {799, 306, 5}},
        {"screen summary between leagues",
         [] { return HeaderKeys(LeagueRequests::ScreenSummary(InLeague(3), kBalances)); }, {799, 793, 5}},
        {"screen summary, amateur league",
         [] { return HeaderKeys(LeagueRequests::ScreenSummary(InLeague(2), kBalances)); }, {799, 793, 5}},
        {"world rank", [] { return HeaderKeys(LeagueRequests::WorldRank(InLeague(1), kBalances)); }, {306, 5}},
        {"all races", [] { return HeaderKeys(LeagueRequests::AllRaceRank(InLeague(1), kBalances)); }, {306, 5}},
        {"history summary", [] { return HeaderKeys(LeagueRequests::HistorySummary(InLeague(1), kBalances)); },
         {306, 5}},
        {"history rank", [] { return HeaderKeys(LeagueRequests::HistoryRank(12, 3, kBalances)); }, {306, 396, 5}},
        {"race start, league", [] { return HeaderKeys(LeagueRequests::RaceStart(InLeague(1), 2, Car(), kBalances)); },
         {306, 307, 303, 724, 5}},
        {"race start, amateur league",
         [] { return HeaderKeys(LeagueRequests::RaceStart(InLeague(2), 2, Car(), kBalances)); }, {307, 303, 724, 5}},
        {"race finish, league",
         [] { return HeaderKeys(LeagueRequests::RaceFinish(InLeague(1), 2201, Finished(), {}, 3, kBalances)); },
         {3, 306, 307, 411, 303, 324, 360, 361, 363, 732, 5}},
        {"race finish with league progress 2",
         [] { return HeaderKeys(LeagueRequests::RaceFinish(InLeague(2), 2201, Finished(), {}, 3, kBalances)); },
         {3, 307, 411, 303, 324, 360, 361, 363, 732, 5}},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's text names the request
    // that failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.keys(), c.expected) << c.what;
}

// The league loads send nothing while the player has no league or is between leagues; the league
// screens' summary only while the player has none.
TEST(LeagueRequests, LoadsSendNothingOutsideALeague) {
    // In turn: no league although progress says 1, then a league with progress 0, then one with
    // progress 3.
    for (const LeagueState state : {LeagueState{0, 1, 7}, LeagueState{1, 0, 7}, LeagueState{1, 3, 7}}) {
        EXPECT_EQ(LeagueRequests::League(state), nullptr);
        EXPECT_EQ(LeagueRequests::LobbySummary(state, kBalances), nullptr);
    }
    // Only the first field matters to the screen summary: it is null here at progress 1, yet the
    // next check gets a request at progress 0.
    EXPECT_EQ(LeagueRequests::ScreenSummary({0, 1, 7}, kBalances), nullptr);
    EXPECT_NE(LeagueRequests::ScreenSummary({1, 0, 7}, kBalances), nullptr);
    // Progress 2 counts as being in a league, so a guard that let only 1 through would fail here.
    EXPECT_NE(LeagueRequests::League({1, 2, 7}), nullptr);
}

// Checks values where the key test checks order: one small request byte for byte, then single
// fields of the race start and race finish.
TEST(LeagueRequests, FormsCarryTheirValues) {
    const auto history = LeagueRequests::HistoryRank(12, 3, {});
    // Comparing the whole encoding also catches a changed field width or record order, which
    // reading single keys back would miss.
    EXPECT_EQ(RecordBytes::Encode(*history),
              "03 00 00 00 32 01 0C 00 00 00 8C 01 03 00 00 00 05 00 01 00 00 00 06 00 00 00 3A 01 00 00 00 00 3B 01 "
              "00 00 00 00 D5 02 00 00 00 00 41 01 00 00 00 00 40 01 00 00 00 00 DA 02 00 00 00 00")
        << "the money record is the six balances, even when all are 0";

    const auto start = LeagueRequests::RaceStart(InLeague(1), 2, Car(), kBalances);
    // The items travel in a list of their own on the request; no header key stands for them.
    EXPECT_EQ(start->GetGameItems(), (std::vector<int16_t>{3, 7}));
    EXPECT_EQ(start->GetRequestInfo()->GetPropTable(724), 40);
    EXPECT_EQ(start->GetMoneyInfo()->GetPropTable(315), 1500);

    // The run is packed before it is handed over, and the ghost check below expects the same bytes
    // back, so RaceFinish must not pack it again.
    const std::vector<uint8_t> run = Game::Common::GhostCodec::Pack(std::vector<uint8_t>(200, 9));
    const auto finish = LeagueRequests::RaceFinish(InLeague(1), 2201, Finished(), run, 3, kBalances);
    const auto& header = *finish->GetRequestInfo();
    // 83456.7 ms loses its fraction and is not rounded up to 83457.
    EXPECT_EQ(header.GetPropTable(361), 83456) << "83.4567 s through the one conversion";
    EXPECT_EQ(header.GetPropTable(732), 7001) << "the start's server_key echoed";
    EXPECT_EQ(header.GetPropTable(411), 2201);
    EXPECT_EQ(finish->GetGhostTableInfo()->GetGhostInfo(), run);
    // The header has its own entry under 363. This one sits in the ghost table and takes the
    // separate argument 3, not the result's place 2.
    EXPECT_EQ(finish->GetGhostTableInfo()->GetPropTable(363), 3) << "the start place, from 1";
}

// The first argument is the signed high half, the second the low half read as unsigned.
TEST(PlayerNumber, JoinsBothHalvesWithTheLowOneUnsigned) {
    // The low -1 reads as 4294967295, and 1 * 4294967296 + 4294967295 = 8589934591. Sign-extending
    // it would lose the high half's contribution.
    EXPECT_EQ(PlayerNumber::Of(1, -1), 8589934591LL);
    // The smallest int32 is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    EXPECT_EQ(PlayerNumber::Of(0, -2147483647 - 1), 2147483648LL);
    EXPECT_EQ(PlayerNumber::Of(-1, -1), -1);
    // A row keeps the high half under 213 and the low half under 212, so 2 and 5 join to
    // 8589934597.
    player_league_race_rank_info row;
    row.SetPropTable(213, 2);
    row.SetPropTable(212, 5);
    EXPECT_EQ(PlayerNumber::OfRow(row), (int64_t{2} << 32) + 5);
}

// The grade is the thousands of the car number, and the sprite counts from 0: 3005 is grade 3 and
// ends in c2, 1011 is grade 1 and ends in c0.
TEST(LeagueRules, CarGradesAndClassRatingMarkers) {
    EXPECT_EQ(LeagueRules::CarGrade(3005), 3);
    EXPECT_EQ(LeagueRules::CarGradeSprite(3005), "cup_list_car_c2");
    EXPECT_EQ(LeagueRules::CarGradeSprite(1011), "cup_list_car_c0");
    struct Case {
        int32_t rating;
        const char* text;
        const char* sprite;
    };
    // Only 1, 0 and -1 have a marker; a rating of 2 gives an empty text and sprite.
    for (const Case& c : {Case{1, "LABEL_GRADE_UP", "add_league_promotion_2"}, Case{0, "LABEL_GRADE_SAME", "league_remain"},
                          Case{-1, "LABEL_GRADE_DOWN", "add_league_demotion_2"}, Case{2, "", ""}}) {
        const ClassRatingMarker marker = LeagueRules::ClassRating(c.rating);
        EXPECT_EQ(marker.textKey, c.text) << c.rating;
        EXPECT_EQ(marker.sprite, c.sprite) << c.rating;
    }
    // A record that never had 410 set reads as 0 there, so a missing rating shows as unchanged.
    player_league_history_summary_info noRating;
    EXPECT_EQ(LeagueRules::ClassRating(noRating.GetPropTable(410)).textKey, "LABEL_GRADE_SAME");
}

TEST(LeagueRules, SeasonRankFindsTheRowOfItsRange) {
    // Each row holds an inclusive range, 377 to 378, and the lookup answers with the row's key in
    // the table, not with a rank.
    game_league_season_rank_reward_table_info table;
    const auto row = [](int32_t begin, int32_t end) {
        auto r = game_league_season_rank_reward_info::New();
        r->SetPropTable(377, begin);
        r->SetPropTable(378, end);
        return r;
    };
    table.SetSeasonRankTable(1, row(1, 3));
    table.SetSeasonRankTable(2, row(4, 10));
    EXPECT_EQ(LeagueRules::SeasonRewardRow(table, 3), std::optional<int16_t>(1)) << "the range's end belongs to it";
    EXPECT_EQ(LeagueRules::SeasonRewardRow(table, 4), std::optional<int16_t>(2)) << "one past it, the next row";
    // Past the last range and before the first there is no row, so the answer is nullopt and not
    // the nearest one.
    EXPECT_EQ(LeagueRules::SeasonRewardRow(table, 11), std::nullopt);
    EXPECT_EQ(LeagueRules::SeasonRewardRow(table, 0), std::nullopt);
}

TEST(LeagueRules, FinishAnswersReadAsTheResultScreensTakeThem) {
    gc_ls_player_league_race_finish_ans answer;
    answer.SetResult(1);
    // One hour in milliseconds stands for no time, which is why the earlier record reads as absent
    // below.
    answer.GetAnswerInfo()->SetPropTable(362, 3600000);
    answer.GetAnswerInfo()->SetPropTable(409, 3);
    answer.GetMoneyInfo()->SetPropTable(315, 1700);
    LeagueRaceFinishKeys keys = LeagueRules::ReadRaceFinish(answer);
    EXPECT_FALSE(keys.hadRecord);
    EXPECT_EQ(keys.earlierRecord, 0) << "an empty time shows as 0";
    EXPECT_EQ(keys.changeRankCondition, 3);
    EXPECT_EQ(keys.coin, 1700);
    EXPECT_TRUE(LeagueRules::Improves(3600000, 90000));
    // At each of these values the earlier time counts as empty, so even a time of more than eleven
    // days improves on it.
    for (int32_t empty : {0, 3600000, 7200000})
        EXPECT_TRUE(LeagueRules::Improves(empty, 999999999)) << empty;
    // Between real times the comparison is strict: one millisecond less improves, an equal time
    // does not.
    EXPECT_TRUE(LeagueRules::Improves(61000, 60999));
    EXPECT_FALSE(LeagueRules::Improves(61000, 61000));

    answer.GetAnswerInfo()->SetPropTable(794, 2);
    // Progress under 794 is reported only with result 23203; the same header with result 1 gives
    // nothing.
    EXPECT_EQ(LeagueRules::EndedLeagueProgress(23203, *answer.GetAnswerInfo()), std::optional<int32_t>(2));
    EXPECT_EQ(LeagueRules::EndedLeagueProgress(1, *answer.GetAnswerInfo()), std::nullopt);
}

TEST(LeagueRules, TheStartGhostUnpacksOrIsNone) {
    gc_ls_player_league_race_start_ans answer;
    // An answer whose ghost was never set gives an empty run, the same outcome as bytes that fail
    // to unpack below, so a caller has one case to handle.
    EXPECT_TRUE(LeagueRules::StartGhost(answer).empty());
    const std::vector<uint8_t> samples(500, 6);
    answer.GetGhostTableInfo()->SetGhostInfo(Game::Common::GhostCodec::Pack(samples));
    EXPECT_EQ(LeagueRules::StartGhost(answer), samples);
    answer.GetGhostTableInfo()->SetGhostInfo({0x10, 0, 0, 0, 1, 2});
    EXPECT_TRUE(LeagueRules::StartGhost(answer).empty()) << "a damaged ghost races as none";
}

} // namespace league_request_tests
} // namespace brask::protocol
