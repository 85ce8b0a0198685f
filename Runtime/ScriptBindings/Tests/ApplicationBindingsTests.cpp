// Scripts reach the running application, the log, the clocks and the saved preferences through the
// static classes Application, Debug, Time and PlayerPrefs of the real engine assembly.
#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/IMGUI/AuthorizationDialogServices.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Platform/Device/UserAuthorizationState.h"
#include "Runtime/ScriptBindings/TargetFrameRateServices.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace ApplicationBindingsTests {
namespace {

// Calls static members of the script classes by name through the managed runtime, then checks both
// the answer and the native state behind it. The base fixture puts a scripting manager into the
// global context and records log entries through a hook; derived fixtures add an authorization
// request, a clock moved by hand or a preference store. Much of what is tested sits in
// process-wide slots, hooks and module interfaces, so tests put back what they replace before the
// local objects behind it go. The environment is registered during static initialisation, before
// main runs.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"ApplicationBindingsTests.cpp"});

// Holds its own copies of the strings, because the hook only lends them for the length of the
// call.
struct LogEntry {
    std::string message;
    std::string file;
    int32_t line;
    uint32_t mode;
    int32_t instanceID;
};

std::vector<LogEntry> g_Entries;

// Leaves the strings and the line it receives by reference unchanged, so recording does not alter
// the entry for what follows.
void RecordEntry(const char* message, std::string&, std::string&, int32_t, std::string& file, int32_t& line,
                 uint32_t mode, int32_t instanceID) {
    g_Entries.push_back({message, file, line, mode, instanceID});
}

ManagedObject* Text(const char* text) {
    return ManagedStringFromUTF8(text);
}

// The caller must pair the two arguments, as the template does not tie them: kCoreSingle goes with
// a float, and passing 2.5 there would hand over the address of a double.
template <typename Value>
ManagedObject* Boxed(ManagedCoreClass type, Value value) {
    return ManagedHeap::Box(GetCoreClass(type), &value);
}

// Every test runs with the scripting manager over the engine assembly and the log recorded.
class ApplicationBindingsTest : public testing::Test {
protected:
    ApplicationBindingsTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        // The assembly names are set before OnLoaded runs, and the image is opened only after it.
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        m_Manager.OnLoaded(0);
        m_Image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        g_Entries.clear();
        // The hook goes in last, so entries written while the manager loads do not show up in a
        // test's count.
        SetLogPreprocessHook(&RecordEntry);
    }
    ~ApplicationBindingsTest() override {
        // Undone in an order that matters: recording stops first, the game objects are destroyed
        // while the scripting manager is still in its slot, and the slot is emptied before the
        // manager, a member, is destroyed.
        SetLogPreprocessHook(nullptr);
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // The static member of the class with that name and parameter count, called as a script calls it.
    ScriptResult Call(const char* className, const char* name, std::initializer_list<void*> arguments) const {
        const ManagedClass* klass = m_Image->FindClass("OrvexEngine", className);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return one. A missing class gives an empty result.
        EXPECT_NE(klass, nullptr) << className;
        return klass != nullptr ? CallMember(*klass, nullptr, name, arguments) : ScriptResult{};
    }

    // Kept alive by its native object's handle while the game object lives.
    ManagedObject* NewGameObject(const char* name) {
        // The component list ends with a null pointer in place of a count.
        const char* const components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObjectWithComponents(name, components);
        // Remembered so that the destructor can destroy it. UserAuthorizationTest also uses the
        // first of these as its callback's target.
        m_GameObjects.push_back(gameObject);
        return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(gameObject));
    }

    static int32_t InstanceIDOf(ManagedObject* wrapper) {
        // Reads the ID from the wrapper's own memory layout, so the wrapper must belong to an
        // engine object; the cast does not check this.
        return static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.instanceID;
    }

    ScriptAssemblyManager m_Manager;
    ManagedImage* m_Image = nullptr;
    std::vector<GameObject*> m_GameObjects;
};

