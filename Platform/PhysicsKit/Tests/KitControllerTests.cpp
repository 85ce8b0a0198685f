/*
 * Moves capsule controllers through a small static world and checks where they stop and what they
 * report. The fixture lays a floor, makes controllers through a manager and hands each the same
 * hit list. A move takes effect at once, so positions, flags, hits and raycasts are read straight
 * after it and the scene is never simulated.
 */
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCapsuleController.h"
#include "Platform/PhysicsKit/KitControllerManager.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace Orvex::Kit {
namespace {

struct ControllerTestAllocator : UserAllocator {
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

struct ControllerTestErrors : UserOutputStream {
    // Messages are dropped: refusals are seen here by the null pointer that comes back.
    void reportError(int32_t, const char*, const char*, int) override {}
    bool reportAssertViolation(const char*, const char*, int) override { return true; }
    void print(const char*) override {}
};

// Shapes and other controllers arrive by separate callbacks and are kept apart. Neither list is
// cleared within a test, so a size counts the hits of all moves so far.
struct HitList : UserControllerHitReport {
    uint32_t onShapeHit(const ControllerShapeHit& hit) override {
        shapes.push_back(hit.shape);
        return 0;
    }
    uint32_t onControllerHit(const ControllersHit& hit) override {
        controllers.push_back(hit.other);
        return 0;
    }
    std::vector<Shape*> shapes;
    std::vector<CapsuleController*> controllers;
};

ControllerTestAllocator g_ControllerAllocator;
ControllerTestErrors g_ControllerErrors;

// A capsule of radius 0.3 and height 1.4 (2 overall) with skin 0.08 on a floor whose top is y 0.
class KitController : public testing::Test {
protected:
    void SetUp() override {
        sdk = Sdk::create(kSdkVersion, &g_ControllerAllocator, &g_ControllerErrors, SdkDesc{});
        ASSERT_NE(sdk, nullptr);
        scene = sdk->createScene(SceneDesc{});
        manager = CreateControllerManager(g_ControllerAllocator);
        floor = Box({0, -0.5f, 0}, {20, 0.5f, 20});
    }
    // The manager goes before the SDK, while the scene holding its controllers' actors still
    // exists.
    void TearDown() override {
        ReleaseControllerManager(manager);
        sdk->release();
    }

    // Takes half extents and adds no body, so the box is static. The floor, centred at -0.5 with
    // half height 0.5, has its top at 0. The shape is returned because hits name shapes.
    Shape* Box(const Vec3& centre, const Vec3& half) {
        ShapeDesc box = ShapeDesc::box();
        box.dimensions = half;
        ActorDesc desc;
        desc.globalPose.t = centre;
        desc.shapes.push_back(box);
        return scene->createActor(desc)->getShape(0);
    }
    // Half the height plus the radius, 0.7 + 0.3, puts the centre 1 above the capsule's foot, and
    // the skin adds 0.08. Sideways the controller keeps 0.3 + 0.08 = 0.38 from a wall.
    CapsuleController* Make(double x, double y, double z) {
        CapsuleControllerDesc desc;
        desc.position = {x, y, z};
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.skinWidth = 0.08f;
        desc.stepOffset = 0.3f;
        desc.slopeLimit = 0.70710677f;
        desc.callback = &hits;
        return manager->createController(*scene, desc);
    }
    // The flags come back through a reference, cleared first; the mask of all ones leaves no group
    // out.
    static uint32_t Move(CapsuleController& controller, const Vec3& d) {
        uint32_t flags = 0;
        controller.move(d, 0xFFFFFFFF, 0, flags, 1);
        return flags;
    }

