/*
 * Supplies the behaviour tests with a concrete behaviour, a log shared by its instances and a
 * function that builds one by class ID. Hooks and pass operations append "name:event" entries in
 * call order, so a test can compare whole sequences. EnsureBehaviourTestClasses has to succeed
 * before NewTestBehaviour is used, because producing an object needs its class registered.
 */
#include "Runtime/ObjectModel/Tests/BehaviourTestClasses.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"

#include <mutex>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(TestBehaviour, TestBehaviour::kClassID, Behaviour::kClassID)

std::vector<std::string>& BehaviourLog() {
    static std::vector<std::string> log;
    return log;
}

void TestBehaviour::AddToManager() {
    BehaviourLog().push_back(m_Name + ":add");
    // Recorded before UpdateManagerState runs, so the entry shows the flag the caller left, not
    // one set by this hook.
    m_FlagSeenByHooks.push_back(IsActiveAndEnabled());
    UpdateManagerState(true);
    if (m_Manager != nullptr)
        m_Manager->AddBehaviour(m_Node, m_ExecutionOrder);
}

void TestBehaviour::RemoveFromManager() {
    BehaviourLog().push_back(m_Name + ":remove");
    m_FlagSeenByHooks.push_back(IsActiveAndEnabled());
    UpdateManagerState(false);
    BaseBehaviourManager::RemoveBehaviour(m_Node);
}

void TestBehaviour::RunPass(const char* operation) {
    BehaviourLog().push_back(m_Name + ":" + operation);
    if (m_OnPass)
        m_OnPass();
}

bool EnsureBehaviourTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Comes before EnsureSceneTestClasses, which may run the registration: a class whose
        // callbacks are missing by then stays unknown and the function returns false.
        RegisterTestBehaviourClassCallbacks();
        EnsureSceneTestClasses();
        // The scene tests' classes may have been registered by an earlier case, before this one was.
        Object::InitializeAllClasses();
    });
    return Object::ClassIDToRTTI(TestBehaviour::kClassID) != nullptr;
}

TestBehaviour* NewTestBehaviour(const char* name, BaseBehaviourManager* manager, int32_t executionOrder) {
    TestBehaviour* behaviour = static_cast<TestBehaviour*>(
        Object::Produce(TestBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->m_Name = name;
    behaviour->m_Manager = manager;
    behaviour->m_ExecutionOrder = executionOrder;
    return behaviour;
}

} // namespace Orvex
