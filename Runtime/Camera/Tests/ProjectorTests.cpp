/*
 * Tests Projector on three counts: the queue it registers under in the render manager, the way
 * CheckConsistency repairs its fields, and the extra draws it makes over receivers. The fixture
 * brings up the shader language before a test and holds the added receivers in the renderer scene
 * until teardown. A projector is given its material and then disabled and enabled, because the
 * queue is settled when it joins. The drawing test first culls a camera, then makes it current,
 * and reads the outcome from the render counts of the receivers.
 */
#include "Runtime/Camera/Projector.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class ProjectorTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
    }
    // Undoes SetUp in reverse: receivers leave the scene while they still exist, the base fixture
    // goes while the shader language is still up, and the shader services go last.
    void TearDown() override {
        for (auto& renderer : m_Renderers)
            LeaveRendererScene(*renderer);
        m_Renderers.clear();
        CameraTest::TearDown();
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    Projector& MakeProjector(Material* material) {
        std::string error;
        auto* projector = static_cast<Projector*>(
            MakeObject("projector", Vector3f::zero).ProduceAndAttachComponent(Projector::kClassID, error));
        EXPECT_NE(projector, nullptr) << error;
        // A null material is stored as instance ID 0, the empty reference.
        projector->SetMaterial(PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0));
        // Joins with its material.
        projector->SetEnabled(false);
        // Later material changes do not move a registered projector, so it has to leave and join
        // again after SetMaterial.
        projector->SetEnabled(true);
        return *projector;
    }
    // The fixture owns the renderer through a unique_ptr, so the returned reference stays good
    // when m_Renderers grows. A material listed twice fills two slots.
    TestRenderer& AddReceiver(const Vector3f& centre, int32_t layer, std::vector<Material*> materials) {
        m_Renderers.push_back(std::make_unique<TestRenderer>(centre, 0.5f, layer));
        TestRenderer& renderer = *m_Renderers.back();
        for (Material* material : materials)
            renderer.AddMaterial(PPtr<Material>(material->GetInstanceID()));
        JoinRendererScene(renderer);
        return renderer;
    }
    bool IsRegisteredAt(const Projector& projector, int32_t queue) const {
        return GetRenderManager().HasRenderable(&projector, queue);
    }

    std::vector<std::unique_ptr<TestRenderer>> m_Renderers;
};

TEST_F(ProjectorTest, JoinsAtItsMaterialsQueueWithTheGeometryQueueMovedPastTheOpaques) {
    Material& geometry = MakePassMaterial(1);
    Material& transparent = MakePassMaterial(1);
    transparent.SetCustomRenderQueue(3000);
    Projector& onGeometry = MakeProjector(&geometry);
    EXPECT_EQ(geometry.GetRenderQueue(), 2000);
    // The material's own queue of 2000 becomes 2501 for the projector, and so does a missing
    // material, while 3000 is kept as it is.
    EXPECT_TRUE(IsRegisteredAt(onGeometry, 2501));
    EXPECT_TRUE(IsRegisteredAt(MakeProjector(&transparent), 3000));
    EXPECT_TRUE(IsRegisteredAt(MakeProjector(nullptr), 2501));
    geometry.SetCustomRenderQueue(3100);
    EXPECT_TRUE(IsRegisteredAt(onGeometry, 2501)) << "fixed while it stays";
    // The projector must be taken out of 2501, where it joined, although its material now reports
    // 3100; leaving by the material's present queue would miss the entry.
    onGeometry.SetEnabled(false);
    EXPECT_FALSE(IsRegisteredAt(onGeometry, 2501));
}

