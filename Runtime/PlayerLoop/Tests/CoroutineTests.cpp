// Runtime/PlayerLoop/Tests/CoroutineTests.cpp
#include "Runtime/Managed/Coroutine.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Managed/CoroutineWaitServices.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/PlayerLoop/Tests/CoroutineTestImage.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Steps = std::vector<std::string>;

// Owns a copy of the text, so a message can be examined after the log call that delivered it has
// returned.
struct LoggedMessage {
    std::string text;
    uint32_t mode;
    int32_t instanceID;
};

// Filled by RecordMessage. SetUp empties it, and a test that loops over cases empties it again
// where it counts per case.
std::vector<LoggedMessage> g_Messages;
// The time in seconds that the engine's monotonic clock reads during a test. It moves only when
// RunFrame advances it, so frame lengths are exact.
double g_Now = 0.0;

double ReadFakeClock() {
    return g_Now;
}

// The parameter list is fixed by the log hook; only the text, the mode and the object's instance
// ID are kept.
void RecordMessage(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                   uint32_t mode, int32_t instanceID) {
    g_Messages.push_back({message, mode, instanceID});
}

// Answers the size of the list when the step is absent. For the steps {"Update", "null 1"} the
// index of "null 1" is 1, and that of a missing step is 2. Where presence itself matters, compare
// with size() or use Count as well.
size_t IndexOf(const Steps& steps, const std::string& step) {
    return static_cast<size_t>(std::find(steps.begin(), steps.end(), step) - steps.begin());
}

size_t Count(const Steps& steps, const std::string& step) {
    return static_cast<size_t>(std::count(steps.begin(), steps.end(), step));
}

ScriptingObject* NewNativeWrapper(ScriptingClass* klass, void* native) {
    ScriptingObject* wrapper = ScriptingObjectNew(klass);
    // Writes the native pointer directly behind the object header, where m_Ptr lies as the first
    // field of the wrapper classes. FakeWaitServices::NativeOf reads it back from the same place.
    std::memcpy(reinterpret_cast<char*>(wrapper) + kManagedObjectHeaderSize, &native, sizeof(native));
    return wrapper;
}

std::string ExceptionMessage(ScriptingObject* exception) {
    // Answered without touching the message field, so a caller may pass the exception slot of a
    // call that raised nothing.
    if (exception == nullptr)
        return "";
    std::string text;
    ScriptingStringToUTF8(
        text, reinterpret_cast<ScriptingString*>(reinterpret_cast<ManagedException*>(exception)->m_Message));
    return text;
}

// An operation on the heap that completes when the test says so; it reports its deletion.
class FakeOperation : public AsyncOperation {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the operation.
    explicit FakeOperation(bool& deleted) : m_Deleted(deleted) {}

    // Marked done first, so that a coroutine resumed by the callback finds the operation complete.
    // The callback runs inside this call and not in a later frame.
    void Finish() {
        SetDone();
        InvokeCompletionCallback();
    }

protected:
    // Protected, so a test cannot delete the operation directly and has to give up its reference
    // with Release.
    ~FakeOperation() override { m_Deleted = true; }

private:
    bool& m_Deleted;
};

// A download the test finishes; its wait polls it once per frame after Update, as the
// platform's download wait does.
struct FakeDownload {
    bool done = false;
    DelayedCallManager::Callback callback = nullptr;
    void* userData = nullptr;
    DelayedCallManager::CleanupCallback cleanup = nullptr;

    // Runs as a delayed call with the download as its data, and passes the coroutine's own user
    // data on to the stored callback.
    static void Poll(Object* owner, void* data) {
        FakeDownload& download = *static_cast<FakeDownload*>(data);
        if (!download.done)
            return;
        download.callback(owner, download.userData);
        // The call repeats every frame, so it has to be taken out of the queue once the download
        // has been reported; otherwise the next frame would report it again.
        GetDelayedCallManager()->CancelCallDelayed(PPtr<Object>(owner->GetInstanceID()), &Poll, nullptr,
                                                   nullptr);
    }
    // The queue hands over the download, but the clean-up belongs to the coroutine's data, so it
    // is forwarded with the stored pointer.
    static void Cleanup(void* data) {
        FakeDownload& download = *static_cast<FakeDownload*>(data);
        download.cleanup(download.userData);
    }
};