TEST_F(ApplicationBindingsTest, ScriptLogEntriesCarryTheirKindTextAndContext) {
    ManagedObject* car = NewGameObject("Car");
    const int32_t carID = InstanceIDOf(car);
    // The boxed messages live in this stack array, where the collector looks.
    struct Case {
        const char* member;
        ManagedObject* message;
        bool withContext;
        const char* text;
        uint32_t mode;
        LogType type;
        int32_t context;
    };
    // The modes share the bit 0x4000 and differ in one more: 0x200 for LogWarning, 0x100 for
    // LogError and 0x400 for Log. GetLogType must turn each mode back into its type. The context
    // is the car's instance ID, or 0 when none is passed.
    const Case cases[] = {
        {"LogWarning", Boxed(kCoreInt32, 5), true, "5", 0x4200, LogType::Warning, carID},
        {"LogError", Text("broken"), false, "broken", 0x4100, LogType::Error, 0},
        {"Log", Text("hello"), false, "hello", 0x4400, LogType::Log, 0},
        {"Log", nullptr, false, "Null", 0x4400, LogType::Log, 0},
        {"LogError", nullptr, false, "Null", 0x4100, LogType::Error, 0},
        // Numbers take the composite formatting's one rounding rule: 7 significant digits.
        {"LogWarning", Boxed(kCoreSingle, 1.0f / 3.0f), false, "0.3333333", 0x4200, LogType::Warning, 0},
        {"LogError", Boxed(kCoreDouble, 2.5), true, "2.5", 0x4100, LogType::Error, carID},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a size of 1 proves this call wrote exactly one entry.
        g_Entries.clear();
        const ScriptResult result =
            c.withContext ? Call("Debug", c.member, {c.message, car}) : Call("Debug", c.member, {c.message});
        ASSERT_EQ(result.exception, nullptr) << c.member << " " << result.ExceptionClass();
        ASSERT_EQ(g_Entries.size(), 1u) << c.member << " " << c.text;
        const LogEntry& entry = g_Entries.front();
        EXPECT_EQ(entry.message, c.text) << c.member;
        EXPECT_EQ(entry.mode, c.mode) << c.text;
        EXPECT_EQ(GetLogType(entry.mode), c.type) << c.text;
        EXPECT_EQ(entry.instanceID, c.context) << c.text;
        // The file and line are the same for all the cases: they name one fixed place, not the
        // caller.
        EXPECT_EQ(entry.file, "OrvexEngineDebug");
        EXPECT_EQ(entry.line, 56);
    }
}

TEST_F(ApplicationBindingsTest, NullMessageWithAContextRaisesBeforeAnythingIsLogged) {
    ManagedObject* car = NewGameObject("Car");
    for (const char* member : {"LogWarning", "LogError"}) {
        const ScriptResult result = Call("Debug", member, {nullptr, car});
        EXPECT_EQ(result.ExceptionClass(), "NullReferenceException") << member;
    }
    // LogWarning raises on null even without a context, unlike Log and LogError, which write
    // "Null" for it.
    EXPECT_EQ(Call("Debug", "LogWarning", {nullptr}).ExceptionClass(), "NullReferenceException");
    // Nothing empties the list between the calls, so this one check covers all three.
    EXPECT_TRUE(g_Entries.empty());
}

// Filled by a different hook than g_Entries, one that sees entries as they are written.
std::vector<std::string> g_ExceptionEntries;

void RecordWrittenEntry(const char* message, const char*, LogType type) {
    // Entries of other types also reach this hook and are left out, so the count below is of
    // exceptions only.
    if (type == LogType::Exception)
        g_ExceptionEntries.push_back(message);
}

