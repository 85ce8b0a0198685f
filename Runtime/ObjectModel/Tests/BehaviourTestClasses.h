// Runtime/ObjectModel/Tests/BehaviourTestClasses.h
#pragma once
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex {

// What the test behaviours did, in order ("name:event").
std::vector<std::string>& BehaviourLog();

// A behaviour that joins one manager through its one node and records its hooks and pass
// operations. m_OnPass runs inside every pass operation, after the record.
class TestBehaviour : public Behaviour {
public:
    static constexpr int32_t kClassID = 209;

    using Behaviour::Behaviour;
    int32_t GetClassID() const override { return kClassID; }
    void Update() override { RunPass("Update"); }
    void FixedUpdate() override { RunPass("FixedUpdate"); }
    void LateUpdate() override { RunPass("LateUpdate"); }
    void AddToManager() override;
    void RemoveFromManager() override;

    std::string m_Name = "?";
    BaseBehaviourManager* m_Manager = nullptr;
    int32_t m_ExecutionOrder = 0;
    std::function<void()> m_OnPass;
    // The added flag as AddToManager and RemoveFromManager saw it.
    std::vector<bool> m_FlagSeenByHooks;
    BehaviourListNode m_Node{this};

private:
    void RunPass(const char* operation);
};

// Registers TestBehaviour, the engine classes and the scene test classes, once per program. False
// when the classes were registered without TestBehaviour first: such tests need a program of their own.
bool EnsureBehaviourTestClasses();
// A registered test behaviour joining the given manager.
TestBehaviour* NewTestBehaviour(const char* name, BaseBehaviourManager* manager, int32_t executionOrder = 0);

} // namespace Orvex
