// Assets/crew/Tests/FriendPlayerTextTests.cpp: the names the friend screen shows of other people
// (the players its invitations brought, the address book's contacts) drawn as they were typed, a
// colour tag and all, never read as the kit's markup.
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/crew/Tests/FriendScene.h"
#include "Assets/ui/Tests/PrintedText.h"
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "Platform/AppFramework/MessageComposeViewController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace Game {
namespace {

using C = FriendUIManager;

UILabel* LabelAt(const OrvexEngine::GameObject& row, const char* path) {
    const OrvexEngine::Transform part = row ? row.transform().Find(path) : OrvexEngine::Transform();
    return part ? part.gameObject().GetComponent<UILabel>() : nullptr;
}

// The first invited player's row, the player named with tags by the peer.
UILabel* InvitedRow(FriendScene& scene) {
    scene.Rules({{390, 1}, {891, 1}});
    scene.Inflow(nlohmann::ordered_json::array({{{"user_id", "10"}, {"channel", "sh_sms"}, {"nick_name", "n10"}}}));
    scene.Lobby().Peer().Tables().SetInvitedPlayers({{10, kTaggedNameUTF16}});
    if (!scene.Open())
        return nullptr;
    const std::vector<OrvexEngine::GameObject> rows = scene.Rows("Panel_scroll_view/Grid");
    return rows.empty() ? nullptr : LabelAt(rows[0], "Label-Name");
}

// The first contact of the address book's page, the contact named with tags.
UILabel* ContactRow(FriendScene& scene) {
    Orvex::MessageComposeViewController::SetCanSendText(true);
    Mirven::MVPhoneBookManager::currentPhoneBook().setPhoneBookData(nlohmann::json{
        {"h00", {{"phone_number", "01012345000"}, {"name", std::string(kTaggedName)}, {"email", ""}}}});
    Mirven::MVPhoneBookManager::currentPhoneBook().setHashPhoneNumberArray(nlohmann::json::array({"h00"}));
    Mirven::MVProperties::sharedProperties().setAddressbookListUpdateAt(Mirven::MirvenClock::Now());
    scene.Rules({{390, 1}, {895, 1}});
    if (!scene.Open() || !scene.Click("Panel_friend/Button_invite") || !scene.Click("Panel_channel/Button_sms"))
        return nullptr;
    if (!scene.Lobby().RunUntil([&] { return scene.Probe().Shown<&C::panelContent>() && scene.Screen()->mIsEnableKey; }))
        return nullptr;
    return LabelAt(scene.Probe().PartAt(FriendUIScreen::kContentRows[0]), "Label-Name");
}

TEST(FriendPlayerText, EachNameShowsItsTagsAsTyped) {
    const struct {
        const char* place;
        UILabel* (*reach)(FriendScene&);
    } cases[] = {
        {"an invited player's row", InvitedRow},
        {"an address book contact's row", ContactRow},
    };
    for (const auto& c : cases) {
        FriendScene scene;
        EXPECT_EQ(PrintedText(c.reach(scene)), kTaggedName) << c.place;
        Mirven::MVPhoneBookManager::currentPhoneBook().setPhoneBookData(std::nullopt);
        Mirven::MVPhoneBookManager::currentPhoneBook().setHashPhoneNumberArray(std::nullopt);
    }
}

} // namespace
} // namespace Game