// The script exception log writes its entry itself, past the pre-processing step.
TEST_F(ApplicationBindingsTest, ExceptionGoesToTheScriptExceptionLog) {
    ManagedObject* car = NewGameObject("Car");
    g_ExceptionEntries.clear();
    SetLogEntryHook(&RecordWrittenEntry);
    ManagedObject* exception = ManagedException::NewCore(kCoreArgumentException, "bad value");
    const ScriptResult withContext = Call("Debug", "LogException", {exception, car});
    const ScriptResult alone = Call("Debug", "LogException", {exception});
    // Removed before the first ASSERT, so that a failure cannot leave the hook installed for later
    // tests.
    SetLogEntryHook(nullptr);
    ASSERT_EQ(withContext.exception, nullptr);
    ASSERT_EQ(alone.exception, nullptr);
    ASSERT_EQ(g_ExceptionEntries.size(), 2u);
    EXPECT_NE(g_ExceptionEntries[0].find("bad value"), std::string::npos) << g_ExceptionEntries[0];
    // The context object must not change the written text.
    EXPECT_EQ(g_ExceptionEntries[1], g_ExceptionEntries[0]);
}

TEST_F(ApplicationBindingsTest, DeveloperConsoleIsNeverVisible) {
    bool visible = true;
    // Setting it is accepted without an exception, yet the value still reads back as false.
    ASSERT_EQ(Call("Debug", "set_developerConsoleVisible", {&visible}).exception, nullptr);
    EXPECT_FALSE(Call("Debug", "get_developerConsoleVisible", {}).As<bool>());
}

TEST_F(ApplicationBindingsTest, PlayerReportsItselfAsThePhonePlayerInPlay) {
    SetWorldPlaying(true);
    EXPECT_EQ(Call("Application", "get_platform", {}).As<int32_t>(), 8);
    EXPECT_FALSE(Call("Application", "get_isEditor", {}).As<bool>());
    EXPECT_TRUE(Call("Application", "get_isPlaying", {}).As<bool>());
    // The playing flag is global. The checks before this line are EXPECTs, so a failed one still
    // reaches the reset.
    SetWorldPlaying(false);
    EXPECT_EQ(Call("Application", "get_dataPath", {}).Text(), GetDataPath());
}

TEST_F(ApplicationBindingsTest, PersistentDataPathIsMadeInTheApplicationsHome) {
    TemporaryFolder home;
    SetApplicationHomeOverride(home.Path());
    const std::string path = Call("Application", "get_persistentDataPath", {}).Text();
    // The override is lifted before the result is checked, so a failed ASSERT does not leave it
    // pointing at this test's folder.
    SetApplicationHomeOverride("");
    ASSERT_FALSE(path.empty());
    // rfind with start position 0 can only match at the beginning, so a result of 0 means the path
    // starts with the home folder.
    EXPECT_EQ(path.rfind(home.Path(), 0), 0u) << path;
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
}

TEST_F(ApplicationBindingsTest, QuitOnlyRaisesTheInputManagersRequest) {
    InputManager input(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kInputManagerSlot, &input);
    ASSERT_FALSE(input.ShouldQuit());
    EXPECT_EQ(Call("Application", "Quit", {}).exception, nullptr);
    EXPECT_TRUE(input.ShouldQuit());
    // The slot holds the address of a local, so it is emptied before the input manager goes out of
    // scope.
    SetManagerInContext(kInputManagerSlot, nullptr);
}

TEST_F(ApplicationBindingsTest, LevelOutsideTheBuildIsNotQueued) {
    // The index -1 appears in the error text beside the name. The refusal shows as a null result
    // and one log entry, with no exception.
    int32_t index = -1;
    bool no = false;
    const ScriptResult result =
        Call("Application", "LoadLevelAsync", {Text("NoSuchLevel"), &index, &no, &no});
    ASSERT_EQ(result.exception, nullptr);
    EXPECT_EQ(result.value, nullptr);
    ASSERT_EQ(g_Entries.size(), 1u);
    EXPECT_NE(g_Entries.front().message.find("Level 'NoSuchLevel' (-1) couldn't be loaded"),
              std::string::npos);
    // The overload with only a name must refuse in the same way.
    EXPECT_EQ(Call("Application", "LoadLevelAsync", {Text("NoSuchLevel")}).value, nullptr);
    EXPECT_EQ(Call("Application", "get_loadedLevelName", {}).Text(), "");
}

