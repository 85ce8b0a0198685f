// Assets/net/Components/Tests/LobbySenderTests.cpp
// The lobby sender beside the two connectors on a game object, driven by real frames on a stepped
// game clock, sending request pairs against the loopback authentication and lobby listeners, with
// its five events bound to a recording handler as the request-error handler binds them.
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/NetSenderValues.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/net/Components/Tests/LoopbackPort.h"
#include "Assets/net/Components/WrappedAnswer.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/account/gc_ls_game_config_ans.h"
#include "Assets/protocol/account/gc_ls_game_config_req.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_const_table_req.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/protocol/account/gc_ls_game_store_code_ans.h"
#include "Assets/protocol/account/gc_ls_game_store_code_req.h"
#include "Assets/protocol/account/gc_ls_player_buddy_gift_ans.h"
#include "Assets/protocol/account/gc_ls_player_buddy_gift_req.h"
#include "Assets/protocol/account/gc_ls_player_event_polling_ans.h"
#include "Assets/protocol/account/gc_ls_player_event_polling_req.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/gc_ls_player_invite_list_ans.h"
#include "Assets/protocol/account/gc_ls_player_invite_list_req.h"
#include "Assets/protocol/account/gc_ls_player_logout_ans.h"
#include "Assets/protocol/account/gc_ls_player_logout_req.h"
#include "Assets/protocol/account/gc_ls_player_notice_message_ans.h"
#include "Assets/protocol/account/gc_ls_player_notice_message_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::LobbySenderTests {
namespace {

using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;
using Game::AuthConnector;
using Game::LobbyConnector;
using Game::LobbySender;
using Game::NetSender;
using Game::Common::Def;
using namespace brask::protocol;

constexpr int16_t kInvitedUser = 855;
constexpr int16_t kCompressing = 5;
constexpr int32_t kAnsweredTimeOut = 20000;
constexpr double kFrameSeconds = 0.01;

int32_t g_Reachability = 2;
int32_t FakeReachability() {
    return g_Reachability;
}

// What the events and the callbacks received, in order.
Log g_Log;
bool g_Disabled = false;
// How often the sender has asked isDisabled, and the question from which on it reads false.
int g_DisabledAsked = 0;
int g_EnabledFromAsk = 0;
// The four values of the last retry offer, which send the request again.
struct Retry {
    Tovrel::Wave::RecordHandle* msg = nullptr;
    uint32_t ansTypeId = 0;
    Tovrel::Wave::DispatchFunctionHandle* func = nullptr;
    Game::OnComplete* onComplete = nullptr;
} g_Retry;

struct SenderProbe : ManagedObject {
    static void OnRetry(Tovrel::Wave::RecordHandle* msg, uint32_t ansTypeId,
                        Tovrel::Wave::DispatchFunctionHandle* func, Game::OnComplete* onComplete,
                        ManagedString* key) {
        g_Retry = {msg, ansTypeId, func, onComplete};
        g_Log.push_back("retry:" + ManagedStringToUTF8(key));
    }
    static void OnDisableScreen(bool turnOn) { g_Log.push_back("disable:" + std::to_string(turnOn)); }
    static void OnDisableScreenToo(bool turnOn) { g_Log.push_back("disable too:" + std::to_string(turnOn)); }
    static bool IsDisabled() {
        ++g_DisabledAsked;
        return g_Disabled && (g_EnabledFromAsk == 0 || g_DisabledAsked < g_EnabledFromAsk);
    }
    static void OnMissMatch() { g_Log.push_back("missmatch"); }
    static void OnSystemError(ManagedString* key, bool needTerminate) {
        g_Log.push_back("system:" + ManagedStringToUTF8(key) + ":" + std::to_string(needTerminate));
    }
};

struct ProbeMethods {
    const ManagedMethod* retry;
    const ManagedMethod* disable;
    const ManagedMethod* disableToo;
    const ManagedMethod* isDisabled;
    const ManagedMethod* missMatch;
    const ManagedMethod* systemError;
} g_Probe;

void DefineSenderProbe(ManagedImage& image) {
    const auto type = [](ManagedCoreClass core) { return GetCoreClass(core)->GetType(); };
    ManagedClass* probe =
        image.DefineClass<SenderProbe>("Probe", "SenderProbe", GetCoreClass(kCoreObject), kManagedTypePublic);
    constexpr uint32_t kStatic = kManagedMethodPublic;
    const ManagedType* none = type(kCoreVoid);
    g_Probe.retry = DefineManagedMethod<&SenderProbe::OnRetry>(
        *probe, "OnRetry", kStatic, none,
        {Game::ManagedTypeFor<Tovrel::Wave::RecordHandle*>(), type(kCoreUInt32),
         Game::ManagedTypeFor<Tovrel::Wave::DispatchFunctionHandle*>(), Game::ManagedTypeFor<Game::OnComplete*>(),
         type(kCoreString)});
    g_Probe.disable = DefineManagedMethod<&SenderProbe::OnDisableScreen>(*probe, "OnDisableScreen", kStatic,
                                                                         none, {type(kCoreBoolean)});
    g_Probe.disableToo = DefineManagedMethod<&SenderProbe::OnDisableScreenToo>(
        *probe, "OnDisableScreenToo", kStatic, none, {type(kCoreBoolean)});
    g_Probe.isDisabled =
        DefineManagedMethod<&SenderProbe::IsDisabled>(*probe, "IsDisabled", kStatic, type(kCoreBoolean), {});
    g_Probe.missMatch =
        DefineManagedMethod<&SenderProbe::OnMissMatch>(*probe, "OnMissMatch", kStatic, none, {});
    g_Probe.systemError = DefineManagedMethod<&SenderProbe::OnSystemError>(
        *probe, "OnSystemError", kStatic, none, {type(kCoreString), type(kCoreBoolean)});
}

// A handler of the event class that calls the probe's static method.
template <class Event>
Event* Handler(const ManagedMethod* method) {
    return static_cast<Event*>(ManagedDelegate::New(ManagedTypeArgument<Event>::s_Class, nullptr, method));
}

// Once, after the scene environment is up: the probe's image, and the device's reachability, which
// the machine's network cannot be made to change.
void PrepareOnce() {
    static const bool prepared = [] {
        ManagedRuntime::GetDomain()->RegisterImage("SenderProbe", "SenderProbe.dll", &DefineSenderProbe);
        GetManagedInternalCallTable().Add("OrvexEngine.Application::get_internetReachability",
                                          reinterpret_cast<ManagedInternalCall>(&FakeReachability));
        return true;
    }();
    (void)prepared;
}

Game::INetworkErrorCounter& ErrorCounts() {
    return GetModuleInterface<Game::INetworkErrorCounter>();
}

// What one request pair's callback received.
struct Outcome {
    int calls = 0;
    int16_t result = 0;
    std::thread::id thread;
    // Where in the log the callback came.
    size_t order = 0;
    // The lobby frames the peer had received when the callback ran.
    size_t peerFrames = 0;
};

class LobbySenderTest : public testing::Test, protected LobbyPeers {
protected:
    LobbySenderTest()
        : LobbyPeers(kAnsweredTimeOut),
          m_Scene(std::vector<std::pair<const char*, const char*>>{
                      {"", "AuthConnector"}, {"", "LobbyConnector"}, {"", "LobbySender"}},
                  kFrameSeconds) {
        PrepareOnce();
        g_Log.clear();
        g_Disabled = false;
        g_DisabledAsked = 0;
        g_EnabledFromAsk = 0;
        g_Reachability = 2;
        g_Retry = {};
        Aim(Auth());
        Step();
        Bind();
    }
    ~LobbySenderTest() override {
        // The scene's last collections finalize the request values it no longer holds.
        g_Retry = {};
    }

