// Assets/clan/Tests/ClanMemberManageTests.cpp
// The member management pop-up as the content builder makes it, over the lobby in the main scene
// against the loopback peer, with the member list the peer answered; its member screen a stand-in
// that records what it hears. The viewer's role decides the toggles that take presses and the kick;
// an unchanged close sends nothing; a kick removes the member at the peer, which refuses a plain
// member's; a promotion past the clan's sub-masters shows its refusal and keeps the pop-up; a cancel
// during a change is ignored.
#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/Tests/PopupOverLobby.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/BackKeyBehind.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/clan/clan_member_info.h"
#include "Assets/protocol/clan/clan_member_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Collider.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using prop = brask::prop;
using Kind = Orvex::ClanAnswers::Kind;

// The member list's rows, in the peer's order.
constexpr int32_t kSubMasterRow = 1;
// Rows count from 0 in the list SetUp gives the peer, so 2 is HIGH with player number 7003.
constexpr int32_t kHighClassRow = 2;
// Row 3 is NORMAL, number 7004, the player the kick test looks for afterwards.
constexpr int32_t kNormalRow = 3;

// Counts the two calls the pop-up makes to its member screen: giving input back, and asking for
// the list to be loaded again.
struct MemberScreenHeard {
    int32_t inputs = 0;
    int32_t reloads = 0;
};
MemberScreenHeard g_MemberScreen;

// A row needs only role, player number and nickname here; the other parts of the entry stay empty.
// In these tests authority runs from 0 for the master through 1 for a sub-master and 2 for high
// class to 3 for a normal member.
Orvex::ClanAnswers::Entry ClanMember(int64_t playerNo, int32_t authority, const char16_t* nickname) {
    return {{{prop::clan_authority, authority}}, playerNo, {{prop::nickname, nickname}}, {}, {}};
}

class ClanMemberManageTest : public testing::Test {
protected:
    void SetUp() override {
        g_MemberScreen = {};
        // The member screen's own, set once its class is defined, which later cases in this
        // process meet again.
        RegisterClanScripts();
        m_MemberScreenInput = UIClanMemberManage::memberScreenInput;
        m_MemberScreenReload = UIClanMemberManage::memberScreenReload;
        UIClanMemberManage::memberScreenInput = [](Orvex::ScriptBehaviourLayout*) { ++g_MemberScreen.inputs; };
        UIClanMemberManage::memberScreenReload = [](Orvex::ScriptBehaviourLayout*) { ++g_MemberScreen.reloads; };
        // The order fixes the row constants above. Two members, 7002 and 7005, are sub-masters
        // already, which is what makes a further promotion one too many.
        m_Scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers,
                                      {ClanMember(7001, 0, u"MASTER"), ClanMember(7002, 1, u"SUB"), ClanMember(7003, 2, u"HIGH"),
                                       ClanMember(7004, 3, u"NORMAL"), ClanMember(7005, 1, u"SUB2")});
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Screen()->enableClick; }));
        bool listed = false;
        // The pop-up finds its member by index in the client's own list, so that list has to be
        // there before a pop-up opens. The callback writes to a local, which the wait below keeps
        // alive until the answer is in.
        ClanManager::GetState()->RequestPlayerClanMemberList([&](int32_t result, int32_t) { listed = result == 1; });
        ASSERT_TRUE(m_Scene.RunUntil([&] { return listed; })) << "the member list never came";
        m_Popups = std::make_unique<PopupOverLobby>(m_Scene, &Orvex::AddClanMemberManagePrefab,
                                                    "ClanMemberManagePopup(Clone)");
    }
    void TearDown() override {
        m_Popups.reset();
        UIClanMemberManage::memberScreenInput = m_MemberScreenInput;
        UIClanMemberManage::memberScreenReload = m_MemberScreenReload;
    }
    // The pop-up for the row, viewed with the role, its prefab's master toggle left on.
    UIClanMemberManage& Open(int32_t row, int32_t viewer) {
        ClanState* state = ClanManager::GetState();
        // Row and role are set before the pop-up is made, as it reads them while starting. The
        // peer gets the same role, so both sides agree; a test that wants them to differ changes
        // the peer's after Open.
        state->mEditMemberIndex = row;
        state->mClanAuthority = viewer;
        m_Scene.Peer().Clan().SetAuthority(viewer);
        // Waits for either end of the start: a pop-up that takes presses, or one that closed
        // itself because its row is not in the list. Waiting for presses alone would never finish
        // in the second case.
        return m_Popups->Open<UIClanMemberManage>(
            [&](UIClanMemberManage& popup) {
                popup.mClanMemer = m_Scene.Screen();
                // With the wrong toggle on beforehand, a test can tell that starting the pop-up
                // moves the choice to the member's real role.
                popup.toggleMaster->set_value(true);
            },
            [](const UIClanMemberManage& popup) { return popup.enableClick || popup.m_closed; });
    }
    // The toggle itself has to exist; a toggle without a collider counts as taking no presses.
    static bool TakesPresses(UIToggle* toggle) {
        const OrvexEngine::Collider collider = OrvexEngine::ScriptBehaviour(toggle).gameObject().collider();
        return collider && collider.enabled();
    }
    size_t Edits() {
        size_t count = 0;
        for (const auto& request : m_Scene.Peer().Clan().GetRequests())
            count += request.kind == Kind::kEditClanMember;
        return count;
    }
    PopupUIManager& Popup() const { return *m_Scene.Find("Panel-Popup").GetComponent<PopupUIManager>(); }

    LobbyScene m_Scene;
    std::unique_ptr<PopupOverLobby> m_Popups;
    // What the hooks held before this test, kept only between SetUp and TearDown.
    decltype(UIClanMemberManage::memberScreenInput) m_MemberScreenInput = nullptr;
    decltype(UIClanMemberManage::memberScreenReload) m_MemberScreenReload = nullptr;
};

