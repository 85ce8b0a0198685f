// Runtime/Platform/Tests/ScriptMessageTestImage.cpp
// Starts the scripting runtime before the first test and registers the engine classes, the script
// component and the test images.
#include "Runtime/Platform/Tests/ScriptMessageTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Runtime/Testing/BlockedThread.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orvex {
namespace {

constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// The pointers stay null until DefineScriptImage fills them in.
ScriptMessageTestClasses g_Classes;
// Kept outside Spawn because the thread is still blocked when Spawn returns. It must be joined
// before another Spawn assigns to it and before the process exits, since std::thread terminates
// the program otherwise.
std::thread g_SpawnedSender;

// Every script class's layout: the engine object's reference data, then nothing of its own.
struct MessageScript : ManagedObject {
    int32_t m_InstanceID;
    Object* m_CachedPtr;

    // The cast is unchecked, so this may be called only while a native ScriptBehaviour stands
    // behind the script object.
    ScriptBehaviour& Component() { return *static_cast<ScriptBehaviour*>(m_CachedPtr); }
    // Reads the name from the native component, so it has to run before anything that destroys it.
    // On an object named "Target", "Ping" becomes "Target:Ping".
    void Record(const std::string& call) {
        ReceivedScriptCalls().push_back(std::string(Component().GetName()) + ":" + call);
    }
    // Null and empty stay distinguishable: null gives (null) without quotes, an empty string gives
    // a pair of quotes.
    static std::string Text(ManagedString* text) {
        if (text == nullptr)
            return "(null)";
        std::string bytes;
        ScriptingStringToUTF8(bytes, reinterpret_cast<ScriptingString*>(text));
        return "\"" + bytes + "\"";
    }

    void OnMessage(ManagedString* text) { Record("OnMessage " + Text(text)); }
    void Count(int32_t value) { Record("Count " + std::to_string(value)); }
    // %g writes 1.5 as "1.5", where std::to_string would give "1.500000".
    void Scale(float value) { Record(Format("Scale %g", static_cast<double>(value))); }
    void Ping() { Record("Ping"); }
    // Records first, because the component and its name may not be used once the game object is
    // destroyed.
    void DestroyOwner(ManagedString* text) {
        Record("OnMessage " + Text(text));
        DestroyObjectHighLevel(Component().GetGameObject(), false);
    }
    void Resend(ManagedString* text) {
        Record("OnMessage " + Text(text));
        // Runs on the delivering thread in the middle of a pass, so the queue is entered again
        // from inside its own delivery.
        OrvexSendMessage("Echo", "OnMessage", "Late");
    }
    void Spawn(ManagedString* text) {
        Record("OnMessage " + Text(text));
        // The thread's only use of this local is storing its id, and the condition awaited below
        // cannot hold before that has happened.
        std::atomic<pid_t> sender{0};
        g_SpawnedSender = std::thread([&sender] {
            // Stored ahead of the send, because the send is expected to block and the wait needs
            // the id to look up what the thread is blocked in.
            sender = CurrentThreadID();
            OrvexSendMessage("Target", "OnMessage", "Later");
        });
        // The pass goes on once the sender waits for the lock the pass holds.
        AwaitCondition([&sender] { return sender.load() != 0 && BlockedSystemCall(sender.load()) == SYS_futex; });
    }
    void Throw(ManagedString*) {
        // Recorded ahead of the raise, since nothing after it would run. The entry says "Throw"
        // although the script method is called OnMessage, which tells it apart from a receiver's
        // entry on the same object.
        Record("Throw");
        RaiseArgumentException("%s", "message failed");
    }
};

// Found by name when an argument's type differs from the parameter's; no test reaches it.
struct SetupCoroutine : ManagedObject {
    static ManagedObject* InvokeMember(ManagedObject*, ManagedString*, ManagedObject*) { return nullptr; }
};

// Set by DefineEngineImage and read by StringScript as the base class, so the engine image has to
// be defined before the script image.
ManagedClass* g_ScriptBehaviour;

// Builds the chain Object, Component, Behaviour, ScriptBehaviour. Each definition takes the
// previous class as its parent, so the order cannot change.
void DefineEngineImage(ManagedImage& image) {
    ManagedClass* object =
        image.DefineClass<MessageScript>("OrvexEngine", "Object", GetCoreClass(kCoreObject), kPublicClass);
    ManagedClass* component =
        image.DefineClass<MessageScript>("OrvexEngine", "Component", object, kPublicClass);
    ManagedClass* behaviour =
        image.DefineClass<MessageScript>("OrvexEngine", "Behaviour", component, kPublicClass);
    g_ScriptBehaviour =
        image.DefineClass<MessageScript>("OrvexEngine", "ScriptBehaviour", behaviour, kPublicClass);
    ManagedClass* setup = image.DefineClass<SetupCoroutine>("OrvexEngine", "SetupCoroutine",
                                                            GetCoreClass(kCoreObject), kPublicClass);
    DefineManagedMethod<&SetupCoroutine::InvokeMember>(
        *setup, "InvokeMember", kPublicMethod, GetCoreType(kCoreObject),
        {GetCoreType(kCoreObject), GetCoreType(kCoreString), GetCoreType(kCoreObject)});
}

// The C++ function is a template argument, and the parameter types must be listed by hand to match
// its signature. Leaving them out declares a method without parameters, as for Ping.
template <auto Function>
void Method(ManagedClass* klass, const char* name,
            std::initializer_list<const ManagedType*> parameters = {}) {
    DefineManagedMethod<Function>(*klass, name, kPublicMethod, GetCoreType(kCoreVoid), parameters);
}

// Gives every script class a managed method of the same name, OnMessage(string), with the C++ body
// chosen by the template argument. The queue can thus send one method name and get a different
// behaviour per class.
template <auto OnMessage>
ScriptingClass* StringScript(ManagedImage& image, const char* name) {
    ManagedClass* klass = image.DefineClass<MessageScript>("Game", name, g_ScriptBehaviour, kPublicClass);
    Method<OnMessage>(klass, "OnMessage", {GetCoreType(kCoreString)});
    return reinterpret_cast<ScriptingClass*>(klass);
}

void DefineScriptImage(ManagedImage& image) {
    g_Classes.receiver = StringScript<&MessageScript::OnMessage>(image, "Receiver");
    // Undoes the cast made in StringScript to add further methods; only the receiver has more than
    // OnMessage.
    ManagedClass* receiver = reinterpret_cast<ManagedClass*>(g_Classes.receiver);
    Method<&MessageScript::Count>(receiver, "Count", {GetCoreType(kCoreInt32)});
    Method<&MessageScript::Scale>(receiver, "Scale", {GetCoreType(kCoreSingle)});
    Method<&MessageScript::Ping>(receiver, "Ping");
    g_Classes.destroyer = StringScript<&MessageScript::DestroyOwner>(image, "Destroyer");
    g_Classes.resender = StringScript<&MessageScript::Resend>(image, "Resender");
    g_Classes.thrower = StringScript<&MessageScript::Throw>(image, "Thrower");
    g_Classes.spawner = StringScript<&MessageScript::Spawn>(image, "Spawner");
}

// Runs during static initialisation, so here the two functions are only handed over by address.
testing::Environment* const g_Environment = FileEnvironments::Add(
    new ScriptingTestEnvironment("Orvex script message tests", &DefineEngineImage, &DefineScriptImage),
    {"ScriptMessageQueueTests.cpp"});

} // namespace

