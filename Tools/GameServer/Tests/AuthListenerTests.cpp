// Tools/GameServer/Tests/AuthListenerTests.cpp
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = AuthListener::Kind;
const PeerFrame::Key kAuthKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
constexpr uint16_t kLobbyPort = 40123;

// Request bodies as the client lays them out: player number, header properties, texts.
struct Body {
    Bytes bytes;
    Body& Put(uint64_t value, size_t size) {
        for (size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    Body& Header(std::initializer_list<std::pair<int16_t, int32_t>> properties) {
        Put(properties.size(), 4);
        for (const auto& [key, value] : properties)
            Put(static_cast<uint16_t>(key), 2).Put(static_cast<uint32_t>(value), 4);
        return *this;
    }
    // UTF-8 texts, or UTF-16 when wide (ASCII texts only).
    Body& Texts(std::initializer_list<std::pair<int16_t, std::string>> texts, bool wide) {
        Put(texts.size(), 4);
        for (const auto& [key, text] : texts) {
            Put(static_cast<uint16_t>(key), 2).Put(text.size(), 4);
            for (char c : text)
                Put(static_cast<uint8_t>(c), wide ? 2 : 1);
        }
        return *this;
    }
};

Bytes Login(int64_t player, int32_t version, const std::string& token) {
    return Body()
        .Put(static_cast<uint64_t>(player), 8)
        .Header({{101, 11}, {102, version}, {734, 0}, {5, 1}})
        .Texts({{1, token}, {113, "device"}, {114, "model"}, {115, "os"}}, false)
        .bytes;
}

Bytes Register(int64_t player) {
    return Body()
        .Put(static_cast<uint64_t>(player), 8)
        .Header({{101, 11}, {102, 80}, {121, 15301}, {5, 1}})
        .Texts({{356, "KR"}, {113, "device"}, {114, "model"}, {115, "os"}, {1, "hub-token"}}, false)
        .bytes;
}

struct AuthClient : PeerClient {
    explicit AuthClient(uint16_t port) : PeerClient(port, kAuthKey) {}
};

int16_t ResultOf(const Bytes& answer) {
    return static_cast<int16_t>(answer[0] | answer[1] << 8);
}

// The answer header's value of the key, read from an answer's layout.
std::optional<int32_t> HeaderValue(const Bytes& answer, int16_t key) {
    const uint32_t count = answer[2] | answer[3] << 8 | answer[4] << 16 | static_cast<uint32_t>(answer[5]) << 24;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 6 + i * 6;
        if (static_cast<int16_t>(answer[at] | answer[at + 1] << 8) == key)
            return static_cast<int32_t>(answer[at + 2] | answer[at + 3] << 8 | answer[at + 4] << 16 |
                                        static_cast<uint32_t>(answer[at + 5]) << 24);
    }
    return std::nullopt;
}

class AuthListenerTest : public testing::Test {
protected:
    AuthListenerTest() : m_Listener(m_Server, {kAuthKey, kLobbyPort, {}, false}) {}
    // The server's threads answer through the listener, which goes first.
    ~AuthListenerTest() override { m_Server.Stop(); }

