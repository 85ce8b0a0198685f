// Assets/clan/Tests/ClanInfoFromSearchTests.cpp
// The clan info pop-up as a player without a clan reaches it: the no-clan screen's search lists the
// clans, a row's detail opens the card of that row's clan, and a join there closes the card and
// tells the search screen, which names the request sent.
#include "Assets/clan/ClanScreenLayout.h"
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/clan/UIClanRecommend.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using prop = brask::prop;

// Walks one player without a clan from the no-clan screen through the search to a clan's card and
// joins there, against the scene's own game server. The server's answers are set before the screen
// opens, and each press waits until the screen it lands on is ready. The join is then checked on
// both sides: the card goes and the pop-up shows the text on the device, and the server holds a
// clan for the player.
TEST(ClanInfoFromSearch, ARowsDetailOpensItsClansCardAndAJoinThereTellsTheSearch) {
    ClanScene scene;
    scene.Lobby().Texts({{"CLAN_JOINING_COMPLETE", "request sent"}});
    scene.Peer().Clan().SetNoClan();
    // One public clan with number 4 and limit level 1; its name is what the card is checked
    // against later.
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kClans,
                                {{{{prop::clan_no, 4}, {prop::clan_public, 1}, {prop::clan_limit_level, 1}},
                                  0,
                                  {{prop::clan_name, u"OPEN"}},
                                  {},
                                  {}}});
    ASSERT_TRUE(scene.Open(false));
    // The card's prefab has to be there before the detail is pressed, since the card is made from
    // it.
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/claninfopopup", &Orvex::AddClanInfoPopupPrefab);
    ASSERT_TRUE(scene.CloseHelp());
    // Found by the shared base class, as only the object under it is needed here.
    ClanScreenLayout* entry = scene.Find<ClanScreenLayout>("NonClanner");
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(entry).gameObject(), "Panel/Button_search"));
    ASSERT_TRUE(scene.WaitFor("ClanRecommend"));
    UIClanRecommend* search = scene.Find<UIClanRecommend>("ClanRecommend");
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return search->enableClick; }));
    // The first row of the grid, named by its index; the list holds just this one.
    const OrvexEngine::GameObject row = UITools::FindChild(search->trGrid.gameObject(), "0");
    const OrvexEngine::GameObject detail = row ? UITools::FindChild(row, "Detail") : OrvexEngine::GameObject();
    ASSERT_TRUE(detail) << "the row has no detail button";
    // As the detail's button message hands the press on.
    search->OnClanInfo(detail);
    UIClanInfoPopup* card = nullptr;
    // The card is looked up anew on each pass, because it does not exist until it has loaded, and
    // it counts as open only once it takes presses.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        card = scene.Find<UIClanInfoPopup>("ClanInfoPopup");
        return card != nullptr && card->enableClick;
    })) << "the card never opened";
    EXPECT_EQ(card->uiClanRecommend, search);
    const UILabel* name = UITools::FindChildComponent<UILabel>(card->goPanel, "ClanName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(name->text), "OPEN");
    ASSERT_TRUE(UITools::FindChild(card->goPanel, "Join").activeSelf());
    // Taken before the press: the join destroys the card, after which the raw pointer must not be
    // read, while this handle turns false.
    const OrvexEngine::ScriptBehaviour shown(card);
    ASSERT_TRUE(LobbyScene::Click(card->goPanel, "Join"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !shown; }));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
    EXPECT_EQ(scene.PopupText(), "request sent");
    EXPECT_TRUE(scene.Peer().Clan().GetClan().has_value()) << "the open clan did not take the player";
}

} // namespace
} // namespace Game
