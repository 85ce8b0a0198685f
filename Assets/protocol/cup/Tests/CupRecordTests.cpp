// Assets/protocol/cup/Tests/CupRecordTests.cpp
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/item/game_item_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_record_tests {

using Props = WireHex::Props;
// These aliases bind plain functions to short names. Filled cannot be bound the same way, because
// a function template has no single value to store, so it gets a forwarding wrapper below.
const auto Cut = WireHex::Cut;
const auto Join = WireHex::Join;
const auto PropHex = WireHex::PropHex;
const auto Zeros = WireHex::Zeros;

// The record type R appears only in the return type, so each caller names it, as in
// Filled<game_cup_info>. Because the parameter is the concrete type Props, a braced list such as
// {{545, 10}, {543, 3}} converts at the call.
template <typename R>
std::shared_ptr<R> Filled(const Props& props) {
    return WireHex::Filled<R>(props);
}

// Builds a request and writes the pairs into the header record that a new request already owns.
// The order of the pairs matters: the fixtures expect them on the wire in that order, even when
// the keys are not increasing.
template <typename R>
std::shared_ptr<R> Request(const Props& header) {
    auto request = R::New();
    for (const auto& [key, value] : header)
        request->GetRequestInfo()->SetPropTable(key, value);
    return request;
}

// Class 1 holding cup 7 with level_limit 10, then car_grade_limit 3.
std::shared_ptr<game_cup_class_table_info> CupClassOne() {
    // Built from the inside out, so that the encoded form nests three counts: one class, one cup,
    // two properties. 545 is set before 543, which the expected bytes rely on.
    auto cupClass = game_cup_class_info::New();
    cupClass->SetCupTable(7, Filled<game_cup_info>({{545, 10}, {543, 3}}));
    auto classes = game_cup_class_table_info::New();
    classes->SetClassTable(1, cupClass);
    return classes;
}
// Every table starts with a 32-bit little-endian count, and every key takes 16 bits. Here that is
// one class, key 1, one cup, key 7, then two properties: 21 02 is 0x0221 = 545 with 10, and 1F 02
// is 543 with 3. The size is 4 + 2 + 4 + 2 + 4 + 12 = 28 bytes.
const char* const kCupClassOneHex =
    "01 00 00 00 01 00 01 00 00 00 07 00 02 00 00 00 21 02 0A 00 00 00 1F 02 03 00 00 00";

// A season closing at 1000 whose ladder holds level 1 at 50 points, with no class places.
std::shared_ptr<game_cup_season_info> SeasonOfOneLevel() {
    // The ladder is filled through the getter because a new season already owns its nested tables.
    // The class places are left untouched and still appear on the wire as a zero count.
    auto season = Filled<game_cup_season_info>({{359, 1000}});
    season->GetPointRewardTableInfo()->SetPointTable(1, Filled<game_cup_season_reward_info>({{862, 50}}));
    return season;
}
// The season's own properties come first: 67 01 is 359 and E8 03 is 1000, ending at byte 10. The
// ladder follows with level 1 and 5E 03, which is 862, at 50 (0x32). The last four bytes are the
// empty table of class places, giving 10 + 16 + 4 = 30.
const char* const kSeasonHex =
    "01 00 00 00 67 01 E8 03 00 00 01 00 00 00 01 00 01 00 00 00 5E 03 32 00 00 00 00 00 00 00";

// Rank 1 of an expert class, whose row holds only race_rank 1.
std::shared_ptr<player_expert_cup_rank_table_info> ExpertRankOne() {
    auto ranks = player_expert_cup_rank_table_info::New();
    ranks->SetRankTable(1, Filled<player_expert_cup_rank_info>({{434, 1}}));
    return ranks;
}

// Race 2: position 1 a computer car 1205 at 80 % level, position 2 the player's own car.
std::shared_ptr<game_each_race_position_table_info> RaceTwoGrid() {
    // The two rows differ in length on purpose: the computer car has two properties and the
    // player's car has one. The player's 303 is set to 0 explicitly, and the expected bytes show
    // that a stored zero is written out rather than skipped.
    auto computer = game_race_position_info::New();
    computer->SetPropTable(303, 1205);
    computer->SetPropTable(394, 80);
    auto player = game_race_position_info::New();
    player->SetPropTable(303, 0);
    auto grid = game_race_position_table_info::New();
    grid->SetPositionTable(1, computer);
    grid->SetPositionTable(2, player);
    auto races = game_each_race_position_table_info::New();
    races->SetRacePositionTable(2, grid);
    return races;
}

// Each row gives a name, a builder, the expected bytes and the expected size; Fresh rows give just
// a name and a size for a newly made record. An empty table still costs its 4-byte count, which is
// how the Fresh sizes add up: the second expert table answer has 2 bytes of result, 4 of header,
// two tables of 4 and a season of 12, or 26. A result is a 16-bit number, so 23204 = 0x5AA4
// appears as A4 5A.
TEST(CupRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        {"grid of race 2", [] { return RaceTwoGrid(); },
         "01 00 00 00 02 00 02 00 00 00 01 00 02 00 00 00 2F 01 B5 04 00 00 8A 01 50 00 00 00 "
         "02 00 01 00 00 00 2F 01 00 00 00 00",
         40},
        {"conditions of race 1",
         [] {
             // A condition table has the same layout as a property table, so PropHex can spell its
             // expected bytes. The -1 checks that a negative value goes out as four FF bytes. The
             // size is 6 bytes for the outer count and race key, plus 4 + 2 x 6 for the
             // conditions: 22.
             auto conditions = game_race_condition_table_info::New();
             conditions->SetConditionTable(1, 3);
             conditions->SetConditionTable(2, -1);
             auto races = game_each_race_condition_table_info::New();
             races->SetRaceConditionTable(1, conditions);
             return races;
         },
         WireHex::Join({"01 00 00 00 01 00", WireHex::PropHex({{1, 3}, {2, -1}})}), 22},

        // Cups, expert cups and the season.
        {"cup class table: class 1, cup 7, two limits", [] { return CupClassOne(); }, kCupClassOneHex, 28},
        Fresh<game_cup_class_table_info>("empty cup class table", 4),
        {"cup running in class 1: cup 3",
         [] {
             // The values here are plain 32-bit numbers instead of nested records, so the cup
             // number follows its class key directly: 4 + 2 + 4 = 10 bytes.
             auto running = game_cup_no_table_info::New();
             running->SetCupNoTable(1, 3);
             return running;
         },
         "01 00 00 00 01 00 03 00 00 00", 10},
        Fresh<game_cup_condition_table_info>("cup conditions", 4),
        {"expert class table: class 1, cup 7, lap 3",
         [] {
             // The expert tables use their own types and setter names but nest the same way as the
             // ordinary ones. One property instead of two makes this 6 bytes shorter than the 28
             // of the ordinary class table.
             auto cupClass = game_expert_cup_class_info::New();
             cupClass->SetExpertCupTable(7, Filled<game_expert_cup_info>({{357, 3}}));
             auto classes = game_expert_cup_class_table_info::New();
             classes->SetExpertClassTable(1, cupClass);
             return classes;
         },
         "01 00 00 00 01 00 01 00 00 00 07 00 01 00 00 00 65 01 03 00 00 00", 22},
        Fresh<game_expert_cup_no_table_info>("expert cup numbers", 4),
        Fresh<game_expert_cup_class_reward_table_info>("expert rewards", 4),
        {"season closing at 1000 with level 1 at 50 points", [] { return SeasonOfOneLevel(); }, kSeasonHex,
         30},
        Fresh<game_cup_season_info>("season: three empty tables", 12),
        Fresh<game_cup_season_table_info>("seasons", 4),
        Fresh<game_cup_season_point_reward_table_info>("ladders", 4),
        {"race 1, reward type 2, item 3 of 5",
         [] {
             // Three levels of tables, with the innermost mapping an item straight to its amount.
             // Each outer level adds a count and a key, 6 bytes, and the item level adds 4 + 6, so
             // the total is 6 + 6 + 10 = 22.
             auto items = game_race_reward_item_table_info::New();
             items->SetItemTable(3, 5);
             auto types = game_race_reward_type_table_info::New();
             types->SetRewardTypeTable(2, items);
             auto races = game_each_race_reward_table_info::New();
             races->SetRaceRewardTable(1, types);
             return races;
         },
         "01 00 00 00 01 00 01 00 00 00 02 00 01 00 00 00 03 00 05 00 00 00", 22},
        {"race -1 with no reward types",
         [] {
             // Keys are signed 16-bit numbers, so race -1 is written as FF FF. The race is kept
             // although it holds no reward types: its entry is the key and a zero count, making 4
             // + 2 + 4 = 10 bytes.
             auto races = game_each_race_reward_table_info::New();
             races->SetRaceRewardTable(-1, game_race_reward_type_table_info::New());
             return races;
         },
         "01 00 00 00 FF FF 00 00 00 00", 10},
        {"cup rewards: 1, 2, 3 deep to 500 coins",
         [] {
             // Filled from the innermost record outwards, with keys 1, 2 and 3 marking the depth
             // so that a swapped level would show in the bytes. 3B 01 is 315 and F4 01 is 500.
             // Three levels of 6 bytes plus a 10-byte item give 28.
             auto item = game_item_info::New();
             item->SetItemTable(315, 500);
             auto reward = game_cup_reward_info::New();
             reward->SetRewardItem(3, item);
             auto classTable = game_cup_class_reward_table_info::New();
             classTable->SetClassItemTable(2, reward);
             auto rewards = game_cup_reward_table_info::New();
             rewards->SetRewardItemTable(1, classTable);
             return rewards;
         },
         "01 00 00 00 01 00 01 00 00 00 02 00 01 00 00 00 03 00 01 00 00 00 3B 01 F4 01 00 00", 28},

        // The player's cup records.
        {"rank summary: class 3, rank 1, race_rank 1",
         [] {
             // The class key 3 belongs to the outer summary and the rank key 1 to the table inside
             // it. B2 01 is 434, the race_rank property.
             auto ranks = player_cup_rank_table_info::New();
             ranks->SetRankTable(1, Filled<player_cup_rank_info>({{434, 1}}));
             auto summary = player_cup_rank_summary_table_info::New();
             summary->SetRankSummaryTable(3, ranks);
             return summary;
         },
         "01 00 00 00 03 00 01 00 00 00 01 00 01 00 00 00 B2 01 01 00 00 00", 22},
        {"class ranking: rank 1, 83456 ms, \"Ab\"",
         [] {
             // A row carries a property table and then a text table. A text's length is counted in
             // UTF-16 units, not bytes, so "Ab" is written as length 2 followed by 41 00 62 00.
             // The time 83456 is 0x14600, which gives 00 46 01 00.
             auto row = Filled<player_cup_class_rank_info>({{361, 83456}});
             row->SetTextTable(403, u"Ab");
             auto ranking = player_cup_class_rank_table_info::New();
             ranking->SetRankTable(1, row);
             return ranking;
         },
         "01 00 00 00 01 00 01 00 00 00 69 01 00 46 01 00 01 00 00 00 93 01 02 00 00 00 41 00 62 00", 30},
        Fresh<player_cup_position_car_info>("grid car without texts still counts them", 8),
        Fresh<player_cup_position_table_info>("empty grid", 4),
        {"past cup 1 of class 2",
         [] {
             // The key 1 is the past cup's number in the summary, while the class is a property
             // inside the entry: 396 = 0x018C with the value 2.
             auto summary = player_cup_history_rank_summary_table_info::New();
             summary->SetRankTable(1, Filled<player_cup_history_rank_summary_info>({{396, 2}}));
             return summary;
         },
         "01 00 00 00 01 00 01 00 00 00 8C 01 02 00 00 00", 16},
        Fresh<player_cup_history_rank_table_info>("past cup's ranking", 4),
        Fresh<player_cup_history_rank_info>("history row: two empty tables", 8),
        {"player rewards: class 3, reward 1 of nothing",
         [] {
             // A reward without contents must still be listed, or the reader would lose the fact
             // that reward 1 exists. It takes its key and a zero count, so the whole is 4 + 2 + 4
             // + 2 + 4 = 16 bytes.
             auto rewards = player_cup_reward_table_info::New();
             rewards->SetRewardTable(1, player_cup_reward_info::New());
             auto classes = player_cup_reward_class_table_info::New();
             classes->SetClassTable(3, rewards);
             return classes;
         },
         "01 00 00 00 03 00 01 00 00 00 01 00 00 00 00 00", 16},

        // The expert cup's player records.
        {"expert grid car: car 12 and \"abc\"",
         [] {
             // Both halves of the car are filled to show that properties precede texts. The
             // properties take 4 + 6 bytes; the text table takes a count, a key, a length and
             // three 2-byte units, 4 + 2 + 4 + 6, for 26 in all.
             auto car = Filled<player_expert_cup_position_car_info>({{303, 12}});
             car->SetTextTable(403, u"abc");
             return car;
         },
         "01 00 00 00 2F 01 0C 00 00 00 01 00 00 00 93 01 03 00 00 00 61 00 62 00 63 00", 26},
        {"expert rank table: rank 1 with race_rank 1", [] { return ExpertRankOne(); },
         "01 00 00 00 01 00 01 00 00 00 B2 01 01 00 00 00", 16},
        Fresh<player_expert_cup_rank_summary_table_info>("expert summary", 4),
        Fresh<player_expert_cup_class_rank_info>("expert ranked row", 8),
        Fresh<player_expert_cup_class_rank_table_info>("expert class ranking", 4),
        {"expert past cup 1 of class 2",
         [] {
             auto summary = player_expert_cup_history_rank_summary_table_info::New();
             summary->SetRankTable(1, Filled<player_expert_cup_history_rank_summary_info>({{396, 2}}));
             return summary;
         },
         "01 00 00 00 01 00 01 00 00 00 8C 01 02 00 00 00", 16},
        {"expert history row: \"abc\" under key 7",
         [] {
             // With no property set, the record still opens with that table's zero count. Without
             // those four bytes a reader would take the text count for the property count.
             auto row = player_expert_cup_history_rank_info::New();
             row->SetTextTable(7, u"abc");
             return row;
         },
         "00 00 00 00 01 00 00 00 07 00 03 00 00 00 61 00 62 00 63 00", 20},
        {"expert reward classes: class 3, reward 1 with cup_no 4",
         [] {
             // Unlike the empty reward above, this one holds a property, 531 = 0x0213, and so
             // grows from 16 to 22 bytes.
             auto rewards = player_expert_cup_reward_table_info::New();
             rewards->SetRewardTable(1, Filled<player_expert_cup_reward_info>({{531, 4}}));
             auto classes = player_expert_cup_reward_class_table_info::New();
             classes->SetClassTable(3, rewards);
             return classes;
         },
         "01 00 00 00 03 00 01 00 00 00 01 00 01 00 00 00 13 02 04 00 00 00", 22},

        // The table pairs.
        {"table request with only compressing",
         [] {
             // This request has no money record, so the header's property table is the entire
             // body: 4 + 6 = 10 bytes.
             return Request<gc_ls_game_expert_cup_v2_req>({{5, 1}});
         },
         "01 00 00 00 05 00 01 00 00 00", 10},
        Fresh<gc_ls_game_cup_ans>("cup table answer", 10),
        Fresh<gc_ls_game_expert_cup_ans>("first table answer: header and two tables", 14),
        Fresh<gc_ls_game_expert_cup_v2_ans>("second table answer: and the season", 26),
        {"second table answer of a cup ended", [] { return Answered<gc_ls_game_expert_cup_v2_ans>(23204); },
         Join({"A4 5A", Zeros(24)}), 26},

        // The player's cup and expert-cup pairs.
        {"history summary request: compressing, empty money",
         [] {
             // The same header as the table request, but a money record follows it. Left empty, it
             // adds its 4-byte count and brings the body to 14.
             return Request<gc_ls_player_cup_history_rank_summary_req>({{5, 1}});
         },
         "01 00 00 00 05 00 01 00 00 00 00 00 00 00", 14},
        {"race start request with items 22602 and 22604",
         [] {
             // The items come last, as a 32-bit count and then 16-bit numbers without keys: 22602
             // is 0x584A, written 4A 58. The size is 10 for the header, 4 for the empty money and
             // 4 + 2 x 2 for the items, or 22.
             auto request = Request<gc_ls_player_cup_race_start_req>({{5, 1}});
             request->AddGameItems(22602);
             request->AddGameItems(22604);
             return request;
         },
         "01 00 00 00 05 00 01 00 00 00 00 00 00 00 02 00 00 00 4A 58 4C 58", 22},
        {"race start answer with result 1 and nothing else",
         [] { return Answered<gc_ls_player_cup_race_start_ans>(1); }, Join({"01 00", Zeros(40)}), 42},
        {"expert race start answer", [] { return Answered<gc_ls_player_expert_cup_race_start_ans>(1); },
         Join({"01 00", Zeros(40)}), 42},
        Fresh<gc_ls_player_cup_race_finish_ans>("first finish answer: money, ranking, offer", 26),
        Fresh<gc_ls_player_cup_race_finish_v2_ans>("second finish answer: level and cars besides", 34),
        Fresh<gc_ls_player_expert_cup_race_finish_ans>("expert finish answer", 34),
        Fresh<gc_ls_player_cup_race_finish_req>("finish request: header, money, ghost", 20),
        {"rank summary answer with result 1 and empty tables",
         [] { return Answered<gc_ls_player_expert_cup_rank_summary_ans>(1); }, Join({"01 00", Zeros(12)}),
         14},
        Fresh<gc_ls_player_cup_rank_summary_ans>("cup rank summary answer", 10),
        Fresh<gc_ls_player_expert_cup_join_ans>("join answer", 10),
        {"retry request: class 2, cup 7, item 5 x 1, empty money",
         [] {
             // Key 5 is the smallest but is given last and stays last on the wire, so this row
             // would catch a header that sorts its keys. Five properties take 4 + 30 bytes and the
             // empty money record 4 more, making 38.
             return Request<gc_ls_player_expert_cup_retry_req>(
                 {{396, 2}, {531, 7}, {848, 5}, {849, 1}, {5, 1}});
         },
         "05 00 00 00 8C 01 02 00 00 00 13 02 07 00 00 00 50 03 05 00 00 00 51 03 01 00 00 00 05 00 01 00 00 "
         "00 "
         "00 00 00 00",
         38},
        Fresh<gc_ls_player_expert_cup_retry_ans>("retry answer", 10),
        Fresh<gc_ls_player_expert_cup_history_rank_ans>("expert history answer", 10),
    });
}

