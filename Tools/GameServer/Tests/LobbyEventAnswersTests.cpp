// Tools/GameServer/Tests/LobbyEventAnswersTests.cpp
#include "Tools/GameServer/LobbyEventAnswers.h"

#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace lobby_event_answers_tests {

using Bytes = std::vector<uint8_t>;
using Kind = LobbyEventAnswers::Kind;
using Keyed = std::map<int16_t, PeerProperties>;

// Noon of a server day, and the next day's first second.
constexpr int32_t kNoon = 1800000000 - 1800000000 % 86400 + 43200;
// Days are whole multiples of 86400 seconds. 1800000000 lies 28800 seconds into its day, so noon
// is 1800014400 and the next day begins at 1800057600.
constexpr int32_t kNextMidnight = kNoon + 43200;
// The second balance is the coins, entry 315 of the money record. Rewards in these tests are added
// to its 1500.
const std::vector<int32_t> kHeld = {3, 1500, 20, 0, 2, 9};

Bytes Request(const PeerProperties& header, const PeerProperties& money) {
    BodyWriter writer;
    PutProperties(writer, header);
    PutProperties(writer, money);
    return writer.Take();
}

// The order of the entries is part of the request: the peer refuses the same entries with the
// first two swapped.
const PeerProperties kPollingHeader = {{855, 0}, {111, 2}, {3, 1}, {5, 1}};

Bytes Polling(const PeerProperties& header = kPollingHeader) {
    return Request(header, MoneyRecordOf(kHeld));
}

// The claim states the balances the client believes it holds, and the peer refuses it when they
// differ from its own.
Bytes Claim(const std::vector<int32_t>& balances) {
    return Request({{5, 1}}, MoneyRecordOf(balances));
}

// The polling answer as its layout reads: result, header, cup numbers, the month's rewards, the
// rewards obtained, money, cards and today's quest, and nothing after.
struct PollingAnswer {
    int16_t result = 0;
    PeerProperties header, cups;
    Keyed rewards;
    PeerProperties obtained, money;
    Keyed cards;
    PeerProperties mission;

    explicit PollingAnswer(const Bytes& bytes) {
        BodyReader reader(bytes);
        // The chain stops at the first part that cannot be read and leaves the later fields empty.
        // The order of the reads is therefore the layout itself, and the closing AtEnd rejects
        // extra bytes.
        const bool read = reader.Read(result) && ReadProperties(reader, header) && ReadProperties(reader, cups) &&
                          ReadPropertyTables(reader, rewards) && ReadProperties(reader, obtained) &&
                          ReadProperties(reader, money) && ReadPropertyTables(reader, cards) &&
                          ReadProperties(reader, mission) && reader.AtEnd();
        EXPECT_TRUE(read) << "the answer holds its layout to its end";
    }
};

struct ClaimAnswer {
    int16_t result = 0;
    PeerProperties header, money;

    // A refused claim passes the same check, with an empty money table in place of the balances.
    explicit ClaimAnswer(const Bytes& bytes) {
        BodyReader reader(bytes);
        EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, header) && ReadProperties(reader, money) &&
                    reader.AtEnd());
    }
};

class LobbyEventPeer : public testing::Test {
protected:
    void SetUp() override {
        m_Peer.SetBalances(kHeld);
        // A fixed clock keeps the attended day from depending on when the tests run.
        m_Peer.SetClock(kNoon);
    }
    PollingAnswer Poll(const Bytes& body = Polling()) {
        // The dereference relies on the peer giving a body even when it refuses, so it suits just
        // the message ids this peer serves.
        return PollingAnswer(*m_Peer.AnswerBody(LobbyEventAnswers::RequestId(Kind::kEventPolling), body));
    }
    ClaimAnswer ClaimReward(const std::vector<int32_t>& balances) {
        return ClaimAnswer(*m_Peer.AnswerBody(LobbyEventAnswers::RequestId(Kind::kDailyMissionReward), Claim(balances)));
    }

