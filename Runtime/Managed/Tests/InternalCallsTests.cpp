// Runtime/Managed/Tests/InternalCallsTests.cpp
#include "Runtime/Managed/InternalCalls.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace InternalCallsTests {
namespace {

// The arguments of the latest native call, kept so a test can compare them with what it passed to
// the managed method.
ManagedObject* g_LoadedPath = nullptr;
ManagedObject* g_LoadedType = nullptr;

// Returns its first argument, which lets the caller check the result as well as the arguments.
ManagedObject* NativeResourcesLoad(ManagedObject* path, ManagedObject* type) {
    g_LoadedPath = path;
    g_LoadedType = type;
    return path;
}

// Registers the bare name without parameters, while the wrapper below asks for the full signature.
// The table matches the two.
void RegisterResourcesCalls() {
    RegisterInternalCall("OrvexEngine.Resources::Load",
                         reinterpret_cast<ManagedInternalCall>(&NativeResourcesLoad));
}

// The managed library's wrappers: each calls through its binding, as compiled managed code would.
ManagedObject* ManagedResourcesLoad(ManagedObject* path, ManagedObject* type) {
    // Static, so the binding is constructed on the first call and shared by later ones.
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::Load(System.String,System.Type)");
    return binding.Get<ManagedObject*(ManagedObject*, ManagedObject*)>()(path, type);
}

// No native function is registered under this name, so calling it exercises the missing-method
// path.
ManagedObject* ManagedResourcesUnloadUnused(ManagedObject* path, ManagedObject* type) {
    static ManagedInternalCallBinding binding("OrvexEngine.Resources::UnloadUnused(System.String,System.Type)");
    return binding.Get<ManagedObject*(ManagedObject*, ManagedObject*)>()(path, type);
}

// Set by DefineEngineImage and used by the wrapper tests to find their methods.
ManagedClass* g_Resources = nullptr;

void DefineEngineImage(ManagedImage& image) {
    constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
    g_Resources = image.DefineClass<ManagedObject>("OrvexEngine", "Resources", GetCoreClass(kCoreObject),
                                                   kManagedTypePublic);
    const ManagedType* object = GetCoreClass(kCoreObject)->GetType();
    const ManagedType* string = GetCoreClass(kCoreString)->GetType();
    const ManagedType* type = GetCoreClass(kCoreType)->GetType();
    // The wrapper is a template argument, so its signature must agree with the types listed here:
    // an object result, then a string and a type.
    DefineManagedMethod<&ManagedResourcesLoad>(*g_Resources, "Load", kPublicMethod, object, {string, type});
    DefineManagedMethod<&ManagedResourcesUnloadUnused>(*g_Resources, "UnloadUnused", kPublicMethod, object,
                                                       {string, type});
}

// Program entry as the engine has it: the class registrations are installed, then the runtime starts.
class ScriptingRuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Has to be installed before StartScriptingRuntime, which runs the installed
        // registrations. It is cleared afterwards so that a later RegisterEngineInternalCalls does
        // not run it again.
        SetInternalCallClassRegistration("Resources", &RegisterResourcesCalls);
        StartScriptingRuntime();
        SetInternalCallClassRegistration("Resources", nullptr);
        // Needs the domain, so it follows the runtime start.
        ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineImage);
    }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new ScriptingRuntimeEnvironment, {"InternalCallsTests.cpp"});

// Two separate functions that serve only as distinguishable addresses; no test calls them.
void NativeFirst() {}
void NativeSecond() {}

ManagedInternalCall AsCall(void (*function)()) {
    return function;
}

// The second lookup differs only in the case of one letter and must fail, so names are matched
// case-sensitively.
TEST(InternalCalls, StartUpRegistersTheInstalledCallsAndStartsTheRuntime) {
    EXPECT_TRUE(ManagedRuntime::IsInitialized());
    EXPECT_STRNE(ManagedRuntime::GetDomain()->GetName(), "");
    EXPECT_EQ(GetManagedInternalCallTable().Lookup("OrvexEngine.Resources::Load(System.String,System.Type)"),
              reinterpret_cast<ManagedInternalCall>(&NativeResourcesLoad));
    EXPECT_EQ(GetManagedInternalCallTable().Lookup("OrvexEngine.Resources::load(System.String,System.Type)"),
              nullptr);
}

