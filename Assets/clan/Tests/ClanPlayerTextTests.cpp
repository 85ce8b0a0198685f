// Assets/clan/Tests/ClanPlayerTextTests.cpp: what the clan's pop-ups show of other players (a
// member's nickname in the management pop-up) drawn as the player typed it, a colour tag and all,
// never read as the kit's markup.
#include "Assets/clan/Tests/PopupOverLobby.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/data/ClanManager.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Tests/PrintedText.h"
#include "Assets/ui/UITools.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace clan_player_text_tests {

using prop = brask::prop;

// The settled lobby with the peer's member list fetched, its first member named with tags.
bool ListMembers(LobbyScene& scene) {
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers,
                                {{{{prop::clan_authority, 3}}, 7001, {{prop::nickname, kTaggedNameUTF16}}, {}, {}}});
    scene.Start();
    if (!scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Screen()->enableClick; }))
        return false;
    bool listed = false;
    ClanManager::GetState()->RequestPlayerClanMemberList([&](int32_t result, int32_t) { listed = result == 1; });
    return scene.RunUntil([&] { return listed; });
}

// The management pop-up for the tagged member, viewed by the clan's master.
UILabel* ManagedMember(LobbyScene& scene, std::unique_ptr<PopupOverLobby>& popups) {
    if (!ListMembers(scene))
        return nullptr;
    popups = std::make_unique<PopupOverLobby>(scene, &Orvex::AddClanMemberManagePrefab, "ClanMemberManagePopup(Clone)");
    ClanManager::GetState()->mEditMemberIndex = 0;
    ClanManager::GetState()->mClanAuthority = 0;
    UIClanMemberManage& popup = popups->Open<UIClanMemberManage>(
        [&](UIClanMemberManage& manage) { manage.mClanMemer = scene.Screen(); },
        [](const UIClanMemberManage& manage) { return manage.enableClick || manage.m_closed; });
    return popup.labelNickname;
}

TEST(ClanPlayerText, EachNameShowsItsTagsAsTyped) {
    const struct {
        const char* place;
        UILabel* (*reach)(LobbyScene&, std::unique_ptr<PopupOverLobby>&);
    } cases[] = {
        {"a member's nickname in the management pop-up", ManagedMember},
    };
    for (const auto& c : cases) {
        LobbyScene scene;
        std::unique_ptr<PopupOverLobby> popups;
        EXPECT_EQ(PrintedText(c.reach(scene, popups)), kTaggedName) << c.place;
    }
}

} // namespace clan_player_text_tests
} // namespace Game