    AuthConnector& Auth() const { return *static_cast<AuthConnector*>(m_Scene.Instance(0)); }
    LobbyConnector& Lobby() const { return *static_cast<LobbyConnector*>(m_Scene.Instance(1)); }
    LobbySender& Sender() const { return *static_cast<LobbySender*>(m_Scene.Instance(2)); }

    // One handler on each event, as the request-error handler binds them.
    void Bind() {
        m_SystemError = Handler<Game::ShowSystemErrorPopup>(g_Probe.systemError);
        Sender().add_showSystemErrorPopup(m_SystemError);
        Sender().add_showMissMatchPopup(Handler<Game::ShowMissMatchPopup>(g_Probe.missMatch));
        m_RetryPopup = Handler<Game::ShowRetryPopup>(g_Probe.retry);
        Sender().add_showRetryPopup(m_RetryPopup);
        Sender().add_setDisableScreen(Handler<Game::SetDisableScreen>(g_Probe.disable));
        Sender().add_isDisabled(Handler<Game::IsDisabled>(g_Probe.isDisabled));
    }

    void Step() { m_Scene.RunFrame(); }
    bool RunUntil(const std::function<bool()>& done) { return m_Scene.RunFramesUntil(done); }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame)
            Step();
    }
    // Until the sender is free again with nothing waiting.
    bool RunUntilFree() {
        return RunUntil([this] { return !Sender().isBusy && !Sender().Exchange().IsPending(); });
    }

    // The player-information pair as the start-up sends it for a player who was not invited.
    void SendPlayerInfo(Outcome& outcome) {
        NetSender<gc_ls_player_info_req, gc_ls_player_info_ans> pair;
        player_request_info& header = *pair.GetReq()->GetRequestInfo();
        header.SetPropTable(kInvitedUser, 0);
        header.SetPropTable(kCompressing, 1);
        ASSERT_TRUE(pair.Send([this, &outcome](const std::shared_ptr<gc_ls_player_info_ans>& ans) {
            ++outcome.calls;
            outcome.peerFrames = LobbyFrames().size();
            outcome.result = ans->GetResult();
            outcome.thread = std::this_thread::get_id();
            outcome.order = g_Log.size();
            g_Log.push_back("callback:" + std::to_string(ans->GetResult()));
        }));
    }
    // A first request, which opens both links and logs in.
    void LogIn() {
        Outcome first;
        SendPlayerInfo(first);
        ASSERT_TRUE(RunUntil([&] { return first.calls == 1; }));
        ASSERT_EQ(first.result, 1);
        ASSERT_TRUE(RunUntilFree());
        g_Log.clear();
    }

    ConnectorScene m_Scene;
    Game::ShowSystemErrorPopup* m_SystemError = nullptr;
    Game::ShowRetryPopup* m_RetryPopup = nullptr;
};