// A build of two levels, "Start" in mainData and "Track" in level0.
class TwoLevelBuild : public BuildSettings {
public:
    TwoLevelBuild() : BuildSettings(kMemManager, kCreateObjectDefault) {
        // The order counts: the first entry is the level in mainData and the second the one in
        // level0. OnLoaded runs once both are in place.
        m_Levels.emplace_back("Assets/Start.orvex");
        m_Levels.emplace_back("Assets/Track.orvex");
        OnLoaded(0);
    }
};

TEST_F(ApplicationBindingsTest, LevelInTheBuildIsQueuedWithTheLoadInNextFrameFlagAsked) {
    // The loads must stay queued: the loading thread of a manager an earlier case used would take
    // them up, with no persistent manager to load from.
    ReleasePreloadManager();
    TemporaryFolder folder;
    // Only level0 is written, and it is empty. It is enough for the load to be accepted, as the
    // operation is released before it runs.
    WriteTestFile(folder.Path("level0"), "");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The level file is looked for relative to the current directory. That is process-wide, so the
    // old one is kept and set again at the end.
    std::filesystem::current_path(folder.Path());
    TwoLevelBuild build;
    SetManagerInContext(kBuildSettingsSlot, &build);

    int32_t byName = -1;
    bool no = false;
    bool yes = true;
    // The level is called "Track"; asking for "track" shows that the case of the name does not
    // matter.
    const ScriptResult inBackground = Call("Application", "LoadLevelAsync", {Text("track")});
    // The last flag asks for completion in the next frame. The overload with only a name leaves it
    // off, which the two checks of CompletesInNextFrame tell apart.
    const ScriptResult nextFrame = Call("Application", "LoadLevelAsync", {Text("Track"), &byName, &no, &yes});
    for (const ScriptResult* result : {&inBackground, &nextFrame}) {
        ASSERT_EQ(result->exception, nullptr);
        ASSERT_NE(result->value, nullptr);
        EXPECT_EQ(result->value->m_Class->GetName(), std::string("AsyncOperation"));
    }
    // The wrapper holds only a pointer to its native operation. The casts further down rely on
    // both calls having queued level loads.
    auto* background = static_cast<NativePointerLayout*>(inBackground.value);
    auto* urgent = static_cast<NativePointerLayout*>(nextFrame.value);
    EXPECT_FALSE(static_cast<PreloadLevelOperation*>(background->m_Ptr)->CompletesInNextFrame());
    EXPECT_TRUE(static_cast<PreloadLevelOperation*>(urgent->m_Ptr)->CompletesInNextFrame());
    EXPECT_TRUE(g_Entries.empty());

    // The queue's references go with the manager, the scripts' with their wrappers.
    ReleasePreloadManager();
    // The scripts' references are dropped by hand and the pointers cleared, so the wrappers no
    // longer point at operations that may be gone.
    for (NativePointerLayout* operation : {background, urgent}) {
        static_cast<AsyncOperation*>(operation->m_Ptr)->Release();
        operation->m_Ptr = nullptr;
    }
    SetManagerInContext(kBuildSettingsSlot, nullptr);
    std::filesystem::current_path(previous);
}

TEST_F(ApplicationBindingsTest, DebugBuildIsTheBuildSettingsFlag) {
    // With no build settings in the context the answer is false.
    EXPECT_FALSE(Call("Debug", "get_isDebugBuild", {}).As<bool>());
    // This class does not touch the debug flag, so the true below is what BuildSettings itself
    // sets up. A change to that default would show here.
    TwoLevelBuild build;
    SetManagerInContext(kBuildSettingsSlot, &build);
    EXPECT_TRUE(Call("Debug", "get_isDebugBuild", {}).As<bool>());
    SetManagerInContext(kBuildSettingsSlot, nullptr);
}

// The player loop that keeps the rate lies above the bindings; this stands in for it.
struct StoredFrameRate : TargetFrameRateServices {
    int32_t GetTargetFrameRate() const override { return rate; }
    void SetTargetFrameRate(int32_t value) override { rate = value; }
    // Starts at a value that neither the loop nor the last check uses, so a setter that did
    // nothing could not pass.
    int32_t rate = 60;
};