class FakeWaitServices : public CoroutineWaitServices {
public:
    void* GetDownload(ScriptingObject* www) override { return NativeOf(www); }
    void WaitForDownload(void* download, Callback callback, int32_t ownerID, void* userData,
                         CleanupCallback cleanup) override {
        FakeDownload& fake = *static_cast<FakeDownload*>(download);
        // The queued call can carry only one data pointer, and that is the download, so the
        // coroutine's callback, data and clean-up are kept inside it. One download therefore
        // serves one waiter at a time.
        fake.callback = callback;
        fake.userData = userData;
        fake.cleanup = cleanup;
        // The flags place the poll after Update and hold it back until the next frame, so even a
        // finished download does not resume its waiter in the frame of the yield.
        GetDelayedCallManager()->CallDelayed(
            &FakeDownload::Poll, PPtr<Object>(ownerID), 0.0f, download, -1.0f, &FakeDownload::Cleanup,
            DelayedCallManager::kRunAfterUpdate | DelayedCallManager::kWaitForNextFrame);
    }
    // Has to be the function that WaitForDownload queues, since a queued call is identified by its
    // function.
    Callback GetDownloadPollCallback() const override { return &FakeDownload::Poll; }
    AsyncOperation* GetAsyncOperation(ScriptingObject* operation) override {
        return static_cast<AsyncOperation*>(NativeOf(operation));
    }

private:
    // The counterpart of NewNativeWrapper: copies the pointer out from behind the object header.
    // The wrapper must not be null.
    static void* NativeOf(ScriptingObject* wrapper) {
        void* native;
        std::memcpy(&native, reinterpret_cast<char*>(wrapper) + kManagedObjectHeaderSize, sizeof(native));
        return native;
    }
};

