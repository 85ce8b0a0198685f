/*
 * Builds joints between bodies, or between a body and the world, steps the scene and compares the
 * motion with figures worked out by hand. Descriptions are first checked on their own, then joints
 * are made from them, broken, released and read back. Breaks arrive through a notify object whose
 * answer decides whether the joint is released. Tests that run several cases release each joint
 * and body before the next, since the bodies start in the same place.
 */
#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitD6Joint.h"
#include "Platform/PhysicsKit/KitDistanceJoint.h"
#include "Platform/PhysicsKit/KitRevoluteJoint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex::Kit {
namespace {

struct JointTestAllocator : UserAllocator {
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
};

struct JointErrorList : UserOutputStream {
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

struct JointBreakList : UserNotify {
    // Returning true lets the scene release the joint, after which the stored pointer must not be
    // followed; the tests only count these entries. Returning false leaves the joint to the
    // caller.
    bool onJointBreak(float force, Joint& joint) override {
        forces.push_back(force);
        joints.push_back(&joint);
        return release;
    }
    bool release = true;
    std::vector<float> forces;
    std::vector<Joint*> joints;
};

JointTestAllocator g_JointAllocator;

class KitJoint : public testing::Test {
protected:
    void SetUp() override {
        sdk = Sdk::create(kSdkVersion, &g_JointAllocator, &errors, SdkDesc{});
        ASSERT_NE(sdk, nullptr);
        // Several tests set gravity back to zero, so that only the joint acts on the body.
        SceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        ASSERT_NE(scene, nullptr);
        // With variable timing and a limit of 1 s, each simulate(0.02f) is taken as one step of
        // 0.02 s, and 50 of them make a second.
        scene->setTiming(1.0f, 8, kTimeStepVariable);
        scene->setUserNotify(&breaks);
    }
    void TearDown() override { sdk->release(); }

    // Mass and inertia are given outright, not derived from the shape, so the expected figures
    // below can use m = 1 and I = 0.1. The body description is local and is needed only until
    // createActor returns.
    Actor* Ball(float x, float y, float mass = 1) {
        BodyDesc body;
        body.mass = mass;
        body.massSpaceInertia = {0.1f, 0.1f, 0.1f};
        ActorDesc desc;
        desc.globalPose.t = {x, y, 0};
        desc.body = &body;
        ShapeDesc sphere = ShapeDesc::sphere();
        sphere.radius = 0.25f;
        desc.shapes.push_back(sphere);
        return scene->createActor(desc);
    }
    void Step(int count) {
        for (int i = 0; i < count; ++i)
            scene->simulate(0.02f);
    }
    // The body's side at its own origin, the world's at the same point.
    template <class Desc>
    static Desc ToWorld(Actor* body) {
        // The second actor stays null, which means the world, so its anchor is in world
        // coordinates. Both anchors then coincide and the joint starts with nothing to correct.
        Desc desc;
        desc.actor[0] = body;
        desc.localAnchor[1] = body->getGlobalPosition();
        return desc;
    }

