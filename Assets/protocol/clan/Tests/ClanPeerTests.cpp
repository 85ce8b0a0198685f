// Assets/protocol/clan/Tests/ClanPeerTests.cpp
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/clan/Tests/ClanPeerSeed.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Tools/GameServer/ClanAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_peer_tests {

using Peer = Orvex::ClanAnswers;
using Kind = Peer::Kind;
using Entry = Peer::Entry;
using List = Peer::List;
using Record = Peer::Record;
using Texts = Peer::Texts;

// The same six figures in the same order as SeedClanPeer's SetBalances. The requests send this
// record while the peer keeps its own balances, so the constant does not follow when a reward or a
// charge changes the peer's side.
const PlayerBalances kBalances = {3, 1500, 20, 4, 2, 9};
// Car 1011 at level 7, with 0 where a rented car names its lender, and one game item. Finished()
// repeats 1011 and 7, so a change here has to be made there too, or finishes no longer match their
// starts.
const RaceEntry kOwnCar = {1011, 7, 40, 0, {22602}};

// What one exchange gave: its result and the value a case reads from the answer.
struct Got {
    // Stays 0 until an exchange fills it. An accepted request gives 1, and the refusals are
    // compared with the peer's own constants.
    int16_t result = 0;
    // Packs several answer fields into one number where a case wants to check more than one, each
    // field multiplied into its own decimal places.
    int64_t value = 0;
};

// The request the form builds when the case runs, its answer read whole by the generated class.
template <class Req, class Ans>
std::function<Got()> Pair(Peer& peer, Kind kind, std::function<std::shared_ptr<Req>()> form,
                          std::function<int64_t(const Ans&)> read = {}) {
    // The peer is held by reference and must outlive the returned function; form and read are
    // copied. Since form is called inside, a request is built when its case runs and can use a
    // server key that an earlier case stored.
    return [&peer, kind, form, read] {
        Ans answer;
        // The shared pointer form() returns lives to the end of this statement, so the request
        // stays valid for the whole exchange.
        const int16_t result = PeerExchange(peer, kind, *form(), answer);
        // The reader runs whatever the result was, so cases that expect a refusal pass no reader
        // and compare the value with 0.
        return Got{result, read ? read(answer) : 0};
    };
}

// One row of a test table: the text shown on failure, the exchange to run, and the result and
// value it must give. Rows of one table share a peer, so each starts from the state the rows above
// it left.
struct Case {
    const char* what;
    std::function<Got()> run;
    int16_t result;
    int64_t value;
};

// Runs the rows in order with EXPECT, not ASSERT, so a failed row is reported by name and the
// later ones still run. Rows that depend on the failed one may then fail as well.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Called once and kept, because each call sends the request again and would change the
        // peer's state a second time.
        const Got got = c.run();
        EXPECT_EQ(got.result, c.result) << c.what;
        EXPECT_EQ(got.value, c.value) << c.what;
    }
}

// Reads a property of the answer's own info record. The return type is 64 bits wide, so callers
// can scale it, as in Key(a, 15152) * 1000000, without overflowing 32 bits.
template <class A>
int64_t Key(const A& answer, int16_t key) {
    return answer.GetAnswerInfo()->GetPropTable(key);
}

// Shortens the call for the tests below. It sets whole lists and records, so a test that needs
// other data calls the peer's setters after it.
void Seed(Peer& peer) { clan_peer_seed::SeedClanPeer(peer); }

// The result of a season 6 match race driven in kOwnCar. The defaults name attack entry 77, which
// stands third in the seeded list and so has index 2; another entry needs its own index, such as
// 70 with 0 or defence 78 with 0.
ClanMatchRaceResult Finished(int32_t serverKey, float seconds, int32_t uniqueNo = 77, int32_t index = 2) {
    return {1, 6, 2201, uniqueNo, index, 1011, 7, 3, seconds, serverKey};
}

// Compares four of the peer's request ids with those of the generated classes. The other tests
// address the peer by Kind, so an id that differs here would have it answer under a number the
// client does not send.
TEST(ClanPeer, NamesItsMessagesAsTheClientDoes) {
    EXPECT_EQ(Peer::RequestId(Kind::kEditClanMember), gc_ls_player_edit_clan_member_req::kMessageId);
    EXPECT_EQ(Peer::RequestId(Kind::kAttackRaceFinish), gc_ls_player_clan_match_attack_race_finish_req::kMessageId);
    EXPECT_EQ(Peer::RequestId(Kind::kRequestedJoinClan), gc_ls_player_requested_join_clan_req::kMessageId);
    EXPECT_EQ(Peer::RequestId(Kind::kClanMissionObtainReward),
              gc_ls_player_clan_mission_obtain_reward_req::kMessageId);
}