TEST_F(ApplicationBindingsTest, TargetFrameRateIsStoredUnchecked) {
    StoredFrameRate stored;
    InstallModuleInterface<TargetFrameRateServices>(&stored);
    // Neither a negative nor a very high rate is clamped or refused.
    for (int32_t rate : {-1, 1000}) {
        Call("Application", "set_targetFrameRate", {&rate});
        EXPECT_EQ(stored.rate, rate);
        EXPECT_EQ(Call("Application", "get_targetFrameRate", {}).As<int32_t>(), rate);
    }
    InstallModuleInterface<TargetFrameRateServices>(nullptr);
    // With no service installed the getter answers -1. The last rate stored was 1000, so this is
    // not a leftover.
    EXPECT_EQ(Call("Application", "get_targetFrameRate", {}).As<int32_t>(), -1);
}

// Deleted by the last release.
class RequestOperation : public AsyncOperation {
public:
    explicit RequestOperation(bool& deleted) : m_Deleted(deleted) {}

protected:
    // Protected, so outside code cannot delete the operation and only releasing its references
    // ends it. The flag tells the test when that happens.
    ~RequestOperation() override { m_Deleted = true; }

private:
    // Refers to a bool of the fixture, which must outlive the operation.
    bool& m_Deleted;
};

// Global because the completion callback is a plain function. PlaceRequest sets it to zero.
int g_Completions = 0;

void CountCompletion(Object*, void*) {
    ++g_Completions;
}

class UserAuthorizationTest : public ApplicationBindingsTest {
protected:
    // A request for the microphone with the camera already granted.
    void PlaceRequest() {
        // The two fields are bit masks: 1 is the camera and 2 the microphone.
        m_Dialog.granted = 1;
        m_Dialog.requested = 2;
        m_Deleted = false;
        auto* operation = new RequestOperation(m_Deleted);
        // The callback's target is the first game object of the fixture. SetUp must have made it,
        // since front() on an empty vector is undefined.
        operation->SetCompletionCallback(&CountCompletion, m_GameObjects.front(), nullptr, nullptr);
        // The test releases nothing itself: the pending field carries the operation's reference,
        // and the reply has to drop it.
        m_Dialog.pending = operation;
        g_Completions = 0;
    }
    void SetUp() override { NewGameObject("Waiting"); }
    // m_Dialog is a reference, so this assignment resets the one shared state and no request leaks
    // into the next test.
    void TearDown() override { m_Dialog = UserAuthorizationState(); }

    UserAuthorizationState& m_Dialog = GetUserAuthorizationDialog();
    bool m_Deleted = false;
};

TEST_F(UserAuthorizationTest, ReplyEndsTheRequestAndCompletesItsOperationOnce) {
    struct Case {
        bool reply;
        bool remember;
        int32_t granted;
    };
    // Refusing leaves granted at 1, the camera it had before. Accepting adds the requested bit: 1
    // | 2 = 3, with or without remember.
    for (const Case c : {Case{false, false, 1}, Case{true, false, 3}, Case{true, true, 3}}) {
        PlaceRequest();
        EXPECT_EQ(Call("Application", "GetUserAuthorizationRequestMode", {}).As<int32_t>(), 2);
        // Arguments go to the runtime by address, and the fields of a const case cannot be passed
        // as void*, hence the copies.
        bool reply = c.reply;
        bool remember = c.remember;
        const ScriptResult result =
            c.remember ? Call("Application", "ReplyToUserAuthorizationRequest", {&reply, &remember})
                       : Call("Application", "ReplyToUserAuthorizationRequest", {&reply});
        ASSERT_EQ(result.exception, nullptr);
        EXPECT_EQ(m_Dialog.granted, c.granted) << c.reply;
        EXPECT_EQ(m_Dialog.requested, 0);
        EXPECT_EQ(m_Dialog.pending, nullptr);
        EXPECT_EQ(g_Completions, 1);
        // Completion and deletion are checked apart: the callback ran once, and the last reference
        // was dropped as well.
        EXPECT_TRUE(m_Deleted);
        EXPECT_EQ(Call("Application", "GetUserAuthorizationRequestMode", {}).As<int32_t>(), 0);
    }
}

