// Runtime/PlayerLoop/Tests/CoroutineTestImage.cpp
// Starts the scripting runtime with the coroutine internal calls registered, as program entry
// does, and registers the test images and the engine classes before the first test.
#include "Runtime/PlayerLoop/Tests/CoroutineTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestManagers.h"
#include "Runtime/ScriptBindings/ScriptBehaviourBindings.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {

// Outside the anonymous namespace: the frames of the runner's coroutines, which have external
// linkage, hold pointers to them, and a frame may not have a member of an internal type.
struct TestWaitForSeconds : ManagedObject {
    // Registered below by member pointer, so the managed field and this member share one place in
    // the object.
    float m_Seconds;
};

// Coroutine, AsyncOperation and WWW keep their native object's address in their first field.
struct TestNativeWrapper : ManagedObject {
    // Must stay the first member: the tests read and write it directly behind the managed object
    // header.
    void* m_Ptr;

    void ReleaseCoroutine() {
        // Built on the first call and kept for later ones. The text has to spell the registered
        // internal call exactly, including its parameter list.
        static ManagedInternalCallBinding binding("OrvexEngine.Coroutine::ReleaseCoroutine()");
        binding.Get<void(ScriptingObject*)>()(reinterpret_cast<ScriptingObject*>(this));
    }
};

