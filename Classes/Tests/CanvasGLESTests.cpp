// Canvases drawn on the real ES 2.0 device on Mesa from the player loop's canvas hooks, with the
// UI's default material over the "UI/Default" the content builder writes into the built-in
// resources: each canvas's renderers arrive as one batched mesh, overlay canvases draw in the order
// of their sorting orders, and world and camera canvases are drawn by the cameras.
#include "Classes/Orvex/GLESDeviceContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasClasses.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

ORVEX_DECLARE_CLASS(Camera)

namespace {

constexpr int32_t kCanvasScreen = 64;

void RegisterCanvasGLESClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterCameraClassCallbacks();
        UI::RegisterCanvasClasses();
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

class CanvasGLES : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        RegisterCanvasGLESClasses();
        SetUpScreen(kCanvasScreen);
        // As the shell hands its display over: cameras render into the main back buffer.
        SetMainBackBufferGLES(m_BackColor, nullptr);
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        TextureImageServices::Install();
        // The render manager is the render loop, so that cameras draw into the same screen.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kCanvasScreen, kCanvasScreen});
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        SetPersistentManager(&m_Persistent);
        m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
        InitializeBuiltinResources();
        m_Material = UI::GetDefaultUIMaterial();
        ASSERT_NE(m_Material, nullptr);
        m_Shader = m_Material->GetShader();
        ASSERT_STREQ(m_Shader->GetName(), "UI/Default");
        m_White = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemTexture);
        ASSERT_TRUE(m_White->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        std::memset(m_White->GetRawImageData(), 255, 4 * 4 * 4);
        m_White->Apply(false, false);
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    }

    void TearDown() override {
        GetRendererScene().ClearIntermediateRenderers();
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
        GetRenderManager().SetCurrentCamera(nullptr);
        GetRenderManager().SetWindowRect(Rectf{});
        UI::ReleaseDefaultUIMaterials();
        DestroySingleObject(m_White);
        // The built-in shaders loaded on the way go too.
        Shader* error = Shader::GetErrorShader();
        Shader::SetErrorShader(nullptr);
        for (Shader* shader : {m_Shader, error})
            if (shader != nullptr)
                DestroySingleObject(shader);
        // The next case's built-in table takes the instance IDs of its own persistent manager.
        DestroyLoadedBuiltinResources();
        SetPersistentManager(nullptr);
        InstallModuleInterface<RenderLoopServices>(nullptr);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        TearDownScreen();
    }

    GameObject& MakeUIObject(const char* name, Transform* parent) {
        auto* gameObject =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        if (parent == nullptr)
            m_Objects.push_back(gameObject);
        std::string error;
        gameObject->ProduceAndAttachComponent(UI::RectTransform::kClassID, error);
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent, 0);
        return *gameObject;
    }

    UI::Canvas& MakeCanvas(const char* name, int32_t mode, Camera* camera = nullptr) {
        GameObject& gameObject = MakeUIObject(name, nullptr);
        std::string error;
        auto* canvas = static_cast<UI::Canvas*>(gameObject.ProduceAndAttachComponent(UI::Canvas::kClassID, error));
        canvas->SetRenderMode(mode);
        canvas->SetCamera(camera);
        gameObject.Activate();
        return *canvas;
    }

    UI::Canvas& MakeOverlay(const char* name, int16_t order) {
        UI::Canvas& canvas = MakeCanvas(name, UI::Canvas::kScreenSpaceOverlay);
        canvas.SetSortingOrder(order);
        return canvas;
    }

    // Looking down +z from z = -10; orthographic cameras see one unit a pixel.
    Camera& MakeCamera(bool orthographic) {
        auto* gameObject =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(gameObject);
        std::string error;
        gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
        gameObject->GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
        auto* camera = static_cast<Camera*>(gameObject->ProduceAndAttachComponent(Camera::kClassID, error));
        camera->SetClearFlags(Camera::kClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(kCanvasScreen / 2.0f);
        camera->SetFar(200.0f);
        gameObject->Activate();
        return *camera;
    }

    // A square of the colour whose lower left corner sits at (x, y) from the canvas's centre.
    UI::CanvasRenderer& AddSquare(UI::Canvas& canvas, float x, float y, float size, const ColorRGBAf& color) {
        GameObject& gameObject = MakeUIObject("square", canvas.GetGameObject()->GetTransformComponent());
        std::string error;
        auto* renderer = static_cast<UI::CanvasRenderer*>(
            gameObject.ProduceAndAttachComponent(UI::CanvasRenderer::kClassID, error));
        gameObject.Activate();
        std::vector<UIVertex> quad(4);
        const float xs[4] = {x, x, x + size, x + size}, ys[4] = {y, y + size, y + size, y};
        for (int i = 0; i < 4; ++i) {
            quad[i].position = {xs[i], ys[i], 0.0f};
            quad[i].color = {255, 255, 255, 255};
        }
        renderer->SetVertices(quad.data(), 4);
        renderer->SetMaterial(m_Material->GetInstanceID(), m_White->GetInstanceID());
        renderer->SetColor(color);
        return *renderer;
    }

    // The player loop's early hook fits the roots to the screen; its render step draws the overlays.
    static void RunCanvasHooks() {
        const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
        CallPlayerLoopHook(hooks.canvasFitRootCanvases);
        CallPlayerLoopHook(hooks.canvasRenderOverlay);
    }

    UI::Canvas& MakeCameraCanvas(Camera& camera, float planeDistance) {
        UI::Canvas& canvas = MakeCanvas("camera", UI::Canvas::kScreenSpaceCamera, &camera);
        canvas.SetPlaneDistance(planeDistance);
        return canvas;
    }

    // A frame's canvas steps round the cameras, as the player loop runs them.
    static void RenderFrameThroughCameras() {
        const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
        CallPlayerLoopHook(hooks.canvasFitRootCanvases);
        CallPlayerLoopHook(hooks.canvasPlaceCameraCanvases);
        CallPlayerLoopHook(hooks.canvasWillRender);
        CallPlayerLoopHook(hooks.canvasPrepareWorldSpace);
        CallPlayerLoopHook(hooks.canvasPrepareCameraSpace);
        GetRenderManager().UpdateAllRenderers();
        GetRenderManager().RenderCameras();
        CallPlayerLoopHook(hooks.canvasRenderOverlay);
        GetRendererScene().ClearIntermediateRenderers();
    }

    PathNamePersistentManager m_Persistent;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    Texture2D* m_White = nullptr;
    std::vector<Object*> m_Objects;
};