// Every pair once, with the seeded tables: each answer is read whole by its generated class.
TEST(ClanPeer, AnswersEveryPairFromItsTables) {
    Peer peer;
    Seed(peer);
    // Carries the server key from a start's reader to the finish's form. The lambdas are copied
    // into std::function and again into the table, and the shared pointer keeps all those copies
    // on one integer.
    auto key = std::make_shared<int32_t>(0);
    // The order counts: each finish needs the key of the start before it, and the second reward is
    // refused because the first was paid. That first reward gives 5 badges on top of the 4 held,
    // so it reads 5 * 100 + 9 = 509.
    RunCases({
        {"player clan", Pair<gc_ls_player_clan_req, gc_ls_player_clan_ans>(
             peer, Kind::kPlayerClan, [] { return ClanRequests::PlayerClan(5, 0, kBalances); },
             [](const auto& a) {
                 // Authority 0 gives 0, enemy clan 9 gives 90, match result 1 gives 1 and season 6
                 // gives 600000, together 600091.
                 return a.GetClanInfo()->GetPropTable(15110) * 1000 + a.GetEnemyClanInfo()->GetPropTable(15100) * 10 +
                        a.GetMatchResult()->GetPropTable(15125) + Key(a, 15124) * 100000;
             }),
         1, 600091},
        {"recommended", Pair<gc_ls_player_recommend_clan_req, gc_ls_player_recommend_clan_ans>(
             peer, Kind::kRecommendClan, [] { return ClanRequests::RecommendClan(std::nullopt, kBalances); },
             [](const auto& a) { return static_cast<int64_t>(a.GetListInfo()->GetClanList().size()); }),
         1, 3},
        {"found by name", Pair<gc_ls_player_recommend_clan_req, gc_ls_player_recommend_clan_ans>(
             peer, Kind::kRecommendClan, [] { return ClanRequests::RecommendClan(u"BRAV", kBalances); },
             [](const auto& a) { return static_cast<int64_t>(a.GetListInfo()->GetClanList().size()); }),
         1, 2},
        {"rank page", Pair<gc_ls_player_clan_rank_list_req, gc_ls_player_clan_rank_list_ans>(
             peer, Kind::kClanRankList, [] { return ClanRequests::ClanRankList(1, std::nullopt, kBalances); },
             [](const auto& a) { return Key(a, 381) * 10 + static_cast<int64_t>(a.GetListInfo()->GetClanList().size()); }),
         1, 3},
        {"member list", Pair<gc_ls_player_clan_member_list_req, gc_ls_player_clan_member_list_ans>(
             peer, Kind::kClanMemberList, [] { return ClanRequests::ClanMemberList(kBalances); },
             [](const auto& a) {
                 // Both numbers need more than 32 bits. Cut to 32 they would add up to 2 + 7 = 9,
                 // so the sum also shows that player numbers travel whole.
                 return a.GetListInfo()->GetClanMemberList().at(0)->GetPlayerNo() +
                        a.GetRequestListInfo()->GetRequestList().at(0)->GetPlayerNo();
             }),
         1, 0x100000002LL + 0x100000007LL},
        {"invite", Pair<gc_ls_player_clan_invite_req, gc_ls_player_clan_invite_ans>(
             peer, Kind::kClanInvite, [] { return ClanRequests::ClanInvite(u"jo", kBalances); }),
         1, 0},
        {"requested joins", Pair<gc_ls_player_requested_join_clan_req, gc_ls_player_requested_join_clan_ans>(
             peer, Kind::kRequestedJoinClan, [] { return gc_ls_player_requested_join_clan_req::New(); }),
         Peer::kMismatch, 0},
        {"rent cars", Pair<gc_ls_player_rent_car_table_req, gc_ls_player_rent_car_table_ans>(
             peer, Kind::kRentCarTable, [] { return ClanRequests::RentCarTable(kBalances); },
             [](const auto& a) {
                 // Filled by GetCarTable when the lender has a row; otherwise the case reads 0 and
                 // fails. Here 2 rentals left and car 3021 give 2 * 10000 + 3021 = 23021, the 2
                 // agreeing with the seeded 15117 of 3 less the 15116 of 1.
                 std::shared_ptr<player_clan_rent_car_info> car;
                 return a.GetCarTableInfo()->GetCarTable(0x180000000LL, car) ? ClanRules::RentalsLeft(a) * 10000 +
                                                                                   car->GetPropTable(555)
                                                                             : 0;
             }),
         1, 23021},
        {"match record", Pair<gc_ls_player_clan_match_record_req, gc_ls_player_clan_match_record_ans>(
             peer, Kind::kMatchRecord, [] { return ClanRequests::ClanMatchRecord(6, kBalances); },
             [](const auto& a) {
                 // One seeded record and track 2201 give 1 * 10000 + 2201 = 12201.
                 return static_cast<int64_t>(a.GetRecordList()->GetRecordList().size()) * 10000 +
                        a.GetRaceInfo()->GetPropTable(411);
             }),
         1, 12201},
        {"attack list", Pair<gc_ls_player_clan_attack_match_req, gc_ls_player_clan_attack_match_ans>(
             peer, Kind::kAttackMatch, [] { return ClanRequests::ClanAttackMatch(6, kBalances); },
             [](const auto& a) { return int64_t{a.GetInfoList()->GetInfoList().at(2)->GetRaceInfo()->GetPropTable(411)}; }),
         1, 2202},
        {"defence list", Pair<gc_ls_player_clan_defence_match_req, gc_ls_player_clan_defence_match_ans>(
             peer, Kind::kDefenceMatch, [] { return ClanRequests::ClanDefenceMatch(6, kBalances); },
             [](const auto& a) {
                 // The enemy clan's number 9 and the one defence entry give 9 * 100 + 1 = 901.
                 return int64_t{a.GetClan2Info()->GetPropTable(15100)} * 100 +
                        static_cast<int64_t>(a.GetInfoList()->GetInfoList().size());
             }),
         1, 901},
        {"last season's list", Pair<gc_ls_player_clan_attack_match_req, gc_ls_player_clan_attack_match_ans>(
             peer, Kind::kAttackMatch, [] { return ClanRequests::ClanAttackMatch(5, kBalances); }),
         Peer::kMismatch, 0},
        {"match detail", Pair<gc_ls_player_clan_match_req, gc_ls_player_clan_match_ans>(
             peer, Kind::kClanMatch, [] { return ClanRequests::ClanMatch(5, 2, kBalances); },
             [](const auto& a) {
                 return Key(a, 15125) * 100 + ClanRules::OddsScore(*a.GetOdds1List()) +
                        static_cast<int64_t>(a.GetOdds2List()->GetInfoList().size());
             }),
         1, 202},
        {"record start", Pair<gc_ls_player_clan_match_record_race_start_req, gc_ls_player_clan_match_record_race_start_ans>(
             peer, Kind::kRecordRaceStart, [] { return ClanRequests::RecordRaceStart(6, 2201, kOwnCar, kBalances); },
             [key](const auto& a) {
                 *key = a.GetAnswerInfo()->GetPropTable(732);
                 // The ghost travels packed, so the samples are counted after unpacking; the size
                 // of the packed bytes would say nothing about the 64 that were seeded.
                 std::vector<uint8_t> samples;
                 if (!Game::Common::GhostCodec::Unpack(a.GetGhostTableInfo()->GetGhostInfo(), samples))
                     return int64_t{-1};
                 // 64 samples and one game item give 64 + 1000 = 1064. An unpacking failure
                 // returns -1 above, which no count can equal.
                 return static_cast<int64_t>(samples.size() + a.GetGameItems().size() * 1000);
             }),
         1, 1064},
        {"record finish", Pair<gc_ls_player_clan_match_record_race_finish_req, gc_ls_player_clan_match_record_race_finish_ans>(
             peer, Kind::kRecordRaceFinish,
             [key] { return ClanRequests::RecordRaceFinish(Finished(*key + 1, 45.5f), {1, 2}, kBalances); }),
         Peer::kMismatch, 0},
        {"mission table", Pair<gc_ls_player_clan_mission_table_req, gc_ls_player_clan_mission_table_ans>(
             peer, Kind::kClanMissionTable, [] { return ClanRequests::ClanMissionTable(kBalances); },
             [](const auto& a) {
                 // One open and one closed mission give 1 * 10 + 1 = 11.
                 return static_cast<int64_t>(a.GetAvailableListInfo()->GetListInfo().size() * 10 +
                                             a.GetDisableListInfo()->GetListInfo().size());
             }),
         1, 11},
        {"mission detail", Pair<gc_ls_player_clan_mission_req, gc_ls_player_clan_mission_ans>(
             peer, Kind::kClanMission, [] { return ClanRequests::ClanMission(41, kBalances); },
             [](const auto& a) {
                 // The lose count 2 seeded under 15152, the goal of 90000 ms and player 24 of the
                 // first history row give 2000000 + 90000 + 24 = 2090024. The start and finish
                 // below have to send that same 2.
                 return Key(a, 15152) * 1000000 + a.GetMissionInfo()->GetRaceInfo()->GetPropTable(361) +
                        static_cast<int64_t>(a.GetHistoryListInfo()->GetListInfo().at(0)->GetPlayerNo());
             }),
         1, 2090024},
        {"mission start", Pair<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
             peer, Kind::kClanMissionRaceStart,
             [] { return ClanRequests::ClanMissionRaceStart(41, 2, {3021, 12, 0, 0x180000000LL, {}}, kBalances); },
             [key](const auto& a) {
                 *key = a.GetAnswerInfo()->GetPropTable(732);
                 // The seeded start grid has two cars, 1011 and 1020, so two positions come back.
                 return static_cast<int64_t>(a.GetPositionTable()->GetPositionTable().Count());
             }),
         1, 2},
        {"mission finish", Pair<gc_ls_player_clan_mission_race_finish_req, gc_ls_player_clan_mission_race_finish_ans>(
             peer, Kind::kClanMissionRaceFinish,
             [key] {
                 // Repeats the start's mission, lose count, car 3021 and level 12 with the key
                 // just stored. 85 s is within the 90 s goal, so 606 reads 1.
                 return ClanRequests::ClanMissionRaceFinish(41, 2, {1, 0, 0, 3021, 12, 3, 85.0f, 0, *key}, kBalances);
             },
             [](const auto& a) { return Key(a, 606); }),
         1, 1},
        {"mission reward", Pair<gc_ls_player_clan_mission_obtain_reward_req, gc_ls_player_clan_mission_obtain_reward_ans>(
             peer, Kind::kClanMissionObtainReward, [] { return ClanRequests::ClanMissionObtainReward(41, kBalances); },
             [](const auto& a) { return Key(a, 374) * 100 + a.GetMoneyInfo()->GetPropTable(321); }),
         1, 509},
        {"reward twice", Pair<gc_ls_player_clan_mission_obtain_reward_req, gc_ls_player_clan_mission_obtain_reward_ans>(
             peer, Kind::kClanMissionObtainReward, [] { return ClanRequests::ClanMissionObtainReward(41, kBalances); }),
         Peer::kMismatch, 0},
    });
    // The peer records refused requests as well as accepted ones, in the order they came, so an
    // index here is the row's place in the table above, counted from 0.
    const auto requests = peer.GetRequests();
    // One record for each of the 21 rows. ASSERT stops the test before the indexes below could run
    // past a shorter list.
    ASSERT_EQ(requests.size(), 21u);
    // Row 6 sends the bare request from New(). The founding test builds the same request with
    // property 5 set and a money record, and there it is accepted.
    EXPECT_EQ(requests[6].fault, "header out of order") << "a header without compressing";
    // Row 14 is the record finish, which sends the start's key plus one. All else in it follows
    // the start, so the fault names the key alone.
    EXPECT_EQ(requests[14].fault, "the server key is not the start's");
}

