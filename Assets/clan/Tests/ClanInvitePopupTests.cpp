// Assets/clan/Tests/ClanInvitePopupTests.cpp
// The clan invite pop-up as the content builder makes it, over the lobby in the main scene against
// the loopback peer, its member screen a stand-in that records what it hears: Invite takes presses
// only with a nickname, one invitation goes, the peer's answer reaches the member screen with the
// nickname as typed, and a close while the invitation is out still hands its answer on, closing once.
#include "Assets/clan/Tests/PopupOverLobby.h"
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanInvitePopupScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/BackKeyBehind.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using Kind = Orvex::ClanAnswers::Kind;

// What the member screen heard, in order.
struct Heard {
    // Each entry pairs the result with the nickname handed over beside it, so a test can check
    // both, their order and their number in one comparison.
    std::vector<std::pair<int32_t, std::string>> results;
    int32_t closes = 0;
};
// The hooks set in SetUp capture nothing and write here. It outlives each test, so it has to be
// emptied before a count means anything.
Heard g_Heard;

class ClanInvitePopupTest : public testing::Test {
protected:
    void SetUp() override {
        g_Heard = {};
        UIClanInvitePopup::inviteResult = [](Orvex::ScriptBehaviourLayout*, int32_t result, const std::string& nickname) {
            g_Heard.results.emplace_back(result, nickname);
        };
        UIClanInvitePopup::inviteClosed = [](Orvex::ScriptBehaviourLayout*) { ++g_Heard.closes; };
        // BO is the one nickname the peer knows; an invitation to another is answered with
        // kNoSuchPlayer.
        m_Scene.Peer().Clan().SetKnownPlayers({u"BO"});
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Screen()->enableClick; }));
        m_Popups = std::make_unique<PopupOverLobby>(m_Scene, &Orvex::AddClanInvitePopupPrefab, "ClanInvitePopup(Clone)");
    }
    // The pop-up goes first, while its hooks are still set. These are static and would otherwise
    // stay for the tests that follow in this process.
    void TearDown() override {
        m_Popups.reset();
        UIClanInvitePopup::inviteResult = nullptr;
        UIClanInvitePopup::inviteClosed = nullptr;
    }
    // The pop-up added over the lobby, the lobby standing in for the member screen, and started.
    UIClanInvitePopup& Open() {
        // The hooks ignore which screen they are called for, so the lobby's screen will do as the
        // member screen.
        return m_Popups->Open<UIClanInvitePopup>([&](UIClanInvitePopup& popup) { popup.clanMember = m_Scene.Screen(); },
                                                 [](const UIClanInvitePopup& popup) { return popup.enableClick; });
    }
    static void Type(UIClanInvitePopup& popup, const char* text) {
        popup.inputNickname->set_value(Orvex::ManagedStringFromUTF8(text));
    }
    // Asks for an enabled collider, since that is what lets a touch reach the button. A missing
    // button or collider counts as taking no touches.
    static bool InviteTakesTouches(UIClanInvitePopup& popup) {
        const GameObject invite = UITools::FindChild(OrvexEngine::ScriptBehaviour(&popup).gameObject(),
                                                     UIClanInvitePopupScreen::kInvite);
        const OrvexEngine::Collider collider = invite ? invite.collider() : OrvexEngine::Collider();
        return collider && collider.enabled();
    }
    size_t Invitations() {
        // Adds each comparison as 0 or 1, so other kinds of request the peer has heard do not
        // count.
        size_t count = 0;
        for (const auto& request : m_Scene.Peer().Clan().GetRequests())
            count += request.kind == Kind::kClanInvite;
        return count;
    }

    LobbyScene m_Scene;
    std::unique_ptr<PopupOverLobby> m_Popups;
};