namespace {

constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// Filled while the images are being defined, and null before that. The engine image writes
// scriptBehaviour and coroutine, which the later definitions read back.
CoroutineTestClasses g_Classes;
// Keeps the argument of the latest Foo call; nothing resets it between tests.
float g_LastFooArgument = 0.0f;

// This cast and the three below only change the static type between the runtime's view and the
// scripting layer's view of the same thing. Nothing is converted, and null stays null.
ScriptingObject* AsScripting(ManagedObject* object) {
    return reinterpret_cast<ScriptingObject*>(object);
}

ManagedObject* AsManaged(ScriptingObject* object) {
    return reinterpret_cast<ManagedObject*>(object);
}

ScriptingClass* AsScriptingClass(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

ScriptingMethod* AsScriptingMethod(ManagedMethod* method) {
    return reinterpret_cast<ScriptingMethod*>(method);
}

// Finds the class by name in the engine image, so the class must have been defined there. The
// caller sets any fields, as WaitNoSeconds does.
ManagedObject* NewEngineObject(const char* name) {
    return ManagedHeap::NewObject(reinterpret_cast<ManagedClass*>(ScriptingGetEngineClass(name, false)));
}

// For classes without data: a yielded object of such a class tells the kind of wait by its class
// alone.
ManagedClass* DefinePlain(ManagedImage& image, const char* name) {
    return image.DefineClass<ManagedObject>("OrvexEngine", name, GetCoreClass(kCoreObject), kPublicClass);
}

// Gives the class one private pointer field backed by TestNativeWrapper, which is what lets the
// fake wait services find the native object behind a wrapper.
ManagedClass* DefineNativeWrapper(ManagedImage& image, const char* name) {
    ManagedClass* klass =
        image.DefineClass<TestNativeWrapper>("OrvexEngine", name, GetCoreClass(kCoreObject), kPublicClass);
    klass->AddField("m_Ptr", &TestNativeWrapper::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    return klass;
}

// Call this only after g_Classes.coroutine is set, because the start methods return that type and
// StopCoroutine_Auto takes it as its parameter.
void DefineBehaviourMethods(ManagedClass& behaviour) {
    const ManagedType* object = GetCoreType(kCoreObject);
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* coroutine = reinterpret_cast<ManagedClass*>(g_Classes.coroutine)->GetType();
    using B = TestEngineBehaviour;
    // The return and parameter types given here must agree with the C++ member named in the
    // template argument. The method handle is kept so that the tests can invoke it without a
    // lookup by name.
    g_Classes.startCoroutineAuto = AsScriptingMethod(DefineManagedMethod<&B::StartCoroutine_Auto>(
        behaviour, "StartCoroutine_Auto", kPublicMethod, coroutine, {enumerator}));
    g_Classes.startCoroutine = AsScriptingMethod(DefineManagedMethod<&B::StartCoroutine>(
        behaviour, "StartCoroutine", kPublicMethod, coroutine, {string, object}));
    g_Classes.stopCoroutine = AsScriptingMethod(
        DefineManagedMethod<&B::StopCoroutine>(behaviour, "StopCoroutine", kPublicMethod, none, {string}));
    g_Classes.stopCoroutineViaEnumerator =
        AsScriptingMethod(DefineManagedMethod<&B::StopCoroutineViaEnumerator_Auto>(
            behaviour, "StopCoroutineViaEnumerator_Auto", kPublicMethod, none, {enumerator}));
    g_Classes.stopCoroutineAuto = AsScriptingMethod(DefineManagedMethod<&B::StopCoroutine_Auto>(
        behaviour, "StopCoroutine_Auto", kPublicMethod, none, {coroutine}));
    g_Classes.stopAllCoroutines = AsScriptingMethod(
        DefineManagedMethod<&B::StopAllCoroutines>(behaviour, "StopAllCoroutines", kPublicMethod, none, {}));
}

// The order matters: the behaviour class comes first, then the coroutine wrapper, and last the
// behaviour methods, whose signatures name the wrapper type.
void DefineEngineImage(ManagedImage& image) {
    const EngineBehaviourClasses engine = DefineEngineBehaviourClasses<TestEngineBehaviour>(image);
    AddEngineObjectFields<TestEngineBehaviour>(*engine.object);
    g_Classes.scriptBehaviour = AsScriptingClass(engine.scriptBehaviour);

    ManagedClass* seconds = image.DefineClass<TestWaitForSeconds>("OrvexEngine", "WaitForSeconds",
                                                                  GetCoreClass(kCoreObject), kPublicClass);
    seconds->AddField("m_Seconds", &TestWaitForSeconds::m_Seconds, GetCoreType(kCoreSingle),
                      kManagedFieldPrivate);
    g_Classes.waitForSeconds = AsScriptingClass(seconds);
    // No handle is kept for these two; the coroutine bodies create them by name through
    // NewEngineObject.
    DefinePlain(image, "WaitForFixedUpdate");
    DefinePlain(image, "WaitForEndOfFrame");
    ManagedClass* coroutine = DefineNativeWrapper(image, "Coroutine");
    DefineManagedMethod<&TestNativeWrapper::ReleaseCoroutine>(*coroutine, "ReleaseCoroutine", kPublicMethod,
                                                              GetCoreType(kCoreVoid), {});
    g_Classes.releaseCoroutine = AsScriptingMethod(coroutine->FindMethod("ReleaseCoroutine", 0, 0));
    g_Classes.coroutine = AsScriptingClass(coroutine);
    g_Classes.asyncOperation = AsScriptingClass(DefineNativeWrapper(image, "AsyncOperation"));
    g_Classes.www = AsScriptingClass(DefineNativeWrapper(image, "WWW"));
    DefineBehaviourMethods(*engine.scriptBehaviour);
}

// Takes its base class from g_Classes, so the engine image has to be defined before this one.
void DefineScriptImage(ManagedImage& image) {
    ManagedClass* scriptBehaviour = reinterpret_cast<ManagedClass*>(g_Classes.scriptBehaviour);
    ManagedClass* runner =
        image.DefineClass<TestCoroutineRunner>("Game", "Runner", scriptBehaviour, kPublicClass);
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    using R = TestCoroutineRunner;
    // The names are the ones the tests look up, and the enumerator return type is what lets a
    // returned value be started as a coroutine.
    DefineManagedMethod<&R::YieldNullThrice>(*runner, "YieldNullThrice", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::WaitNoSeconds>(*runner, "WaitNoSeconds", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::WaitEndOfFrame>(*runner, "WaitEndOfFrame", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::WaitFixedUpdate>(*runner, "WaitFixedUpdate", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::Outer>(*runner, "Outer", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::Inner>(*runner, "Inner", kPublicMethod, enumerator, {});
    // The parameter is a float, so a test that passes a boxed integer exercises the argument
    // conversion.
    DefineManagedMethod<&R::Foo>(*runner, "Foo", kPublicMethod, enumerator, {GetCoreType(kCoreSingle)});
    DefineManagedMethod<&R::Forever>(*runner, "Forever", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::Again>(*runner, "Again", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::EndAtOnce>(*runner, "EndAtOnce", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::FailAfterYield>(*runner, "FailAfterYield", kPublicMethod, enumerator, {});
    DefineManagedMethod<&R::YieldValue>(*runner, "YieldValue", kPublicMethod, enumerator,
                                        {GetCoreType(kCoreObject)});
    DefineManagedMethod<&R::YieldThenStop>(*runner, "YieldThenStop", kPublicMethod, enumerator,
                                           {GetCoreType(kCoreObject)});
    g_Classes.runner = AsScriptingClass(runner);
}

// Record("null", 0) stores "null 0", the exact text the tests compare with.
void Record(const char* body, int32_t step) {
    RecordStep(std::string(body) + " " + std::to_string(step));
}

class CoroutineEnvironment : public testing::Environment {
public:
    // The internal calls are installed before the runtime starts. The images are registered under
    // the two file names that the test fixture later gives to the script assembly manager, so both
    // places must change together.
    void SetUp() override {
        InstallScriptBehaviourInternalCalls();
        StartScriptingRuntime();
        ManagedDomain& domain = *ManagedRuntime::GetDomain();
        domain.RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineImage);
        domain.RegisterImage("Game", "Game.dll", &DefineScriptImage);
        EnsurePlayerTestClassesRegistered();
        EnsureMessageHandlerTable();
        FinalizeMessageHandlers();
    }
    void TearDown() override {
        ReleaseMessageHandlerTable();
        RemoveScriptingRuntimeHooks();
    }
};

// The initializer runs before main, which is what gets the environment added in time. The list
// names the test file it is for.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new CoroutineEnvironment, {"CoroutineTests.cpp"});

} // namespace

// Plays the managed side of the method: the object itself goes first, then the arguments. The
// answer is null when the routine ends within this call.
ManagedObject* TestEngineBehaviour::StartCoroutine_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
    return AsManaged(binding.Get<ScriptingObject*(ScriptingObject*, ScriptingObject*)>()(
        AsScripting(this), AsScripting(routine)));
}

// The parameter list in the text tells this overload apart by its types. The value may be null, as
// it is for methods that take no argument.
ManagedObject* TestEngineBehaviour::StartCoroutine(ManagedString* methodName, ManagedObject* value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)");
    return AsManaged(binding.Get<ScriptingObject*(ScriptingObject*, ScriptingString*, ScriptingObject*)>()(
        AsScripting(this), reinterpret_cast<ScriptingString*>(methodName), AsScripting(value)));
}

void TestEngineBehaviour::StopCoroutine(ManagedString* methodName) {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopCoroutine(System.String)");
    binding.Get<void(ScriptingObject*, ScriptingString*)>()(AsScripting(this),
                                                            reinterpret_cast<ScriptingString*>(methodName));
}

// Identifies the coroutine by the enumerator it was started with, whereas StopCoroutine_Auto takes
// the wrapper that the start call returned.
void TestEngineBehaviour::StopCoroutineViaEnumerator_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
    binding.Get<void(ScriptingObject*, ScriptingObject*)>()(AsScripting(this), AsScripting(routine));
}

void TestEngineBehaviour::StopCoroutine_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutine_Auto(OrvexEngine.Coroutine)");
    binding.Get<void(ScriptingObject*, ScriptingObject*)>()(AsScripting(this), AsScripting(routine));
}

void TestEngineBehaviour::StopAllCoroutines() {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopAllCoroutines()");
    binding.Get<void(ScriptingObject*)>()(AsScripting(this));
}

// "null 0" is recorded in the start call, then one more step on each resume. The third resume
// leaves the loop, records "null 3" and ends the routine, so it lives for three frames.
ManagedCoroutine TestCoroutineRunner::YieldNullThrice() {
    for (int32_t step = 0; step < 3; ++step) {
        Record("null", step);
        co_yield nullptr;
    }
    Record("null", 3);
}

// Even a wait of zero seconds gives up control once, so "seconds 1" never belongs to the call that
// recorded "seconds 0".
ManagedCoroutine TestCoroutineRunner::WaitNoSeconds() {
    Record("seconds", 0);
    auto* wait = static_cast<TestWaitForSeconds*>(NewEngineObject("WaitForSeconds"));
    wait->m_Seconds = 0.0f;
    co_yield wait;
    Record("seconds", 1);
}

ManagedCoroutine TestCoroutineRunner::WaitEndOfFrame() {
    Record("end of frame", 0);
    co_yield NewEngineObject("WaitForEndOfFrame");
    Record("end of frame", 1);
}

ManagedCoroutine TestCoroutineRunner::WaitFixedUpdate() {
    Record("fixed", 0);
    co_yield NewEngineObject("WaitForFixedUpdate");
    Record("fixed", 1);
}

ManagedCoroutine TestCoroutineRunner::Outer() {
    Record("outer", 0);
    // Runs Inner up to its first yield before returning, so "inner 0" follows "outer 0" at once.
    // The wrapper is not null, because Inner yields once and is still alive at that point.
    auto* inner = static_cast<TestNativeWrapper*>(StartCoroutine_Auto(Inner().ToManagedObject()));
    co_yield inner;
    Record("outer", 1);
    // The wrapper is known only to this body, so it is released here, after the wait no longer
    // needs it.
    inner->ReleaseCoroutine();
}

// Its single yield keeps it alive past the start call, which gives another coroutine something to
// wait for.
ManagedCoroutine TestCoroutineRunner::Inner() {
    Record("inner", 0);
    co_yield nullptr;
    Record("inner", 1);
}

ManagedCoroutine TestCoroutineRunner::Foo(float value) {
    // Stored before the first yield, so a test can check the argument right after the start call
    // without running a frame.
    g_LastFooArgument = value;
    Record("foo", 0);
    co_yield nullptr;
    Record("foo", 1);
}

// Has no end of its own; it runs until something stops it, and the step number shows how often it
// was resumed.
ManagedCoroutine TestCoroutineRunner::Forever() {
    for (int32_t step = 0;; ++step) {
        Record("forever", step);
        co_yield nullptr;
    }
}

// The same loop under a second name, so that stopping Forever can be seen to leave another
// coroutine running.
ManagedCoroutine TestCoroutineRunner::Again() {
    for (int32_t step = 0;; ++step) {
        Record("again", step);
        co_yield nullptr;
    }
}

ManagedCoroutine TestCoroutineRunner::EndAtOnce() {
    Record("end at once", 0);
    // Needed although it returns nothing: with no yield in the body, this statement is what makes
    // the function a coroutine.
    co_return;
}

ManagedCoroutine TestCoroutineRunner::FailAfterYield() {
    Record("fail", 0);
    co_yield nullptr;
    // Raised after the yield, so the exception surfaces while the player loop resumes the routine
    // and not in the start call.
    RaiseArgumentException("%s", "step failed");
}

// The kind of wait is up to the caller: the tests pass coroutine, download and operation wrappers.
ManagedCoroutine TestCoroutineRunner::YieldValue(ManagedObject* value) {
    Record("value", 0);
    co_yield value;
    Record("value", 1);
}

ManagedCoroutine TestCoroutineRunner::YieldThenStop(ManagedObject* value) {
    Record("stop", 0);
    co_yield value;
    Record("stop", 1);
    // Stopping does not unwind the running body: it goes on to the next yield and is not resumed
    // from there, so "stop 2" stays unrecorded.
    StopAllCoroutines();
    co_yield nullptr;
    Record("stop", 2);
}

// Refers to the live record, whose members are set only once the images have been defined.
const CoroutineTestClasses& GetCoroutineTestClasses() {
    return g_Classes;
}

float LastFooArgument() {
    return g_LastFooArgument;
}

} // namespace Orvex