    Sdk* sdk = nullptr;
    Scene* scene = nullptr;
    ControllerManager* manager = nullptr;
    Shape* floor = nullptr;
    HitList hits;
};

// Standing on the floor, the centre is half the capsule and the skin above it.
constexpr double kStandingHeight = 1.0 + 0.08;

TEST_F(KitController, RefusesANegativeStepOffsetOrSkin) {
    CapsuleControllerDesc desc;
    desc.radius = 0.3f;
    desc.height = 1.4f;
    desc.stepOffset = -0.1f;
    EXPECT_EQ(manager->createController(*scene, desc), nullptr);
    // Repaired before the skin is spoiled, so the second refusal can only come from the skin.
    desc.stepOffset = 0.3f;
    desc.skinWidth = -0.01f;
    EXPECT_EQ(manager->createController(*scene, desc), nullptr);
    EXPECT_EQ(manager->getNbControllers(), 0u);
}

TEST_F(KitController, LandsOnTheFloorAndSaysItTouchedBelow) {
    CapsuleController* controller = Make(0, 3, 0);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Move(*controller, {0, -1, 0}), 0u) << "still in the air";
    EXPECT_NEAR(controller->getFilteredPosition().y, 2.0, 1e-5);
    // Five down from y 2 would end at -3; the floor stops the centre at 1.08 instead.
    EXPECT_EQ(Move(*controller, {0, -5, 0}), uint32_t(kControllerCollisionDown));
    EXPECT_NEAR(controller->getFilteredPosition().y, kStandingHeight, 0.01);
    // One hit in total, so the first move, which ended in the air, reported none.
    ASSERT_EQ(hits.shapes.size(), 1u);
    EXPECT_EQ(hits.shapes[0], floor);
}

TEST_F(KitController, SlidesAlongAWall) {
    Box({2, 1, 0}, {0.5f, 1, 5});
    CapsuleController* controller = Make(0, kStandingHeight, 0);
    // The slight downward part keeps the capsule against the floor, so flags may hold the down bit
    // too and the sides bit is tested by mask.
    const uint32_t flags = Move(*controller, {3, -0.01f, 3});
    EXPECT_NE(flags & kControllerCollisionSides, 0u);
    const ExtendedVec3 at = controller->getFilteredPosition();
    // The wall's near face is at 2 - 0.5 = 1.5, and 0.38 short of it is 1.12. The z part of the
    // move is kept almost whole.
    EXPECT_NEAR(at.x, 1.5 - 0.38, 0.02) << "stopped by the wall at its skin";
    EXPECT_GT(at.z, 2.9) << "kept going along it";
}

TEST_F(KitController, ClimbsAStepUpToItsOffsetAndNoHigher) {
    struct Case {
        float step;
        bool climbs;
    };
    // The step offset is 0.3, so 0.25 is climbed and 0.6 is not.
    for (const Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
        // Centred at half its height, the step stands on the floor with its front face at x 1.
        Shape* step = Box({1.5f, c.step / 2, 0}, {0.5f, c.step / 2, 2});
        CapsuleController* controller = Make(0, kStandingHeight, 0);
        // Twenty moves of 0.1 ask for 2 in x; a climber that passes 1.8 has lost hardly anything
        // at the edge.
        for (int i = 0; i < 20; ++i)
            Move(*controller, {0.1f, -0.05f, 0});
        const ExtendedVec3 at = controller->getFilteredPosition();
        if (c.climbs) {
            EXPECT_NEAR(at.y, kStandingHeight + c.step, 0.02) << c.step;
            EXPECT_GT(at.x, 1.8) << "kept going on top " << c.step;
        } else {
            EXPECT_NEAR(at.y, kStandingHeight, 0.02) << c.step;
            EXPECT_LT(at.x, 1.0 - 0.3) << c.step;
        }
        // Both go before the next case, which puts another controller and step in the same places.
        manager->releaseController(*controller);
        scene->releaseActor(step->getActor());
    }
}

TEST_F(KitController, ItsActorIsAKinematicCapsuleThatRaysMeet) {
    CapsuleController* controller = Make(0, kStandingHeight, 0);
    Actor* actor = controller->getActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->readBodyFlag(kBodyKinematic));
    Move(*controller, {0, 0, 5});
    RaycastHit hit;
    // The ray runs along x at z 5, where the controller has just moved, so the actor must already
    // have followed. It meets the side at -0.3: the actor's capsule has the bare radius, without
    // the skin.
    const Shape* shape = scene->raycastClosestShape(Ray{{-5, 1, 5}, {1, 0, 0}}, 10, hit, 0xFFFFFFFF);
    EXPECT_EQ(shape, actor->getShape(0));
    EXPECT_NEAR(hit.worldImpact.x, -0.3f, 1e-3f);
}

TEST_F(KitController, MeetingAnotherControllerIsReportedAsThatController) {
    CapsuleController* walker = Make(0, kStandingHeight, 0);
    CapsuleController* other = Make(2, kStandingHeight, 0);
    Move(*walker, {3, -0.01f, 0});
    // Two capsules of radius 0.3 cannot have centres closer than 0.6, so the walker stops short of
    // 1.4 though it was asked to go to 3.
    EXPECT_LT(walker->getFilteredPosition().x, 2 - 0.6);
    ASSERT_EQ(hits.controllers.size(), 1u);
    EXPECT_EQ(hits.controllers[0], other);
    // The other controller's actor has a shape as well, and it must not be reported a second time
    // through the shape callback.
    for (const Shape* shape : hits.shapes)
        EXPECT_EQ(shape, floor) << "only the floor as a shape";
}

} // namespace
} // namespace Orvex::Kit