TEST_F(UserAuthorizationTest, ReplyWithNothingPendingOnlyUpdatesTheBits) {
    // PlaceRequest is not called, so there is no operation to complete. The accepted bit is still
    // moved over, 0 | 1 = 1, and the request cleared.
    m_Dialog.granted = 0;
    m_Dialog.requested = 1;
    bool yes = true;
    ASSERT_EQ(Call("Application", "ReplyToUserAuthorizationRequest", {&yes}).exception, nullptr);
    EXPECT_EQ(m_Dialog.granted, 1);
    EXPECT_EQ(m_Dialog.requested, 0);
}

// The dialog's hidden game object lives while a request is open; the GUI pass asks through the registry.
TEST_F(UserAuthorizationTest, DialogObjectLivesWhileARequestIsOpen) {
    InstallUserAuthorizationDialog();
    AuthorizationDialogServices& gui = GetModuleInterface<AuthorizationDialogServices>();
    // No request is open yet, so no dialog object may be made.
    EXPECT_EQ(gui.UpdateAuthorizationDialog(), nullptr);
    m_Dialog.requested = 1;
    Component* dialog = gui.UpdateAuthorizationDialog();
    ASSERT_NE(dialog, nullptr);
    GameObject* gameObject = dialog->GetGameObject();
    ASSERT_NE(gameObject, nullptr);
    EXPECT_EQ(gameObject->GetHideFlags(), 1u);
    EXPECT_EQ(gameObject->GetName(), std::string());
    // The cast to ScriptBehaviour on the next line rests on this class ID.
    EXPECT_EQ(dialog->GetClassID(), 114);
    EXPECT_NE(static_cast<ScriptBehaviour*>(dialog)->GetInstance(), nullptr);
    EXPECT_EQ(m_Dialog.UpdateDialog(), dialog) << "two updates, one dialog";

    // The state keeps the game object's instance ID and not a pointer, which lets it notice that
    // the object was destroyed elsewhere.
    const int32_t first = m_Dialog.dialog;
    DestroyObjectHighLevel(gameObject, false);
    ASSERT_NE(m_Dialog.UpdateDialog(), nullptr) << "destroyed from outside, made again";
    EXPECT_NE(m_Dialog.dialog, first);

    // Kept aside, because the update that closes the dialog may change the stored ID.
    const int32_t id = m_Dialog.dialog;
    m_Dialog.requested = 0;
    EXPECT_EQ(m_Dialog.UpdateDialog(), nullptr);
    // The ID resolving to nothing shows that the object itself was destroyed, not just forgotten
    // by the state.
    EXPECT_EQ(PPtr<GameObject>::Resolve(id), nullptr);
}

double g_Now = 0.0;

double ReadFakeClock() {
    return g_Now;
}

// A time manager of the test's own in the context, on a clock the test moves.
class TimeBindingsTest : public ApplicationBindingsTest {
protected:
    TimeBindingsTest() {
        g_Now = 100.0;
        // The fake clock is in place before the time manager is made, so whatever the manager
        // reads on creation is the 100 set above and not real time.
        SetMonotonicClockSource(&ReadFakeClock);
        m_Time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetManagerInContext(kTimeManagerSlot, m_Time);
    }
    ~TimeBindingsTest() override {
        // The manager leaves the slot before it is destroyed, and the clock source is reset last,
        // so the manager lives wholly on the fake clock.
        SetManagerInContext(kTimeManagerSlot, nullptr);
        DestroySingleObject(m_Time);
        SetMonotonicClockSource(nullptr);
    }

    // Serves the float properties only; frameCount is an integer and is read through Call
    // directly.
    float Read(const char* property) const { return Call("Time", property, {}).As<float>(); }

    TimeManager* m_Time = nullptr;
};

