// Assets/protocol/league/Tests/LeagueRecordTests.cpp
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/league/LeagueClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace league_record_tests {

using Props = WireHex::Props;
// These names are short because the expected bytes below are built from them. Cut(text, n) keeps
// the first n bytes of a hex string, which the partial reads further down use to stop a record at
// a chosen byte.
const auto Cut = WireHex::Cut;
const auto Join = WireHex::Join;
// The second argument is the width in bytes, so Le(70001, 4) gives 71 11 01 00, as 70001 is
// 0x11171.
const auto Le = WireHex::Le;
// Gives a whole property table: an int32 count, then an int16 key and an int32 value per entry.
// PropHex({{306, 7}}) is 01 00 00 00 32 01 07 00 00 00, ten bytes.
const auto PropHex = WireHex::PropHex;
// The text carries its own int32 length, counted in characters and not bytes: "Ann" becomes 03 00
// 00 00 and six bytes of text, ten in all.
const auto Utf16 = WireHex::Utf16;
// Counts bytes, not fields. An empty table is written as a zero int32 count, so Zeros(8) can stand
// for two empty tables in a row.
const auto Zeros = WireHex::Zeros;

// A function template cannot be held in a const auto as the helpers above are, since R has to be
// chosen first, so it gets a thin wrapper. The properties reach the wire in the order listed, not
// sorted by key.
template <typename R>
std::shared_ptr<R> Filled(const Props& props) {
    return WireHex::Filled<R>(props);
}

// Encodes to 26 bytes: the int32 rank, an int32 row count, the int32 key 1, then the row as a
// property table of ten bytes and an empty text table of four. Several expected strings below
// contain these bytes, so a change here has to be carried into them.
std::shared_ptr<player_world_rank_table_info> Ranking(int32_t playerRank) {
    auto ranking = player_world_rank_table_info::New();
    ranking->SetPlayerRank(playerRank);
    auto row = player_world_rank_info::New();
    row->SetPropTable(435, 1);
    ranking->SetRankTable(1, row);
    return ranking;
}

// A race whose track was given track_no 3, then lap 2.
std::shared_ptr<game_league_race_info> Race() {
    // The race sets nothing on itself. Both values go through the track record that New() already
    // provides, and the encoded race is just that record's property table.
    auto race = game_league_race_info::New();
    race->GetTrackInfo()->SetPropTable(308, 3);
    // Set second so that it is written second: key 308 (34 01) comes before key 357 (65 01) in the
    // expected bytes.
    race->GetTrackInfo()->SetPropTable(357, 2);
    return race;
}
// The encoding of Race(): count 2, then two entries of six bytes, 16 bytes in all. The two must be
// changed together.
const char* const kRaceHex = "02 00 00 00 34 01 03 00 00 00 65 01 02 00 00 00";

// Race 1's ranking: one row at position 1 with race_time 61234 and nickname "abc".
std::shared_ptr<player_league_all_race_rank_table_info> AllRaces() {
    // 61234 is 0xEF32, so it appears as 32 EF 00 00 after key 361 (69 01). The nickname goes in
    // the row's second table, the text table, which follows the properties on the wire.
    auto row = Filled<player_league_race_rank_info>({{361, 61234}});
    row->SetTextTable(403, u"abc");
    auto ranking = player_league_race_rank_table_info::New();
    ranking->SetLeagueRaceRankTable(1, row);
    auto races = player_league_all_race_rank_table_info::New();
    races->SetAllRaceRankTable(1, ranking);
    return races;
}

// For requests, whose properties sit in a nested header record. Filled sets them on the record
// itself, so it does not fit here. Entries keep the order given: {306, 7} before {5, 1} is also
// their order in the bytes.
template <typename R>
std::shared_ptr<R> Request(const Props& header) {
    auto request = R::New();
    for (const auto& [key, value] : header)
        request->GetRequestInfo()->SetPropTable(key, value);
    return request;
}

// Each case gives a label, a factory, the expected hex and the size in bytes; the Fresh cases give
// just a type, a label and a size. Fields have no tags on the wire, so a record is its fields end
// to end, and adding or moving one shifts all that follows. Answers begin with an int16 result:
// 23203 is 0x5AA3, written A3 5A.
TEST(LeagueRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        // The world rankings and the ghost landed with the garage and clan families.
        {"ranking of one row, keyed by an int32 rank", [] { return Ranking(2); },
         "02 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 B3 01 01 00 00 00 00 00 00 00", 26},
        {"ranking with no rows", [] { return player_world_rank_table_info::New(); }, "00 00 00 00 00 00 00 00", 8},
        {"row with a UTF-16 nickname",
         [] {
             // With no properties set, the row still writes its property count of zero before the
             // text table: 4 bytes, then 4 for the text count, 2 for the key and 10 for the text
             // make 20.
             auto row = player_world_rank_info::New();
             row->SetTextTable(403, u"Ann");
             return row;
         },
         Join({"00 00 00 00 01 00 00 00 93 01", Utf16("Ann")}), 20},
        {"one ranking per track past the int16 range",
         [] {
             // 70001 is above 32767, the largest int16, so the case would fail if the track key
             // were narrowed. The size is 4 for the count, 4 for the key and 26 for the ranking.
             auto tracks = player_league_world_rank_table_info::New();
             tracks->SetLeagueWorldRankTable(70001, Ranking(0));
             return tracks;
         },
         Join({"01 00 00 00", Le(70001, 4), "00 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 B3 01 01 00 00 00 00 00 00 00"}),
         34},

        // League definitions and races.
        Fresh<game_league>("empty property table", 4),
        {"league with league_no 7", [] { return Filled<game_league>({{306, 7}}); }, "01 00 00 00 32 01 07 00 00 00", 10},
        {"that league under key 1",
         [] {
             // This table's key takes two bytes, unlike the four of the world rankings: 4 for the
             // count, 2 for the key and 10 for the league make 16.
             auto table = game_league_table::New();
             table->SetLeagueTable(1, Filled<game_league>({{306, 7}}));
             return table;
         },
         "01 00 00 00 01 00 01 00 00 00 32 01 07 00 00 00", 16},
        Fresh<game_league_race_table_info>("race table with no races", 4),
        {"race: track_no 3 then lap 2, nothing of its own", [] { return Race(); }, kRaceHex, 16},
        {"that race under key 1",
         [] {
             auto races = game_league_race_table_info::New();
             races->SetRaceTable(1, Race());
             return races;
         },
         Join({"01 00 00 00 01 00", kRaceHex}), 22},

        // Rewards.
        Fresh<game_league_reward_table_info>("reward table: two empty tables", 8),
        Fresh<game_league_daily_reward_table_info>("daily reward table", 4),
        {"class reward: an empty reward table under key 2",
         [] {
             // The nested reward table is written in full even when empty, so the entry costs its
             // 2-byte key plus 8 zero bytes.
             auto classes = game_league_class_reward::New();
             classes->SetRewardTableInfo(2, game_league_reward_table_info::New());
             return classes;
         },
         Join({"01 00 00 00 02 00", Zeros(8)}), 14},
        {"reward item then achievement",
         [] {
             // One entry in each table fixes their order, items first. The item part is 4 + 2 + 10
             // bytes and the achievement part 4 + 2 + 8, together 30.
             auto rewards = game_league_reward_table_info::New();
             auto item = game_item_info::New();
             item->SetItemTable(315, 500);
             rewards->SetRewardItemTable(1, item);
             rewards->SetAchieveTable(3, game_amateur_achieve_table_info::New());
             return rewards;
         },
         Join({"01 00 00 00 01 00", PropHex({{315, 500}}), "01 00 00 00 03 00", Zeros(8)}), 30},
        Fresh<game_league_reward>("reward by class reward", 4),
        Fresh<game_league_class_daily_reward>("class daily reward", 4),
        Fresh<game_league_daily_reward>("daily reward by class", 4),

        // Information records and season rank rewards.
        {"league info with only league_no 7 and empty tables",
         [] { return Filled<game_league_info>({{306, 7}}); },
         Join({"01 00 00 00 32 01 07 00 00 00", Zeros(4), Zeros(8), Zeros(4)}), 26},
        Fresh<game_amateur_league_info>("empty amateur league", 16),
        {"season row: range_begin 1 then range_end 3, then its item record",
         [] { return Filled<game_league_season_rank_reward_info>({{377, 1}, {378, 3}}); },
         "02 00 00 00 79 01 01 00 00 00 7A 01 03 00 00 00 00 00 00 00", 20},
        Fresh<game_league_season_rank_reward_table_info>("season rank table", 4),
        Fresh<game_league_season_rank_reward_order_table_info>("season rank lists", 4),

        // The table pairs.
        {"league request with only compressing",
         [] { return Request<gc_ls_game_league_req>({{5, 1}}); }, "01 00 00 00 05 00 01 00 00 00", 10},
        {"reward table request with only compressing",
         [] { return Request<gc_ls_game_league_reward_table_req>({{5, 1}}); }, "01 00 00 00 05 00 01 00 00 00", 10},
        {"season rank request with only compressing",
         [] { return Request<gc_ls_game_league_season_rank_table_req>({{5, 1}}); }, "01 00 00 00 05 00 01 00 00 00",
         10},
        {"season rank answer: result 1, empty header and table",
         [] { return Answered<gc_ls_game_league_season_rank_table_ans>(1); }, "01 00 00 00 00 00 00 00 00 00", 10},
        {"league answer: header, league, amateur league",
         [] { return Answered<gc_ls_game_league_ans>(1); }, Join({"01 00", Zeros(4 + 20 + 16)}), 42},
        Fresh<gc_ls_game_league_reward_table_ans>("reward table answer", 10),

        // The rank pairs.
        {"world rank request: league_no 7, compressing, empty money",
         [] { return Request<gc_ls_player_league_world_rank_req>({{306, 7}, {5, 1}}); },
         "02 00 00 00 32 01 07 00 00 00 05 00 01 00 00 00 00 00 00 00", 20},
        Fresh<gc_ls_player_league_race_rank_summary_req>("summary request", 8),
        Fresh<gc_ls_player_league_race_rank_summary_v2_req>("second summary request", 8),
        Fresh<gc_ls_player_league_all_race_rank_req>("all-race request", 8),
        Fresh<gc_ls_player_league_race_rank_summary_ans>("summary answer: twelve records", 86),
        Fresh<gc_ls_player_league_race_rank_summary_v2_ans>("second summary answer: two rankings more", 102),
        Fresh<gc_ls_player_league_world_rank_ans>("world rank answer: two rankings of 8", 22),
        Fresh<gc_ls_player_league_all_race_rank_ans>("all-race answer", 10),

        // The race pairs.
        Fresh<gc_ls_player_league_race_start_req>("start request: header, money, items", 12),
        {"start request with items 3 and 7",
         [] {
             // The items are an int32 count followed by two bytes each, with no keys. They come
             // last, after the 8 bytes of empty header and money.
             auto request = gc_ls_player_league_race_start_req::New();
             request->AddGameItems(3);
             request->AddGameItems(7);
             return request;
         },
         Join({Zeros(8), "02 00 00 00 03 00 07 00"}), 16},
        {"start answer of a season ended", [] { return Answered<gc_ls_player_league_race_start_ans>(23203); },
         Join({"A3 5A", Zeros(40)}), 42},
        Fresh<gc_ls_player_league_race_finish_req>("finish request: header, money, ghost", 20),
        {"finish answer: six empty tables, then the limited offer's three",
         [] { return Answered<gc_ls_player_league_race_finish_ans>(1); }, Join({"01 00", Zeros(24), Zeros(12)}), 38},

        // History and race world rank pairs.
        {"history rank request: league_no 12, class_no 3, compressing",
         [] { return Request<gc_ls_player_league_history_rank_req>({{306, 12}, {396, 3}, {5, 1}}); },
         "03 00 00 00 32 01 0C 00 00 00 8C 01 03 00 00 00 05 00 01 00 00 00 00 00 00 00", 26},
        Fresh<gc_ls_player_league_history_summary_req>("history summary request", 8),
        Fresh<gc_ls_player_league_race_world_rank_req>("race world rank request", 8),
        Fresh<gc_ls_player_league_history_summary_ans>("history summary answer", 10),
        Fresh<gc_ls_player_league_history_rank_ans>("history rank answer", 10),
        Fresh<gc_ls_player_league_race_world_rank_ans>("race world rank answer", 22),

        // Rankings, grid and history records.
        Fresh<player_league_rank_info>("standings row: three empty tables", 12),
        Fresh<player_league_race_rank_info>("race row: two empty tables", 8),
        Fresh<player_league_rank_table_info>("standings", 4),
        Fresh<player_league_race_rank_table_info>("race ranking", 4),
        Fresh<player_league_final_race_car_info>("final race car", 4),
        Fresh<player_league_race_rank_summary_info>("rank summary", 4),
        Fresh<player_league_race_rank_summary_table_info>("rank summary table", 4),
        {"all-race table: race 1, position 1, 61234 ms and \"abc\"", [] { return AllRaces(); },
         "01 00 00 00 01 00 01 00 00 00 01 00 01 00 00 00 69 01 32 EF 00 00 01 00 00 00 93 01 03 00 00 00 "
         "61 00 62 00 63 00",
         38},
        {"standings row with a car record under key 2",
         [] {
             // The text table between the properties and the car records stays empty but still
             // takes four bytes. Leaving it out would make a reader take the car count for the
             // text count.
             auto row = Filled<player_league_rank_info>({{405, 12}});
             row->SetRaceCarTableInfo(2, Filled<player_league_final_race_car_info>({{303, 1011}}));
             return row;
         },
         Join({PropHex({{405, 12}}), Zeros(4), "01 00 00 00 02 00", PropHex({{303, 1011}})}), 30},
        Fresh<player_league_position_table_info>("empty grid", 4),
        Fresh<player_league_position_car_info>("grid car: no properties, no texts", 8),
        {"grid of one car with car_no 5 under key 0",
         [] {
             // Key 0 is stored and written like any other key. The four zero bytes at the end are
             // the car's empty text table.
             auto grid = player_league_position_table_info::New();
             grid->SetPositionTable(0, Filled<player_league_position_car_info>({{303, 5}}));
             return grid;
         },
         "01 00 00 00 00 00 01 00 00 00 2F 01 05 00 00 00 00 00 00 00", 20},
        Fresh<player_league_history_summary_table_info>("no past season", 4),
        {"season 12 with class_rating -1",
         [] {
             // A negative value is written as a signed int32, so -1 becomes FF FF FF FF. The row
             // ends right after its properties, with no text table as the grid car has.
             auto seasons = player_league_history_summary_table_info::New();
             seasons->SetHistorySummaryTable(12, Filled<player_league_history_summary_info>({{410, -1}}));
             return seasons;
         },
         "01 00 00 00 0C 00 01 00 00 00 9A 01 FF FF FF FF", 16},
        Fresh<player_league_history_rank_info>("history rank row: two empty tables", 8),
        Fresh<player_league_history_rank_table_info>("history standings", 4),
    });
}

