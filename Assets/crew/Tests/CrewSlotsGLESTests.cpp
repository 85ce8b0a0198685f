// Assets/crew/Tests/CrewSlotsGLESTests.cpp
// The crew main screen's team slots drawn by the OpenGL ES device on Mesa: an open slot no member
// fills stands as its pale box, sharp to its edge, and a slot above the player's level as the box
// darkened with a padlock, where both used to be one small picture stretched to a blur of grey.
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The slots' middles in the screen's units: the engineer's (job 3) and the manager's (job 4).
constexpr float kSlotY = -19;
constexpr float kEngineerX = 110;
constexpr float kManagerX = 330;
// The empty box's pale ground, and the padlock's gold body right of its keyhole.
constexpr Orvex::GLESTestPixel kEmptyBox{190, 195, 208, 255};
constexpr Orvex::GLESTestPixel kPadlockGold{246, 196, 48, 255};

class CrewSlotsGLES : public SceneFrameTest<CrewScene> {};

TEST_F(CrewSlotsGLES, AnOpenSlotIsItsPaleBoxAndALockedOneItsDarkBoxWithAPadlock) {
    m_Scene->Lobby().Player().level = 5;
    m_Scene->OpenLevels(0, 0, 30);
    m_Scene->Crew() = {{11101, 1}};
    m_Scene->Team() = {11101, 0, 0, 0};
    ASSERT_TRUE(m_Scene->Open());
    ASSERT_TRUE(m_Scene->SlotShown(3, "Sprite_empty"));
    ASSERT_TRUE(m_Scene->SlotShown(4, "Sprite_locked_bg"));
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Scene->Main()->atlasCrewSystem));
    LookAtScreen();
    DrawFrame(m_Scene->Lobby());
    // Below the job's words, inside the box's rim.
    ExpectColour(PixelAt(kEngineerX + 60, kSlotY - 90), kEmptyBox, "the open slot's box");
    ExpectColour(PixelAt(kManagerX + 7, kSlotY - 6), kPadlockGold, "the locked slot's padlock");
    const Orvex::GLESTestPixel locked = PixelAt(kManagerX + 60, kSlotY - 90);
    EXPECT_LT(locked[0], 80) << "the locked slot's box is dark";
    EXPECT_LT(locked[2], 90) << "the locked slot's box is dark";
}

} // namespace
} // namespace Game
