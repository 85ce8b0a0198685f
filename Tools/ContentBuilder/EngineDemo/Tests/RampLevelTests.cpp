// The ramp level, written by the content builder and loaded back through the persistent manager as
// a level file, stepped by the physics manager: the car falls onto the ramp's triangle mesh on the
// convex hull of its "CarCollider" and settles there, its script printing the one collision it
// enters.
#include "Tools/ContentBuilder/EngineDemo/RampLevel.h"

#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex {
namespace RampLevelTests {
namespace {

// The level's objects, by path ID.
enum RampLevelPathID : int32_t {
    kReporterScript = 1,
    kRampMesh,
    kCarMesh,
    kRampObject,
    kCarObject = kRampObject + 2,
    kCarColliderObject = kCarObject + 2,
    kRampCollider = kCarColliderObject + 2,
    kCarBody,
    kCarReporter,
    kCarCollider,
    kLevelObjectCount = kCarCollider,
};

constexpr int32_t kSteps = 250;

class RampLevelTest : public PlayedLevelTest {
protected:
    RampLevelTest() : PlayedLevelTest(kLevelObjectCount) {}
    ~RampLevelTest() override {
        for (RampLevelPathID pathID : {kRampObject, kCarObject})
            DestroyObjectHighLevel(Find(pathID), true);
        for (RampLevelPathID pathID : {kRampMesh, kCarMesh, kReporterScript})
            DestroySingleObject(Find(pathID));
    }
};

TEST_F(RampLevelTest, TheCarFallsOntoTheMeshRampOnItsConvexColliderAndSettles) {
    ASSERT_TRUE(WriteRampLevel(GetLevelPath()));
    Load();
    auto* body = dynamic_cast<Rigidbody*>(Find(kCarBody));
    auto* car = dynamic_cast<MeshCollider*>(Find(kCarCollider));
    auto* ramp = dynamic_cast<MeshCollider*>(Find(kRampCollider));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(car != nullptr && ramp != nullptr);
    ASSERT_NE(car->GetShape(), nullptr);
    ASSERT_NE(ramp->GetShape(), nullptr);
    EXPECT_EQ(car->GetShape()->getType(), Kit::kShapeConvex);
    EXPECT_EQ(ramp->GetShape()->getType(), Kit::kShapeMesh);
    EXPECT_EQ(car->GetAttachedRigidbody(), body);
    // Cooked on the loading thread as the meshes' usage flags ask, and shared by the colliders.
    EXPECT_TRUE(car->UsesSharedKitMesh() && ramp->UsesSharedKitMesh());
    auto* rampMesh = dynamic_cast<Mesh*>(Find(kRampMesh));
    ASSERT_NE(rampMesh, nullptr);
    EXPECT_FALSE(rampMesh->GetCollisionData().HasPendingStreams());
    EXPECT_EQ(ramp->GetShape()->getTriangleMesh(), rampMesh->GetSharedTriangleCollisionMesh());

    ConsoleCapture console;
    Step(kSteps);
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Ramp\n");
    // Resting on the ramp's middle: the hull's half height above the ramp, tilted by its slope.
    const Vector3f position = body->GetPosition();
    EXPECT_NEAR(position.y, kRampCentreHeight + kCarHalfHeight, 0.1f);
    EXPECT_NEAR(position.z, 0, 0.3f);
    EXPECT_NEAR(position.x, kRampOffsetX, 0.3f);
    EXPECT_LT(Magnitude(body->GetVelocity()), 0.05f);
}

} // namespace
} // namespace RampLevelTests
} // namespace Orvex