// The peer reads each request by its own layout: a body cut short, one with bytes over, and the
// text table where another request has it are all refused and recorded.
TEST(ClanPeer, ReadsEachRequestByItsOwnLayout) {
    Peer peer;
    Seed(peer);
    // Starts as a body the peer would accept, for a seeded applicant and the player's own clan 1,
    // so that the changed length is the one thing wrong with the two bodies made from it.
    std::vector<uint8_t> accept = RecordBody(*ClanRequests::JoinClanAccept(1, 0x100000007LL, false, kBalances));
    // Copied while the body is still whole. Taken after the pop_back below, the copy with its
    // extra byte would have the right length again and test nothing.
    std::vector<uint8_t> over = accept;
    over.push_back(0);
    accept.pop_back();
    // The make-clan request's fields, money before texts, under the recommend request's id, which
    // reads its texts first.
    const std::vector<uint8_t> misplaced = RecordBody(*ClanRequests::MakeClan(u"NEW", 0, 1, 1, 10, kBalances));
    // Hides the namespace's Case inside this test. These rows hold raw bytes, because a request
    // class could not be made to write a broken body.
    struct Case {
        const char* what;
        Kind kind;
        std::vector<uint8_t> body;
    };
    const Case cases[] = {
        {"cut short", Kind::kJoinClanAccept, accept},
        {"bytes over", Kind::kJoinClanAccept, over},
        {"texts out of place", Kind::kRecommendClan, misplaced},
    };
    for (const Case& c : cases) {
        // The message id comes from the row's kind and not from the body, which is how the
        // make-clan bytes reach the reader of the recommend request. A refused body still gets an
        // answer; an empty optional means the id is not one of this family's.
        const std::optional<std::vector<uint8_t>> answer = peer.AnswerBody(Peer::RequestId(c.kind), c.body);
        ASSERT_TRUE(answer.has_value()) << c.what;
        // The result is the first two bytes of the answer, low byte first. Bytes 0x34 and 0x12,
        // for example, make 0x34 | 0x12 << 8 = 0x1234, as the shift binds tighter than the or.
        EXPECT_EQ((*answer)[0] | (*answer)[1] << 8, Peer::kMismatch) << c.what;
    }
    // Taken before the unknown id is sent below, so the count of three covers just the broken
    // bodies.
    const auto requests = peer.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests)
        EXPECT_NE(request.fault, "");
    // The applicant both join bodies name is still waiting, so the peer refused them before it
    // changed its tables.
    EXPECT_EQ(peer.GetList(List::kJoinRequests).size(), 1u) << "nothing was decided";
    EXPECT_FALSE(peer.AnswerBody(0x12345678u, accept).has_value()) << "another family's message";
}

// A promotion to sub-master past the clan's limit is refused, a move within the roles is not; the
// founding's coins come off the peer's own balance, whatever the request's record or a lower cost says.
TEST(ClanPeer, LimitsSubmastersAndChargesItsOwnBalance) {
    Peer peer;
    Seed(peer);
    // Member 31 below already has role 1 and fills the limit, so making member 32 a second one
    // must fail.
    peer.SetMaxSubmasters(1);
    // Replaces the seeded members, so the indexes checked below are 0 for member 31, 1 for 32 and
    // 2 for 33.
    peer.SetList(List::kMembers, {clan_peer_seed::Player(31, 1, u"sub"), clan_peer_seed::Player(32, 3, u"kim"),
                                  clan_peer_seed::Player(33, 3, u"lee")});
    // Both rows edit member 32. Role 1 is over the limit and role 2 is not, which shows that the
    // limit counts sub-masters and does not block edits in general.
    RunCases({
        {"a second sub-master", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(1, false, 32, kBalances); }),
         Peer::kAuthorityExceeded, 0},
        {"high class", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(2, false, 32, kBalances); }),
         1, 0},
    });
    // Member 32 went from role 3 to 2. Comparing the whole property list also shows that the edit
    // added no other property.
    EXPECT_EQ(peer.GetList(List::kMembers)[1].properties, (Orvex::PeerProperties{{15110, 2}}));
    EXPECT_EQ(peer.GetList(List::kMembers)[2].properties, (Orvex::PeerProperties{{15110, 3}})) << "unchanged";

    // Takes the player out of the seeded clan, so that the founding below starts from no clan.
    peer.SetNoClan();
    peer.SetClanMakeCost(500);
    // Claims 99999 coins where the peer holds 1500. The cost sent with it is the right 500, so the
    // false record alone causes the refusal.
    PlayerBalances richer = kBalances;
    richer.coin = 99999;
    // The refused rows must take nothing: the founding that follows reads 1500 - 500 = 1000 coins,
    // and an earlier charge would show as less.
    RunCases({
        {"a record of more coins than held", Pair<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             peer, Kind::kMakeClan, [=] { return ClanRequests::MakeClan(u"NEW", 500, 1, 1, 10, richer); }),
         Peer::kMismatch, 0},
        {"a cost below the server's", Pair<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             peer, Kind::kMakeClan, [] { return ClanRequests::MakeClan(u"NEW", 1, 1, 1, 10, kBalances); }),
         Peer::kMismatch, 0},
        {"founding", Pair<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             peer, Kind::kMakeClan, [] { return ClanRequests::MakeClan(u"NEW", 500, 1, 1, 10, kBalances); },
             [](const auto& a) { return int64_t{a.GetMoneyInfo()->GetPropTable(315)}; }),
         1, 1000},
    });
    // Coins went down by 500 once and the other five balances stayed as seeded.
    EXPECT_EQ(peer.GetBalances(), (std::vector<int32_t>{3, 1000, 20, 4, 2, 9}));
}

// Run as a program the peer holds the player in no clan, two clans to find and a public clan with
// every role, which the player joins at once as a plain member and is then refused as one.
TEST(ClanPeer, StandaloneClansHoldEveryRole) {
    Peer peer;
    peer.SeedStandalone();
    // The join in the third row is what lets the member list be read and gives the player the
    // plain role for which the last row's expulsion is refused.
    RunCases({
        {"no clan yet", Pair<gc_ls_player_clan_req, gc_ls_player_clan_ans>(
             peer, Kind::kPlayerClan, [] { return ClanRequests::PlayerClan(0, 0, {}); }),
         Peer::kNoClan, 0},
        {"two clans", Pair<gc_ls_player_recommend_clan_req, gc_ls_player_recommend_clan_ans>(
             peer, Kind::kRecommendClan, [] { return ClanRequests::RecommendClan(std::nullopt, {}); },
             [](const auto& a) { return static_cast<int64_t>(a.GetListInfo()->GetClanList().size()); }),
         1, 2},
        {"joined", Pair<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
             peer, Kind::kJoinClan, [] {
                 bool join = false;
                 return ClanRequests::JoinClan(1, 0, join, {});
             }),
         1, 0},
        {"members of every role", Pair<gc_ls_player_clan_member_list_req, gc_ls_player_clan_member_list_ans>(
             peer, Kind::kClanMemberList, [] { return ClanRequests::ClanMemberList({}); },
             [](const auto& a) {
                 // Appends each member's role as a decimal digit in list order, so the number
                 // checks the roles and their order together. A role of 0 at the head of the list
                 // leaves no digit.
                 int64_t roles = 0;
                 for (const auto& member : a.GetListInfo()->GetClanMemberList())
                     roles = roles * 10 + member->GetPropTable(15110);
                 // Roles 1, 2 and 3 fold to 123 and thirteen applicants wait, so the row expects
                 // 123 * 100 + 13 = 12313.
                 return roles * 100 + static_cast<int64_t>(a.GetRequestListInfo()->GetRequestList().size());
             }),
         1, 12300 + 13},
        {"a plain member's expulsion", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(-1, true, 7004, {}); }),
         Peer::kInvalidAuthority, 0},
    });
}

// The standalone clans fill two ranking pages, and its members and applicants come as the member
// rows show them.
// The standalone peer's open mission, raced by a member: its start grid holds the player's car
// (car_no 0), without which the race has no grid to start on.
TEST(ClanPeer, TheStandaloneMissionRaceStartsWithThePlayerOnItsGrid) {
    Peer peer;
    peer.SeedStandalone();
    // The standalone tables leave the player in no clan. Setting the clan directly makes the
    // player a member without the join exchange.
    peer.SetClan(clan_peer_seed::Clan(1, 1, u"ORVEX RACERS"));
    gc_ls_player_clan_mission_ans detail;
    // The start below sends a lose count of 1 for mission 701, which has to agree with the one the
    // peer holds for the mission.
    ASSERT_EQ(PeerExchange(peer, Kind::kClanMission, *ClanRequests::ClanMission(701, {}), detail), 1);
    gc_ls_player_clan_mission_race_start_ans started;
    ASSERT_EQ(PeerExchange(peer, Kind::kClanMissionRaceStart,
                           *ClanRequests::ClanMissionRaceStart(701, 1, kOwnCar, {}), started),
              1);
    ASSERT_NE(started.GetPositionTable(), nullptr);
    // Counts the slots whose car number is 0, the mark of the player's place. The car being raced,
    // 1011, is named in the request and is not looked for on the grid. A slot without a row counts
    // as none.
    int32_t own = 0;
    for (const auto& [slot, row] : started.GetPositionTable()->GetPositionTable())
        own += row != nullptr && row->GetPropTable(303) == 0 ? 1 : 0;
    EXPECT_EQ(own, 1) << "one slot, the player's";
}