TEST_F(TimeBindingsTest, ScaleOutsideZeroToHundredIsRefusedWithTheError) {
    struct Case {
        float value;
        bool accepted;
    };
    // Both limits are allowed, and a refused value keeps the last accepted one. After 100, the
    // values 100.5 and -0.01 leave 100; after 0, NaN leaves 0. NaN compares false with everything,
    // so it tests that the range check does not let it through.
    const Case cases[] = {{100.0f, true},
                          {100.5f, false},
                          {-0.01f, false},
                          {0.0f, true},
                          {std::numeric_limits<float>::quiet_NaN(), false},
                          {0.5f, true}};
    float previous = 1.0f;
    for (const Case& c : cases) {
        g_Entries.clear();
        float value = c.value;
        // A refused value raises nothing in the script; only the log tells of it.
        ASSERT_EQ(Call("Time", "set_timeScale", {&value}).exception, nullptr);
        const float expected = c.accepted ? c.value : previous;
        EXPECT_EQ(Read("get_timeScale"), expected) << c.value;
        if (c.accepted) {
            EXPECT_TRUE(g_Entries.empty()) << c.value;
        } else {
            ASSERT_EQ(g_Entries.size(), 1u) << c.value;
            EXPECT_EQ(g_Entries.front().message,
                      "Time.timeScale is out of range. Needs to be between 0 and 100.");
        }
        previous = expected;
    }
}

TEST_F(TimeBindingsTest, ClocksAreTheActiveOnesAtTheMomentOfTheCall) {
    m_Time->Update();
    m_Time->Update();
    // Uses up the fixed steps due so far, so that those after the next update come from the 0.1
    // seconds added below.
    while (m_Time->StepFixedTime()) {
    }
    g_Now += 0.1;
    m_Time->Update();
    // Update ran three times, and the fixed steps in between do not count as frames.
    EXPECT_EQ(Call("Time", "get_frameCount", {}).As<int32_t>(), 3);
    EXPECT_EQ(Read("get_fixedDeltaTime"), 0.02f);
    const float frameDelta = Read("get_deltaTime");
    EXPECT_FLOAT_EQ(frameDelta, 0.1f);
    // 0.1 seconds at 0.02 a step leaves steps to run. Inside one, deltaTime must give the step's
    // length and no longer the frame's 0.1.
    ASSERT_TRUE(m_Time->StepFixedTime());
    EXPECT_EQ(Read("get_deltaTime"), 0.02f);
    EXPECT_EQ(Read("get_time"), static_cast<float>(m_Time->GetCurTime()));
    while (m_Time->StepFixedTime()) {
    }
    // Once StepFixedTime has returned false the frame's own delta is active again, unchanged.
    EXPECT_EQ(Read("get_deltaTime"), frameDelta);

    // With the scale at 0 game time stands still, yet the real time must still advance by the 0.5
    // the clock is moved.
    float stopped = 0.0f;
    Call("Time", "set_timeScale", {&stopped});
    const float before = Read("get_realtimeSinceStartup");
    g_Now += 0.5;
    EXPECT_FLOAT_EQ(Read("get_realtimeSinceStartup") - before, 0.5f);
}

// The platform's own store over a file of the test's own.
class PlayerPrefsBindingsTest : public ApplicationBindingsTest {
protected:
    PlayerPrefsBindingsTest() : m_Store(m_Folder.Path("prefs.plist")) {
        InstallModuleInterface<PlayerPrefs>(&m_Store);
    }
    // Runs before the members are destroyed, so the interface is withdrawn while the store still
    // exists.
    ~PlayerPrefsBindingsTest() override { InstallModuleInterface<PlayerPrefs>(nullptr); }

    ScriptResult Prefs(const char* name, std::initializer_list<void*> arguments) const {
        return Call("PlayerPrefs", name, arguments);
    }

    // Declared before the store, because members are built in this order and the store's
    // constructor takes a path inside the folder.
    TemporaryFolder m_Folder;
    PlayerPrefsStore m_Store;
};

