// Runtime/Managed/Tests/ScriptAssemblyManagerTests.cpp
#include "Runtime/Managed/ScriptAssemblyManager.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Tests/TypeTreeExpectations.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace ScriptAssemblyManagerTests {
namespace {

// What the test StackTraceUtility answers and what it was asked; reset by each test.
struct StackTraceScript {
    // Returned unchanged by ExtractStackTrace while traceFromFrames is false. The empty default is
    // a valid answer too: one log case depends on it to show what happens when there is no trace
    // to add.
    std::string trace;
    // The trace is made from the calling thread's script frames instead.
    bool traceFromFrames = false;
    // With this flag or postprocessThrows set, the method raises only after it has counted its
    // call, so a test can still tell a call that threw from a call that was not made.
    bool extractThrows = false;
    bool postprocessThrows = false;
    bool exceptionTextThrows = false;
    int32_t extractCalls = 0;
    int32_t postprocessCalls = 0;
    std::string postprocessedInput;
    bool postprocessFlag = false;
};

// Global because the utility's methods are static managed methods with no object to carry test
// state. Tests write the answers before they log and read the counters and inputs afterwards.
StackTraceScript g_Script;
// Kept across tests: the project folder is set once per process.
std::vector<std::string> g_ProjectFolders;

// Passes the text as a C string, so it would end at an embedded zero character.
ManagedObject* NewString(const std::string& text) {
    return reinterpret_cast<ManagedObject*>(ScriptingStringNew(text.c_str()));
}

std::string ToUTF8(ManagedObject* string) {
    std::string text;
    ScriptingStringToUTF8(text, reinterpret_cast<ScriptingString*>(string));
    return text;
}

// Raises and does not come back, so the callers need no return after it: whatever follows the
// check runs only when the flag is off.
[[noreturn]] void RaiseArgument(const char* message) {
    RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message));
}

// One line per frame below its own, "Namespace.Class:Method () (at file:line)".
std::string TraceFromScriptFrames() {
    // Starts at 1 because frame 0 is the utility method that is asking. A depth of 1 therefore
    // gives an empty trace, and a call from Player's Update gives "Game.Player:Update () (at
    // Player.cs:12)" and a newline.
    std::string trace;
    for (int32_t index = 1; index < ManagedScriptFrameStack::GetDepth(); ++index) {
        const ManagedScriptFrame& frame = ManagedScriptFrameStack::GetFrame(index);
        const ManagedClass* klass = frame.m_Method->GetClass();
        // A frame without source information prints "?" as its file. Each line ends in a newline,
        // the last one too, and that shows up as a blank line in the log once the file and line
        // suffix is added.
        trace += std::string(klass->GetNamespace()) + "." + klass->GetName() + ":" +
                 frame.m_Method->GetName() + " () (at " + (frame.m_File != nullptr ? frame.m_File : "?") +
                 ":" + std::to_string(frame.m_Line) + ")\n";
    }
    return trace;
}

// Counts the call before it can raise, then answers with either the canned text or a trace built
// at that moment from the calling thread's frames.
ManagedObject* ExtractStackTrace() {
    ++g_Script.extractCalls;
    if (g_Script.extractThrows)
        RaiseArgument("no frames");
    return NewString(g_Script.traceFromFrames ? TraceFromScriptFrames() : g_Script.trace);
}

// Body of the managed Game.Player.Update. It logs from inside the invoked method, so that method's
// script frame is still on the stack when the trace is taken.
void PlayerUpdate() {
    ReportLogMessage("Hello from Update", 0, "Player.cs", 12, kLogMessage, 0, 0);
}

// Keeps what it was given before it can raise. The "short: " prefix lets a test tell processed
// text from raw text, and shows exactly which input was processed.
ManagedObject* PostprocessStacktrace(ManagedObject* trace, bool stripEngineFrames) {
    ++g_Script.postprocessCalls;
    g_Script.postprocessedInput = ToUTF8(trace);
    g_Script.postprocessFlag = stripEngineFrames;
    if (g_Script.postprocessThrows)
        RaiseArgument("cannot postprocess");
    return NewString("short: " + g_Script.postprocessedInput);
}

void SetProjectFolder(ManagedObject* folder) {
    g_ProjectFolders.push_back(ToUTF8(folder));
}

