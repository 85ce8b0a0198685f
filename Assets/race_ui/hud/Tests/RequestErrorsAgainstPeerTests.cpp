// The request-error handler bound to the real lobby sender, which sends beside its two connectors
// against the loopback authentication and lobby listeners of the game server: a request left
// unanswered or whose link closes raises the retry pop-up through the sender's own paths, and Retry
// sends it again once, however often it is pressed, the blocker closing the touch gate meanwhile.
#include "Assets/data/DataScripts.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/Tests/ErrorPopupObjects.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Game {
namespace {

using namespace brask::protocol;

constexpr int16_t kInvitedUser = 855;
constexpr int16_t kCompressing = 5;
// The peers are built with this time-out, and it is put back before each resend; only the late
// case's first send runs under a shorter one, 250.
constexpr int32_t kAnsweredTimeOut = 20000;
// Game time per frame, so RunUntil's default of 4000 frames covers 40 seconds of game time.
constexpr double kFrameSeconds = 0.01;

int32_t Reachable() {
    return 2;
}

class PeerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceHudDisplayScripts();
        // The machine's network cannot be made to change: the device is reachable.
        Orvex::GetManagedInternalCallTable().Add("OrvexEngine.Application::get_internetReachability",
                                                 reinterpret_cast<Orvex::ManagedInternalCall>(&Reachable));
    }
};

// googletest sets environments up in the order they are added and tears them down in reverse, so
// the scene environment is up before the scripts are registered. It also owns and deletes both
// objects.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new PeerEnvironment);

// What the answer callback saw. Counting the calls tells a request never answered (0) from one
// answered once (1) or twice (2).
struct Outcome {
    int calls = 0;
    int16_t result = 0;
};

class RequestErrorsAgainstPeerTest : public testing::Test, protected Orvex::LobbyPeers {
protected:
    // The LobbyPeers base is constructed before m_Scene and destroyed after it, so the scene and
    // its sender never outlast the peers they talk to.
    RequestErrorsAgainstPeerTest() : LobbyPeers(kAnsweredTimeOut) {
        m_Connection = OrvexEngine::GameObject(OrvexEngine::String("Connection"));
        m_Auth = m_Connection.AddComponent<AuthConnector>();
        m_Connection.AddComponent<LobbyConnector>();
        m_Sender = m_Connection.AddComponent<LobbySender>();
        Aim(*m_Auth);
        m_Popup = AddErrorPopup(m_Objects);
        RunFrames(2);
    }
    ~RequestErrorsAgainstPeerTest() override {
        // The scene's last collections finalize the request values the handler no longer holds.
        Handler().reTry_msg = nullptr;
        Handler().reTry_func = nullptr;
        Handler().reTry_OnComplete = nullptr;
        // Newest first, skipping objects that are already gone. The connection goes last, after
        // everything that AddErrorPopup made.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            if (*object)
                OrvexEngine::Object::DestroyImmediate(*object);
        OrvexEngine::Object::DestroyImmediate(m_Connection);
    }

    RequestErrorHandlerBehaviour& Handler() { return *m_Popup.handler; }

