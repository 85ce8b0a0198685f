// Assets/crew/Tests/CrewComparisonGLESTests.cpp
// The change screen's comparison as a player sees it, drawn by the OpenGL ES device on Mesa: the
// arrow of a gained row green, of a lost row red, of an equal row not drawn.
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class CrewComparisonGLES : public SceneFrameTest<CrewScene> {};

// The select panel's arrows, in the screen's units: the panel at (250, 60), its list at (90, 140)
// within it, each arrow at x 150 of the list and 40 below the last.
constexpr float kArrowX = 250 + 90 + 150;
constexpr float kArrowY = 60 + 140;

TEST_F(CrewComparisonGLES, AGainDrawsTheGreenArrowAndALossTheRed) {
    CrewScene& scene = *m_Scene;
    scene.Crew() = {{11101, 1}, {11301, 1}};
    scene.Team() = {11101, 0, 0, 0};
    // Top speed gained, start lost, the other two equal.
    scene.Stats() = {{11101, {{1, {{449, 150}, {444, 25}}}}}, {11301, {{1, {{449, 174}, {444, 20}}}}}};
    ASSERT_TRUE(scene.Open() && scene.OpenChange(1));
    ASSERT_TRUE(scene.ClickCard(11301));
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Change()->atlasCrewSystem));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    ExpectColour(PixelAt(kArrowX, kArrowY), {0, 197, 0, 255}, "the gained row's arrow");
    ExpectColour(PixelAt(kArrowX, kArrowY - 40), {255, 0, 0, 255}, "the lost row's arrow");
    const Orvex::GLESTestPixel equal = PixelAt(kArrowX, kArrowY - 80);
    EXPECT_FALSE(equal[1] == 197 && equal[0] == 0) << "the equal row draws no gain arrow";
}

} // namespace
} // namespace Game
