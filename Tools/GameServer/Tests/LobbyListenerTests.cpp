// Tools/GameServer/Tests/LobbyListenerTests.cpp
#include "Tools/GameServer/LobbyListener.h"

#include "Runtime/Testing/ReferenceTimer.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace lobby_listener_tests {

using Bytes = std::vector<uint8_t>;
using Kind = LobbyListener::Kind;
const PeerFrame::Key kLobbyKey = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
// The fixture's listener accepts this token with the session below and no other pair. Other logins
// are answered with 22004.
constexpr uint32_t kToken = 1001;
constexpr uint32_t kAuthSession = 77;

// The requests are put together byte by byte here, without the BodyWriter of the server, so an
// error in that writer cannot hide itself in these tests.
struct Body {
    Bytes bytes;
    Body& Put(uint64_t value, size_t size) {
        // The low byte goes first: Put(1001, 4) appends E9 03 00 00.
        for (size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    Body& Header(std::initializer_list<std::pair<int16_t, int32_t>> properties) {
        // A table is a four-byte count and six bytes an entry, two for the key and four for the
        // value. Two entries make 16 bytes.
        Put(properties.size(), 4);
        for (const auto& [key, value] : properties)
            Put(static_cast<uint16_t>(key), 2).Put(static_cast<uint32_t>(value), 4);
        return *this;
    }
    Body& Text(int16_t key, const std::string& text) {
        // This writes a whole table of one text, count included, so a second call would start a
        // new table and not add an entry. The length is in bytes and no terminator follows.
        Put(1, 4).Put(static_cast<uint16_t>(key), 2).Put(text.size(), 4);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Body& NoTexts() { return Put(0, 4); }
};

Bytes Login(uint32_t token, uint32_t session) {
    // The listener wants entry 120 or, as another request below has it, 801. A login with neither
    // is refused as malformed.
    return Body().Header({{1, int32_t(token)}, {116, int32_t(session)}, {120, 1}, {5, 1}}).NoTexts().bytes;
}

Bytes Unregister(uint32_t lobbySession) {
    // The text has to be there: the same request with an empty one is refused with 20001.
    return Body().Header({{1, int32_t(kToken)}, {119, int32_t(lobbySession)}, {5, 1}}).Text(1, "hub").bytes;
}

const Bytes kPlayerInfo = Body().Header({{855, 0}, {5, 1}}).bytes;

int16_t ResultOf(const Bytes& answer) {
    // The result is the first two bytes, low byte first: F4 55 reads as 0x55F4 = 22004. The answer
    // must hold at least two bytes, which the scripted undecodable one does not.
    return static_cast<int16_t>(answer[0] | answer[1] << 8);
}

class LobbyListenerTest : public testing::Test {
protected:
    LobbyListenerTest()
        : m_Listener(m_Server, kLobbyKey, [](uint32_t token, uint32_t session) {
              return token == kToken && session == kAuthSession;
          }) {}
    // The server's threads answer through the listener, which goes first.
    ~LobbyListenerTest() override { m_Server.Stop(); }

    // The server is declared first, because the listener is built on it. Members are destroyed in
    // reverse order, so the destructor above has to stop the server's threads itself.
    GameServer m_Server;
    LobbyListener m_Listener;
};

TEST_F(LobbyListenerTest, SessionFromAnIssuedPairServesTheLobbyRequests) {
    PeerClient client(m_Listener.GetPort(), kLobbyKey);
    EXPECT_EQ(*client.Exchange(LobbyListener::kLoginRequestId, Login(kToken, kAuthSession + 1)),
              Bytes({0xF4, 0x55, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "22004, and no session, for a pair the authentication listener did not issue";
    const Bytes login = *client.Exchange(LobbyListener::kLoginRequestId, Login(kToken, kAuthSession));
    const uint32_t session = m_Listener.GetLastSessionId();
    ASSERT_NE(session, 0u);
    // After the result come a table with one entry, key 0x77 = 119 and the session id, and an
    // empty text table. The two upper bytes of the id are expected to be 0, so it has to stay
    // below 65536.
    EXPECT_EQ(login, Bytes({1, 0, 1, 0, 0, 0, 0x77, 0, uint8_t(session), uint8_t(session >> 8), 0, 0, 0, 0, 0, 0}));

    const Bytes info = *client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
    // 46 bytes is the size without nickname and level, the base the later size checks count from.
    EXPECT_EQ(info.size(), 46u);
    EXPECT_EQ(ResultOf(info), 1);
    // The request is two empty tables. Logging out does not end the session: the unregister after
    // it still succeeds, and a second one finds the session gone.
    EXPECT_EQ(*client.Exchange(LobbyListener::kLogoutRequestId, Bytes(8, 0)), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*client.Exchange(LobbyListener::kUnregisterRequestId, Unregister(session)), Bytes({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ResultOf(*client.Exchange(LobbyListener::kUnregisterRequestId, Unregister(session))), 22004)
        << "a withdrawn session is gone";

    const std::vector<LobbyListener::Request> requests = m_Listener.GetRequests();
    // The refused login and the second unregister are recorded too, which puts the player
    // information at position 2 and the first unregister at 4.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[2].kind, Kind::kPlayerInfo);
    EXPECT_EQ(requests[4].texts.at(0).second, "hub");
}

TEST_F(LobbyListenerTest, PlayerInformationCarriesTheNicknameTheListenerIsGiven) {
    PeerClient client(m_Listener.GetPort(), kLobbyKey);
    ASSERT_EQ(ResultOf(*client.Exchange(LobbyListener::kLoginRequestId, Login(kToken, kAuthSession))), 1);
    // The nickname is set after the login and still shows, so it is taken when the information is
    // requested and not when the session begins.
    m_Listener.SetNickname([] { return std::string("Ann"); });
    const Bytes info = *client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
    // The text table's one entry: nickname (403), three UTF-16 units.
    const Bytes entry = {1, 0, 0, 0, 0x93, 0x01, 3, 0, 0, 0, 'A', 0, 'n', 0, 'n', 0};
    EXPECT_NE(std::search(info.begin(), info.end(), entry.begin(), entry.end()), info.end());
    // The table's count is there even when it is empty, so the entry adds two bytes of key, four
    // of length and six of text.
    EXPECT_EQ(info.size(), 58u) << "the answer without a nickname and its entry's 12 bytes";
}

TEST_F(LobbyListenerTest, PlayerInformationCarriesTheLevelTheListenerIsGiven) {
    PeerClient client(m_Listener.GetPort(), kLobbyKey);
    ASSERT_EQ(ResultOf(*client.Exchange(LobbyListener::kLoginRequestId, Login(kToken, kAuthSession))), 1);
    m_Listener.SetPlayerLevel(1, 40);
    const Bytes info = *client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
    // The level table: player_lv (313) 1, player_exp (312) 40.
    const Bytes level = {2, 0, 0, 0, 0x39, 0x01, 1, 0, 0, 0, 0x38, 0x01, 40, 0, 0, 0};
    EXPECT_NE(std::search(info.begin(), info.end(), level.begin(), level.end()), info.end());
    EXPECT_EQ(info.size(), 58u) << "the answer without a level and its two entries' 12 bytes";
}

// The league opens at level 3, the cup at 8, the clan at 10: the answer's own record says which.
TEST_F(LobbyListenerTest, PlayerInformationCarriesTheProgressTheStandalonePlayersLevelOpens) {
    PeerClient client(m_Listener.GetPort(), kLobbyKey);
    ASSERT_EQ(ResultOf(*client.Exchange(LobbyListener::kLoginRequestId, Login(kToken, kAuthSession))), 1);
    const struct {
        int32_t level;
        uint8_t league, cup, clan;
    } cases[] = {{1, 0, 0, 0}, {3, 1, 0, 0}, {8, 1, 1, 0}, {12, 1, 1, 1}};
    for (const auto& c : cases) {
        // The level changes between requests on one connection, so each answer has to be built
        // from the level held at that moment. Level 12 opens all three, level 8 the league and the
        // cup.
        SetStandaloneLevel(m_Listener, c.level);
        const Bytes info = *client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
        // After the result: league_progress (794), game_league_progress (623), game_cup_progress
        // (624) and game_clan_progress (625).
        const Bytes progress = {4,    0, 0, 0, 0x1A, 0x03, c.league, 0, 0, 0, 0x6F, 0x02, c.league, 0, 0, 0,
                                0x70, 0x02, c.cup, 0, 0, 0, 0x71, 0x02, c.clan, 0, 0, 0};
        // This has to stop the test when it fails, because std::equal below would otherwise read
        // past the end of a short answer.
        ASSERT_GE(info.size(), 2 + progress.size());
        EXPECT_TRUE(std::equal(progress.begin(), progress.end(), info.begin() + 2)) << "level " << c.level;
    }
}

TEST_F(LobbyListenerTest, RefusesWhatASoundServerRefuses) {
    struct Case {
        const char* what;
        uint32_t id;
        Bytes body;
    };
    Bytes cut = Login(kToken, kAuthSession);
    // One missing byte leaves the last table's count incomplete.
    cut.pop_back();
    const Case cases[] = {
        {"login without startup or version",
         LobbyListener::kLoginRequestId, Body().Header({{1, 1001}, {116, 77}, {5, 1}}).NoTexts().bytes},
        {"login with a text", LobbyListener::kLoginRequestId,
         Body().Header({{1, 1001}, {116, 77}, {801, 3}, {5, 1}}).Text(1, "").bytes},
        {"cut body", LobbyListener::kLoginRequestId, cut},
        {"player information without the invitation flag", LobbyListener::kPlayerInfoRequestId,
         Body().Header({{5, 1}}).bytes},
        {"logout with a header", LobbyListener::kLogoutRequestId, Body().Header({{5, 1}}).NoTexts().bytes},
        {"unregister without the hub token", LobbyListener::kUnregisterRequestId,
         Body().Header({{1, 1001}, {119, 1}, {5, 1}}).Text(1, "").bytes},
    };
    PeerClient client(m_Listener.GetPort(), kLobbyKey);
    // All cases share one connection, so a refusal must leave it open. 20001 marks a request of
    // the wrong form, unlike the 22004 for an unknown session.
    for (const Case& c : cases)
        EXPECT_EQ(ResultOf(*client.Exchange(c.id, c.body)), 20001) << c.what;
    EXPECT_EQ(m_Listener.GetLastSessionId(), 0u);
}

TEST_F(LobbyListenerTest, ScriptedAnswers) {
    LobbyListener::Scripted result;
    result.result = 23003;
    result.delayMs = 50;
    LobbyListener::Scripted silence;
    silence.silent = true;
    LobbyListener::Scripted damaged;
    damaged.damaged = true;
    LobbyListener::Scripted undecodable;
    undecodable.undecodable = true;
    // The scripts queue up and each request takes the next one. The default Scripted in fourth
    // place gives the ordinary answer that the damaged one is compared with.
    for (const LobbyListener::Scripted& next : {result, silence, damaged, LobbyListener::Scripted(), undecodable})
        m_Listener.Script(next);
    PeerClient client(m_Listener.GetPort(), kLobbyKey);

    // Armed before the request, so it has run out by the time the delayed answer can come.
    const ReferenceTimer delay(std::chrono::milliseconds(result.delayMs));
    EXPECT_EQ(ResultOf(*client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo)), 23003);
    EXPECT_TRUE(delay.HasRunOut());
    // The silent request gets nothing: the next answer is the damaged one, which differs from the
    // sound one after it.
    client.Send(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
    // The raw stream is compared because the damage is in how the answer is carried and not in its
    // content.
    const Bytes broken = *client.ExchangeRaw(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
    const Bytes sound = *client.ExchangeRaw(LobbyListener::kPlayerInfoRequestId, kPlayerInfo);
    EXPECT_EQ(broken.size(), sound.size());
    EXPECT_NE(broken, sound) << "the damaged stream differs from the sound one in its check value";
    EXPECT_EQ(client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo)->size(), 1u);
}

TEST_F(LobbyListenerTest, DroppedConnectionAndLinkEventsInOrder) {
    LobbyListener::Scripted drop;
    drop.drop = true;
    // The script covers one request. The first client loses its connection and the second is
    // served normally.
    m_Listener.Script(drop);
    {
        // The scope closes this client before the next one connects, which the expected order of
        // events depends on.
        PeerClient client(m_Listener.GetPort(), kLobbyKey);
        EXPECT_EQ(client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo), std::nullopt);
    }
    {
        PeerClient client(m_Listener.GetPort(), kLobbyKey);
        EXPECT_EQ(client.Exchange(LobbyListener::kPlayerInfoRequestId, kPlayerInfo)->size(), 46u);
    }
    // However long the server's threads take to see both closes.
    while (m_Server.GetLinkEvents(m_Listener.GetPort()).size() < 4)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(m_Server.GetLinkEvents(m_Listener.GetPort()),
              std::vector<std::string>({"open", "close", "open", "close"}));
}

} // namespace lobby_listener_tests
} // namespace Orvex