TEST_F(ClanInvitePopupTest, InviteTakesTouchesOnlyWhileANicknameIsTyped) {
    UIClanInvitePopup& popup = Open();
    EXPECT_TRUE(popup.trPanel.gameObject().activeSelf());
    EXPECT_FALSE(InviteTakesTouches(popup));
    Type(popup, "B");
    EXPECT_TRUE(InviteTakesTouches(popup));
    // Emptying the field has to switch the button off again, not only leave it off at the start.
    Type(popup, "");
    EXPECT_FALSE(InviteTakesTouches(popup));
    // Called directly, because the disabled button would not pass a press on. This tries the
    // method's own check for an empty nickname, and the frames after it give a wrongly sent
    // request time to arrive.
    popup.OnInvite();
    m_Scene.RunFrames(5);
    EXPECT_EQ(Invitations(), 0u) << "an empty nickname was sent";
}

TEST_F(ClanInvitePopupTest, ThePeersAnswerReachesTheMemberScreenWithTheNicknameAndThePopupCloses) {
    struct Case {
        int32_t authority;
        const char* nickname;
        int32_t result;
    };
    // Result 1 is the accepted invitation. The second case has the rank to invite but names an
    // unknown player, the third names a known one but comes from authority 3, which may not
    // invite.
    const Case cases[] = {{2, "BO", 1},
                          {1, "NOBODY", Orvex::ClanAnswers::kNoSuchPlayer},
                          {3, "BO", Orvex::ClanAnswers::kInvalidAuthority}};
    for (const Case& c : cases) {
        // Emptied for each case, so that one result and one close are expected every time and not
        // a growing total.
        g_Heard = {};
        m_Scene.Peer().Clan().SetAuthority(c.authority);
        UIClanInvitePopup& popup = Open();
        const OrvexEngine::ScriptBehaviour shown(&popup);
        Type(popup, c.nickname);
        ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&popup).gameObject(), UIClanInvitePopupScreen::kInvite));
        // The pop-up closes after a refusal as well as after a success; the member screen is the
        // one told which it was.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return !shown; })) << c.nickname << " by authority " << c.authority;
        EXPECT_EQ(g_Heard.results, (std::vector<std::pair<int32_t, std::string>>{{c.result, c.nickname}}))
            << c.nickname << " by authority " << c.authority;
        EXPECT_EQ(g_Heard.closes, 1);
    }
}

TEST_F(ClanInvitePopupTest, TheBackKeyClosesThePopupAndNotTheScreenBehind) {
    UIClanInvitePopup& popup = Open();
    const OrvexEngine::ScriptBehaviour shown(&popup);
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 0);
    m_Scene.RunFrames(kCloseFrames);
    ASSERT_FALSE(shown) << "the pop-up stays";
    EXPECT_EQ(g_Heard.closes, 1);
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 1);
}

TEST_F(ClanInvitePopupTest, ACloseWhileTheInvitationIsOutStillHandsItsAnswerOnAndClosesOnce) {
    m_Scene.Peer().Clan().SetAuthority(1);
    UIClanInvitePopup& popup = Open();
    const OrvexEngine::ScriptBehaviour shown(&popup);
    Type(popup, "BO");
    const GameObject object = OrvexEngine::ScriptBehaviour(&popup).gameObject();
    ASSERT_TRUE(LobbyScene::Click(object, UIClanInvitePopupScreen::kInvite));
    // The test runs no frames of its own between these clicks, so the second press and the close
    // meet an invitation still unanswered.
    ASSERT_TRUE(LobbyScene::Click(object, UIClanInvitePopupScreen::kInvite));
    ASSERT_TRUE(LobbyScene::Click(object, "Panel/Close"));
    // The close is reported at once, before the answer is waited for.
    EXPECT_EQ(g_Heard.closes, 1);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !g_Heard.results.empty(); })) << "the answer was lost with the pop-up";
    // Further frames after the answer give a second close report the chance to show up.
    m_Scene.RunFrames(5);
    EXPECT_FALSE(shown);
    EXPECT_EQ(g_Heard.results, (std::vector<std::pair<int32_t, std::string>>{{1, "BO"}}));
    EXPECT_EQ(g_Heard.closes, 1) << "the close was reported again";
    EXPECT_EQ(Invitations(), 1u) << "a second press sent another invitation";
}

} // namespace
} // namespace Game
