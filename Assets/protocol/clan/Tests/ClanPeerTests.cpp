// Assets/protocol/clan/Tests/ClanPeerTests.cpp
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Tools/GameServer/ClanAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_peer_tests {

using Kind = Orvex::ClanAnswers::Kind;

const PlayerBalances kBalances = {3, 1500, 20, 0, 2, 9};

TEST(ClanPeer, NamesItsMessagesAsTheClientDoes) {
    EXPECT_EQ(Orvex::ClanAnswers::RequestId(Kind::kEditClanMember), gc_ls_player_edit_clan_member_req::kMessageId);
    EXPECT_EQ(Orvex::ClanAnswers::RequestId(Kind::kAttackRaceFinish),
              gc_ls_player_clan_match_attack_race_finish_req::kMessageId);
}

// The peer decides roles itself: a plain member's expulsion is refused and recorded.
TEST(ClanPeer, MemberEditsNeedTheSendersRole) {
    Orvex::ClanAnswers peer;
    const auto expel = ClanRequests::EditClanMember(-1, true, 0x100000002LL, kBalances);
    gc_ls_player_edit_clan_member_ans refused;
    EXPECT_EQ(PeerExchange(peer, Kind::kEditClanMember, *expel, refused), Orvex::ClanAnswers::kMismatch);

    peer.SetAuthority(1);
    gc_ls_player_edit_clan_member_ans done;
    EXPECT_EQ(PeerExchange(peer, Kind::kEditClanMember, *expel, done), 1);

    const auto requests = peer.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].fault.empty());
    EXPECT_EQ(requests[0].playerNo, 0x100000002LL) << "the player number read between header and money";
    EXPECT_TRUE(requests[1].fault.empty());
}

ClanMatchRaceResult Finished(int32_t serverKey, float seconds) {
    return {1, 6, 2201, 77, 2, 1011, 7, 3, seconds, serverKey};
}

// A finish closes only the race its start opened, with a time the race allows, and sends the run.
TEST(ClanPeer, RaceFinishesAreCheckedAgainstTheirStart) {
    Orvex::ClanAnswers peer;
    peer.SetLeastRaceTime(30000);
    auto start = std::make_shared<gc_ls_player_clan_match_attack_race_start_req>();
    start->AddGameItems(12);
    gc_ls_player_clan_match_attack_race_start_ans started;
    ASSERT_EQ(PeerExchange(peer, Kind::kAttackRaceStart, *start, started), 1);
    const int32_t key = started.GetAnswerInfo()->GetPropTable(732);
    ASSERT_NE(key, 0);
    EXPECT_TRUE(started.GetGhostTableInfo()->GetGhostInfo().empty());

    const std::vector<uint8_t> run = Game::Common::GhostCodec::Pack(std::vector<uint8_t>(300, 4));
    gc_ls_player_clan_match_attack_race_finish_ans tooFast;
    EXPECT_EQ(PeerExchange(peer, Kind::kAttackRaceFinish, *ClanRequests::AttackRaceFinish(Finished(key, 12.0f), run, 2,
                                                                                         kBalances),
                           tooFast),
              Orvex::ClanAnswers::kMismatch);
    gc_ls_player_clan_match_record_race_finish_ans otherMode;
    EXPECT_EQ(PeerExchange(peer, Kind::kRecordRaceFinish,
                           *ClanRequests::RecordRaceFinish(Finished(key, 45.0f), run, kBalances), otherMode),
              Orvex::ClanAnswers::kMismatch);
    gc_ls_player_clan_match_attack_race_finish_ans done;
    EXPECT_EQ(PeerExchange(peer, Kind::kAttackRaceFinish,
                           *ClanRequests::AttackRaceFinish(Finished(key, 45.0f), run, 2, kBalances), done),
              1);
    EXPECT_EQ(done.GetMoneyInfo()->GetPropTable(315), 1500) << "the money echoed";

    const auto requests = peer.GetRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_FALSE(requests[1].fault.empty()) << "the too-fast finish is recorded";
    EXPECT_EQ(requests[3].ghost, run) << "the run arrives as packed";

    gc_ls_player_clan_match_defence_race_finish_ans unstarted;
    EXPECT_EQ(PeerExchange(peer, Kind::kDefenceRaceFinish, *ClanRequests::DefenceRaceFinish(Finished(key, 45.0f), kBalances),
                           unstarted),
              Orvex::ClanAnswers::kMismatch)
        << "the finished race cannot be closed twice";
}

} // namespace clan_peer_tests
} // namespace brask::protocol
