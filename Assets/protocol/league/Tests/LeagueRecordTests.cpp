// Assets/protocol/league/Tests/LeagueRecordTests.cpp
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/league/LeagueClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace league_record_tests {

std::shared_ptr<player_world_rank_table_info> Ranking(int32_t playerRank) {
    auto ranking = std::make_shared<player_world_rank_table_info>();
    ranking->SetPlayerRank(playerRank);
    auto row = std::make_shared<player_world_rank_info>();
    row->SetPropTable(435, 1);
    ranking->SetRankTable(1, row);
    return ranking;
}

TEST(LeagueRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        {"ranking of one row, keyed by an int32 rank", [] { return Ranking(2); },
         "02 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 B3 01 01 00 00 00 00 00 00 00", 26},
        {"ranking with no rows", [] { return std::make_shared<player_world_rank_table_info>(); }, "00 00 00 00 00 00 00 00", 8},
        {"row with a UTF-16 nickname",
         [] {
             auto row = std::make_shared<player_world_rank_info>();
             row->SetTextTable(403, u"Ann");
             return row;
         },
         WireHex::Join({"00 00 00 00 01 00 00 00 93 01", WireHex::Utf16("Ann")}), 20},
        {"one ranking per track past the int16 range",
         [] {
             auto tracks = std::make_shared<player_league_world_rank_table_info>();
             tracks->SetLeagueWorldRankTable(70001, Ranking(0));
             return tracks;
         },
         WireHex::Join({"01 00 00 00", WireHex::Le(70001, 4),
                        "00 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 B3 01 01 00 00 00 00 00 00 00"}),
         34},
    });
}

} // namespace league_record_tests
} // namespace brask::protocol
