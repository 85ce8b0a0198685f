/*
 * Builds two managed images in memory, one of engine classes and one of game scripts, and runs a
 * scripting manager over them. The environment defines the engine image first, because the script
 * image takes its parent classes and parameter types from g_Engine. Pointers to the finished
 * script classes end up in g_Classes, which tests read through GetScriptTestClasses. The fixture
 * puts its own manager in the scripting slot, loads it by assembly name and hooks the log, so
 * messages flow through RecordMessage into g_Messages until the destructor unhooks it and restores
 * the slot.
 */
#include "Runtime/Managed/Tests/ScriptAssetTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>
#include <mutex>

namespace Orvex {
namespace {

// Instance layout for the classes that stand for engine objects: two fields follow the managed
// header, where Collision, BitStream and the like use a bare ManagedObject.
struct TestEngineObject : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
};

constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

ScriptTestClasses g_Classes;
std::mutex g_MessagesMutex;
std::vector<CapturedLogMessage> g_Messages;

// Filled by DefineEngineImage and dereferenced by DefineScriptImage, whose
// e.renderTexture->GetType() would go through a null pointer if the engine image were not defined
// yet.
struct EngineClasses {
    ManagedClass* object;
    ManagedClass* scriptBehaviour;
    ManagedClass* scriptableObject;
    ManagedClass* texture;
    ManagedClass* renderTexture;
    ManagedClass* collider;
    ManagedClass* boxCollider;
    ManagedClass* collision;
    ManagedClass* bitStream;
    ManagedClass* networkMessageInfo;
    ManagedClass* rpc;
    ManagedClass* audioClip;
    ManagedClass* mesh;
} g_Engine;

ManagedClass* EngineClass(ManagedImage& image, const char* name, ManagedClass* parent) {
    return image.DefineClass<TestEngineObject>("OrvexEngine", name, parent, kPublicClass);
}

ManagedClass* PlainEngineClass(ManagedImage& image, const char* name, ManagedClass* parent) {
    return image.DefineClass<ManagedObject>("OrvexEngine", name, parent, kPublicClass);
}

// A parent is defined before its children, since its pointer is passed on: texture has to be set
// before renderTexture, and collider before boxCollider.
void DefineEngineImage(ManagedImage& image) {
    EngineClasses& e = g_Engine;
    e.object = EngineClass(image, "Object", GetCoreClass(kCoreObject));
    e.scriptBehaviour = EngineClass(image, "ScriptBehaviour", e.object);
    e.scriptableObject = EngineClass(image, "ScriptableObject", e.object);
    e.texture = EngineClass(image, "Texture", e.object);
    e.renderTexture = EngineClass(image, "RenderTexture", e.texture);
    e.collider = EngineClass(image, "Collider", e.object);
    e.boxCollider = EngineClass(image, "BoxCollider", e.collider);
    e.collision = PlainEngineClass(image, "Collision", GetCoreClass(kCoreObject));
    e.bitStream = PlainEngineClass(image, "BitStream", GetCoreClass(kCoreObject));
    e.networkMessageInfo = PlainEngineClass(image, "NetworkMessageInfo", GetCoreClass(kCoreObject));
    e.rpc = PlainEngineClass(image, "RPC", GetCoreClass(kCoreAttribute));
    e.audioClip =
        image.DefineClass<TestEngineObject>("OrvexEngine.Audio", "AudioClip", e.object, kPublicClass);
    // Named like an engine class without deriving from the engine's object class.
    e.mesh = PlainEngineClass(image, "Mesh", GetCoreClass(kCoreObject));
}

// Gives back the new method so that a caller can chain onto it, as Fire and Jump do to receive the
// RPC attribute; extra is or-ed onto the public flags, which is how Mover's Awake becomes static.
ManagedMethod* Method(ManagedClass* klass, const char* name, const ManagedType* result,
                      std::initializer_list<const ManagedType*> parameters, uint32_t extra = 0) {
    return klass->AddMethod(name, kPublicMethod | extra, result, nullptr, parameters);
}

ManagedClass* Script(ManagedImage& image, const char* name, ManagedClass* parent, uint32_t flags = 0) {
    return image.DefineClass<TestEngineObject>("Game", name, parent, kPublicClass | flags);
}

void DefineScriptImage(ManagedImage& image) {
    const EngineClasses& e = g_Engine;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    const ManagedType* renderTexture = e.renderTexture->GetType();

    ManagedClass* mover = Script(image, "Mover", e.scriptBehaviour);
    Method(mover, "Update", none, {});
    Method(mover, "FixedUpdate", none, {});
    Method(mover, "Start", enumerator, {});
    Method(mover, "Main", none, {});
    Method(mover, "Awake", none, {}, kManagedMethodStatic);
    Method(mover, "OnRenderImage", none, {renderTexture, renderTexture});
    Method(mover, "OnCollisionEnter", none, {});
    Method(mover, "OnTriggerEnter", none, {e.boxCollider->GetType()});
    Method(mover, "OnSerializeNetworkView", none, {e.bitStream->GetType()});
    Method(mover, "Fire", none, {})->AddAttribute(e.rpc);
    Method(mover, "Aim", none, {});

    // Redeclares four of Mover's methods and inherits the rest, so a lookup on Walker has to
    // combine both levels: Update is found here, FixedUpdate on Mover.
    ManagedClass* walker = Script(image, "Walker", mover);
    Method(walker, "Update", none, {});
    Method(walker, "Start", none, {});
    Method(walker, "OnRenderImage", none, {renderTexture, e.texture->GetType()});
    Method(walker, "OnSerializeNetworkView", none, {e.bitStream->GetType(), e.networkMessageInfo->GetType()});
    Method(walker, "Jump", none, {})->AddAttribute(e.rpc);

    // Reuses callback names with other signatures: Update returns an enumerator where Mover's
    // returns nothing, and OnRenderImage takes one texture where Mover's takes two.
    ManagedClass* faulty = Script(image, "Faulty", e.scriptBehaviour);
    Method(faulty, "Update", enumerator, {});
    Method(faulty, "LateUpdate", none, {GetCoreType(kCoreInt32)});
    Method(faulty, "Main", enumerator, {});
    Method(faulty, "OnRenderImage", none, {renderTexture});
    Method(faulty, "OnNetworkInstantiate", none, {GetCoreType(kCoreInt32)});
    Method(faulty, "OnAudioFilterRead", none,
           {GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType(), GetCoreType(kCoreInt32)});
    Method(faulty, "OnCollisionEnter", none, {e.collider->GetType()});
    Method(faulty, "OnBecameVisible", none, {GetCoreType(kCoreInt32)});
    Method(faulty, "OnLevelWasLoaded", none, {GetCoreType(kCoreInt32), GetCoreType(kCoreInt32)});
    Method(faulty, "OnApplicationPause", none, {GetCoreType(kCoreBoolean)});

    // Has a single method, with an integer as the second image parameter;
    // ReportsScriptErrorsAgainstItself expects exactly one message from it.
    ManagedClass* badImage = Script(image, "BadImage", e.scriptBehaviour);
    Method(badImage, "OnRenderImage", none, {renderTexture, GetCoreType(kCoreInt32)});

    // The `1 suffix is the .NET metadata form for one type parameter. The entry stored below is
    // the open definition until SetUp replaces it with the instance over Int32.
    ManagedClass* generic = Script(image, "Pool`1", e.scriptBehaviour);
    generic->AddGenericParameter("T");

    g_Classes.mover = reinterpret_cast<ScriptingClass*>(mover);
    g_Classes.walker = reinterpret_cast<ScriptingClass*>(walker);
    g_Classes.faulty = reinterpret_cast<ScriptingClass*>(faulty);
    g_Classes.badImage = reinterpret_cast<ScriptingClass*>(badImage);
    g_Classes.settings = reinterpret_cast<ScriptingClass*>(Script(image, "Settings", e.scriptableObject));
    g_Classes.abstractScript =
        reinterpret_cast<ScriptingClass*>(Script(image, "Base", e.scriptBehaviour, kManagedTypeAbstract));
    g_Classes.plain = reinterpret_cast<ScriptingClass*>(
        image.DefineClass<ManagedObject>("Game", "Plain", GetCoreClass(kCoreObject), kPublicClass));
    g_Classes.genericScript = reinterpret_cast<ScriptingClass*>(generic);
    g_Classes.camera = reinterpret_cast<ScriptingClass*>(Script(image, "Camera", e.scriptBehaviour));
}

// Matches the log hook's signature but keeps three of its values; the text is copied into a
// std::string, so an entry stays valid after the call returns.
void RecordMessage(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                   uint32_t mode, int32_t instanceID) {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    g_Messages.push_back({message, mode, instanceID});
}

class ScriptAssetEnvironment : public testing::Environment {
public:
    // The order matters: the runtime exists before its domain is asked for, and native classes are
    // registered before InitializeAllClasses and the message table that follows.
    void SetUp() override {
        ManagedRuntime::Initialize("Orvex script asset tests");
        ManagedDomain& domain = *ManagedRuntime::GetDomain();
        domain.RegisterImage("TestOrvexEngine", "TestOrvexEngine.dll", &DefineEngineImage);
        ManagedImage* scripts = domain.RegisterImage("TestScripts", "TestScripts.dll", &DefineScriptImage);
        // Instances of generic definitions are made on first use, after the image is complete.
        g_Classes.genericScript = reinterpret_cast<ScriptingClass*>(
            scripts->FindClass("Game", "Pool`1")->MakeGenericInstance(GetCoreClass(kCoreInt32)));
        RegisterScriptHostClasses();
        RegisterModuleClassList(kPhysicsModule);
        RegisterModuleClassList(kAudioModule);
        Object::InitializeAllClasses();
        CreateMessageHandlerTable();
        FinalizeMessageHandlers();
    }
    void TearDown() override { ReleaseMessageHandlerTable(); }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new ScriptAssetEnvironment, {"ScriptAssetCacheTests.cpp", "ScriptAssetTests.cpp",
                                                       "ScriptingManagerTests.cpp", "TextAssetTests.cpp"});

} // namespace

