// Assets/lobby/Tests/UIMainGroundGLESTests.cpp
// The lobby drawn by the OpenGL ES device on Mesa stands on its ground out to the sides of a phone's
// long screen and of a 4:3 one, where its 1024 units used to leave the black behind the screens;
// the open chat's tab captions stand on their tabs' dark ground; the closed chat's handle shows its
// arrow.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/Tests/ScreenOfSize.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Camera.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// The lobby's pale ground.
constexpr Orvex::GLESTestPixel kLobbyGround{226, 230, 238, 255};

class UIMainGroundGLES : public LobbyFrameTest {
protected:
    UIMainGroundGLES() : LobbyFrameTest(512) {}
};

TEST_F(UIMainGroundGLES, TheGroundReachesTheSidesOfEveryScreen) {
    const struct { int32_t width, height; } screens[] = {{1334, 750}, {1024, 768}};
    for (const auto& size : screens) {
        const std::string screenName = std::to_string(size.width) + " x " + std::to_string(size.height);
        const ScreenOfSize screen(size.width, size.height);
        LobbyScene lobby;
        lobby.Start();
        ASSERT_TRUE(lobby.RunUntil([&] { return lobby.Screen() != nullptr && lobby.Screen()->enableClick; }));
        ASSERT_NO_FATAL_FAILURE(DrawAtlas(lobby.Screen()->atlasMain));
        const float halfHeight = lobby.Screen()->goCamera.camera().orthographicSize();
        const float halfWidth = halfHeight * static_cast<float>(size.width) / static_cast<float>(size.height);
        // Sees past the long screen's sides.
        constexpr float kScale = 1.5f;
        LookAt(0.0f, 0.0f, -10.0f, kScale);
        DrawFrame(lobby);
        // The columns a pixel inside either side, high, in the middle and low.
        for (const float x : {halfWidth - 3, -halfWidth + 3})
            for (const float y : {halfHeight - 60, 0.0f, -halfHeight + 30})
                ExpectColour(PixelAt(x / kScale, y / kScale), kLobbyGround,
                             screenName + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) +
                                 ")");
        ReleaseDrawCalls(lobby);
        ReleaseFrame();
    }
}

// Beside each caption, clear of its letters, the tab's ground and not the frame's pale one.
TEST_F(UIMainGroundGLES, TheOpenChatsTabCaptionsStandOnADarkGround) {
    LobbyScene lobby;
    lobby.Start();
    ASSERT_TRUE(lobby.RunUntil([&] { return lobby.Screen() != nullptr && lobby.Screen()->enableClick; }));
    ASSERT_NE(lobby.OpenChat(), nullptr);
    const UISprite* frame = lobby.ChatPart("chat_base").GetComponent<UISprite>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(frame->atlas));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame(lobby);
    // The frame found as drawn, over the black the unloaded lobby leaves: its sides across its
    // middle give where it stands and the scale it is drawn at, its top the tabs' row.
    const auto drawn = [&](float x, float y) {
        const Orvex::GLESTestPixel pixel = PixelAt(x, y);
        return pixel[0] + pixel[1] + pixel[2] > 0;
    };
    float left = -500;
    while (left < 500 && !drawn(left, 0))
        left += 1;
    float right = 500;
    while (right > left && !drawn(right, 0))
        right -= 1;
    ASSERT_LT(left, right) << "the open chat is not drawn";
    const float scale = (right - left) / static_cast<float>(frame->width);
    float top = 500;
    while (top > -500 && !drawn((left + right) / 2, top))
        top -= 1;
    // The tabs' middles stand a sixth, a half and five sixths across, 40 units below the top.
    for (const auto& [tab, across] : {std::pair{"All", 1.0f / 6}, {"Clan", 0.5f}, {"League", 5.0f / 6}}) {
        const float x = left + (right - left) * across;
        for (const float beside : {-70.0f, 70.0f})
            ExpectColour(PixelAt(x + beside * scale, top - 40 * scale), {31, 41, 64, 255},
                         std::string(tab) + "'s tab");
    }
    ReleaseDrawCalls(lobby);
    ReleaseFrame();
}

// The closed chat's handle on the screen's left edge: its arrow drawn as a white stroke edged dark
// on the handle's orange, not a white square over it, pointing right, out of the edge: its arms' ends
// stand left of its tip.
TEST_F(UIMainGroundGLES, TheClosedChatsHandleShowsItsArrow) {
    LobbyScene lobby;
    lobby.Start();
    ASSERT_TRUE(lobby.RunUntil([&] { return lobby.Screen() != nullptr && lobby.Screen()->enableClick; }));
    // A second of the lobby settled: whatever would turn the arrow on its own has had its time.
    lobby.RunFrames(60);
    const OrvexEngine::GameObject arrow = lobby.ChatPart("chat_base/base_mid/base_side_R/Handle/Arrow");
    ASSERT_TRUE(arrow);
    const UISprite* sprite = arrow.GetComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(sprite->atlas));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame(lobby);
    // Every pixel of the arrow's box, 24 units square about its middle.
    const OrvexEngine::Vector3 at = arrow.transform().position();
    int32_t white = 0, ink = 0, orange = 0;
    for (float y = -11; y <= 11; y += kUnitsPerPixel)
        for (float x = -11; x <= 11; x += kUnitsPerPixel) {
            const Orvex::GLESTestPixel pixel = PixelAt(at.x + x, at.y + y);
            white += pixel[0] > 240 && pixel[1] > 240 && pixel[2] > 240;
            ink += pixel[0] < 90 && pixel[1] < 90 && pixel[2] < 110;
            orange += pixel[0] > 200 && pixel[1] > 100 && pixel[1] < 190 && pixel[2] < 90;
        }
    EXPECT_GT(white, 0) << "the arrow's stroke";
    EXPECT_GT(ink, 0) << "the stroke's dark edge";
    EXPECT_GT(orange, 0) << "the handle round the arrow";
    const auto stroked = [&](float fromX, float toX) {
        int32_t count = 0;
        for (float y = 7; y <= 11; y += kUnitsPerPixel)
            for (float x = fromX; x <= toX; x += kUnitsPerPixel) {
                const Orvex::GLESTestPixel pixel = PixelAt(at.x + x, at.y + y);
                count += !(pixel[0] > 200 && pixel[1] > 100 && pixel[1] < 190 && pixel[2] < 90);
            }
        return count;
    };
    EXPECT_GT(stroked(-8, -1), 0) << "the upper arm's end, left of the tip";
    EXPECT_EQ(stroked(6, 11), 0) << "the handle's orange right of it";
    ReleaseDrawCalls(lobby);
    ReleaseFrame();
}

} // namespace
} // namespace Game