// An untagged pass with lighting on, yellow, then a vertex-lit pass, blue.
constexpr const char* kLitPassesShader = R"(Shader "Test/LitPasses" {
  SubShader {
    Pass {
      Lighting On
      Cull Off ZTest Always
      Program "vp" { SubProgram { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0); }
#endif
" } }
    }
    Pass {
      Tags { "LightMode" = "Vertex" }
      Cull Off ZTest Always
      Color (0,0,1,1)
    }
  }
})";

constexpr GLESTestPixel kBlack = {0, 0, 0, 255};
constexpr GLESTestPixel kRed = {255, 0, 0, 255};
constexpr GLESTestPixel kGreen = {0, 255, 0, 255};
constexpr GLESTestPixel kBlue = {0, 0, 255, 255};
constexpr GLESTestPixel kYellow = {255, 255, 0, 255};

TEST_F(CanvasGLES, OverlayCanvasesDrawInTheOrderOfTheirSortingOrders) {
    // Added first but sorted later: the green canvas of order 5 covers the red one of order 1.
    UI::Canvas& five = MakeOverlay("five", 5);
    UI::Canvas& one = MakeOverlay("one", 1);
    AddSquare(five, 0.0f, 0.0f, 24.0f, ColorRGBAf(0, 1, 0, 1));
    AddSquare(one, -16.0f, -16.0f, 24.0f, ColorRGBAf(1, 0, 0, 1));
    RunCanvasHooks();
    // The canvases' centres are the screen's (32, 32).
    EXPECT_EQ(ReadFramebufferPixel(20, 20), kRed);
    EXPECT_EQ(ReadFramebufferPixel(36, 36), kGreen) << "where both squares lie";
    EXPECT_EQ(ReadFramebufferPixel(50, 50), kGreen);
    EXPECT_EQ(ReadFramebufferPixel(10, 50), kBlack);
    EXPECT_EQ(ReadFramebufferPixel(60, 4), kBlack);
}

// The overlay draws the passes no light mode names, lit or not, and none tagged for a light: the
// untagged lit pass used to count as vertex-lit and was skipped.
TEST_F(CanvasGLES, AnOverlayDrawsAnUntaggedLitPassAndSkipsAVertexLitOne) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(shader);
    ASSERT_TRUE(shader->SetScript(kLitPassesShader));
    Material* material = Material::CreateMaterial(*shader, 0);
    ASSERT_NE(material, nullptr);
    m_Objects.push_back(material);
    UI::Canvas& canvas = MakeOverlay("lit", 0);
    AddSquare(canvas, -8.0f, -8.0f, 16.0f, ColorRGBAf(1, 1, 1, 1))
        .SetMaterial(material->GetInstanceID(), m_White->GetInstanceID());
    RunCanvasHooks();
    EXPECT_EQ(ReadFramebufferPixel(32, 32), kYellow);
    EXPECT_EQ(ReadFramebufferPixel(4, 4), kBlack);
}

