// Assets/crew/Tests/CrewScreenGroundGLESTests.cpp
// The crew and friend screens drawn by the OpenGL ES device on Mesa stand on their ground to the
// edges of a 4:3 screen and of a phone's long one, where their panels, narrower than either, used
// to leave the black behind the screens.
#include "Assets/crew/Tests/CrewScene.h"
#include "Assets/crew/Tests/FriendScene.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The screens' grey-blue ground.
constexpr Orvex::GLESTestPixel kGround{158, 173, 199, 255};

class CrewScreenGroundGLES : public SceneFrameTest<CrewScene> {
protected:
    void SetUp() override {
        SceneFrameTest<CrewScene>::SetUp();
        m_Scene->Crew() = {{11101, 1}, {11301, 1}};
        m_Scene->Team() = {11101, 0, 0, 0};
    }
};

TEST_F(CrewScreenGroundGLES, TheMainScreenCoversEveryScreen) {
    ASSERT_TRUE(m_Scene->Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Scene->Main()->atlasCrewSystem));
    ExpectEdgesOfEveryScreen(m_Scene->Lobby(), kGround, "the main screen's ground");
}

TEST_F(CrewScreenGroundGLES, TheChangeScreenCoversEveryScreen) {
    ASSERT_TRUE(m_Scene->Open() && m_Scene->OpenChange(1));
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Scene->Change()->atlasCrewSystem));
    ExpectEdgesOfEveryScreen(m_Scene->Lobby(), kGround, "the change screen's ground");
}

class FriendScreenGroundGLES : public SceneFrameTest<FriendScene> {};

TEST_F(FriendScreenGroundGLES, TheFriendScreenCoversEveryScreen) {
    m_Scene->Rules({{390, 1}, {895, 1}});
    ASSERT_TRUE(m_Scene->Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Scene->Screen()->atlasFriends));
    ExpectEdgesOfEveryScreen(m_Scene->Lobby(), kGround, "the friend screen's ground");
}

} // namespace
} // namespace Game
