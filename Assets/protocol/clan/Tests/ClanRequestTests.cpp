// Assets/protocol/clan/Tests/ClanRequestTests.cpp
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_request_tests {

using Keys = std::vector<int16_t>;
using Values = std::vector<std::pair<int16_t, int32_t>>;

// Checks the clan request forms and the rules that read clan answers against literal keys, values
// and bytes. The request tests call a ClanRequests builder, then Header or HeaderKeys flattens the
// request's header so that order counts as well as content, TextOf reads its text table, and
// RecordBytes::Encode shows where whole fields fall in the encoded form. The rules test fills
// answer records by hand and passes them to ClanRules. The tests share only these constant
// balances, which every builder call takes, so they can run in any order.
const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};

// Copies the header's table into pairs in the order the table yields them. Comparing the vectors
// then fails on swapped keys too: {{5, 1}, {15134, 4}} does not equal {{15134, 4}, {5, 1}}. The
// pairs are copies, so they outlive the temporary request most calls pass in.
template <typename R>
Values Header(const R& request) {
    Values values;
    for (const auto& entry : request.GetRequestInfo()->GetPropTable())
        values.emplace_back(entry.first, entry.second);
    return values;
}

// Drops the values where the order of the keys is the point; the few values that matter are then
// read one by one with GetPropTable.
template <typename R>
Keys HeaderKeys(const R& request) {
    Keys keys;
    for (const auto& entry : Header(request))
        keys.push_back(entry.first);
    return keys;
}

ClanMatchRaceResult Finished() { return {1, 6, 2201, 77, 2, 1011, 7, 3, 83.4567f, 4242}; }

TEST(ClanRequests, HeadersHoldTheirKeysInOrderWithCompressingLast) {
    // A visit time of 0 leaves 15136 out rather than sending a 0; with 900 the key stands between
    // 15134 and compressing.
    EXPECT_EQ(Header(*ClanRequests::PlayerClan(4, 0, kBalances)), (Values{{15134, 4}, {5, 1}})) << "no visit time";
    EXPECT_EQ(Header(*ClanRequests::PlayerClan(4, 900, kBalances)), (Values{{15134, 4}, {15136, 900}, {5, 1}}));

    // With the flag true the header holds 15115 = 1 and the -1 does not appear; with it false the
    // first argument goes out under 15110. The player number needs more than 32 bits, so cutting
    // it to an int32 would give 2 and fail the check below.
    const auto leaving = ClanRequests::EditClanMember(-1, true, 0x100000002LL, kBalances);
    EXPECT_EQ(Header(*leaving), (Values{{15115, 1}, {5, 1}}));
    EXPECT_EQ(leaving->GetPlayerNo(), 0x100000002LL);
    EXPECT_EQ(Header(*ClanRequests::EditClanMember(2, false, 1, kBalances)), (Values{{15110, 2}, {5, 1}}));

    // Starts as the opposite of what the first call must leave, so a builder that did not write to
    // it would fail. An argument of 1 gives false and 0 gives true, while the header carries the
    // argument itself under 15139.
    bool isJoin = true;
    EXPECT_EQ(Header(*ClanRequests::JoinClan(31, 1, isJoin, kBalances)), (Values{{15139, 1}, {15100, 31}, {5, 1}}));
    EXPECT_FALSE(isJoin) << "a clan already asked is a withdrawal";
    EXPECT_EQ(Header(*ClanRequests::JoinClan(31, 0, isJoin, kBalances)), (Values{{15139, 0}, {15100, 31}, {5, 1}}));
    EXPECT_TRUE(isJoin);

    const auto mission = ClanRequests::MakeClanMission(12, kBalances);
    EXPECT_EQ(Header(*mission), (Values{{618, 12}, {5, 1}}));
    // Encoded text is two hex digits a byte with a space between, so 11 characters are the first
    // four bytes: 4 * 2 + 3.
    EXPECT_EQ(RecordBytes::Encode(*mission).substr(0, 11), "00 00 00 00") << "the key field ahead stays 0";
    EXPECT_FALSE(mission->GetMoneyInfo()->GetPropTable().Count() == 0) << "the balances travel";
}

