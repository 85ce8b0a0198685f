/*
 * Renders line and trail renderers into a recording dynamic vertex buffer and checks the
 * camera-facing strips, bounds and scene membership that result. The fixture puts a fixed camera
 * and its own clock where the renderers look them up, so widths and ages come out as exact
 * numbers. A line is drawn straight from the points it is given. A trail has to be updated first:
 * a test sets the time or moves the transform, calls UpdateSceneMembership to record or expire
 * points, and then reads the point count or renders.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/CameraFacingStrip.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/LineRenderer.h"
#include "Runtime/Renderers/TrailRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Shaders/ShaderCameraServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A camera above the origin looking down: camera x is world x, camera y world -z, camera z world y.
class TopDownCamera : public ShaderLang::ShaderCameraServices {
public:
    // World y is shifted by -10, so the world origin lands at (0, 0, -10) in camera space and the
    // point (10, 0, 0) at (10, 0, -10).
    bool GetCurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld) override {
        worldToCamera.SetZero();
        worldToCamera.Get(0, 0) = 1;
        worldToCamera.Get(1, 2) = -1;
        worldToCamera.Get(2, 1) = 1;
        worldToCamera.Get(2, 3) = -10;
        worldToCamera.Get(3, 3) = 1;
        // The upper 3x3 part is a pure rotation with determinant 1, so the inverse exists and the
        // result reports success.
        return InvertMatrix4x4Full(worldToCamera, cameraToWorld);
    }
};

// Owns the camera and the clock by value and lends their addresses to global registries for the
// length of one test.
class LineAndTrailRendererTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        InstallModuleInterface<ShaderLang::ShaderCameraServices>(&m_Camera);
        GetManagerContext().m_Managers[kTimeManagerSlot] = &m_Time;
    }
    void TearDown() override {
        // Both registrations are withdrawn before the base fixture is torn down. They point at
        // members of this object, so left in place they would dangle once the test is over.
        GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
        InstallModuleInterface<ShaderLang::ShaderCameraServices>(nullptr);
        RendererTest::TearDown();
    }

    // The component type supplies its own class ID, which is what makes the downcast of the
    // produced component match T.
    template <class T>
    T& Add(GameObject& object) {
        std::string error;
        return *static_cast<T*>(object.ProduceAndAttachComponent(T::kClassID, error));
    }

    // The strip's vertex positions in camera space, as the last chunk holds them.
    std::vector<Vector3f> StripPositions() const {
        // The recorder keeps raw bytes, so the vertex count is the byte size divided by the size
        // of one StripVertex.
        const std::vector<uint8_t>& bytes = m_Device->GetRecordingDynamicVBO().m_Vertices;
        std::vector<Vector3f> positions(bytes.size() / sizeof(StripVertex));
        for (size_t i = 0; i < positions.size(); ++i) {
            StripVertex vertex;
            // Copying the bytes into a local vertex avoids reading a StripVertex through a byte
            // pointer, which the language's aliasing rules do not allow.
            std::memcpy(&vertex, bytes.data() + i * sizeof(StripVertex), sizeof(vertex));
            positions[i] = vertex.position;
        }
        return positions;
    }

    TopDownCamera m_Camera;
    TimeManager m_Time{kMemManager, kCreateObjectDefault};
};

// Two points give four strip vertices, two for each point. The line runs along camera x, so its
// width of one is spread along camera y, and depth stays constant because the ribbon faces the
// camera.
TEST_F(LineAndTrailRendererTest, AWidthOneLineSeenFromAboveIsATenByOneRibbon) {
    LineRenderer& line = Add<LineRenderer>(MakeObject());
    line.SetPositions({Vector3f(0, 0, 0), Vector3f(10, 0, 0)});
    line.Render(0, VertexChannelBindings());
    const std::vector<Vector3f> strip = StripPositions();
    ASSERT_EQ(strip.size(), 4u);
    MinMaxAABB box;
    for (const Vector3f& p : strip)
        box.Encapsulate(p);
    EXPECT_NEAR(box.m_Max.x - box.m_Min.x, 10, 1e-5f);
    EXPECT_NEAR(box.m_Max.y - box.m_Min.y, 1, 1e-5f);
    EXPECT_NEAR(box.m_Max.z - box.m_Min.z, 0, 1e-5f);
    // The bounds ignore the widths.
    EXPECT_EQ(line.GetWorldAABB().m_Extent, Vector3f(5, 0, 0));
}

// One point has no direction to build a ribbon along. The renderer must therefore issue no draw
// and also stay out of the scene, which a handle of -1 stands for.
TEST_F(LineAndTrailRendererTest, ALineOfOnePointIsInvisibleAndDrawsNothing) {
    LineRenderer& line = Add<LineRenderer>(MakeObject());
    line.SetPositions({Vector3f(1, 2, 3)});
    line.OnLoaded(kAwakeFromCode);
    line.Render(0, VertexChannelBindings());
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().m_Draws, 0);
    // Joining the scene waits for the renderer update, so the handle says something about
    // visibility only after the list has been processed.
    Renderer::ProcessUpdateList();
    EXPECT_EQ(line.GetSceneHandle(), -1);
}

// With world space off the points are relative to the object. Their centre (5, 0, 0) plus the
// object's position (0, 0, 5) gives the expected (5, 0, 5).
TEST_F(LineAndTrailRendererTest, ALocalLineMovesWithItsObject) {
    LineRenderer& line = Add<LineRenderer>(MakeObject(Vector3f(0, 0, 5)));
    line.SetUseWorldSpace(false);
    line.SetPositions({Vector3f(0, 0, 0), Vector3f(10, 0, 0)});
    EXPECT_EQ(line.GetWorldAABB().m_Center, Vector3f(5, 0, 5));
}

TEST_F(LineAndTrailRendererTest, ATrailRecordsMovesBeyondItsMinimumDistanceAndForgetsOldPoints) {
    GameObject& object = MakeObject();
    TrailRenderer& trail = Add<TrailRenderer>(object);
    // A lifetime of one second and a start at 10.0 put the expiry limit at exactly 11.0.
    trail.SetTime(1);
    m_Time.SetTime(10.0);
    trail.UpdateSceneMembership();
    EXPECT_EQ(trail.GetPointCount(), 1u) << "a new trail records where it starts";
    Transform& transform = *object.GetTransformComponent();
    transform.SetPosition(Vector3f(0.1f, 0, 0));
    trail.UpdateSceneMembership();
    EXPECT_EQ(trail.GetPointCount(), 1u) << "exactly the minimum distance adds nothing";
    // Distance is measured from the last recorded point, still at x = 0, and not from the previous
    // position. That makes the move 0.1001 and records a point; measured from 0.1 it would be
    // 0.0001 and add nothing.
    transform.SetPosition(Vector3f(0.1001f, 0, 0));
    trail.UpdateSceneMembership();
    EXPECT_EQ(trail.GetPointCount(), 2u);
    trail.Render(0, VertexChannelBindings());
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().m_Draws, 1);
    const std::vector<Vector3f> strip = StripPositions();
    ASSERT_EQ(strip.size(), 4u);

    // Both points were recorded at time 10.0, so they reach an age of exactly 1 together. The
    // limit is exclusive: they survive 11.0 and both go at 11.001. The object has not moved since,
    // and the update that drops them records no new one.
    m_Time.SetTime(11.0);
    trail.UpdateSceneMembership();
    EXPECT_EQ(trail.GetPointCount(), 2u) << "not at exactly its lifetime";
    m_Time.SetTime(11.001);
    trail.UpdateSceneMembership();
    EXPECT_EQ(trail.GetPointCount(), 0u);
}

// The larger width is 2, so the box around the points x = 0 and x = 4 grows by 1 on each side in
// all three axes: from -1 to 5 in x, and from -1 to 1 in y and z.
TEST_F(LineAndTrailRendererTest, ATrailsDrawWidensItsBoundsByHalfTheLargerWidth) {
    GameObject& object = MakeObject();
    TrailRenderer& trail = Add<TrailRenderer>(object);
    trail.SetWidths(2, 0);
    trail.UpdateSceneMembership();
    object.GetTransformComponent()->SetPosition(Vector3f(4, 0, 0));
    trail.UpdateSceneMembership();
    // The box is read after drawing because the widening is part of the draw.
    trail.Render(0, VertexChannelBindings());
    EXPECT_EQ(trail.GetTrailBox().m_Min, Vector3f(-1, -1, -1));
    EXPECT_EQ(trail.GetTrailBox().m_Max, Vector3f(5, 1, 1));
}

// No direct update is made here, so the one recorded point comes from ProcessUpdateList. The trail
// puts itself back while that list is being worked through; the pass has to leave the new entry
// for the next call, or it would never end.
TEST_F(LineAndTrailRendererTest, ATrailQueuesItselfForTheNextRendererUpdate) {
    TrailRenderer& trail = Add<TrailRenderer>(MakeObject());
    Renderer::ProcessUpdateList();
    EXPECT_TRUE(trail.IsInUpdateList()) << "back in the list, for the next frame";
    EXPECT_EQ(trail.GetPointCount(), 1u) << "updated once";
}

} // namespace
} // namespace Orvex
