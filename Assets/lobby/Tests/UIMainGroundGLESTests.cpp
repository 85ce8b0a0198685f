// Assets/lobby/Tests/UIMainGroundGLESTests.cpp
// The lobby drawn by the OpenGL ES device on Mesa stands on its ground out to the sides of a phone's
// long screen and of a 4:3 one, where its 1024 units used to leave the black behind the screens.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/Tests/ScreenOfSize.h"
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

} // namespace
} // namespace Game
