/*
 * Checks what ConstantForce sends to the physics kit in one FixedUpdate by comparing the recorded
 * kit calls and the console text with fixed strings. The fixture starts physics, puts its own
 * PhysicsManager in the manager slot and turns recording on. Each test then attaches its
 * components, activates the object and calls FixedUpdate itself, without stepping a scene.
 */
#include "Runtime/Dynamics/ConstantForce.h"

#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

using Kit::CallRecord;

class ConstantForceTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterDynamicsTestClasses();
        InitializePhysics();
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = &m_Manager;
        CallRecord::Clear();
        CallRecord::SetEnabled(true);
    }
    void TearDown() override {
        CallRecord::SetEnabled(false);
        // Destroyed here while the manager is still in its slot. Left to the member destructors,
        // the object would outlive CleanupPhysics, because the fixture's destructor body runs
        // before its members go.
        m_Object.reset();
        GetManagerContext().m_Managers[kPhysicsManagerSlot] = nullptr;
    }
    ~ConstantForceTest() override { CleanupPhysics(); }

    PhysicsManager m_Manager{kMemManager, kCreateObjectDefault};
    // Built before SetUp runs, so the object's constructor does the class registration and the
    // call in SetUp finds it done.
    std::unique_ptr<DynamicsTestObject> m_Object = std::make_unique<DynamicsTestObject>("pushed", 0);
};

TEST_F(ConstantForceTest, PushesItsBodyWithAllFourVectorsAsPlainForces) {
    Rigidbody& body = m_Object->Add<Rigidbody>();
    ConstantForce& push = m_Object->Add<ConstantForce>();
    m_Object->Activate();
    body.OnLoaded(0);
    push.SetForce(Vector3f(1, 0, 0));
    push.SetRelativeForce(Vector3f(0, 2, 0));
    push.SetTorque(Vector3f(0, 0, 3));
    push.SetRelativeTorque(Vector3f(4, 0, 0));
    // Drops the calls recorded during activation and by the setters, so the list holds
    // FixedUpdate's calls alone.
    CallRecord::Clear();
    push.FixedUpdate();
    const std::vector<std::string> expected = {
        "addForce((1, 0, 0), 0, true)",
        "addLocalForce((0, 2, 0), 0, true)",
        "addTorque((0, 0, 3), 0, true)",
        "addLocalTorque((4, 0, 0), 0, true)",
    };
    EXPECT_EQ(CallRecord::GetCalls(), expected);
}

TEST_F(ConstantForceTest, AKinematicBodyTakesNothingAndNothingIsLogged) {
    Rigidbody& body = m_Object->Add<Rigidbody>();
    ConstantForce& push = m_Object->Add<ConstantForce>();
    m_Object->Activate();
    body.OnLoaded(0);
    body.SetIsKinematic(true);
    push.SetForce(Vector3f(1, 0, 0));
    ConsoleCapture console;
    CallRecord::Clear();
    push.FixedUpdate();
    EXPECT_TRUE(CallRecord::GetCalls().empty());
    EXPECT_EQ(console.GetText(), "");
}

TEST_F(ConstantForceTest, WithoutABodyEveryStepLogs) {
    ConstantForce& push = m_Object->Add<ConstantForce>();
    m_Object->Activate();
    ConsoleCapture console;
    push.FixedUpdate();
    push.FixedUpdate();
    const std::string text = console.GetText();
    const std::string message = "ConstantForce requires a Rigidbody component, but non is present.";
    const size_t first = text.find(message);
    ASSERT_NE(first, std::string::npos);
    // The second search starts one past the first match, so a message logged for just one of the
    // two updates fails.
    EXPECT_NE(text.find(message, first + 1), std::string::npos);
}

} // namespace
} // namespace Orvex