// The two cup finishes carry one body under two ids; the server tells them apart by id alone.
TEST(CupRecords, BothFinishVersionsEncodeAlikeUnderTheirOwnIds) {
    gc_ls_player_cup_race_finish_req first;
    gc_ls_player_cup_race_finish_v2_req second;
    // One loop fills both headers, so the two requests cannot drift apart through their inputs.
    // The raw pointers are borrowed; each request keeps its own header record alive while they are
    // used.
    for (auto* header : {first.GetRequestInfo().get(), second.GetRequestInfo().get()}) {
        header->SetPropTable(361, 61234);
        header->SetPropTable(5, 1);
    }
    first.GetGhostTableInfo()->SetGhostInfo({1, 2, 3});
    second.GetGhostTableInfo()->SetGhostInfo({1, 2, 3});
    EXPECT_EQ(RecordBytes::Encode(first), RecordBytes::Encode(second));
    EXPECT_NE(gc_ls_player_cup_race_finish_req::kMessageId, gc_ls_player_cup_race_finish_v2_req::kMessageId);
    // The registered name uses dots where C++ has ::, and it must keep the _v2 suffix so that the
    // two finishes stay distinct by name as well as by id.
    EXPECT_EQ(gc_ls_player_cup_race_finish_v2_req::StaticTypeInfo().get_Name(),
              "brask.protocol.gc_ls_player_cup_race_finish_v2_req");
    EXPECT_EQ(gc_ls_player_expert_cup_retry_req::StaticTypeInfo().get_Protocol_version(), 1);
}

