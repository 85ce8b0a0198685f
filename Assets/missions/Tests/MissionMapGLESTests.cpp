// Assets/missions/Tests/MissionMapGLESTests.cpp
// The mission map's first area as a player sees it, drawn by the OpenGL ES device on Mesa: each
// stage's button at its place on the map, in the sprite of its state.
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/ui/Tests/UIFrameServices.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIFontGlyphSource.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace Game {
namespace {

class MissionMapGLES : public Orvex::GLES2ScreenTest {
protected:
    static constexpr int32_t kSize = 512;
    // The map's whole screen, 1024 units wide, in the window.
    static constexpr float kUnitsPerPixel = 2.0f;

    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame.emplace(kSize);
        m_Shader.emplace();
        m_Scene.emplace();
    }
    void TearDown() override {
        if (const OrvexEngine::GameObject root = m_Scene->Lobby().Find("UI Root"))
            ReleaseDrawCalls(root.transform());
        if (m_Camera != nullptr)
            Orvex::DestroyObjectHighLevel(m_Camera, true);
        UIFontGlyphSource::ForgetAll();
        do
            Orvex::ManagedHeap::Collect();
        while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
        m_Scene.reset();
        m_Shader.reset();
        m_Frame.reset();
        TearDownScreen();
    }

    static void ReleaseDrawCalls(const OrvexEngine::Transform& under) {
        for (int32_t child = under.childCount() - 1; child >= 0; --child) {
            const OrvexEngine::Transform transform = under.GetChild(child);
            const OrvexEngine::GameObject object = transform.gameObject();
            if (Orvex::ManagedStringToUTF8(object.name()) == "UIDrawCall") {
                OrvexEngine::Object::DestroyImmediate(object.GetComponent<OrvexEngine::MeshFilter>().sharedMesh());
                OrvexEngine::Object::DestroyImmediate(object.GetComponent<OrvexEngine::MeshRenderer>().sharedMaterial());
                OrvexEngine::Object::DestroyImmediate(object);
            } else
                ReleaseDrawCalls(transform);
        }
    }
    // The map's atlas drawn with the kit's shader for this device.
    void DrawAtlas(UIAtlas* atlas) {
        ASSERT_NE(atlas, nullptr);
        atlas->spriteMaterial.shader(m_Shader->GetShader());
        OrvexEngine::Texture2D::FromManagedReference(atlas->spriteMaterial.mainTexture().ToManagedObject()).Apply();
    }
    // Orthographic over the screen's middle, drawn after every other camera.
    void LookAtScreen() {
        m_Camera = static_cast<Orvex::GameObject*>(Orvex::Object::Produce(
            Orvex::GameObject::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        std::string error;
        auto* transform = static_cast<Orvex::Transform*>(
            m_Camera->ProduceAndAttachComponent(Orvex::Transform::kClassID, error));
        transform->SetPosition(Orvex::Vector3f(0.0f, 0.0f, -10.0f));
        auto* camera =
            static_cast<Orvex::Camera*>(m_Camera->ProduceAndAttachComponent(Orvex::Camera::kClassID, error));
        ASSERT_NE(camera, nullptr) << error;
        m_Camera->Activate();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kSize / 2.0f * kUnitsPerPixel);
        camera->SetNear(0.1f);
        camera->SetFar(100.0f);
        camera->SetDepth(1000.0f);
        camera->SetClearFlags(Orvex::Camera::kClearSolidColor);
        camera->SetBackgroundColor(Orvex::ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    }
    void DrawFrame() {
        m_Scene->Lobby().RunFrames(1);
        Orvex::GetLateBehaviourManager()->Update();
        Orvex::GetRenderManager().UpdateAllRenderers();
        Orvex::GetRenderManager().RenderCameras();
        m_Device->SetRenderTargets(m_BackColor, nullptr);
    }
    Orvex::GLESTestPixel PixelAt(float x, float y) const {
        return Orvex::ReadFramebufferPixel(static_cast<int>(std::lround(x / kUnitsPerPixel)) + kSize / 2,
                                           static_cast<int>(std::lround(y / kUnitsPerPixel)) + kSize / 2);
    }

    std::optional<UITests::UIFrameServices> m_Frame;
    std::optional<UITests::UITestShader> m_Shader;
    std::optional<MissionScene> m_Scene;
    Orvex::GameObject* m_Camera = nullptr;
};

// The mission atlas's cells of the three states: locked grey, open pale gold, cleared green.
constexpr Orvex::GLESTestPixel kLocked{110, 110, 110, 255};
constexpr Orvex::GLESTestPixel kOpen{250, 225, 120, 255};
constexpr Orvex::GLESTestPixel kCleared{40, 180, 70, 255};

bool Near(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected) {
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - expected[channel]) > 3)
            return false;
    return true;
}

TEST_F(MissionMapGLES, AreaOneDrawsEachStageInItsStateAtItsPlace) {
    // Stages 1 to 6 cleared, stage 7 entered but not cleared: 7 is open, 8 to 10 locked.
    MissionScene& scene = *m_Scene;
    scene.Progress().currentStage = 7;
    for (int16_t stage = 1; stage <= 6; ++stage)
        scene.Progress().records[stage] = {1, 0};
    scene.Progress().records[7] = {0, 0};
    ASSERT_TRUE(scene.Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasMission));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    const auto& places = UIMission::stageAreaPos();
    for (int32_t stage = 1; stage <= 10; ++stage) {
        const auto [x, y] = places.at(stage);
        const Orvex::GLESTestPixel& expected = stage <= 6 ? kCleared : stage == 7 ? kOpen : kLocked;
        // Below left of the middle, clear of the number, inside the icon's disc: a button a finger
        // finds, not a speck.
        const Orvex::GLESTestPixel pixel = PixelAt(x - 20.0f, y - 20.0f);
        EXPECT_TRUE(Near(pixel, expected)) << "stage " << stage << " at (" << x << ", " << y << "): " << int(pixel[0])
                                           << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
}

} // namespace
} // namespace Game