// The stand-in gone, the member screen hears the pop-up again: a member screen opened by a later
// case in this process takes its input back when its pop-up closes.
struct StandInOnly : ClanMemberManageTest {
    // The empty body makes the fixture a class that can be created by hand, and the using lines
    // below open its protected SetUp and TearDown to the test.
    void TestBody() override {}
    using ClanMemberManageTest::SetUp;
    using ClanMemberManageTest::TearDown;
};

TEST(ClanMemberManageStandIn, GivesTheMemberScreenItsHooksBack) {
    StandInOnly standIn;
    RegisterClanScripts();
    // Read after the registration, which sets the hooks; the two checks for null make sure the
    // comparison at the end is not between nulls.
    const auto input = UIClanMemberManage::memberScreenInput;
    const auto reload = UIClanMemberManage::memberScreenReload;
    ASSERT_NE(input, nullptr);
    ASSERT_NE(reload, nullptr);
    // A whole cycle of the fixture is run by hand, because what is tested is the state it leaves
    // behind.
    standIn.SetUp();
    standIn.TearDown();
    EXPECT_EQ(UIClanMemberManage::memberScreenInput, input);
    EXPECT_EQ(UIClanMemberManage::memberScreenReload, reload);
}

TEST_F(ClanMemberManageTest, TheViewersRoleDecidesWhatTakesPressesAndTheMembersRoleIsTheOneOn) {
    struct Case {
        int32_t row;
        int32_t viewer;
        bool on[4];         // master, sub-master, high class, normal
        bool pressable[4];
        bool kick;
    };
    // A master looking at a sub-master may press all four toggles and kick. A sub-master looking
    // at a normal member may press only the sub-master toggle, and may kick. A normal member can
    // press nothing and sees no kick, yet the toggle of the member's role is still the one on.
    const Case cases[] = {
        {kSubMasterRow, 0, {false, true, false, false}, {true, true, true, true}, true},
        {kNormalRow, 1, {false, false, false, true}, {false, true, false, false}, true},
        {kHighClassRow, 3, {false, false, true, false}, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        UIClanMemberManage& popup = Open(c.row, c.viewer);
        UIToggle* toggles[] = {popup.toggleMaster, popup.toggleSubMaster, popup.toggleHighClanner,
                               popup.toggleNormalClanner};
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(toggles[index]->get_value(), c.on[index]) << "row " << c.row << " toggle " << index;
            EXPECT_EQ(TakesPresses(toggles[index]), c.pressable[index]) << "viewer " << c.viewer << " toggle " << index;
        }
        EXPECT_EQ(popup.trKick.gameObject().activeSelf(), c.kick) << "viewer " << c.viewer;
        // Cancelling closes without a change, and the frame after it clears the pop-up away before
        // the next case opens another.
        popup.OnCancle();
        m_Scene.RunFrames(1);
    }
    // Checked after the loop, so it covers opening and cancelling in all three cases.
    EXPECT_EQ(Edits(), 0u);
}

TEST_F(ClanMemberManageTest, AnUnchangedCloseSendsNothingAndGivesTheMemberScreenItsInput) {
    UIClanMemberManage& popup = Open(kHighClassRow, 0);
    const OrvexEngine::ScriptBehaviour shown(&popup);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&popup).gameObject(), "Panel/Close"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !shown; }));
    EXPECT_EQ(Edits(), 0u);
    // Exactly once: the member screen needs its input back even though nothing was changed.
    EXPECT_EQ(g_MemberScreen.inputs, 1);
}

TEST_F(ClanMemberManageTest, TheBackKeyClosesThePopupAndNotTheScreenBehind) {
    UIClanMemberManage& popup = Open(kHighClassRow, 0);
    const OrvexEngine::ScriptBehaviour shown(&popup);
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 0);
    m_Scene.RunFrames(kCloseFrames);
    ASSERT_FALSE(shown) << "the pop-up stays";
    // The back key has to hand input back just as the close button does.
    EXPECT_EQ(g_MemberScreen.inputs, 1);
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 1);
}