// A count the body cannot hold, or a nested record cut short, fails the whole read; what was read
// before stays.
TEST(CupRecords, CutShortReadsFalseKeepingWhatWasRead) {
    // Byte 22 falls right after the cup's first property, while the cup's count promises two. The
    // cup fails, which fails its class, which fails the table.
    game_cup_class_table_info classes;
    EXPECT_FALSE(RecordBytes::Decode(classes, Cut(kCupClassOneHex, 22))) << "the second property promised";
    std::shared_ptr<game_cup_class_info> cupClass;
    // The lookup reports absence through its return value. This shows that the entry is missing
    // altogether, not stored as a half-filled class.
    ASSERT_FALSE(classes.GetClassTable(1, cupClass)) << "a class whose read failed is not stored";

    // The count is checked against the bytes left before any property is read: what the cup held
    // before stays, and nothing of the short body is taken.
    game_cup_info cup;
    // The body announces two properties, which need 12 bytes, but only 6 follow the count. The one
    // complete property, 545, is therefore not taken either, and 531 remains the only key.
    cup.SetPropTable(531, 4);
    EXPECT_FALSE(RecordBytes::Decode(cup, "02 00 00 00 21 02 0A 00 00 00"));
    EXPECT_EQ(cup.GetPropTable(531), 4);
    EXPECT_EQ(cup.GetPropTable().Count(), 1u);

    // An element cut short at the end of a table fails the table's read, though the element's own
    // fields were all there but one.
    player_expert_cup_rank_table_info ranks;
    // Rank 1 is complete with no properties and is stored. Rank 2 announces one property but the
    // body ends after its key, B2 01, so that rank is dropped and the count stays at 1.
    EXPECT_FALSE(RecordBytes::Decode(ranks, "02 00 00 00 01 00 00 00 00 00 02 00 01 00 00 00 B2 01"));
    EXPECT_EQ(ranks.GetRankTable().Count(), 1u);
    player_expert_cup_history_rank_summary_table_info history;
    // Here the value itself is cut, with two of its four bytes present. The entry is the table's
    // first, so nothing is stored.
    EXPECT_FALSE(RecordBytes::Decode(history, "01 00 00 00 01 00 01 00 00 00 8C 01 02 00"));
    EXPECT_EQ(history.GetRankTable().Count(), 0u);
    player_expert_cup_position_table_info grid;
    // Read as a signed number this count would be -1, and a loop up to it would run zero times and
    // report success. The expected false requires that such a count be refused.
    EXPECT_FALSE(RecordBytes::Decode(grid, "FF FF FF FF")) << "a count of 2^32 - 1 over no bytes";
    EXPECT_EQ(grid.GetPositionTable().Count(), 0u);

    // The answer is read in wire order: result, header, class table, expert class table, season.
    // Everything before the season is whole, and the season is cut at byte 14, just after the
    // ladder's count of one level.
    gc_ls_game_expert_cup_v2_ans answer;
    EXPECT_FALSE(RecordBytes::Decode(
        answer, Join({"01 00", Zeros(4), kCupClassOneHex, Zeros(4), Cut(kSeasonHex, 14)})))
        << "inside the season";
    EXPECT_EQ(answer.GetResult(), 1);
    EXPECT_EQ(answer.GetClassTableInfo()->GetClassTable().Count(), 1u);
    // The season's own property was read before its ladder failed, and it stays because the
    // answer's existing season record is filled in place. A table entry differs: it is dropped
    // when its read fails.
    EXPECT_EQ(answer.GetCupSeasonInfo()->GetPropTable(359), 1000);

    // Three items announced over two leave the array as it was, not resized to three.
    gc_ls_player_cup_race_start_ans start;
    // The item held beforehand is what makes the check meaningful. The 36 zero bytes cover all
    // parts between the result and the items; then three items would need 6 bytes and only 4
    // remain.
    start.AddGameItems(5);
    EXPECT_FALSE(RecordBytes::Decode(start, Join({"01 00", Zeros(36), "03 00 00 00 4A 58 4C 58"})));
    EXPECT_EQ(start.GetGameItems(), (std::vector<int16_t>{5}));
}

