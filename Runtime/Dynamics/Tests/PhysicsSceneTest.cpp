/*
 * Sets up and takes down the physics world that the other test fixtures build on, and makes their
 * floors and falling boxes. The managers are owned by the fixture and only lent to the global
 * context as raw pointers. Objects get all their components first, are then activated, and last
 * have each component loaded.
 */
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

namespace Orvex {

void PhysicsSceneTest::SetUp() {
    RegisterDynamicsTestClasses();
    InitializePhysics();
    m_Manager = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
    m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
    m_Time->SetFixedDeltaTime(0.02f);
    GetManagerContext().m_Managers[kPhysicsManagerSlot] = m_Manager.get();
    GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
}

void PhysicsSceneTest::TearDown() {
    m_Objects.clear();
    // The slots are emptied before the managers are destroyed, so the context never holds a
    // dangling pointer.
    GetManagerContext().m_Managers[kPhysicsManagerSlot] = nullptr;
    GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
    m_Manager.reset();
    m_Time.reset();
    CleanupPhysics();
}

DynamicsTestObject& PhysicsSceneTest::Make(const char* name, float height) {
    m_Objects.push_back(std::make_unique<DynamicsTestObject>(name, height));
    // The vector holds pointers, so this reference stays valid when later objects make it grow.
    return *m_Objects.back();
}

BoxCollider& PhysicsSceneTest::Floor(bool trigger, bool recorder) {
    DynamicsTestObject& floor = Make("floor", 0);
    if (recorder)
        floor.AddRecorder();
    BoxCollider& box = floor.Add<BoxCollider>();
    box.SetIsTrigger(trigger);
    box.SetSize(Vector3f(10, 1, 10));
    floor.Activate();
    box.OnLoaded(0);
    return box;
}

Rigidbody& PhysicsSceneTest::FallingBox(float height, bool trigger, bool recorder) {
    DynamicsTestObject& object = Make("box", height);
    if (recorder)
        object.AddRecorder();
    Rigidbody& body = object.Add<Rigidbody>();
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetIsTrigger(trigger);
    object.Activate();
    // The body is loaded ahead of the collider that belongs to it.
    body.OnLoaded(0);
    box.OnLoaded(0);
    return body;
}

// Runs fixed steps without setting the clock; a test that depends on time sets m_Time itself.
void PhysicsSceneTest::Step(int count) {
    for (int i = 0; i < count; ++i)
        m_Manager->Simulate();
}

} // namespace Orvex
