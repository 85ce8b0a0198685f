// Assets/missions/Tests/MissionStageGLESTests.cpp
// The stage clear as a player sees it back from winning a stage's last race, drawn by the OpenGL ES
// device on Mesa: its diamonds, as many as the peer's rank gives.
#include "Assets/missions/Tests/MissionStageRoad.h"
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
#include <vector>

namespace Game {
namespace {

class MissionStageGLES : public Orvex::GLES2ScreenTest {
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
        m_Road.emplace(*m_Scene);
    }
    void TearDown() override {
        m_Road->DestroyScreens();
        if (const OrvexEngine::GameObject root = m_Scene->Lobby().Find("UI Root"))
            ReleaseDrawCalls(root.transform());
        if (m_Camera != nullptr)
            Orvex::DestroyObjectHighLevel(m_Camera, true);
        UIFontGlyphSource::ForgetAll();
        do
            Orvex::ManagedHeap::Collect();
        while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
        m_Road.reset();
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
    std::optional<MissionStageRoad> m_Road;
    Orvex::GameObject* m_Camera = nullptr;
};

// The diamonds' colour in the stage clear, which nothing else there draws.
constexpr Orvex::GLESTestPixel kDiamond{26, 242, 242, 255};

bool IsDiamond(const Orvex::GLESTestPixel& pixel) {
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - kDiamond[channel]) > 3)
            return false;
    return true;
}

TEST_F(MissionStageGLES, StageClearDrawsFiveDiamondsForSAndOneForD) {
    struct Case {
        int32_t position;
        std::vector<bool> drawn;
    };
    for (const Case& c : {Case{1, {true, true, true, true, true}}, Case{5, {true, false, false, false, false}}}) {
        if (c.position != 1) {
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(m_Road->EnterStage({1, 2, 3}));
        ASSERT_TRUE(m_Road->BackFromRace(4, c.position));
        UIMissionStage& stage = *m_Road->Stage();
        ASSERT_TRUE(m_Scene->Lobby().RunUntil([&stage] {
            return OrvexEngine::ScriptBehaviour(stage.panelStageClear).gameObject().activeInHierarchy();
        })) << "no stage clear";
        ASSERT_NO_FATAL_FAILURE(DrawAtlas(stage.atlasMission));
        ASSERT_NO_FATAL_FAILURE(LookAtScreen());
        DrawFrame();
        std::vector<bool> drawn;
        for (int32_t at = 0; at < 5; ++at)
            drawn.push_back(IsDiamond(PixelAt(-120.0f + 60.0f * static_cast<float>(at), 130.0f)));
        EXPECT_EQ(drawn, c.drawn) << "finishing in place " << c.position;
    }
}

} // namespace
} // namespace Game