TEST(ClanRequests, FinishesWriteTheirModesKeys) {
    const auto record = ClanRequests::RecordRaceFinish(Finished(), {1, 2, 3}, kBalances);
    // The record run has neither 412 nor 564, which the attack and defence runs below hold at
    // fixed places in the middle of the list.
    EXPECT_EQ(HeaderKeys(*record), (Keys{3, 15124, 411, 303, 324, 360, 361, 732, 5}));
    EXPECT_EQ(record->GetGhostTableInfo()->GetGhostInfo(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(record->GetGhostTableInfo()->GetPropTable().Count(), 0u) << "the record run sends only its bytes";

    const auto attack = ClanRequests::AttackRaceFinish(Finished(), {4}, 3, kBalances);
    const Keys entryOrder = {3, 15124, 411, 412, 303, 324, 360, 361, 564, 732, 5};
    EXPECT_EQ(HeaderKeys(*attack), entryOrder);
    // The 3 passed beside the run's bytes goes into the ghost record's own table; the header order
    // above has no 363.
    EXPECT_EQ(attack->GetGhostTableInfo()->GetPropTable(363), 3);
    // 83.4567 seconds is about 83456.7 milliseconds, so rounding would give 83457.
    EXPECT_EQ(attack->GetRequestInfo()->GetPropTable(361), 83456) << "single-precision milliseconds, truncated";
    EXPECT_EQ(attack->GetRequestInfo()->GetPropTable(732), 4242) << "server_key echoed";

    const auto defence = ClanRequests::DefenceRaceFinish(Finished(), kBalances);
    EXPECT_EQ(HeaderKeys(*defence), entryOrder);
    // Text for n bytes is 3n - 1 characters long, so joining two parts adds one separating space,
    // hence the + 1. A further field, even an empty one that writes its count, would make the
    // whole longer.
    EXPECT_EQ(RecordBytes::Encode(*defence).size(),
              RecordBytes::Encode(*defence->GetRequestInfo()).size() + 1 +
                  RecordBytes::Encode(*defence->GetMoneyInfo()).size())
        << "header and money only";
}

// Returns a marker for an absent key, so a text that was not sent cannot be mistaken for one sent
// empty.
template <typename R>
std::u16string TextOf(const R& request, int16_t key) {
    std::u16string text;
    return request.GetTextTable(key, text) ? text : u"<none>";
}

// Every remaining form's header, as a table: the keys the server reads, in its order, compressing last.
TEST(ClanRequests, RemainingFormsWriteTheirKeysInOrder) {
    // The mission start sends 724 = 40 for this car, but leaves 724 out for the rented one,
    // although both entries hold 40. The items show up in neither header.
    const RaceEntry own = {1011, 7, 40, 0, {22602, 22604}};
    const RaceEntry rented = {3021, 12, 40, 0x180000000LL, {}};
    const RaceResult run = {1, 0, 0, 1011, 7, 3, 83.4567f, 0, 4242};
    // Each header is taken while the table is being built, so a row holds plain pairs and keeps no
    // request alive.
    struct Case {
        const char* what;
        Values header;
        Values expected;
    };
    // Arguments that travel outside the header show by their absence: the 5 of the join rows and
    // the texts ABC and ZED are in no expected list. Refusing and denying are the value 1,
    // accepting is 0.
    const Case cases[] = {
        {"recommend", Header(*ClanRequests::RecommendClan(std::nullopt, kBalances)), {{5, 1}}},
        {"make clan", Header(*ClanRequests::MakeClan(u"ABC", 500, 1, 0, 12, kBalances)),
         {{366, 500}, {15102, 1}, {15103, 0}, {15106, 12}, {5, 1}}},
        {"rank list", Header(*ClanRequests::ClanRankList(3, std::nullopt, kBalances)), {{380, 3}, {5, 1}}},
        {"member list", Header(*ClanRequests::ClanMemberList(kBalances)), {{5, 1}}},
        {"invite", Header(*ClanRequests::ClanInvite(u"ZED", kBalances)), {{5, 1}}},
        {"invite message", Header(*ClanRequests::ClanInviteMessage(88, kBalances)), {{571, 88}, {5, 1}}},
        {"invite refused", Header(*ClanRequests::ClanInviteReply(88, true, kBalances)),
         {{571, 88}, {580, 1}, {5, 1}}},
        {"invite accepted", Header(*ClanRequests::ClanInviteReply(88, false, kBalances)),
         {{571, 88}, {580, 0}, {5, 1}}},
        {"join accept", Header(*ClanRequests::JoinClanAccept(31, 5, false, kBalances)),
         {{15144, 0}, {15100, 31}, {5, 1}}},
        {"join deny", Header(*ClanRequests::JoinClanAccept(31, 5, true, kBalances)),
         {{15144, 1}, {15100, 31}, {5, 1}}},
        {"rent cars", Header(*ClanRequests::RentCarTable(kBalances)), {{5, 1}}},
        {"match record", Header(*ClanRequests::ClanMatchRecord(6, kBalances)), {{15124, 6}, {5, 1}}},
        {"attack list", Header(*ClanRequests::ClanAttackMatch(6, kBalances)), {{15124, 6}, {5, 1}}},
        {"defence list", Header(*ClanRequests::ClanDefenceMatch(6, kBalances)), {{15124, 6}, {5, 1}}},
        {"match detail", Header(*ClanRequests::ClanMatch(6, 2, kBalances)), {{15124, 6}, {15125, 2}, {5, 1}}},
        {"record start", Header(*ClanRequests::RecordRaceStart(6, 2201, own, kBalances)),
         {{724, 40}, {15124, 6}, {303, 1011}, {411, 2201}, {5, 1}}},
        {"attack start", Header(*ClanRequests::AttackRaceStart(6, 77, own, kBalances)),
         {{724, 40}, {15124, 6}, {303, 1011}, {412, 77}, {5, 1}}},
        {"defence start", Header(*ClanRequests::DefenceRaceStart(6, 78, own, kBalances)),
         {{724, 40}, {15124, 6}, {303, 1011}, {412, 78}, {5, 1}}},
        {"mission table", Header(*ClanRequests::ClanMissionTable(kBalances)), {{5, 1}}},
        {"mission", Header(*ClanRequests::ClanMission(41, kBalances)), {{305, 41}, {5, 1}}},
        {"mission start, own car", Header(*ClanRequests::ClanMissionRaceStart(41, 2, own, kBalances)),
         {{724, 40}, {305, 41}, {303, 1011}, {324, 7}, {15152, 2}, {5, 1}}},
        {"mission start, rented car", Header(*ClanRequests::ClanMissionRaceStart(41, 2, rented, kBalances)),
         {{305, 41}, {303, 3021}, {324, 12}, {15152, 2}, {5, 1}}},
        {"mission finish", Header(*ClanRequests::ClanMissionRaceFinish(41, 2, run, kBalances)),
         {{3, 1}, {305, 41}, {303, 1011}, {324, 7}, {360, 3}, {361, 83456}, {732, 4242}, {15152, 2}, {5, 1}}},
        {"mission reward", Header(*ClanRequests::ClanMissionObtainReward(41, kBalances)), {{305, 41}, {5, 1}}},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every row that differs, named by its
    // label.
    for (const Case& c : cases)
        EXPECT_EQ(c.header, c.expected) << c.what;
}

TEST(ClanRequests, SettingsEditsSendOnlyWhatChanged) {
    const ClanSettings held = {1, 1, 10, u"hi"};
    const auto leave = ClanRequests::EditClan(held, held, 3, false, true, kBalances);
    EXPECT_EQ(Header(*leave), (Values{{15115, 1}, {5, 1}})) << "a member leaving, nothing changed";
    EXPECT_EQ(leave->GetTextTable().Count(), 0u) << "an unchanged welcome is not sent";

    // All four settings differ, and the new zeros are sent too: a setting goes out because it
    // changed, not because it is non-zero. The order 15102, 15106, 15103 is not numeric.
    const auto both = ClanRequests::EditClan(held, {0, 0, 20, u"yo"}, 0, true, true, kBalances);
    EXPECT_EQ(Header(*both), (Values{{15102, 0}, {15106, 20}, {15103, 0}, {15115, 1}, {5, 1}}))
        << "cancel and break-up: one key, at the cancel's place, valued 1";
    EXPECT_EQ(TextOf(*both, 15109), u"yo");

    // With the third argument 0, a cancel alone sends 15115 = 0; with 1 the same cancel adds no
    // key.
    EXPECT_EQ(Header(*ClanRequests::EditClan(held, held, 0, true, false, kBalances)), (Values{{15115, 0}, {5, 1}}));
    EXPECT_EQ(Header(*ClanRequests::EditClan(held, held, 1, true, false, kBalances)), (Values{{5, 1}}))
        << "only the master cancels a break-up";
}

TEST(ClanRequests, TextTablesAndFieldsStandWhereTheServerReadsThem) {
    const auto recommend = ClanRequests::RecommendClan(std::nullopt, kBalances);
    const std::string header = RecordBytes::Encode(*recommend->GetRequestInfo());
    // Even without a search text the table's field is written, as four zero bytes. Leaving it out
    // would put the money record four bytes too early.
    EXPECT_EQ(RecordBytes::Encode(*recommend), header + " 00 00 00 00 " + RecordBytes::Encode(*recommend->GetMoneyInfo()))
        << "an empty text table between header and money";
    EXPECT_EQ(TextOf(*ClanRequests::RecommendClan(u"AB", kBalances), 15107), u"AB");
    EXPECT_EQ(TextOf(*ClanRequests::ClanRankList(1, u"AB", kBalances), 15107), u"AB");
    EXPECT_EQ(ClanRequests::ClanInvite(std::nullopt, kBalances)->GetTextTable().Count(), 0u);

    const auto made = ClanRequests::MakeClan(u"ABC", 500, 1, 0, 12, kBalances);
    EXPECT_EQ(TextOf(*made, 15107), u"ABC");
    EXPECT_EQ(made->GetTextTable().Count(), 1u) << "no welcome at creation";

    const auto accept = ClanRequests::JoinClanAccept(31, 0x180000005LL, false, kBalances);
    const std::string accepted = RecordBytes::Encode(*accept);
    // The last eight bytes are 23 characters, 8 * 2 + 7. They stand low byte first, so cutting the
    // number to 32 bits would lose the 01.
    EXPECT_EQ(accepted.substr(accepted.size() - 23), "05 00 00 80 01 00 00 00") << "the applicant last, all 64 bits";

    const RaceEntry own = {1011, 7, 40, 0, {}};
    const std::string start = RecordBytes::Encode(*ClanRequests::ClanMissionRaceStart(41, 2, own, kBalances));
    // The last 35 characters are twelve bytes: four for the empty item list and eight for a lender
    // number of 0.
    EXPECT_EQ(start.substr(start.size() - 35), "00 00 00 00 00 00 00 00 00 00 00 00")
        << "no items, then no lender";
    const auto rented = ClanRequests::ClanMissionRaceStart(41, 2, {3021, 12, 40, 0x180000000LL, {22602}}, kBalances);
    EXPECT_EQ(rented->GetRentPlayerNo(), 0x180000000LL);
    EXPECT_EQ(rented->GetGameItems(), (std::vector<int16_t>{22602}));
    EXPECT_EQ(ClanRequests::AttackRaceStart(6, 77, {1011, 7, 40, 0, {22603}}, kBalances)->GetGameItems(),
              (std::vector<int16_t>{22603}));
}

TEST(ClanRules, OutcomesScoresAndRentals) {
    EXPECT_EQ(ClanRules::AttackOutcomeText(1), "CLAN_WINNING");
    EXPECT_EQ(ClanRules::AttackOutcomeText(2), "CLAN_LOSING");
    EXPECT_EQ(ClanRules::AttackOutcomeText(3), "CLAN_WINNING");
    EXPECT_EQ(ClanRules::DefenceOutcomeText(3), "CLAN_LOSING");
    // Values on either side of 1 to 3 give an empty optional, so a caller must test it before
    // reading the text.
    for (int32_t none : {0, 4, -1}) {
        EXPECT_FALSE(ClanRules::AttackOutcomeText(none).has_value()) << none;
        EXPECT_FALSE(ClanRules::DefenceOutcomeText(none).has_value()) << none;
    }

    clan_match_odds_list_info odds;
    // Both keys of both members count: 2 * 10 + 2 * 2000000000 = 4000000020, above the int32 limit
    // of 2147483647. The second member passes that limit alone, so widening has to come before its
    // two keys are added.
    for (int32_t points : {10, 2000000000}) {
        auto member = clan_match_odds_info::New();
        member->SetPropTable(15126, points);
        member->SetPropTable(15129, points);
        odds.AddInfoList(member);
    }
    EXPECT_EQ(ClanRules::OddsScore(odds), 4000000020LL) << "summed past int32";

    gc_ls_player_rent_car_table_ans rent;
    rent.GetAnswerInfo()->SetPropTable(15116, 3);
    // The result is 15117 less 15116: 3 - 3 leaves 0, and 5 - 3 leaves 2 once the second key is
    // overwritten.
    rent.GetAnswerInfo()->SetPropTable(15117, 3);
    EXPECT_EQ(ClanRules::RentalsLeft(rent), 0);
    rent.GetAnswerInfo()->SetPropTable(15117, 5);
    EXPECT_EQ(ClanRules::RentalsLeft(rent), 2);

    clan_match_result_info result;
    // A stored 0 is an outcome in its own right, so a missing key needs a different value.
    EXPECT_EQ(ClanRules::MatchOutcome(result), -1) << "no outcome key, no result";
    result.SetPropTable(15125, 0);
    EXPECT_EQ(ClanRules::MatchOutcome(result), 0);

    gc_ls_player_clan_match_record_race_finish_ans finished;
    // Zero, one hour and two hours in milliseconds are all shown as 0, while 83456 passes through
    // unchanged. One answer object serves all four cases, each pass replacing the value under 362.
    for (const auto& [time, shown] : std::vector<std::pair<int32_t, int32_t>>{
             {0, 0}, {3600000, 0}, {7200000, 0}, {83456, 83456}}) {
        finished.GetAnswerInfo()->SetPropTable(362, time);
        EXPECT_EQ(ClanRules::RecordTime(finished), shown) << time;
    }
}

} // namespace clan_request_tests
} // namespace brask::protocol
