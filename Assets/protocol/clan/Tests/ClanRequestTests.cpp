// Assets/protocol/clan/Tests/ClanRequestTests.cpp
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_request_tests {

using Keys = std::vector<int16_t>;
using Values = std::vector<std::pair<int16_t, int32_t>>;

const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};

template <typename R>
Values Header(const R& request) {
    Values values;
    for (const auto& entry : request.GetRequestInfo()->GetPropTable())
        values.emplace_back(entry.first, entry.second);
    return values;
}

template <typename R>
Keys HeaderKeys(const R& request) {
    Keys keys;
    for (const auto& entry : Header(request))
        keys.push_back(entry.first);
    return keys;
}

ClanMatchRaceResult Finished() { return {1, 6, 2201, 77, 2, 1011, 7, 3, 83.4567f, 4242}; }

TEST(ClanRequests, HeadersHoldTheirKeysInOrderWithCompressingLast) {
    EXPECT_EQ(Header(*ClanRequests::PlayerClan(4, 0, kBalances)), (Values{{15134, 4}, {5, 1}})) << "no visit time";
    EXPECT_EQ(Header(*ClanRequests::PlayerClan(4, 900, kBalances)), (Values{{15134, 4}, {15136, 900}, {5, 1}}));

    const auto leaving = ClanRequests::EditClanMember(-1, true, 0x100000002LL, kBalances);
    EXPECT_EQ(Header(*leaving), (Values{{15115, 1}, {5, 1}}));
    EXPECT_EQ(leaving->GetPlayerNo(), 0x100000002LL);
    EXPECT_EQ(Header(*ClanRequests::EditClanMember(2, false, 1, kBalances)), (Values{{15110, 2}, {5, 1}}));

    bool isJoin = true;
    EXPECT_EQ(Header(*ClanRequests::JoinClan(31, 1, isJoin, kBalances)), (Values{{15139, 1}, {15100, 31}, {5, 1}}));
    EXPECT_FALSE(isJoin) << "a clan already asked is a withdrawal";
    EXPECT_EQ(Header(*ClanRequests::JoinClan(31, 0, isJoin, kBalances)), (Values{{15139, 0}, {15100, 31}, {5, 1}}));
    EXPECT_TRUE(isJoin);

    const auto mission = ClanRequests::MakeClanMission(12, kBalances);
    EXPECT_EQ(Header(*mission), (Values{{618, 12}, {5, 1}}));
    EXPECT_EQ(RecordBytes::Encode(*mission).substr(0, 11), "00 00 00 00") << "the key field ahead stays 0";
    EXPECT_FALSE(mission->GetMoneyInfo()->GetPropTable().Count() == 0) << "the balances travel";
}

TEST(ClanRequests, FinishesWriteTheirModesKeys) {
    const auto record = ClanRequests::RecordRaceFinish(Finished(), {1, 2, 3}, kBalances);
    EXPECT_EQ(HeaderKeys(*record), (Keys{3, 15124, 411, 303, 324, 360, 361, 732, 5}));
    EXPECT_EQ(record->GetGhostTableInfo()->GetGhostInfo(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(record->GetGhostTableInfo()->GetPropTable().Count(), 0u) << "the record run sends only its bytes";

    const auto attack = ClanRequests::AttackRaceFinish(Finished(), {4}, 3, kBalances);
    const Keys entryOrder = {3, 15124, 411, 412, 303, 324, 360, 361, 564, 732, 5};
    EXPECT_EQ(HeaderKeys(*attack), entryOrder);
    EXPECT_EQ(attack->GetGhostTableInfo()->GetPropTable(363), 3);
    EXPECT_EQ(attack->GetRequestInfo()->GetPropTable(361), 83456) << "single-precision milliseconds, truncated";
    EXPECT_EQ(attack->GetRequestInfo()->GetPropTable(732), 4242) << "server_key echoed";

    const auto defence = ClanRequests::DefenceRaceFinish(Finished(), kBalances);
    EXPECT_EQ(HeaderKeys(*defence), entryOrder);
    EXPECT_EQ(RecordBytes::Encode(*defence).size(),
              RecordBytes::Encode(*defence->GetRequestInfo()).size() + 1 +
                  RecordBytes::Encode(*defence->GetMoneyInfo()).size())
        << "header and money only";
}

TEST(ClanRules, OutcomesScoresAndRentals) {
    EXPECT_EQ(ClanRules::AttackOutcomeText(1), "CLAN_WINNING");
    EXPECT_EQ(ClanRules::AttackOutcomeText(2), "CLAN_LOSING");
    EXPECT_EQ(ClanRules::AttackOutcomeText(3), "CLAN_WINNING");
    EXPECT_EQ(ClanRules::DefenceOutcomeText(3), "CLAN_LOSING");
    for (int32_t none : {0, 4, -1}) {
        EXPECT_FALSE(ClanRules::AttackOutcomeText(none).has_value()) << none;
        EXPECT_FALSE(ClanRules::DefenceOutcomeText(none).has_value()) << none;
    }

    clan_match_odds_list_info odds;
    for (int32_t points : {10, 2000000000}) {
        auto member = std::make_shared<clan_match_odds_info>();
        member->SetPropTable(15126, points);
        member->SetPropTable(15129, points);
        odds.AddInfoList(member);
    }
    EXPECT_EQ(ClanRules::OddsScore(odds), 4000000020LL) << "summed past int32";

    gc_ls_player_rent_car_table_ans rent;
    rent.GetAnswerInfo()->SetPropTable(15116, 3);
    rent.GetAnswerInfo()->SetPropTable(15117, 3);
    EXPECT_EQ(ClanRules::RentalsLeft(rent), 0);
    rent.GetAnswerInfo()->SetPropTable(15117, 5);
    EXPECT_EQ(ClanRules::RentalsLeft(rent), 2);
}

} // namespace clan_request_tests
} // namespace brask::protocol