    LobbyEventAnswers m_Peer;
};

TEST_F(LobbyEventPeer, NamesItsMessagesAsTheClientDoes) {
    EXPECT_EQ(LobbyEventAnswers::RequestId(Kind::kEventPolling), 0x0D7297E1u);
    EXPECT_EQ(LobbyEventAnswers::RequestId(Kind::kDailyMissionReward), 0x00CF4BB1u);
    // For an id of another family the peer returns no value, which is distinct from a refusal: a
    // refusal is an answer with a result code.
    EXPECT_FALSE(m_Peer.AnswerBody(0x0DB90DE1u, Polling()).has_value()) << "the lobby login is not ours";
}

TEST_F(LobbyEventPeer, PollingReportsTheSeededPlayerInTheClientsOrder) {
    m_Peer.SetPack({2, 86400 * 3, 7200});
    m_Peer.SetNews({12, 1, 4, 31, 2, 6});
    m_Peer.SetCupNumbers({{1, 101}, {5, 503}});
    // The fields are the quest's number, its goal, its reward in coins, the progress so far and
    // whether the reward was taken. Key 752 therefore appears twice in the answer, as progress 1
    // in the header and as goal 3 in the quest table.
    m_Peer.SetDailyMission({2, 3, 200, 1, false});
    // With 0 days attended so far, this polling attends day 1 and grants its 500 coins.
    m_Peer.SetDailyRewards({{1, {{315, 500}}}, {2, {{4998, 1}}}}, 0);

    // This header has a fifth entry, 15136, between 3 and 5. The peer accepts it there and records
    // all five.
    const PollingAnswer answer = Poll(Polling({{855, 1}, {111, 2}, {3, 1}, {15136, 1234}, {5, 1}}));
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(answer.header, (PeerProperties{{757, 2}, {758, 259200}, {379, 7200}, {622, kNoon}, {15234, 1},
                                             {15233, 1}, {15232, 12}, {15231, 4}, {15100, 31}, {15135, 2},
                                             {752, 1}, {753, 0}, {846, 6}}));
    EXPECT_EQ(answer.cups, (PeerProperties{{1, 101}, {5, 503}}));
    EXPECT_EQ(answer.rewards, (Keyed{{1, {{315, 500}}}, {2, {{4998, 1}}}}));
    EXPECT_EQ(answer.obtained, (PeerProperties{{315, 500}}));
    // The money already includes the attendance reward: 1500 + 500 = 2000.
    EXPECT_EQ(answer.money, MoneyRecordOf({3, 2000, 20, 0, 2, 9}));
    EXPECT_TRUE(answer.cards.empty());
    EXPECT_EQ(answer.mission, (PeerProperties{{754, 2}, {752, 3}, {540, 200}}));
    EXPECT_EQ(m_Peer.GetRequests().back().header.size(), 5u);
}

// Days attended 2: the first polling of a day attends day 3, the next that day reports 0 and pays
// nothing, and the next server day attends day 4; coins go to the balances, a card to the peer's
// card record, experience nowhere.
TEST_F(LobbyEventPeer, AttendanceIsGrantedOncePerServerDay) {
    // Day 3 grants coins and a card together, so one polling has to reach both the balances and
    // the card record.
    m_Peer.SetDailyRewards({{3, {{315, 500}, {1011, 2}}}, {4, {{4998, 1}}}}, 2);
    struct Step {
        int32_t clock;
        int32_t day;
        PeerProperties obtained;
        int32_t coin;
        Keyed cards;
    };
    // The steps run on one peer and build on each other. The second is the last second of the same
    // day and the third the first second of the next, which pins the change of day to midnight
    // exactly.
    const Step steps[] = {
        {kNoon, 3, {{315, 500}, {1011, 2}}, 2000, {{1011, {{651, 2}}}}},
        {kNextMidnight - 1, 0, {}, 2000, {}},
        {kNextMidnight, 4, {{4998, 1}}, 2000, {}},
        {kNextMidnight + 3600, 0, {}, 2000, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clock);
        m_Peer.SetClock(step.clock);
        const PollingAnswer answer = Poll();
        EXPECT_EQ(ValueOf(answer.header, 15234), step.day);
        EXPECT_EQ(ValueOf(answer.header, 622), step.clock);
        EXPECT_EQ(answer.obtained, step.obtained);
        // The coins stay at 2000 from the first step on, because day 4 grants entry 4998, which
        // the money record does not carry.
        EXPECT_EQ(ValueOf(answer.money, 315), step.coin);
        // The answer lists the cards this polling granted, not the ones held, so it is empty again
        // from the second step although the peer keeps both copies.
        EXPECT_EQ(answer.cards, step.cards);
    }
    EXPECT_EQ(m_Peer.GetCardCount(1011), 2);
}