TEST(CupRecords, DecodeKeepsFirstPlacesAndAddsToWhatIsHeld) {
    player_cup_history_rank_summary_info entry;
    // Key 531 is set before decoding and the body carries 396 twice, with 1 and then 9. Decoding
    // merges instead of replacing: the second 396 overwrites the first in place, leaving two keys,
    // not three.
    entry.SetPropTable(531, 4);
    ASSERT_TRUE(RecordBytes::Decode(entry, Join({"02 00 00 00", "8C 01 01 00 00 00", "8C 01 09 00 00 00"})));
    EXPECT_EQ(entry.GetPropTable().Count(), 2u);
    EXPECT_EQ(entry.GetPropTable(396), 9) << "the later value of a key read twice";
    EXPECT_EQ(entry.GetPropTable().begin()->first, 531) << "a key held before stays first";

    // The grid's order is the wire's whatever its keys, through a copy too.
    player_cup_position_table_info grid;
    // Each grid entry is a key and 8 zero bytes, the counts of its two empty tables. The keys 9,
    // 2, 5 are neither rising nor falling, so any sorting would change the order checked below.
    ASSERT_TRUE(RecordBytes::Decode(
        grid, Join({"03 00 00 00", "09 00", Zeros(8), "02 00", Zeros(8), "05 00", Zeros(8)})));
    const player_cup_position_table_info copy(grid);
    std::vector<int16_t> order;
    for (const auto& entry : copy.GetPositionTable())
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<int16_t>{9, 2, 5}));
}

