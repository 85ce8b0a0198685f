/*
 * Builds the world that script binding tests run in and records what its scripts and the log
 * report. Two test environments come first, the engine scene and then a script image that derives
 * its classes from the engine's. After that, each fixture's constructor points a scripting manager
 * at both assemblies, clears the recordings and starts play, and its destructor takes this down
 * again. The script methods have no access to the fixture, so they write to globals here, which
 * the fixture's accessors hand to the tests.
 */
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <algorithm>
#include <utility>

namespace Orvex {
namespace {

constexpr const char* kScriptImage = "GameObjectTestScripts.dll";
constexpr uint32_t kScriptMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// Emptied when a fixture is constructed, not when it is destroyed, so whatever teardown adds is
// dropped before the next test reads it.
std::vector<ReceivedMessage> g_Received;
int32_t g_AwakeCount = 0;
std::vector<LoggedEntry> g_Logged;
// The single slot through which RunScript hands its body to the managed Run method. It is filled
// just for that call, so a body must not call RunScript itself.
std::function<ManagedObject*()> g_ScriptBody;

// Reads the name through the native component behind the script. A script whose native pointer is
// already null gives an empty name, so a late message is still recorded.
std::string NameOf(EngineObjectLayout& script) {
    const Object* component = static_cast<Object*>(script.m_OrvexRuntimeReferenceData.cachedPtr);
    return component != nullptr ? component->GetName() : "";
}

ManagedObject* RunScriptBody() {
    return g_ScriptBody();
}

// Fills the image when the domain asks for it. The engine assembly must be available by then,
// because ScriptBehaviour is looked up there as the base class.
void DefineScriptImage(ManagedImage& image) {
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    ManagedClass* scriptBehaviour = engine->FindClass("OrvexEngine", "ScriptBehaviour");
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* receiver = image.DefineClass<Receiver>("", "Receiver", scriptBehaviour, kManagedTypePublic);
    DefineManagedMethod<&Receiver::Awake>(*receiver, "Awake", kScriptMethod, none, {});
    DefineManagedMethod<&Receiver::OnDisable>(*receiver, "OnDisable", kScriptMethod, none, {});
    DefineManagedMethod<&Receiver::OnPing>(*receiver, "OnPing", kScriptMethod, none,
                                           {GetCoreType(kCoreObject)});
    // The managed parameter is AnimationEvent although the C++ method takes a plain ManagedObject,
    // whereas OnPing declares the core object type.
    DefineManagedMethod<&Receiver::OnEvent>(*receiver, "OnEvent", kScriptMethod, none,
                                            {engine->FindClass("OrvexEngine", "AnimationEvent")->GetType()});
    // Ties the C++ struct to its managed class, so that Receiver can stand as a generic type
    // argument. Bystander gets the same; Lookout and Sentry do not and are reached by name.
    ManagedTypeArgument<Receiver>::s_Class = receiver;
    ManagedTypeArgument<Bystander>::s_Class =
        image.DefineClass<Bystander>("", "Bystander", scriptBehaviour, kManagedTypePublic);
    ManagedClass* lookout = image.DefineClass<Lookout>("", "Lookout", scriptBehaviour, kManagedTypePublic);
    image.DefineClass<Sentry>("", "Sentry", lookout, kManagedTypePublic);
    ManagedClass* runner =
        image.DefineClass<ManagedObject>("", "ScriptRunner", GetCoreClass(kCoreObject), kManagedTypePublic);
    // RunScriptBody is a free function without a this pointer, so RunScript can call Run with a
    // null target.
    DefineManagedMethod<&RunScriptBody>(*runner, "Run", kScriptMethod, GetCoreType(kCoreObject), {});
}

// After the engine scene is up: the script image, and the built-in tags.
class ScriptImageEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ManagedRuntime::GetDomain()->RegisterImage("GameObjectTestScripts", kScriptImage, &DefineScriptImage);
        TagManager::ResetDefaults();
    }
};

// Globals in one source file are initialised from top to bottom, so the scene environment is added
// before the script one that builds on it. Both lists name the same files and have to stay in
// step.
testing::Environment* const g_SceneEnvironment = FileEnvironments::Add(
    new EngineSceneEnvironment,
    {"GameObjectBindingsTests.cpp", "ComponentBindingsTests.cpp", "ScriptComponentPlannerTests.cpp",
     "ParticleSystemBindingsTests.cpp", "ParticleEmitterBindingsTests.cpp", "CameraBindingsTests.cpp",
     "AnimationBindingsTests.cpp", "NetworkBindingsTests.cpp", "OrvexEventTests.cpp"});
testing::Environment* const g_ScriptEnvironment = FileEnvironments::Add(
    new ScriptImageEnvironment,
    {"GameObjectBindingsTests.cpp", "ComponentBindingsTests.cpp", "ScriptComponentPlannerTests.cpp",
     "ParticleSystemBindingsTests.cpp", "ParticleEmitterBindingsTests.cpp", "CameraBindingsTests.cpp",
     "AnimationBindingsTests.cpp", "NetworkBindingsTests.cpp", "OrvexEventTests.cpp"});

// Observes without interfering: the string and integer references are left as they came. Just the
// text, mode and context object's ID are kept.
void RecordLogEntry(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                    uint32_t mode, int32_t instanceID) {
    g_Logged.push_back({message, mode, instanceID});
}

} // namespace

