/*
 * Runs scenes, actors, shapes, materials, reports and rays through short simulations and compares
 * the outcome with values worked out by hand. The KitScene fixture makes a new Sdk and Scene
 * before each of its tests and releases the Sdk afterwards; its helpers create actors from one
 * shape and advance time in fixed steps. Report objects are handed to the scene by address and
 * merely store what they are told, so a test steps first and reads them later. The last test does
 * without the fixture because it checks the creation of the Sdk itself.
 */
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex::Kit {
namespace {

struct AlignedAllocator : UserAllocator {
    // The size is rounded up to a multiple of 16, as aligned_alloc requires; 20 becomes 32.
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

// Errors and failed assertions land in one list, so a test that counts entries sees both.
struct ErrorList : UserOutputStream {
    void reportError(int32_t, const char* message, const char*, int) override {
        errors.emplace_back(message);
    }
    bool reportAssertViolation(const char* message, const char*, int) override {
        errors.emplace_back(message);
        return true;
    }
    void print(const char*) override {}
    std::vector<std::string> errors;
};

// Keeps the statuses in order of arrival, which the checks on the first, second and last entry
// rely on.
struct TriggerList : UserTriggerReport {
    void onTrigger(Shape&, Shape&, uint32_t status) override { statuses.push_back(status); }
    std::vector<uint32_t> statuses;
};

// The two vectors run in parallel: entry i of each comes from the same callback.
struct ContactList : UserContactReport {
    void onContactNotify(ContactPair& pair, uint32_t events) override {
        // The parameter hides the member of the same name, hence the explicit this.
        this->events.push_back(events);
        points.push_back(pair.points.size());
    }
    std::vector<uint32_t> events;
    std::vector<size_t> points;
};

// Shared by all tests here; as a global it outlives each Sdk that allocates through it.
AlignedAllocator g_Allocator;

// Sets the translation alone and leaves the rotation as Mat34 constructs it.
Mat34 At(float x, float y, float z) {
    Mat34 pose;
    pose.t = {x, y, z};
    return pose;
}

class KitScene : public testing::Test {
protected:
    void SetUp() override {
        sdk = Sdk::create(kSdkVersion, &g_Allocator, &errors, SdkDesc{});
        ASSERT_NE(sdk, nullptr);
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        ASSERT_NE(scene, nullptr);
        // With variable timing a simulate call advances by the time it is given, which the
        // hand-worked positions below depend on.
        scene->setTiming(1.0f, 8, kTimeStepVariable);
    }
    // Tests release neither the scene nor what is left in it, so this is the one place of cleanup.
    // It runs before the fixture's members are destroyed, while the ErrorList given to the Sdk
    // still exists.
    void TearDown() override { sdk->release(); }

    // Mass and a unit inertia are set outright, whatever the shape's size; tests that want them to
    // follow the shape call updateMassFromShapes. The descriptor points at the local BodyDesc, so
    // createActor must run before this method returns.
    Actor* Body(const ShapeDesc& shape, const Mat34& pose, float mass = 1) {
        BodyDesc body;
        body.mass = mass;
        body.massSpaceInertia = {1, 1, 1};
        ActorDesc desc;
        desc.globalPose = pose;
        desc.body = &body;
        desc.shapes.push_back(shape);
        return scene->createActor(desc);
    }
    // Leaving the descriptor's body unset is what makes the actor static.
    Actor* Static(const ShapeDesc& shape, const Mat34& pose) {
        ActorDesc desc;
        desc.globalPose = pose;
        desc.shapes.push_back(shape);
        return scene->createActor(desc);
    }
    // Takes half extents: Box(5, 0.5f, 5) at the origin has its top at y = 0.5.
    static ShapeDesc Box(float x, float y, float z) {
        ShapeDesc box = ShapeDesc::box();
        box.dimensions = {x, y, z};
        return box;
    }
    // At the default length, 50 steps make one second.
    void Step(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            scene->simulate(dt);
    }

    ErrorList errors;
    Sdk* sdk = nullptr;
    Scene* scene = nullptr;
};

TEST_F(KitScene, EachStepAdvancesByExactlyTheTimeAsked) {
    ShapeDesc sphere = ShapeDesc::sphere();
    sphere.radius = 0.5f;
    Actor* body = Body(sphere, At(0, 10, 0));
    Step(50);
    // Semi-implicit Euler: y = 10 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->getGlobalPosition().y, 4.9969f, 1e-3f);
}

TEST_F(KitScene, BoxComesToRestOnAStaticBox) {
    Static(Box(5, 0.5f, 5), At(0, 0, 0));
    Actor* body = Body(Box(0.5f, 0.5f, 0.5f), At(0, 3, 0));
    body->updateMassFromShapes(0, 1);
    Step(300);
    // The floor's top at 0.5 plus the box's half height of 0.5.
    EXPECT_NEAR(body->getGlobalPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(body->getLinearVelocity().y, 0.0f, 0.05f);
}

TEST_F(KitScene, GroupsThatDoNotCollidePassThroughEachOther) {
    ShapeDesc floor = Box(5, 0.5f, 5);
    floor.group = 3;
    Static(floor, At(0, 0, 0));
    ShapeDesc falling = Box(0.5f, 0.5f, 0.5f);
    falling.group = 5;
    Actor* body = Body(falling, At(0, 2, 0));
    scene->setGroupCollisionFlag(5, 3, false);
    // Set as (5, 3) and read as (3, 5): the order of the groups must not matter.
    EXPECT_FALSE(scene->getGroupCollisionFlag(3, 5));
    Step(100);
    // Held by the floor the box would stop at 1; falling freely for 2 s it ends near -17.8.
    EXPECT_LT(body->getGlobalPosition().y, -1.0f);
}

TEST_F(KitScene, TriggerReportsEnterStayAndLeave) {
    TriggerList triggers;
    scene->setUserTriggerReport(&triggers);
    ShapeDesc zone = Box(1, 1, 1);
    // Added to the default flags rather than replacing them.
    zone.shapeFlags |= kShapeTriggerFlags;
    Static(zone, At(0, 0, 0));
    ShapeDesc sphere = ShapeDesc::sphere();
    sphere.radius = 0.25f;
    Actor* body = Body(sphere, At(0, 2, 0));
    body->raiseBodyFlag(kBodyDisableGravity);
    body->setLinearVelocity({0, -4, 0});
    // The sphere moves about 0.08 a step and overlaps the zone while its centre is within 1.25 of
    // the origin. It enters after about 10 steps and leaves after about 41, so 60 steps cover the
    // whole passage and end near y = -2.8.
    Step(60);
    ASSERT_GE(triggers.statuses.size(), 3u);
    EXPECT_EQ(triggers.statuses.front(), uint32_t(kTriggerOnEnter));
    EXPECT_EQ(triggers.statuses[1], uint32_t(kTriggerOnStay));
    EXPECT_EQ(triggers.statuses.back(), uint32_t(kTriggerOnLeave));
    // A trigger never pushes.
    EXPECT_LT(body->getGlobalPosition().y, -2.0f);
}

TEST_F(KitScene, ContactEventsFollowTheGroupsPairFlags) {
    ContactList contacts;
    scene->setUserContactReport(&contacts);
    // The static box stays in the default group 0, so this pair covers the contact once the body
    // is put in group 1.
    scene->setActorGroupPairFlags(1, 0, kNotifyOnStartTouch | kNotifyOnEndTouch);
    Static(Box(5, 0.5f, 5), At(0, 0, 0));
    Actor* body = Body(Box(0.5f, 0.5f, 0.5f), At(0, 1.2f, 0));
    // Must come before the first step, so that the first touch is already reported under the
    // pair's flags.
    body->setGroup(1);
    Step(40);
    // The box lands and then keeps touching, yet there is one event, because ongoing touch has not
    // been asked for yet.
    ASSERT_EQ(contacts.events.size(), 1u);
    EXPECT_EQ(contacts.events[0], uint32_t(kNotifyOnStartTouch));
    EXPECT_GT(contacts.points[0], 0u);
    scene->setActorGroupPairFlags(1, 0, kNotifyOnStartTouch | kNotifyOnEndTouch | kNotifyOnTouch);
    Step(1);
    EXPECT_EQ(contacts.events.back(), uint32_t(kNotifyOnTouch));
    // Moving the body clear of the floor ends the contact, which the next step reports as its last
    // event.
    body->setGlobalPosition({0, 5, 0});
    Step(1);
    EXPECT_EQ(contacts.events.back(), uint32_t(kNotifyOnEndTouch));
}

TEST_F(KitScene, ZeroLengthStepReportsWithoutMoving) {
    TriggerList triggers;
    scene->setUserTriggerReport(&triggers);
    ShapeDesc zone = Box(1, 1, 1);
    zone.shapeFlags |= kShapeTriggerFlags;
    Static(zone, At(0, 0, 0));
    Actor* body = Body(Box(0.2f, 0.2f, 0.2f), At(0, 0, 0));
    // The overlap exists from the start, so a step of no length must still find it.
    scene->simulate(0);
    EXPECT_EQ(triggers.statuses, std::vector<uint32_t>{kTriggerOnEnter});
    // Gravity is on, but over zero time it adds nothing, so the comparison can be exact.
    EXPECT_EQ(body->getGlobalPosition().y, 0.0f);
}

TEST_F(KitScene, RaysFindOverlappingShapesInTheirGroups) {
    Static(Box(5, 0.5f, 5), At(0, 0, 0));
    ShapeDesc upper = Box(5, 0.5f, 5);
    upper.group = 4;
    Static(upper, At(0, 0.25f, 0));
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    struct Count : UserRaycastReport {
        // The comma expression counts the hit and returns true so that the search goes on to
        // further shapes.
        bool onHit(const RaycastHit&) override { return ++hits, true; }
        int hits = 0;
    } all;
    EXPECT_EQ(scene->raycastAllShapes(down, all, 100, 0xFFFFFFFF), 2u);
    RaycastHit hit;
    ASSERT_NE(scene->raycastClosestShape(down, 100, hit, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(hit.shape->getGroup(), 4);
    // The upper box's top is at 0.25 + 0.5 = 0.75, and the ray starts at 10. The lower box, with
    // its top at 0.5, lies farther along.
    EXPECT_NEAR(hit.distance, 9.25f, 1e-3f);
    EXPECT_NEAR(hit.worldNormal.y, 1.0f, 1e-4f);
    // The mask has one bit per group, so bit 4 leaves out the lower box in group 0.
    EXPECT_EQ(scene->raycastAllShapes(down, all, 100, 1u << 4), 1u);
    // A ray of length 5 ends at y = 5, well above both boxes.
    EXPECT_FALSE(scene->raycastAnyShape(down, 5, 0xFFFFFFFF));
    EXPECT_TRUE(scene->raycastAnyShape(down, 100, 0xFFFFFFFF));
}

// An actor's object carries its one shape alone or all its shapes in a compound, and a static
// actor of triggers alone stays out of the world: each change of shapes must keep rays and
// contacts on the actor's current shapes.
TEST_F(KitScene, ShapesThatComeAndGoKeepTheActorsCollisionWhole) {
    Static(Box(5, 0.5f, 5), At(0, 0, 0));
    ShapeDesc zone = Box(0.5f, 0.5f, 0.5f);
    zone.shapeFlags |= kShapeTriggerFlags;
    zone.localPose = At(-2, 0, 0);
    Actor* actor = Static(zone, At(0, 3, 0));
    // Gives the height of the nearest solid surface under x, or -1 for a miss or a trigger, so
    // neither can pass for a floor hit at 0.5.
    const auto hitHeight = [&](float x) {
        RaycastHit hit;
        const Ray down{{x, 10, 0}, {0, -1, 0}};
        const Shape* shape = scene->raycastClosestShape(down, 100, hit, 0xFFFFFFFF);
        return shape != nullptr && !shape->isTrigger() ? hit.worldImpact.y : -1.0f;
    };
    EXPECT_NEAR(hitHeight(2), 0.5f, 1e-3f);
    // The first solid shape on an actor that had just a trigger; from here rays must find the
    // actor.
    Shape* first = actor->createShape(Box(0.5f, 0.5f, 0.5f));
    ShapeDesc offset = Box(0.5f, 0.5f, 0.5f);
    offset.localPose = At(2, 0, 0);
    actor->createShape(offset);
    // The actor stands at y = 3 and its boxes reach 0.5 above it.
    EXPECT_NEAR(hitHeight(0), 3.5f, 1e-3f);
    EXPECT_NEAR(hitHeight(2), 3.5f, 1e-3f);
    // The offset box must keep its place when the shape beside it goes: x = 0 shows the floor
    // again, x = 2 does not.
    actor->releaseShape(*first);
    EXPECT_NEAR(hitHeight(0), 0.5f, 1e-3f);
    EXPECT_NEAR(hitHeight(2), 3.5f, 1e-3f);
    // A body dropped onto the remaining shape rests on it.
    Actor* body = Body(Box(0.25f, 0.25f, 0.25f), At(2, 5, 0));
    Step(150);
    // The remaining box's top at 3.5 plus the body's half height of 0.25.
    EXPECT_NEAR(body->getGlobalPosition().y, 3.75f, 0.05f);
    // A body's lone shape, the object's own, gone: the floor below shows again.
    Actor* lone = Body(Box(0.5f, 0.5f, 0.5f), At(4, 3, 0));
    // No step runs after the body is made, so it is still at y = 3 when the rays are cast.
    EXPECT_NEAR(hitHeight(4), 3.5f, 1e-3f);
    lone->releaseShape(*lone->getShape(0));
    EXPECT_NEAR(hitHeight(4), 0.5f, 1e-3f);
}

TEST_F(KitScene, BouncyMaterialsCombinePerContact) {
    MaterialDesc bouncy;
    bouncy.restitution = 1;
    // Taking the larger restitution lets the ball's 1 prevail over the floor's default material.
    bouncy.restitutionCombineMode = kCombineMax;
    Material* material = scene->createMaterial(bouncy);
    ASSERT_NE(material, nullptr);
    // Index 0 is taken by the material a scene starts with.
    EXPECT_EQ(material->getMaterialIndex(), 1);
    Static(Box(5, 0.5f, 5), At(0, 0, 0));
    ShapeDesc ball = ShapeDesc::sphere();
    ball.radius = 0.25f;
    ball.materialIndex = material->getMaterialIndex();
    Actor* body = Body(ball, At(0, 3, 0));
    float highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
        Step(1);
        bounced = bounced || body->getLinearVelocity().y > 1;
        // The ball starts at 3, so heights count only after the bounce; otherwise the start alone
        // would satisfy the check below.
        if (bounced)
            highestAfterBounce = std::max(highestAfterBounce, body->getGlobalPosition().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, 2.0f);
}

TEST_F(KitScene, AnisotropicFrictionLetsABodySlideFreelyAlongItsDirectionOnly) {
    // Material 0 is the one the floor uses, so both sides of each contact have known friction.
    scene->getMaterialFromIndex(0)->setDynamicFriction(0.8f);
    MaterialDesc runner;
    runner.dynamicFriction = 0.8f;
    // Zero friction applies along dirOfAnisotropy, while dynamicFriction acts across it.
    runner.dynamicFrictionV = 0;
    runner.dirOfAnisotropy = {1, 0, 0};
    runner.flags = kMaterialAnisotropic;
    Material* material = scene->createMaterial(runner);
    ASSERT_NE(material, nullptr);
    Static(Box(50, 0.5f, 50), At(0, 0, 0));
    ShapeDesc sled = Box(0.5f, 0.5f, 0.5f);
    sled.materialIndex = material->getMaterialIndex();
    // Turned a quarter about y, the body's free direction lies along the world's z.
    const auto turned = [](float x, float z) {
        Mat34 pose = At(x, 1, z);
        // A quarter turn maps local x onto the world's z line; which way it points makes no
        // difference to friction.
        pose.m[0][0] = pose.m[2][2] = 0;
        pose.m[0][2] = 1;
        pose.m[2][0] = -1;
        return pose;
    };
    struct Case {
        const char* name;
        Mat34 pose;
        Vec3 push;
        bool free;
    };
    // The sleds start far enough apart that one sliding 6 m meets no other, and the floor reaches
    // 50 each way.
    const Case cases[] = {
        {"along its direction", At(0, 1, 0), {3, 0, 0}, true},
        {"across its direction", At(0, 1, 20), {0, 0, 3}, false},
        {"turned, along the world's x", turned(0, -20), {3, 0, 0}, false},
        {"turned, along the world's z", turned(-20, 0), {0, 0, 3}, true},
    };
    std::vector<Actor*> bodies;
    for (const Case& c : cases) {
        bodies.push_back(Body(sled, c.pose));
        bodies.back()->setLinearVelocity(c.push);
    }
    Step(100);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Vec3 start = cases[i].pose.t;
        const Vec3 at = bodies[i]->getGlobalPosition();
        // A free sled covers about 3 * 2 = 6 m; a held one stops after 9 / 15.696 = 0.573 m.
        const float slid = std::hypot(at.x - start.x, at.z - start.z);
        // Free it keeps its 3 m/s for the 2 s; held by friction 0.8 it stops in v^2 / (2 mu g).
        if (cases[i].free)
            EXPECT_GT(slid, 5.0f) << cases[i].name;
        else
            EXPECT_NEAR(slid, 9 / (2 * 0.8f * 9.81f), 0.15f) << cases[i].name;
    }
    // Made isotropic, the material holds the body along its old free direction too.
    material->setFlags(0);
    // Read again because this sled has already slid several metres. Its shape was created before
    // the flags changed, so the change must reach existing shapes.
    const Vec3 start = bodies[0]->getGlobalPosition();
    bodies[0]->setLinearVelocity({3, 0, 0});
    Step(100);
    EXPECT_NEAR(bodies[0]->getGlobalPosition().x - start.x, 9 / (2 * 0.8f * 9.81f), 0.15f);
}

TEST_F(KitScene, KinematicAndGravityFlagsStopTheFall) {
    Actor* kinematic = Body(Box(0.5f, 0.5f, 0.5f), At(0, 10, 0));
    kinematic->raiseBodyFlag(kBodyKinematic);
    Actor* floating = Body(Box(0.5f, 0.5f, 0.5f), At(5, 10, 0));
    floating->raiseBodyFlag(kBodyDisableGravity);
    kinematic->moveGlobalPosition({0, 12, 0});
    Step(10);
    EXPECT_FLOAT_EQ(kinematic->getGlobalPosition().y, 12.0f);
    EXPECT_FLOAT_EQ(floating->getGlobalPosition().y, 10.0f);
    // A kinematic body refuses a velocity with an error. The count of one also shows that the
    // calls before it reported nothing.
    kinematic->setLinearVelocity({1, 0, 0});
    ASSERT_EQ(errors.errors.size(), 1u);
}

TEST_F(KitScene, ActorFrameStaysApartFromTheCentreOfMass) {
    Actor* body = Body(Box(0.5f, 0.5f, 0.5f), At(1, 2, 3));
    body->raiseBodyFlag(kBodyDisableGravity);
    body->setCMassOffsetLocalPosition({0, 1, 0});
    EXPECT_FLOAT_EQ(body->getGlobalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(body->getCMassLocalPosition().y, 1.0f);
    Bounds3 bounds;
    body->getShape(0)->getWorldBounds(bounds);
    // The shape belongs to the actor's frame, so its bounds stay centred on 2 although the centre
    // of mass is now 1 higher.
    EXPECT_NEAR((bounds.min.y + bounds.max.y) * 0.5f, 2.0f, 1e-5f);
}

TEST_F(KitScene, GravityReachesSleepingBodies) {
    Actor* body = Body(Box(0.5f, 0.5f, 0.5f), At(0, 0, 0));
    body->raiseBodyFlag(kBodyDisableGravity);
    // Four seconds without gravity or motion let the body fall asleep.
    Step(200);
    ASSERT_TRUE(body->isSleeping());
    body->clearBodyFlag(kBodyDisableGravity);
    scene->setGravity({0, 9.81f, 0});
    body->wakeUp(kWakeCounter);
    Step(10);
    // Ten steps under upward gravity lift it 9.81 * 0.0004 * 55 = 0.216.
    EXPECT_GT(body->getGlobalPosition().y, 0.1f);
}

TEST_F(KitScene, ABodyAtRestWakesWhenItIsPutElsewhereOrGivenAVelocity) {
    Static(Box(50, 0.5f, 50), At(0, 0, 0));
    Actor* body = Body(Box(0.5f, 0.5f, 0.5f), At(0, 1, 0));
    body->updateMassFromShapes(0, 1);
    struct Case { const char* what; void (*put)(Actor&); };
    // Each lambda captures nothing and so converts to a plain function pointer. The quaternion is
    // a turn of 45 degrees about z, sin and cos of 22.5 degrees, which puts the box on an edge.
    const Case cases[] = {
        {"pose", [](Actor& actor) { actor.setGlobalPose(At(0, 5, 0)); }},
        {"position", [](Actor& actor) { actor.setGlobalPosition({0, 5, 0}); }},
        {"rotation", [](Actor& actor) { actor.setGlobalOrientationQuat({0, 0, 0.3826834f, 0.9238795f}); }},
        {"velocity", [](Actor& actor) { actor.setLinearVelocity({0, 5, 0}); }},
        {"spin", [](Actor& actor) { actor.setAngularVelocity({0, 3, 0}); }},
    };
    for (const Case& c : cases) {
        Step(300);
        ASSERT_TRUE(body->isSleeping()) << c.what;
        c.put(*body);
        // Checked before and after a step: the call itself must wake the body, and the next step
        // must not send it back to sleep.
        EXPECT_FALSE(body->isSleeping()) << c.what;
        Step(1);
        EXPECT_FALSE(body->isSleeping()) << c.what;
        // Put back down flat, to fall asleep for the next case.
        body->setGlobalPose(At(0, 1, 0));
        // A new pose leaves the velocities as they are, so both are zeroed or the last case's
        // motion would carry on.
        body->setLinearVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
}

TEST(KitSdk, CreationFailsForAnotherVersionOrWhenTestsAskIt) {
    ErrorList errors;
    // The record is shared state, so earlier calls are dropped before counting.
    CallRecord::Clear();
    CallRecord::SetEnabled(true);
    SdkDesc desc;
    desc.flags = 0x80000000;
    desc.heapSize = 128;
    Sdk::SetCreationFailsForTesting(true);
    EXPECT_EQ(Sdk::create(kSdkVersion, &g_Allocator, &errors, desc), nullptr);
    // The switch stays on until reset, and would make the later create calls fail for the wrong
    // reason.
    Sdk::SetCreationFailsForTesting(false);
    EXPECT_EQ(Sdk::create(0x02070000, &g_Allocator, &errors, desc), nullptr);
    Sdk* sdk = Sdk::create(kSdkVersion, &g_Allocator, &errors, desc);
    ASSERT_NE(sdk, nullptr);
    EXPECT_FALSE(sdk->setParameter(98, 5.0f));
    // The list holds this entry alone, so the two failed creations reported no error.
    EXPECT_EQ(errors.errors, std::vector<std::string>{"setParameter: parameter value out of range."});
    sdk->release();
    CallRecord::SetEnabled(false);
    const std::vector<std::string> created = CallRecord::GetCalls("createSDK");
    // Failed attempts are recorded as well as the one that succeeded.
    ASSERT_EQ(created.size(), 3u);
    // The flags 0x80000000 must be written unsigned, as 2147483648, followed by the heap size of
    // 128.
    EXPECT_EQ(created[0], "createSDK(34079488, 65536, 256, 2048, 0, 2147483648, 128, -1)");
}

} // namespace
} // namespace Orvex::Kit