// Walks the ranking past its end, then joins the public clan and checks what each member and
// applicant row carries: title car, car level, player level, last login and country for members,
// title car and country for applicants.
TEST(ClanPeer, StandaloneRankingHasTwoPagesAndItsPlayersTheirCarsLevelsLoginsAndCountries) {
    Peer peer;
    peer.SeedStandalone();
    // Makes a rank request for one page. The inner lambda copies the number because it runs in
    // RunCases, after this call has returned and its parameter is gone.
    const auto page = [&](int32_t number) {
        return Pair<gc_ls_player_clan_rank_list_req, gc_ls_player_clan_rank_list_ans>(
            peer, Kind::kClanRankList, [number] { return ClanRequests::ClanRankList(number, std::nullopt, {}); },
            [](const auto& a) {
                // An empty page has no first clan, so its rank is read as 0 rather than through
                // front(), which needs an element.
                const auto& clans = a.GetListInfo()->GetClanList();
                // The count, whether more follow, and the first clan's rank.
                return static_cast<int64_t>(clans.size()) * 10000 + Key(a, 381) * 1000 +
                       (clans.empty() ? 0 : clans.front()->GetPropTable(15108));
            });
    };
    // Page 1 has 20 clans, more to follow and rank 1 first: 200000 + 1000 + 1. Page 2 has 10, none
    // to follow and rank 21 first: 100000 + 21. A page past the last is answered with an empty
    // list and not refused, unlike page 0 in the founding test.
    RunCases({{"the first page", page(1), 1, 20 * 10000 + 1000 + 1},
              {"the second and last", page(2), 1, 10 * 10000 + 21},
              {"past the last", page(3), 1, 0}});

    bool join = false;
    gc_ls_player_join_clan_ans joined;
    // The standalone player begins in no clan, so this join comes before the member list is asked
    // for. Clan 1 is public and takes the player in at once.
    ASSERT_EQ(PeerExchange(peer, Kind::kJoinClan, *ClanRequests::JoinClan(1, 0, join, {}), joined), 1);
    gc_ls_player_clan_member_list_ans members;
    ASSERT_EQ(PeerExchange(peer, Kind::kClanMemberList, *ClanRequests::ClanMemberList({}), members), 1);
    // The limits are lower bounds because the rows differ from member to member; each message
    // names the player whose row fell short.
    for (const auto& member : members.GetListInfo()->GetClanMemberList()) {
        EXPECT_GE(member->GetPropTable(555), 1001) << member->GetPlayerNo() << " has a title car";
        EXPECT_GE(member->GetPropTable(324), 1);
        EXPECT_GE(member->GetPropTable(313), 10);
        EXPECT_GT(member->GetPropTable(631), 0) << "a last login";
        EXPECT_EQ(member->GetTextTable(356).size(), 2u) << "a country code";
    }
    // Without this check an empty list would skip the loop below and the test would pass with no
    // applicant looked at.
    ASSERT_FALSE(members.GetRequestListInfo()->GetRequestList().empty());
    for (const auto& asking : members.GetRequestListInfo()->GetRequestList()) {
        EXPECT_GE(asking->GetPropTable(555), 1001);
        EXPECT_EQ(asking->GetTextTable(356), u"US");
    }
}

// A clan's daily badges come with the first answer of each server day and go into the balance.
TEST(ClanPeer, DailyBadgesArePaidOnceAServerDay) {
    Peer peer;
    Seed(peer);
    // Clears the seeded balances except for 5 badges, so that the sums below come from the daily
    // reward alone.
    peer.SetBalances({0, 0, 0, 5, 0, 0});
    peer.SetDailyReward(30);
    constexpr int32_t kDay = 86400;
    // 100 seconds into day 20000, since 20000 * 86400 + 100 = 1728000100. That still fits in 32
    // bits, whose limit is 2147483647.
    peer.SetClock(20000 * kDay + 100);
    // One exchange reused by all three rows, reading the badges paid with that answer from 15114.
    // Its request goes on naming 5 badges after the peer's balance has grown, and is still
    // answered.
    const auto clan = Pair<gc_ls_player_clan_req, gc_ls_player_clan_ans>(
        peer, Kind::kPlayerClan, [] { return ClanRequests::PlayerClan(0, 0, {0, 0, 0, 5, 0, 0}); },
        [](const auto& a) { return Key(a, 15114); });
    // The first answer pays 30 and the second, on the same day, pays 0.
    RunCases({{"the day's first", clan, 1, 30}, {"the same day", clan, 1, 0}});
    // Badges are the fourth balance: 5 + 30 = 35, so the second answer added nothing.
    EXPECT_EQ(peer.GetBalances()[3], 35);
    // The first second of day 20001, just 86300 s after the first answer. A payment here shows
    // that the peer goes by the number of the day and not by 24 hours having passed.
    peer.SetClock(20001 * kDay);
    RunCases({{"the next day", clan, 1, 30}});
    EXPECT_EQ(peer.GetBalances()[3], 65);
}