// Assertions stay on the main thread. The worker writes plain bools, and join makes them visible
// before they are read.
TEST(InternalCalls, StartUpLetsEngineThreadsAttachToTheRuntime) {
    bool attachedInside = false;
    bool detachedAfter = false;
    std::thread worker([&] {
        AttachCurrentThreadToScripting();
        attachedInside = ManagedThread::GetCurrent() != nullptr;
        DetachCurrentThreadFromScripting();
        detachedAfter = ManagedThread::GetCurrent() == nullptr;
    });
    worker.join();
    EXPECT_TRUE(attachedInside);
    EXPECT_TRUE(detachedAfter);
}

// A lookup compares the text before the opening parenthesis with the registered name, exactly. A
// missing last letter, different case, or a space before the parenthesis, which becomes part of
// the name, all give null.
TEST(InternalCalls, FullSignatureFindsTheNameRegisteredWithoutParameters) {
    RegisterInternalCall("OrvexEngine.Terrain::Internal_GetTreeDistance", AsCall(&NativeFirst));
    struct Case {
        const char* text;
        ManagedInternalCall expected;
    };
    const Case cases[] = {
        {"OrvexEngine.Terrain::Internal_GetTreeDistance(System.IntPtr)", AsCall(&NativeFirst)},
        {"OrvexEngine.Terrain::Internal_GetTreeDistance", AsCall(&NativeFirst)},
        {"OrvexEngine.Terrain::internal_GetTreeDistance(System.IntPtr)", nullptr},
        {"orvexengine.terrain::Internal_GetTreeDistance", nullptr},
        {"OrvexEngine.Terrain::Internal_GetTreeDistanc(System.IntPtr)", nullptr},
        {"OrvexEngine.Terrain::Internal_GetTreeDistance (System.IntPtr)", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetManagedInternalCallTable().Lookup(c.text), c.expected) << c.text;
}

// Registering a name again replaces the function and does not fail.
TEST(InternalCalls, SecondRegistrationOfANameWins) {
    std::string name = "OrvexEngine.Transform::INTERNAL_get_position";
    RegisterInternalCall(name.c_str(), AsCall(&NativeFirst));
    RegisterInternalCall(name.c_str(), AsCall(&NativeSecond));
    // Changing the caller's buffer after registration would break the lookup below if the table
    // had kept only the pointer.
    name[0] = 'X'; // the table keeps its own copy of the name
    EXPECT_EQ(GetManagedInternalCallTable().Lookup("OrvexEngine.Transform::INTERNAL_get_position(Vector3&)"),
              AsCall(&NativeSecond));
}

TEST(InternalCalls, ManagedWrapperReachesItsNativeFunction) {
    const ManagedMethod* load = g_Resources->FindMethod("Load", 2, 0);
    ASSERT_NE(load, nullptr);
    const char16_t text[] = u"Prefabs/Hero";
    // The length counts UTF-16 units without the terminator: 7 for "Prefabs", 1 for the slash and
    // 4 for "Hero" make 12.
    ManagedObject* path = ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text), 12);
    ManagedObject* type = GetCoreSystemType(GetCoreClass(kCoreString));
    void* arguments[] = {path, type};
    // The first round constructs the wrapper's static binding and the second goes through the
    // existing one; both must behave the same.
    for (int call = 0; call < 2; ++call) {
        // Starts with an old exception in the variable to prove that a successful Invoke resets it
        // to null and does not merely leave it alone.
        ManagedObject* exception = ManagedException::NewCore(kCoreException, "stale");
        EXPECT_EQ(load->Invoke(nullptr, arguments, &exception), path);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(g_LoadedPath, path);
        EXPECT_EQ(g_LoadedType, type);
    }
}