TEST_F(PlayerPrefsBindingsTest, ValueIsReadOnlyAsTheTypeItWasStoredAs) {
    float oneAndHalf = 1.5f;
    ASSERT_EQ(Prefs("SetFloat", {Text("k"), &oneAndHalf}).exception, nullptr);
    int32_t seven = 7;
    // The key exists but holds a float, so GetInt gives the caller's default of 7, or 0 without
    // one, and not a converted 1.
    EXPECT_EQ(Prefs("GetInt", {Text("k"), &seven}).As<int32_t>(), 7);
    EXPECT_EQ(Prefs("GetInt", {Text("k")}).As<int32_t>(), 0);
    EXPECT_EQ(Prefs("GetFloat", {Text("k")}).As<float>(), 1.5f);
    EXPECT_EQ(Prefs("GetString", {Text("k"), Text("none")}).Text(), "none");

    int32_t three = 3;
    Prefs("SetInt", {Text("i"), &three});
    float two = 2.0f;
    // An integer is not widened to a float either: the stored 3 is passed over for the default 2.
    EXPECT_EQ(Prefs("GetFloat", {Text("i"), &two}).As<float>(), 2.0f);
    EXPECT_EQ(Prefs("GetInt", {Text("i")}).As<int32_t>(), 3);

    Prefs("SetString", {Text("s"), Text("text")});
    EXPECT_EQ(Prefs("GetString", {Text("s")}).Text(), "text");
    EXPECT_EQ(Prefs("GetInt", {Text("s"), &seven}).As<int32_t>(), 7);
}

TEST_F(PlayerPrefsBindingsTest, MissingStringIsEmptyNeverNull) {
    const ScriptResult missing = Prefs("GetString", {Text("missing")});
    ASSERT_NE(missing.value, nullptr);
    EXPECT_EQ(missing.Text(), "");
    // Even a null default must come back as a string object.
    EXPECT_NE(Prefs("GetString", {Text("missing"), nullptr}).value, nullptr);
}

TEST_F(PlayerPrefsBindingsTest, AtSignAndUnderscoreNameOneKey) {
    int32_t value = 41;
    Prefs("SetInt", {Text("a@b"), &value});
    EXPECT_EQ(Prefs("GetInt", {Text("a_b")}).As<int32_t>(), 41);
    value = 42;
    Prefs("SetInt", {Text("a_b"), &value});
    EXPECT_EQ(Prefs("GetInt", {Text("a@b")}).As<int32_t>(), 42);
    // Deleting under one spelling removes the key for the other, as both lead to the same entry.
    Prefs("DeleteKey", {Text("a@b")});
    EXPECT_FALSE(Prefs("HasKey", {Text("a_b")}).As<bool>());
}

TEST_F(PlayerPrefsBindingsTest, KeyExistsFromAnySetUntilDeletedAndSaveWritesTheFile) {
    for (const char* key : {"int", "float", "string"}) {
        EXPECT_FALSE(Prefs("HasKey", {Text(key)}).As<bool>()) << key;
    }
    int32_t number = 1;
    float real = 1.0f;
    Prefs("SetInt", {Text("int"), &number});
    Prefs("SetFloat", {Text("float"), &real});
    // An empty string is still a stored value, so HasKey must be true for it.
    Prefs("SetString", {Text("string"), Text("")});
    for (const char* key : {"int", "float", "string"}) {
        EXPECT_TRUE(Prefs("HasKey", {Text(key)}).As<bool>()) << key;
        Prefs("DeleteKey", {Text(key)});
        EXPECT_FALSE(Prefs("HasKey", {Text(key)}).As<bool>()) << key;
    }
    Prefs("SetInt", {Text("kept"), &number});
    ASSERT_EQ(Prefs("Save", {}).exception, nullptr);
    // A second store over the same file reads the value, which proves that it came from disk and
    // not from the installed store's memory.
    EXPECT_EQ(PlayerPrefsStore(m_Folder.Path("prefs.plist")).GetInt("kept", 0), 1);
}

} // namespace
} // namespace ApplicationBindingsTests
} // namespace Orvex
