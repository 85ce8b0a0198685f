// Assets/lobby/Tests/LobbyFrameTest.h
#pragma once
// A frame of the lobby's main scene drawn by the OpenGL ES device on Mesa: the device over a
// square screen with the render loop's services and the kit's shader, an orthographic camera of
// two of the screen's units a pixel drawn after the scene's own, one frame of the scene's scripts,
// panels and cameras, and its pixels read back. A test makes its scene in SetUp after this one's,
// and in TearDown lets the built content go, then calls ReleaseFrame, drops its scene and calls
// this one's.
#include "Assets/ui/Tests/UIFrameServices.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {
class GameObject;
}

namespace Game {

class LobbyScene;
class UIAtlas;

class LobbyFrameTest : public Orvex::GLES2ScreenTest {
protected:
    static constexpr float kUnitsPerPixel = 2.0f;

    explicit LobbyFrameTest(int32_t size) : m_Size(size) {}

    void SetUp() override;
    void TearDown() override;

    // The atlas's material drawn with the kit's shader for this device.
    void DrawAtlas(UIAtlas* atlas);
    // The camera at that point, seeing the window's width times scale in units, over black; after
    // the scene's cameras at any depth above theirs.
    void LookAt(float x, float y, float z, float scale = 1.0f, float depth = 1000.0f);
    // Over the screen's middle, the lobby's whole 1024 units wide in a window of 512.
    void LookAtScreen() { LookAt(0.0f, 0.0f, -10.0f); }
    // One frame of the scene with the late updates in which panels refill, then the cameras.
    void DrawFrame(LobbyScene& lobby);
    // The pixel at (x, y) in units from the camera's middle.
    Orvex::GLESTestPixel PixelAt(float x, float y) const;
    // One frame seen past the edges of every screen the game meets, as the game's UI camera sees
    // them (800 units high): the corners and the sides' middles of a 4:3 screen and of a phone's
    // 16:9 one, expected of the colour, not the black behind the screens nor a panel wider than
    // the screen. In place of LookAt and DrawFrame.
    void ExpectEdgesOfEveryScreen(LobbyScene& lobby, const Orvex::GLESTestPixel& colour, const std::string& what);
    // Each colour channel within 3 of the expected.
    static void ExpectColour(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected,
                             const std::string& what);

    // The panels' draw calls under the scene's "UI Root", whose meshes and materials the built
    // content does not free itself.
    static void ReleaseDrawCalls(LobbyScene& lobby);
    // The camera, the glyph sources and whatever the collector finalizes, before the scene goes.
    void ReleaseFrame();

private:
    const int32_t m_Size;
    std::optional<UITests::UIFrameServices> m_Frame;
    std::optional<UITests::UITestShader> m_Shader;
    Orvex::GameObject* m_Camera = nullptr;
};

// A frame test over a scene of an area's own, made for each test and torn down with its draw calls
// before the frame goes.
template <class Scene>
class SceneFrameTest : public LobbyFrameTest {
protected:
    SceneFrameTest() : LobbyFrameTest(512) {}

    void SetUp() override {
        LobbyFrameTest::SetUp();
        m_Scene.emplace();
    }
    void TearDown() override {
        ReleaseDrawCalls(m_Scene->Lobby());
        ReleaseFrame();
        m_Scene.reset();
        LobbyFrameTest::TearDown();
    }

    std::optional<Scene> m_Scene;
};

} // namespace Game