// The arguments can be null because the call fails before any native function receives them. The
// exception comes back through the out parameter, with a null result.
TEST(InternalCalls, ManagedWrapperWithoutNativeFunctionRaisesMissingMethod) {
    const ManagedMethod* unload = g_Resources->FindMethod("UnloadUnused", 2, 0);
    ASSERT_NE(unload, nullptr);
    void* arguments[] = {nullptr, nullptr};
    ManagedObject* exception = nullptr;
    EXPECT_EQ(unload->Invoke(nullptr, arguments, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreMissingMethodException));
}

// Pins the table's size, total call count and a few positions. Adding or removing a class or call
// changes these numbers, and an insertion also shifts the entries at 55 and 80 when it comes
// before them.
TEST(InternalCalls, ClassTableHoldsTheScriptingApiInOrder) {
    const std::span<const InternalCallClass> classes = GetInternalCallClasses();
    ASSERT_EQ(classes.size(), 99u);
    int32_t total = 0;
    for (const InternalCallClass& klass : classes)
        total += klass.callCount;
    EXPECT_EQ(total, 731);
    EXPECT_STREQ(classes.front().name, "Animation");
    EXPECT_STREQ(classes[55].name, "ScriptBehaviour");
    EXPECT_STREQ(classes[80].name, "SocialPlatforms.GameCenter.GameCenterPlatform");
    EXPECT_EQ(classes[80].callCount, 18);
    EXPECT_STREQ(classes.back().name, "WWW");
}

// At namespace scope so that the recording lambdas can reach it without captures.
std::vector<std::string> g_RegistrationOrder;

// Installs the recorders as WWW, Animation, GL and expects Animation, GL, WWW, so the class table
// decides the order and not the sequence of installation.
TEST(InternalCalls, RegistrationsRunInClassOrder) {
    g_RegistrationOrder.clear();
    ASSERT_TRUE(SetInternalCallClassRegistration("WWW", [] { g_RegistrationOrder.push_back("WWW"); }));
    ASSERT_TRUE(
        SetInternalCallClassRegistration("Animation", [] { g_RegistrationOrder.push_back("Animation"); }));
    ASSERT_TRUE(SetInternalCallClassRegistration("GL", [] { g_RegistrationOrder.push_back("GL"); }));
    RegisterEngineInternalCalls();
    // Registrations outlast the test, so the recorders are removed again.
    for (const char* name : {"WWW", "Animation", "GL"})
        SetInternalCallClassRegistration(name, nullptr);
    EXPECT_EQ(g_RegistrationOrder, (std::vector<std::string>{"Animation", "GL", "WWW"}));
}

// Only the exact table name is accepted: both the namespace-qualified form and the lower-case one
// are refused, though "Resources" itself is a known class. The refusal also logs the rejected
// name, which the capture picks up.
TEST(InternalCalls, RegistrationOfAnUnknownClassIsRefused) {
    ConsoleCapture console;
    EXPECT_FALSE(SetInternalCallClassRegistration("OrvexEngine.Resources", &RegisterResourcesCalls));
    EXPECT_FALSE(SetInternalCallClassRegistration("resources", &RegisterResourcesCalls));
    EXPECT_NE(console.GetText().find("No scripting class 'resources' registers internal calls."),
              std::string::npos)
        << console.GetText();
}

TEST(InternalCalls, DataDirectoryIsCopiedAndAlwaysAccepted) {
    std::string folder = "/games/pipkar/Data/Managed";
    EXPECT_TRUE(ScriptingSetDataDirectory(folder.c_str()));
    // Emptying the string before the comparison shows that the runtime holds its own copy of the
    // path.
    folder.clear();
    EXPECT_STREQ(ManagedRuntime::GetDataDirectory(), "/games/pipkar/Data/Managed");
}

} // namespace
} // namespace InternalCallsTests
} // namespace Orvex