TEST_F(LobbyEventPeer, WithoutARewardTableNoDayIsAttended) {
    const PollingAnswer answer = Poll();
    EXPECT_EQ(ValueOf(answer.header, 15234), 0);
    EXPECT_EQ(ValueOf(answer.header, 15231), -1) << "no clan";
    // The polling is still answered, with day 0 and the balances untouched.
    EXPECT_EQ(m_Peer.GetBalances(), kHeld);
}

TEST_F(LobbyEventPeer, QuestRewardIsPaidOnceOnlyWhenTheGoalIsReached) {
    m_Peer.SetDailyMission({1, 3, 200, 1, false});
    EXPECT_EQ(ClaimReward(kHeld).result, LobbyEventAnswers::kRefused) << "progress 1 of 3";

    m_Peer.SetDailyMission({1, 3, 200, 3, false});
    // The quest is done here, but the claim states 1400 coins while the peer holds 1500. The
    // refusal does not use up the reward, and the next claim still gets it.
    EXPECT_EQ(ClaimReward({3, 1400, 20, 0, 2, 9}).result, LobbyEventAnswers::kRefused) << "a stale money record";
    const ClaimAnswer paid = ClaimReward(kHeld);
    EXPECT_EQ(paid.result, 1);
    EXPECT_EQ(paid.header, (PeerProperties{{753, 1}, {752, 3}}));
    EXPECT_EQ(paid.money, MoneyRecordOf({3, 1700, 20, 0, 2, 9}));

    // This claim states the balances after the payment, 1500 + 200 = 1700, so the taken reward is
    // the one ground left for refusing it.
    const ClaimAnswer again = ClaimReward({3, 1700, 20, 0, 2, 9});
    EXPECT_EQ(again.result, LobbyEventAnswers::kRefused);
    EXPECT_TRUE(again.money.empty());
    EXPECT_EQ(m_Peer.GetBalances(), (std::vector<int32_t>{3, 1700, 20, 0, 2, 9}));
    EXPECT_TRUE(m_Peer.GetDailyMission().rewarded);
    EXPECT_EQ(ValueOf(Poll().header, 753), 1) << "the polling reports the reward taken";

    const std::vector<LobbyEventAnswers::Request> requests = m_Peer.GetRequests();
    // Four claims and the polling just above make five. Refused requests are recorded as well, so
    // the positions below count them.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].fault, "the quest is not done");
    EXPECT_EQ(requests[1].fault, "money record differs from the balances held");
    EXPECT_EQ(requests[3].fault, "the quest's reward was taken");
}

// A refused polling answers the whole layout empty and attends no day, so the next one still does.
TEST_F(LobbyEventPeer, RefusedPollingsAttendNoDay) {
    m_Peer.SetDailyRewards({{1, {{315, 500}}}}, 0);
    const PollingAnswer outOfOrder = Poll(Polling({{111, 2}, {855, 0}, {3, 1}, {5, 1}}));
    EXPECT_EQ(outOfOrder.result, LobbyEventAnswers::kMalformed);
    EXPECT_TRUE(outOfOrder.header.empty());
    EXPECT_EQ(m_Peer.GetRequests().back().fault, "header out of order");

    // The scripted refusal is used up by one polling. The second Poll below is answered normally
    // and attends day 1, the day both refused ones left open.
    m_Peer.RefuseNext(Kind::kEventPolling, 20011);
    EXPECT_EQ(Poll().result, 20011);
    const PollingAnswer granted = Poll();
    EXPECT_EQ(granted.result, 1);
    EXPECT_EQ(ValueOf(granted.header, 15234), 1);
}