// One script component of the runner class on the game object "Walker", under the real delayed
// calls of a player loop whose other managers and services record their steps.
class CoroutineTest : public testing::Test {
protected:
    void SetUp() override {
        g_Now = 1000.0;
        // Installed before the managers are created, so none of them starts from the real clock.
        SetMonotonicClockSource(&ReadFakeClock);
        CreateAllTestManagers();
        // Replaces the test manager in this slot with the real one, because the waits under test
        // are resumed by real delayed calls.
        SetManagerInContext(kDelayedCallManagerSlot, Object::Produce(DelayedCallManager::kClassID, 0,
                                                                     kMemManager, kCreateObjectDefault));
        auto* manager = static_cast<ScriptAssemblyManager*>(
            Object::Produce(ScriptAssemblyManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        // The names must equal the file names under which the test environment registered its
        // images.
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back("Game.dll");
        manager->SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, manager);
        manager->OnLoaded(0);
        // Installed by address, and the object is a member of the fixture, so TearDown has to
        // uninstall it before the fixture goes away.
        InstallModuleInterface<CoroutineWaitServices>(&m_Services);

        m_GameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->SetName("Walker");
        m_Script = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The class is set before the component is attached and activated, so that activation
        // already finds the script class.
        m_Script->SetClass(GetCoroutineTestClasses().runner, nullptr);
        m_GameObject->AttachComponent(*m_Script);
        m_GameObject->Activate();
        // Messages and steps are cleared last, so a test sees only what it caused itself.
        g_Messages.clear();
        SetLogPreprocessHook(&RecordMessage);
        RecordedSteps().clear();
    }

    // The log hook goes first, so messages from the destruction are not recorded. The game object
    // is destroyed while the wait services are still installed, since stopping a coroutine may
    // need them. The real clock comes back last.
    void TearDown() override {
        SetLogPreprocessHook(nullptr);
        if (m_GameObject != nullptr)
            DestroyObjectHighLevel(m_GameObject, true);
        InstallModuleInterface<CoroutineWaitServices>(nullptr);
        SetMonotonicClockSource(nullptr);
    }

    ScriptingObject* Instance() const { return m_Script->GetInstance(); }

    // The runner method's enumerator.
    ScriptingObject* Enumerator(const char* name, std::initializer_list<void*> arguments = {}) {
        // Invoking the method only creates the enumerator: the body does not run, and no step is
        // recorded, until the enumerator is started.
        ScriptingMethod* method = nullptr;
        ScriptingFindMethod(&method, GetCoroutineTestClasses().runner, name, -1);
        // Copied because an initializer list holds constant elements, while the invocation takes a
        // pointer to writable slots.
        std::vector<void*> slots(arguments);
        ScriptingObject* exception = nullptr;
        ScriptingObject* enumerator = ScriptingInvokeMethod(method, Instance(), slots.data(), &exception);
        EXPECT_EQ(exception, nullptr);
        return enumerator;
    }

    // A ScriptBehaviour method through its internal call, on the component's instance.
    ScriptingObject* CallBehaviour(ScriptingMethod* method, std::initializer_list<void*> arguments,
                                   ScriptingObject** exception = nullptr, ScriptingObject* target = nullptr) {
        std::vector<void*> slots(arguments);
        ScriptingObject* thrown = nullptr;
        ScriptingObject* result =
            ScriptingInvokeMethod(method, target != nullptr ? target : Instance(), slots.data(), &thrown);
        // A caller that expects an exception passes a slot for it. Without a slot, an exception
        // fails the test here.
        if (exception != nullptr)
            *exception = thrown;
        else
            EXPECT_EQ(thrown, nullptr);
        return result;
    }

    // Answers the wrapper, or null when the routine ended within the start call. A wrapper that is
    // not null must be passed to Release by the test.
    ScriptingObject* Start(const char* name) {
        return CallBehaviour(GetCoroutineTestClasses().startCoroutineAuto, {Enumerator(name)});
    }

    ScriptingObject* StartYielding(ScriptingObject* value) {
        return CallBehaviour(GetCoroutineTestClasses().startCoroutineAuto,
                             {Enumerator("YieldValue", {value})});
    }

    // Goes through the method name instead of an enumerator. A null argument means that the method
    // is started without one.
    ScriptingObject* StartByName(const char* name, ScriptingObject* argument) {
        return CallBehaviour(GetCoroutineTestClasses().startCoroutine, {ScriptingStringNew(name), argument});
    }

    // Lets go of the native record behind the wrapper; GetWrappedCoroutine answers null for the
    // wrapper afterwards.
    void Release(ScriptingObject* wrapper) {
        ScriptingObject* exception = nullptr;
        ScriptingInvokeMethod(GetCoroutineTestClasses().releaseCoroutine, wrapper, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
    }

    // Advances the clock by 0.02 s, the length of one fixed step, and runs one frame. Only this
    // frame's steps are returned, while RecordedSteps goes on collecting those of the whole test.
    Steps RunFrame() {
        const size_t before = RecordedSteps().size();
        g_Now += 0.02;
        EXPECT_TRUE(PlayerLoop());
        return StepsSince(before);
    }

    // Counts exact matches of the whole text, not messages that merely contain it.
    size_t CountMessages(const char* text) const {
        return static_cast<size_t>(
            std::count_if(g_Messages.begin(), g_Messages.end(),
                          [&](const LoggedMessage& message) { return message.text == text; }));
    }

    PlayerTestEnvironment m_Environment;
    FakeWaitServices m_Services;
    GameObject* m_GameObject = nullptr;
    ScriptBehaviour* m_Script = nullptr;
};

TEST_F(CoroutineTest, YieldingNullStepsInTheStartCallThenAfterUpdateOfEachFrame) {
    // The start call itself runs the body to its first yield, so "null 0" is there before any
    // frame.
    ScriptingObject* routine = Start("YieldNullThrice");
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(RecordedSteps(), Steps{"null 0"});
    for (int32_t frame = 1; frame <= 3; ++frame) {
        const Steps steps = RunFrame();
        const std::string step = "null " + std::to_string(frame);
        EXPECT_EQ(Count(steps, step), 1u) << frame;
        // Directly behind "Update": no other recorded step may come between the scripts' update
        // and the resumed coroutine.
        EXPECT_EQ(IndexOf(steps, step), IndexOf(steps, "Update") + 1) << frame;
    }
    // A fourth frame shows that the ended routine is not resumed: no step beginning with "null"
    // may appear in it.
    const Steps after = RunFrame();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& s) { return s.rfind("null", 0) == 0; }),
              0);
    // The wrapper still holds the ended record, so it can be read here; the component's own list
    // has already dropped it.
    EXPECT_TRUE(GetWrappedCoroutine(routine)->done);
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
    Release(routine);
}

// With no yield there is nothing to resume later, so the start call gives out no wrapper and the
// list of active coroutines stays empty. There is nothing to release.
TEST_F(CoroutineTest, CoroutineThatEndsInItsFirstStepAnswersNull) {
    EXPECT_EQ(Start("EndAtOnce"), nullptr);
    EXPECT_EQ(RecordedSteps(), Steps{"end at once 0"});
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
}