// Counted rather than recorded, so Received holds no Awake entries.
void Receiver::Awake() {
    ++g_AwakeCount;
}

void Receiver::OnDisable() {
    g_Received.push_back({NameOf(*this), "OnDisable", nullptr});
}

void Receiver::OnPing(ManagedObject* value) {
    g_Received.push_back({NameOf(*this), "OnPing", value});
}

void Receiver::OnEvent(ManagedObject* event) {
    g_Received.push_back({NameOf(*this), "OnEvent", event});
}

// The assembly names must be set before OnLoaded, which works from them. Clearing comes after
// loading, and the log hook goes in last, so neither messages nor log entries from loading reach a
// test.
GameObjectTestScene::GameObjectTestScene() : m_Scripting(kMemManager, kCreateObjectDefault) {
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    names.emplace_back(kScriptImage);
    m_Scripting.SetAssemblyNames(names);
    SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
    m_Scripting.OnLoaded(0);
    g_Received.clear();
    g_AwakeCount = 0;
    g_Logged.clear();
    SetLogPreprocessHook(&RecordLogEntry);
    // The scripts' messages run only while the world plays.
    SetWorldPlaying(true);
}

// The hook goes first, so that teardown is not logged into g_Logged. Objects are destroyed before
// the script assets, while the manager is still in its slot.
GameObjectTestScene::~GameObjectTestScene() {
    SetLogPreprocessHook(nullptr);
    // Children go with their parents, so each is looked up again.
    for (int32_t instanceID : m_GameObjects)
        DestroyObjectHighLevel(PPtr<GameObject>::Resolve(instanceID), true);
    // The script assets made for classes added by type.
    for (const PPtr<ScriptAsset>& script : m_Scripting.GetScripts())
        DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
    // Play ends after the destruction above, so scripts can still get messages such as OnDisable
    // while their objects go.
    SetWorldPlaying(false);
    SetManagerInContext(kScriptingManagerSlot, nullptr);
}

// The component list is passed without a count, so a null pointer must close it: the default
// becomes {"Transform", nullptr}. With a parent, both objects need a Transform, and the link is
// made after the components exist.
GameObject* GameObjectTestScene::Make(const char* name, std::initializer_list<const char*> components,
                                      GameObject* parent) {
    std::vector<const char*> names(components);
    names.push_back(nullptr);
    GameObject* gameObject = CreateGameObjectWithComponents(name, names.data());
    if (parent != nullptr)
        gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
    // The ID is kept instead of the pointer, because a test may destroy the object itself.
    m_GameObjects.push_back(gameObject->GetInstanceID());
    return gameObject;
}

void GameObjectTestScene::Adopt(ManagedObject* gameObjectWrapper) {
    m_GameObjects.push_back(NativeOf(gameObjectWrapper)->GetInstanceID());
}

ManagedObject* GameObjectTestScene::WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

ManagedObject* GameObjectTestScene::Text(const char* text) {
    return ManagedStringFromUTF8(text);
}

// The wrapper must not be null, but the result can be, once the wrapper has lost its native
// object.
Object* GameObjectTestScene::NativeOf(ManagedObject* wrapper) {
    return static_cast<Object*>(
        static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.cachedPtr);
}

// The engine is searched first, so an engine class wins over a script class of the same name.
// "Sentry" has no namespace and is reached by the second lookup.
ManagedClass& GameObjectTestScene::EngineClass(const char* className) const {
    ManagedClass* klass =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", className);
    if (klass == nullptr)
        klass = ManagedRuntime::GetDomain()->OpenAssembly(kScriptImage)->FindClass("", className);
    EXPECT_NE(klass, nullptr) << className;
    return *klass;
}

ManagedObject* GameObjectTestScene::TypeOf(const char* className) const {
    return GetCoreSystemType(&EngineClass(className));
}

ScriptResult GameObjectTestScene::Call(ManagedObject* target, const char* name,
                                       std::initializer_list<void*> arguments) {
    // The lookup starts at the object's actual class, not at a class named by the caller.
    return CallMember(*target->m_Class, target, name, arguments);
}

ScriptResult GameObjectTestScene::CallStatic(const char* className, const char* name,
                                             std::initializer_list<void*> arguments) const {
    return CallMember(EngineClass(className), nullptr, name, arguments);
}

ScriptResult GameObjectTestScene::RunScript(std::function<ManagedObject*()> body) {
    g_ScriptBody = std::move(body);
    const ManagedClass* runner =
        ManagedRuntime::GetDomain()->OpenAssembly(kScriptImage)->FindClass("", "ScriptRunner");
    ScriptResult result = CallMember(*runner, nullptr, "Run", {});
    // Releases whatever the body captured as soon as the call is over.
    g_ScriptBody = nullptr;
    return result;
}

// Returned as a mutable reference, so a test can clear the messages between two steps.
std::vector<ReceivedMessage>& GameObjectTestScene::Received() {
    return g_Received;
}

int32_t& GameObjectTestScene::AwakeCount() {
    return g_AwakeCount;
}

const std::vector<LoggedEntry>& GameObjectTestScene::Logged() const {
    return g_Logged;
}

} // namespace Orvex