    GameServer m_Server;
    AuthListener m_Listener;
};

TEST_F(AuthListenerTest, AnswersTheNicknameCheckFromItsUTF16Text) {
    AuthClient client(m_Listener.GetPort());
    const Bytes nickname = Body().Put(0, 8).Header({{5, 1}}).Texts({{403, "abc"}}, true).bytes;
    ASSERT_EQ(nickname.size(), 34u);
    const std::optional<Bytes> answer = client.Exchange(AuthListener::kNicknameRequestId, nickname);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const AuthListener::Request request = m_Listener.GetRequests().at(0);
    EXPECT_EQ(request.kind, Kind::kNickname);
    EXPECT_EQ(request.texts.at(0).second, "abc");
    EXPECT_EQ(m_Listener.VerifiedNickname(), "abc") << "the name a new player registers under";
}

TEST_F(AuthListenerTest, RegisteredPlayerLogsInAndGetsTheLobbyAndItsSession) {
    AuthClient client(m_Listener.GetPort());
    EXPECT_EQ(ResultOf(*client.Exchange(AuthListener::kLoginRequestId, Login(77, 80, "hub-token"))), 21003);
    const Bytes registered = *client.Exchange(AuthListener::kRegisterRequestId, Register(77));
    EXPECT_EQ(ResultOf(registered), 1);
    EXPECT_EQ(HeaderValue(registered, 734), m_Listener.GetLastSessionKey());

    AuthListener::Scripted tokens;
    tokens.lobbyToken = 0xF0000001u;
    tokens.asSessionId = 0x80000000u;
    m_Listener.Script(tokens);
    const Bytes login = *client.Exchange(AuthListener::kLoginRequestId, Login(77, 80, "hub-token"));
    EXPECT_EQ(ResultOf(login), 1);
    EXPECT_EQ(HeaderValue(login, 117), kLobbyPort);
    EXPECT_EQ(HeaderValue(login, 1), static_cast<int32_t>(0xF0000001u));
    EXPECT_TRUE(m_Listener.Issued(0xF0000001u, 0x80000000u));
    EXPECT_FALSE(m_Listener.Issued(0xF0000001u, 0x80000001u));
    const std::string tail(login.end() - 4 - 9, login.end() - 4);
    EXPECT_EQ(tail, "127.0.0.1");
}

TEST_F(AuthListenerTest, RefusesWhatASoundServerRefuses) {
    struct Case {
        const char* what;
        uint32_t id;
        Bytes body;
        int16_t result;
    };
    const Bytes outOfOrder = Body()
                                 .Put(77, 8)
                                 .Header({{102, 80}, {101, 11}, {121, 15301}, {5, 1}})
                                 .Texts({{356, "KR"}, {113, "d"}, {114, "m"}, {115, "o"}, {1, "t"}}, false)
                                 .bytes;
    Bytes cut = Register(78);
    cut.pop_back();
    const Case cases[] = {
        {"client version", AuthListener::kRegisterRequestId,
         Body().Put(1, 8).Header({{101, 11}, {102, 79}, {121, 1}, {5, 1}})
             .Texts({{356, "KR"}, {113, "d"}, {114, "m"}, {115, "o"}, {1, "t"}}, false).bytes,
         21002},
        {"no hub token", AuthListener::kLoginRequestId, Login(77, 80, ""), 21005},
        {"header order", AuthListener::kRegisterRequestId, outOfOrder, 21007},
        {"cut body", AuthListener::kRegisterRequestId, cut, 21007},
    };
    AuthClient client(m_Listener.GetPort());
    for (const Case& c : cases)
        EXPECT_EQ(ResultOf(*client.Exchange(c.id, c.body)), c.result) << c.what;
}

TEST_F(AuthListenerTest, ScriptedResultsAndSilence) {
    AuthListener::Scripted maintenance;
    maintenance.result = 21001;
    AuthListener::Scripted silence;
    silence.silent = true;
    m_Listener.Script(maintenance);
    m_Listener.Script(silence);
    AuthClient client(m_Listener.GetPort());
    EXPECT_EQ(ResultOf(*client.Exchange(AuthListener::kRegisterRequestId, Register(5))), 21001);
    // The silent request gets nothing: the link's next answer is the later request's.
    client.Send(AuthListener::kRegisterRequestId, Register(5));
    const Bytes nickname = Body().Put(0, 8).Header({{5, 1}}).Texts({{403, "abc"}}, true).bytes;
    EXPECT_EQ(client.Exchange(AuthListener::kNicknameRequestId, nickname), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AuthListenerWrap, StoredBlockWrapperIsByteExact) {
    EXPECT_EQ(AuthListener::Wrap({'a', 'b', 'c'}, true),
              Bytes({0x03, 0, 0, 0, 0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c', 0x02, 0x4D, 0x01, 0x27}));
    EXPECT_EQ(AuthListener::Wrap({}, true), Bytes({0, 0, 0, 0, 0x78, 0x01, 0x01, 0, 0, 0xFF, 0xFF, 0, 0, 0, 1}));
}

} // namespace
} // namespace Orvex
