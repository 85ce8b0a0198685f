// Platform/ManagedRuntime/Tests/ManagedFlowTestImage.cpp
#include "Platform/ManagedRuntime/Tests/ManagedFlowTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestFlags.h"

#include <stdexcept>

namespace Orvex {
namespace {

// Builds the "TestFlow" image: script classes whose methods raise, throw, record or yield, plus
// two delegate classes. The first call of GetTestFlowClasses registers the image with DefineScript
// as its callback, which fills g_Flow with the classes and methods the tests use directly. The
// script bodies then report through two shared objects, the list of recorded calls and the count
// of destroyed coroutine bodies. Bodies that read g_Flow, such as CallFail, depend on that
// registration having happened.
TestFlowClasses g_Flow;
// Grows across tests until one clears it, and has no lock, so recording and reading must not
// overlap on different threads.
std::vector<int32_t> g_Recorded;
std::atomic<int32_t> g_DestroyedBodies{0};

} // namespace

// Counts the bodies whose frames were destroyed, however they ended. Outside the anonymous
// namespace: the frames of the script's coroutines, which have external linkage, hold one, and a
// frame may not have a member of an internal type.
struct FlowBodyLocal {
    // Runs only for a body that got as far as constructing its local; a coroutine destroyed before
    // that point adds nothing to the count.
    ~FlowBodyLocal() { g_DestroyedBodies.fetch_add(1); }
};

namespace {

constexpr uint32_t kConstructor =
    kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;

// Takes the member function as a template argument, so each binding is made at compile time. The
// source location is set while the method is still mutable; callers get it back as const. Tests
// compare these files and lines with the frames of exceptions.
template <auto Function>
const ManagedMethod* DefineAt(ManagedClass& klass, const char* name, const ManagedType* returnType,
                              std::initializer_list<const ManagedType*> paramTypes, const char* file,
                              int32_t line) {
    ManagedMethod* method = DefineManagedMethod<Function>(klass, name, kPublicMethod, returnType, paramTypes);
    method->SetSourceLocation(file, line);
    return method;
}

// Methods not stored in g_Flow are found by name in the tests, so renaming one here breaks a
// lookup there without a compile error.
void DefineScript(ManagedImage& image) {
    ManagedClass* script =
        image.DefineClass<TestFlowScript>("Flow", "Script", GetCoreClass(kCoreObject), kPublicClass);
    script->AddField("m_Id", &TestFlowScript::m_Id, GetCoreType(kCoreInt32), kManagedFieldPublic);
    const ManagedType* voidType = GetCoreType(kCoreVoid);
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    g_Flow.fail = DefineAt<&TestFlowScript::Fail>(*script, "Fail", voidType, {}, "Fail.cs", 7);
    g_Flow.callFail =
        DefineAt<&TestFlowScript::CallFail>(*script, "CallFail", voidType, {}, "CallFail.cs", 3);
    DefineAt<&TestFlowScript::ThrowOutOfRange>(*script, "ThrowOutOfRange", voidType, {}, "Native.cs", 11);
    DefineAt<&TestFlowScript::ThrowInteger>(*script, "ThrowInteger", voidType, {}, "Native.cs", 12);
    DefineAt<&TestFlowScript::ThrowNonASCII>(*script, "ThrowNonASCII", voidType, {}, "Native.cs", 13);
    DefineAt<&TestFlowScript::RaiseNull>(*script, "RaiseNull", voidType, {}, "Null.cs", 1);
    DefineAt<&TestFlowScript::Succeed>(*script, "Succeed", GetCoreType(kCoreInt32), {}, "Succeed.cs", 1);
    g_Flow.record = DefineAt<&TestFlowScript::Record>(*script, "Record", voidType, {GetCoreType(kCoreInt32)},
                                                      "Record.cs", 1);
    g_Flow.recordStatic = DefineAt<&TestFlowScript::RecordStatic>(*script, "RecordStatic", voidType,
                                                                  {GetCoreType(kCoreInt32)}, "Record.cs", 2);
    g_Flow.count = DefineAt<&TestFlowScript::Count>(*script, "Count", enumerator, {GetCoreType(kCoreInt32)},
                                                    "Count.cs", 20);
    DefineAt<&TestFlowScript::HoldAcrossYield>(*script, "HoldAcrossYield", enumerator, {}, "Hold.cs", 1);
    g_Flow.failAfterYield =
        DefineAt<&TestFlowScript::FailAfterYield>(*script, "FailAfterYield", enumerator, {}, "Later.cs", 30);
    g_Flow.throwAfterYield = DefineAt<&TestFlowScript::ThrowAfterYield>(*script, "ThrowAfterYield",
                                                                        enumerator, {}, "Later.cs", 40);
    g_Flow.script = script;

    // Reuses TestFlowScript as the native layout of a second managed class, whose one method is a
    // constructor that raises.
    ManagedClass* failing = image.DefineClass<TestFlowScript>("Flow", "FailingConstruction",
                                                              GetCoreClass(kCoreObject), kPublicClass);
    DefineManagedMethod<&TestFlowScript::ConstructAndFail>(*failing, ".ctor", kConstructor, voidType, {});
    g_Flow.failingConstruction = failing;

    ManagedClass* multicast = GetCoreClass(kCoreMulticastDelegate);
    const uint32_t delegateFlags = kManagedTypePublic | kManagedTypeSealed;
    // Two delegate classes with the same base and flags, so that they differ in nothing but
    // identity when a test tries to combine them.
    g_Flow.callback = image.DefineClass<ManagedDelegate>("Flow", "Callback", multicast, delegateFlags);
    g_Flow.otherCallback =
        image.DefineClass<ManagedDelegate>("Flow", "OtherCallback", multicast, delegateFlags);
}

} // namespace

void TestFlowScript::Fail() {
    RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "bad argument"));
}