TEST_F(CanvasGLES, ACanvasDrawsItsRenderersInHierarchyOrderFromOneBatchedMesh) {
    UI::Canvas& canvas = MakeOverlay("canvas", 0);
    AddSquare(canvas, -20.0f, -20.0f, 20.0f, ColorRGBAf(0, 0, 1, 1));
    UI::CanvasRenderer& middle = AddSquare(canvas, -10.0f, -10.0f, 20.0f, ColorRGBAf(1, 0, 0, 1));
    AddSquare(canvas, 12.0f, 12.0f, 8.0f, ColorRGBAf(0, 0, 1, 1));
    RunCanvasHooks();
    const CanvasMeshBatch& batch = canvas.GetBatchMap().at(0);
    ASSERT_NE(batch.batchMesh, nullptr);
    EXPECT_EQ(batch.batchMesh->GetVertexCount(), 12u);
    EXPECT_EQ(ReadFramebufferPixel(14, 14), kBlue);
    EXPECT_EQ(ReadFramebufferPixel(25, 25), kRed) << "the later square over the earlier";
    EXPECT_EQ(ReadFramebufferPixel(48, 48), kBlue);
    EXPECT_EQ(ReadFramebufferPixel(40, 20), kBlack);

    // A change to one renderer redraws from the rebuilt batch.
    middle.SetColor(ColorRGBAf(0, 1, 0, 1));
    RunCanvasHooks();
    EXPECT_EQ(ReadFramebufferPixel(25, 25), kGreen);
    EXPECT_EQ(ReadFramebufferPixel(14, 14), kBlue);
}

TEST_F(CanvasGLES, AWorldCanvasIsDrawnByTheCameraWhereItStandsInTheWorld) {
    MakeCamera(true);
    UI::Canvas& world = MakeCanvas("world", UI::Canvas::kWorldSpace);
    world.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(-16.0f, 8.0f, 0.0f));
    AddSquare(world, 0.0f, 0.0f, 8.0f, ColorRGBAf(0, 1, 0, 1));
    RenderFrameThroughCameras();
    // The world's origin is the screen's centre (32, 32): the square covers x 16..24, y 40..48.
    EXPECT_EQ(ReadFramebufferPixel(20, 44), kGreen);
    EXPECT_EQ(ReadFramebufferPixel(28, 44), kBlack);
    EXPECT_EQ(ReadFramebufferPixel(20, 36), kBlack);

    // Moved in the world, it is drawn where it went in the next frame.
    world.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(8.0f, -16.0f, 0.0f));
    RenderFrameThroughCameras();
    EXPECT_EQ(ReadFramebufferPixel(44, 20), kGreen);
    EXPECT_EQ(ReadFramebufferPixel(20, 44), kBlack);
}

TEST_F(CanvasGLES, ACameraCanvasFillsItsCamerasViewBehindAnOverlay) {
    UI::Canvas& placed = MakeCameraCanvas(MakeCamera(false), 20.0f);
    UI::Canvas& overlay = MakeOverlay("overlay", 0);
    // Canvas units are pixels in either mode: the squares land on the screen as an overlay's would.
    AddSquare(placed, -16.0f, -16.0f, 24.0f, ColorRGBAf(1, 0, 0, 1));
    AddSquare(overlay, 0.0f, 0.0f, 24.0f, ColorRGBAf(0, 0, 1, 1));
    RenderFrameThroughCameras();
    const Vector3f& position = placed.GetGameObject()->GetTransformComponent()->GetPosition();
    EXPECT_FLOAT_EQ(position.z, 10.0f) << "the plane distance in front of the camera";
    EXPECT_EQ(ReadFramebufferPixel(20, 20), kRed);
    EXPECT_EQ(ReadFramebufferPixel(36, 36), kBlue) << "the overlay over the camera's canvas";
    EXPECT_EQ(ReadFramebufferPixel(50, 50), kBlue);
    EXPECT_EQ(ReadFramebufferPixel(10, 50), kBlack);
}

TEST_F(CanvasGLES, ACameraCanvasBehindAWorldCanvasIsHiddenByIt) {
    UI::Canvas& placed = MakeCameraCanvas(MakeCamera(true), 50.0f);
    UI::Canvas& world = MakeCanvas("world", UI::Canvas::kWorldSpace);
    // Both are transparent, drawn back to front: the world canvas stands nearer the camera.
    AddSquare(world, -8.0f, -8.0f, 16.0f, ColorRGBAf(0, 1, 0, 1));
    AddSquare(placed, -20.0f, -20.0f, 40.0f, ColorRGBAf(1, 0, 0, 1));
    RenderFrameThroughCameras();
    EXPECT_EQ(ReadFramebufferPixel(32, 32), kGreen);
    EXPECT_EQ(ReadFramebufferPixel(16, 16), kRed);
    EXPECT_EQ(ReadFramebufferPixel(4, 4), kBlack);
}

} // namespace
} // namespace Orvex