// The peer decides roles itself, recording each refusal.
TEST(ClanPeer, RolesDecideEditsInvitationsAndJoinDecisions) {
    // Goes through the roles in turn: a plain member (3) is refused everything, a sub-master (1)
    // may do most things, and the master (0) hands on the role and breaks up the clan. The member
    // and applicant lists carry over from one table to the next.
    Peer peer;
    Seed(peer);
    // The settings before and after the sub-master's edit. Once that edit is accepted, later
    // requests pass opened on both sides, as nothing in the settings changes any more.
    const ClanSettings held = {0, 0, 10, u""};
    const ClanSettings opened = {1, 0, 10, u"welcome"};
    peer.SetAuthority(3);
    // All four are refused and must leave the tables alone: the next table needs the same
    // applicant and member still in place.
    RunCases({
        {"settings by a plain member", Pair<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             peer, Kind::kEditClan, [=] { return ClanRequests::EditClan(held, opened, 3, false, false, kBalances); }),
         Peer::kInvalidAuthority, 0},
        {"expulsion by a plain member", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(-1, true, 0x100000002LL, kBalances); }),
         Peer::kInvalidAuthority, 0},
        {"invitation by a plain member", Pair<gc_ls_player_clan_invite_req, gc_ls_player_clan_invite_ans>(
             peer, Kind::kClanInvite, [] { return ClanRequests::ClanInvite(u"jo", kBalances); }),
         Peer::kInvalidAuthority, 0},
        {"acceptance by a plain member", Pair<gc_ls_player_join_clan_accept_req, gc_ls_player_join_clan_accept_ans>(
             peer, Kind::kJoinClanAccept, [] { return ClanRequests::JoinClanAccept(1, 0x100000007LL, false, kBalances); }),
         Peer::kInvalidAuthority, 0},
    });
    peer.SetAuthority(1);
    // The order matters, as the acceptance uses up the applicant that two refused rows circle
    // around. The expulsion of no member names 0x300000002, whose low 32 bits equal those of the
    // real member 0x100000002, so a peer comparing 32 bits would expel the wrong player. The first
    // row reads public 1 and the seven letters of the notice: 17.
    RunCases({
        {"settings by the sub-master", Pair<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             peer, Kind::kEditClan, [=] { return ClanRequests::EditClan(held, opened, 1, false, false, kBalances); },
             [](const auto& a) { return Key(a, 15102) * 10 + static_cast<int64_t>(a.GetTextTable(15109).size()); }),
         1, 17},
        {"a cancel not the master's", Pair<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             peer, Kind::kEditClan, [=] { return ClanRequests::EditClan(opened, opened, 0, true, false, kBalances); }),
         Peer::kInvalidAuthority, 0},
        {"the master's role by the sub-master", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(0, false, 0x100000002LL, kBalances); }),
         Peer::kInvalidAuthority, 0},
        {"expulsion of no member", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(-1, true, 0x300000002LL, kBalances); }),
         Peer::kMismatch, 0},
        {"accepting one who never asked", Pair<gc_ls_player_join_clan_accept_req, gc_ls_player_join_clan_accept_ans>(
             peer, Kind::kJoinClanAccept, [] { return ClanRequests::JoinClanAccept(1, 0x100000008LL, false, kBalances); }),
         Peer::kNoJoinRequest, 0},
        {"deciding for another clan", Pair<gc_ls_player_join_clan_accept_req, gc_ls_player_join_clan_accept_ans>(
             peer, Kind::kJoinClanAccept, [] { return ClanRequests::JoinClanAccept(2, 0x100000007LL, false, kBalances); }),
         Peer::kMismatch, 0},
        {"acceptance by the sub-master", Pair<gc_ls_player_join_clan_accept_req, gc_ls_player_join_clan_accept_ans>(
             peer, Kind::kJoinClanAccept, [] { return ClanRequests::JoinClanAccept(1, 0x100000007LL, false, kBalances); },
             [](const auto& a) {
                 // The accepted applicant joins the one seeded member and leaves the waiting list
                 // empty: 2 * 10 + 0 = 20.
                 return static_cast<int64_t>(a.GetListInfo()->GetClanMemberList().size() * 10 +
                                             a.GetRequestListInfo()->GetRequestList().size());
             }),
         1, 20},
        {"expulsion by the sub-master", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(-1, true, 0x100000002LL, kBalances); }),
         1, 0},
    });
    EXPECT_EQ(peer.GetList(List::kMembers).size(), 1u) << "the accepted applicant stays, the expelled one goes";
    EXPECT_EQ(peer.GetList(List::kMembers)[0].playerNo, 0x100000007LL);

    peer.SetAuthority(0);
    // Giving role 0 to another member costs the sender that role: the answer's 15110 is the
    // sender's new role, 3, a plain member.
    RunCases({
        {"the master's role handed on", Pair<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             peer, Kind::kEditClanMember, [] { return ClanRequests::EditClanMember(0, false, 0x100000007LL, kBalances); },
             [](const auto& a) { return Key(a, 15110); }),
         1, 3},
    });
    EXPECT_EQ(peer.GetAuthority(), 3);
    // The hand-over has just made the sender a plain member, for whom the break-up request below
    // would mean leaving the clan, so the master's role is put back first.
    peer.SetAuthority(0);
    // The master's break-up starts a countdown of 86400 s, one day, read from 15142, and the
    // cancel sets it back to 0.
    RunCases({
        {"break-up", Pair<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             peer, Kind::kEditClan, [=] { return ClanRequests::EditClan(opened, opened, 0, false, true, kBalances); },
             [](const auto& a) { return Key(a, 15142); }),
         1, 86400},
        {"break-up cancelled", Pair<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             peer, Kind::kEditClan, [=] { return ClanRequests::EditClan(opened, opened, 0, true, false, kBalances); },
             [](const auto& a) { return Key(a, 15142); }),
         1, 0},
    });
    ASSERT_TRUE(peer.GetClan().has_value()) << "the master's break-up only runs its countdown";
    // The same request that started the master's countdown takes a plain member out of the clan at
    // once, which the next row's kNoClan answer confirms.
    peer.SetAuthority(3);
    RunCases({
        {"a plain member leaves", Pair<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             peer, Kind::kEditClan, [=] { return ClanRequests::EditClan(opened, opened, 3, false, true, kBalances); }),
         1, 0},
        {"no clan now", Pair<gc_ls_player_clan_req, gc_ls_player_clan_ans>(
             peer, Kind::kPlayerClan, [] { return ClanRequests::PlayerClan(5, 0, kBalances); }),
         Peer::kNoClan, 0},
    });
    const auto requests = peer.GetRequests();
    // The five tables above sent 4 + 8 + 1 + 2 + 2 = 17 requests. Adding a row in the middle moves
    // the indexes below.
    ASSERT_EQ(requests.size(), 17u);
    EXPECT_EQ(requests[1].fault, "the sender may not edit members");
    EXPECT_EQ(requests[1].playerNo, 0x100000002LL) << "the player number read between header and money";
    EXPECT_EQ(requests[3].fault, "the sender may not decide on join requests");
    // The first request of the sub-master's table carries one text, the notice; the clan's name is
    // not sent with an edit of the settings.
    EXPECT_EQ(requests[4].texts, (Peer::Texts{{15109, u"welcome"}}));
}

// Follows a player without a clan through the ranking, asking to join, invitations and founding,
// then through joining a public clan. Refused tries stand before the accepted one of their kind,
// so a refusal that changed the peer would upset the rows after it.
TEST(ClanPeer, FoundingJoiningAndInvitations) {
    Peer peer;
    Seed(peer);
    peer.SetNoClan();
    peer.SetClanMakeCost(500);
    // Three clans are seeded, so pages of two make two pages, the second with a single clan.
    peer.SetPageSize(2);
    // Invitation 88 comes from clan 3 and 89 from clan 2. Number 87 is never set, so asking for it
    // is answered kNoInvitation.
    peer.SetInvitation(88, 3);
    peer.SetInvitation(89, 2);
    bool isJoin = false;
    // Clan 3 is private, so joining it only leaves an ask, shown as 15138 on the second clan in
    // the list. A repeated ask is refused, and the withdrawal, the same request with 1 as its
    // second argument, clears the mark. Invitation 89 stays unanswered until the founding is done,
    // so that accepting it meets kInAClan.
    RunCases({
        {"rank page 2 of 2", Pair<gc_ls_player_clan_rank_list_req, gc_ls_player_clan_rank_list_ans>(
             peer, Kind::kClanRankList, [] { return ClanRequests::ClanRankList(2, std::nullopt, kBalances); },
             [](const auto& a) {
                 // Two pages in all, none to follow and one clan on this page give 2 * 100 + 0 *
                 // 10 + 1 = 201.
                 return Key(a, 380) * 100 + Key(a, 381) * 10 + static_cast<int64_t>(a.GetListInfo()->GetClanList().size());
             }),
         1, 201},
        {"rank page 0", Pair<gc_ls_player_clan_rank_list_req, gc_ls_player_clan_rank_list_ans>(
             peer, Kind::kClanRankList, [] { return ClanRequests::ClanRankList(0, std::nullopt, kBalances); }),
         Peer::kMismatch, 0},
        {"founding at another cost", Pair<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             peer, Kind::kMakeClan, [] { return ClanRequests::MakeClan(u"NEW", 50, 1, 1, 10, kBalances); }),
         Peer::kMismatch, 0},
        {"founding under a taken name", Pair<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             peer, Kind::kMakeClan, [] { return ClanRequests::MakeClan(u"BRAVO", 500, 1, 1, 10, kBalances); }),
         23501, 0},
        {"asking a private clan", Pair<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
             peer, Kind::kJoinClan, [&] { return ClanRequests::JoinClan(3, 0, isJoin, kBalances); },
             [](const auto& a) { return int64_t{a.GetListInfo()->GetClanList().at(1)->GetPropTable(15138)}; }),
         1, 1},
        {"asking it again", Pair<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
             peer, Kind::kJoinClan, [&] { return ClanRequests::JoinClan(3, 0, isJoin, kBalances); }),
         Peer::kMismatch, 0},
        {"the clans asked", Pair<gc_ls_player_requested_join_clan_req, gc_ls_player_requested_join_clan_ans>(
             peer, Kind::kRequestedJoinClan,
             [] {
                 auto request = gc_ls_player_requested_join_clan_req::New();
                 // Sets the header's compressing property. Without it the peer refuses this
                 // request with "header out of order", as the seventh row of
                 // AnswersEveryPairFromItsTables shows.
                 request->GetRequestInfo()->SetPropTable(5, 1);
                 request->SetMoneyInfo(GarageRequests::MoneyRecord(kBalances));
                 return request;
             },
             [](const auto& a) { return int64_t{a.GetListInfo()->GetClanList().at(0)->GetPropTable(15100)}; }),
         1, 3},
        {"withdrawing the ask", Pair<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
             peer, Kind::kJoinClan, [&] { return ClanRequests::JoinClan(3, 1, isJoin, kBalances); },
             [](const auto& a) { return int64_t{a.GetListInfo()->GetClanList().at(1)->GetPropTable(15138)}; }),
         1, 0},
        {"an invitation gone", Pair<gc_ls_player_clan_invite_message_req, gc_ls_player_clan_invite_message_ans>(
             peer, Kind::kClanInviteMessage, [] { return ClanRequests::ClanInviteMessage(87, kBalances); }),
         Peer::kNoInvitation, 0},
        {"the inviting clan", Pair<gc_ls_player_clan_invite_message_req, gc_ls_player_clan_invite_message_ans>(
             peer, Kind::kClanInviteMessage, [] { return ClanRequests::ClanInviteMessage(88, kBalances); },
             [](const auto& a) { return int64_t{a.GetClanInfo()->GetPropTable(15100)}; }),
         1, 3},
        {"an invitation refused", Pair<gc_ls_player_clan_invite_reply_req, gc_ls_player_clan_invite_reply_ans>(
             peer, Kind::kClanInviteReply, [] { return ClanRequests::ClanInviteReply(88, true, kBalances); }),
         1, 0},
        {"the refused one answered again", Pair<gc_ls_player_clan_invite_reply_req, gc_ls_player_clan_invite_reply_ans>(
             peer, Kind::kClanInviteReply, [] { return ClanRequests::ClanInviteReply(88, false, kBalances); }),
         Peer::kNoInvitation, 0},
        {"founding", Pair<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             peer, Kind::kMakeClan, [] { return ClanRequests::MakeClan(u"NEW", 500, 1, 1, 10, kBalances); },
             [](const auto& a) { return int64_t{a.GetMoneyInfo()->GetPropTable(315)}; }),
         1, 1000},
        {"accepting while in a clan", Pair<gc_ls_player_clan_invite_reply_req, gc_ls_player_clan_invite_reply_ans>(
             peer, Kind::kClanInviteReply, [] { return ClanRequests::ClanInviteReply(89, false, kBalances); }),
         Peer::kInAClan, 0},
    });
    ASSERT_TRUE(peer.GetClan().has_value());
    // The founded clan holds its name and no other text.
    EXPECT_EQ(peer.GetClan()->texts, (Peer::Texts{{15107, u"NEW"}}));
    EXPECT_EQ(peer.GetAuthority(), 0) << "the founder is its master";

    // The founding above put the player in clan NEW, so the player is taken out again before
    // joining another.
    peer.SetNoClan();
    RunCases({
        {"joining a public clan", Pair<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
             peer, Kind::kJoinClan, [&] { return ClanRequests::JoinClan(2, 0, isJoin, kBalances); }),
         1, 0},
    });
    ASSERT_TRUE(peer.GetClan().has_value());
    EXPECT_EQ(peer.GetClan()->texts, (Peer::Texts{{15107, u"BRAVO"}}));
    // A public clan takes the player in with the same request that left an ask at the private one,
    // and the newcomer gets the plain member's role.
    EXPECT_EQ(peer.GetAuthority(), 3);
}

