// Classes/Tests/DemoRenderLoopTest.h
#pragma once
// The demo game's render loop drawing into the main display as the shell hands it over: a
// renderbuffer in a framebuffer of its own, wrapped and registered with the OpenGL ES device and
// made its back buffer.
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Game/DemoRenderLoop.h"


#include <array>
#include <cstdint>
#include <vector>

namespace Orvex {

class PathNamePersistentManager;

using DemoPixel = std::array<uint8_t, 4>;

class DemoRenderLoopTest : public GLESTestEnvironment {
protected:
    static constexpr int32_t kBackBufferSize = 16;

    // With no input the clear colour is (0.1, 0.2, 0.5); the GLSL quad is orange on the left. At
    // (12, 8) the fixed-function quad on the right shows its warm texel (255, 204, 102) lit to 0.9
    // (ambient 0.2 x 0.5, diffuse 0.8 facing the light) at depth 0.078125, where linear fog from
    // -1 to 1 keeps 0.4609375 of it and adds the rest of the fog colour (0.2, 0.2, 0.6).
    static constexpr DemoPixel kClear{26, 51, 128, 255};
    static constexpr DemoPixel kQuad{255, 128, 0, 255};
    static constexpr DemoPixel kLitQuad{133, 112, 125, 255};
    // Lit by the warm sun (0.8, 0.5, 0.2) alone on the forward path.
    static constexpr DemoPixel kSunLit{204, 128, 51, 255};

    // A square back buffer of the size, with a depth buffer when asked.
    void SetUpBackBuffer(int32_t size = kBackBufferSize, bool withDepth = false);
    // The picture's texture class, and its conversion for the device as the player's textures area
    // installs it; without them the right quad is drawn untextured.
    void SetUpPicture();
    // Lets a started scene go too, so that a case that fails half-way leaves no engine state pointing
    // at its loop.
    void TearDown() override;
    // The ES 2.0 device over the back buffer, with the cameras' classes and the shader system, the
    // loop installed as the engine's until the case ends.
    void StartScene();

    // The device's read-back of its current target.
    DemoPixel ReadBack(int32_t x, int32_t y);

    // Every object of the level file, its path IDs running from 1, read and awoken as a level load
    // does: under fresh instance IDs, as objects of the scene rather than of an asset file. Their
    // instance IDs; none when the file holds none or they do not load.
    static std::vector<int32_t> LoadLevelFile(PathNamePersistentManager& persistent, const char* path);
    // The objects' game objects with their components, then every other object of theirs.
    static void DestroyLevelObjects(const std::vector<int32_t>& instanceIDs);

    // The picture the content builder writes into the program's data.
    DemoRenderLoop m_Loop{ORVEX_DEMO_PICTURE};
    int32_t m_Size = kBackBufferSize;

private:
    void StopScene();

    bool m_SceneStarted = false;
};

void ExpectDemoPixelNear(const DemoPixel& actual, const DemoPixel& expected, const char* where);

} // namespace Orvex
