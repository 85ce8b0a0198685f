// Runtime/Dynamics/Tests/PhysicsSceneTest.h
#pragma once
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex {

class BoxCollider;
class Rigidbody;

// Physics up, with a physics manager and a time manager of 0.02 s fixed steps in the context, and
// the scene's test objects destroyed before physics goes down.
class PhysicsSceneTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DynamicsTestObject& Make(const char* name, float height);
    // A static 10 x 1 x 10 box at height 0.
    BoxCollider& Floor(bool trigger = false, bool recorder = false);
    // A unit box with a body at the given height.
    Rigidbody& FallingBox(float height, bool trigger = false, bool recorder = false);
    void Step(int count);

    std::unique_ptr<PhysicsManager> m_Manager;
    std::unique_ptr<TimeManager> m_Time;
    std::vector<std::unique_ptr<DynamicsTestObject>> m_Objects;
};

} // namespace Orvex