// Returns the global itself, so a reference taken early still sees the classes once they are
// defined.
const ScriptMessageTestClasses& GetScriptMessageTestClasses() {
    return g_Classes;
}

void JoinSpawnedSender() {
    // False when no thread was started or it was joined already, so repeated calls do nothing.
    if (g_SpawnedSender.joinable())
        g_SpawnedSender.join();
}

std::vector<std::string>& ReceivedScriptCalls() {
    // Created on first use and kept until exit; there is no lock, so it relies on scripts being
    // called on the thread that runs the pass.
    static std::vector<std::string> calls;
    return calls;
}

// The old manager is read in the first member's initialiser, before m_Manager is constructed and
// before the body replaces the slot.
ScriptMessageFixture::ScriptMessageFixture()
    : m_PreviousScripting(GetManagerPtrFromContext(kScriptingManagerSlot)) {
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("TestOrvexEngine.dll");
    names.emplace_back("TestScripts.dll");
    m_Manager.SetAssemblyNames(names);
    m_Manager.OnLoaded(0);
    CreateBehaviourManagers();
    SetWorldPlaying(true);
    ReceivedScriptCalls().clear();
}

// Takes things down in reverse: game objects, then the script assets their components refer to,
// then the behaviour managers, and last the manager slot.
ScriptMessageFixture::~ScriptMessageFixture() {
    // Instance IDs are kept instead of pointers because a test may already have destroyed an
    // object, as the destroyer does; its ID then finds nothing and is skipped.
    for (int32_t instanceID : m_GameObjects) {
        LockObjectIDMapMutex();
        Object* gameObject = FindObjectInIDMapLocked(instanceID);
        // The lock covers the lookup only and is released before the object is destroyed.
        UnlockObjectIDMapMutex();
        if (gameObject != nullptr)
            DestroyObjectHighLevel(gameObject, true);
    }
    for (ScriptAsset* script : m_Scripts)
        DestroySingleObject(script);
    SetWorldPlaying(false);
    DestroyBehaviourManagers();
    // m_Manager is destroyed right after this body, so the slot must stop pointing at it here.
    SetManagerInContext(kScriptingManagerSlot, m_PreviousScripting);
}

GameObject* ScriptMessageFixture::NewGameObject(const char* name, bool active) {
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    std::string error;
    EXPECT_NE(gameObject->ProduceAndAttachComponent(Transform::kClassID, error), nullptr) << error;
    // An object that is not activated still gets its transform and is still cleaned up; the tests
    // use one as a target that is not found.
    if (active)
        gameObject->Activate();
    m_GameObjects.push_back(gameObject->GetInstanceID());
    return gameObject;
}

ScriptBehaviour* ScriptMessageFixture::AddScript(ScriptingClass* klass, GameObject& gameObject) {
    // Every call makes its own asset, even for a class used before, so two receivers on one object
    // have separate assets.
    ScriptAsset* script = ScriptAsset::CreateForClass(klass);
    m_Scripts.push_back(script);
    ScriptBehaviour* component = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The component refers to its asset by instance ID, and gets it before being attached to the
    // game object.
    component->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    gameObject.AttachComponent(*component);
    return component;
}

} // namespace Orvex
