// Assets/net/Components/Tests/AuthConnectorTests.cpp
// The authentication connector on a game object, driven by real frames, against the loopback
// authentication listener and real sockets that refuse or never complete a connect; and its
// exchanges' answer handling on hand-made answers.
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/ExchangeAnswerHandler.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LoopbackPort.h"
#include "Assets/net/Network/MemStream.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Tools/GameServer/AuthListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::AuthTests {
namespace {

using Bytes = std::vector<uint8_t>;
using Game::AuthConnector;
using Game::AuthExchange;
using Game::Common::Def;
using Game::Common::GameSettings;

constexpr std::chrono::milliseconds kPoll = ConnectorScene::kPoll;

constexpr int16_t kSuccess = 1;
constexpr int64_t kPlayer = 4242;

// Request and answer bodies laid out by hand: numbers little-endian, header properties, texts.
struct Body {
    Bytes bytes;
    // Appends the low size bytes of value, least significant first: Put(0x0102, 2) adds 02 01. The
    // size may be at most 8, since a shift by 64 bits or more is undefined.
    Body& Put(uint64_t value, size_t size) {
        for (size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // A four-byte count, then six bytes for each property in the order given: {1, -1} becomes 01
    // 00 FF FF FF FF. The order matters, because whole bodies are compared byte for byte.
    Body& Header(const std::vector<std::pair<int16_t, int32_t>>& properties) {
        Put(properties.size(), 4);
        for (const auto& [key, value] : properties)
            Put(static_cast<uint16_t>(key), 2).Put(static_cast<uint32_t>(value), 4);
        return *this;
    }
    // The length counts bytes and no terminator follows: "KR" becomes 02 00 00 00 4B 52.
    Body& Text(const std::string& text) { return Put(text.size(), 4).Raw(text); }
    // An empty list still writes its count, four zero bytes.
    Body& Texts(const std::vector<std::pair<int16_t, std::string>>& texts) {
        Put(texts.size(), 4);
        for (const auto& [key, text] : texts)
            Put(static_cast<uint16_t>(key), 2).Text(text);
        return *this;
    }
    Body& Raw(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
};

// Asked from the running device instead of being fixed here, so that the expected bodies hold on
// whatever machine runs the tests. The three stand in the order in which requests carry them.
std::vector<std::pair<int16_t, std::string>> DeviceTexts() {
    return {{113, GetDeviceUniqueIdentifier()}, {114, GetDeviceModel()}, {115, GetOperatingSystemText()}};
}

// Puts the parsed fields back into their 18 header bytes (1 + 1 + 4 + 4 + 4 + 4), so that a test
// can compare a whole header with literal bytes.
Bytes HeaderBytes(const PeerFrame& frame) {
    return Body()
        .Put(frame.version, 1)
        .Put(frame.flag, 1)
        .Put(frame.crc1, 4)
        .Put(frame.id, 4)
        .Put(frame.length, 4)
        .Put(frame.crc2, 4)
        .bytes;
}

Game::INetworkErrorCounter& ErrorCounts() {
    return GetModuleInterface<Game::INetworkErrorCounter>();
}

// Each test gets its own server, listener and scene. The members are destroyed in reverse order,
// so the scene and its components go first, then the listener, then the server that the listener
// was built on.
class AuthConnectorTest : public testing::Test {
protected:
    // The scene is built, and its component activated, before the settings below are installed;
    // the component is first updated by the frame at the end of this constructor.
    AuthConnectorTest() : m_Scene("", "AuthConnector") {
        GameSettings::Install({{GameSettings::kAuthLinkKey, "0x0123456789ABCDEF"},
                               {GameSettings::kLobbyLinkKey, "0xFEDCBA9876543210"}});
        // The lobby port is opened first because the authentication listener needs its number: a
        // login answer hands that port to the client.
        m_LobbyPort = m_Server.Listen(AuthListener::KeyFromSettings(GameSettings::kLobbyLinkKey), {});
        // kPlayer is the one player this listener is given; a login as player 5 is refused with
        // 21003.
        m_Listener = std::make_unique<AuthListener>(
            m_Server, AuthListener::Config{*AuthListener::KeyFromSettings(GameSettings::kAuthLinkKey), m_LobbyPort,
                                           {kPlayer}, false});
        // These are static and outlive the scene, so without a reset one test's player, register
        // mode or language would leak into the next.
        AuthConnector::playerID = 0;
        AuthConnector::registerMode = Game::REGISTER_NONE;
        AuthConnector::languageCode = 15301;
        AuthConnector::countryCode = "KR";
        AuthConnector::mirvenAccessToken = "hub-token";
        Game::LobbyConnector::m_isFirstLogin = 1;
        Def::SetTimeOut(1000);
        ErrorCounts().Reset();
        Auth().SetAuthIP(ManagedStringFromUTF8("127.0.0.1"));
        Auth().SetAuthPort(m_Listener->GetPort());
        // Lets the component start, with its address and port already set, before the test makes
        // its first call.
        m_Scene.RunFrame();
    }
    ~AuthConnectorTest() override {
        // The server's threads answer through the listener, which goes first.
        m_Server.Stop();
        // The time-out and the settings are process-wide as well, so they are not left behind for
        // later tests.
        Def::SetTimeOut(0);
        GameSettings::Clear();
    }

    AuthConnector& Auth() const { return *static_cast<AuthConnector*>(m_Scene.Instance()); }
    Game::OnComplete* OnComplete() const { return m_Scene.NewResultCallback<Game::OnComplete>(); }
    // The one completion of what was started, and the game time it took; then the frames in which the
    // coroutines that reported it wind down.
    std::chrono::milliseconds Complete() {
        const std::chrono::milliseconds took = m_Scene.RunUntilReported();
        // RunUntilReported returns after the first frame that brought a report, so this catches a
        // second report made within that same frame.
        EXPECT_EQ(m_Scene.GetReported().calls, 1);
        for (int frame = 0; frame < 3; ++frame)
            m_Scene.RunFrame();
        return took;
    }
    // The flag tells whether a link was made, the code how the exchange ended: {true, 21001} is a
    // refusal by the server, {false, 10002} a connect that failed.
    std::pair<bool, int16_t> Result() const { return {m_Scene.GetReported().connected, m_Scene.GetReported().code}; }
    // The record must be cleared first: RunUntilReported stops as soon as the call count is not
    // zero, so an old report would end the wait before any frame ran.
    void Start(ManagedCoroutine routine) {
        m_Scene.ClearReported();
        m_Scene.StartClock();
        Auth().StartCoroutine(routine.ToManagedObject());
    }
    // Unlike Start, this hands no coroutine to StartCoroutine: SetRegisterNickName takes the
    // callback itself and begins the work.
    void StartNicknameCheck(const char* nickname) {
        m_Scene.ClearReported();
        m_Scene.StartClock();
        Auth().SetRegisterNickName(ManagedStringFromUTF8(nickname), OnComplete());
    }
    std::pair<bool, int16_t> Login() {
        Start(Auth().Connect(OnComplete()));
        Complete();
        return Result();
    }
    // Frames come in order of arrival and across links, so at(1) is the second request even when
    // it was sent on a new connection.
    std::vector<PeerFrame> Received() { return m_Server.GetReceived(m_Listener->GetPort()); }

    GameServer m_Server;
    uint16_t m_LobbyPort = 0;
    std::unique_ptr<AuthListener> m_Listener;
    ConnectorScene m_Scene;
};

// Two requests follow each other on one component. The accept count of 1 shows that the
// registration reused the nickname check's link.
TEST_F(AuthConnectorTest, NicknameCheckThenRegistrationOnOneLink) {
    StartNicknameCheck("abc");
    Complete();
    EXPECT_EQ(Result(), std::make_pair(true, kSuccess));
    EXPECT_EQ(AuthConnector::registerMode, Game::VERIFIRED_NICKNAME) << "stays until SetRegisterPlayer";
    const PeerFrame nickname = Received().at(0);
    // The header's length field covers the header too: 34 body bytes and 18 header bytes make 52,
    // the 0x34 in the literal below.
    EXPECT_EQ(nickname.body.size(), 34u);
    EXPECT_EQ(HeaderBytes(nickname), Bytes({0x01, 0x00, 0xC5, 0x01, 0x00, 0x00, 0x21, 0x20, 0xD7, 0x08, 0x34, 0x00,
                                            0x00, 0x00, 0x57, 0x0F, 0x00, 0x00}));

    // Changed between the two requests, so the first eight bytes of the registration body show
    // that the id is read when the request is built.
    AuthConnector::playerID = 77;
    // The clock is not restarted here, so the time that Complete returns would count from the
    // nickname check; it goes unused.
    m_Scene.ClearReported();
    Auth().SetRegisterPlayer(OnComplete());
    Complete();
    EXPECT_EQ(Result(), std::make_pair(true, kSuccess));
    EXPECT_EQ(AuthConnector::registerMode, Game::REGISTER_NONE);
    EXPECT_EQ(m_Server.GetAcceptCount(m_Listener->GetPort()), 1);
    // The country text leads and the access token comes last, with the device texts between them.
    // In a login the token comes first instead.
    std::vector<std::pair<int16_t, std::string>> texts = {{356, "KR"}};
    for (const auto& text : DeviceTexts())
        texts.push_back(text);
    texts.emplace_back(1, "hub-token");
    const Bytes expected = Body().Put(77, 8).Header({{101, 11}, {102, 80}, {121, 15301}, {5, 1}}).Texts(texts).bytes;
    EXPECT_EQ(Received().at(1).body, expected);
    EXPECT_EQ(Auth().Exchange().asSessionKey, m_Listener->GetLastSessionKey());
}

TEST_F(AuthConnectorTest, LoginHoldsTheLobbyAddressPortAndIssuedTokens) {
    AuthConnector::playerID = kPlayer;
    Auth().SetCrashLog(ManagedStringFromUTF8("crash text"));
    // Both values lie above the int32 maximum. The header carries 0xF0000001 as -268435455, and
    // the client must turn it back into the same unsigned number.
    AuthListener::Scripted tokens;
    tokens.lobbyToken = 0xF0000001u;
    tokens.asSessionId = 0x80000000u;
    m_Listener->Script(tokens);
    EXPECT_EQ(Login(), std::make_pair(true, kSuccess));

    const AuthExchange& values = Auth().Exchange();
    EXPECT_EQ(values.lobbyIp, "127.0.0.1");
    EXPECT_EQ(values.lobbyPort, m_LobbyPort);
    EXPECT_EQ(values.accessToken, 0xF0000001u) << "the int32 bit pattern, not saturated";
    EXPECT_EQ(values.asSessionID, 0x80000000u);
    EXPECT_TRUE(m_Listener->Issued(values.accessToken, values.asSessionID));
    EXPECT_EQ(values.asSessionKey, m_Listener->GetLastSessionKey());
    EXPECT_EQ(values.crashLog, std::nullopt);

    // Text 1 first; header 101, 102, 734, then 120 while the first-login flag is 1, 5 last; the
    // crash text last of the texts.
    std::vector<std::pair<int16_t, std::string>> texts = {{1, "hub-token"}};
    for (const auto& text : DeviceTexts())
        texts.push_back(text);
    texts.emplace_back(2, "crash text");
    // Property 734 carries the session key of the last answer, which is 0 here because no answer
    // has come yet.
    Bytes expected = Body().Put(kPlayer, 8).Header({{101, 11}, {102, 80}, {734, 0}, {120, 1}, {5, 1}}).Texts(texts).bytes;
    EXPECT_EQ(Received().at(0).body, expected);

    EXPECT_EQ(Login(), std::make_pair(true, kSuccess)) << "the open link";
    EXPECT_EQ(Received().size(), 1u) << "sends nothing";

    // A fresh link, the session key of the last answer, neither crash text nor first login.
    Game::LobbyConnector::m_isFirstLogin = 0;
    // Copied now, because values is a reference to the live exchange and the next login's answer
    // may replace the key before the comparison.
    const int32_t sessionKey = values.asSessionKey;
    Auth().Disconnect();
    m_Scene.RunFrame();
    EXPECT_EQ(Login(), std::make_pair(true, kSuccess));
    // The crash text was added last, so this removes just that one. It was sent with the first
    // login and must not be sent again.
    texts.pop_back();
    expected = Body().Put(kPlayer, 8).Header({{101, 11}, {102, 80}, {734, sessionKey}, {5, 1}}).Texts(texts).bytes;
    EXPECT_EQ(Received().at(1).body, expected);
}

TEST_F(AuthConnectorTest, ALoginAnsweredWithAFailureStillTakesItsLobbyValues) {
    AuthConnector::playerID = kPlayer;
    // Differs from the 15301 that a successful login brings, so a write by the failed login would
    // show.
    AuthConnector::languageCode = 999;
    Auth().SetCrashLog(ManagedStringFromUTF8("crash text"));
    AuthListener::Scripted maintenance;
    maintenance.result = 21001;
    maintenance.lobbyToken = 7;
    m_Listener->Script(maintenance);
    // The flag is true although the login was refused: the link was made and the server did
    // answer.
    EXPECT_EQ(Login(), std::make_pair(true, int16_t(21001)));
    EXPECT_EQ(Auth().Exchange().accessToken, 7u);
    EXPECT_EQ(Auth().Exchange().lobbyIp, "127.0.0.1");
    EXPECT_EQ(Auth().Exchange().crashLog, std::nullopt);
    EXPECT_EQ(AuthConnector::languageCode.load(), 999) << "only a successful login replaces it";

    Auth().Disconnect();
    m_Scene.RunFrame();
    // A script holds for one answer: with nothing scripted again, the same player now gets the
    // listener's normal success.
    EXPECT_EQ(Login(), std::make_pair(true, kSuccess));
    EXPECT_EQ(AuthConnector::languageCode.load(), 15301);
}

TEST_F(AuthConnectorTest, UnknownPlayerAndRegistrationRefusalsReachTheCaller) {
    // Not among the listener's players, which hold only 4242.
    AuthConnector::playerID = 5;
    EXPECT_EQ(Login(), std::make_pair(true, int16_t(21003)));
    AuthListener::Scripted blocked;
    blocked.result = 21004;
    m_Listener->Script(blocked);
    m_Scene.ClearReported();
    // Registers on the same component after the refused login. The scripted refusal must leave the
    // register mode set, whereas a success puts it back to REGISTER_NONE.
    Auth().SetRegisterPlayer(OnComplete());
    Complete();
    EXPECT_EQ(Result(), std::make_pair(true, int16_t(21004)));
    EXPECT_EQ(AuthConnector::registerMode, Game::REGISTER_PLAYER_INFO) << "registers again next time";
}

TEST_F(AuthConnectorTest, SilenceTimesOutAndReplacesTheLink) {
    Def::SetTimeOut(300);
    AuthListener::Scripted silence;
    silence.silent = true;
    m_Listener->Script(silence);
    StartNicknameCheck("abc");
    const std::chrono::milliseconds took = Complete();
    // The flag stays true: the connect succeeded and only the answer was missing, which tells this
    // from a failed connect.
    EXPECT_EQ(Result(), std::make_pair(true, AuthExchange::kLoginTimeout));
    // Looks at 0 and 0.1 s find time left; the one at 0.2 s finds it used up.
    EXPECT_GE(took, 2 * kPoll);
    // The connector is looked at only after further frames, since its replacement need not be
    // finished when the result is reported.
    m_Scene.RunFrame();
    EXPECT_FALSE(Auth().connector->GetConnected()) << "a fresh connector";
}

TEST_F(AuthConnectorTest, ZeroTimeOutTimesTheAnswerWaitOutAtItsFirstLook) {
    // Opens the link while the time-out is still 1000 ms, so the zero set below meets only the
    // wait for an answer and not the connect.
    StartNicknameCheck("abc");
    Complete();
    ASSERT_EQ(Result(), std::make_pair(true, kSuccess));
    Def::SetTimeOut(0);
    // Silent, so that no quick answer can come before the first look.
    AuthListener::Scripted silence;
    silence.silent = true;
    m_Listener->Script(silence);
    StartNicknameCheck("abd");
    const std::chrono::milliseconds took = Complete();
    EXPECT_EQ(Result(), std::make_pair(true, AuthExchange::kLoginTimeout));
    // Less than one poll interval means that the wait ended at its first look and never slept
    // until a second.
    EXPECT_LT(took, kPoll);
}

TEST_F(AuthConnectorTest, DamagedWrapperIsUndecodableAtOnce) {
    // A limit that the test does not reach, so that only the damaged answer itself can end the
    // wait.
    Def::SetTimeOut(ConnectorScene::kUnreachedTimeOutMs);
    AuthListener::Scripted damaged;
    damaged.damaged = true;
    m_Listener->Script(damaged);
    StartNicknameCheck("abc");
    const std::chrono::milliseconds took = Complete();
    EXPECT_EQ(Result(), std::make_pair(true, AuthExchange::kUndecodable));
    EXPECT_LT(took.count(), ConnectorScene::kUnreachedTimeOutMs) << "ended by the answer, not the time-out";
    // The undecodable answer still settles its exchange; otherwise the wait would run on to the
    // time-out.
    EXPECT_FALSE(Auth().Exchange().IsPending());
    EXPECT_TRUE(Auth().connector->GetConnected()) << "the link stays";
}

TEST_F(AuthConnectorTest, FailedConnectsCountOneNetworkError) {
    struct Case {
        bool saturated;
        int16_t code;
    };
    // Bounds the saturated case, where the connect never completes; the refusing port fails by
    // itself.
    Def::SetTimeOut(300);
    // Both cases run on one component without resetting the counter. Each still expects a count of
    // 1, because errors are counted by code and the two codes differ.
    for (const Case& c : {Case{false, 10002}, Case{true, 10011}}) {
        // Must live through the login, since it keeps the port refusing or saturated.
        LoopbackPort port(c.saturated);
        Auth().SetAuthPort(port.Port());
        EXPECT_EQ(Login(), std::make_pair(false, c.code));
        EXPECT_EQ(ErrorCounts().GetCount(c.code), 1) << c.code;
    }
}

// Answers as the handler receives them: the compressed answer's body around a stored-block wrapper.
Tovrel::Network::MemStream* NewAnswerStream(Bytes& storage, const Bytes& answer, bool damaged) {
    Bytes data = AuthListener::Wrap(answer, true);
    // Flips every bit of the last byte only. The length in front stays right, so the damage shows
    // when the wrapper is decoded and not as a short body.
    if (damaged)
        data.back() ^= 0xFF;
    storage = Body().Put(data.size(), 4).bytes;
    storage.insert(storage.end(), data.begin(), data.end());
    return new Tovrel::Network::MemStream(storage.data(), static_cast<int32_t>(storage.size()), false);
}

// Begin hands out a number, and the answer and the time-out compete for it through Claim and
// ClaimTimeOut. The first to come wins and the other gets false, so a result is written once.
TEST(AuthExchange, AnAnswerAfterItsTimeOutOrTheNextExchangeWritesNothing) {
    std::atomic<int32_t> language{1};
    AuthExchange exchange(language);
    const uint32_t first = exchange.Begin();
    EXPECT_TRUE(exchange.IsPending());
    EXPECT_TRUE(exchange.ClaimTimeOut(first));
    EXPECT_EQ(exchange.serverResult, AuthExchange::kLoginTimeout);
    EXPECT_FALSE(exchange.Claim(first)) << "late answer";
    const uint32_t second = exchange.Begin();
    // The old number stays refused even though an exchange is pending again: a claim must match
    // the current number.
    EXPECT_FALSE(exchange.Claim(first));
    EXPECT_TRUE(exchange.Claim(second));
    EXPECT_FALSE(exchange.ClaimTimeOut(second)) << "the answer came first";
}

// The handler that a timed-out login left on its link, run by the login's late answer after the next
// exchange has begun: the next exchange stays pending, and its result, tokens, lobby address and
// the language stay unwritten.
TEST(AuthExchange, ALateAnswerToATimedOutLoginLeavesTheNextExchangeAlone) {
    std::atomic<int32_t> language{15301};
    const auto exchange = std::make_shared<AuthExchange>(language);
    const uint32_t first = exchange->Begin();
    // The handler is bound to the first exchange's number, and this is how it can tell later that
    // its turn has passed.
    const Tovrel::Wave::DispatchFunction lateAnswer =
        Game::MakeExchangeAnswerHandler(exchange, {}, first, AuthExchange::Kind::kLogin);
    ASSERT_TRUE(exchange->ClaimTimeOut(first));
    exchange->Begin();
    exchange->lobbyIp = "10.0.0.1";
    Bytes storage;
    // A login answer: a two-byte result, the header properties, the lobby address and four closing
    // zero bytes. Each value differs from what the exchange or the language holds, so none could
    // be written unnoticed.
    const Bytes login =
        Body().Put(1, 2).Header({{1, -1}, {121, 7}, {117, 4444}}).Text("127.0.0.1").Put(0, 4).bytes;
    std::unique_ptr<Tovrel::Network::MemStream> body(NewAnswerStream(storage, login, false));
    lateAnswer(nullptr, *body);
    EXPECT_TRUE(exchange->IsPending());
    // This is still the first exchange's result. Begin left it in place, and the late answer's
    // result of 1 must not replace it.
    EXPECT_EQ(exchange->serverResult, AuthExchange::kLoginTimeout);
    EXPECT_EQ(exchange->accessToken, 0u);
    EXPECT_EQ(exchange->lobbyIp, "10.0.0.1");
    EXPECT_EQ(exchange->lobbyPort, 0);
    EXPECT_EQ(language.load(), 15301);
}

TEST(AuthExchange, UndecodableAnswersKeepOrZeroWhatTheyMust) {
    std::atomic<int32_t> language{15301};
    AuthExchange exchange(language);
    // Marker values: whatever an undecodable answer must keep has to be recognisable afterwards.
    exchange.asSessionKey = 55;
    exchange.lobbyIp = "10.0.0.1";
    exchange.crashLog = "kept";
    Bytes storage;
    const Bytes login = Body().Put(1, 2).Header({{1, -1}, {121, 7}}).Text("127.0.0.1").Put(0, 4).bytes;

    std::unique_ptr<Tovrel::Network::MemStream> body(NewAnswerStream(storage, login, true));
    exchange.Take(AuthExchange::Kind::kLogin, *body);
    EXPECT_EQ(exchange.serverResult, AuthExchange::kUndecodable);
    EXPECT_EQ(exchange.lobbyIp, "10.0.0.1");
    EXPECT_EQ(exchange.crashLog, "kept");
    // A login that does not decode keeps the old session key, whereas a registration that does not
    // decode sets it to 0, as the end of this test shows.
    EXPECT_EQ(exchange.asSessionKey, 55);

    // Drops the last of the closing zero bytes, so the result, properties and address are all
    // still whole. That the address stays unwritten shows that values are taken over only once the
    // entire answer has decoded.
    const Bytes cut(login.begin(), login.end() - 1);
    // The helper refills storage before reset deletes the earlier stream, so that stream must not
    // be read again from here on.
    body.reset(NewAnswerStream(storage, cut, false));
    exchange.Take(AuthExchange::Kind::kLogin, *body);
    EXPECT_EQ(exchange.serverResult, AuthExchange::kUndecodable) << "answer cut short";
    EXPECT_EQ(exchange.lobbyIp, "10.0.0.1");

    // The same answer, whole this time, is the counter-check: -1 arrives as token 0xFFFFFFFF and
    // property 121 sets the language to 7.
    body.reset(NewAnswerStream(storage, login, false));
    exchange.Take(AuthExchange::Kind::kLogin, *body);
    EXPECT_EQ(exchange.serverResult, 1);
    EXPECT_EQ(exchange.accessToken, 0xFFFFFFFFu);
    EXPECT_EQ(language.load(), 7);

    // Ends straight after the header. The key becomes 0 and not the 9 carried in property 734, so
    // nothing is kept from a partly read registration.
    body.reset(NewAnswerStream(storage, Body().Put(1, 2).Header({{734, 9}}).bytes, false));
    exchange.Take(AuthExchange::Kind::kRegister, *body);
    EXPECT_EQ(exchange.serverResult, AuthExchange::kUndecodable);
    EXPECT_EQ(exchange.asSessionKey, 0) << "a registration answer that did not decode";
}

} // namespace
} // namespace Orvex::AuthTests
