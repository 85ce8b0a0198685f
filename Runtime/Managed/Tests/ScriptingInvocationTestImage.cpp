// Runtime/Managed/Tests/ScriptingInvocationTestImage.cpp
// Starts the scripting runtime as program entry does, before the first test, and registers the
// test images and the class hooks over them.
#include "Runtime/Managed/Tests/ScriptingInvocationTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Builds the managed classes that the tests invoke and bind, and lets the scripting manager find
// them. At environment start the runtime comes up, the engine image and then the script image are
// registered with functions that fill g_Classes, and the class hooks are installed over the
// result. Tests read the classes through GetInvocationTestClasses() and exchange data with the
// probe methods through the file's globals. The order matters, because script classes derive from
// engine classes already stored in g_Classes.
InvocationTestClasses g_Classes;
// Set during SetUp and dereferenced by FindEngineClass without a check, so engine lookups need the
// image registered first.
ManagedImage* g_EngineImage = nullptr;
// Overwritten as a whole by each run of Probe::Combine and kept between tests until then.
ProbeCall g_LastCall;
// Not owned. It has to point to a live game object before ComponentQuery::GetComponent runs.
GameObject* g_QueriedGameObject = nullptr;

constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// Unless told otherwise, a class gets the layout of ProbeEngineObject, so derived engine classes
// have room for the instance ID and the cached pointer of Object.
template <typename Layout = ProbeEngineObject>
ManagedClass* DefineEngineClass(ManagedImage& image, const char* name, ManagedClass* parent) {
    return image.DefineClass<Layout>("OrvexEngine", name, parent, kPublicClass);
}

// Bases are defined before the classes that name them as parent, since each step reads the
// g_Classes entry written just before.
void DefineEngineImage(ManagedImage& image) {
    ManagedClass* object = DefineEngineClass(image, "Object", GetCoreClass(kCoreObject));
    // The two fields are declared on Object alone; derived classes share the native layout and do
    // not declare them again.
    object->AddField("m_InstanceID", &ProbeEngineObject::m_InstanceID, GetCoreType(kCoreInt32),
                     kManagedFieldPrivate);
    object->AddField("m_CachedPtr", &ProbeEngineObject::m_CachedPtr, GetCoreType(kCoreIntPtr),
                     kManagedFieldPrivate);
    g_Classes.engineObject = object;
    g_Classes.component = DefineEngineClass(image, "Component", object);
    g_Classes.behaviour = DefineEngineClass(image, "Behaviour", g_Classes.component);
    g_Classes.camera = DefineEngineClass(image, "Camera", g_Classes.behaviour);
    g_Classes.scriptBehaviour = DefineEngineClass(image, "ScriptBehaviour", g_Classes.behaviour);
    g_Classes.testObject = DefineEngineClass(image, "TestObject", object);
}

// The order of the definitions is part of the test data: the method collection test expects the
// methods of Probe in exactly this order.
void DefineProbes(ManagedImage& image) {
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    ManagedClass* probe = image.DefineClass<Probe>("Game", "Probe", GetCoreClass(kCoreObject), kPublicClass);
    probe->AddField("m_Value", &Probe::m_Value, integer, kManagedFieldPublic);
    DefineManagedMethod<&Probe::GetValue>(*probe, "GetValue", kPublicMethod, integer, {});
    DefineManagedMethod<&Probe::Combine>(
        *probe, "Combine", kPublicMethod, integer,
        {boolean, integer, GetCoreType(kCoreSingle), GetCoreType(kCoreString), GetCoreType(kCoreObject)});
    DefineManagedMethod<&Probe::IsPositive>(*probe, "IsPositive", kPublicMethod, boolean, {integer});
    DefineManagedMethod<&Probe::Twice>(*probe, "Twice", kPublicMethod, integer, {integer});
    DefineManagedMethod<&Probe::SumTen>(
        *probe, "SumTen", kPublicMethod, integer,
        {integer, integer, integer, integer, integer, integer, integer, integer, integer, integer});
    DefineManagedMethod<&Probe::Throw>(*probe, "Throw", kPublicMethod, boolean, {});
    g_Classes.probe = probe;
    // Declares its own GetValue overload after the base's, so searches see both levels.
    ManagedClass* derived = image.DefineClass<Probe>("Game", "ProbeDerived", probe, kPublicClass);
    // Bound to Probe::Twice, so this overload is static and takes an integer, while GetValue of
    // the base is an instance method without parameters. The lookup tests tell the two apart by
    // that.
    DefineManagedMethod<&Probe::Twice>(*derived, "GetValue", kPublicMethod, integer, {integer});
    g_Classes.probeDerived = derived;
    ManagedClass* point = image.DefineValueType<ProbePointData>("Game", "Point", kPublicClass);
    point->AddField("x", &ProbePointData::x, integer, kManagedFieldPublic);
    point->AddField("y", &ProbePointData::y, integer, kManagedFieldPublic);
    // The fields above are described by the bare data, but the method is bound through ProbePoint,
    // the boxed form with a header, because its receiver is a managed object.
    DefineManagedMethod<&ProbePoint::Sum>(*point, "Sum", kPublicMethod, integer, {});
    g_Classes.point = point;
    ManagedClass* query =
        image.DefineClass<ComponentQuery>("Game", "ComponentQuery", GetCoreClass(kCoreObject), kPublicClass);
    DefineManagedMethod<&ComponentQuery::GetComponent>(*query, "GetComponent", kPublicMethod,
                                                       GetCoreType(kCoreObject), {GetCoreType(kCoreType)});
    g_Classes.componentQuery = query;
}

