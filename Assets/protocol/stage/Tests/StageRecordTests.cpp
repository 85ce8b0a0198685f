// Assets/protocol/stage/Tests/StageRecordTests.cpp
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/stage/StageClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace stage_record_tests {

using Props = WireHex::Props;
// Short names for the helpers that spell out expected bytes: Le writes a number in a given count
// of bytes, low byte first, PropHex writes a whole property table, and Cut keeps the given count
// of leading bytes.
const auto Cut = WireHex::Cut;
const auto Join = WireHex::Join;
const auto Le = WireHex::Le;
const auto PropHex = WireHex::PropHex;

// A function and not an alias like its neighbours, because a variable can't name a template whose
// type is still open.
template <typename R>
std::shared_ptr<R> Filled(const Props& props) {
    return WireHex::Filled<R>(props);
}
const auto Zeros = WireHex::Zeros;

// Mission 7: today_count 2, race 1 with race_complete 1 and achieve_no 3.
std::shared_ptr<player_mission_progress_table_info> MissionProgress() {
    // Properties are written in the order they are set, so 606 comes before 504 in the expected
    // bytes. Swapping them here would break the fixture though the values stay the same.
    auto mission = Filled<player_mission_progress_info>({{742, 2}});
    mission->SetRaceProgressTable(1, Filled<player_mission_progress_race_info>({{606, 1}, {504, 3}}));
    auto table = player_mission_progress_table_info::New();
    table->SetProgressTable(7, mission);
    return table;
}

// Stage 3 in progress: race 1 with achieve_no 2 and race_complete 1, race 2 not run.
std::shared_ptr<player_stage_current_table_info> CurrentStage() {
    // The stage number is a property of the table itself and is written ahead of the races. Race 2
    // has no properties but still takes 6 bytes: its key and a property count of 0.
    auto current = Filled<player_stage_current_table_info>({{605, 3}});
    current->SetStageCurrentTable(1, Filled<player_stage_current_info>({{504, 2}, {606, 1}}));
    current->SetStageCurrentTable(2, player_stage_current_info::New());
    return current;
}

// Serves the stage start and the mission start, which lay out items and lender alike. Both leave
// the two property tables in front empty, which gives the 8 zero bytes; then come a 4-byte count,
// 2 bytes per item and 8 bytes for the lender, 24 in all for two items.
template <typename R>
std::shared_ptr<R> RaceStart(std::vector<int16_t> items, int64_t rentPlayerNo) {
    auto request = R::New();
    for (int16_t item : items)
        request->AddGameItems(item);
    request->SetRentPlayerNo(rentPlayerNo);
    return request;
}

TEST(StageRecords, EncodeByteForByteWithTheirSize) {
    // A fixture is a name, a builder, the expected bytes and the size. A property table is a
    // 4-byte count and 6 bytes per entry, a 2-byte key and a 4-byte value, so two entries make 4 +
    // 2 * 6 = 16. An entry with value 0 is written like the others and not left out.
    RecordBytes::ExpectFixtures({
        Fresh<game_stage_info>("empty property table", 4),
        {"property table {1: 7, 2: 0}", [] { return Filled<game_track_info>({{1, 7}, {2, 0}}); },
         "02 00 00 00 01 00 07 00 00 00 02 00 00 00 00 00", 16},
        {"empty track-pool answer",
         [] {
             // Answers open with a 2-byte result, here 1, followed by two empty tables of 4 bytes:
             // 10 in all.
             auto answer = gc_ls_game_track_pool_ans::New();
             answer->SetResult(1);
             return answer;
         },
         "01 00 00 00 00 00 00 00 00 00", 10},
        {"pool entry {308: 12} under key 1",
         [] {
             // The pool table writes its keys in 4 bytes, unlike the 2-byte keys of the mission
             // and stage tables: 4 for the count, 4 for the key and 10 for the one-property entry
             // make 18.
             auto pool = game_track_pool_table_info::New();
             pool->SetTrackTable(1, Filled<game_track_pool_info>({{308, 12}}));
             return pool;
         },
         "01 00 00 00 01 00 00 00 01 00 00 00 34 01 0C 00 00 00", 18},
        {"pool key past int16",
         [] {
             // Cut to 2 bytes, 70000 would turn into 70000 - 65536 = 4464 and name another entry.
             auto pool = game_track_pool_table_info::New();
             pool->SetTrackTable(70000, game_track_pool_info::New());
             return pool;
         },
         Join({"01 00 00 00", Le(70000, 4), Le(0, 4)}), 12},
        {"empty stage-race table answer",
         [] {
             auto answer = gc_ls_game_stage_race_table_ans::New();
             answer->SetResult(1);
             return answer;
         },
         Join({"01 00", Zeros(16)}), 18},
        Fresh<game_mission_info>("empty mission: four tables", 16),
        {"mission table of two empty missions",
         [] {
             // An empty mission is four table counts, 16 bytes. With its 2-byte key it takes 18,
             // so the table is 4 + 2 * 18 = 40.
             auto table = game_mission_table_info::New();
             table->SetMissionTable(1, game_mission_info::New());
             table->SetMissionTable(2, game_mission_info::New());
             return table;
         },
         Join({"02 00 00 00", "01 00", Zeros(16), "02 00", Zeros(16)}), 40},
        {"mission race with lap 3", [] { return Filled<game_mission_race_info>({{357, 3}}); },
         "01 00 00 00 65 01 03 00 00 00", 10},
        {"mission 7's progress", [] { return MissionProgress(); },
         "01 00 00 00 07 00 01 00 00 00 E6 02 02 00 00 00 01 00 00 00 01 00 "
         "02 00 00 00 5E 02 01 00 00 00 F8 01 03 00 00 00",
         38},
        Fresh<player_mission_progress_race_info>("empty mission race progress", 4),
        Fresh<player_mission_progress_info>("empty mission progress", 8),
        Fresh<player_mission_progress_table_info>("empty progress table", 4),
        {"stage 3 in progress", [] { return CurrentStage(); },
         "01 00 00 00 5D 02 03 00 00 00 02 00 00 00 01 00 02 00 00 00 F8 01 02 00 00 00 5E 02 01 00 00 00 "
         "02 00 00 00 00 00",
         38},
        Fresh<player_stage_table_info>("empty stage table", 4),
        Fresh<player_stage_current_table_info>("empty current stage", 8),
        Fresh<player_stage_all_current_table_info>("empty table of stages in progress", 4),
        Fresh<gc_ls_player_stage_race_start_req>("stage race start without items or rent", 20),
        {"stage race start with items [12, 7] and rent 5",
         [] { return RaceStart<gc_ls_player_stage_race_start_req>({12, 7}, 5); },
         Join({Zeros(8), "02 00 00 00 0C 00 07 00", "05 00 00 00 00 00 00 00"}), 24},
        {"mission race start with items [3, 5] and rent 65537",
         [] { return RaceStart<gc_ls_player_mission_race_start_req>({3, 5}, 65537); },
         Join({Zeros(8), "02 00 00 00 03 00 05 00", "01 00 01 00 00 00 00 00"}), 24},
        Fresh<gc_ls_player_stage_new_open_req>("stage open request", 8),
        Fresh<gc_ls_player_stage_race_finish_req>("stage race finish request", 8),
        Fresh<gc_ls_player_stage_new_open_ans>("stage open answer", 18),
        Fresh<gc_ls_player_stage_race_rest_ans>("race reset answer", 18),
        Fresh<gc_ls_player_stage_race_start_ans>("stage race start answer", 22),
        Fresh<gc_ls_player_stage_race_world_rank_ans>("stage world rank answer: two ranks of 8", 22),
        Fresh<gc_ls_player_stage_race_finish_ans>("stage race finish answer", 66),
        Fresh<gc_ls_player_mission_race_start_ans>("mission race start answer", 22),
        Fresh<gc_ls_player_mission_race_finish_ans>("mission race finish answer", 58),
        Fresh<gc_ls_player_mission_table_ans>("mission table answer", 14),
        Fresh<gc_ls_player_mission_ans>("mission answer", 30),
        Fresh<gc_ls_player_mission_race_world_rank_ans>("mission world rank answer", 22),
        {"daily reward request with only compressing",
         [] { return Filled<player_request_info>({{5, 1}}); }, "01 00 00 00 05 00 01 00 00 00", 10},
        {"daily reward request: header and empty money",
         [] {
             // This request carries a money record after the header. Left empty it still writes
             // its count, which is why the size is 14 where the header alone takes 10.
             auto request = gc_ls_player_daily_mission_reward_req::New();
             request->GetRequestInfo()->SetPropTable(5, 1);
             return request;
         },
         "01 00 00 00 05 00 01 00 00 00 00 00 00 00", 14},
        Fresh<gc_ls_player_daily_mission_reward_ans>("daily reward answer", 10),
        Fresh<game_daily_mission_table_info>("empty daily mission table", 4),
        {"stage reward {3: {1: 2}}",
         [] {
             // Nested tables are written in place: reward count, key 3, then the item's own count,
             // key 1 and the 4-byte value 2, or 4 + 2 + 4 + 2 + 4 = 16.
             auto item = game_item_info::New();
             item->SetItemTable(1, 2);
             auto rewards = game_stage_reward_table_info::New();
             rewards->SetStageRewardTable(3, item);
             return rewards;
         },
         "01 00 00 00 03 00 01 00 00 00 01 00 02 00 00 00", 16},
        {"stage reward request with only compressing",
         [] {
             auto request = gc_ls_game_stage_reward_table_req::New();
             request->GetRequestInfo()->SetPropTable(5, 1);
             return request;
         },
         "01 00 00 00 05 00 01 00 00 00", 10},
        {"empty stage reward answer",
         [] {
             auto answer = gc_ls_game_stage_reward_table_ans::New();
             answer->SetResult(1);
             return answer;
         },
         "01 00 00 00 00 00 00 00 00 00", 10},
    });
}

// A count the body cannot hold, or a nested record cut short, fails the whole read; what was read
// before stays, and keys the body does not name are kept.
TEST(StageRecords, CutShortReadsFalseKeepingWhatWasRead) {
    // A count past the bytes left is refused at the count, before an entry is read: the table keeps
    // what it held.
    game_stage_race_info race;
    race.SetPropTable(1, 7);
    race.SetPropTable(2, 0);
    // Three entries need 18 bytes and 12 follow. Reading entry by entry until the bytes ran out
    // would have replaced 7 and 0 with 8 and 9, which the next check rules out.
    EXPECT_FALSE(RecordBytes::Decode(race, "03 00 00 00 01 00 08 00 00 00 02 00 09 00 00 00"));
    EXPECT_EQ(RecordBytes::Encode(race), "02 00 00 00 01 00 07 00 00 00 02 00 00 00 00 00");

    std::vector<std::string> tracks = {"03 00 00 00"};
    for (int track : {1, 2, 3})
        tracks.push_back(Le(track, 2) + " " + PropHex({{476, track}}));
    game_track_table_info table;
    // A track takes 12 bytes: key 2, count 4, one property 6. The cut leaves the count, two whole
    // tracks and 7 bytes of the third, which end one byte into its property. The unfinished track
    // isn't added to the table.
    EXPECT_FALSE(RecordBytes::Decode(table, Cut(Join(tracks), 4 + 2 * 12 + 7))) << "inside the third track";
    EXPECT_EQ(table.GetTrackTable().Count(), 2u);

    game_mission_info mission;
    // The mission's parts in the order they are read: its properties in 10 bytes, the race table
    // in 16, the race positions in 10, then the condition table.
    const std::string body = Join({PropHex({{305, 9}}), "01 00 00 00 01 00", PropHex({{357, 3}}), "01 00 00 00 01 00",
                                   Le(0, 4), "01 00 00 00 01 00", PropHex({{1, 1}})});
    // Keeps the first three parts whole, then the condition table's count and key and 3 of the 4
    // bytes of the next count. The parts read before that point must still hold their values.
    EXPECT_FALSE(RecordBytes::Decode(mission, Cut(body, 10 + 16 + 10 + 6 + 3))) << "inside the condition table";
    EXPECT_EQ(mission.GetPropTable(305), 9);
    EXPECT_EQ(mission.GetRaceTableInfo()->GetMissionRaceTable().Count(), 1u);
    EXPECT_EQ(mission.GetRacePositionTable()->GetRacePositionTable().Count(), 1u);

    gc_ls_game_stage_reward_table_ans answer;
    // The bytes stop after 2 of the 4 bytes of the item's value, two levels below the answer. The
    // failure has to travel up through both tables to the answer's own result.
    EXPECT_FALSE(RecordBytes::Decode(answer, "01 00 00 00 00 00 01 00 00 00 03 00 01 00 00 00 01 00 02 00"))
        << "inside the item record";

    gc_ls_player_stage_race_start_req start;
    EXPECT_FALSE(RecordBytes::Decode(start, Join({Zeros(8), "02 00 00 00 0C 00"}))) << "two items announced, one sent";

    player_stage_current_table_info current;
    // Race 3 is put in before the read, and the bytes name race 1 alone. Reading merges into what
    // the record holds: a property that is named, 605, goes from 1 to 2, and a race that isn't
    // named stays. A caller that wants just the new content has to clear the record first.
    current.SetStageCurrentTable(3, player_stage_current_info::New());
    current.SetPropTable(605, 1);
    ASSERT_TRUE(RecordBytes::Decode(current, "01 00 00 00 5D 02 02 00 00 00 01 00 00 00 01 00 00 00 00 00"));
    EXPECT_EQ(current.GetPropTable(605), 2);
    EXPECT_EQ(current.GetStageCurrentTable().Count(), 2u) << "race 3 stays beside race 1 read";
}

TEST(StageRecords, ClonesShareNestedRecordsAndClearKeepsThem) {
    auto mission = Filled<game_mission_info>({{305, 4}});
    // Keeps a pointer of its own to the nested table, to tell a table emptied in place from one
    // replaced by a new object.
    const auto races = mission->GetRaceTableInfo();
    races->SetMissionRaceTable(1, game_mission_race_info::New());
    const auto clone = std::static_pointer_cast<game_mission_info>(mission->Clone());
    // The clone points to the same nested tables, so a change to the races through one mission
    // shows in the other. The properties are copied: adding 201 to the clone leaves the original
    // with its single entry.
    EXPECT_EQ(clone->GetRaceTableInfo(), races);
    EXPECT_EQ(clone->GetRacePositionTable(), mission->GetRacePositionTable());
    clone->SetPropTable(201, 2);
    EXPECT_EQ(mission->GetPropTable().Count(), 1u) << "the clone's property table is its own";

    // Empties the nested tables without replacing them. As the clone shares them, its races are
    // gone too.
    mission->Clear();
    EXPECT_EQ(mission->GetRaceTableInfo(), races) << "cleared in place";
    EXPECT_EQ(races->GetMissionRaceTable().Count(), 0u);
    // A property that isn't in the table reads as 0, so this value alone doesn't tell an absent
    // property from one set to 0.
    EXPECT_EQ(mission->GetPropTable(305), 0);

    std::shared_ptr<game_mission_info> absent;
    game_mission_table_info table;
    // A failed lookup returns false and leaves the caller's pointer null, so the result has to be
    // tested before the pointer is used.
    EXPECT_FALSE(table.GetMissionTable(5, absent));
    EXPECT_EQ(absent, nullptr);
}

TEST(StageRecords, TypeRecordIsTheHashOfTheFullName) {
    const Tovrel::Wave::TypeInfo& type = game_track_pool_table_info::StaticTypeInfo();
    // The name is written with dots where C++ has colons. It is part of what a type is known by,
    // so renaming the class or its namespace has to fail here.
    EXPECT_EQ(type.get_Name(), "brask.protocol.game_track_pool_table_info");
    EXPECT_EQ(type.get_Protocol_version(), 1);
    // A fixed literal, so that a changed message id is noticed by this test.
    EXPECT_EQ(gc_ls_player_stage_race_start_req::kMessageId, 0x027B2221u);
}

} // namespace stage_record_tests
} // namespace brask::protocol