// (exception, out message, out stack trace): out parameters arrive as the addresses of the slots.
ManagedObject* InvokeExtractStringFromException(void*, void** arguments) {
    if (g_Script.exceptionTextThrows)
        RaiseArgument("cannot describe");
    // The first argument is the exception itself, while the other two are addresses of string
    // slots to fill in. The cast from void* goes through ManagedObject* because that is the type
    // the pointer is passed as.
    ManagedException* exception = static_cast<ManagedException*>(static_cast<ManagedObject*>(arguments[0]));
    *static_cast<ManagedObject**>(arguments[1]) = NewString("Boom: " + ToUTF8(exception->m_Message));
    *static_cast<ManagedObject**>(arguments[2]) = NewString("at Game.Player.Update ()");
    // The method is declared as returning void, so there is no result object; its answers leave
    // through the two slots.
    return nullptr;
}

// Images and classes shared by the tests as expected values. The environment's SetUp stores the
// images, and the Define functions store the classes, so they are null until the runtime has been
// set up.
struct TestImages {
    ManagedImage* engine = nullptr;
    ManagedImage* scripts = nullptr;
    ManagedImage* plugin = nullptr;
    ManagedClass* transform = nullptr;
    ManagedClass* scriptString = nullptr;
    ManagedClass* player = nullptr;
};

TestImages g_Images;

constexpr uint32_t kStaticMethod =
    kManagedMethodPublic | kManagedMethodHideBySignature | kManagedMethodStatic;

