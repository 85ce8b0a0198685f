// Assets/protocol/clan/Tests/ClanRecordTests.cpp
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_record_tests {

const auto Join = WireHex::Join;
// Takes a value and a width in bytes and writes the lowest byte first, so Le(9, 8) is 09 followed
// by seven 00 bytes.
const auto Le = WireHex::Le;
const auto Cut = WireHex::Cut;

// One "00" per byte, joined like the other hex text so the result can be nested in a larger Join.
// The count must not be negative, since the cast to size_t would turn it into a huge vector size.
std::string Zeros(int bytes) {
    std::vector<std::string> parts(static_cast<size_t>(bytes), "00");
    return Join(parts);
}

TEST(ClanRecords, EncodeByteForByteWithTheirSize) {
    // A full row holds a label, a factory, the expected bytes and their count. Fresh rows give a
    // type, a label and a size, and no bytes here. Sums such as 2 + 4 + 16 + 8 keep the widths of
    // the parts visible.
    RecordBytes::ExpectFixtures({
        {"clan named abc",
         [] {
             auto clan = clan_info::New();
             // The key 15107 is 0x3B03, so it goes out as 03 3B. The text's length counts UTF-16
             // code units, not bytes: 3 units take 6 bytes. With the empty table's count in front,
             // that is 4 + 4 + 2 + 4 + 6 = 20.
             clan->SetTextTable(15107, u"abc");
             return clan;
         },
         "00 00 00 00 01 00 00 00 03 3B 03 00 00 00 61 00 62 00 63 00", 20},
        {"track 5 then 7 under one key",
         [] {
             auto race = game_clan_match_race_info::New();
             race->SetPropTable(308, 5);
             // Setting a key again replaces its value, so the count stays 1 and only 7 is written.
             // Key 308 is 0x0134, sent as 34 01.
             race->SetPropTable(308, 7);
             return race;
         },
         "01 00 00 00 34 01 07 00 00 00", 10},
        Fresh<clan_list_info>("no clans", 4),
        {"one empty clan",
         [] {
             auto list = clan_list_info::New();
             // An empty clan still costs eight bytes, the zero counts of its two tables, after the
             // list's own count of 1.
             list->AddClanList(clan_info::New());
             return list;
         },
         Join({"01 00 00 00", Zeros(8)}), 12},
        {"member 1 with empty tables",
         [] {
             auto member = clan_member_info::New();
             // The player number takes eight bytes and sits between the two table counts: 4 + 8 +
             // 4 = 16.
             member->SetPlayerNo(1);
             return member;
         },
         "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00", 16},
        Fresh<clan_join_request_player_info>("join request", 16),
        Fresh<clan_match_record_info>("record entry", 16),
        Fresh<clan_match_defence_info>("defence entry", 16),
        Fresh<clan_match_odds_info>("odds entry", 16),
        Fresh<clan_match_attack_info>("attack entry with its race", 20),
        Fresh<clan_match_result_info>("match result of two clans", 20),
        Fresh<game_clan_mission_info>("clan mission with race and conditions", 16),
        Fresh<game_clan_mission_summary_info>("mission row", 16),
        Fresh<player_clan_mission_history_info>("history row", 16),
        Fresh<player_ghost_play_table_info>("ghost", 12),
        {"ghost with race_position 3 and bytes 01 02",
         [] {
             auto ghost = player_ghost_play_table_info::New();
             ghost->SetPropTable(363, 3);
             // The byte array carries its own four-byte length, here 2, and comes last: 4 + 2 + 4
             // for the property, 4 zero bytes, then 4 + 2 for the array gives 20.
             ghost->SetGhostInfo(std::vector<uint8_t>{1, 2});
             return ghost;
         },
         "01 00 00 00 6B 01 03 00 00 00 00 00 00 00 02 00 00 00 01 02", 20},
        {"rent car lent by player 2^32 + 1",
         [] {
             auto table = player_clan_rent_car_table_info::New();
             // This key needs more than 32 bits. Cut to four bytes it would become 1, so the row
             // proves that the whole eight-byte key is written.
             table->SetCarTable(0x100000001LL, player_clan_rent_car_info::New());
             return table;
         },
         Join({"01 00 00 00", Le(0x100000001LL, 8), Zeros(8)}), 20},
        Fresh<gc_ls_player_make_clan_mission_req>("make-mission request: key 0 first", 12),
        {"edit-member request for player 9",
         [] {
             auto request = gc_ls_player_edit_clan_member_req::New();
             request->SetPlayerNo(9);
             return request;
         },
         Join({Zeros(4), Le(9, 8), Zeros(4)}), 16},
        {"join-accept request naming player 9 last",
         [] {
             auto request = gc_ls_player_join_clan_accept_req::New();
             // The number must land in the last eight bytes; written to an earlier field it would
             // still give 16 bytes, but in the wrong order.
             request->SetRequestPlayerNo(9);
             return request;
         },
         Join({Zeros(8), Le(9, 8)}), 16},
        {"player-clan answer: money fourth", [] { return Answered<gc_ls_player_clan_ans>(1); },
         Join({"01 00", Zeros(4 + 8 + 4 + 8 + 20 + 20)}), 66},
        Fresh<gc_ls_player_clan_match_record_race_start_ans>("record race start answer", 34),
        Fresh<gc_ls_player_clan_match_defence_race_finish_req>("defence finish: header and money", 8),
        Fresh<gc_ls_player_clan_match_attack_race_finish_req>("attack finish with its ghost", 20),
        Fresh<gc_ls_player_clan_mission_race_start_req>("mission race start", 20),
        Fresh<gc_ls_player_clan_match_ans>("clan match answer", 2 + 4 + 16 + 8),
    });
}

TEST(ClanRecords, TextsKeepUnpairedSurrogates) {
    clan_member_info member;
    // Neither surrogate has its partner: 0xD800 is followed by b, and 0xDC01 comes after b. A
    // strict UTF-16 conversion would reject or replace them, so the text has to travel as raw code
    // units.
    const std::u16string name = {u'a', char16_t(0xD800), u'b', char16_t(0xDC01)};
    member.SetTextTable(403, name);
    clan_member_info back;
    ASSERT_TRUE(RecordBytes::Decode(back, RecordBytes::Encode(member)));
    EXPECT_EQ(back.GetTextTable(403), name);
}

// A body cut anywhere fails the whole read, nested records included, and a text or byte field that
// runs past the end fails rather than handing back the bytes left.
TEST(ClanRecords, CutShortReadsFail) {
    gc_ls_player_clan_ans onlyResult;
    EXPECT_FALSE(RecordBytes::Decode(onlyResult, "01 00")) << "an answer of only its result";

    clan_info clan;
    EXPECT_FALSE(RecordBytes::Decode(clan, "00 00 00 00 01 00 00 00 03 3B 05 00 00 00 61 00 62 00"))
        << "a text of five code units with two sent";
    // The table announced one entry, but an entry whose text fails to read must not be left in it.
    EXPECT_EQ(clan.GetTextTable().Count(), 0u);

    player_ghost_play_table_info ghost;
    EXPECT_FALSE(RecordBytes::Decode(ghost, Join({Zeros(8), "05 00 00 00 01 02"}))) << "five bytes announced, two sent";
    EXPECT_TRUE(ghost.GetGhostInfo().empty());

    // The attack list's second entry is cut inside its race definition.
    const std::string entry = Join({Zeros(4), Le(7, 8), Zeros(4), "01 00 00 00 34 01 02 00 00 00"});
    clan_match_attack_list_info list;
    // An entry is 4 + 8 + 4 + 10 = 26 bytes. The cut keeps the count, the first entry and 20 bytes
    // of the second: its first 16 and the race's property count of 1, without the key and value
    // that count promises.
    EXPECT_FALSE(RecordBytes::Decode(list, Cut(Join({"02 00 00 00", entry, entry}), 4 + 26 + 20)));

    const std::string whole = RecordBytes::Encode(*Answered<gc_ls_player_clan_member_list_ans>(1));
    for (size_t cut : {size_t{2}, size_t{6}, size_t{9}, size_t{13}}) {
        // A new answer for each cut, so nothing read by one attempt can affect the next.
        gc_ls_player_clan_member_list_ans answer;
        EXPECT_FALSE(RecordBytes::Decode(answer, Cut(whole, cut))) << cut;
    }
    // The uncut bytes must decode, which shows that the failures above come from the cuts and not
    // from the encoding.
    gc_ls_player_clan_member_list_ans answer;
    EXPECT_TRUE(RecordBytes::Decode(answer, whole));
}

TEST(ClanRecords, ListsShareElementsAndRemoveByIdentity) {
    auto request = clan_join_request_player_info::New();
    request->SetPlayerNo(4);
    clan_join_request_player_table_info table;
    table.AddRequestList(request);
    auto lookalike = clan_join_request_player_info::New();
    lookalike->SetPlayerNo(4);
    table.RemoveRequestList(lookalike);
    // Asserted rather than expected, because element 0 of the clone is read below.
    ASSERT_EQ(table.GetRequestList().size(), 1u) << "same number, other object";
    const auto copy = std::static_pointer_cast<clan_join_request_player_table_info>(table.Clone());
    EXPECT_EQ(copy->GetRequestList(0), request) << "elements are shared";
    table.RemoveRequestList(request);
    EXPECT_TRUE(table.GetRequestList().empty());
    // The clone has a list of its own, so removing from the original leaves the clone's entry in
    // place.
    EXPECT_EQ(copy->GetRequestList().size(), 1u);
}

// The ghost's bytes are its own: merging appends them, copying and cloning take their own array.
TEST(ClanRecords, GhostOwnsItsBytes) {
    player_ghost_play_table_info three;
    three.SetGhostInfo(std::vector<uint8_t>{1, 2, 3});
    player_ghost_play_table_info merged;
    merged.MergeFrom(three);
    merged.MergeFrom(three);
    EXPECT_EQ(merged.GetGhostInfo(), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3}));
    // Without special handling, a self-merge would append the array to itself and give six bytes.
    three.MergeFrom(three);
    EXPECT_EQ(three.GetGhostInfo().size(), 3u) << "merged into itself";

    const auto clone = std::static_pointer_cast<player_ghost_play_table_info>(three.Clone());
    // Replacing the source's bytes after cloning is what tells a separate array from a shared one:
    // a shared one would show 9 in the clone.
    three.SetGhostInfo(std::vector<uint8_t>{9});
    EXPECT_EQ(clone->GetGhostInfo(), (std::vector<uint8_t>{1, 2, 3}));
    merged.CopyFrom(three);
    EXPECT_EQ(merged.GetGhostInfo(), (std::vector<uint8_t>{9})) << "a copy replaces the bytes";
}

TEST(ClanRecords, TypeRecordIsTheHashOfTheFullName) {
    const Tovrel::Wave::TypeInfo& type = clan_member_list_info::StaticTypeInfo();
    // The expected name includes the whole namespace and is joined with dots, not with C++ colons.
    EXPECT_EQ(type.get_Name(), "brask.protocol.clan_member_list_info");
    EXPECT_EQ(type.get_Protocol_version(), 1);
}

} // namespace clan_record_tests
} // namespace brask::protocol