    // Each frame yields a millisecond to the peers' threads.
    bool RunUntil(const std::function<bool()>& done, int frames = 4000) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame and one met by the final frame still counts.
        for (int frame = 0; frame < frames; ++frame) {
            if (done())
                return true;
            m_Scene.RunFrame(kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFrames(int frames) { RunUntil([] { return false; }, frames); }
    bool RunUntilFree() {
        // Both conditions matter: the sender must have dropped its busy flag and its exchange must
        // have nothing pending before the next step.
        return RunUntil([this] { return !m_Sender->isBusy && !m_Sender->Exchange().IsPending(); });
    }
    // Counts on the lobby's side, by what the listener received, so a request sent twice shows
    // even if its callback ran once. Other kinds of request are left out.
    size_t PlayerInfoRequests() const {
        size_t count = 0;
        for (const auto& request : m_Lobby->GetRequests())
            count += request.kind == Orvex::LobbyListener::Kind::kPlayerInfo ? 1 : 0;
        return count;
    }

    // The callback keeps a reference to the outcome after this method returns, through a failure
    // and its resend, so the caller's outcome must live until the sender is done. A failed ASSERT
    // here leaves only this helper, not the test.
    void SendPlayerInfo(Outcome& outcome) {
        NetSender<gc_ls_player_info_req, gc_ls_player_info_ans> pair;
        player_request_info& header = *pair.GetReq()->GetRequestInfo();
        header.SetPropTable(kInvitedUser, 0);
        header.SetPropTable(kCompressing, 1);
        ASSERT_TRUE(pair.Send([&outcome](const std::shared_ptr<gc_ls_player_info_ans>& ans) {
            ++outcome.calls;
            outcome.result = ans->GetResult();
        }));
    }

    KitScene m_Scene{kRaceHudDisplaysAssemblyName, "",
                     {kUIAssemblyName, kDataAssemblyName, Tovrel::Components::kNetAssemblyName, kStartupAssemblyName}};
    std::vector<OrvexEngine::GameObject> m_Objects;
    OrvexEngine::GameObject m_Connection;
    AuthConnector* m_Auth = nullptr;
    LobbySender* m_Sender = nullptr;
    ErrorPopupObjects m_Popup;
};

TEST_F(RequestErrorsAgainstPeerTest, AFailedRequestShowsItsPopupAndRetrySendsItOnceAgain) {
    struct Case {
        const char* name;
        Orvex::LobbyListener::Scripted failure;
        int32_t timeOut;
        const char* key;
    };
    Orvex::LobbyListener::Scripted silence;
    silence.silent = true;
    Orvex::LobbyListener::Scripted drop;
    drop.drop = true;
    // One ordinary exchange goes first, so the failures below meet a sender that has already had
    // an answer.
    Outcome first;
    SendPlayerInfo(first);
    ASSERT_TRUE(RunUntil([&] { return first.calls == 1; }));
    ASSERT_TRUE(RunUntilFree());
    // The late case gets no answer within 250; the closed case loses its link while the long
    // time-out is set. Both are expected to show the same text key.
    for (const Case& c : {Case{"late", silence, 250, "ERROR_TIMEOUT"}, Case{"closed", drop, kAnsweredTimeOut, "ERROR_TIMEOUT"}}) {
        SCOPED_TRACE(c.name);
        Game::Common::Def::SetTimeOut(c.timeOut);
        // Nothing is scripted again before Retry, so the test relies on the failure being spent on
        // the first send and the resend getting a normal answer.
        m_Lobby->Script(c.failure);
        Outcome outcome;
        SendPlayerInfo(outcome);
        // IsDisabled is true while the pop-up waits for a choice and turns false as soon as Retry
        // is taken.
        ASSERT_TRUE(RunUntil([&] { return Handler().IsDisabled(); }));
        EXPECT_TRUE(m_Popup.root.activeSelf());
        EXPECT_EQ(Handler().m_type, static_cast<int32_t>(errorType::LOBBY_RETRY));
        EXPECT_EQ(Orvex::ManagedStringToUTF8(Handler().m_lbDesc->text), c.key);
        EXPECT_TRUE(m_Popup.retry.activeSelf());
        EXPECT_TRUE(UIInputGate::IsOpen()) << "the pop-up's buttons take touches";
        // The failure itself must not run the request's callback; that is kept for the resend,
        // which brings the count to 1.
        ASSERT_TRUE(RunUntilFree());
        EXPECT_EQ(outcome.calls, 0);

        // Restored before Retry, or the late case's resend would run under 250 as well.
        Game::Common::Def::SetTimeOut(kAnsweredTimeOut);
        // Taken after the failure, so the failed send cannot be mistaken for the resend.
        const size_t sent = PlayerInfoRequests();
        // No frame runs between the two presses, so the second arrives while the first one's
        // resend is still under way.
        Handler().OnRetryBtnClicked();
        Handler().OnRetryBtnClicked();
        EXPECT_FALSE(Handler().IsDisabled());
        EXPECT_TRUE(m_Popup.disable.activeSelf());
        EXPECT_FALSE(UIInputGate::IsOpen()) << "the blocker holds touches while the request is resent";
        ASSERT_TRUE(RunUntil([&] { return outcome.calls == 1; }));
        EXPECT_EQ(outcome.result, 1);
        ASSERT_TRUE(RunUntilFree());
        // Twenty more frames, 0.2 seconds of game time, give a wrongly repeated request time to
        // arrive before the counts are checked.
        RunFrames(20);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(PlayerInfoRequests(), sent + 1);
        // The answered request lowered the blocker and the handler waits hidden again.
        EXPECT_FALSE(m_Popup.root.activeSelf());
        EXPECT_TRUE(UIInputGate::IsOpen());
        // The same handler serves the next case, whose Retry needs clicks to be accepted again.
        EXPECT_TRUE(Handler().m_enableClick);
    }
}

} // namespace
} // namespace Game