// Needs g_Classes.scriptBehaviour as a base, so the engine image has to be defined earlier.
void DefineScriptImage(ManagedImage& image) {
    ManagedClass* usable = image.DefineInterface("Game", "IUsable", kPublicClass);
    g_Classes.usable = usable;
    ManagedClass* player =
        image.DefineClass<ProbeEngineObject>("Game", "Player", g_Classes.scriptBehaviour, kPublicClass);
    player->AddInterface(usable);
    g_Classes.player = player;
    // Shares its simple name with the engine's Camera, so only the namespace separates the two in
    // a lookup.
    g_Classes.userCamera =
        image.DefineClass<ProbeEngineObject>("Game", "Camera", g_Classes.scriptBehaviour, kPublicClass);
    DefineProbes(image);
}

ScriptingClass* AsScriptingClass(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

// The flag exists to fit the hook signature and has no influence. A name unknown to the engine
// image gives null.
ScriptingClass* FindEngineClass(const char* name, bool) {
    return AsScriptingClass(g_EngineImage->FindClass("OrvexEngine", name));
}

// Every registered image in order, the core library's first.
ScriptingClass* FindAnyClass(const char*, const char* nameSpace, const char* name) {
    // The first image with a match wins. The first parameter is ignored, so a caller's image name
    // does not narrow the search.
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        if (ManagedClass* klass = image->FindClass(nameSpace, name))
            return AsScriptingClass(klass);
    }
    return nullptr;
}

ScriptingClass* FindCommonClass(int32_t classID) {
    const char* name = Object::ClassIDToString(classID);
    // An ID without a name gives an empty string, which means no class and skips the lookup.
    return name[0] != '\0' ? FindEngineClass(name, true) : nullptr;
}

class InvocationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Has to come first: the domain and the core classes used as parents and field types exist
        // only once the runtime has started.
        StartScriptingRuntime();
        ManagedDomain* domain = ManagedRuntime::GetDomain();
        g_EngineImage = domain->RegisterImage("OrvexEngine", "OrvexEngine.dll", DefineEngineImage);
        domain->RegisterImage("ScriptTest", "ScriptTest.dll", DefineScriptImage);
        ScriptingManagerHooks hooks;
        hooks.findClass = &FindAnyClass;
        hooks.getEngineClass = &FindEngineClass;
        hooks.getCommonClass = &FindCommonClass;
        // Installed after both images are registered, so the first lookup through a hook already
        // finds the test classes.
        SetScriptingManagerHooks(hooks);
    }
    void TearDown() override {
        // Default hooks replace the ones that point into this file before the runtime's own hooks
        // are removed.
        SetScriptingManagerHooks(ScriptingManagerHooks{});
        RemoveScriptingRuntimeHooks();
    }
};

// Initialised during static initialisation, so the environment is registered before main runs. The
// list names the test files that depend on it.
testing::Environment* const g_Environment = FileEnvironments::Add(
    new InvocationEnvironment, {"ScriptingArrayConversionTests.cpp", "ScriptingInvocationTests.cpp",
                                "ScriptingObjectBindingTests.cpp", "ScriptingSceneQueriesTests.cpp"});

} // namespace

int32_t Probe::Combine(bool flag, int32_t number, float scale, ManagedString* text, ManagedObject* object) {
    // Recording the arguments lets a test see what arrived, while the result proves the return
    // path: -41 gives -40.
    g_LastCall = ProbeCall{flag, number, scale, text, object};
    return number + 1;
}

bool Probe::Throw() {
    // Raising does not return here, which is why no value follows.
    RaiseArgumentException("%s", "probe failed");
}

ManagedObject* ComponentQuery::GetComponent(ManagedObject* type) {
    // Dereferences the queried game object, so SetQueriedGameObject must have been called with a
    // non-null one.
    return reinterpret_cast<ManagedObject*>(
        GetComponentOfScriptingType(*g_QueriedGameObject, reinterpret_cast<ScriptingObject*>(type), true));
}

const InvocationTestClasses& GetInvocationTestClasses() {
    return g_Classes;
}

// The reference is writable, so a test can plant a value first and see whether a call replaced it.
ProbeCall& LastProbeCall() {
    return g_LastCall;
}

void SetQueriedGameObject(GameObject* gameObject) {
    g_QueriedGameObject = gameObject;
}

} // namespace Orvex