TEST_F(LobbySenderTest, PlayerInformationReachesItsCallbackOnTheMainThread) {
    Outcome outcome;
    SendPlayerInfo(outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.calls == 1; }));
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(g_Log, Log({"disable:0", "callback:1"}));
    // The login road first, then the request.
    const std::vector<LobbyListener::Request> requests = m_Lobby->GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, LobbyListener::Kind::kLogin);
    EXPECT_EQ(requests[1].kind, LobbyListener::Kind::kPlayerInfo);
    EXPECT_EQ(LobbyFrames().at(1).body, Bytes({0x02, 0x00, 0x00, 0x00, 0x57, 0x03, 0x00, 0x00, 0x00, 0x00,
                                               0x05, 0x00, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(RunUntilFree());
}

// Waiting checks are not queued; each goes out once the sender is free and not disabled.
TEST_F(LobbySenderTest, OneRequestAtATimeAndNoneWhileDisabled) {
    LogIn();
    LobbyListener::Scripted slow;
    slow.delayMs = 300;
    m_Lobby->Script(slow);
    const size_t before = LobbyFrames().size();
    Outcome first, second;
    SendPlayerInfo(first);
    SendPlayerInfo(second);
    ASSERT_TRUE(RunUntil([&] { return first.calls + second.calls == 2; }));
    // Taken inside the first callback: the same frame may send the second before the loop looks.
    const size_t framesAtFirstCallback = first.order < second.order ? first.peerFrames : second.peerFrames;
    EXPECT_EQ(framesAtFirstCallback, before + 1) << "the second went out only after the first ended";
    EXPECT_EQ(LobbyFrames().size(), before + 2);
    ASSERT_TRUE(RunUntilFree());

    g_Disabled = true;
    Outcome held;
    SendPlayerInfo(held);
    RunFrames(100);
    EXPECT_EQ(LobbyFrames().size(), before + 2) << "held while disabled, though the sender is free";
    EXPECT_EQ(held.calls, 0);
    g_Disabled = false;
    ASSERT_TRUE(RunUntil([&] { return held.calls == 1; }));
    EXPECT_EQ(held.result, 1);
    ASSERT_TRUE(RunUntilFree());

    // With no handler bound, isDisabled reads false.
    g_Disabled = true;
    Sender().remove_isDisabled(Sender().isDisabled);
    ASSERT_EQ(Sender().isDisabled, nullptr);
    Outcome unbound;
    SendPlayerInfo(unbound);
    ASSERT_TRUE(RunUntil([&] { return unbound.calls == 1; }));
    EXPECT_EQ(unbound.result, 1);
}

// Waiting checks are not queued: each asks again on its own, and a request sent later can go first.
TEST_F(LobbySenderTest, AWaitingRequestCanBeOvertaken) {
    LogIn();
    g_Disabled = true;
    Outcome earlier, later;
    SendPlayerInfo(earlier);
    RunFrames(5);
    SendPlayerInfo(later);
    // The checks ask in turn from here, later, earlier, later: the third question is the later's.
    g_EnabledFromAsk = g_DisabledAsked + 3;
    ASSERT_TRUE(RunUntil([&] { return earlier.calls + later.calls == 2; }));
    EXPECT_EQ(g_Log, Log({"disable:0", "callback:1", "disable:0", "callback:1"}));
    EXPECT_LT(later.order, earlier.order);
}

// The send's wait of 0.1 s, then polls of 0.1 s until the time-out in milliseconds is used up.
TEST_F(LobbySenderTest, UnansweredRequestsTimeOutAfterTheirPollsAndReconnect) {
    struct Case {
        int32_t timeOut;
        double seconds;
    };
    for (const Case c : {Case{250, 0.4}, Case{0, 0.2}}) {
        SCOPED_TRACE(c.timeOut);
        LogIn();
        ErrorCounts().Reset();
        Def::SetTimeOut(c.timeOut);
        LobbyListener::Scripted silence;
        silence.silent = true;
        m_Lobby->Script(silence);
        const size_t authLogins = m_Auth->GetRequests().size();
        Outcome outcome;
        SendPlayerInfo(outcome);
        const double sent = m_Scene.Now();
        ASSERT_TRUE(RunUntil([] { return !g_Log.empty(); }));
        // The request is accepted at the end of the next frame.
        const double took = m_Scene.Now() - sent - kFrameSeconds;
        EXPECT_GE(took, c.seconds - 1e-6);
        EXPECT_LT(took, c.seconds + 0.08);
        EXPECT_EQ(g_Log, Log({"retry:ERROR_TIMEOUT"}));
        EXPECT_EQ(ErrorCounts().GetCount(Game::LobbySenderExchange::kRequestTimeout), 1);
        EXPECT_FALSE(Lobby().connector->GetConnected());
        EXPECT_FALSE(Auth().connector->GetConnected());
        ASSERT_TRUE(RunUntilFree());
        EXPECT_EQ(outcome.calls, 0) << "the request stays open for the retry";

        // The retry sends it again: both links open anew and it is answered.
        Def::SetTimeOut(kAnsweredTimeOut);
        g_Log.clear();
        Sender().Send(g_Retry.msg, g_Retry.ansTypeId, g_Retry.func, g_Retry.onComplete);
        ASSERT_TRUE(RunUntil([&] { return outcome.calls == 1; }));
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(m_Auth->GetRequests().size(), authLogins + 1) << "a fresh authentication login";
        EXPECT_EQ(m_Lobby->GetRequests().back().kind, LobbyListener::Kind::kPlayerInfo);
        ASSERT_TRUE(RunUntilFree());
    }
}

TEST_F(LobbySenderTest, AnswerResultsRaiseTheirEvents) {
    struct Case {
        int16_t result;
        bool systemErrorBound;
        Log expected;
    };
    const Case cases[] = {
        {20002, true, {"missmatch"}},
        {20001, true, {"system::1"}},
        {21001, true, {"system:ERROR_UNDER_MAINTENANCE:1"}},
        {23003, true, {"disable:0", "callback:23003"}},
        {1, true, {"disable:0", "callback:1"}},
        // A rule whose event has no handler is passed over.
        {21001, false, {"disable:0", "callback:21001"}},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        if (!c.systemErrorBound)
            Sender().remove_showSystemErrorPopup(m_SystemError);
        LobbyListener::Scripted scripted;
        scripted.result = c.result;
        m_Lobby->Script(scripted);
        Outcome outcome;
        SendPlayerInfo(outcome);
        ASSERT_TRUE(RunUntil([&] { return g_Log.size() == c.expected.size(); }));
        ASSERT_TRUE(RunUntilFree());
        EXPECT_EQ(g_Log, c.expected);
        g_Log.clear();
    }
}

TEST_F(LobbySenderTest, LoginRoadFailuresRaiseTheirEvents) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int32_t reachability;
        Log expected;
        int networkErrors;
        bool systemErrorBound = true;
    };
    static LoopbackPort refusing(false);
    const auto refuse = [this] { Auth().SetAuthPort(refusing.Port()); };
    // The authentication server refuses the login with the result.
    const auto refuseLogin = [this](int16_t result) {
        return [this, result] {
            AuthListener::Scripted refusal;
            refusal.result = result;
            m_Auth->Script(refusal);
        };
    };
    const Case cases[] = {
        {"refused, reachable", refuse, 2, {"retry:ERROR_NETWORK_UNSTABLE"}, 2},
        {"refused, not reachable", refuse, 0, {"retry:ERROR_NETWORK_DISABLED"}, 2},
        {"under maintenance", refuseLogin(21001), 2, {"system:ERROR_UNDER_MAINTENANCE:1"}, 0},
        {"client too old", refuseLogin(21002), 2, {"system:ERROR_CLIENT_VERSION_MISMATCH:1"}, 0},
        {"blocked player", refuseLogin(21004), 2, {"system:ERROR_BLOCKED_PLAYER:1"}, 0},
        {"lost session", refuseLogin(21006), 2, {"system:ERROR_LOST_SESSION:1"}, 0},
        {"lobby session refused",
         [this] {
             LobbyListener::Scripted invalid;
             invalid.result = LobbyListener::kInvalidSessionId;
             m_Lobby->Script(invalid);
         },
         2,
         {"callback:22004"},
         0},
        // A rule whose event has no handler is passed over: the code reaches the callback.
        {"under maintenance, unbound", refuseLogin(21001), 2, {"callback:21001"}, 0, false},
        {"client too old, unbound", refuseLogin(21002), 2, {"callback:21002"}, 0, false},
        {"blocked player, unbound", refuseLogin(21004), 2, {"callback:21004"}, 0, false},
        {"lost session, unbound", refuseLogin(21006), 2, {"callback:21006"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCounts().Reset();
        Auth().SetAuthPort(m_Auth->GetPort());
        c.arrange();
        g_Reachability = c.reachability;
        if (!c.systemErrorBound)
            Sender().remove_showSystemErrorPopup(m_SystemError);
        Outcome outcome;
        SendPlayerInfo(outcome);
        ASSERT_TRUE(RunUntil([&] { return g_Log.size() == c.expected.size(); }));
        ASSERT_TRUE(RunUntilFree());
        EXPECT_EQ(g_Log, c.expected);
        // The authentication connector counts its own failure too.
        EXPECT_EQ(ErrorCounts().GetCount(LobbySender::kNetworkDisabled), c.networkErrors);
        g_Log.clear();
        if (!c.systemErrorBound)
            Sender().add_showSystemErrorPopup(m_SystemError);
        Lobby().Disconnect();
        Step();
    }
}

// Damaged (its inflate fails) or undecodable: 10025 at once, not a time-out that closes both links.
TEST_F(LobbySenderTest, UndecodableAnswersEndAtOnceWith10025) {
    struct Case {
        bool damaged;
        bool retryBound;
        Log expected;
    };
    const Case cases[] = {
        {true, true, {"retry:ERROR_DESERIALIZE_FAIL"}},
        {false, true, {"retry:ERROR_DESERIALIZE_FAIL"}},
        {true, false, {"disable:0", "callback:10025"}},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        ErrorCounts().Reset();
        if (!c.retryBound)
            Sender().remove_showRetryPopup(m_RetryPopup);
        LobbyListener::Scripted broken;
        broken.damaged = c.damaged;
        broken.undecodable = !c.damaged;
        m_Lobby->Script(broken);
        Outcome outcome;
        SendPlayerInfo(outcome);
        const double sent = m_Scene.Now();
        ASSERT_TRUE(RunUntil([&] { return g_Log.size() == c.expected.size(); }));
        EXPECT_LT(m_Scene.Now() - sent, kAnsweredTimeOut / 1000.0) << "ended by the answer, not the time-out";
        EXPECT_EQ(g_Log, c.expected);
        EXPECT_EQ(ErrorCounts().GetCount(Game::LobbySenderExchange::kRequestUndecodable),
                  c.retryBound ? 1 : 0);
        EXPECT_TRUE(Lobby().connector->GetConnected());
        ASSERT_TRUE(RunUntilFree());
        g_Log.clear();
    }
}

// A player information whose car table holds twice the default budget of empty records (a key and
// an empty property table, 6 bytes each): a few kilobytes compressed, 12 MB inflated, within the
// inflate cap and the bytes its count claims, so only the element budget refuses it. It is refused as
// undecodable, and the link stays up for the next answer.
TEST_F(LobbySenderTest, AnAnswerPastItsElementBudgetEndsWith10025AndTheNextArrives) {
    constexpr uint32_t kCars = 2 * uint32_t(Game::kDefaultAnswerElementBudget);
    constexpr size_t kEmptyCarBytes = 2 + 4;
    std::vector<uint8_t> cars = {0x01, 0x00};
    cars.resize(cars.size() + 4 * 4, 0x00);
    for (int shift = 0; shift < 32; shift += 8)
        cars.push_back(static_cast<uint8_t>(kCars >> shift));
    cars.resize(cars.size() + size_t(kCars) * kEmptyCarBytes + 6 * 4, 0x00);
    LogIn();
    Sender().remove_showRetryPopup(m_RetryPopup);
    LobbyListener::Scripted flood;
    flood.answer = std::move(cars);
    m_Lobby->Script(flood);
    Outcome refused;
    SendPlayerInfo(refused);
    ASSERT_TRUE(RunUntil([&] { return refused.calls == 1; }));
    EXPECT_EQ(refused.result, Game::LobbySenderExchange::kRequestUndecodable);
    EXPECT_TRUE(Lobby().connector->GetConnected());
    ASSERT_TRUE(RunUntilFree());

    Outcome next;
    SendPlayerInfo(next);
    ASSERT_TRUE(RunUntil([&] { return next.calls == 1; }));
    EXPECT_EQ(next.result, 1);
    EXPECT_EQ(g_Log, Log({"disable:0", "callback:10025", "disable:0", "callback:1"}));
}

TEST_F(LobbySenderTest, RecordsTheCallbackKeptStayFilledAfterThePairIsReleased) {
    std::shared_ptr<gc_ls_game_config_ans> answer;
    std::shared_ptr<game_config_info> config;
    NetSender<gc_ls_game_config_req, gc_ls_game_config_ans> pair;
    pair.GetReq()->GetRequestInfo()->SetPropTable(kCompressing, 1);
    pair.Send([&](const std::shared_ptr<gc_ls_game_config_ans>& ans) {
        answer = ans;
        config = ans->GetConfigInfo();
    });
    ASSERT_TRUE(RunUntil([&] { return answer != nullptr; }));
    ASSERT_TRUE(RunUntilFree());
    EXPECT_EQ(answer->GetResult(), 1);
    EXPECT_EQ(config->GetPropTable(801), 1);
    EXPECT_EQ(config->GetPropTable().Count(), 2);
}

// Released while its answer is on the way, with a new sender in its place: the answer reaches
// neither.
TEST_F(LobbySenderTest, AReleasedSenderIsNeverCalled) {
    LogIn();
    LobbyListener::Scripted slow;
    slow.delayMs = 300;
    m_Lobby->Script(slow);
    Outcome outcome;
    SendPlayerInfo(outcome);
    ASSERT_TRUE(RunUntil([&] { return m_Lobby->GetRequests().size() == 3; }));
    // The released sender's side, which its answer handler still holds.
    const std::shared_ptr<Game::LobbySenderExchange> released = Sender().m_Exchange.Share();
    Sender().ReleaseSelf();
    auto* next = Tovrel::Components::GameObjectOf(Sender())->AddComponent<LobbySender>();
    ASSERT_EQ(LobbySender::GetInstance(), next);
    ASSERT_TRUE(RunUntil([&] { return released->GetRefusedAnswers() == 1; })) << "the answer came";
    RunFrames(2);
    EXPECT_EQ(next->Exchange().serverResult, -1);
    EXPECT_FALSE(next->Exchange().IsPending());
    EXPECT_EQ(outcome.calls, 0);
}

// The answer comes while the time-out, which claimed the request first, is still ending it: it
// writes neither the answer nor the result.
TEST_F(LobbySenderTest, AnAnswerAfterTheTimeOutWritesNothing) {
    LogIn();
    Sender().remove_showRetryPopup(m_RetryPopup);
    LobbyListener::Scripted slow;
    slow.delayMs = 300;
    m_Lobby->Script(slow);
    Outcome outcome;
    SendPlayerInfo(outcome);
    ASSERT_TRUE(RunUntil([&] { return m_Lobby->GetRequests().size() == 3; }));
    // The wait's time-out claims it; the link stays open, so the answer still arrives meanwhile.
    Game::LobbySenderExchange& exchange = Sender().Exchange();
    ASSERT_TRUE(exchange.ClaimTimeOut(Sender().m_Ticket));
    ASSERT_TRUE(RunUntil([&] { return exchange.GetRefusedAnswers() == 1; })) << "the answer came";
    RunFrames(2);
    EXPECT_EQ(outcome.calls, 0);
    exchange.Release();
    ASSERT_TRUE(RunUntil([&] { return outcome.calls == 1; }));
    EXPECT_EQ(outcome.result, Game::LobbySenderExchange::kRequestTimeout);
    EXPECT_EQ(exchange.serverResult, Game::LobbySenderExchange::kRequestTimeout);
}

// The time-out replaced the link, but the old one, still open, brings its answer after the retry
// resent the same pair: it decodes into nothing and writes no result; the retry ends by its own.
TEST_F(LobbySenderTest, ALateAnswerAfterTheRetryResentThePairWritesNothing) {
    LogIn();
    Def::SetTimeOut(0);
    LobbyListener::Scripted late;
    late.result = 23003;
    late.delayMs = 600;
    LobbyListener::Scripted retryLogin;
    LobbyListener::Scripted retryAnswer;
    retryAnswer.delayMs = 1500;
    for (const LobbyListener::Scripted& scripted : {late, retryLogin, retryAnswer})
        m_Lobby->Script(scripted);
    Outcome outcome;
    SendPlayerInfo(outcome);
    ASSERT_TRUE(RunUntil([&] { return m_Lobby->GetRequests().size() == 3; }));
    // Out of the time-out's reach, so that it closes only the link put in its place.
    Tovrel::Wave::Connector* replaced = Lobby().connector;
    Lobby().connector = Tovrel::Components::GameObjectOf(Lobby())->AddComponent<Tovrel::Wave::Connector>();
    ASSERT_TRUE(RunUntil([] { return !g_Log.empty(); }));
    ASSERT_EQ(g_Log, Log({"retry:ERROR_TIMEOUT"}));

    Def::SetTimeOut(kAnsweredTimeOut);
    g_Log.clear();
    Sender().Send(g_Retry.msg, g_Retry.ansTypeId, g_Retry.func, g_Retry.onComplete);
    ASSERT_TRUE(RunUntil([&] { return outcome.calls == 1; }));
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(g_Log, Log({"disable:0", "callback:1"}));
    EXPECT_TRUE(replaced->GetConnected()) << "the late answer had its link";
    replaced->Close();
}

// An event's handlers are a list: added in turn, the last of equal ones removed first.
TEST_F(LobbySenderTest, EventsCombineAndRemoveHandlers) {
    auto* first = Handler<Game::SetDisableScreen>(g_Probe.disable);
    auto* second = Handler<Game::SetDisableScreen>(g_Probe.disableToo);
    LobbySender& sender = Sender();
    sender.remove_setDisableScreen(sender.setDisableScreen);
    ASSERT_EQ(sender.setDisableScreen, nullptr);
    const auto raise = [&] {
        g_Log.clear();
        Game::InvokeIfSet(static_cast<const Game::SetDisableScreen*>(sender.setDisableScreen), true);
        return g_Log;
    };
    sender.add_setDisableScreen(first);
    sender.add_setDisableScreen(second);
    sender.add_setDisableScreen(first);
    EXPECT_EQ(raise(), Log({"disable:1", "disable too:1", "disable:1"}));
    sender.remove_setDisableScreen(first);
    EXPECT_EQ(raise(), Log({"disable:1", "disable too:1"}));
    sender.remove_setDisableScreen(
        Handler<Game::SetDisableScreen>(g_Probe.disableToo));
    EXPECT_EQ(raise(), Log({"disable:1"}));
    sender.remove_setDisableScreen(first);
    EXPECT_EQ(sender.setDisableScreen, nullptr);
    EXPECT_EQ(raise(), Log());
}

// Hand-built bytes: a property table as a count and (int16 key, int32 value) pairs.
Bytes Table(std::initializer_list<std::pair<int16_t, int32_t>> properties) {
    Bytes bytes;
    const auto put = [&bytes](uint64_t value, size_t size) {
        for (size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put(properties.size(), 4);
    for (const auto& [key, value] : properties) {
        put(static_cast<uint16_t>(key), 2);
        put(static_cast<uint32_t>(value), 4);
    }
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// The currencies the player data manager builds, in its order.
const std::initializer_list<std::pair<int16_t, int32_t>> kMoney = {{314, 10}, {315, 20}, {725, 30},
                                                                   {321, 40}, {320, 50}, {730, 60}};

template <class Info>
void Fill(Info& info, std::initializer_list<std::pair<int16_t, int32_t>> properties) {
    for (const auto& [key, value] : properties)
        info.SetPropTable(key, value);
}

// What a pair's callback received: its result and the values the case reads from the answer.
struct Decoded {
    int calls = 0;
    int16_t result = 0;
    std::vector<int64_t> values;
};

// The callables stay as they are given: a std::function of each would be a type of its own for every
// pair.
template <class Req, class Ans, class FillRequest, class ReadAnswer>
std::function<void(Decoded&)> PairOf(FillRequest fill, ReadAnswer read) {
    return [fill, read](Decoded& decoded) {
        NetSender<Req, Ans> pair;
        fill(*pair.GetReq());
        pair.Send([&decoded, read](const std::shared_ptr<Ans>& ans) {
            ++decoded.calls;
            decoded.result = ans->GetResult();
            decoded.values = read(*ans);
        });
    };
}

// Every pair of the first share that the lobby screens send, as they fill it, against the peer's
// answers; the request bytes as the peer received them.
TEST_F(LobbySenderTest, TablePairsReachTheirCallbacksDecoded) {
    struct Case {
        const char* name;
        uint32_t requestId;
        std::function<void(Decoded&)> send;
        Bytes request;
        std::vector<int64_t> values;
    };
    const Case cases[] = {
        {"configuration",
         gc_ls_game_config_req::kMessageId,
         PairOf<gc_ls_game_config_req, gc_ls_game_config_ans>(
             [](auto& req) {
                 Fill(*req.GetRequestInfo(), {{5, 1}});
             },
             [](const auto& ans) {
                 return std::vector<int64_t>{ans.GetConfigInfo()->GetPropTable(801),
                                             ans.GetConfigInfo()->GetPropTable(802)};
             }),
         Table({{5, 1}}),
         {1, 1}},
        {"constant tables",
         gc_ls_game_const_table_req::kMessageId,
         PairOf<gc_ls_game_const_table_req, gc_ls_game_const_table_ans>(
             [](auto& req) {
                 Fill(*req.GetRequestInfo(), {{5, 1}});
             },
             [](const auto& ans) { return std::vector<int64_t>{ans.Size()}; }),
         Table({{5, 1}}),
         {50}},
        {"notice messages",
         gc_ls_player_notice_message_req::kMessageId,
         PairOf<gc_ls_player_notice_message_req, gc_ls_player_notice_message_ans>(
             [](auto& req) {
                 Fill(*req.GetRequestInfo(), {{15200, 5}, {5, 1}});
                 Fill(*req.GetMoneyInfo(), kMoney);
             },
             [](const auto& ans) { return std::vector<int64_t>{ans.Size()}; }),
         Join({Table({{15200, 5}, {5, 1}}), Table(kMoney)}),
         {10}},
        {"event polling",
         gc_ls_player_event_polling_req::kMessageId,
         PairOf<gc_ls_player_event_polling_req, gc_ls_player_event_polling_ans>(
             [](auto& req) {
                 Fill(*req.GetRequestInfo(), {{855, 1}, {111, 2}, {3, 0}});
                 Fill(*req.GetMoneyInfo(), kMoney);
                 Fill(*req.GetRequestInfo(), {{15136, 1234}, {5, 1}});
             },
             [](const auto& ans) { return std::vector<int64_t>{ans.Size()}; }),
         Join({Table({{855, 1}, {111, 2}, {3, 0}, {15136, 1234}, {5, 1}}), Table(kMoney)}),
         // Thirteen header properties, six balances and three of the quest's, every other table empty.
         {162}},
        {"invitation rewards",
         gc_ls_game_invite_gift_reward_table_req::kMessageId,
         PairOf<gc_ls_game_invite_gift_reward_table_req, gc_ls_game_invite_gift_reward_table_ans>(
             [](auto& req) {
                 Fill(*req.GetRequestInfo(), {{5, 1}});
             },
             [](const auto& ans) { return std::vector<int64_t>{ans.GetAnswerInfo()->GetPropTable(390)}; }),
         Table({{5, 1}}),
         {1}},
        {"invitation list",
         gc_ls_player_invite_list_req::kMessageId,
         PairOf<gc_ls_player_invite_list_req, gc_ls_player_invite_list_ans>(
             [](auto& req) {
                 Fill(*req.GetMoneyInfo(), kMoney);
                 req.AddPlayerNoList(11);
                 req.AddPlayerNoList(12);
                 Fill(*req.GetRequestInfo(), {{5, 1}});
             },
             [](const auto& ans) { return std::vector<int64_t>{ans.GetAnswerInfo()->GetPropTable(852)}; }),
         Join({Table({{5, 1}}),
               Table(kMoney),
               {2, 0, 0, 0},
               {11, 0, 0, 0, 0, 0, 0, 0},
               {12, 0, 0, 0, 0, 0, 0, 0}}),
         {2}},
        {"buddy gift",
         gc_ls_player_buddy_gift_req::kMessageId,
         PairOf<gc_ls_player_buddy_gift_req, gc_ls_player_buddy_gift_ans>(
             [](auto& req) { req.SetPlayerNo(7); },
             [](const auto& ans) { return std::vector<int64_t>{ans.Size()}; }),
         Join({Table({}), {7, 0, 0, 0, 0, 0, 0, 0}, Table({})}),
         {10}},
        {"store codes",
         gc_ls_game_store_code_req::kMessageId,
         PairOf<gc_ls_game_store_code_req, gc_ls_game_store_code_ans>(
             [](auto& req) {
                 Fill(*req.GetRequestInfo(), {{101, 11}, {5, 1}});
             },
             [](const auto& ans) {
                 const std::vector<std::u16string>& codes = ans.GetStoreCodeList();
                 return std::vector<int64_t>{static_cast<int64_t>(codes.size()),
                                             codes.at(0) == u"coin_pack_1", codes.at(1) == u"star_pack_1"};
             }),
         Table({{101, 11}, {5, 1}}),
         {2, 1, 1}},
    };
    // The invitation list counts the players who joined through the invitations.
    m_Lobby->Tables().SetInvitedPlayers({{11, u"Ada"}, {12, u"Bo"}});
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded decoded;
        c.send(decoded);
        ASSERT_TRUE(RunUntil([&] { return decoded.calls == 1; }));
        ASSERT_TRUE(RunUntilFree());
        EXPECT_EQ(decoded.result, 1);
        EXPECT_EQ(decoded.values, c.values);
        const PeerFrame frame = LobbyFrames().back();
        EXPECT_EQ(frame.id, c.requestId);
        EXPECT_EQ(frame.body, c.request);
    }
    for (const TableAnswers::Request& request : m_Lobby->Tables().GetRequests())
        EXPECT_EQ(request.fault, "");
}

// The wrapped bytes are decoded as the pair's answer class, whichever class they were written as.
TEST_F(LobbySenderTest, AnswersAreDecodedAsThePairsOwnClass) {
    LogIn();
    LobbyListener::Scripted login;
    // A lobby login answer: its result, its header with a session id, no texts.
    login.answer = Join({{0x01, 0x00}, Table({{119, 9999}}), Table({})});
    m_Lobby->Script(login);
    int16_t result = 0;
    int32_t session = 0;
    NetSender<gc_ls_player_logout_req, gc_ls_player_logout_ans> pair;
    ASSERT_TRUE(pair.Send([&](const std::shared_ptr<gc_ls_player_logout_ans>& ans) {
        result = ans->GetResult();
        session = ans->GetAnswerInfo()->GetPropTable(119);
    }));
    ASSERT_TRUE(RunUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(session, 9999);
    EXPECT_EQ(m_Lobby->GetRequests().back().kind, LobbyListener::Kind::kLogout);
    EXPECT_TRUE(RunUntilFree());
}

} // namespace
} // namespace Orvex::LobbySenderTests