// Builds the engine image with the StackTraceUtility the log and exception code calls by name. The
// method names and signatures must stay as they are, or those calls would not reach the functions
// above.
void DefineEngineImage(ManagedImage& image) {
    ManagedClass* object = GetCoreClass(kCoreObject);
    g_Images.transform =
        image.DefineClass<ManagedObject>("OrvexEngine", "Transform", object, kManagedTypePublic);
    ManagedClass* utility =
        image.DefineClass<ManagedObject>("OrvexEngine", "StackTraceUtility", object, kManagedTypePublic);
    DefineManagedMethod<&ExtractStackTrace>(*utility, "ExtractStackTrace", kStaticMethod,
                                            GetCoreType(kCoreString), {});
    DefineManagedMethod<&PostprocessStacktrace>(*utility, "PostprocessStacktrace", kStaticMethod,
                                                GetCoreType(kCoreString),
                                                {GetCoreType(kCoreString), GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&SetProjectFolder>(*utility, "SetProjectFolder", kStaticMethod,
                                           GetCoreType(kCoreVoid), {GetCoreType(kCoreString)});
    // Registered with a handwritten invoker, unlike the three methods above, because its last two
    // arguments are slots to write to rather than values to read.
    utility->AddMethod("ExtractStringFromExceptionInternal", kStaticMethod, GetCoreType(kCoreVoid),
                       &InvokeExtractStringFromException,
                       {GetCoreType(kCoreObject), GetCoreType(kCoreString), GetCoreType(kCoreString)});
}

void DefineScriptImage(ManagedImage& image) {
    ManagedClass* object = GetCoreClass(kCoreObject);
    // Has the same namespace and name as the core library's string class on purpose, so that the
    // class search has two candidates and the test can see which one wins.
    g_Images.scriptString = image.DefineClass<ManagedObject>("System", "String", object, kManagedTypePublic);
    g_Images.player = image.DefineClass<ManagedObject>("Game", "Player", object, kManagedTypePublic);
    DefineManagedMethod<&PlayerUpdate>(*g_Images.player, "Update", kStaticMethod, GetCoreType(kCoreVoid), {})
        ->SetSourceLocation("Player.cs", 12);
}

// The plugin image only has to exist, since the tests look it up by name and ask for no class in
// it.
void DefineEmptyImage(ManagedImage&) {}

class ScriptingRuntimeEnvironment : public testing::Environment {
public:
    // The runtime has to be started first: the domain is dereferenced at once, and the Define
    // functions need the core classes. The plugin's file name differs from its image name so that
    // the tests can tell which of the two a lookup uses.
    void SetUp() override {
        StartScriptingRuntime();
        ManagedDomain& domain = *ManagedRuntime::GetDomain();
        g_Images.engine = domain.RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineImage);
        g_Images.scripts = domain.RegisterImage("GameScripts", "GameScripts.dll", &DefineScriptImage);
        g_Images.plugin = domain.RegisterImage("Plugin", "Plugin-Tools.exe", &DefineEmptyImage);
    }
};

// The pointer itself is not read here; its initializer exists for the call to Add, which hands
// over the environment with the name of this source file.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new ScriptingRuntimeEnvironment, {"ScriptAssemblyManagerTests.cpp"});

// The scripting interface and the runtime use different types for the same pointer. This cast and
// the one below only let the two be compared.
ScriptingImage* AsImage(ManagedImage* image) {
    return reinterpret_cast<ScriptingImage*>(image);
}

ScriptingClass* AsClass(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

ScriptAssemblyManager::AssemblyNameList Names(std::initializer_list<const char*> names) {
    ScriptAssemblyManager::AssemblyNameList list;
    for (const char* name : names)
        list.emplace_back(name);
    return list;
}

// Returns the IDs in the set's own iteration order, so that comparing them with a vector checks
// sorting and uniqueness as well as content.
std::vector<int32_t> ScriptIDs(const ScriptAssemblyManager& manager) {
    std::vector<int32_t> ids;
    for (const PPtr<ScriptAsset>& script : manager.GetScripts())
        ids.push_back(script.GetInstanceID());
    return ids;
}

// The manager in slot 5, as the loaded global managers have it.
class ScriptAssemblyManagerTest : public testing::Test {
protected:
    // Remembers the manager that was in the slot, clears what earlier tests left in the globals,
    // and only then installs its own manager for the free scripting functions to find.
    ScriptAssemblyManagerTest() : m_Previous(GetManagerPtrFromContext(kScriptingManagerSlot)) {
        g_Script = StackTraceScript{};
        g_ProjectFolders.clear();
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    }
    // The slot is restored in the destructor body, which runs before m_Manager is destroyed, so
    // the slot does not keep pointing at a manager that is gone.
    ~ScriptAssemblyManagerTest() override { SetManagerInContext(kScriptingManagerSlot, m_Previous); }

    // Sets the names before OnLoaded, which works from them. Tests that need open images or the
    // log hook call this first.
    void Load(std::initializer_list<const char*> names) {
        m_Manager.SetAssemblyNames(Names(names));
        m_Manager.OnLoaded(0);
    }

    Object* m_Previous;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
};

TEST_F(ScriptAssemblyManagerTest, OpensOneImagePerAssemblyName) {
    Load({"OrvexEngine.dll", "GameScripts", "", "Missing", "Plugin-Tools", "Plugin.dll", "Plugin"});
    // Lines up with the names by index. The empty name, "Missing" and "Plugin.dll" open nothing
    // but still keep their places, so later names are not shifted. "Plugin-Tools" and "Plugin"
    // both open the plugin image, one by its file name and one by its image name.
    const ManagedImage* expected[] = {g_Images.engine, g_Images.scripts, nullptr,        nullptr,
                                      g_Images.plugin, nullptr,          g_Images.plugin};
    for (int32_t index = 0; index < 7; ++index)
        EXPECT_EQ(m_Manager.GetAssemblyImage(index), AsImage(const_cast<ManagedImage*>(expected[index])))
            << m_Manager.GetAssemblyNames()[static_cast<size_t>(index)];
    // One index below the list and one just past its seven entries: both give null instead of
    // reading outside the list.
    EXPECT_EQ(m_Manager.GetAssemblyImage(-1), nullptr);
    EXPECT_EQ(m_Manager.GetAssemblyImage(7), nullptr);

    EXPECT_EQ(m_Manager.GetAssemblyIndex(AsImage(g_Images.scripts)), 1);
    // The plugin image is at 4 and at 6; the search gives the first of them.
    EXPECT_EQ(m_Manager.GetAssemblyIndex(AsImage(g_Images.plugin)), 4);
    EXPECT_EQ(m_Manager.GetAssemblyIndex(ScriptingGetCorlib()), -1);
    // Null is not found, although positions 2, 3 and 5 hold a null image. An implementation that
    // simply compared pointers would answer 2.
    EXPECT_EQ(m_Manager.GetAssemblyIndex(nullptr), -1);
}

TEST_F(ScriptAssemblyManagerTest, FindsClassesInTheCoreLibraryFirstThenInEachImage) {
    Load({"Missing", "OrvexEngine", "GameScripts"});
    // Both the core library and GameScripts have a System.String. The core one wins even though
    // the call names GameScripts.
    EXPECT_EQ(m_Manager.FindClass("GameScripts", "System", "String"), AsClass(GetCoreClass(kCoreString)));
    EXPECT_EQ(m_Manager.FindClass(nullptr, "Game", "Player"), AsClass(g_Images.player));
    // An assembly name that matches nothing does not narrow the search: the class is still found
    // in the engine image, past the null image that "Missing" left at index 0.
    EXPECT_EQ(m_Manager.FindClass("Unrelated", "OrvexEngine", "Transform"), AsClass(g_Images.transform));
    // Names are compared with regard to case.
    EXPECT_EQ(m_Manager.FindClass(nullptr, "Game", "player"), nullptr);
    EXPECT_EQ(ScriptingFindClass(nullptr, "Game", "Player"), AsClass(g_Images.player));
}

TEST_F(ScriptAssemblyManagerTest, EngineClassesComeFromTheFirstAssemblyOnly) {
    Load({"OrvexEngine", "GameScripts"});
    ConsoleCapture console;
    EXPECT_EQ(m_Manager.GetEngineClass("Transform"), AsClass(g_Images.transform));
    // With true as the second argument a missing class is not reported, so the console is still
    // empty on the next line.
    EXPECT_EQ(m_Manager.GetEngineClass("Camera", true), nullptr);
    EXPECT_EQ(console.GetText(), "");
    // The name is looked up as OrvexEngine.Player. The script image's Game.Player is no match, so
    // the result is null, and without the second argument the failure is printed.
    EXPECT_EQ(m_Manager.GetEngineClass("Player"), nullptr);
    EXPECT_NE(console.GetText().find("OrvexEngine.Player could not be found. Random crashes might follow."),
              std::string::npos)
        << console.GetText();
}

TEST_F(ScriptAssemblyManagerTest, ManagerWithoutAssembliesAnswersNull) {
    ConsoleCapture console;
    // Asked before anything was loaded and again below after loading an empty list: having no
    // first image must give null in both states.
    EXPECT_EQ(m_Manager.GetEngineClass("Transform", true), nullptr);
    EXPECT_EQ(m_Manager.GetAssemblyImage(0), nullptr);
    EXPECT_EQ(m_Manager.FindClass(nullptr, "Game", "Player"), nullptr);
    Load({});
    EXPECT_EQ(m_Manager.GetEngineClass("Transform", true), nullptr);
}

// Writes the stored form the manager reads: a count, an ID and a zero for each script, then a
// count and the strings. For scripts {6} and no names the numbers are 1, 6, 0, 0.
void AppendRecord(StoredRecordBytes& bytes, const std::vector<int32_t>& scripts,
                  const std::vector<std::string>& names) {
    bytes.Int32(static_cast<int32_t>(scripts.size()));
    for (int32_t id : scripts)
        bytes.Int32(id).Int32(0);
    bytes.Int32(static_cast<int32_t>(names.size()));
    for (const std::string& name : names)
        bytes.String(name);
}

TEST_F(ScriptAssemblyManagerTest, ReadKeepsEachScriptOnceInInstanceIDOrder) {
    StoredRecordBytes stored;
    // The input is unsorted and holds 8 twice. Reading gives -2, 4, 8, so the order is that of
    // signed numbers and the second 8 is dropped.
    AppendRecord(stored, {8, 4, 8, -2}, {"OrvexEngine.dll", "GameScripts.dll"});
    ASSERT_TRUE(ReadObjectRecord(m_Manager, stored.Get()));
    EXPECT_EQ(ScriptIDs(m_Manager), (std::vector<int32_t>{-2, 4, 8}));
    EXPECT_EQ(m_Manager.GetAssemblyNames(), Names({"OrvexEngine.dll", "GameScripts.dll"}));

    // A second read into the same manager must replace the old contents. If it added to them, the
    // set would be -2, 4, 6, 8.
    StoredRecordBytes second;
    AppendRecord(second, {6}, {});
    ASSERT_TRUE(ReadObjectRecord(m_Manager, second.Get()));
    EXPECT_EQ(ScriptIDs(m_Manager), (std::vector<int32_t>{6}));

    // Writing back must give the same bytes as the second record, which also shows that the
    // assembly names of the first read are gone.
    StoredRecordBytes expected;
    AppendRecord(expected, {6}, {});
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(m_Manager, written));
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

// Answers from a fixed table and notes each ID it is asked for. at() throws for an ID outside the
// table, so an unexpected reference fails the test instead of being mapped to zero.
class MappingFunctor : public GenerateIDFunctor {
public:
    explicit MappingFunctor(std::map<int32_t, int32_t> mapping) : m_Mapping(std::move(mapping)) {}
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        m_Seen.push_back(instanceID);
        return m_Mapping.at(instanceID);
    }
    std::map<int32_t, int32_t> m_Mapping;
    std::vector<int32_t> m_Seen;
};

TEST_F(ScriptAssemblyManagerTest, RemapThatRewritesScriptsLeavesTheSetSortedAndUnique) {
    StoredRecordBytes stored;
    AppendRecord(stored, {2, 4, 6}, {"OrvexEngine"});
    ASSERT_TRUE(ReadObjectRecord(m_Manager, stored.Get()));
    struct Case {
        bool readReferences;
        std::vector<int32_t> expected;
    };
    // Both cases run on the same manager, so their order matters: the first must leave {2, 4, 6}
    // in place for the second. There 2 becomes 10, 4 becomes 6 and 6 stays, and 10, 6, 6 has to
    // end up as {6, 10}.
    const Case cases[] = {{false, {2, 4, 6}}, {true, {6, 10}}};
    for (const Case& c : cases) {
        MappingFunctor functor({{2, 10}, {4, 6}, {6, 6}});
        RemapPPtrTransfer remap(0, c.readReferences);
        remap.SetGenerateIDFunctor(&functor);
        m_Manager.TransferRemap(remap);
        // Each original ID is asked for once and in order, even when the set is rewritten; a new
        // value such as 10 must not be visited again.
        EXPECT_EQ(functor.m_Seen, (std::vector<int32_t>{2, 4, 6}));
        EXPECT_EQ(ScriptIDs(m_Manager), c.expected) << c.readReferences;
    }
}

TEST_F(ScriptAssemblyManagerTest, TypeTreeDescribesTheScriptSetAndAssemblyNames) {
    TypeTree tree;
    GenerateTypeTree(m_Manager, tree, 0);
    EXPECT_EQ(tree.m_Version, 2);
    ExpectTypeTreeFields(tree, {{"m_Scripts", "set", 0},
                                {"m_Scripts.Array", "Array", 0},
                                {"m_Scripts.Array.data", "PPtr<ScriptAsset>", 0},
                                {"m_Scripts.Array.data.m_FileID", "int", 0},
                                {"m_AssemblyNames", "vector", 0},
                                {"m_AssemblyNames.Array.data", "string", 0}});
    // Exactly two top-level fields, so an additional one fails here even when the rows above still
    // match.
    ASSERT_EQ(tree.m_Children.size(), 2u);
}

TEST_F(ScriptAssemblyManagerTest, MainThreadLogLinesGetTheManagedStackTrace) {
    Load({"OrvexEngine"});
    struct Case {
        const char* trace;
        uint32_t mode;
        const char* expectedTrace;
        const char* expectedShort;
        int32_t extractCalls;
    };
    // The file and line suffix is added to a trace that is not empty, unless kLogNoFileLine is
    // set. kLogNoStackTrace skips the extraction altogether, while an empty trace is extracted
    // once and then gets neither suffix nor postprocessing.
    const Case cases[] = {
        {"at Game.Player.Update ()", kLogError, "at Game.Player.Update ()\n[Player.cs line 12]",
         "short: at Game.Player.Update ()\n[Player.cs line 12]", 1},
        {"at Game.Player.Update ()", kLogError | kLogNoFileLine, "at Game.Player.Update ()",
         "short: at Game.Player.Update ()", 1},
        {"at Game.Player.Update ()", kLogError | kLogNoStackTrace, "", "", 0},
        {"", kLogMessage, "", "", 1},
    };
    for (const Case& c : cases) {
        g_Script.trace = c.trace;
        // The counters are reset for each case because the expected numbers are per call, not
        // running totals.
        g_Script.extractCalls = 0;
        g_Script.postprocessCalls = 0;
        std::string shortTrace;
        std::string fullTrace;
        std::string file = "Player.cs";
        int32_t line = 12;
        ExtractStackTraceForLog("message", shortTrace, fullTrace, 0, file, line, c.mode, 0);
        EXPECT_EQ(fullTrace, c.expectedTrace) << c.mode << " " << c.trace;
        EXPECT_EQ(shortTrace, c.expectedShort) << c.mode << " " << c.trace;
        EXPECT_EQ(g_Script.extractCalls, c.extractCalls) << c.mode << " " << c.trace;
        EXPECT_EQ(g_Script.postprocessCalls, c.expectedShort[0] != '\0' ? 1 : 0) << c.mode << " " << c.trace;
    }
    // Still holds the value from the second case, the last one that reached the postprocessing.
    EXPECT_TRUE(g_Script.postprocessFlag);
}

TEST_F(ScriptAssemblyManagerTest, InstalledHookAddsTheTraceToLogLinesUntilTheManagerGoes) {
    g_Script.trace = "at Game.Player.Start ()";
    {
        // Lives only in this block, so that its destruction is part of the test. The fixture's own
        // manager is never loaded here and cannot add a trace in its place.
        ScriptAssemblyManager manager(kMemManager, kCreateObjectDefault);
        SetManagerInContext(kScriptingManagerSlot, &manager);
        manager.SetAssemblyNames(Names({"OrvexEngine"}));
        manager.OnLoaded(0);
        ConsoleCapture console;
        ReportLogMessage("Hello", 0, "Player.cs", 7, kLogMessage, 0, 0);
        EXPECT_NE(console.GetText().find("Hello\nat Game.Player.Start ()\n[Player.cs line 7]"),
                  std::string::npos)
            << console.GetText();
    }
    // The canned trace is still set, so its absence shows that the utility is no longer asked, not
    // that it had nothing to say. The search is for "Game.Player" because "Player.cs" may well
    // appear in the line.
    ConsoleCapture console;
    ReportLogMessage("Bye", 0, "Player.cs", 8, kLogMessage, 0, 0);
    EXPECT_EQ(console.GetText().find("Game.Player"), std::string::npos) << console.GetText();
    EXPECT_EQ(ScriptingFindClass(nullptr, "Game", "Player"), nullptr);
}

TEST_F(ScriptAssemblyManagerTest, LogLineFromScriptCodeCarriesItsScriptFrames) {
    Load({"OrvexEngine", "GameScripts"});
    g_Script.traceFromFrames = true;
    ScriptingMethod* update = nullptr;
    ScriptingFindMethod(&update, AsClass(g_Images.player), "Update", 0);
    ASSERT_NE(update, nullptr);
    ConsoleCapture console;
    ScriptingObject* exception = nullptr;
    // Goes through the managed call path rather than calling PlayerUpdate directly, because the
    // trace is made from the frame that the invocation puts on the stack.
    ScriptingInvokeMethod(update, nullptr, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    // The blank line comes from two newlines: the one that ends the last frame's line and the one
    // in front of the bracketed suffix.
    EXPECT_NE(console.GetText().find("Hello from Update\nGame.Player:Update () (at Player.cs:12)\n\n"
                                     "[Player.cs line 12]"),
              std::string::npos)
        << console.GetText();
    EXPECT_EQ(g_Script.postprocessedInput, "Game.Player:Update () (at Player.cs:12)\n\n[Player.cs line 12]");
}

TEST_F(ScriptAssemblyManagerTest, LoadingThreadLogLinesGetNoTrace) {
    Load({"OrvexEngine"});
    g_Script.trace = "at Game.Player.Update ()";
    std::string shortTrace;
    std::string fullTrace;
    std::thread loader([&] {
        // The thread is attached to the runtime, so the missing trace is due to it not being the
        // main thread and not to a lack of managed state. It is detached again before it ends.
        ManagedThread* attached = ManagedThread::Attach();
        std::string file = "Loader.cpp";
        int32_t line = 3;
        ExtractStackTraceForLog("loading", shortTrace, fullTrace, 0, file, line, kLogError, 0);
        ManagedThread::Detach(attached);
    });
    // The strings are written by the other thread, so they may be read only after the join.
    loader.join();
    EXPECT_EQ(fullTrace, "");
    EXPECT_EQ(shortTrace, "");
    EXPECT_EQ(g_Script.extractCalls, 0);
}

TEST_F(ScriptAssemblyManagerTest, ThrowingStackTraceMethodsAreReportedAndSwallowed) {
    Load({"OrvexEngine"});
    g_Script.trace = "at Game.Player.Update ()";
    std::string file = "Player.cs";
    int32_t line = 1;
    {
        // When the extraction raises, both traces stay empty, postprocessing is not tried, and the
        // console holds exactly one line.
        g_Script.extractThrows = true;
        ConsoleCapture console;
        std::string shortTrace;
        std::string fullTrace;
        ExtractStackTraceForLog("message", shortTrace, fullTrace, 0, file, line, kLogError, 0);
        EXPECT_EQ(fullTrace, "");
        EXPECT_EQ(shortTrace, "");
        EXPECT_EQ(console.GetText(), "Could not extract the stack trace from the log message.\n");
        EXPECT_EQ(g_Script.postprocessCalls, 0);
        g_Script.extractThrows = false;
    }
    {
        g_Script.postprocessThrows = true;
        ConsoleCapture console;
        // Filled in beforehand to show that a failed postprocess leaves the caller's text alone
        // rather than clearing it.
        std::string shortTrace = "kept";
        ScriptingPostprocessStackTrace("at A ()", shortTrace);
        EXPECT_EQ(shortTrace, "kept");
        EXPECT_EQ(console.GetText(), "Failed to postprocess stacktrace\n");
    }
}

TEST_F(ScriptAssemblyManagerTest, ProjectFolderIsSetOnceWithAMarkerThatMatchesNoFolder) {
    Load({"OrvexEngine"});
    std::string processed;
    ScriptingPostprocessStackTrace("at A ()", processed);
    // The second call processes its own trace but must not send the project folder again, so one
    // folder is recorded for two calls.
    ScriptingPostprocessStackTrace("at B ()", processed);
    EXPECT_EQ(processed, "short: at B ()");
    ASSERT_EQ(g_ProjectFolders.size(), 1u);
    EXPECT_FALSE(g_ProjectFolders[0].empty());
    // Checks only the shape of the marker: not empty, and not beginning like an absolute path.
    EXPECT_NE(g_ProjectFolders[0][0], '/');
}

ManagedObject* NewException(const char* message) {
    return ManagedException::NewCore(kCoreArgumentException, message);
}

TEST_F(ScriptAssemblyManagerTest, ExceptionTextComesFromTheStackTraceUtility) {
    Load({"OrvexEngine"});
    ScriptingExceptionText record;
    // Set to a value that must not survive: the extraction replaces it with -1.
    record.line = 5;
    ExtractExceptionStrings(reinterpret_cast<ScriptingObject*>(NewException("bad index")), record);
    EXPECT_EQ(record.message, "Boom: bad index");
    EXPECT_EQ(record.stackTrace, "at Game.Player.Update ()");
    // Exception traces are postprocessed as the utility gave them, without the bracketed file and
    // line that log lines get.
    EXPECT_EQ(record.processedStackTrace, "short: at Game.Player.Update ()");
    EXPECT_EQ(record.errorNumber, 0);
    EXPECT_FALSE(record.file.empty());
    EXPECT_EQ(record.line, -1);

    ConsoleCapture console;
    // The third argument is put in front of the message, and the trace follows on the next line.
    LogScriptingException(reinterpret_cast<ScriptingObject*>(NewException("late")), 0, "In Start: ");
    EXPECT_NE(console.GetText().find("In Start: Boom: late\nat Game.Player.Update ()"), std::string::npos)
        << console.GetText();
}

TEST_F(ScriptAssemblyManagerTest, ExceptionWhileDescribingAnExceptionIsLogged) {
    Load({"OrvexEngine"});
    // Makes the describing method raise in its turn. The failure must end up as a log message that
    // names the second exception's class, without reaching the caller.
    g_Script.exceptionTextThrows = true;
    ConsoleCapture console;
    ScriptingExceptionText record;
    ExtractExceptionStrings(reinterpret_cast<ScriptingObject*>(NewException("first")), record);
    EXPECT_NE(
        console.GetText().find("Couldn't extract exception string from exception (another exception of "
                               "class 'ArgumentException' was thrown while processing the stack trace)"),
        std::string::npos)
        << console.GetText();
    // Nothing half-filled remains: the texts are empty and the line is -1. The file is empty here,
    // unlike after a successful extraction.
    EXPECT_EQ(record.message, "");
    EXPECT_EQ(record.stackTrace, "");
    EXPECT_EQ(record.processedStackTrace, "");
    EXPECT_EQ(record.file, "");
    EXPECT_EQ(record.line, -1);
}

} // namespace
} // namespace ScriptAssemblyManagerTests
} // namespace Orvex