    JointErrorList errors;
    JointBreakList breaks;
    Sdk* sdk = nullptr;
    Scene* scene = nullptr;
};

TEST_F(KitJoint, RefusesDescriptorsByTheKitsRules) {
    Actor* a = Ball(0, 5);
    Actor* b = Ball(1, 5);
    ActorDesc staticDesc;
    staticDesc.shapes.push_back(ShapeDesc::sphere());
    Actor* wall = scene->createActor(staticDesc);
    struct Case {
        const char* what;
        // A plain function pointer, to which only lambdas without captures convert; that is why
        // the actors are passed in as arguments.
        void (*spoil)(D6JointDesc&, Actor* a, Actor* b, Actor* wall);
        bool valid;
    };
    const Case cases[] = {
        {"two bodies", [](D6JointDesc& d, Actor* a, Actor* b, Actor*) { d.actor[0] = a, d.actor[1] = b; },
         true},
        {"one body and the world", [](D6JointDesc& d, Actor* a, Actor*, Actor*) { d.actor[0] = a; }, true},
        {"the world twice", [](D6JointDesc& d, Actor*, Actor*, Actor*) { d.actor[0] = nullptr; }, false},
        {"one body twice", [](D6JointDesc& d, Actor* a, Actor*, Actor*) { d.actor[0] = d.actor[1] = a; },
         false},
        {"a static actor", [](D6JointDesc& d, Actor*, Actor*, Actor* w) { d.actor[1] = w; }, false},
        {"no break force", [](D6JointDesc& d, Actor*, Actor*, Actor*) { d.maxForce = 0; }, false},
        {"no break torque", [](D6JointDesc& d, Actor*, Actor*, Actor*) { d.maxTorque = -1; }, false},
        {"a long axis",
         [](D6JointDesc& d, Actor*, Actor*, Actor*) {
             // An axis must have length 1, and this one has 1.2.
             d.localAxis[1] = {0, 0, 1.2f};
         },
         false},
        {"a slanted normal",
         [](D6JointDesc& d, Actor*, Actor*, Actor*) {
             // The length is right, as 0.64 + 0.36 = 1. What is refused is the lean towards the
             // axis, to which the normal must be perpendicular.
             d.localNormal[0] = {0.8f, 0, 0.6f};
         },
         false},
        {"slerp with a locked twist",
         [](D6JointDesc& d, Actor*, Actor*, Actor*) {
             d.flags = kD6SlerpDrive, d.twistMotion = kMotionLocked;
         },
         false},
        {"a wide swing beside a free one",
         [](D6JointDesc& d, Actor*, Actor*, Actor*) {
             // A limit of 2 rad is more than a quarter turn, too wide while the other swing is
             // left free.
             d.swing1Motion = kMotionLimited, d.swing1Limit.value = 2;
         },
         false},
        {"a twist past half a turn",
         [](D6JointDesc& d, Actor*, Actor*, Actor*) {
             // 4 rad is more than half a turn, about 3.14.
             d.twistMotion = kMotionLimited, d.twistLimit.high.value = 4;
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh description for each case, with one body set, so that spoils do not add up.
        D6JointDesc desc;
        desc.actor[0] = a;
        c.spoil(desc, a, b, wall);
        EXPECT_EQ(IsJointDescValid(desc), c.valid) << c.what;
    }
    RevoluteJointDesc hinge;
    hinge.actor[0] = a;
    hinge.limit.low.value = 1;
    EXPECT_FALSE(IsJointDescValid(hinge)) << "low above high";
    // Put right again, so that the restitution is the only fault in the next check.
    hinge.limit.low.value = 0;
    hinge.limit.high.restitution = 1.5f;
    EXPECT_FALSE(IsJointDescValid(hinge)) << "a bounce above 1";
    DistanceJointDesc distance;
    distance.actor[0] = a;
    distance.minDistance = 2;
    distance.maxDistance = 1;
    EXPECT_TRUE(IsJointDescValid(distance)) << "crossed distances pass unless both alone are enabled";
    distance.flags = kDistanceMaxEnabled | kDistanceMinEnabled;
    EXPECT_FALSE(IsJointDescValid(distance));
}

TEST_F(KitJoint, ARefusedDescriptorMakesNoJointAndSaysWhy) {
    // Left as it is, the description names the world on both sides.
    D6JointDesc desc;
    EXPECT_EQ(scene->createJoint(desc), nullptr);
    EXPECT_EQ(scene->getNbJoints(), 0u);
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0], "NpScene::createJoint: desc.isValid() fails!");
}

TEST_F(KitJoint, AFixedJointHoldsABodyInTheAirAndKeepsItsDescriptor) {
    Actor* ball = Ball(0, 5);
    D6JointDesc desc = ToWorld<D6JointDesc>(ball);
    desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kMotionLocked;
    // Far above the 9.81 N needed to hold 1 kg, so the joint does not break, and odd enough to be
    // recognised when read back.
    desc.maxForce = 123;
    Joint* joint = scene->createJoint(desc);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->getState(), kJointSimulating);
    Step(100);
    // Two seconds of free fall would be nearly 20 m, so staying within 0.01 shows the joint
    // carries the ball.
    EXPECT_NEAR(ball->getGlobalPosition().y, 5.0f, 0.01f);
    D6JointDesc saved;
    ASSERT_TRUE(joint->saveToDesc(saved));
    EXPECT_EQ(saved.actor[0], ball);
    EXPECT_EQ(saved.maxForce, 123.0f);
    EXPECT_EQ(saved.localAnchor[1].y, 5.0f);
    RevoluteJointDesc otherKind;
    // Saving into another kind's description is refused rather than filled in part.
    EXPECT_FALSE(joint->saveToDesc(otherKind));
    EXPECT_TRUE(breaks.forces.empty());
}

TEST_F(KitJoint, AJointPulledPastItsBreakForceBreaksOnceAndIsReleased) {
    Actor* ball = Ball(0, 5, 10);
    D6JointDesc desc = ToWorld<D6JointDesc>(ball);
    desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
    desc.maxForce = 50;
    ASSERT_NE(scene->createJoint(desc), nullptr);
    Step(30);
    // Holding 10 kg against gravity asks about 98 N.
    ASSERT_EQ(breaks.forces.size(), 1u);
    EXPECT_GT(breaks.forces[0], 50.0f);
    EXPECT_EQ(scene->getNbJoints(), 0u);
    // Once the joint has gone the ball falls freely; 0.6 s would take it about 1.8 m down.
    EXPECT_LT(ball->getGlobalPosition().y, 4.5f);
}

TEST_F(KitJoint, ABrokenJointKeptByTheEngineRefusesNewSettings) {
    breaks.release = false;
    Actor* ball = Ball(0, 5, 10);
    D6JointDesc desc = ToWorld<D6JointDesc>(ball);
    // The default frame's third axis, axis x normal, is the world's y.
    desc.zMotion = kMotionLocked;
    // Only the vertical is locked, so the full weight of 98 N falls on this one axis and exceeds
    // 50.
    desc.maxForce = 50;
    Joint* joint = scene->createJoint(desc);
    Step(5);
    ASSERT_EQ(breaks.joints.size(), 1u);
    EXPECT_EQ(joint->getState(), kJointBroken);
    // The same description made the joint, so it is the broken state that refuses it.
    EXPECT_FALSE(joint->loadFromDesc(desc));
    Step(5);
    EXPECT_EQ(breaks.joints.size(), 1u) << "reported once";
    // The callback answered false, so the broken joint is still in the scene and has to be
    // released here.
    scene->releaseJoint(*joint);
    EXPECT_EQ(scene->getNbJoints(), 0u);
}

TEST_F(KitJoint, AReleasedBodyStopsItsJoint) {
    Actor* a = Ball(0, 5);
    Actor* b = Ball(1, 5);
    D6JointDesc desc;
    desc.actor[0] = a;
    desc.actor[1] = b;
    Joint* joint = scene->createJoint(desc);
    scene->releaseActor(*b);
    // The joint outlives its body as a broken one, and the pointer stays usable. No break is
    // notified, since no force caused it.
    EXPECT_EQ(joint->getState(), kJointBroken);
    Step(3);
    EXPECT_TRUE(breaks.forces.empty());
}

TEST_F(KitJoint, ADistanceSpringHoldsTheBodyNearItsLongestReach) {
    Actor* ball = Ball(0, 5);
    DistanceJointDesc desc = ToWorld<DistanceJointDesc>(ball);
    // Moves the world anchor up to 7, so the ball at 5 starts exactly at the longest distance with
    // the spring still slack.
    desc.localAnchor[1].y = 7;
    desc.minDistance = 0;
    desc.maxDistance = 2;
    desc.spring = {1000, 20, 0};
    desc.flags = kDistanceMaxEnabled | kDistanceMinEnabled | kDistanceSpringEnabled;
    auto* joint = static_cast<DistanceJoint*>(scene->createJoint(desc));
    ASSERT_NE(joint, nullptr);
    // Four seconds, enough for the damping to quiet the bounce on the spring.
    Step(200);
    // Hanging 2 m below the anchor, stretched by m g / k.
    EXPECT_NEAR(ball->getGlobalPosition().y, 7 - 2 - 9.81f / 1000, 0.01f);
    EXPECT_NEAR(joint->getDistance(), 2.0098f, 0.01f);
}

TEST_F(KitJoint, AHingeTurnsOnlyAboutItsAxisAndItsMotorDrivesIt) {
    scene->setGravity({0, 0, 0});
    Actor* wheel = Ball(0, 5);
    RevoluteJointDesc desc = ToWorld<RevoluteJointDesc>(wheel);
    // Both frames get the same axis and normal, so the hinge starts at angle 0 and turns about the
    // world's z.
    desc.localAxis[0] = desc.localAxis[1] = {0, 0, 1};
    desc.localNormal[0] = desc.localNormal[1] = {1, 0, 0};
    desc.motor = {3.0f, 100, 0};
    desc.flags = kRevoluteMotorEnabled;
    ASSERT_NE(scene->createJoint(desc), nullptr);
    // A spin about x, which the hinge must take away, while the motor brings z from 0 to 3.
    wheel->setAngularVelocity({1, 0, 0});
    Step(50);
    const Vec3 spin = wheel->getAngularVelocity();
    EXPECT_NEAR(spin.z, 3.0f, 0.05f) << "the own body turns forwards about the axis";
    EXPECT_NEAR(spin.x, 0.0f, 1e-3f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-3f);
}

TEST_F(KitJoint, AHingeSpringPullsBackToItsTargetAngle) {
    scene->setGravity({0, 0, 0});
    Actor* wheel = Ball(0, 5);
    RevoluteJointDesc desc = ToWorld<RevoluteJointDesc>(wheel);
    desc.spring = {5, 1, 0.5f};
    desc.flags = kRevoluteSpringEnabled;
    auto* joint = static_cast<RevoluteJoint*>(scene->createJoint(desc));
    ASSERT_NE(joint, nullptr);
    // Six seconds lets the swing about the target die out; the third spring value, 0.5, is the
    // angle it settles at.
    Step(300);
    EXPECT_NEAR(joint->getAngle(), 0.5f, 0.01f);
}

TEST_F(KitJoint, AHingeLimitReboundsByTheRestitutionOfTheEndItMeets) {
    struct Case {
        float lowBounce, highBounce, hardness;
        float spinAfter;
    };
    // The wheel turns at 2 rad/s into the high end at 0.5 rad.
    const Case cases[] = {
        {0, 0, 0, 0},     // stays at the end
        {0, 0.5f, 0, -1}, // leaves at half the speed, however hard the end
        {0, 0.5f, 1, -1}, // the same from a hard end
        {0.5f, 0, 0, 0},  // the other end's bounce is not lent
        {0, 1, 0, -2},    // leaves as fast as it came
    };
    scene->setGravity({0, 0, 0});
    for (const Case& c : cases) {
        Actor* wheel = Ball(0, 5);
        RevoluteJointDesc desc = ToWorld<RevoluteJointDesc>(wheel);
        desc.limit.low = {-0.5f, c.lowBounce, c.hardness};
        desc.limit.high = {0.5f, c.highBounce, c.hardness};
        desc.flags = kRevoluteLimitEnabled;
        Joint* joint = scene->createJoint(desc);
        ASSERT_NE(joint, nullptr);
        wheel->setAngularVelocity({0, 0, 2});
        // Half a second. The wheel reaches 0.5 rad after a quarter, and even at the full -2 rad/s
        // it is only back near 0 by the end, so it never meets the low end.
        Step(25);
        const std::string name = "bounces " + std::to_string(c.lowBounce) + ", " +
                                 std::to_string(c.highBounce) + ", hardness " + std::to_string(c.hardness);
        EXPECT_NEAR(wheel->getAngularVelocity().z, c.spinAfter, 0.1f) << name;
        // Only a wheel that stops stays at the end; the others are already on their way back, so
        // their angle is not checked.
        if (c.spinAfter == 0) {
            EXPECT_NEAR(static_cast<RevoluteJoint*>(joint)->getAngle(), 0.5f, 0.02f) << name;
        }
        scene->releaseJoint(*joint);
        scene->releaseActor(*wheel);
    }
}

// A ball hangs in the world on a six-axis joint free to move 0.5 m either way along the vertical
// and falls from the middle onto the lower end, arriving at 3.13 m/s.
TEST_F(KitJoint, ASixAxisLimitStopsReboundsOrGivesWayAsItsSpringSays) {
    // The bouncy case leaves at half of 3.13 m/s, 1.566, and so rises 1.566 squared over 19.62,
    // about 0.125 m. The soft one settles where its spring carries the weight, 9.81 / 50 = 0.196 m
    // below the end.
    struct Case {
        const char* name;
        JointSoftLimitDesc limit;
        float lowest, rebound, settled;
    };
    constexpr float kEnd = 5 - 0.5f;
    // The soft figures come from integrating the fall onto a spring of 50 N/m and 2 N s/m finely.
    const Case cases[] = {
        {"hard", {0.5f, 0, 0, 0}, kEnd, kEnd, kEnd},
        {"bouncy", {0.5f, 0.5f, 0, 0}, kEnd, kEnd + 1.566f * 1.566f / (2 * 9.81f), kEnd},
        {"soft", {0.5f, 0, 50, 2}, 3.953f, 4.533f, kEnd - 9.81f / 50},
    };
    for (const Case& c : cases) {
        Actor* ball = Ball(0, 5);
        D6JointDesc desc = ToWorld<D6JointDesc>(ball);
        // Turns the joint's x axis upright, so that the limited x motion is the vertical one.
        desc.localAxis[0] = desc.localAxis[1] = {0, 1, 0};
        desc.xMotion = kMotionLimited;
        desc.yMotion = desc.zMotion = kMotionLocked;
        desc.twistMotion = desc.swing1Motion = desc.swing2Motion = kMotionLocked;
        desc.linearLimit = c.limit;
        Joint* joint = scene->createJoint(desc);
        ASSERT_NE(joint, nullptr);
        // The lowest point of the first fall and the highest of the first rebound after it.
        float lowest = 5, rebound = 0;
        // Three phases: falling, rising after the first contact, and everything later, which is
        // ignored. Lowest is taken in the first and rebound in the second.
        bool rising = false, fallingAgain = false;
        for (int i = 0; i < 400; ++i) {
            Step(1);
            const float y = ball->getGlobalPosition().y;
            const float speed = ball->getLinearVelocity().y;
            if (!rising) {
                lowest = std::min(lowest, y);
                // A little above zero, so that slight jitter at a hard stop does not count as a
                // rebound.
                rising = speed > 0.05f;
            } else if (!fallingAgain) {
                rebound = std::max(rebound, y);
                fallingAgain = speed < 0;
            }
        }
        EXPECT_NEAR(lowest, c.lowest, 0.04f) << c.name;
        // A ball that never rose has no rebound and the variable is still 0, so its lowest point
        // is compared instead.
        EXPECT_NEAR(rising ? rebound : lowest, c.rebound, 0.04f) << c.name;
        EXPECT_NEAR(ball->getGlobalPosition().y, c.settled, 0.01f) << c.name;
        EXPECT_NEAR(ball->getLinearVelocity().y, 0, 0.01f) << c.name;
        scene->releaseJoint(*joint);
        scene->releaseActor(*ball);
    }
}

// The twist's two ends apart: a soft high end lets the wheel turn past it and springs it back; the
// hard low end stops it where it arrives.
TEST_F(KitJoint, ATwistsSoftEndGivesWayWhileItsHardEndStops) {
    scene->setGravity({0, 0, 0});
    struct Case {
        float spin;
        bool passes;
    };
    const Case cases[] = {{2, true}, {-2, false}};
    for (const Case& c : cases) {
        Actor* wheel = Ball(0, 5);
        D6JointDesc desc = ToWorld<D6JointDesc>(wheel);
        desc.xMotion = desc.yMotion = desc.zMotion = kMotionLocked;
        desc.swing1Motion = desc.swing2Motion = kMotionLocked;
        desc.twistMotion = kMotionLimited;
        // No spring makes this end hard, while the high end below has a spring of 20 and damping
        // of 0.5.
        desc.twistLimit.low = {-0.5f, 0, 0, 0};
        desc.twistLimit.high = {0.5f, 0, 20, 0.5f};
        Joint* joint = scene->createJoint(desc);
        ASSERT_NE(joint, nullptr);
        wheel->setAngularVelocity({0, 0, c.spin});
        float farthest = 0;
        for (int i = 0; i < 60; ++i) {
            Step(1);
            const Mat34 pose = wheel->getGlobalPose();
            // Reads the turn about z from the first column of the rotation. It gives angles from
            // minus to plus half a turn, ample for a twist held near 0.5.
            const float angle = std::atan2(pose.m[1][0], pose.m[0][0]);
            farthest = std::max(farthest, std::fabs(angle));
        }
        if (c.passes) {
            // Without damping, a wheel of inertia 0.1 at 2 rad/s would go sqrt(0.1 * 4 / 20) =
            // 0.14 rad past the end, to 0.64; damping takes some of that, so 0.6 is asked.
            EXPECT_GT(farthest, 0.6f);
            EXPECT_LT(wheel->getAngularVelocity().z, 0.0f) << "sprung back";
        } else {
            // The absolute angle is used, so the low end at -0.5 shows as 0.5, and the wheel must
            // also have come to rest.
            EXPECT_NEAR(farthest, 0.5f, 0.03f);
            EXPECT_NEAR(wheel->getAngularVelocity().z, 0.0f, 0.1f);
        }
        scene->releaseJoint(*joint);
        scene->releaseActor(*wheel);
    }
}

} // namespace
} // namespace Orvex::Kit