TEST_F(CoroutineTest, OnlyAnEnumeratorReturnTypeMakesAReturnedValueACoroutine) {
    // StartCoroutine_Auto is declared to return a Coroutine, so the value is left alone even
    // though it is an enumerator, and the body never runs. The same kind of value is started
    // below, where the method is declared to return an enumerator.
    EXPECT_EQ(HandleCoroutineReturnValue(*m_Script, GetCoroutineTestClasses().startCoroutineAuto,
                                         Enumerator("Forever")),
              nullptr);
    EXPECT_TRUE(RecordedSteps().empty());
    Coroutine* coroutine =
        HandleCoroutineReturnValue(*m_Script, m_Script->FindMethod("Forever"), Enumerator("Forever"));
    ASSERT_NE(coroutine, nullptr);
    EXPECT_EQ(RecordedSteps(), Steps{"forever 0"});
    EXPECT_EQ(m_Script->GetActiveCoroutines().front(), coroutine);
    StopAllCoroutines(*m_Script);
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
}

TEST_F(CoroutineTest, ExceptionInAStepIsLoggedAndEndsTheCoroutine) {
    ScriptingObject* routine = Start("FailAfterYield");
    std::string logged;
    {
        // The exception's own text needs the engine's managed stack-trace helpers, absent here.
        ConsoleCapture console;
        RunFrame();
        logged = console.GetText();
    }
    EXPECT_NE(logged.find("(Filename:"), std::string::npos);
    EXPECT_TRUE(GetWrappedCoroutine(routine)->done);
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
    // One more frame after the failure: were the coroutine still listed, it would be resumed a
    // second time.
    RunFrame();
    EXPECT_EQ(RecordedSteps().front(), "fail 0");
    EXPECT_EQ(Count(RecordedSteps(), "fail 0"), 1u);
    Release(routine);
}

// Queued as a delayed call so that both waits begin in the middle of a frame, after Update. Begun
// before the frame, both would resume within it, and the two kinds of wait could not be told
// apart.
void StartWaitsAfterUpdate(Object* object, void*) {
    ScriptBehaviour& script = static_cast<ScriptBehaviour&>(*object);
    for (const char* name : {"WaitNoSeconds", "WaitEndOfFrame"}) {
        ScriptingMethod* method = script.FindMethod(name);
        ScriptingObject* exception = nullptr;
        CreateCoroutine(script, ScriptingInvokeMethod(method, script.GetInstance(), nullptr, &exception),
                        method);
    }
}

TEST_F(CoroutineTest, NoSecondsResumeNextFrameAndEndOfFrameResumesThisFrameAfterRendering) {
    GetDelayedCallManager()->CallDelayed(&StartWaitsAfterUpdate, PPtr<Object>(m_Script->GetInstanceID()),
                                         0.0f, nullptr, 0.0f, nullptr, DelayedCallManager::kRunAfterUpdate);
    const Steps first = RunFrame();
    EXPECT_EQ(IndexOf(first, "seconds 0"), IndexOf(first, "Update") + 1);
    EXPECT_EQ(Count(first, "seconds 1"), 0u);
    const size_t resumed = IndexOf(first, "end of frame 1");
    // The index equals the size when the step is missing, so its presence is established before
    // the order is compared.
    ASSERT_LT(resumed, first.size());
    EXPECT_GT(resumed, IndexOf(first, "gui repaint"));
    EXPECT_LT(resumed, IndexOf(first, "end frame"));
    const Steps second = RunFrame();
    EXPECT_EQ(IndexOf(second, "seconds 1"), IndexOf(second, "Update") + 1);
}

// RunFrame advances time by exactly one fixed step, so the first frame after the start already
// contains the FixedUpdate that this wait needs.
TEST_F(CoroutineTest, FixedUpdateWaitResumesAfterTheNextFixedStep) {
    ScriptingObject* routine = Start("WaitFixedUpdate");
    const Steps steps = RunFrame();
    EXPECT_EQ(IndexOf(steps, "fixed 1"), IndexOf(steps, "FixedUpdate") + 1);
    Release(routine);
}

