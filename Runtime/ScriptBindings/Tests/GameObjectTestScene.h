// Runtime/ScriptBindings/Tests/GameObjectTestScene.h
#pragma once
// A running scene for the game object and component tests: the engine assembly with every internal
// call, a script image of receivers whose messages are recorded, game objects destroyed after each
// test, and the log entries with their modes and context objects.
#include "OrvexEngine/BehaviourClasses.h"
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class ManagedClass;
class Object;

// Script classes of the test image, usable as generic type arguments.
struct Receiver : ScriptBehaviourLayout {
    void Awake();
    void OnDisable();
    void OnPing(ManagedObject* value);
    // Takes an OrvexEngine.AnimationEvent.
    void OnEvent(ManagedObject* event);
};
struct Bystander : ScriptBehaviourLayout {};
// A script class no component is made of, and one derived from it that components are.
struct Lookout : ScriptBehaviourLayout {};
struct Sentry : Lookout {};

struct ReceivedMessage {
    std::string gameObject;
    std::string method;
    ManagedObject* value;
};

struct LoggedEntry {
    std::string message;
    uint32_t mode;
    int32_t instanceID;
};

class GameObjectTestScene : public testing::Test {
protected:
    GameObjectTestScene();
    ~GameObjectTestScene() override;

    // An active game object with the named engine components, under the parent when one is given.
    GameObject* Make(const char* name, std::initializer_list<const char*> components = {"Transform"},
                     GameObject* parent = nullptr);
    // A game object a script made; destroyed with the others.
    void Adopt(ManagedObject* gameObjectWrapper);
    static ManagedObject* WrapperOf(Object* object);
    static ManagedObject* Text(const char* text);
    static Object* NativeOf(ManagedObject* wrapper);
    // The runtime type object of an engine class or a class of the test image.
    ManagedObject* TypeOf(const char* className) const;
    ManagedClass& EngineClass(const char* className) const;

    // The member of the wrapper's class, or of its bases, called as a script calls it.
    static ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments);
    ScriptResult CallStatic(const char* className, const char* name,
                            std::initializer_list<void*> arguments) const;
    // Runs script-side code in a script frame, so that what it raises comes back in the result.
    static ScriptResult RunScript(std::function<ManagedObject*()> body);

    static std::vector<ReceivedMessage>& Received();
    static int32_t& AwakeCount();
    const std::vector<LoggedEntry>& Logged() const;

    ScriptAssemblyManager m_Scripting;
    std::vector<int32_t> m_GameObjects;
};

} // namespace Orvex