TEST_F(ProjectorTest, ConsistencyKeepsThePlanesApartAndTheSizesAwayFromZero) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool orthographic;
        float near, far, fov, aspect, size;
        float expectedNear, expectedFar, expectedFov, expectedAspect, expectedSize;
    };
    // The far plane ends up at least 0.01 from the near one, on the side where it already was: 5
    // and 5 give 5.01, while 5 and 4.995 give 4.99. Field of view, aspect and size are pushed out
    // to 1e-8 but keep their sign, so -1e-9 becomes -1e-8. A NaN falls back to a default before
    // the planes are parted: near NaN with far 0.1 gives 0.1 and then 0.11.
    const Case cases[] = {
        {"perspective at 0", false, 0, 0, 60, 1, 10, 0.01f, 0.02f, 60, 1, 10},
        {"orthographic equal", true, 5, 5, 60, 1, 10, 5, 5.01f, 60, 1, 10},
        {"orthographic reversed", true, 5, 4.995f, 60, 1, 10, 5, 4.99f, 60, 1, 10},
        {"tiny sizes", false, 1, 10, 0, -1e-9f, 1e-9f, 1, 10, 1e-8f, -1e-8f, 1e-8f},
        {"NaN fields", false, nan, nan, nan, nan, nan, 0.1f, 100, 60, 1, 10},
        {"NaN orthographic", true, nan, 0.1f, 60, 1, nan, 0.1f, 0.11f, 60, 1, 10},
    };
    for (const Case& c : cases) {
        Projector& projector = MakeProjector(nullptr);
        projector.SetOrthographic(c.orthographic);
        projector.SetNearClipPlane(c.near);
        projector.SetFarClipPlane(c.far);
        projector.SetFieldOfView(c.fov);
        projector.SetAspectRatio(c.aspect);
        projector.SetOrthographicSize(c.size);
        projector.CheckConsistency();
        EXPECT_FLOAT_EQ(projector.GetNearClipPlane(), c.expectedNear) << c.what;
        EXPECT_FLOAT_EQ(projector.GetFarClipPlane(), c.expectedFar) << c.what;
        EXPECT_FLOAT_EQ(projector.GetFieldOfView(), c.expectedFov) << c.what;
        EXPECT_FLOAT_EQ(projector.GetAspectRatio(), c.expectedAspect) << c.what;
        EXPECT_FLOAT_EQ(projector.GetOrthographicSize(), c.expectedSize) << c.what;
        Material& material = MakePassMaterial(1);
        // Planes that coincide or a size of zero would make the projection divide by zero, so the
        // repaired fields must give finite entries in each case, the one with nothing but NaN
        // included.
        const ProjectorMatrices matrices = projector.CalculateProjectorMatrices(material);
        for (const float value : matrices.textureMatrix.m_Data)
            EXPECT_TRUE(std::isfinite(value)) << c.what;
    }
}

TEST_F(ProjectorTest, ReceiversInItsFrustumAreDrawnAgainPerPassAndSlot) {
    Material& plain = MakePassMaterial(1);
    Material& ignoring = MakePassMaterial(1, true);
    // Two of the three slots take the projection, as the second argument of MakePassMaterial makes
    // a material that projectors skip. With the projector's two passes that makes 2 x 2 = 4 draws.
    TestRenderer& receiver = AddReceiver(Vector3f(0, 0, 10), 0, {&plain, &ignoring, &plain});
    TestRenderer& behind = AddReceiver(Vector3f(0, 0, -10), 0, {&plain});
    TestRenderer& ignoredLayer = AddReceiver(Vector3f(1, 0, 10), 4, {&plain});
    Projector& projector = MakeProjector(&MakePassMaterial(2));
    // The mask holds one bit per layer, so this leaves out layer 4, where ignoredLayer stands.
    // That receiver is in the camera's cull results, so it is the projector that has to reject it.
    projector.SetIgnoreLayers(1u << 4);
    Camera& camera = MakeCamera("eye");
    CullResults results;
    camera.Cull(results);
    ASSERT_EQ(results.visibleNodes.size(), 2u) << "the camera sees the receiver and the ignored layer";
    GetRenderManager().SetCurrentCamera(&camera);
    // View and world get values other than the identity, so that a projector leaving its own
    // matrices on the device would show in the comparisons after the draw.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(3, 4, 5));
    m_Device->SetViewMatrix(view);
    Matrix4x4f world;
    world.SetScale(Vector3f(2, 2, 2));
    m_Device->SetWorldMatrix(world);

    projector.RenderRenderable(results);
    EXPECT_EQ(receiver.GetRenderCount(), 4) << "two passes, the ignoring slot left out";
    EXPECT_EQ(behind.GetRenderCount(), 0);
    EXPECT_EQ(ignoredLayer.GetRenderCount(), 0);
    // Compared byte for byte: the old matrices must come back exactly, not merely within rounding.
    EXPECT_EQ(std::memcmp(m_Device->GetViewMatrix().m_Data, view.m_Data, sizeof view.m_Data), 0);
    EXPECT_EQ(std::memcmp(m_Device->GetWorldMatrix().m_Data, world.m_Data, sizeof world.m_Data), 0);

    // Render counts add up over the whole test, so a count that stays at 4 means that this call
    // drew nothing.
    results.replacementShader = plain.GetShader();
    projector.RenderRenderable(results);
    EXPECT_EQ(receiver.GetRenderCount(), 4) << "a replacement shader draws no projection";
    results.replacementShader = nullptr;
    // Clears the bit of layer 0. The cull results are still the earlier ones and list the
    // receiver, so the missing draw comes from the projector's layer and not from a receiver that
    // was culled.
    camera.SetCullingMask(~1u);
    projector.RenderRenderable(results);
    EXPECT_EQ(receiver.GetRenderCount(), 4) << "the camera does not see the projector's layer";
}

} // namespace
} // namespace Orvex
