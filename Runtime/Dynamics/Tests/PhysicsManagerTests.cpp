/*
 * Starts physics with the kit's call recorder on and checks the exact calls, their order and the
 * scene state that follow from the manager's settings. Recorded calls are compared as text, so
 * number formatting is part of what is expected. Tests that look at a single action clear the
 * record just before it, which removes the start-up calls. The last tests use no fixture and cover
 * the interpolation arithmetic, a start without an SDK and the error stream.
 */
#include "Runtime/Dynamics/PhysicsManager.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Dynamics/ErrorStream.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

using Kit::CallRecord;

// Physics started as the class registry starts it, with the kit's calls recorded.
class PhysicsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The recorder is emptied and switched on before physics starts; otherwise createSDK and
        // the other start-up calls would be missed.
        CallRecord::Clear();
        CallRecord::SetEnabled(true);
        InitializePhysics();
        ASSERT_NE(GetDynamicsScene(), nullptr);
        m_Manager = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
    }
    void TearDown() override {
        // The manager goes first, while the SDK and scene it works with still exist.
        m_Manager.reset();
        CleanupPhysics();
        CallRecord::SetEnabled(false);
    }

    // Finds the first exact match. A missing call records a failure without ending the test and
    // yields calls.size(), so the order checks still run on a defined number. Callers that ignore
    // the result use it just to check that the call was made.
    static size_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call)
                return i;
        ADD_FAILURE() << "no call " << call;
        return calls.size();
    }

    // Builds the actor directly in the kit's scene, with no Rigidbody component, and gives mass
    // and inertia explicitly.
    Kit::Actor* DynamicBox(float y) {
        Kit::BodyDesc body;
        body.mass = 1;
        body.massSpaceInertia = {1, 1, 1};
        Kit::ActorDesc desc;
        desc.globalPose.t = {0, y, 0};
        desc.body = &body;
        Kit::ShapeDesc box = Kit::ShapeDesc::box();
        box.dimensions = {0.5f, 0.5f, 0.5f};
        desc.shapes.push_back(box);
        return GetDynamicsScene()->createActor(desc);
    }

    std::unique_ptr<PhysicsManager> m_Manager;
};

TEST_F(PhysicsManagerTest, StartUpPassesTheSdkSceneAndManagerSettingsInOrder) {
    const std::vector<std::string> calls = CallRecord::GetCalls();
    EXPECT_EQ(calls.front(), "createSDK(34079488, 65536, 256, 2048, 0, 2147483648, 128, -1)");
    const size_t solverSwitch = IndexOf(calls, "setParameter(98, 0)");
    const size_t scene = IndexOf(calls, "createScene((0, 0, 0), 0.016666668, 8, 0, 64, 5, 4, 0, 100, 32)");
    const size_t timing = IndexOf(calls, "setTiming(1, 8, 1)");
    const size_t skin = IndexOf(calls, "setParameter(1, 0.01)");
    const size_t ccd = IndexOf(calls, "setParameter(8, 1)");
    const size_t epsilon = IndexOf(calls, "setParameter(73, 0.01)");
    // Each check links one call to the next, so together they fix the whole chain from the solver
    // switch to the epsilon.
    EXPECT_LT(solverSwitch, scene);
    EXPECT_LT(scene, timing);
    EXPECT_LT(timing, skin);
    EXPECT_LT(skin, ccd);
    EXPECT_LT(ccd, epsilon);
    // Holding scene and main scene.
    EXPECT_EQ(CallRecord::GetCalls("createScene").size(), 2u);
    IndexOf(calls, "setGravity((0, -9.81, 0))");
    // The list is compared whole, so the order counts too: row by row over groups 0 to 2, with
    // both directions of a pair set to the same value, such as 6 for (0, 1) and (1, 0).
    const std::vector<std::string> pairs = CallRecord::GetCalls("setActorGroupPairFlags");
    const std::vector<std::string> expectedPairs = {
        "setActorGroupPairFlags(0, 0, 0)",  "setActorGroupPairFlags(0, 1, 6)",
        "setActorGroupPairFlags(0, 2, 14)", "setActorGroupPairFlags(1, 0, 6)",
        "setActorGroupPairFlags(1, 1, 6)",  "setActorGroupPairFlags(1, 2, 14)",
        "setActorGroupPairFlags(2, 0, 14)", "setActorGroupPairFlags(2, 1, 14)",
        "setActorGroupPairFlags(2, 2, 14)",
    };
    EXPECT_EQ(pairs, expectedPairs);
    IndexOf(calls, "setGroupCollisionFlag(3, 3, false)");
    EXPECT_EQ(
        CallRecord::GetCalls("createMaterial"),
        (std::vector<std::string>{"createMaterial(0, 0, 0, 0, 0, 0)", "createMaterial(0, 0, 0, 16, 0, 0)"}));
    EXPECT_NE(GetDynamicsScene()->getMaterialFromIndex(2), nullptr);
    EXPECT_FLOAT_EQ(GetDynamicsScene()->getMaterialFromIndex(0)->getDesc().dynamicFriction, 0.6f);
}