// A finish closes only the race its start opened: its mode, entry and place in the list, its car,
// a place on its grid and a time the race allows; and it sends the run.
TEST(ClanPeer, RaceFinishesAreCheckedAgainstTheirStart) {
    Peer peer;
    Seed(peer);
    // In milliseconds, while a finish gives seconds: 12.0 s is below the 30 s allowed and 45.0 s
    // is above it.
    peer.SetLeastRaceTime(30000);
    // Attack entries 70, 71 and 77 are seeded, so 79 names none. This refused start is still
    // recorded, which puts the accepted start at index 1 below.
    gc_ls_player_clan_match_attack_race_start_ans unknown;
    EXPECT_EQ(PeerExchange(peer, Kind::kAttackRaceStart, *ClanRequests::AttackRaceStart(6, 79, kOwnCar, kBalances),
                           unknown),
              Peer::kMismatch)
        << "no such entry";
    gc_ls_player_clan_match_attack_race_start_ans started;
    ASSERT_EQ(PeerExchange(peer, Kind::kAttackRaceStart, *ClanRequests::AttackRaceStart(6, 77, kOwnCar, kBalances),
                           started),
              1);
    const int32_t key = started.GetAnswerInfo()->GetPropTable(732);
    // A real key is never 0 here, which is what lets StartKey below use 0 for a refused start.
    ASSERT_NE(key, 0);
    EXPECT_EQ(started.GetGhostTableInfo()->GetTextTable(403), u"gus");

    const std::vector<uint8_t> run = Game::Common::GhostCodec::Pack(std::vector<uint8_t>(300, 4));
    // Holds the requests ready built, as they all use the key of the one start already made.
    struct Refused {
        const char* what;
        std::shared_ptr<gc_ls_player_clan_match_attack_race_finish_req> request;
    };
    ClanMatchRaceResult otherCar = Finished(key, 45.0f);
    otherCar.carNo = 1012;
    // Each row differs from the accepted finish in one respect, so its refusal can come from that
    // alone. Entry 70 is sent with its right index 0, while 77 is sent with 1 in place of 2. Place
    // 2 is accepted later and place 3 is not.
    const Refused refused[] = {
        {"too fast", ClanRequests::AttackRaceFinish(Finished(key, 12.0f), run, 2, kBalances)},
        {"another entry", ClanRequests::AttackRaceFinish(Finished(key, 45.0f, 70, 0), run, 2, kBalances)},
        {"the entry's place misnamed", ClanRequests::AttackRaceFinish(Finished(key, 45.0f, 77, 1), run, 2, kBalances)},
        {"another car", ClanRequests::AttackRaceFinish(otherCar, run, 2, kBalances)},
        {"a place off the grid", ClanRequests::AttackRaceFinish(Finished(key, 45.0f), run, 3, kBalances)},
    };
    // A refused finish must leave the race open: the same key is accepted after all five of these
    // and the wrong-mode finish below.
    for (const Refused& r : refused) {
        gc_ls_player_clan_match_attack_race_finish_ans answer;
        EXPECT_EQ(PeerExchange(peer, Kind::kAttackRaceFinish, *r.request, answer), Peer::kMismatch) << r.what;
    }
    // The key belongs to an attack, so the same run sent as a record race finish is refused.
    gc_ls_player_clan_match_record_race_finish_ans otherMode;
    EXPECT_EQ(PeerExchange(peer, Kind::kRecordRaceFinish,
                           *ClanRequests::RecordRaceFinish(Finished(key, 45.0f), run, kBalances), otherMode),
              Peer::kMismatch);
    gc_ls_player_clan_match_attack_race_finish_ans done;
    EXPECT_EQ(PeerExchange(peer, Kind::kAttackRaceFinish,
                           *ClanRequests::AttackRaceFinish(Finished(key, 45.0f), run, 2, kBalances), done),
              1);
    EXPECT_EQ(done.GetMoneyInfo()->GetPropTable(315), 1500) << "the money echoed";
    EXPECT_EQ(ClanRules::AttackOutcomeText(done.GetAnswerInfo()->GetPropTable(15125)), "CLAN_WINNING")
        << "45 s beats the entry's 60 s";

    const auto requests = peer.GetRequests();
    // Two starts, five refused finishes, the one in the wrong mode and the accepted one make nine.
    // The refused rows are therefore 2 to 6, and the accepted finish is 8.
    ASSERT_EQ(requests.size(), 9u);
    EXPECT_EQ(requests[2].fault, "the race time is shorter than the race allows") << "the too-fast finish is recorded";
    EXPECT_EQ(requests[6].fault, "the place is not on the start's grid");
    EXPECT_EQ(requests[8].ghost, run) << "the run arrives as packed";

    // Identical to the accepted finish. That one closed the race, so its key opens nothing any
    // more.
    gc_ls_player_clan_match_attack_race_finish_ans twice;
    EXPECT_EQ(PeerExchange(peer, Kind::kAttackRaceFinish,
                           *ClanRequests::AttackRaceFinish(Finished(key, 45.0f), run, 2, kBalances), twice),
              Peer::kMismatch)
        << "the finished race cannot be closed twice";
}