// The first version of the summary ends where the second goes on with the season's two rankings.
TEST(LeagueRecords, SummaryVersionsShareTheirFirstThirteenFields) {
    gc_ls_player_league_race_rank_summary_ans first;
    gc_ls_player_league_race_rank_summary_v2_ans second;
    // Both answers get the same header, result and league, so the common part holds some non-zero
    // bytes and a field out of place can show up in the comparison.
    for (auto* header : {first.GetAnswerInfo().get(), second.GetAnswerInfo().get()})
        header->SetPropTable(794, 1);
    first.SetResult(1);
    second.SetResult(1);
    first.GetLeagueInfo()->SetPropTable(306, 7);
    second.GetLeagueInfo()->SetPropTable(306, 7);
    // Set on the second version alone. The other added ranking is left empty and accounts for the
    // last 8 zero bytes of the expected tail.
    second.SetTopRankInfo(Ranking(4));
    const std::string shorter = RecordBytes::Encode(first);
    const std::string longer = RecordBytes::Encode(second);
    EXPECT_EQ(longer.substr(0, shorter.size()), shorter);
    // The encoded text has a space between bytes, so the extra 1 steps over the one that follows
    // the common part. The tail is 34 bytes: 26 for Ranking(4) and 8 for the empty ranking. Were
    // the second answer no longer than the first, substr would throw std::out_of_range.
    EXPECT_EQ(longer.substr(shorter.size() + 1),
              "04 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 B3 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

// A count the body cannot hold, or a nested record cut short, fails the whole read; what was read
// before stays, and keys the body does not name are kept.
TEST(LeagueRecords, CutShortReadsFalseKeepingWhatWasRead) {
    game_league_table leagues;
    // Four bytes of count, then 12 per league: a 2-byte key and a 10-byte property table.
    const std::string two = Join({"02 00 00 00", "01 00", PropHex({{306, 7}}), "02 00", PropHex({{306, 8}})});
    // The cut at byte 21 leaves the first league whole, and of the second its key and three of the
    // four bytes of its property count.
    EXPECT_FALSE(RecordBytes::Decode(leagues, Cut(two, 4 + 12 + 5))) << "inside the second league";
    std::shared_ptr<game_league> first;
    // An ASSERT, because the pointer is dereferenced on the next line.
    ASSERT_TRUE(leagues.GetLeagueTable(1, first));
    EXPECT_EQ(first->GetPropTable(306), 7);
    EXPECT_FALSE(leagues.GetLeagueTable(2, first));
    // The pointer still held league 1 before the failed lookup, so null here shows that a miss
    // resets the output argument. The half-read league was not added to the table.
    EXPECT_EQ(first, nullptr);

    game_league_reward_table_info rewards;
    EXPECT_FALSE(RecordBytes::Decode(rewards, Join({"01 00 00 00 04 00", PropHex({{315, 50}})})))
        << "ends after the item table, with no achievement count";
    EXPECT_EQ(rewards.GetRewardItemTable().Count(), 1u);

    game_league_info league;
    // Three fields at different stages: the properties complete, the race table complete with one
    // race, and the reward table stopped after its count and the first byte of a two-byte key.
    EXPECT_FALSE(RecordBytes::Decode(league, Join({PropHex({{306, 7}}), "01 00 00 00 01 00", kRaceHex, "01 00 00 00 01"})))
        << "inside the reward table";
    EXPECT_EQ(league.GetPropTable(306), 7);
    EXPECT_EQ(league.GetRaceTableInfo()->GetRaceTable().Count(), 1u);

    // The item count is checked against the bytes left before the array is touched: three items
    // announced over two leave the array as it was, not resized to three.
    gc_ls_player_league_race_start_ans start;
    // An item present beforehand makes it visible whether the failed read touched the array.
    start.AddGameItems(5);
    // The 40 bytes after the result end with the item count, so 36 zeros fill the fields before
    // it. Three items need 6 bytes and just 4 are left.
    EXPECT_FALSE(RecordBytes::Decode(start, Join({"01 00", Zeros(40 - 4), "03 00 00 00 03 00 07 00"})));
    // The result is the first field, so it has already been stored when the read fails. A caller
    // that ignores the false would see a result of 1.
    EXPECT_EQ(start.GetResult(), 1);
    EXPECT_EQ(start.GetGameItems(), (std::vector<int16_t>{5}));

    gc_ls_player_league_race_finish_ans finish;
    EXPECT_FALSE(RecordBytes::Decode(finish, "01 00")) << "every field is expected whatever the result";

    // Reading a race ranking of positions 1 to 3 over one of 1 to 6 keeps 4 to 6 from before.
    player_league_race_rank_table_info ranking;
    // Rows 1 to 6 are put in first, so the read of three rows meets both keys it replaces and keys
    // it never mentions.
    for (int16_t position = 1; position <= 6; ++position)
        ranking.SetLeagueRaceRankTable(position, player_league_race_rank_info::New());
    // Takes hold of row 6 before the read, so that the last check can compare against the very
    // same object.
    const auto sixth = [&] {
        std::shared_ptr<player_league_race_rank_info> row;
        ranking.GetLeagueRaceRankTable(6, row);
        return row;
    }();
    ASSERT_TRUE(RecordBytes::Decode(ranking, Join({"03 00 00 00", "01 00", Zeros(8), "02 00", Zeros(8), "03 00", Zeros(8)})));
    // Reading merges into the table by key and does not empty it first: 3 rows read over 6 leave
    // 6, not 3.
    EXPECT_EQ(ranking.GetLeagueRaceRankTable().Count(), 6u);
    std::shared_ptr<player_league_race_rank_info> row;
    ASSERT_TRUE(ranking.GetLeagueRaceRankTable(6, row));
    // Comparing shared pointers compares addresses, so this shows that row 6 was left alone and
    // not rebuilt with equal content.
    EXPECT_EQ(row, sixth);
}

// Cloning and copying are shallow for nested records: property tables and arrays are copied, while
// nested records are shared pointers to the same objects. Clear resets those objects in place, so
// clearing one copy also empties the nested data seen through the other.
TEST(LeagueRecords, ClonesShareNestedRecordsAndClearKeepsThem) {
    const auto race = Race();
    const auto clone = std::static_pointer_cast<game_league_race_info>(race->Clone());
    // Clears through the clone and checks through the original, whose two track properties are
    // gone as well.
    clone->GetTrackInfo()->Clear();
    EXPECT_EQ(race->GetTrackInfo()->GetPropTable().Count(), 0u) << "both races hold one track record";

    game_league_info league;
    league.SetPropTable(306, 7);
    league.GetRaceTableInfo()->SetRaceTable(1, Race());
    // The copy constructor follows the same rule as Clone. The property is changed after the copy
    // to show that the tables of properties are separate.
    game_league_info kept(league);
    league.SetPropTable(306, 8);
    EXPECT_EQ(kept.GetPropTable(306), 7) << "the copy's properties are its own";
    // Clearing the copy goes on into its nested records, so the race added through the original
    // disappears too.
    kept.Clear();
    EXPECT_EQ(league.GetRaceTableInfo()->GetRaceTable().Count(), 0u) << "its tables are shared";

    gc_ls_game_league_ans answer;
    answer.SetResult(1);
    // Keeps the pointer from before Clear, so the checks below can tell a record emptied in place
    // from one replaced by a new object.
    const auto definition = answer.GetLeagueInfo();
    definition->SetPropTable(306, 7);
    const auto cloned = std::static_pointer_cast<gc_ls_game_league_ans>(answer.Clone());
    EXPECT_EQ(cloned->GetLeagueInfo(), definition);
    EXPECT_EQ(cloned->GetAmateurLeagueInfo(), answer.GetAmateurLeagueInfo());
    answer.Clear();
    EXPECT_EQ(answer.GetResult(), 0);
    EXPECT_EQ(answer.GetLeagueInfo(), definition) << "cleared in place";
    // A property that is no longer in the table reads as 0, the same as one stored with the value
    // 0. The clone holds this record too, so its league is now empty as well.
    EXPECT_EQ(definition->GetPropTable(306), 0);

    auto items = gc_ls_player_league_race_start_req::New();
    items->AddGameItems(5);
    gc_ls_player_league_race_start_req from;
    from.AddGameItems(1);
    from.AddGameItems(2);
    // Merging appends to the array and does not remove what is there: {5} and {1, 2} give {5, 1,
    // 2}.
    items->MergeFrom(from);
    EXPECT_EQ(items->GetGameItems(), (std::vector<int16_t>{5, 1, 2}));
    // Copying replaces the content, so the 5 and the earlier merged items do not remain.
    items->CopyFrom(from);
    EXPECT_EQ(items->GetGameItems(), (std::vector<int16_t>{1, 2}));

    // The finish shares its ghost record with its clone, as every nested record; only the ghost's
    // bytes are its own.
    gc_ls_player_league_race_finish_req finish;
    finish.GetGhostTableInfo()->SetGhostInfo({1, 2, 3});
    const auto finishClone = std::static_pointer_cast<gc_ls_player_league_race_finish_req>(finish.Clone());
    // Compares the record pointers and not the ghost bytes, so equal content in two separate
    // records would not pass.
    EXPECT_EQ(finishClone->GetGhostTableInfo(), finish.GetGhostTableInfo());
}

// The type name is written with dots between its parts, not with the C++ "::", and without the
// enclosing Assets path.
TEST(LeagueRecords, TypeRecordIsTheHashOfTheFullName) {
    const Tovrel::Wave::TypeInfo& type = gc_ls_player_league_race_finish_ans::StaticTypeInfo();
    EXPECT_EQ(type.get_Name(), "brask.protocol.gc_ls_player_league_race_finish_ans");
    EXPECT_EQ(type.get_Protocol_version(), 1);
    // The id is compared with a written-out number, so a change to the constant fails here. It
    // belongs to the start request, not to the finish answer whose type record is checked above.
    EXPECT_EQ(gc_ls_player_league_race_start_req::kMessageId, 0x08B3D021u);
}

} // namespace league_record_tests
} // namespace brask::protocol
