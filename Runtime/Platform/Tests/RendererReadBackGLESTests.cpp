// Lines, trails and sprites, alone and batched, drawn by their renderers through the OpenGL ES 2.0 device's dynamic
// buffer on the real driver, and a cloth from its renderer's own buffer; the pixels read back.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Platform/Tests/DriverBufferDevice.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/LineRenderer.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Renderers/TrailRenderer.h"
#include "Runtime/Shaders/ShaderCameraServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace {

constexpr GLESTestPixel kReadBackWhite = {255, 255, 255, 255};
constexpr GLESTestPixel kReadBackBackground = {0, 0, 0, 255};

// The camera at the world's origin: camera space is world space.
class OriginCameraServices : public ShaderLang::ShaderCameraServices {
public:
    bool GetCurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld) override {
        worldToCamera.SetIdentity();
        cameraToWorld.SetIdentity();
        return true;
    }
};

// The pass-through program draws the camera-space positions as clip coordinates, so a point at
// (x, y, 0.5) lands at clip (x, y) in the 8 x 8 target: pixel i covers clip -1 + i / 4 onwards.
class RendererReadBackGLESTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        m_Program = StartColorPassThroughDrawing();
        ASSERT_NE(m_Program, 0u);
        m_Device.reset();
        m_Device = std::make_unique<DriverBufferDevice<MeshTestDevice>>();
        InstallModuleInterface<ShaderLang::ShaderCameraServices>(&m_Camera);
        SetManagerInContext(kTimeManagerSlot, &m_Time);
        m_Bindings.Bind(kShaderChannelVertex, 1);
        m_Bindings.Bind(kShaderChannelColor, 2);
    }
    void TearDown() override {
        SetManagerInContext(kTimeManagerSlot, nullptr);
        InstallModuleInterface<ShaderLang::ShaderCameraServices>(nullptr);
        for (Sprite* sprite : m_Sprites)
            DestroySingleObject(sprite);
        RendererTest::TearDown();
        GL().useProgram(0);
        GL().deleteProgram(m_Program);
    }

    template <class T>
    T& Add(GameObject& object) {
        std::string error;
        return *static_cast<T*>(object.ProduceAndAttachComponent(T::kClassID, error));
    }

    // Pixels inside [left, right] x [bottom, top] show the colour, those just outside the background.
    static void ExpectRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top, const GLESTestPixel& color) {
        for (int32_t y = 0; y < kGLES2TestTargetSize; ++y)
            for (int32_t x = 0; x < kGLES2TestTargetSize; ++x) {
                const bool inside = x >= left && x <= right && y >= bottom && y <= top;
                EXPECT_EQ(ReadFramebufferPixel(x, y), inside ? color : kReadBackBackground) << x << ", " << y;
            }
    }

    // A unit square at depth 0.5 of two triangles.
    Sprite& MakeSquareSprite() {
        auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Sprites.push_back(sprite);
        SpriteRenderData& data = sprite->GetRenderData();
        data.vertices = {{{0, 0, 0.5f}, {0, 0}}, {{1, 0, 0.5f}, {1, 0}}, {{0, 1, 0.5f}, {0, 1}}, {{1, 1, 0.5f}, {1, 1}}};
        data.indices = {0, 1, 2, 2, 1, 3};
        return *sprite;
    }

    SpriteRenderer& MakeSpriteRenderer(Sprite& sprite, const Vector3f& position, const ColorRGBAf& tint) {
        SpriteRenderer& renderer = Add<SpriteRenderer>(MakeObject(position));
        renderer.SetSprite(PPtr<Sprite>(sprite.GetInstanceID()));
        renderer.SetColor(tint);
        return renderer;
    }

    OriginCameraServices m_Camera;
    TimeManager m_Time{kMemManager, kCreateObjectDefault};
    uint32_t m_Program = 0;
    VertexChannelBindings m_Bindings;
    std::vector<Sprite*> m_Sprites;
};

TEST_F(RendererReadBackGLESTest, ALineDrawsAsARibbonOfItsWidth) {
    LineRenderer& line = Add<LineRenderer>(MakeObject());
    line.GetParameters().startWidth = line.GetParameters().endWidth = 0.5f;
    line.SetPositions({Vector3f(-0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f)});
    line.Render(0, m_Bindings);
    // Clip x from -0.5 to 0.5, y from -0.25 to 0.25.
    ExpectRectangle(2, 3, 5, 4, kReadBackWhite);
}

