// Assets/clan/Tests/UIClanRaceGLESTests.cpp
// The match screen's attack tab as a player sees it, drawn by the OpenGL ES device on Mesa: the
// entry the player may race draws its Go button, a hidden enemy's entry draws none there.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/Tests/ClanRaceOpening.h"
#include "Assets/clan/UIClanRace.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/ui/UITools.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class ClanRaceGLES : public SceneFrameTest<ClanScene> {};

// In the screen's units: the attack entries' parent 20 above the panel's middle, the first entry
// 80 above it and the next 100 lower, each Go 260 right of its entry; the back button's plate at
// (-420, -290).
constexpr float kGoX = 260;
constexpr float kFirstGoY = 20 + 80;
constexpr float kSecondGoY = kFirstGoY - 100;

TEST_F(ClanRaceGLES, TheRaceableEntryDrawsItsGoAndTheHiddenOneNone) {
    ClanScene& scene = *m_Scene;
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kAttacks,
                                {ClanRaceOpening::Attack(1, 0, 3), ClanRaceOpening::Attack(2, 0, 3)});
    UIClanRace* screen = ClanRaceOpening::OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        return screen->enableClick && UITools::FindChild(screen->trAttackRaceInfo.gameObject(), "1");
    }));
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(screen->atlasClan));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    const Orvex::GLESTestPixel button = PixelAt(-420, -290);
    ExpectColour(PixelAt(kGoX, kFirstGoY), button, "the first entry's Go, drawn as the back button's plate");
    const Orvex::GLESTestPixel hidden = PixelAt(kGoX, kSecondGoY);
    EXPECT_FALSE(hidden[0] == button[0] && hidden[1] == button[1] && hidden[2] == button[2])
        << "a hidden enemy's entry draws no Go";
}

} // namespace
} // namespace Game
