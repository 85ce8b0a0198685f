// Assets/garage/Tests/GarageFrameTest.h
#pragma once
// A frame of a screen over the lobby drawn by the OpenGL ES 2.0 device on Mesa (headless): the
// screen a pixel a unit under the UI root's scale, on the UI layer, its atlas drawn by the kit's
// test shader and the lobby's camera off, so that the frame's camera alone draws.
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/ui/Tests/UIFrameCamera.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include <cstdint>
#include <memory>

namespace Game {

class UIAtlas;

class GarageFrameTest : public Orvex::GLES2ScreenTest {
protected:
    static constexpr int32_t kSize = 512;

    void SetUp() override;
    void TearDown() override;

    // The screen framed as above, the frame's camera centred on that object of it.
    void Frame(const OrvexEngine::GameObject& screen, UIAtlas& atlas, const OrvexEngine::GameObject& centre);
    // One frame of the scene with the late updates in which panels refill and the fixed ones in
    // which effects follow their widgets' batches, then the cameras.
    void DrawFrame();

    std::unique_ptr<GarageScene> m_Scene;
    std::unique_ptr<UITests::UITestShader> m_Shader;
    std::unique_ptr<UITests::UIFrameCamera> m_Frame;
};

} // namespace Game