// Without its level statistics the race gives the player's car no drive and no top speed: it
// stands on the grid. 1011's top speed is 2600 at level 1, a tenth more each level after.
TEST(ClanPeer, ARaceStartHandsTheRacedCarItsLevelStatistics) {
    Peer peer;
    Seed(peer);
    // Gives the player car 1011 at level 7. Cars are looked up here for their level statistics, so
    // a car left out of this list gets none.
    peer.SetCars({{1011, {{324, 7}}}});
    // Top speed is property 449. At level 7 it is 2600 + 6 * 260 = 4160, and at level 5 it is 2600
    // + 4 * 260 = 3640.
    const auto topSpeed = [](const auto& answer) {
        return int64_t{answer.GetCarLevelStatInfo()->GetPropTable(449)};
    };
    // Counts the statistics instead of reading one, so that 0 means the record came back empty.
    // The race itself still starts.
    const auto statCount = [](const auto& answer) {
        return static_cast<int64_t>(answer.GetCarLevelStatInfo()->GetPropTable().Count());
    };
    // The mission row names level 5 although the car is held at level 7, and the statistics follow
    // the level named. The detail row ahead of it asks for the mission before it is raced.
    RunCases({
        {"an attack in the held car", Pair<gc_ls_player_clan_match_attack_race_start_req,
                                           gc_ls_player_clan_match_attack_race_start_ans>(
             peer, Kind::kAttackRaceStart,
             [] { return ClanRequests::AttackRaceStart(6, 77, kOwnCar, kBalances); }, topSpeed),
         1, 4160},
        {"the record race in a car not held", Pair<gc_ls_player_clan_match_record_race_start_req,
                                                   gc_ls_player_clan_match_record_race_start_ans>(
             peer, Kind::kRecordRaceStart,
             [] { return ClanRequests::RecordRaceStart(6, 2201, {2021, 3, 40, 0, {}}, kBalances); }, statCount),
         1, 0},
        {"the detail of the mission", Pair<gc_ls_player_clan_mission_req, gc_ls_player_clan_mission_ans>(
             peer, Kind::kClanMission, [] { return ClanRequests::ClanMission(41, kBalances); }),
         1, 0},
        {"a mission run at the level it names", Pair<gc_ls_player_clan_mission_race_start_req,
                                                     gc_ls_player_clan_mission_race_start_ans>(
             peer, Kind::kClanMissionRaceStart,
             [] { return ClanRequests::ClanMissionRaceStart(41, 2, {1011, 5, 40, 0, {}}, kBalances); }, topSpeed),
         1, 3640},
    });
}

// The start's server key, or 0 when the peer refused it.
template <class Req, class Ans>
int32_t StartKey(Peer& peer, Kind kind, const Req& request) {
    Ans answer;
    // Turns a refusal into 0, so a test can compare the key directly. Passed on into a finish, a 0
    // makes the peer refuse that finish too, and the failure shows there.
    return PeerExchange(peer, kind, request, answer) == 1 ? answer.GetAnswerInfo()->GetPropTable(732) : 0;
}

// Finds the entry whose 412 is uniqueNo and reads one property from it. With no such entry it
// gives -1, which none of the results, attempts or points compared below can be.
int32_t ResultOf(const std::vector<Entry>& entries, int32_t uniqueNo, int16_t key) {
    for (const Entry& entry : entries) {
        if (Orvex::ValueOf(entry.properties, 412) == uniqueNo)
            return Orvex::ValueOf(entry.properties, key);
    }
    return -1;
}

// What a finish leaves at the peer, as the screens read it back: the attack's entry won with an
// attempt fewer, the revenge's defence avenged (3) with the points of the enemy's win added to the
// player's clan, neither raced a second time; the record before each run answered and the player's
// best, at the player's level, in its row of the records.
TEST(ClanPeer, FinishedMatchRacesAreHeldAndAWonEntryStartsNoSecondRace) {
    Peer peer;
    Seed(peer);
    // Needs more than 32 bits, so the check on the record row also shows that the player number is
    // kept whole.
    constexpr int64_t kMe = 0x100000009LL;
    peer.SetSignedInNumber([] { return kMe; });
    peer.SetNickname([] { return std::string("me"); });
    peer.SetPlayerLevel(12);
    // The seeded defence entry again, lost (2), now with 30 points under 15126, which the seed
    // leaves out.
    peer.SetList(List::kDefences, {{{{412, 78}, {361, 40000}, {15125, 2}, {15126, 30}}, 13, {}, {}, {}}});
    // Starts the player's clan at 50 match points, so that the points the revenge brings can be
    // told from a total that was merely set.
    peer.SetClan({{{15100, 1}, {15126, 50}}, 0, {}, {}, {}});
    // Each call sends a new start for entry 77 and gives its key, or 0 if the peer refuses. The
    // same lambda therefore serves to open the race and later to show that it can no longer be
    // opened.
    const auto attack = [&] {
        return StartKey<gc_ls_player_clan_match_attack_race_start_req,
                        gc_ls_player_clan_match_attack_race_start_ans>(
            peer, Kind::kAttackRaceStart, *ClanRequests::AttackRaceStart(6, 77, kOwnCar, kBalances));
    };
    const std::vector<uint8_t> run = Game::Common::GhostCodec::Pack(std::vector<uint8_t>(300, 4));
    gc_ls_player_clan_match_attack_race_finish_ans won;
    // attack() is an argument of the request, so its start has been answered before the finish is
    // sent.
    ASSERT_EQ(PeerExchange(peer, Kind::kAttackRaceFinish,
                           *ClanRequests::AttackRaceFinish(Finished(attack(), 45.0f), run, 1, kBalances),
                           won),
              1);
    EXPECT_EQ(won.GetAnswerInfo()->GetPropTable(533), 2) << "the attempts left, answered";
    // The entry turns to 1, won, and its attempts go from 3 to 2. The refusal that follows is due
    // to the win, as attempts are still left.
    EXPECT_EQ(ResultOf(peer.GetList(List::kAttacks), 77, 15125), 1);
    EXPECT_EQ(ResultOf(peer.GetList(List::kAttacks), 77, 533), 2);
    EXPECT_EQ(attack(), 0) << "a won entry is not raced again";

    const auto revenge = [&] {
        return StartKey<gc_ls_player_clan_match_defence_race_start_req,
                        gc_ls_player_clan_match_defence_race_start_ans>(
            peer, Kind::kDefenceRaceStart, *ClanRequests::DefenceRaceStart(6, 78, kOwnCar, kBalances));
    };
    gc_ls_player_clan_match_defence_race_finish_ans avenged;
    // Entry 78 is the only defence and so has index 0. A defence finish takes neither a packed run
    // nor a place.
    ASSERT_EQ(PeerExchange(peer, Kind::kDefenceRaceFinish,
                           *ClanRequests::DefenceRaceFinish(Finished(revenge(), 35.0f, 78, 0), kBalances),
                           avenged),
              1);
    EXPECT_EQ(avenged.GetAnswerInfo()->GetPropTable(15125), 1) << "35 s beats the defence's 40 s";
    // The answer reports the race as won with 1, while the entry itself is stored as 3, avenged.
    // The two values differ on purpose in this check and must not be made alike.
    EXPECT_EQ(ResultOf(peer.GetList(List::kDefences), 78, 15125), 3);
    EXPECT_EQ(ResultOf(peer.GetList(List::kDefences), 78, 15126), 30) << "the revenge's points";
    // The entry keeps its 30 points and the clan gains as many: 50 + 30 = 80.
    EXPECT_EQ(Orvex::ValueOf(peer.GetClan()->properties, 15126), 50 + 30) << "the clan's match points";
    EXPECT_EQ(revenge(), 0) << "an avenged defence is not raced again";

    // Each record run answers the record before it; the row keeps the best.
    const struct {
        float seconds;
        // The player's best before this run in milliseconds, 0 when there was none.
        int32_t before;
    } runs[] = {{50.0f, 0}, {45.0f, 50000}, {48.0f, 45000}};
    // The third run, 48 s, is slower than the second. It is still accepted and answers 45000, the
    // best so far, and not the 50000 of the first.
    for (const auto& c : runs) {
        const int32_t key = StartKey<gc_ls_player_clan_match_record_race_start_req,
                                     gc_ls_player_clan_match_record_race_start_ans>(
            peer, Kind::kRecordRaceStart, *ClanRequests::RecordRaceStart(6, 2201, kOwnCar, kBalances));
        gc_ls_player_clan_match_record_race_finish_ans recorded;
        ASSERT_EQ(PeerExchange(peer, Kind::kRecordRaceFinish,
                               *ClanRequests::RecordRaceFinish(Finished(key, c.seconds), run, kBalances),
                               recorded),
                  1);
        EXPECT_EQ(ClanRules::RecordTime(recorded), c.before) << c.seconds;
    }
    const std::vector<Entry> records = peer.GetList(List::kMatchRecords);
    // Three runs leave one row for the player, added after the seeded one, so the row is updated
    // and not repeated.
    ASSERT_EQ(records.size(), 2u) << "dan's and the player's";
    EXPECT_EQ(records[1].playerNo, kMe);
    // The best of 50, 45 and 48 s. The last run did not overwrite it.
    EXPECT_EQ(Orvex::ValueOf(records[1].properties, 361), 45000);
    EXPECT_EQ(Orvex::ValueOf(records[1].properties, 303), kOwnCar.carNo);
    EXPECT_EQ(Orvex::ValueOf(records[1].properties, 313), 12) << "the player's level";
    EXPECT_EQ(records[1].texts, Texts({{403, u"me"}}));
}