// The manager was just constructed and has read no stored record, so these values come from
// construction alone.
TEST_F(PhysicsManagerTest, UnloadedKitSettingsReadAsTheProjectDefaults) {
    EXPECT_FLOAT_EQ(m_Manager->GetBounceThreshold(), 2.0f);
    EXPECT_FLOAT_EQ(m_Manager->GetSleepVelocity(), 0.15f);
    EXPECT_FLOAT_EQ(m_Manager->GetSleepAngularVelocity(), 0.14f);
    EXPECT_FLOAT_EQ(m_Manager->GetMaxAngularVelocity(), 7.0f);
    EXPECT_FLOAT_EQ(m_Manager->GetMinPenetrationForPenalty(), 0.01f);
    EXPECT_EQ(m_Manager->GetSolverIterationCount(), 6);
}

// The stored settings with the project defaults and the solver iterations given.
void WriteSettingsRecord(StoredRecordBytes& bytes, int32_t solverIterations) {
    // The record adds up to 180 bytes: 20 on this line, then 24 for five floats and the iteration
    // count, 4 for the byte with its padding, 4 for the mask count and 128 for the 32 masks.
    bytes.Float(0).Float(-9.81f).Float(0).Int32(0).Int32(0);
    bytes.Float(2).Float(0.15f).Float(0.14f).Float(7).Float(0.01f).Int32(solverIterations).Byte(1).Align();
    bytes.Int32(32);
    for (int i = 0; i < 32; ++i)
        bytes.UInt32(0xFFFFFFFF);
}

TEST_F(PhysicsManagerTest, StoresOneHundredEightyBytesAndClampsSolverIterations) {
    DynamicArray<uint8_t> written(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectRecord(*m_Manager, written));
    EXPECT_EQ(written.size(), 180u);
    StoredRecordBytes expected;
    WriteSettingsRecord(expected, 6);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
    struct Case {
        int32_t stored, loaded;
    };
    // The limits are applied while the record is read: 0 is raised to 1, 500 is cut to 100 and 12
    // passes unchanged. The same manager reads each record in turn, so each read must replace the
    // earlier value.
    for (const Case c : {Case{0, 1}, Case{500, 100}, Case{12, 12}}) {
        StoredRecordBytes stored;
        WriteSettingsRecord(stored, c.stored);
        ASSERT_TRUE(ReadObjectRecord(*m_Manager, stored.Get()));
        EXPECT_EQ(m_Manager->GetSolverIterationCount(), c.loaded) << c.stored;
    }
}

TEST_F(PhysicsManagerTest, OnlyRowIOfTheLayerMatrixDecidesAPair) {
    m_Manager->SetLayerCollisionMask(5, 0xFFFFFFFF);
    // Row 3 loses bit 5 while row 5 keeps bit 3. The pair (3, 5) is then off, so the lower layer's
    // row decides; the second half swaps the two masks and the pair is on again.
    m_Manager->SetLayerCollisionMask(3, ~(1u << 5));
    m_Manager->ApplyLayerCollisionMatrix();
    EXPECT_FALSE(GetDynamicsScene()->getGroupCollisionFlag(3, 5));
    EXPECT_TRUE(GetDynamicsScene()->getGroupCollisionFlag(3, 4));
    m_Manager->SetLayerCollisionMask(3, 0xFFFFFFFF);
    m_Manager->SetLayerCollisionMask(5, ~(1u << 3));
    m_Manager->ApplyLayerCollisionMatrix();
    EXPECT_TRUE(GetDynamicsScene()->getGroupCollisionFlag(3, 5));
}

