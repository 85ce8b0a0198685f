// Assets/clan/Tests/ClanPlayerTextTests.cpp: what the clan's screens show of other players (a
// member's nickname in the management pop-up, the invited nickname in the invitation's result)
// drawn as the player typed it, a colour tag and all, never read as the kit's markup.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/Tests/PopupOverLobby.h"
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanMember.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Tests/PrintedText.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_player_text_tests {

using prop = brask::prop;

Orvex::ClanAnswers::Entry TaggedMember() {
    return {{{prop::clan_authority, 3}}, 7001, {{prop::nickname, kTaggedNameUTF16}}, {}, {}};
}

// The management pop-up for the tagged member over the settled lobby, viewed by the clan's master.
UILabel* ManagedMember(ClanScene& clan, std::unique_ptr<PopupOverLobby>& popups) {
    LobbyScene& scene = clan.Lobby();
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers, {TaggedMember()});
    scene.Start();
    if (!scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Screen()->enableClick; }))
        return nullptr;
    bool listed = false;
    ClanManager::GetState()->RequestPlayerClanMemberList([&](int32_t result, int32_t) { listed = result == 1; });
    if (!scene.RunUntil([&] { return listed; }))
        return nullptr;
    popups = std::make_unique<PopupOverLobby>(scene, &Orvex::AddClanMemberManagePrefab, "ClanMemberManagePopup(Clone)");
    ClanManager::GetState()->mEditMemberIndex = 0;
    ClanManager::GetState()->mClanAuthority = 0;
    UIClanMemberManage& popup = popups->Open<UIClanMemberManage>(
        [&](UIClanMemberManage& manage) { manage.mClanMemer = scene.Screen(); },
        [](const UIClanMemberManage& manage) { return manage.enableClick || manage.m_closed; });
    return popup.labelNickname;
}

// The result of an invitation the sub-master typed for a player the peer knows by a tagged name,
// inside the success text's own colour tags.
UILabel* InviteResult(ClanScene& clan, std::unique_ptr<PopupOverLobby>&) {
    LobbyScene& scene = clan.Lobby();
    scene.Texts({{"CLAN_INVITE_SUCCESS_DESC", "[ffbc00]{0}[-]"}});
    clan.Peer().Clan().SetAuthority(1);
    clan.Peer().Clan().SetKnownPlayers({kTaggedNameUTF16});
    clan.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers, {TaggedMember()});
    if (!clan.ShowLobby(true))
        return nullptr;
    scene.AddScreenPrefab("prefabs/uiclan/clanmember", &Orvex::AddClanMemberPrefab);
    scene.AddScreenPrefab("prefabs/uiclan/claninvitepopup", &Orvex::AddClanInvitePopupPrefab);
    UIClanner* clanner = clan.PressClan() ? clan.Find<UIClanner>("Clanner") : nullptr;
    if (clanner == nullptr || !scene.RunUntil([&] { return clanner->enableClick; }) ||
        !LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/ClanMember") ||
        !clan.WaitFor("ClanMember"))
        return nullptr;
    UIClanMember* members = clan.Find<UIClanMember>("ClanMember");
    if (!scene.RunUntil([&] { return members->enableClick; }) || !LobbyScene::Click(members->goPanelTop, "Invite"))
        return nullptr;
    UIClanInvitePopup* invite = nullptr;
    if (!scene.RunUntil([&] {
            invite = clan.Find<UIClanInvitePopup>("ClanInvitePopup");
            return invite != nullptr && invite->enableClick;
        }))
        return nullptr;
    invite->inputNickname->set_value(Orvex::ManagedStringFromUTF8(std::string(kTaggedName).c_str()));
    if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(invite).gameObject(), "Panel/Invite") ||
        !scene.RunUntil([&] { return clan.PopupShown(); }))
        return nullptr;
    return UITools::FindChildComponent<UILabel>(scene.Find("Panel-Popup"), PopupUIScreen::kSingleDesc);
}

TEST(ClanPlayerText, EachNameShowsItsTagsAsTyped) {
    const struct {
        const char* place;
        UILabel* (*reach)(ClanScene&, std::unique_ptr<PopupOverLobby>&);
    } cases[] = {
        {"a member's nickname in the management pop-up", ManagedMember},
        {"the invited nickname in the invitation's result", InviteResult},
    };
    for (const auto& c : cases) {
        ClanScene scene;
        std::unique_ptr<PopupOverLobby> popups;
        EXPECT_EQ(PrintedText(c.reach(scene, popups)), kTaggedName) << c.place;
    }
}

} // namespace clan_player_text_tests
} // namespace Game
