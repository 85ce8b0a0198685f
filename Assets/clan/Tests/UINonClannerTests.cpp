// Assets/clan/Tests/UINonClannerTests.cpp
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UINonClanner.h"
#include "Assets/clan/UINonClannerScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/RankData.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using C = UINonClanner;



ScreenProbe Probe(ClanScene& scene) {
    return ScreenProbe(kNonClannerScreen, *scene.Find<UINonClanner>("NonClanner"));
}

// The scene's fingers need physics it lacks: a button's click as its button hands it on.
bool Click(ClanScene& scene, const char* path) {
    return LobbyScene::Click(OrvexEngine::ScriptBehaviour(scene.Find<UINonClanner>("NonClanner")).gameObject(), path);
}

bool BackInLobby(ClanScene& scene) {
    const bool back = scene.Lobby().RunUntil([&] {
        return scene.Lobby().Screen() != nullptr && scene.Lobby().Screen()->enableClick && scene.Screens().size() == 1;
    });
    if (!back) {
        std::string shown;
        for (const std::string& name : scene.Screens())
            shown += " " + name;
        ADD_FAILURE() << "not back in the lobby; under the camera:" << shown << "; lobby "
                      << (scene.Lobby().Screen() == nullptr ? "none" : scene.Lobby().Screen()->enableClick ? "open" : "shut");
    }
    return back;
}

TEST(UINonClanner, OpeningForgetsTheClanAndShowsItsHelpOnlyTheFirstTime) {
    ClanScene scene;
    scene.Lobby().Player().tipsSeen.clear();
    ASSERT_TRUE(scene.ShowLobby(false));
    ClanManager::GetState()->mHasClan = true;
    ASSERT_TRUE(scene.PressClan());
    EXPECT_FALSE(ClanManager::GetState()->mHasClan) << "no request was made, yet the record is cleared";
    const ScreenProbe probe = Probe(scene);
    EXPECT_TRUE(probe.Shown<&C::trPanel>());
    EXPECT_TRUE(probe.Shown<&C::trTop>());
    EXPECT_EQ(scene.HelpShown(), static_cast<int32_t>(HELP_TITLE::CLAN_START));
    EXPECT_TRUE(RankData::get_instance()->IsToolTipShow(CLAN_CREATE));
    EXPECT_FALSE(RankData::get_instance()->IsToolTipShow(CLAN)) << "the main screen's tip is its own";
    ASSERT_TRUE(scene.CloseHelp());

    ASSERT_TRUE(Click(scene, "Top/Button_back"));
    ASSERT_TRUE(BackInLobby(scene));
    ASSERT_TRUE(scene.PressClan());
    EXPECT_EQ(scene.HelpShown(), -1) << "the help shows on the first visit only";
}

TEST(UINonClanner, BackButtonAndBackKeyBothLeadToTheLobby) {
    for (const bool key : {false, true}) {
        ClanScene scene;
        ASSERT_TRUE(scene.Open(false));
        ASSERT_TRUE(scene.CloseHelp());
        if (key) {
            // The first press closes the help alone, the screen kept under it; the second leaves.
            ASSERT_TRUE(scene.PressBackKey());
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.HelpShown() == -1; }));
            EXPECT_TRUE(scene.Lobby().Find("NonClanner(Clone)")) << "the back key left the screen under the help";
            ASSERT_TRUE(scene.PressBackKey());
        } else {
            ASSERT_TRUE(Click(scene, "Top/Button_back"));
        }
        EXPECT_TRUE(BackInLobby(scene)) << (key ? "the back key" : "the back button");
        EXPECT_EQ(scene.Find<UINonClanner>("NonClanner"), nullptr);
    }
}

// The first visit's help stands over the screen when the player backs out of it; the lobby comes
// without it, by the key, whose first press closes only the help, as by the button once the help
// that covers it is closed.
TEST(UINonClanner, BackingOutUnderTheFirstHelpLeavesNoHelpOverTheLobby) {
    for (const bool key : {false, true}) {
        ClanScene scene;
        ASSERT_TRUE(scene.Open(false));
        ASSERT_EQ(scene.HelpShown(), static_cast<int32_t>(HELP_TITLE::CLAN_START));
        if (key) {
            // The first press closes the help alone, the screen kept under it; the second leaves.
            ASSERT_TRUE(scene.PressBackKey());
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.HelpShown() == -1; }));
            EXPECT_TRUE(scene.Lobby().Find("NonClanner(Clone)")) << "the back key left the screen under the help";
            ASSERT_TRUE(scene.PressBackKey());
        } else {
            // The help stands over the back button and takes a finger there: it is closed first.
            ASSERT_TRUE(scene.CloseHelp());
            ASSERT_TRUE(Click(scene, "Top/Button_back"));
        }
        ASSERT_TRUE(BackInLobby(scene)) << (key ? "the back key" : "the back button");
        EXPECT_EQ(scene.HelpShown(), -1) << (key ? "the back key" : "the back button");
    }
}

} // namespace
} // namespace Game