TEST_F(ClanMemberManageTest, AKickRemovesTheMemberAtThePeerAndReloadsTheList) {
    UIClanMemberManage& popup = Open(kNormalRow, 1);
    const OrvexEngine::ScriptBehaviour shown(&popup);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&popup).gameObject(), "Panel/Kick"));
    // A cancel while the kick is out waits for its answer.
    popup.OnCancle();
    // Checked before any further frame runs, so this shows only that the cancel did not destroy
    // the pop-up on the spot; the reload count below shows that the kick's answer was still acted
    // on.
    EXPECT_TRUE(shown);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !shown; }));
    // A successful kick makes both calls, one reload for the changed list and one return of input.
    EXPECT_EQ(g_MemberScreen.reloads, 1);
    EXPECT_EQ(g_MemberScreen.inputs, 1);
    const auto& requests = m_Scene.Peer().Clan().GetRequests();
    ASSERT_FALSE(requests.empty());
    // The kick keeps the member's role (-1), so only the removal goes.
    EXPECT_EQ(requests.back().header, (Orvex::PeerProperties{{prop::clan_forced_fire, 1}, {prop::compressing, 1}}));
    // The request names the member by player number and not by row, since a row can belong to
    // someone else once the list changes.
    EXPECT_EQ(requests.back().playerNo, 7004);
    for (const auto& member : m_Scene.Peer().Clan().GetList(Orvex::ClanAnswers::List::kMembers))
        EXPECT_NE(member.playerNo, 7004) << "the kicked member stays";
}

// The client still holds the player a sub-master, the peer a plain member since.
TEST_F(ClanMemberManageTest, ThePeerRefusesAPlainMembersKickAndTheClientKeepsItsList) {
    m_Scene.Texts({{"ERROR_CODE", "code {0}"}});
    UIClanMemberManage& popup = Open(kNormalRow, 1);
    // Changed after Open, which had set both sides to 1. The client therefore still shows the
    // kick, and the refusal has to come from the peer.
    m_Scene.Peer().Clan().SetAuthority(3);
    const OrvexEngine::ScriptBehaviour shown(&popup);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&popup).gameObject(), "Panel/Kick"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
    // No text of its own is shown for this code, so the general one appears with the number filled
    // in.
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "code 23506");
    ASSERT_TRUE(PopupReading::Probe(Popup()).PressButton<&PopupUIManager::ClickSingleBtn>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return popup.enableClick; }));
    EXPECT_TRUE(shown);
    // One request did go out, so the refusal is the peer's answer and not a check made on the
    // client.
    EXPECT_EQ(Edits(), 1u);
    EXPECT_EQ(g_MemberScreen.reloads, 0);
    EXPECT_EQ(m_Scene.Peer().Clan().GetList(Orvex::ClanAnswers::List::kMembers).size(), 5u) << "the peer fired";
    // The client takes the member off only when the kick succeeds, so after a refusal both lists
    // still hold five.
    EXPECT_EQ(ClanManager::GetState()->mClanMemberList->GetClanMemberList().size(), 5u);
    // The refusal does not correct the role the client holds; it stays at 1 although the peer has
    // 3.
    EXPECT_EQ(ClanManager::GetState()->mClanAuthority, 1);
}

TEST_F(ClanMemberManageTest, APromotionPastTheSubMastersShowsItsRefusalAndKeepsThePopupUsable) {
    m_Scene.Texts({{"CLAN_POPUP_OVERSUB", "too many sub-masters"}});
    UIClanMemberManage& popup = Open(kHighClassRow, 0);
    const OrvexEngine::ScriptBehaviour shown(&popup);
    popup.toggleSubMaster->OnClick();
    // Makes sure the click moved the choice, as the close would otherwise find nothing changed and
    // send nothing.
    ASSERT_TRUE(popup.toggleSubMaster->get_value());
    // The close button is also what submits: with a changed role it sends the edit and waits,
    // instead of closing straight away.
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(&popup).gameObject(), "Panel/Close"));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "too many sub-masters");
    ASSERT_TRUE(PopupReading::Probe(Popup()).PressButton<&PopupUIManager::ClickSingleBtn>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return popup.enableClick; }));
    EXPECT_TRUE(shown);
    // The refused choice stays selected, so the player can pick another or cancel without starting
    // over.
    EXPECT_TRUE(popup.toggleSubMaster->get_value()) << "the choice was not kept";
    EXPECT_EQ(Edits(), 1u);
}

TEST_F(ClanMemberManageTest, ARowPastAShrunkListClosesAndGivesInputBack) {
    // The list has five rows, 0 to 4, so 9 finds no member. Open comes back through its closed
    // condition here, and the pop-up never takes presses.
    UIClanMemberManage& popup = Open(9, 0);
    const OrvexEngine::ScriptBehaviour shown(&popup);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !shown; }));
    // Even a pop-up that never became usable has to return the input, or the member screen would
    // stay without it.
    EXPECT_EQ(g_MemberScreen.inputs, 1);
}

} // namespace
} // namespace Game
