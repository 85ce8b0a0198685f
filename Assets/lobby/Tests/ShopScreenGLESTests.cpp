// Assets/lobby/Tests/ShopScreenGLESTests.cpp
// The gem shop as a player sees it over the lobby, drawn by the OpenGL ES device on Mesa: its
// ground, rows and close button over the lobby's panels and inside the lobby's screen.
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/shop/ShopUIManager.h"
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

class ShopScreenGLES : public Orvex::GLES2ScreenTest {
protected:
    static constexpr int32_t kSize = 512;
    // The lobby's whole screen, 1024 units wide, in the window.
    static constexpr float kUnitsPerPixel = 2.0f;

    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame.emplace(kSize);
        m_Shader.emplace();
        m_Lobby.emplace();
    }
    void TearDown() override {
        // The rows and the panels' draw calls stand under objects the built content frees one by one.
        if (const OrvexEngine::GameObject panel = m_Lobby->Find("Panel-Shop"))
            if (ShopUIManager* shop = panel.GetComponent<ShopUIManager>())
                for (const OrvexEngine::GameObject& row : shop->Rows())
                    OrvexEngine::Object::DestroyImmediate(row);
        if (const OrvexEngine::GameObject root = m_Lobby->Find("UI Root"))
            ReleaseDrawCalls(root.transform());
        if (m_Camera != nullptr)
            Orvex::DestroyObjectHighLevel(m_Camera, true);
        UIFontGlyphSource::ForgetAll();
        do
            Orvex::ManagedHeap::Collect();
        while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
        m_Lobby.reset();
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
    // The atlas under the object drawn with the kit's shader for this device.
    void DrawAtlasOf(const OrvexEngine::GameObject& holder) {
        const OrvexEngine::GameObject object = UITools::FindChild(holder, "Atlas");
        UIAtlas* atlas = object ? object.GetComponent<UIAtlas>() : nullptr;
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
        m_Lobby->RunFrames(1);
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
    std::optional<LobbyScene> m_Lobby;
    Orvex::GameObject* m_Camera = nullptr;
};

// The layout's colours over the atlas's white.
constexpr Orvex::GLESTestPixel kGround{226, 230, 238, 255};
constexpr Orvex::GLESTestPixel kButton{240, 150, 40, 255};
constexpr Orvex::GLESTestPixel kFigure{115, 140, 184, 255};

void ExpectColour(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected, const char* what) {
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 3)
            << what << " channel " << channel << ": " << int(pixel[channel]) << " for " << int(expected[channel]);
}

TEST_F(ShopScreenGLES, GemShopRowsAndCloseButtonDrawOverTheLobbyInsideTheScreen) {
    LobbyScene& lobby = *m_Lobby;
    // Two plain products: the shop lists two rows.
    for (const auto& [productNo, price] : {std::pair{int16_t(20), u"1,100"}, std::pair{int16_t(30), u"2,200"}})
        lobby.Peer().Items().SetShopProduct(314, productNo, {{513, 500}, {515, 100}},
                                            {{520, price}, {521, u"gems.a"}, {525, u"Gems"}});
    lobby.Start();
    ASSERT_TRUE(lobby.RunUntil([&] { return lobby.Screen() != nullptr && lobby.Screen()->enableClick; }));
    const OrvexEngine::GameObject main = OrvexEngine::ScriptBehaviour(lobby.Screen()).gameObject();
    for (const OrvexEngine::GameObject& holder : {main, lobby.Find("Panel-Shop"), lobby.Find("Panel-Popup")})
        ASSERT_NO_FATAL_FAILURE(DrawAtlasOf(holder));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    ExpectColour(PixelAt(330, -60), kFigure, "the lobby's operator before the shop");
    ExpectColour(PixelAt(340, 285), kGround, "the lobby's ground before the shop");

    ShopUIManager& shop = *lobby.Find("Panel-Shop").GetComponent<ShopUIManager>();
    ASSERT_TRUE(LobbyScene::Click(main, "PanelTop/Button_gem"));
    ASSERT_TRUE(lobby.RunUntil([&] { return shop.isOpenShop && shop.Rows().size() == 2 && shop.IsEnabled(); }));
    DrawFrame();
    ExpectColour(PixelAt(330, -60), kGround, "the shop's ground over the operator");
    ExpectColour(PixelAt(340, 285), kButton, "the shop's close button");
    // The first row, its top 6 below the table's at 200, spans the ground's middle.
    for (float x : {-400.0f, 0.0f, 400.0f})
        ExpectColour(PixelAt(x, 120), kButton, "the first row's button");
}

} // namespace
} // namespace Game
