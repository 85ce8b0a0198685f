// Assets/crew/Tests/FriendChannelsGLESTests.cpp
// The friend screen's channel panel drawn by the OpenGL ES device on Mesa: its buttons stand over
// the panel's ground, which used to be drawn over everything the panel holds.
#include "Assets/crew/Tests/FriendScene.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class FriendChannelsGLES : public SceneFrameTest<FriendScene> {};

TEST_F(FriendChannelsGLES, TheChannelPanelsButtonsStandOverItsGround) {
    // The e-mail and SMS channels on, the two a desktop can send.
    m_Scene->Rules({{390, 1}, {894, 1}, {895, 1}});
    ASSERT_TRUE(m_Scene->Open());
    ASSERT_TRUE(m_Scene->Click("Panel_friend/Button_invite"));
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(m_Scene->Screen()->atlasFriends));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(m_Scene->Lobby());
    // Each button's middle, clear of its caption, in the panel's units: the two channels in their
    // row, iMessage under them, Close at the corner.
    const struct {
        const char* button;
        float x, y;
    } buttons[] = {{"e-mail", -80, 20}, {"SMS", 80, 20}, {"iMessage", 0, -90}, {"Close", 380, 110}};
    for (const auto& b : buttons)
        ExpectColour(PixelAt(b.x, b.y), {240, 150, 40, 255}, b.button);
}

} // namespace
} // namespace Game