TEST_F(PhysicsManagerTest, OnlyANewGravityWakesTheBodies) {
    DynamicBox(0);
    // Dropping the calls made so far leaves just those caused by SetGravity.
    CallRecord::Clear();
    m_Manager->SetGravity(Vector3f(0, -9.81f, 0));
    EXPECT_TRUE(CallRecord::GetCalls("wakeUp").empty());
    m_Manager->SetGravity(Vector3f(0, -5, 0));
    // One body gives one wakeUp. The argument must match to the last printed digit, so a value
    // printed as 0.4 would fail.
    EXPECT_EQ(CallRecord::GetCalls("wakeUp"), std::vector<std::string>{"wakeUp(0.39999998)"});
    EXPECT_FLOAT_EQ(GetDynamicsScene()->getGravity().y, -5.0f);
}

TEST_F(PhysicsManagerTest, AnEmptiedLevelRebuildsTheSceneAndAnOccupiedOneKeepsIt) {
    Kit::Scene* before = GetDynamicsScene();
    Kit::Actor* body = DynamicBox(0);
    PhysicsManager::ResetSceneIfEmpty();
    EXPECT_EQ(GetDynamicsScene(), before);
    // The first reset kept the scene, so the old pointer is still valid here. It must not be used
    // after the second reset, which finds the scene empty and replaces it.
    before->releaseActor(*body);
    CallRecord::Clear();
    PhysicsManager::ResetSceneIfEmpty();
    // The rebuild is seen from the recorded calls, because a new scene could be given the old
    // one's address. One scene is created here, against two at start-up.
    EXPECT_EQ(CallRecord::GetCalls("createScene").size(), 1u);
    EXPECT_EQ(CallRecord::GetCalls("createMaterial").size(), 2u);
    EXPECT_NE(GetDynamicsScene()->getMaterialFromIndex(2), nullptr);
}

TEST_F(PhysicsManagerTest, ZeroLengthStepMovesNothing) {
    Kit::Actor* body = DynamicBox(10);
    m_Manager->SimulateZeroTime();
    // The exact comparison below works because a step of length 0 adds no gravity and no movement.
    EXPECT_EQ(CallRecord::GetCalls("simulate").back(), "simulate(0)");
    EXPECT_EQ(body->getGlobalPosition().y, 10.0f);
}

TEST(PhysicsInterpolation, KeepsAFixedStepsPrecisionAfterThirtySixHours) {
    // This is 129600 s, where neighbouring floats lie 0.0078125 apart. A float clock would turn
    // the 0.01 s offset into about 0.0078 and the fraction into 0.39 instead of 0.5, so the times
    // must stay double until they are subtracted.
    const double lastFixedStep = 36.0 * 3600.0;
    float elapsed = 0;
    EXPECT_NEAR(PhysicsManager::InterpolationFraction(lastFixedStep + 0.01, lastFixedStep, 0.02f, elapsed),
                0.5f, 1e-4f);
    // A time before the last step gives 0, and one 50 steps past it gives 1, so the fraction never
    // leads outside the two poses.
    EXPECT_EQ(PhysicsManager::InterpolationFraction(lastFixedStep - 1, lastFixedStep, 0.02f, elapsed), 0.0f);
    EXPECT_EQ(PhysicsManager::InterpolationFraction(lastFixedStep + 1, lastFixedStep, 0.02f, elapsed), 1.0f);
}

TEST(PhysicsStartUp, WithoutAnSdkLogsAndStaysInert) {
    ConsoleCapture console;
    Kit::Sdk::SetCreationFailsForTesting(true);
    InitializePhysics();
    // The switch outlives this call, so it is put back at once; otherwise later tests could not
    // create an SDK either.
    Kit::Sdk::SetCreationFailsForTesting(false);
    EXPECT_NE(console.GetText().find("Couldn't load physics"), std::string::npos);
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    EXPECT_EQ(GetDynamicsScene(), nullptr);
    PhysicsManager manager(kMemManager, kCreateObjectDefault);
    // With no scene, both kinds of step must simply return, while SetGravity still stores its
    // value for GetGravity.
    manager.Simulate();
    manager.SimulateZeroTime();
    manager.SetGravity(Vector3f(0, 1, 0));
    EXPECT_FLOAT_EQ(manager.GetGravity().y, 1.0f);
    CleanupPhysics();
}

TEST(PhysicsErrorStream, DropsKitWarningsAndLogsErrors) {
    ConsoleCapture console;
    ErrorStream stream;
    stream.reportError(Kit::kErrorDebugWarning, "a warning", "kit.cpp", 1);
    EXPECT_EQ(console.GetText().find("a warning"), std::string::npos);
    stream.reportError(Kit::kErrorInvalidOperation, "an error", "kit.cpp", 2);
    EXPECT_NE(console.GetText().find("an error"), std::string::npos);
}

} // namespace
} // namespace Orvex