// On the lobby port the attendance coins and the quest's land in the money record every family
// shares: the player information answered next carries them.
TEST(LobbyEventListener, RewardsReachTheSharedBalances) {
    const PeerFrame::Key key = {3, 1, 4, 1, 5, 9, 2, 6};
    GameServer server;
    // The callback accepts whatever login pair it is shown, as this test is not about sessions.
    LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
    lobby.ShareBalances(kHeld);
    lobby.Events().SetClock(kNoon);
    lobby.Events().SetDailyRewards({{1, {{315, 500}}}}, 0);
    lobby.Events().SetDailyMission({3, 2, 100, 2, false});
    PeerClient client(lobby.GetPort(), key);
    // The polling has to come first: it raises the coins from 1500 to 2000, and the claim after it
    // must state exactly that balance.
    EXPECT_EQ(ValueOf(PollingAnswer(*client.Exchange(0x0D7297E1u, Polling())).header, 15234), 1);
    EXPECT_EQ(ClaimAnswer(*client.Exchange(0x00CF4BB1u, Claim({3, 2000, 20, 0, 2, 9}))).result, 1);

    BodyWriter info;
    PutProperties(info, {{855, 0}, {5, 1}});
    const Bytes answer = *client.Exchange(LobbyListener::kPlayerInfoRequestId, info.Take());
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties header, texts, level, money;
    // Money is the fourth table of this answer, so the three before it have to be read to reach
    // it. What follows is left unread, hence no AtEnd.
    ASSERT_TRUE(reader.Read(result) && ReadProperties(reader, header) && ReadProperties(reader, texts) &&
                ReadProperties(reader, level) && ReadProperties(reader, money));
    EXPECT_EQ(money, MoneyRecordOf({3, 2100, 20, 0, 2, 9}));
    // The server's threads answer through the lobby, which is destroyed before the server because
    // it is declared after it. Stopping first keeps them from using it then.
    server.Stop();
}

// A seeded clan role makes the standalone player a member of its public clan: the polling names the
// clan (max_clan_mission_no 15231 from 0, clan_no 15100) and the clan answers hold the role.
TEST(LobbyEventListener, TheStandalonePlayerSeededInAClanIsPolledAsItsMember) {
    const PeerFrame::Key key = {3, 1, 4, 1, 5, 9, 2, 6};
    // Here -1 means that no role is seeded, while 0 is a real role. The tests below therefore
    // compare with >= 0 and do not treat 0 as absent.
    for (const int32_t role : {-1, 0, 3}) {
        GameServer server;
        LobbyListener lobby(server, key, [](uint32_t, uint32_t) { return true; });
        SetUpStandalone(lobby);
        if (role >= 0)
            SetStandaloneClanRole(lobby, role);
        PeerClient client(lobby.GetPort(), key);
        const PollingAnswer answer(*client.Exchange(0x0D7297E1u, Polling()));
        EXPECT_EQ(ValueOf(answer.header, 15231), role >= 0 ? 0 : -1) << "role " << role;
        EXPECT_EQ(ValueOf(answer.header, 15100), role >= 0 ? 1 : 0) << "role " << role;
        EXPECT_EQ(lobby.Clan().GetClan().has_value(), role >= 0) << "role " << role;
        // The authority reads 3 both for a seeded role of 3 and for a player with no clan, so
        // membership has to be told from GetClan.
        EXPECT_EQ(lobby.Clan().GetAuthority(), role >= 0 ? role : 3) << "a plain member's until seeded";
        server.Stop();
    }
}

} // namespace lobby_event_answers_tests
} // namespace Orvex