const ScriptTestClasses& GetScriptTestClasses() {
    return g_Classes;
}

// m_Previous is declared ahead of m_Manager, so the slot is read before the new manager is
// constructed and put there.
ScriptingManagerFixture::ScriptingManagerFixture()
    : m_Previous(GetManagerPtrFromContext(kScriptingManagerSlot)) {
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("TestOrvexEngine.dll");
    names.emplace_back("TestScripts.dll");
    m_Manager.SetAssemblyNames(names);
    m_Manager.OnLoaded(0);
    // Clearing and hooking come after the load, so messages logged by loading do not count and a
    // test starts from an empty list.
    ClearMessages();
    SetLogPreprocessHook(&RecordMessage);
}

// The slot is given back in the body, before the m_Manager member is destroyed, so the context
// does not keep a pointer to a dead manager.
ScriptingManagerFixture::~ScriptingManagerFixture() {
    SetLogPreprocessHook(nullptr);
    SetManagerInContext(kScriptingManagerSlot, m_Previous);
}

// Refers to the live list: later messages and ClearMessages change what a held reference shows.
const std::vector<CapturedLogMessage>& ScriptingManagerFixture::GetMessages() const {
    return g_Messages;
}

void ScriptingManagerFixture::ClearMessages() {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    g_Messages.clear();
}

} // namespace Orvex
