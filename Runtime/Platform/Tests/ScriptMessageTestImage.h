// Runtime/Platform/Tests/ScriptMessageTestImage.h
#pragma once
// Script classes that record the messages they receive, over a small engine image, with the
// scripting manager and the update managers made for each test.
#include "Runtime/Managed/ScriptAssemblyManager.h"

#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class ScriptAsset;
class ScriptBehaviour;
struct ScriptingClass;

struct ScriptMessageTestClasses {
    // OnMessage(string), Count(int), Scale(float), Ping() without parameters.
    ScriptingClass* receiver;
    // OnMessage(string) destroys its game object.
    ScriptingClass* destroyer;
    // OnMessage(string) sends "Late" to the game object "Echo" from inside the delivery pass.
    ScriptingClass* resender;
    // OnMessage(string) throws.
    ScriptingClass* thrower;
    // OnMessage(string) starts a thread that sends "Later" to the game object "Target" while the
    // delivery pass still runs.
    ScriptingClass* spawner;
};

const ScriptMessageTestClasses& GetScriptMessageTestClasses();

// "<game object>:<method> <argument>", in call order.
std::vector<std::string>& ReceivedScriptCalls();
// Waits for the spawner's thread.
void JoinSpawnedSender();

class ScriptMessageFixture {
public:
    ScriptMessageFixture();
    ~ScriptMessageFixture();
    ScriptMessageFixture(const ScriptMessageFixture&) = delete;
    ScriptMessageFixture& operator=(const ScriptMessageFixture&) = delete;

    // A game object of that name with a transform, active or not.
    GameObject* NewGameObject(const char* name, bool active);
    // A component of the class attached to the game object.
    ScriptBehaviour* AddScript(ScriptingClass* klass, GameObject& gameObject);

private:
    Object* m_PreviousScripting;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
    std::vector<int32_t> m_GameObjects;
    std::vector<ScriptAsset*> m_Scripts;
};

} // namespace Orvex