// A mission run within its goal is the player's attempt and achieves the mission, whose reward is
// then paid once; a run past the goal is an attempt that achieves nothing.
TEST(ClanPeer, AMissionRunWithinItsGoalAchievesItAndItsRewardIsPaidOnce) {
    Peer peer;
    Seed(peer);
    constexpr int64_t kMe = 0x100000009LL;
    peer.SetSignedInNumber([] { return kMe; });
    peer.SetPlayerLevel(12);
    // Mission 41 is not yet achieved (563 is 0), and 42 is already open (1) without a run by this
    // player, which makes it another member's clear.
    peer.SetList(List::kAvailableMissions, {clan_peer_seed::Props({{305, 41}, {563, 0}, {374, 5}}),
                                            clan_peer_seed::Props({{305, 42}, {563, 1}, {374, 7}})});
    // The detail is answered from this record and the table from the list above, so both must
    // start at 563 of 0 for the change below to be seen. The goal is 90000 ms.
    peer.SetRecord(Record::kMission, {{{305, 41}, {563, 0}}, 0, {}, {{361, 90000}}, {}});
    gc_ls_player_clan_mission_ans detail;
    ASSERT_EQ(PeerExchange(peer, Kind::kClanMission, *ClanRequests::ClanMission(41, kBalances), detail), 1);
    // Starts and finishes one run of mission 41. It gives 606, 1 within the goal and 0 past it, or
    // -1 when the finish is refused, so a refusal is not taken for a missed goal.
    const auto runFor = [&](float seconds) {
        const int32_t key =
            StartKey<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
                peer, Kind::kClanMissionRaceStart,
                *ClanRequests::ClanMissionRaceStart(41, 2, kOwnCar, kBalances));
        gc_ls_player_clan_mission_race_finish_ans finished;
        const RaceResult result{1, 0, 0, kOwnCar.carNo, kOwnCar.carLevel, 2, seconds, 0, key};
        return PeerExchange(peer, Kind::kClanMissionRaceFinish,
                            *ClanRequests::ClanMissionRaceFinish(41, 2, result, kBalances), finished) == 1
                   ? finished.GetAnswerInfo()->GetPropTable(606)
                   : -1;
    };
    // 95 s is 95000 ms against a goal of 90000. The finish is accepted and counted as an attempt,
    // but the mission stays at 0, as the next check shows.
    EXPECT_EQ(runFor(95.0f), 0) << "past the 90 s goal";
    EXPECT_EQ(Orvex::ValueOf(peer.GetList(List::kAvailableMissions)[0].properties, 563), 0);
    EXPECT_EQ(runFor(80.0f), 1);
    // New attempts go to the end, so index 2 is the 80 s run and index 1 the one that missed the
    // goal.
    const std::vector<Entry> attempts = peer.GetList(List::kMissionHistory);
    ASSERT_EQ(attempts.size(), 3u) << "ivy's and the player's two";
    EXPECT_EQ(attempts[2].playerNo, kMe);
    EXPECT_EQ(Orvex::ValueOf(attempts[2].properties, 361), 80000);
    EXPECT_EQ(Orvex::ValueOf(attempts[2].properties, 606), 1);
    EXPECT_EQ(Orvex::ValueOf(attempts[2].properties, 313), 12) << "the player's level";

    gc_ls_player_clan_mission_ans achieved;
    ASSERT_EQ(PeerExchange(peer, Kind::kClanMission, *ClanRequests::ClanMission(41, kBalances), achieved), 1);
    EXPECT_EQ(achieved.GetMissionInfo()->GetPropTable(563), 1) << "the detail shows its reward open";
    // The reward's target: 1 for the player's own clear, 2 for another member's.
    const auto reward = [&](int32_t missionNo) {
        gc_ls_player_clan_mission_obtain_reward_ans answer;
        const int16_t result = PeerExchange(peer, Kind::kClanMissionObtainReward,
                                            *ClanRequests::ClanMissionObtainReward(missionNo, kBalances), answer);
        return result == 1 ? answer.GetAnswerInfo()->GetPropTable(15143) : -result;
    };
    EXPECT_EQ(reward(41), 1);
    EXPECT_EQ(reward(41), -Peer::kMismatch) << "a second reward";
    EXPECT_EQ(reward(42), 2);
    // 4 badges held, 5 for mission 41 and 7 for 42 make 16. The refused second reward for 41 would
    // have made it 21.
    EXPECT_EQ(peer.GetBalances()[3], 4 + 5 + 7) << "each reward paid once";
    gc_ls_player_clan_mission_ans taken;
    ASSERT_EQ(PeerExchange(peer, Kind::kClanMission, *ClanRequests::ClanMission(41, kBalances), taken), 1);
    EXPECT_EQ(taken.GetMissionInfo()->GetPropTable(563), 2) << "the detail shows the reward taken";
}

// Checks that a mission race is refused for a closed mission, for a lose count other than the
// mission's and for a rented car that does not match the lender's, then runs one in the player's
// own car.
TEST(ClanPeer, MissionRunsEchoTheirDetailAndRentOnlyLentCars) {
    Peer peer;
    Seed(peer);
    // The one car the seed lends: 3021 at level 12 from player 0x180000000. The fourth field names
    // the lender.
    const RaceEntry rented = {3021, 12, 0, 0x180000000LL, {}};
    auto key = std::make_shared<int32_t>(0);
    // Stores the start's key for the finish rows and gives 0, the value its row expects.
    const auto keep = [key](const auto& a) {
        *key = a.GetAnswerInfo()->GetPropTable(732);
        return int64_t{0};
    };
    // Reads the key when called, which is while its row runs, so it gets the one the start above
    // has just stored.
    const auto finish = [key](int32_t loseCount, float seconds) {
        return ClanRequests::ClanMissionRaceFinish(41, loseCount, {1, 0, 0, 1011, 7, 3, seconds, 0, *key}, kBalances);
    };
    // The refused finish with lose count 3 leaves the race open for the next row, which sends 2
    // and is accepted. That row adds 10 to 606, so its expected 10 says that the goal was missed
    // and that the answer was really read.
    RunCases({
        {"detail", Pair<gc_ls_player_clan_mission_req, gc_ls_player_clan_mission_ans>(
             peer, Kind::kClanMission, [] { return ClanRequests::ClanMission(41, kBalances); }),
         1, 0},
        {"a closed mission", Pair<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
             peer, Kind::kClanMissionRaceStart, [] { return ClanRequests::ClanMissionRaceStart(40, 2, kOwnCar, kBalances); }),
         Peer::kMissionEnded, 0},
        {"another lose count", Pair<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
             peer, Kind::kClanMissionRaceStart, [] { return ClanRequests::ClanMissionRaceStart(41, 0, kOwnCar, kBalances); }),
         Peer::kMismatch, 0},
        {"a car no one lends", Pair<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
             peer, Kind::kClanMissionRaceStart,
             [=] {
                 // A copy that differs from the lent car in its level alone, 13 for 12. The right
                 // car number and lender are not enough to rent it.
                 RaceEntry other = rented;
                 other.carLevel = 13;
                 return ClanRequests::ClanMissionRaceStart(41, 2, other, kBalances);
             }),
         Peer::kMismatch, 0},
        {"own car", Pair<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
             peer, Kind::kClanMissionRaceStart, [] { return ClanRequests::ClanMissionRaceStart(41, 2, kOwnCar, kBalances); },
             keep),
         1, 0},
        {"finish with another lose count", Pair<gc_ls_player_clan_mission_race_finish_req, gc_ls_player_clan_mission_race_finish_ans>(
             peer, Kind::kClanMissionRaceFinish, [=] { return finish(3, 95.0f); }),
         Peer::kMismatch, 0},
        {"finish past the goal", Pair<gc_ls_player_clan_mission_race_finish_req, gc_ls_player_clan_mission_race_finish_ans>(
             peer, Kind::kClanMissionRaceFinish, [=] { return finish(2, 95.0f); },
             [](const auto& a) { return Key(a, 606) + 10; }),
         1, 10},
    });
    const auto requests = peer.GetRequests();
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests[3].fault, "no such car to rent");
    // Request 4 is the start in the player's own car; its one game item arrived as sent.
    EXPECT_EQ(requests[4].gameItems, kOwnCar.gameItems);
}

} // namespace clan_peer_tests
} // namespace brask::protocol
