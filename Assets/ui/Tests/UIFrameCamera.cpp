// Assets/ui/Tests/UIFrameCamera.cpp
#include "Assets/ui/Tests/UIFrameCamera.h"

#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Game::UITests {

// Draws a scene through an orthographic camera and checks single pixels of the result. The
// constructor centres the camera on the given point with a half-height of size / 2, so one world
// unit covers one pixel. DrawFrame must run before ExpectPixel, which reads the framebuffer as the
// last frame left it.
UIFrameCamera::UIFrameCamera(int32_t size, float x, float y) : m_Services(size), m_Size(size) {
    m_Camera = static_cast<Orvex::GameObject*>(Orvex::Object::Produce(
        Orvex::GameObject::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    std::string error;
    auto* transform = static_cast<Orvex::Transform*>(
        m_Camera->ProduceAndAttachComponent(Orvex::Transform::kClassID, error));
    // Ten units back puts the plane z = 0 between the near distance of 0.1 and the far one of 100.
    transform->SetPosition(Orvex::Vector3f(x, y, -10.0f));
    auto* camera = static_cast<Orvex::Camera*>(m_Camera->ProduceAndAttachComponent(Orvex::Camera::kClassID, error));
    EXPECT_NE(camera, nullptr) << error;
    m_Camera->Activate();
    // A fatal gtest assertion cannot be used in a constructor, so the failure is recorded above
    // and the setup stops here.
    if (camera == nullptr)
        return;
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size / 2.0f);
    camera->SetNear(0.1f);
    camera->SetFar(100.0f);
    camera->SetCullingMask(1u << kUILayer);
    camera->SetClearFlags(Orvex::Camera::kClearSolidColor);
    camera->SetBackgroundColor(Orvex::ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
}

UIFrameCamera::~UIFrameCamera() {
    if (m_Camera != nullptr)
        Orvex::DestroyObjectHighLevel(m_Camera, true);
}

void UIFrameCamera::DrawFrame(KitScene& scene) const {
    scene.RunFrame();
    // Late behaviours run after the scene's own frame and before the renderers update, so their
    // changes are in the picture.
    Orvex::GetLateBehaviourManager()->Update();
    Orvex::GetRenderManager().UpdateAllRenderers();
    // As the player loop does before its cameras draw.
    OrvexEngine::Canvas::SendWillRenderCanvases();
    Orvex::GetRenderManager().RenderCameras();
}

void UIFrameCamera::ExpectPixel(int32_t x, int32_t y, const Orvex::GLESTestPixel& expected, const char* what) const {
    // Coordinates count from the frame's centre: with a size of 64, (-10, 5) reads pixel (22, 37).
    const Orvex::GLESTestPixel pixel = Orvex::ReadFramebufferPixel(x + m_Size / 2, y + m_Size / 2);
    // Alpha is not compared, and each colour channel may differ by up to 2.
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 2)
            << what << " at (" << x << ", " << y << ") channel " << channel << ": " << static_cast<int>(pixel[channel])
            << " for " << static_cast<int>(expected[channel]);
}

} // namespace Game::UITests
