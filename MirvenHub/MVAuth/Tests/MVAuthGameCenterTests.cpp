// MirvenHub/MVAuth/Tests/MVAuthGameCenterTests.cpp
// The Game Center sign-in over the local game service, against the hub service.
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "Platform/GameServices/GameService.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

testing::Environment* const g_GameCenterEnvironment =
    testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

struct GameCenterEnded {
    std::atomic<int> calls{0};
    MirvenError::Ptr error;
    MVAuth::ErrorCompletion Record() {
        return [this](MirvenError::Ptr e) {
            error = std::move(e);
            ++calls;
        };
    }
};

class MVAuthGameCenterTest : public HubClientFixture {
protected:
    void TearDown() override {
        m_Auth.reset();
        Orvex::GameService::Disable();
        HubClientFixture::TearDown();
    }
    void EnableService(bool signedIn) {
        Orvex::WriteTestFile(m_Folder.Path("games.txt"), "local|gc-1|Pip|0|\n");
        std::string error;
        ASSERT_TRUE(Orvex::GameService::Enable(m_Folder.Path("games.txt"), error)) << error;
        if (!signedIn)
            return;
        std::atomic<bool> done{false};
        Orvex::GameService::Get()->Authenticate([&](bool) { done = true; });
        Orvex::GameService::Get()->Drain();
        ASSERT_TRUE(done.load());
    }
    bool Wait(GameCenterEnded& ended) {
        return TurnUntil([&] { return ended.calls > 0; });
    }
    // A guest on the second endpoint whose Game Center id the hub links to another account. The
    // sign-in's completion stays the one later results report to.
    MVAuth& GuestWithLinkedId() {
        MVAuth& auth = Create();
        SignIn(m_GuestLogin);
        EXPECT_EQ(m_GuestLogin.error, nullptr);
        const std::string other = m_Second.Accounts().AddAccount(Json{{"nick_name", "gc"}});
        m_Second.Devices().Link("apple", "gc-1", other);
        EnableService(true);
        return auth;
    }

    LoginOutcome m_GuestLogin;
};

TEST_F(MVAuthGameCenterTest, WithGameCenterOffTheDialogFollowsTheError) {
    MVAuth& auth = Create();
    GameCenterEnded ended;
    auth.loginGameCenterWithCompletionHandler(ended.Record());
    ASSERT_EQ(ended.calls.load(), 1);
    EXPECT_EQ(ended.error->code(), 906);
    EXPECT_EQ(auth.shownGameCenterAlert(), nullptr);
    ASSERT_TRUE(TurnUntil([&] { return auth.shownGameCenterAlert() != nullptr; }));
    EXPECT_EQ(ended.error->domain(), "Game Center is not available.");
    EXPECT_EQ(auth.shownGameCenterAlert()->GetMessage(), "Game Center is not available.");
}

TEST_F(MVAuthGameCenterTest, ASignedInPlayerGoesStraightToLinking) {
    EnableService(true);
    MVAuth& auth = Create();
    GameCenterEnded ended;
    auth.loginGameCenterWithCompletionHandler(ended.Record());
    ASSERT_TRUE(Wait(ended));
    EXPECT_EQ(ended.error, nullptr);
    EXPECT_EQ(auth.gameCenterId(), "gc-1");
    EXPECT_EQ(BodyOf(m_Hub, "/account/idp/v1/m/auth/login")["external_id"], "gc-1");
    EXPECT_TRUE(auth.isAuthenticated());
    // A second start while none runs is not refused.
    GameCenterEnded again;
    auth.loginGameCenterWithCompletionHandler(again.Record());
    ASSERT_TRUE(Wait(again));
    EXPECT_NE(again.error ? again.error->code() : 0, 3);
}

TEST_F(MVAuthGameCenterTest, APlayerWhoCannotSignInEndsInactive) {
    Orvex::WriteTestFile(m_Folder.Path("games.txt"), "local|gc-1|Pip|0|\nfail|authenticate\n");
    std::string error;
    ASSERT_TRUE(Orvex::GameService::Enable(m_Folder.Path("games.txt"), error));
    MVAuth& auth = Create();
    GameCenterEnded ended;
    auth.loginGameCenterWithCompletionHandler(ended.Record());
    ASSERT_TRUE(Wait(ended));
    EXPECT_EQ(ended.error->code(), 203);
    GameCenterEnded later;
    auth.loginGameCenterWithCompletionHandler(later.Record());
    ASSERT_EQ(later.calls.load(), 1);
    EXPECT_EQ(later.error->domain(), "reqeust canceled");
}

TEST_F(MVAuthGameCenterTest, AGuestStatusOpensOneDialogAndContinueCancels) {
    MVAuth& auth = GuestWithLinkedId();
    GameCenterEnded ended;
    auth.loginGameCenterWithCompletionHandler(ended.Record());
    ASSERT_TRUE(TurnUntil([&] { return auth.shownGameCenterAlert() != nullptr; }));
    Orvex::AlertView* dialog = auth.shownGameCenterAlert();
    EXPECT_EQ(dialog->GetTag(), 2);
    EXPECT_EQ(dialog->GetMessage(), "Connect Pip?");
    EXPECT_FALSE(dialog->IsButtonVisible(0));
    // A second status answer while the dialog is up opens no other.
    auth.excuteGameCenterPlayerId("gc-1", "apple", "Pip");
    m_Loop.RunUntilIdle();
    TurnAtMost([] { return false; }, 30);
    EXPECT_EQ(auth.shownGameCenterAlert(), dialog);
    // So does a second sign-in, refused at once; its completion may call back into the client.
    GameCenterEnded refused;
    auth.loginGameCenterWithCompletionHandler([&auth, record = refused.Record()](MirvenError::Ptr error) {
        auth.shownSystemPopup();
        record(std::move(error));
    });
    ASSERT_EQ(refused.calls.load(), 1);
    EXPECT_EQ(refused.error->code(), 3);
    ASSERT_TRUE(dialog->PressButton(2));
    ASSERT_EQ(ended.calls.load(), 1);
    EXPECT_EQ(ended.error->code(), 906);
    EXPECT_EQ(ended.error->domain(), "request canceled");
}

// The restore choice ends the Game Center sign-in too, so a later start is not refused with 3.
TEST_F(MVAuthGameCenterTest, RestoringEndsTheGameCenterSignIn) {
    MVAuth& auth = GuestWithLinkedId();
    auth.setLoginType(1);
    GameCenterEnded ended;
    auth.loginGameCenterWithCompletionHandler(ended.Record());
    ASSERT_TRUE(TurnUntil([&] { return auth.shownGameCenterAlert() != nullptr; }));
    ASSERT_TRUE(auth.shownGameCenterAlert()->PressButton(1));
    ASSERT_TRUE(Wait(ended));
    EXPECT_EQ(ended.error, nullptr);
    EXPECT_EQ(m_GuestLogin.calls.load(), 2);
    EXPECT_FALSE(m_GuestLogin.isGuest);
    EXPECT_TRUE(TurnUntil([&] { return auth.getLastLoginType() == "apple"; }));
    EXPECT_EQ(auth.getExternalId(), "gc-1");
    GameCenterEnded later;
    auth.loginGameCenterWithCompletionHandler(later.Record());
    ASSERT_TRUE(TurnUntil([&] { return later.calls > 0 || auth.shownGameCenterAlert() != nullptr; }));
    EXPECT_TRUE(later.calls == 0 || later.error == nullptr || later.error->code() != 3);
}

} // namespace
} // namespace Mirven