TEST_F(RendererReadBackGLESTest, ATrailDrawsAsARibbonBehindItsObject) {
    GameObject& object = MakeObject(Vector3f(-0.5f, 0, 0.5f));
    TrailRenderer& trail = Add<TrailRenderer>(object);
    trail.SetWidths(0.5f, 0.5f);
    m_Time.SetTime(1.0);
    trail.UpdateSceneMembership();
    object.GetTransformComponent()->SetPosition(Vector3f(0.5f, 0, 0.5f));
    trail.UpdateSceneMembership();
    ASSERT_EQ(trail.GetPointCount(), 2u);
    trail.Render(0, m_Bindings);
    // The newest point first; the colours fade from white towards transparent white at the end.
    for (int32_t x = 2; x <= 5; ++x)
        for (int32_t y = 3; y <= 4; ++y)
            EXPECT_NE(ReadFramebufferPixel(x, y), kReadBackBackground) << x << ", " << y;
    for (int32_t x = 0; x < kGLES2TestTargetSize; ++x) {
        EXPECT_EQ(ReadFramebufferPixel(x, 2), kReadBackBackground) << x;
        EXPECT_EQ(ReadFramebufferPixel(x, 5), kReadBackBackground) << x;
    }
    EXPECT_EQ(ReadFramebufferPixel(1, 3), kReadBackBackground);
    EXPECT_EQ(ReadFramebufferPixel(6, 4), kReadBackBackground);
}

TEST_F(RendererReadBackGLESTest, ASpriteDrawsItsSquareInItsTintAloneAndBatched) {
    Sprite& sprite = MakeSquareSprite();
    SpriteRenderer& green = MakeSpriteRenderer(sprite, Vector3f::zero, ColorRGBAf(0, 1, 0, 1));
    green.Render(0, m_Bindings);
    // The unit square covers clip 0 to 1 both ways.
    ExpectRectangle(4, 4, 7, 7, {0, 255, 0, 255});

    // One chunk, each square moved by its own world matrix.
    ClearGLES2TestTarget();
    SpriteRenderer& red = MakeSpriteRenderer(sprite, Vector3f(-1, -1, 0), ColorRGBAf(1, 0, 0, 1));
    const BatchInstance batch[2] = {{red.GetUpdatedTransformInfo().worldMatrix, &red, 0, 0},
                                    {green.GetUpdatedTransformInfo().worldMatrix, &green, 0, 0}};
    SpriteRenderer::RenderBatch(batch, 2, m_Bindings);
    EXPECT_EQ(ReadFramebufferPixel(1, 1), (GLESTestPixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadFramebufferPixel(6, 6), (GLESTestPixel{0, 255, 0, 255}));
    EXPECT_EQ(ReadFramebufferPixel(1, 6), kReadBackBackground);
    EXPECT_EQ(ReadFramebufferPixel(6, 1), kReadBackBackground);
}

// Vertex buffers of the driver, as the cloth renderer makes its own.
class DriverVBODevice : public DriverBufferDevice<MeshTestDevice> {
public:
    VBO* CreateVBO() override { return new GLES2VBO(*this); }
    void DeleteVBO(VBO* buffer) override { delete buffer; }
};

// Physics up for the cloth, whose classes join the registry before the renderers' test classes
// make it.
class ClothReadBackGLESTest : public RendererReadBackGLESTest {
protected:
    void SetUp() override {
        RegisterClothClassCallbacks();
        RegisterInteractiveClothClassCallbacks();
        RegisterClothRendererClassCallbacks();
        RendererReadBackGLESTest::SetUp();
        m_Device.reset();
        m_Device = std::make_unique<DriverVBODevice>();
        InitializePhysics();
    }
    void TearDown() override {
        RendererReadBackGLESTest::TearDown();
        CleanupPhysics();
    }
};

// A unit square of a mesh without colours at depth 0.5, as a free cloth before its first step.
TEST_F(ClothReadBackGLESTest, AClothWithoutColoursDrawsItsSheetOpaqueWhite) {
    Mesh& mesh = *m_Meshes.emplace_back(MakeMesh());
    mesh.SetVertices({{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}});
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, -1));
    mesh.SetNormals(normals.data(), normals.size());
    mesh.SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
    GameObject& object = MakeObject();
    auto& cloth = Add<InteractiveCloth>(object);
    cloth.SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    // The object is active already: loading again makes the cloth of the mesh.
    cloth.OnLoaded(kAwakeFromCode);
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    ClothRenderer& renderer = Add<ClothRenderer>(object);
    renderer.Render(0, m_Bindings);
    EXPECT_EQ(renderer.GetUploadedChannels(), 1u | 4u);
    // Clip x and y from -0.5 to 0.5.
    ExpectRectangle(2, 2, 5, 5, kReadBackWhite);
}

} // namespace
} // namespace Orvex
