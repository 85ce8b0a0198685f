// Assets/clan/Tests/UIClanMemberTests.cpp
// The clan member screen as a member reaches it from the clan main screen, against the loopback
// peer: the viewer's role decides whose edit buttons open and whether the invite button shows; an
// invitation the peer refuses for an unknown nickname shows its text; an edit button opens the
// management pop-up for its row.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanMember.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using prop = brask::prop;

Orvex::ClanAnswers::Entry Member(int64_t playerNo, int32_t authority, const char16_t* nickname) {
    return {{{prop::clan_authority, authority}, {prop::player_lv, 20}, {prop::title_car_no, 3005}},
            playerNo,
            {{prop::nickname, nickname}},
            {},
            {}};
}

// The member screen reached from the clan main screen's button, the viewer of that role.
UIClanMember* OpenMembers(ClanScene& scene, int32_t viewer) {
    scene.Peer().Clan().SetAuthority(viewer);
    scene.Peer().Clan().SetKnownPlayers({u"BO"});
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers, {Member(7001, 0, u"MASTER"), Member(7002, 1, u"SUB"),
                                                                     Member(7003, 2, u"HIGH"), Member(7004, 3, u"NORMAL")});
    EXPECT_TRUE(scene.ShowLobby(true));
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanmember", &Orvex::AddClanMemberPrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/claninvitepopup", &Orvex::AddClanInvitePopupPrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanmembermanagepopup", &Orvex::AddClanMemberManagePrefab);
    EXPECT_TRUE(scene.PressClan());
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    if (clanner == nullptr || !scene.Lobby().RunUntil([&] { return clanner->enableClick; }))
        return nullptr;
    if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/ClanMember") ||
        !scene.WaitFor("ClanMember"))
        return nullptr;
    UIClanMember* members = scene.Find<UIClanMember>("ClanMember");
    return members != nullptr && scene.Lobby().RunUntil([&] { return members->enableClick; }) ? members : nullptr;
}

GameObject Row(UIClanMember& screen, int32_t index) {
    return UITools::FindChild(screen.trGrid.gameObject(), std::to_string(index).c_str());
}

bool EditOpens(UIClanMember& screen, int32_t index) {
    const GameObject edit = UITools::FindChild(Row(screen, index), "Edit");
    return edit && edit.GetComponent<UIButtonMessage>() != nullptr;
}

bool EditDimmed(UIClanMember& screen, int32_t index) {
    const GameObject dim = UITools::FindChild(Row(screen, index), "Edit/Dim");
    return dim && dim.activeSelf();
}

TEST(UIClanMember, TheViewersRoleDecidesWhoseEditButtonsOpenAndTheInvite) {
    struct Case {
        int32_t viewer;
        bool open[4];
        bool dimmed[4];
        bool invite;
    };
    const Case cases[] = {
        {0, {false, true, true, true}, {false, false, false, false}, true},
        {1, {false, false, true, true}, {true, true, false, false}, true},
        {3, {false, false, false, false}, {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        ClanScene scene;
        UIClanMember* screen = OpenMembers(scene, c.viewer);
        ASSERT_NE(screen, nullptr) << "viewer " << c.viewer << ": the member screen never filled";
        for (int32_t row = 0; row < 4; ++row) {
            EXPECT_EQ(EditOpens(*screen, row), c.open[row]) << "viewer " << c.viewer << " row " << row;
            EXPECT_EQ(EditDimmed(*screen, row), c.dimmed[row]) << "viewer " << c.viewer << " row " << row;
        }
        EXPECT_EQ(UITools::FindChild(screen->goPanelTop, "Invite").activeSelf(), c.invite) << "viewer " << c.viewer;
    }
}

TEST(UIClanMember, AnInvitationOfAnUnknownNicknameShowsItsRefusal) {
    ClanScene scene;
    scene.Lobby().Texts({{"CLAN_INVITE_FAIL_DESC1", "no such player"}});
    UIClanMember* screen = OpenMembers(scene, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(LobbyScene::Click(screen->goPanelTop, "Invite"));
    UIClanInvitePopup* invite = nullptr;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        invite = scene.Find<UIClanInvitePopup>("ClanInvitePopup");
        return invite != nullptr && invite->enableClick;
    }));
    invite->inputNickname->set_value(Orvex::ManagedStringFromUTF8("NOBODY"));
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(invite).gameObject(), "Panel/Invite"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
    EXPECT_EQ(scene.PopupText(), "no such player");
    ASSERT_TRUE(scene.PressPopupOk());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen->enableClick; })) << "OK gave no input back";
}

TEST(UIClanMember, AnEditButtonOpensTheManagementPopupForItsRow) {
    ClanScene scene;
    UIClanMember* screen = OpenMembers(scene, 0);
    ASSERT_NE(screen, nullptr);
    screen->OnClanMember(UITools::FindChild(Row(*screen, 3), "Edit"));
    UIClanMemberManage* manage = nullptr;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        manage = scene.Find<UIClanMemberManage>("ClanMemberManagePopup");
        return manage != nullptr && manage->enableClick;
    }));
    EXPECT_EQ(manage->memberNo, 7004);
    EXPECT_EQ(manage->mClanMemer, screen);
    const OrvexEngine::ScriptBehaviour shown(manage);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !shown && screen->enableClick; }));
}

} // namespace
} // namespace Game
