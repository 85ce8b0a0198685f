#include "Runtime/Dynamics/Rigidbody.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Kit::CallRecord;

// The scene fixture with the kit's calls recorded.
class RigidbodyTest : public PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        CallRecord::Clear();
        CallRecord::SetEnabled(true);
    }
    void TearDown() override {
        CallRecord::SetEnabled(false);
        PhysicsSceneTest::TearDown();
    }

    Rigidbody& MakeBody(const char* name, float height, bool active = true) {
        DynamicsTestObject& object = Make(name, height);
        Rigidbody& body = object.Add<Rigidbody>();
        if (active)
            object.Activate();
        body.OnLoaded(0);
        return body;
    }
};

TEST_F(RigidbodyTest, CreatesItsActorFromItsSettings) {
    Rigidbody& body = MakeBody("body", 0);
    ASSERT_NE(body.GetActor(), nullptr);
    EXPECT_TRUE(body.IsInMainScene());
    EXPECT_EQ(CallRecord::GetCalls("createActor").front(), "createActor(true, 0, 0, 0, 0)");
    Kit::BodyDesc desc;
    ASSERT_TRUE(body.GetActor()->saveBodyToDesc(desc));
    EXPECT_EQ(desc.flags, 0x900u);
    EXPECT_EQ(desc.massSpaceInertia.x, 1.0f);
    EXPECT_EQ(desc.mass, 1.0f);
    EXPECT_FLOAT_EQ(desc.angularDamping, 0.05f);
    EXPECT_EQ(body.GetActor()->userData, &body);
}

TEST_F(RigidbodyTest, FallsInTheFixedStepAndWritesItsPoseBack) {
    Rigidbody& body = MakeBody("body", 10);
    Step(50);
    const Transform& transform = *body.GetGameObject()->GetTransformComponent();
    EXPECT_NEAR(transform.GetPosition().y, 4.9969f, 1e-3f);
}

TEST_F(RigidbodyTest, AnInactiveBodyWaitsInTheHoldingSceneAndKeepsItsVelocity) {
    Rigidbody& body = MakeBody("body", 0, false);
    EXPECT_FALSE(body.IsInMainScene());
    EXPECT_EQ(body.GetActor()->getScene().getNbActors(), 1u);
    EXPECT_EQ(&body.GetActor()->getScene(), GetHoldingScene());
    body.SetUseGravity(false);
    body.SetVelocity(Vector3f(3, 0, 0));
    Step(5);
    EXPECT_EQ(body.GetPosition().x, 0.0f);
    body.GetGameObject()->Activate();
    body.OnLoaded(1);
    EXPECT_TRUE(body.IsInMainScene());
    EXPECT_FLOAT_EQ(body.GetVelocity().x, 3.0f);
}

TEST_F(RigidbodyTest, ConstraintsKeepOnlyTheFreezeBitsAndClearingThemWakes) {
    Rigidbody& body = MakeBody("body", 0);
    body.SetConstraints(0x7F);
    EXPECT_EQ(body.GetConstraints(), 0x7E);
    EXPECT_TRUE(body.GetActor()->readBodyFlag(0x7E));
    CallRecord::Clear();
    body.SetConstraints(0);
    EXPECT_EQ(CallRecord::GetCalls("wakeUp").size(), 1u);
    EXPECT_FALSE(body.GetActor()->readBodyFlag(Kit::kBodyFrozenPosY));
}

TEST_F(RigidbodyTest, ForcesMoveDynamicBodiesAndSkipKinematicOnes) {
    Rigidbody& pushed = MakeBody("pushed", 0);
    Rigidbody& ghost = MakeBody("ghost", 0);
    pushed.SetUseGravity(false);
    ghost.SetIsKinematic(true);
    EXPECT_TRUE(ghost.IsKinematic());
    pushed.AddForce(Vector3f(0, 0, 1), Kit::kVelocityChange);
    ghost.AddForce(Vector3f(0, 0, 1), Kit::kVelocityChange);
    EXPECT_FLOAT_EQ(pushed.GetVelocity().z, 1.0f);
    EXPECT_EQ(ghost.GetVelocity().z, 0.0f);
    Step(10);
    EXPECT_NEAR(pushed.GetPosition().z, 0.2f, 1e-5f);
    EXPECT_EQ(ghost.GetPosition().z, 0.0f);
}

TEST_F(RigidbodyTest, CentreOfMassSetByHandSurvivesALaterMass) {
    Rigidbody& body = MakeBody("body", 0);
    body.SetCenterOfMass(Vector3f(0, 0.5f, 0));
    body.SetMass(3);
    EXPECT_FLOAT_EQ(body.GetActor()->getCMassLocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(body.GetMass(), 3.0f);
}

TEST_F(RigidbodyTest, StoresItsSettingsInOrder) {
    Rigidbody& body = MakeBody("body", 0);
    body.SetConstraints(0x14);
    DynamicArray<uint8_t> written(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectRecord(body, written));
    StoredRecordBytes expected;
    expected.Int32(body.GetGameObject()->GetInstanceID()).Int32(0);
    expected.Float(1).Float(0).Float(0.05f).Byte(1).Byte(0).Byte(0).Align().Int32(0x14).Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST_F(RigidbodyTest, ConsistencyRaisesATinyMass) {
    Rigidbody& body = MakeBody("body", 0);
    body.SetMass(0);
    body.CheckConsistency();
    body.OnLoaded(0);
    EXPECT_FLOAT_EQ(body.GetMass(), 1e-7f);
}

TEST_F(RigidbodyTest, TooDeepAHierarchyLogsAndJoinsTheLastList) {
    Rigidbody& body = MakeBody("body", 0);
    ConsoleCapture console;
    EXPECT_EQ(m_Manager->AddRigidbodyToDepthList(70, body), 63);
    EXPECT_NE(console.GetText().find(
                  "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"),
              std::string::npos);
    m_Manager->RemoveRigidbodyFromDepthList(body, 63);
}

} // namespace
} // namespace Orvex