TEST(CupRecords, ClonesShareNestedRecordsAndClearKeepsThem) {
    const auto classes = CupClassOne();
    // Clone returns a pointer to a more general type, and static_pointer_cast does not check the
    // conversion. It holds because a clone has the same record type as its source.
    const auto clone = std::static_pointer_cast<game_cup_class_table_info>(classes->Clone());
    std::shared_ptr<game_cup_class_info> mine;
    std::shared_ptr<game_cup_class_info> theirs;
    ASSERT_TRUE(clone->GetClassTable(1, mine));
    ASSERT_TRUE(classes->GetClassTable(1, theirs));
    // Comparing shared pointers compares addresses, so this proves that both maps refer to one
    // class record and not to two equal ones.
    EXPECT_EQ(mine, theirs) << "the class record is shared";
    // Clearing drops the clone's own entries without reaching into the records they pointed to.
    // That is why the source still has its class, and the class its cup.
    clone->Clear();
    EXPECT_EQ(classes->GetClassTable().Count(), 1u) << "clearing the clone's map leaves the source's";
    EXPECT_EQ(theirs->GetCupTable().Count(), 1u);

    // An answer holds its tables by pointer, so here sharing goes one level higher than for a
    // cloned table: the clone and the source have the same table object. Clearing it through the
    // clone also empties the source's.
    gc_ls_game_expert_cup_v2_ans answer;
    answer.GetExpertClassTableInfo()->SetExpertClassTable(1, game_expert_cup_class_info::New());
    const auto answerClone = std::static_pointer_cast<gc_ls_game_expert_cup_v2_ans>(answer.Clone());
    EXPECT_EQ(answerClone->GetCupSeasonInfo(), answer.GetCupSeasonInfo());
    answerClone->GetExpertClassTableInfo()->Clear();
    EXPECT_EQ(answer.GetExpertClassTableInfo()->GetExpertClassTable().Count(), 0u) << "cleared for both";

    const auto season = SeasonOfOneLevel();
    // The copy is const, but that protects its pointers and not the records they lead to. Level 2
    // can still be added through it and turns up in the source, raising that ladder to 2 entries.
    const game_cup_season_info kept(*season);
    EXPECT_EQ(kept.GetPointRewardTableInfo(), season->GetPointRewardTableInfo());
    kept.GetPointRewardTableInfo()->SetPointTable(2, game_cup_season_reward_info::New());
    EXPECT_EQ(season->GetPointRewardTableInfo()->GetPointTable().Count(), 2u);

    // Item numbers are held by value, so unlike nested records they are not shared. MergeFrom
    // appends, turning {5} into {5, 1, 2}, while CopyFrom replaces, leaving {1, 2}.
    gc_ls_player_expert_cup_race_start_req items;
    items.AddGameItems(5);
    gc_ls_player_expert_cup_race_start_req from;
    from.AddGameItems(1);
    from.AddGameItems(2);
    items.MergeFrom(from);
    EXPECT_EQ(items.GetGameItems(), (std::vector<int16_t>{5, 1, 2}));
    items.CopyFrom(from);
    EXPECT_EQ(items.GetGameItems(), (std::vector<int16_t>{1, 2}));
    // A CopyFrom that cleared its target first would empty its own source here, so it has to cope
    // with both being the same object.
    items.CopyFrom(items);
    EXPECT_EQ(items.GetGameItems(), (std::vector<int16_t>{1, 2})) << "a copy onto itself keeps it";
}

// The copy has its own map of races but points at the same grids. Adding position 3 through the
// copy therefore makes the source's grid count 3 as well; code that needs an independent grid must
// copy the grid itself.
TEST(CupRecords, CopySharesTheGridsOfEachRace) {
    const auto races = RaceTwoGrid();
    const game_each_race_position_table_info copy(*races);
    std::shared_ptr<game_race_position_table_info> grid;
    ASSERT_TRUE(copy.GetRacePositionTable(2, grid));
    grid->SetPositionTable(3, game_race_position_info::New());
    std::shared_ptr<game_race_position_table_info> original;
    ASSERT_TRUE(races->GetRacePositionTable(2, original));
    EXPECT_EQ(original->GetPositionTable().Count(), 3u);
}

} // namespace cup_record_tests
} // namespace brask::protocol
