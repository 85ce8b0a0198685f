// The engine assembly's StackTraceUtility makes the trace texts from the runtime's script frames,
// and a script exception reaches the log once, with its message and trace, as a script exception.
#include "OrvexEngine/StackTraceClasses.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Platform/ManagedRuntime/ManagedStackTrace.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace StackTraceTests {
namespace {

constexpr uint32_t kStaticMethod = kManagedMethodPublic | kManagedMethodStatic;

// Filled by the environment before the tests run. The two exception classes are filled by
// DefineScriptImage, the same function that defines the method that raises them.
ManagedImage* g_EngineImage = nullptr;
ManagedClass* g_Inner = nullptr;
ManagedClass* g_Outer = nullptr;

// The count of -1 leaves the number of parameters open: methods with none, one and three
// parameters are found through it by name alone.
const ManagedMethod* UtilityMethod(const char* name) {
    return g_EngineImage->FindClass("OrvexEngine", "StackTraceUtility")->FindMethod(name, -1, 0);
}

// Each script method answers the trace of its own call.
ManagedString* CurrentTrace() {
    // The trace has to be taken while the calling method's frame is still on the script stack,
    // which is why each script body calls this function and hands the text back as its own result.
    ManagedObject* exception = nullptr;
    return static_cast<ManagedString*>(
        UtilityMethod("ExtractStackTrace")->Invoke(nullptr, nullptr, &exception));
}
// The parameters have no names because their values are not used. Their types matter: they appear
// in the frame as (Single, Boolean).
ManagedString* Jump(float, bool) {
    return CurrentTrace();
}
ManagedString* Run() {
    return CurrentTrace();
}
ManagedString* Log() {
    return CurrentTrace();
}

// Wraps one exception in another: the inner one is made first and passed as the cause of the
// outer, which is the one raised. The log test expects Inner's message first and Outer as a
// rethrow line.
void ThrowWrapped() {
    ManagedException* inner = ManagedException::New(g_Inner, ManagedStringFromUTF8("i"), nullptr);
    RaiseManagedException(ManagedException::New(g_Outer, ManagedStringFromUTF8("o"), inner));
}

// Builds the classes whose names the expected traces spell out. Renaming a class or a method, or
// changing a source position, changes the texts in the tests below.
void DefineScriptImage(ManagedImage& image) {
    ManagedClass* object = GetCoreClass(kCoreObject);
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* player = image.DefineClass<ManagedObject>("MyGame", "Player", object, kManagedTypePublic);
    DefineManagedMethod<&Jump>(*player, "Jump", kStaticMethod, string,
                               {GetCoreType(kCoreSingle), GetCoreType(kCoreBoolean)})
        ->SetSourceLocation("Assets/Scripts/Player", 42);
    ManagedClass* helper = image.DefineClass<ManagedObject>("", "Helper", object, kManagedTypePublic);
    // Run is given no source position on purpose: it stands for a method whose frame has no file
    // part.
    DefineManagedMethod<&Run>(*helper, "Run", kStaticMethod, string, {});
    DefineManagedMethod<&ThrowWrapped>(*helper, "ThrowWrapped", kStaticMethod, GetCoreType(kCoreVoid), {})
        ->SetSourceLocation("Assets/Scripts/Helper", 7);
    ManagedClass* debug =
        image.DefineClass<ManagedObject>("OrvexEngine", "Debug", object, kManagedTypePublic);
    // Log does have a source position, unlike Run, so the missing file part in its expected frame
    // comes from the class OrvexEngine.Debug and not from missing data.
    DefineManagedMethod<&Log>(*debug, "Log", kStaticMethod, string, {})->SetSourceLocation("Assets/Debug", 3);
    g_Inner =
        image.DefineClass<ManagedException>("", "Inner", GetCoreClass(kCoreException), kManagedTypePublic);
    g_Outer =
        image.DefineClass<ManagedException>("", "Outer", GetCoreClass(kCoreException), kManagedTypePublic);
}

class StackTraceEnvironment : public testing::Environment {
public:
    // The runtime is started before its domain is used. The engine assembly is registered before
    // it is opened here, and the script image is added to the same domain last.
    void SetUp() override {
        Thread::SetMainThreadID();
        StartScriptingRuntime();
        RegisterEngineAssembly();
        g_EngineImage = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        ManagedRuntime::GetDomain()->RegisterImage("TestScripts", "TestScripts.dll", &DefineScriptImage);
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new StackTraceEnvironment, {"StackTraceTests.cpp"});

// Copies both texts, because the pointers handed to the hook are good only for certain while the
// hook runs.
struct LoggedEntry {
    std::string message;
    std::string shortTrace;
    LogType type;
};
// Global because the log hook is a plain function pointer that carries no object.
std::vector<LoggedEntry> g_Logged;

void RecordEntry(const char* message, const char* shortTrace, LogType type) {
    g_Logged.push_back({message, shortTrace, type});
}

// Gives each test a scripting manager with both assemblies loaded, and a hook that keeps what is
// logged. Tests count the entries exactly, so the list starts empty.
class StackTraceTest : public testing::Test {
protected:
    StackTraceTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back("TestScripts.dll");
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        m_Manager.OnLoaded(0);
        // Cleared and hooked after OnLoaded, so whatever loading the assemblies logs does not
        // count as a test's entry.
        g_Logged.clear();
        SetLogEntryHook(&RecordEntry);
    }
    ~StackTraceTest() override {
        // The hook and the slot are reset here, before the manager, which is a member, is
        // destroyed.
        SetLogEntryHook(nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Calls a static script method, hence the null instance. A script exception does not leave
    // this function but comes back through the last argument, so the caller has to look there.
    static ManagedObject* CallScript(const char* nameSpace, const char* className, const char* method,
                                     void** arguments, ManagedObject** exception) {
        const ManagedImage* scripts = ManagedRuntime::GetDomain()->OpenAssembly("TestScripts.dll");
        return scripts->FindClass(nameSpace, className)
            ->FindMethod(method, -1, 0)
            ->Invoke(nullptr, arguments, exception);
    }
    // The first line is the innermost frame, the method that asked for the trace. Without a line
    // break find gives npos, and substr then returns the whole text.
    static std::string FirstLine(ManagedObject* text) {
        const std::string trace = ManagedStringToUTF8(static_cast<ManagedString*>(text));
        return trace.substr(0, trace.find('\n'));
    }

    ScriptAssemblyManager m_Manager;
};

TEST_F(StackTraceTest, FrameNamesItsClassMethodParameterTypesAndFile) {
    float speed = 1.0f;
    bool high = true;
    // Invoke takes the address of each plain value, in the order of the parameters.
    void* jumpArguments[] = {&speed, &high};
    ManagedObject* exception = nullptr;
    EXPECT_EQ(FirstLine(CallScript("MyGame", "Player", "Jump", jumpArguments, &exception)),
              "MyGame.Player:Jump(Single, Boolean) (at Assets/Scripts/Player:42)");
    // The global namespace adds no dot; a method without a source position has no file part, nor
    // does the engine's own log class.
    EXPECT_EQ(FirstLine(CallScript("", "Helper", "Run", nullptr, &exception)), "Helper:Run()");
    EXPECT_EQ(FirstLine(CallScript("OrvexEngine", "Debug", "Log", nullptr, &exception)),
              "OrvexEngine.Debug:Log()");
}

// The constructor's frame and the one asked for are left out: the outer frame remains.
TEST_F(StackTraceTest, RuntimeStackTraceSkipsTheFramesAskedAndItsOwn) {
    ManagedClass* traceClass = GetCoreClass(kCoreStackTrace);
    const ManagedMethod* jump = ManagedRuntime::GetDomain()
                                    ->OpenAssembly("TestScripts.dll")
                                    ->FindClass("MyGame", "Player")
                                    ->FindMethod("Jump", 2, 0);
    // Puts two frames on the script stack without running any script; each stays until its scope
    // ends. They share the method and differ in the line, 42 outside and 43 inside, so the number
    // shows which frame is left.
    ManagedScriptFrameStack::Scope outer(jump, "Assets/Scripts/Player", 42);
    ManagedScriptFrameStack::Scope inner(jump, "Assets/Scripts/Player", 43);
    auto* trace = static_cast<ManagedStackTrace*>(ManagedHeap::NewObject(traceClass));
    int32_t skip = 1;
    bool needFileInfo = true;
    void* arguments[] = {&skip, &needFileInfo};
    ManagedObject* thrown = nullptr;
    // The parameter count of 2 picks the constructor that takes the skip count and the file flag.
    traceClass->FindMethod(".ctor", 2, 0)->Invoke(trace, arguments, &thrown);
    ASSERT_EQ(thrown, nullptr);
    ASSERT_EQ(trace->GetFrameCount(), 1);
    void* formatArguments[] = {trace};
    // Each formatted frame ends with a line break, so even this single frame has one at its end.
    ManagedObject* text =
        UtilityMethod("ExtractFormattedStackTrace")->Invoke(nullptr, formatArguments, &thrown);
    EXPECT_EQ(ManagedStringToUTF8(static_cast<ManagedString*>(text)),
              "MyGame.Player:Jump(Single, Boolean) (at Assets/Scripts/Player:42)\n");
}

TEST_F(StackTraceTest, WrappedExceptionIsLoggedOnceWithTheInnermostMessageAndTheRethrowChain) {
    ManagedObject* exception = nullptr;
    CallScript("", "Helper", "ThrowWrapped", nullptr, &exception);
    ASSERT_NE(exception, nullptr);
    LogScriptingException(reinterpret_cast<ScriptingObject*>(exception), 0, "");
    // Although two exceptions are involved, one entry is expected; a second would mean that the
    // wrapper was logged apart from its cause.
    ASSERT_EQ(g_Logged.size(), 1u);
    const LoggedEntry& entry = g_Logged.front();
    EXPECT_EQ(entry.message, "Inner: i");
    EXPECT_EQ(entry.type, LogType::Exception);
    // The outer exception does not get lost: it follows the inner one's frames as a line of its
    // own.
    EXPECT_NE(entry.shortTrace.find("\nRethrow as Outer: o\n"), std::string::npos) << entry.shortTrace;
    // Frames taken from an exception are written with a dot and a space before the parentheses,
    // unlike the Helper:Run() form of a trace extracted from the running script.
    EXPECT_NE(entry.shortTrace.find("Helper.ThrowWrapped () (at Assets/Scripts/Helper:7)"), std::string::npos)
        << entry.shortTrace;
}

TEST_F(StackTraceTest, BadArgumentsOfTheExtractionAreReportedAndTheExceptionLoggedEmpty) {
    ManagedObject* message = nullptr;
    ManagedObject* trace = nullptr;
    // A string is a valid managed object but no exception, so it gets as far as the type check of
    // the extraction.
    ManagedObject* notAnException = ManagedStringFromUTF8("text");
    void* arguments[] = {notAnException, &message, &trace};
    ManagedObject* thrown = nullptr;
    UtilityMethod("ExtractStringFromExceptionInternal")->Invoke(nullptr, arguments, &thrown);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(
        ManagedStringToUTF8(static_cast<ManagedException*>(thrown)->m_Message),
        "ExtractStringFromExceptionInternal called with an exceptoin that was not of type System.Exception");
    // The same slots are used again with null. The variable still holds the first exception, but
    // the second message can only come from a new one.
    arguments[0] = nullptr;
    UtilityMethod("ExtractStringFromExceptionInternal")->Invoke(nullptr, arguments, &thrown);
    EXPECT_EQ(ManagedStringToUTF8(static_cast<ManagedException*>(thrown)->m_Message),
              "ExtractStringFromExceptionInternal called with null exception");

    // The extraction fails inside the logging here. The failure must not escape or swallow the
    // entry: first comes an error that names the class thrown during the extraction, then the
    // exception itself with an empty message.
    LogScriptingException(reinterpret_cast<ScriptingObject*>(notAnException), 0, "");
    ASSERT_EQ(g_Logged.size(), 2u);
    EXPECT_EQ(
        g_Logged[0].message,
        "Couldn't extract exception string from exception (another exception of class 'ArgumentException' "
        "was thrown while processing the stack trace)");
    EXPECT_EQ(g_Logged[0].type, LogType::Error);
    EXPECT_EQ(g_Logged[1].message, "");
    EXPECT_EQ(g_Logged[1].type, LogType::Exception);
}

TEST_F(StackTraceTest, EngineExceptionsCarryTheirResultCode) {
    ManagedClass* klass = g_EngineImage->FindClass("OrvexEngine", "OrvexException");
    auto* made = static_cast<ManagedException*>(ManagedHeap::NewObject(klass));
    ManagedObject* thrown = nullptr;
    // Run through the class's own constructor so that the default message and the result code are
    // those the constructor sets.
    klass->RunDefaultConstructor(made, &thrown);
    ASSERT_EQ(thrown, nullptr);
    EXPECT_EQ(ManagedStringToUTF8(made->m_Message), "A Orvex Runtime error occurred!");
    EXPECT_EQ(made->m_HResult, -2147467261);

    // Raised by an engine body, it is made by the same constructor.
    ManagedException* raised = nullptr;
    // The engine's raise leaves as a C++ exception. StoreCaughtException is given nothing but the
    // place to store to, so it has to be called inside the handler, while the exception is the
    // current one.
    try {
        RaiseOrvexException("Invalid %s.", "KeyCode enum");
    } catch (...) {
        ManagedObject* stored = nullptr;
        StoreCaughtException(&stored);
        raised = static_cast<ManagedException*>(stored);
    }
    ASSERT_NE(raised, nullptr);
    // Same class and same result code as the object made by hand, but the message is the formatted
    // one and not the default text.
    EXPECT_EQ(raised->m_Class, klass);
    EXPECT_EQ(ManagedStringToUTF8(raised->m_Message), "Invalid KeyCode enum.");
    EXPECT_EQ(raised->m_HResult, -2147467261);
}

TEST_F(StackTraceTest, SystemLineTestNeedsAString) {
    ManagedObject* name = ManagedStringFromUTF8("System.String:Concat()");
    ManagedObject* thrown = nullptr;
    void* arguments[] = {name};
    // The method returns a plain boolean, which Invoke hands back boxed in an object; the value
    // has to be read out of the object's data.
    ManagedObject* result = UtilityMethod("IsSystemStacktraceType")->Invoke(nullptr, arguments, &thrown);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(*static_cast<bool*>(ManagedObjectGetData(result)));
    // The parameter accepts any object, so a wrong type is found only when the method casts it to
    // a string.
    arguments[0] = ManagedHeap::NewObject(GetCoreClass(kCoreObject));
    UtilityMethod("IsSystemStacktraceType")->Invoke(nullptr, arguments, &thrown);
    ASSERT_NE(thrown, nullptr);
    EXPECT_STREQ(thrown->m_Class->GetName(), "InvalidCastException");
}

// Needs no fixture, because the function turns one text into another. Each case names the rule it
// shows, and the name is printed when the case fails.
TEST(StackTracePostprocessing, RuntimeLinesBecomeEngineLinesAndEngineRunsCollapse) {
    struct Case {
        const char* name;
        const char* trace;
        bool strip;
        const char* expected;
    };
    // In the first case the leading "at", the code offset, the project folder and the trailing
    // blank go, and the backslashes become slashes. In the third, three engine lines in a row
    // shrink to the last of them, which also loses its file. With strip off, engine lines and
    // bracketed lines stay; with it on, the bracketed line of the second case is dropped.
    const Case cases[] = {
        {"runtime format under the project folder",
         "  at MyGame.Player.Jump (Single a) [0x0001c] in /project/Assets\\Scripts\\Player.cs:42 \n", true,
         "MyGame.Player.Jump (Single a) (at Assets/Scripts/Player.cs:42)\n"},
        {"unknown file and runtime-only lines",
         "at A.B () [0x0] in <filename unknown>:0\nin (unmanaged) x\n"
         "(wrapper managed-to-native) C:D\n[inner]\n",
         true, "A.B ()\n"},
        {"engine runs keep their last line, cut before its file",
         "System.A:B()\nSystem.C:D() (at x:1)\n"
         "OrvexEngine.E:F() (at y:2)\nGame:G() (at z:3)\n",
         true, "OrvexEngine.E:F()\nGame:G() (at z:3)\n"},
        {"the last line is never cut", "Game:G()\nSystem.A:B() (at x:1)", true,
         "Game:G()\nSystem.A:B() (at x:1)\n"},
        {"without stripping nothing collapses", "System.A:B()\nSystem.C:D()\n[kept]", false,
         "System.A:B()\nSystem.C:D()\n[kept]\n"},
        {"the editor's camera frame ends the trace",
         "Game:G()\nOrvexEditor.EditorGUIUtility:RenderGameViewCameras()\nGame:H()\n", true, "Game:G()\n"},
    };
    for (const Case& c : cases) {
        std::string processed;
        ASSERT_TRUE(PostprocessStackTraceText(c.trace, c.strip, "/project/", processed)) << c.name;
        EXPECT_EQ(processed, c.expected) << c.name;
    }
    std::string processed;
    // An empty project folder makes the function return false; the output is not looked at in that
    // case.
    EXPECT_FALSE(PostprocessStackTraceText("Game:G()", true, "", processed));
}

} // namespace
} // namespace StackTraceTests
} // namespace Orvex