TEST_F(CoroutineTest, WaitingCoroutineResumesInTheStepInWhichTheAwaitedOneEnds) {
    // Outer starts Inner from its own first step, so one start call records the first steps of
    // both.
    ScriptingObject* outer = Start("Outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(RecordedSteps(), (Steps{"outer 0", "inner 0"}));
    const Steps steps = RunFrame();
    const size_t ended = IndexOf(steps, "inner 1");
    EXPECT_EQ(ended, IndexOf(steps, "Update") + 1);
    // The waiter runs directly after the step that ended Inner, in the same frame, and is not put
    // off to the next one.
    EXPECT_EQ(IndexOf(steps, "outer 1"), ended + 1);
    Release(outer);
}

TEST_F(CoroutineTest, AwaitingAnEndedCoroutineResumesWithinTheSameStep) {
    ScriptingObject* ended = Start("YieldNullThrice");
    // Three frames are what YieldNullThrice needs to end. Its wrapper is kept, so the ended record
    // can still be awaited.
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    RecordedSteps().clear();
    // Null because YieldValue never has to pause: the awaited coroutine is already over, so both
    // of its steps run within the start call.
    EXPECT_EQ(StartYielding(ended), nullptr);
    EXPECT_EQ(RecordedSteps(), (Steps{"value 0", "value 1"}));
    Release(ended);
}

TEST_F(CoroutineTest, SecondWaiterOnOneCoroutineNeverResumes) {
    ScriptingObject* awaited =
        CallBehaviour(GetCoroutineTestClasses().startCoroutineAuto, {Enumerator("Inner")});
    // The first waiter takes the only place on the awaited coroutine; the second finds it taken,
    // is logged and gets no other wait.
    ScriptingObject* first = StartYielding(awaited);
    ScriptingObject* second = StartYielding(awaited);
    EXPECT_NE(first, nullptr);
    // Nothing holds the second one: it ended at once.
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(g_Messages.size(), 1u);
    EXPECT_EQ(
        g_Messages[0].text,
        "Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
        "for another coroutine!");
    EXPECT_EQ(g_Messages[0].mode, kLogMessage);
    EXPECT_EQ(g_Messages[0].instanceID, m_Script->GetInstanceID());
    Steps steps;
    // Inner ends in the first of these frames and resumes the first waiter. The two further frames
    // would show a late resume of the second, yet "value 1" has to occur just once.
    for (int frame = 0; frame < 3; ++frame) {
        const Steps frameSteps = RunFrame();
        steps.insert(steps.end(), frameSteps.begin(), frameSteps.end());
    }
    EXPECT_EQ(Count(steps, "inner 1"), 1u);
    EXPECT_EQ(Count(steps, "value 1"), 1u);
    Release(awaited);
    Release(first);
}

TEST_F(CoroutineTest, StartingByNamePassesTheArgumentConvertedToTheParameter) {
    // Passed as a boxed integer although Foo takes a float: the 3 has to arrive as 3.0f.
    int32_t three = 3;
    ScriptingObject* boxed =
        reinterpret_cast<ScriptingObject*>(ManagedHeap::BoxPrimitive(kManagedElementI4, &three));
    ScriptingObject* routine = StartByName("Foo", boxed);
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(LastFooArgument(), 3.0f);
    EXPECT_EQ(RecordedSteps(), Steps{"foo 0"});
    // The record remembers the method it was started from, the same one that a lookup by name
    // finds.
    EXPECT_EQ(GetWrappedCoroutine(routine)->method, m_Script->FindMethod("Foo"));
    Release(routine);
}

// Logged as an error and answered with null; no exception is raised, or CallBehaviour would fail
// the test.
TEST_F(CoroutineTest, StartingByAnUnknownNameLogsAndAnswersNull) {
    EXPECT_EQ(StartByName("Missing", nullptr), nullptr);
    ASSERT_EQ(g_Messages.size(), 1u);
    EXPECT_EQ(g_Messages[0].text, "Coroutine 'Missing' couldn't be started!");
    EXPECT_EQ(g_Messages[0].mode, kLogError);
}

TEST_F(CoroutineTest, DisablingKeepsCoroutinesDeactivatingAndDestroyingStopThem) {
    enum class Action { Disable, Deactivate, Destroy };
    struct Case {
        Action action;
        size_t resumed;
    };
    // The second number is how often "forever 1" may occur in the frame after the action: once for
    // a script that is merely disabled, not at all for the other two.
    const Case cases[] = {{Action::Disable, 1}, {Action::Deactivate, 0}, {Action::Destroy, 0}};
    // Destroying comes last: it leaves no component for a further case.
    for (const Case& c : cases) {
        RecordedSteps().clear();
        ScriptingObject* routine = Start("Forever");
        switch (c.action) {
        case Action::Disable:
            m_Script->SetEnabled(false);
            break;
        case Action::Deactivate:
            m_GameObject->Deactivate(0);
            break;
        case Action::Destroy:
            DestroyObjectHighLevel(m_Script, true);
            // Cleared so that the restoring code below skips the destroyed component. The game
            // object stays for TearDown to destroy.
            m_Script = nullptr;
            break;
        }
        const Steps steps = RunFrame();
        EXPECT_EQ(Count(steps, "forever 1"), c.resumed) << static_cast<int>(c.action);
        // Forever cannot end by itself, so its record is done only if the action stopped it.
        EXPECT_EQ(GetWrappedCoroutine(routine)->done, c.resumed == 0) << static_cast<int>(c.action);
        // Puts the component back for the next case. After Disable the coroutine is still running
        // and must be stopped, or it would record steps in the next case as well.
        if (m_Script != nullptr) {
            StopAllCoroutines(*m_Script);
            m_Script->SetEnabled(true);
            m_GameObject->Activate();
        }
        Release(routine);
    }
    EXPECT_EQ(CountMessages("Coroutine continue failure"), 0u);
}

TEST_F(CoroutineTest, StopsByNameEnumeratorAndRecordStopOnlyTheirCoroutine) {
    const CoroutineTestClasses& classes = GetCoroutineTestClasses();
    // Round 0 stops by method name, round 1 by enumerator and round 2 by the wrapper.
    for (int which = 0; which < 3; ++which) {
        RecordedSteps().clear();
        ScriptingObject* enumerator = Enumerator("Forever");
        // The name round also starts by name; the other rounds start from the enumerator, which
        // round 1 needs again for the stop.
        ScriptingObject* stopped = which == 0 ? StartByName("Forever", nullptr)
                                              : CallBehaviour(classes.startCoroutineAuto, {enumerator});
        ScriptingObject* kept = StartByName("Again", nullptr);
        if (which == 0)
            CallBehaviour(classes.stopCoroutine, {ScriptingStringNew("Forever")});
        else if (which == 1)
            CallBehaviour(classes.stopCoroutineViaEnumerator, {enumerator});
        else
            CallBehaviour(classes.stopCoroutineAuto, {stopped});
        const Steps steps = RunFrame();
        EXPECT_EQ(Count(steps, "forever 1"), 0u) << which;
        EXPECT_EQ(Count(steps, "again 1"), 1u) << which;
        // Again never ends by itself, so it is stopped before the next round, which expects an
        // empty list.
        CallBehaviour(classes.stopAllCoroutines, {});
        EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
        Release(stopped);
        Release(kept);
    }
}

TEST_F(CoroutineTest, StartOnAnInactiveGameObjectLogsTheErrorAndAnswersNull) {
    m_GameObject->Deactivate(0);
    // Both ways of starting are refused, one message each. The start by name puts the method's
    // name into its text, so the two messages differ.
    EXPECT_EQ(Start("Forever"), nullptr);
    EXPECT_EQ(StartByName("Forever", nullptr), nullptr);
    ASSERT_EQ(g_Messages.size(), 2u);
    EXPECT_EQ(g_Messages[0].text,
              "Coroutine couldn't be started because the the game object 'Walker' is inactive!");
    EXPECT_EQ(g_Messages[1].text,
              "Coroutine 'Forever' couldn't be started because the the game object 'Walker' is inactive!");
    for (const LoggedMessage& message : g_Messages) {
        EXPECT_EQ(message.mode, kLogError);
        EXPECT_EQ(message.instanceID, m_Script->GetInstanceID());
    }
    EXPECT_TRUE(RecordedSteps().empty());
}

TEST_F(CoroutineTest, EntryPointsRaiseForABadTargetOrArgument) {
    const CoroutineTestClasses& classes = GetCoroutineTestClasses();
    // An instance without a native object behind it, which stands for a null target.
    ScriptingObject* unbound = ScriptingObjectNew(classes.scriptBehaviour);
    // A ScriptBehaviour instance bound to a game object: a native object is there but has the
    // wrong type, so the call raises an argument exception and not a null reference.
    ScriptingObject* onGameObject =
        BindScriptingObject(ScriptingObjectNew(classes.scriptBehaviour), m_GameObject);
    // One enumerator serves all the cases, because none of them gets as far as starting it.
    ScriptingObject* routine = Enumerator("Forever");
    struct Case {
        ScriptingMethod* method;
        ScriptingObject* target;
        void* argument;
        ManagedCoreClass exceptionClass;
        const char* message;
    };
    const Case cases[] = {
        {classes.startCoroutineAuto, unbound, routine, kCoreNullReferenceException, ""},
        {classes.startCoroutineAuto, Instance(), nullptr, kCoreNullReferenceException, "(null)"},
        {classes.startCoroutineAuto, onGameObject, routine, kCoreArgumentException,
         "Coroutines can only be started from a ScriptBehaviour"},
        {classes.stopCoroutineViaEnumerator, onGameObject, routine, kCoreArgumentException,
         "Coroutines can only be stopped on a ScriptBehaviour"},
    };
    for (const Case& c : cases) {
        ScriptingObject* exception = nullptr;
        CallBehaviour(c.method, {c.argument}, &exception, c.target);
        ASSERT_NE(exception, nullptr) << c.message;
        EXPECT_EQ(reinterpret_cast<ManagedObject*>(exception)->m_Class, GetCoreClass(c.exceptionClass))
            << c.message;
        EXPECT_EQ(ExceptionMessage(exception), c.message);
    }
    ScriptingObject* exception = nullptr;
    // Checked outside the table because this method takes no argument, while each case in the
    // table passes one.
    CallBehaviour(classes.stopAllCoroutines, {}, &exception, onGameObject);
    EXPECT_EQ(ExceptionMessage(exception), "Coroutines can only be stopped on a ScriptBehaviour");
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
    EXPECT_TRUE(RecordedSteps().empty());
}

TEST_F(CoroutineTest, StoppingAllWhileOneWaitsForAnotherReleasesBoth) {
    ScriptingObject* awaited = Start("Inner");
    ScriptingObject* waiting = StartYielding(awaited);
    StopAllCoroutines(*m_Script);
    EXPECT_TRUE(GetWrappedCoroutine(awaited)->done);
    // The waiter is stopped as well and not resumed by the end of the coroutine it waits for; the
    // next frame shows no "value 1".
    EXPECT_TRUE(GetWrappedCoroutine(waiting)->done);
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
    const Steps steps = RunFrame();
    EXPECT_EQ(Count(steps, "inner 1"), 0u);
    EXPECT_EQ(Count(steps, "value 1"), 0u);
    Release(awaited);
    Release(waiting);
}

TEST_F(CoroutineTest, DownloadWaitResumesWhenDoneAndAStoppedOneIsRefusedOnce) {
    enum class Stop { None, ByName, All };
    struct Case {
        Stop stop;
        size_t resumed;
        size_t refused;
    };
    // Left alone, the wait resumes once. Stopped by name, the poll stays queued and its later
    // report is refused with one message. Stopping all removes the queued poll too, so nothing is
    // reported.
    const Case cases[] = {{Stop::None, 1, 0}, {Stop::ByName, 0, 1}, {Stop::All, 0, 0}};
    for (const Case& c : cases) {
        RecordedSteps().clear();
        g_Messages.clear();
        // The queued poll points at this local, so the queue must be empty by the end of each
        // round, as the last check but one demands.
        FakeDownload download;
        ScriptingObject* routine =
            StartByName("YieldValue", NewNativeWrapper(GetCoroutineTestClasses().www, &download));
        ASSERT_NE(routine, nullptr);
        if (c.stop == Stop::ByName)
            CallBehaviour(GetCoroutineTestClasses().stopCoroutine, {ScriptingStringNew("YieldValue")});
        else if (c.stop == Stop::All)
            CallBehaviour(GetCoroutineTestClasses().stopAllCoroutines, {});
        // A frame with the download still unfinished: the poll runs but must not resume the
        // coroutine.
        RunFrame();
        EXPECT_EQ(Count(RecordedSteps(), "value 1"), 0u);
        download.done = true;
        const Steps steps = RunFrame();
        // An extra frame shows that neither the resume nor the refusal happens a second time.
        RunFrame();
        const int which = static_cast<int>(c.stop);
        EXPECT_EQ(Count(RecordedSteps(), "value 1"), c.resumed) << which;
        if (c.resumed != 0) {
            EXPECT_EQ(IndexOf(steps, "value 1"), IndexOf(steps, "Update") + 1);
        }
        EXPECT_EQ(CountMessages("Coroutine continue failure"), c.refused) << which;
        EXPECT_TRUE(GetWrappedCoroutine(routine)->done) << which;
        EXPECT_EQ(GetDelayedCallManager()->GetQueuedCallCount(), 0u) << which;
        Release(routine);
    }
}

TEST_F(CoroutineTest, OperationResumesOnCompletionAndASecondYieldResumesNextFrame) {
    bool deleted = false;
    // The test holds one reference to the operation and a waiting coroutine holds another.
    auto* operation = new FakeOperation(deleted);
    ScriptingObject* wrapper = NewNativeWrapper(GetCoroutineTestClasses().asyncOperation, operation);
    ScriptingObject* first = StartYielding(wrapper);
    EXPECT_TRUE(operation->HasCompletionCallback());
    // The operation's one callback is taken, so this yield is logged and treated like a yield of
    // null, resuming after the next Update.
    ScriptingObject* second = StartYielding(wrapper);
    ASSERT_EQ(g_Messages.size(), 1u);
    EXPECT_EQ(g_Messages[0].text,
              "This asynchronous operation is already being yielded from another coroutine. An asynchronous "
              "operation can only be yielded once.");
    EXPECT_EQ(g_Messages[0].mode, kLogError);
    RecordedSteps().clear();
    const Steps steps = RunFrame();
    EXPECT_EQ(IndexOf(steps, "value 1"), IndexOf(steps, "Update") + 1);
    // This one resume belongs to the second coroutine; the first still waits for the operation.
    EXPECT_EQ(Count(steps, "value 1"), 1u);
    operation->Finish();
    // Finish resumes the first coroutine at once, outside any frame. Steps were last cleared
    // before the frame, so the count is one from the frame plus this one.
    EXPECT_EQ(Count(RecordedSteps(), "value 1"), 2u);
    EXPECT_TRUE(GetWrappedCoroutine(first)->done);
    EXPECT_FALSE(operation->HasCompletionCallback());
    // The ended coroutine gave its reference back: this one is the last.
    EXPECT_FALSE(deleted);
    operation->Release();
    EXPECT_TRUE(deleted);
    Release(first);
    Release(second);
}

TEST_F(CoroutineTest, StoppingAnOperationWaitDetachesItFromTheOperation) {
    for (bool byName : {false, true}) {
        bool deleted = false;
        auto* operation = new FakeOperation(deleted);
        ScriptingObject* wrapper = NewNativeWrapper(GetCoroutineTestClasses().asyncOperation, operation);
        ScriptingObject* routine = byName ? StartByName("YieldValue", wrapper) : StartYielding(wrapper);
        if (byName)
            CallBehaviour(GetCoroutineTestClasses().stopCoroutine, {ScriptingStringNew("YieldValue")});
        else
            CallBehaviour(GetCoroutineTestClasses().stopCoroutineAuto, {routine});
        // Both kinds of stop must take the callback off the operation, so that the Finish below
        // has nobody to resume.
        EXPECT_FALSE(operation->HasCompletionCallback()) << byName;
        EXPECT_TRUE(GetWrappedCoroutine(routine)->done) << byName;
        operation->Finish();
        EXPECT_EQ(Count(RecordedSteps(), "value 1"), 0u) << byName;
        operation->Release();
        // Deletion by the test's single Release proves that stopping gave the coroutine's
        // reference back.
        EXPECT_TRUE(deleted) << byName;
        Release(routine);
    }
    EXPECT_EQ(CountMessages("Coroutine continue failure"), 0u);
}

// The completion resumes a coroutine that stops itself at once: the operation's reference on the
// record is still to be given back by its clean-up, and only there.
TEST_F(CoroutineTest, CoroutineStoppingItselfOnCompletionIsReleasedOnce) {
    bool deleted = false;
    auto* operation = new FakeOperation(deleted);
    ScriptingObject* routine =
        CallBehaviour(GetCoroutineTestClasses().startCoroutineAuto,
                      {Enumerator("YieldThenStop",
                                  {NewNativeWrapper(GetCoroutineTestClasses().asyncOperation, operation)})});
    // Resumes the body inside this call. The body records "stop 1" and stops all coroutines, its
    // own included, while the completion callback is still running.
    operation->Finish();
    EXPECT_EQ(RecordedSteps(), (Steps{"stop 0", "stop 1"}));
    EXPECT_TRUE(GetWrappedCoroutine(routine)->done);
    // The count is zero although the wrapper can still read the record: the wrapper keeps the
    // record alive without being counted.
    EXPECT_EQ(GetWrappedCoroutine(routine)->refCount, 0);
    EXPECT_TRUE(g_Messages.empty());
    EXPECT_TRUE(m_Script->GetActiveCoroutines().empty());
    // The body paused at a second yield after stopping itself, so a further frame must not bring
    // "stop 2".
    RunFrame();
    EXPECT_EQ(Count(RecordedSteps(), "stop 2"), 0u);
    EXPECT_FALSE(deleted);
    operation->Release();
    EXPECT_TRUE(deleted);
    Release(routine);
}

TEST_F(CoroutineTest, WrapperKeepsTheEndedRecordUntilReleased) {
    ScriptingObject* routine = Start("Inner");
    RunFrame();
    Coroutine* record = GetWrappedCoroutine(routine);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->done);
    EXPECT_FALSE(record->IsInList());
    Release(routine);
    // The wrapper has let go of its record, so the pointer taken above must not be read from here
    // on.
    EXPECT_EQ(GetWrappedCoroutine(routine), nullptr);
    EXPECT_TRUE(g_Messages.empty());
}

} // namespace
} // namespace Orvex