// The direct call bypasses Invoke, which would have pushed a frame for Fail, so the scope does it
// here. Being a local, it pops the frame again when the exception unwinds through it.
void TestFlowScript::CallFail() {
    ManagedScriptFrameStack::Scope frame(g_Flow.fail, g_Flow.fail->GetSourceFile(),
                                         g_Flow.fail->GetSourceLine());
    Fail();
}

void TestFlowScript::ThrowOutOfRange() {
    throw std::out_of_range("index 5 past 3");
}

// An int has no what() text to carry over, unlike the standard exceptions thrown by its
// neighbours, so the message has to come from the runtime.
void TestFlowScript::ThrowInteger() {
    throw 42;
}

void TestFlowScript::ThrowNonASCII() {
    throw std::runtime_error("caf\xC3\xA9 \xFF!");
}

void TestFlowScript::RaiseNull() {
    RaiseManagedException(nullptr);
}

// Packs target and argument into one number: id 2 with value 5 gives 205. Values from 0 to 99 keep
// the two apart.
void TestFlowScript::Record(int32_t value) {
    g_Recorded.push_back(m_Id * 100 + value);
}

void TestFlowScript::RecordStatic(int32_t value) {
    g_Recorded.push_back(value);
}

void TestFlowScript::ConstructAndFail() {
    RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, "not built"));
}

// The local precedes the loop, so a count of 0 yields nothing but still registers a destroyed
// body. BoxPrimitive reads the number through the pointer, and every step makes a new box.
ManagedCoroutine TestFlowScript::Count(int32_t count) {
    FlowBodyLocal local;
    for (int32_t index = 0; index < count; ++index)
        co_yield ManagedHeap::BoxPrimitive(kManagedElementI4, &index);
}

// The caller has to store a handle in m_HeldHandle first. The target is read before the handle is
// freed; from then on the coroutine frame holds the reference across the first yield, and the
// second yield shows whether the object survived.
ManagedCoroutine TestFlowScript::HoldAcrossYield() {
    FlowBodyLocal local;
    ManagedObject* held = GetManagedGCHandleTable().GetTarget(m_HeldHandle);
    GetManagedGCHandleTable().Free(m_HeldHandle);
    m_HeldHandle = 0;
    co_yield nullptr;
    co_yield held;
}

// The raise happens on the resume after the first yield, when the call that created the coroutine
// has long returned.
ManagedCoroutine TestFlowScript::FailAfterYield() {
    FlowBodyLocal local;
    co_yield nullptr;
    Fail();
}

ManagedCoroutine TestFlowScript::ThrowAfterYield() {
    FlowBodyLocal local;
    co_yield nullptr;
    throw std::runtime_error("lost");
}

// The function-local static makes registration happen once; later calls just return the filled
// structure.
const TestFlowClasses& GetTestFlowClasses() {
    static const bool registered =
        ManagedRuntime::GetDomain()->RegisterImage("TestFlow", "TestFlow.dll", &DefineScript) != nullptr;
    (void)registered;
    return g_Flow;
}

std::vector<int32_t>& GetRecordedCalls() {
    return g_Recorded;
}

std::atomic<int32_t>& GetDestroyedBodyCount() {
    return g_DestroyedBodies;
}

} // namespace Orvex
