// Assets/league_cup/Tests/UILeagueGLESTests.cpp
// The league screen as a player sees it, drawn by the OpenGL ES device on Mesa: a chosen track's
// ranks slid into view with the player's row highlighted, and the period's day marked.
#include "Assets/league_cup/Tests/LeagueScene.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class LeagueGLES : public SceneFrameTest<LeagueScene> {};

// The prefab's row grounds: another player's and the player's own; the day marker's dark ground.
constexpr Orvex::GLESTestPixel kRow{56, 77, 115, 255};
constexpr Orvex::GLESTestPixel kOwnRow{140, 107, 31, 255};
constexpr Orvex::GLESTestPixel kDayMarker{10, 18, 36, 255};

TEST_F(LeagueGLES, AChosenTracksRanksSlideInWithThePlayersRowAndTheDayMarked) {
    LeagueScene& scene = *m_Scene;
    ASSERT_TRUE(scene.ShowLobby());
    scene.MarkClassShown();
    scene.Seeded() = LeagueScene::GroupOfSix(scene.PlayerNo());
    scene.Seeded().raceRanks[2] = {{101, 3005, 7, 58000, 100, u"Ana", u"KR"}, {scene.PlayerNo(), 0, 0, 59000, 90, u"Me", u"KR"}};
    ASSERT_TRUE(scene.PressLeague());
    ASSERT_TRUE(scene.ClickTile(2));
    ASSERT_TRUE(scene.RunUntilOpen());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasLeague));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame(scene.Lobby());
    // The rows' grounds right of their texts: the first place's, then the player's second.
    ExpectColour(PixelAt(430, 190), kRow, "the first place's row");
    ExpectColour(PixelAt(430, 100), kOwnRow, "the player's row");
    // Thirty hours left: the second day's marker, dark under its caption (the scene draws no text).
    ExpectColour(PixelAt(280, 327), kDayMarker, "the second day's marker");
    EXPECT_FALSE(PixelAt(350, 327) == kDayMarker) << "the third day is not marked";
}

} // namespace
} // namespace Game
