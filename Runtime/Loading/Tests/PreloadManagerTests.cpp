// The loading thread and its operations over real files: the test's thread is the main thread.
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Loading/AssetBundleRecord.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Bounds a hang rather than setting a pace: StepUntil returns as soon as its condition holds, so a
// passing test does not wait this long.
constexpr auto kWaitLimit = std::chrono::seconds(30);

// What the level activation was given, and how often it ran.
struct Activation {
    int32_t calls = 0;
    // The starting mode and build index are values no test passes to a load, so an activation that
    // did not run cannot be mistaken for one that did.
    int32_t mode = -1;
    int32_t buildIndex = -2;
    std::string levelPath;
    std::vector<int32_t> values;
    bool allPersistent = false;
};
// Global because the activation is installed as a plain function pointer with no user data; the
// fixture's constructor resets it for each test.
Activation g_Activation;
int32_t g_Collections = 0;

void RecordActivation(int32_t mode, int32_t buildIndex, const std::string& levelPath,
                      AwakeFromLoadQueue& queue) {
    ++g_Activation.calls;
    g_Activation.mode = mode;
    g_Activation.buildIndex = buildIndex;
    g_Activation.levelPath = levelPath;
    // Starts true and is cleared by the first object that is not persistent, so an activation with
    // empty queues leaves it true.
    g_Activation.allPersistent = true;
    for (int32_t index = 0; index < AwakeFromLoadQueue::kQueueCount; ++index) {
        for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(index)) {
            // The cast relies on level.assets holding nothing but PersistentTestObject. Values are
            // appended without clearing, so two activations in one test add up in the list.
            g_Activation.values.push_back(static_cast<PersistentTestObject*>(item.object)->m_Value);
            g_Activation.allPersistent = g_Activation.allPersistent && item.object->IsPersistent();
        }
    }
    // Sorted so that the tests can compare values without depending on which queue an object was
    // in or on its place there.
    std::sort(g_Activation.values.begin(), g_Activation.values.end());
    queue.RegisterObjectsInIDMap();
}

void CountCollection() {
    ++g_Collections;
}

// Counts its completions and clean-ups; every operation given it runs exactly one clean-up.
struct CallbackCounts {
    // Atomic so that the counts hold whichever thread runs the callbacks, while the test's thread
    // polls them.
    std::atomic<int32_t> completions{0};
    std::atomic<int32_t> cleanups{0};
    // Clean-ups told the operation was abandoned at the loading thread's stop.
    std::atomic<int32_t> abandonedAtStop{0};
};

// The owner is not looked at here; it matters earlier, when the operation decides whether the
// completion may run at all.
void CountCompletion(Object*, void* counts) {
    ++static_cast<CallbackCounts*>(counts)->completions;
}

void CountCleanup(void* counts, int32_t code) {
    ++static_cast<CallbackCounts*>(counts)->cleanups;
    // Counted in addition to the clean-up above, so abandonedAtStop cannot exceed cleanups.
    if (code == AsyncOperation::kAbandonedAtStop)
        ++static_cast<CallbackCounts*>(counts)->abandonedAtStop;
}

// Notes its name when performed; done on the loading thread, or when held, by a main-thread
// finish that only a forced one gives, so that it runs until the loading thread is stopped.
class RecordingOperation : public PreloadManagerOperation {
public:
    // The priority is set during construction, so it is in place before the operation can be
    // queued.
    RecordingOperation(const char* name, int32_t priority, bool held = false) : m_Name(name), m_Held(held) {
        SetPriority(priority);
    }

    void Perform() override {
        {
            // The loading thread appends here while the test's thread may be copying the list in
            // Performed().
            std::lock_guard<std::mutex> lock(s_Mutex);
            s_Performed.push_back(m_Name);
        }
        // Raised after the name is stored, so a test that has seen it true will find the name in
        // Performed().
        s_Started = true;
        // A held operation returns from Perform() unfinished, and FinishOnMainThread() has to
        // complete it.
        if (!m_Held)
            Complete();
    }
    void FinishOnMainThread() override { Complete(); }
    bool NeedsMainThreadFinish() const override { return m_Held; }
    // The answer depends on m_Held alone, so SetActivationAllowed(true) cannot let a held
    // operation go; that takes a forced finish.
    bool IsActivationAllowed() const override { return !m_Held; }

    // Returns a copy made under the lock, so the caller can compare it while the loading thread
    // goes on.
    static std::vector<std::string> Performed() {
        std::lock_guard<std::mutex> lock(s_Mutex);
        return s_Performed;
    }

    // Static, so that the order and the counts cover all the operations of a test; the fixture's
    // constructor clears everything but the mutex.
    static std::mutex s_Mutex;
    static std::vector<std::string> s_Performed;
    static std::atomic<bool> s_Started;
    static std::atomic<int32_t> s_Destroyed;

protected:
    // Runs when the last reference is released, which lets the tests tell a lost reference from
    // one released too often.
    ~RecordingOperation() override { ++s_Destroyed; }

private:
    void Complete() {
        // Progress comes before the done flag, so that being done is the last change a poller
        // sees.
        SetProgress(1.0f);
        SetDone();
    }

    std::string m_Name;
    bool m_Held;
};

std::mutex RecordingOperation::s_Mutex;
std::vector<std::string> RecordingOperation::s_Performed;
std::atomic<bool> RecordingOperation::s_Started{false};
std::atomic<int32_t> RecordingOperation::s_Destroyed{0};

class PreloadManagerTest : public PersistentFileTest {
protected:
    PreloadManagerTest() {
        // The recorders are globals that outlive a fixture, so each test has to start by clearing
        // what the one before it left.
        g_Activation = Activation{};
        g_Collections = 0;
        RecordingOperation::s_Performed.clear();
        RecordingOperation::s_Started = false;
        RecordingOperation::s_Destroyed = 0;
        PreloadLevelOperation::SetLevelActivationFunction(&RecordActivation);
        UnloadUnusedAssetsOperation::SetCollectionFunction(&CountCollection);
        // Completions run only for a live owner, so without this object WatchCallbacks would see
        // clean-ups but no completions.
        m_Owner = Object::Produce(PersistentTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    }
    ~PreloadManagerTest() override {
        // The manager goes while both functions are still set, so that an operation finished
        // during its release still finds them.
        ReleasePreloadManager();
        PreloadLevelOperation::SetLevelActivationFunction(nullptr);
        UnloadUnusedAssetsOperation::SetCollectionFunction(nullptr);
        // The preload list at path 1 of shared.assets, placed by the test or read from the file.
        if (Object* preload = FindObjectInIDMapLocked(InstanceID("shared.assets", 1)))
            DestroySingleObject(preload);
    }

    // preload.assets holds 101 and 102, shared.assets a preload list at path 1 (loaded from the
    // file only when the test does not place a live one) and 201, 202, level.assets 301 to 303.
    void WriteLevelFiles() {
        WriteFile("preload.assets", {TestObject(1, 101), TestObject(2, 102)});
        WriteFile(
            "shared.assets",
            {{1, PreloadData::kClassID, LittleEndianWords({0, 0})}, TestObject(2, 201), TestObject(3, 202)});
        WriteFile("level.assets", {TestObject(1, 301), TestObject(2, 302), TestObject(3, 303)});
    }
    static StoredObject TestObject(int32_t pathID, int32_t value) {
        // The value identifies the object once it is loaded: TestObject(2, 102) in preload.assets
        // is what makes LiveValue("preload.assets", 2) answer 102.
        return {pathID, PersistentTestObject::kClassID, PersistentTestObjectBytes(value, 0, 0)};
    }

    // A live preload list at path 1 of shared.assets, naming both objects of preload.assets.
    void PlacePreloadList() {
        // Produced under the instance ID that shared.assets gives its path 1, so a load looking up
        // that ID meets this list. It must therefore be placed before the level load is queued.
        PreloadData* preload = static_cast<PreloadData*>(Object::Produce(
            PreloadData::kClassID, InstanceID("shared.assets", 1), kMemBaseObject, kCreateObjectDefault));
        // The pointers are built from instance IDs, so neither object has to be loaded yet;
        // loading them is what the tests watch for.
        preload->GetAssets() = {PPtr<Object>(InstanceID("preload.assets", 1)),
                                PPtr<Object>(InstanceID("preload.assets", 2))};
    }

    // The value of the live object of that file's path ID, or 0.
    int32_t LiveValue(const std::string& path, int32_t pathID) {
        Object* object = FindObjectInIDMapLocked(InstanceID(path, pathID));
        // Zero stands for "not loaded", so no stored test object may have the value 0. Path 1 of
        // shared.assets must not be asked for, since it is a PreloadData and the cast would be
        // wrong.
        return object != nullptr ? static_cast<PersistentTestObject*>(object)->m_Value : 0;
    }

    // Main-thread steps until done answers true; false when the limit passed first.
    static bool StepUntil(const std::function<bool()>& done, const std::function<void()>& afterStep = {}) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        // The condition is checked before the first step, so one that already holds costs no
        // main-thread update.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // An unforced update: it finishes an operation whose activation is allowed and leaves
            // a held one waiting.
            GetPreloadManager().UpdateOnMainThread(false);
            if (afterStep)
                afterStep();
            // Gives the loading thread time to get on between steps instead of spinning on the
            // manager.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Takes its steps without a condition or a sleep, to show that a state already reached does
    // not change under further updates.
    static void StepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame)
            GetPreloadManager().UpdateOnMainThread(false);
    }

    void WatchCallbacks(AsyncOperation& operation, CallbackCounts& counts) {
        // The operation keeps the address of counts, so counts must live until the clean-up has
        // run.
        operation.SetCompletionCallback(&CountCompletion, m_Owner, &counts, &CountCleanup);
    }

    Object* m_Owner = nullptr;
};

TEST_F(PreloadManagerTest, ALevelLoadsBelowNinetyPercentUntilItsMainThreadFinishCompletesIt) {
    WriteLevelFiles();
    PlacePreloadList();
    // The 4 comes back as the activation's build index and the 0 as its mode.
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("level.assets", "shared.assets", 4, 0, false);
    CallbackCounts counts;
    WatchCallbacks(*operation, counts);
    // One sample is taken after each main-thread step, so a progress jump or an early activation
    // shows in the frame where it happened.
    struct Frame {
        float progress;
        bool done;
        int32_t activations;
    };
    std::vector<Frame> frames;
    ASSERT_TRUE(
        StepUntil([&] { return operation->IsDone(); },
                  [&] {
                      frames.push_back({operation->GetProgress(), operation->IsDone(), g_Activation.calls});
                  }));
    // Stepping ends once the load is done, so the last sample is the finishing step and is left
    // out here. Each sample before it must still be unfinished, at 0.9 or less, with no
    // activation.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        EXPECT_FALSE(frames[i].done);
        EXPECT_LE(frames[i].progress, 0.9f) << i;
        EXPECT_EQ(frames[i].activations, 0) << i;
    }
    EXPECT_FLOAT_EQ(frames.back().progress, 1.0f);
    EXPECT_EQ(frames.back().activations, 1);
    EXPECT_EQ(g_Activation.mode, 0);
    EXPECT_EQ(g_Activation.buildIndex, 4);
    EXPECT_EQ(g_Activation.levelPath, "level.assets");
    EXPECT_EQ(g_Activation.values, (std::vector<int32_t>{301, 302, 303}));
    // Level objects get fresh instance IDs on every load and are not persistent.
    EXPECT_FALSE(g_Activation.allPersistent);
    EXPECT_EQ(LiveValue("level.assets", 1), 0);
    // Unlike the level's own objects, those of the preload list and of shared.assets are found
    // under the instance IDs of their files.
    EXPECT_EQ(LiveValue("preload.assets", 1), 101);
    EXPECT_EQ(LiveValue("preload.assets", 2), 102);
    EXPECT_EQ(LiveValue("shared.assets", 2), 201);
    EXPECT_EQ(LiveValue("shared.assets", 3), 202);

    // The callbacks are waited for separately from IsDone(). The clean-up comes after the
    // completion, so once it has been counted the number of completions is settled.
    ASSERT_TRUE(StepUntil([&] { return counts.cleanups == 1; }));
    EXPECT_EQ(counts.completions, 1);
    EXPECT_FALSE(GetPreloadManager().IsBusy());
    operation->Release();
}

TEST_F(PreloadManagerTest, AHeldActivationStaysAtNinetyPercentAndHoldsLaterOperationsUntilAllowed) {
    WriteLevelFiles();
    PreloadLevelOperation* level =
        PreloadLevelOperation::LoadLevel("level.assets", "shared.assets", 1, 1, false);
    // This is in time although the load is already queued: activation needs a main-thread step,
    // and none has been taken yet.
    level->SetActivationAllowed(false);
    // Queued behind the level, so it shows whether a held activation really stops the work that
    // follows.
    UnloadUnusedAssetsOperation* unload = UnloadUnusedAssetsAsync();
    // Parked on the held finish, the thread can do nothing more until the main thread lets it.
    ASSERT_TRUE(StepUntil([&] {
        // Progress alone would not show that the thread has stopped moving; its wait state has to
        // say that it is parked on the finish.
        return level->GetProgress() == 0.9f &&
               GetPreloadManager().GetThreadWait() == PreloadManager::ThreadWait::kMainThreadFinish;
    }));
    StepFrames(20);
    EXPECT_FLOAT_EQ(level->GetProgress(), 0.9f);
    EXPECT_FALSE(level->IsDone());
    EXPECT_EQ(g_Activation.calls, 0);
    EXPECT_FALSE(unload->IsDone());
    EXPECT_EQ(g_Collections, 0);

    level->SetActivationAllowed(true);
    // One step is enough, because the thread is already parked and nothing but the permission was
    // lacking.
    GetPreloadManager().UpdateOnMainThread(false);
    EXPECT_TRUE(level->IsDone());
    EXPECT_FLOAT_EQ(level->GetProgress(), 1.0f);
    EXPECT_EQ(g_Activation.mode, 1);
    ASSERT_TRUE(StepUntil([&] { return unload->IsDone(); }));
    EXPECT_EQ(g_Collections, 1);
    EXPECT_FLOAT_EQ(unload->GetProgress(), 1.0f);
    level->Release();
    unload->Release();
}

TEST_F(PreloadManagerTest, EqualPrioritiesRunInQueueOrderAndAHigherOneQueuedLaterRunsFirst) {
    std::vector<RecordingOperation*> operations = {
        new RecordingOperation("a", 0), new RecordingOperation("b", 0), new RecordingOperation("c", 1),
        new RecordingOperation("d", 0), new RecordingOperation("e", 4)};
    for (RecordingOperation* operation : operations)
        GetPreloadManager().AddToQueue(operation);
    ASSERT_TRUE(StepUntil([&] { return !GetPreloadManager().IsBusy(); }));
    // e (priority 4) and c (priority 1) overtake the rest, while a, b and d share priority 0 and
    // keep the order in which they were queued.
    EXPECT_EQ(RecordingOperation::Performed(), (std::vector<std::string>{"e", "c", "a", "b", "d"}));
    for (RecordingOperation* operation : operations)
        operation->Release();
}

TEST_F(PreloadManagerTest, ALoadThatCompletesInTheNextFrameMakesTheNextFrameBlockUntilAllIsDone) {
    WriteLevelFiles();
    PlacePreloadList();
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("level.assets", "shared.assets", 0, 2, true);
    RecordingOperation* later = new RecordingOperation("later", 0);
    GetPreloadManager().AddToQueue(later);
    // A single call must return with both operations done, which is why no StepUntil follows. The
    // blocking covers the whole queue: "later" asked for nothing special and is finished too.
    GetPreloadManager().UpdateFromPlayerLoop();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(later->IsDone());
    EXPECT_FALSE(GetPreloadManager().IsBusy());
    EXPECT_EQ(g_Activation.mode, 2);
    EXPECT_EQ(LiveValue("preload.assets", 2), 102);
    operation->Release();
    later->Release();
}

TEST_F(PreloadManagerTest, StoppingReleasesEachQueuedOperationOnceWithoutRunningItsCompletion) {
    // Held, so it occupies the loading thread and keeps x, y and z in the queue until the stop.
    RecordingOperation* running = new RecordingOperation("running", 0, true);
    CallbackCounts runningCounts;
    WatchCallbacks(*running, runningCounts);
    GetPreloadManager().AddToQueue(running);
    // Without this wait the stop could come before the operation had begun, and it would be
    // abandoned like the queued ones.
    ASSERT_TRUE(StepUntil([] { return RecordingOperation::s_Started.load(); }));
    CallbackCounts queuedCounts;
    std::vector<RecordingOperation*> queued;
    for (const char* name : {"x", "y", "z"}) {
        queued.push_back(new RecordingOperation(name, 0));
        WatchCallbacks(*queued.back(), queuedCounts);
        GetPreloadManager().AddToQueue(queued.back());
    }
    // The stop treats the two kinds differently: the started operation is finished by force and
    // its completion runs, while the queued ones are not performed and get a clean-up with the
    // abandonment code.
    GetPreloadManager().StopThread();

    EXPECT_EQ(RecordingOperation::Performed(), std::vector<std::string>{"running"});
    EXPECT_EQ(runningCounts.completions, 1);
    EXPECT_EQ(runningCounts.cleanups, 1);
    EXPECT_EQ(runningCounts.abandonedAtStop, 0);
    EXPECT_EQ(queuedCounts.completions, 0);
    // The three queued operations share one counter, so 3 means one clean-up each.
    EXPECT_EQ(queuedCounts.cleanups, 3);
    EXPECT_EQ(queuedCounts.abandonedAtStop, 3);
    // Only the creator's references are left.
    EXPECT_EQ(RecordingOperation::s_Destroyed, 0);
    EXPECT_FALSE(GetPreloadManager().IsBusy());
    for (RecordingOperation* operation : queued)
        operation->Release();
    running->Release();
    // Three queued and one running: the creator's release was the last one for each of them.
    EXPECT_EQ(RecordingOperation::s_Destroyed, 4);
}

TEST_F(PreloadManagerTest, ManyCyclesOfQueueingFromTwoThreadsAndStoppingLoseNoOperationAndNoWakeUp) {
    constexpr int kCycles = 60;
    constexpr int kPerThread = 3;
    CallbackCounts counts;
    std::vector<RecordingOperation*> all;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        std::vector<RecordingOperation*> mine;
        std::vector<RecordingOperation*> theirs;
        for (int i = 0; i < kPerThread; ++i) {
            // Both threads use priorities 0, 1 and 2, so insertions from the two sides compete for
            // the same places in the queue.
            mine.push_back(new RecordingOperation("main", i));
            theirs.push_back(new RecordingOperation("other", i));
            WatchCallbacks(*mine.back(), counts);
            WatchCallbacks(*theirs.back(), counts);
        }
        std::thread adder([&] {
            for (RecordingOperation* operation : theirs) {
                GetPreloadManager().AddToQueue(operation);
                std::this_thread::yield();
            }
        });
        for (RecordingOperation* operation : mine) {
            GetPreloadManager().AddToQueue(operation);
            // Stepping between additions lets main-thread updates overlap with the other thread's
            // queueing.
            GetPreloadManager().UpdateOnMainThread(false);
        }
        // Joined before the stop, so that no operation arrives after StopThread() and escapes this
        // cycle's count.
        adder.join();
        // Every other cycle lets the thread drain the queue, so that it idles and must be woken.
        if (cycle % 2 == 0) {
            // all still holds just the earlier cycles, so this cycle's six are added by hand: in
            // cycle 2 the target is 12 + 6 = 18.
            ASSERT_TRUE(StepUntil(
                [&] { return counts.cleanups == static_cast<int32_t>(all.size() + 2 * kPerThread); }));
        }
        // In odd cycles this can hit a queue with work left in it; what has not started is then
        // abandoned instead of performed.
        GetPreloadManager().StopThread();
        all.insert(all.end(), mine.begin(), mine.end());
        all.insert(all.end(), theirs.begin(), theirs.end());
        // Performed or abandoned, each operation must have had exactly one clean-up by now, so a
        // lost or doubled one fails in the cycle where it happens.
        ASSERT_EQ(counts.cleanups, static_cast<int32_t>(all.size())) << cycle;
    }
    // An abandoned operation is neither performed nor completed, so the two numbers agree however
    // many each stop cut off.
    EXPECT_EQ(counts.completions, static_cast<int32_t>(RecordingOperation::Performed().size()));
    EXPECT_EQ(RecordingOperation::s_Destroyed, 0);
    for (RecordingOperation* operation : all)
        operation->Release();
    EXPECT_EQ(RecordingOperation::s_Destroyed, static_cast<int32_t>(all.size()));
}

TEST_F(PreloadManagerTest, FinishingEverythingForcesHeldActivationsWithOneWarning) {
    WriteLevelFiles();
    PreloadLevelOperation* first =
        PreloadLevelOperation::LoadLevel("level.assets", "shared.assets", 0, 0, false);
    PreloadLevelOperation* second =
        PreloadLevelOperation::LoadLevel("level.assets", "shared.assets", 0, 1, false);
    first->SetActivationAllowed(false);
    second->SetActivationAllowed(false);
    // Forces both finishes although neither is allowed; an unforced update would leave the first
    // one holding the queue.
    GetPreloadManager().FinishAllOperations();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_FLOAT_EQ(second->GetProgress(), 1.0f);
    EXPECT_EQ(g_Activation.calls, 2);
    // Two held loads are forced but one report is expected, so the warning belongs to the call and
    // not to each operation.
    EXPECT_EQ(std::count_if(Reports().begin(), Reports().end(),
                            [](const std::string& report) {
                                return report.find("activation is not allowed") != std::string::npos;
                            }),
              1);
    first->Release();
    second->Release();
}

TEST_F(PreloadManagerTest, ALevelWhoseFileCannotBeOpenedLoadsItsPreloadListAndStillAwaitsItsFinish) {
    WriteLevelFiles();
    PlacePreloadList();
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("missing.assets", "shared.assets", 3, 0, false);
    // Holding the activation gives the test a stable point at which the preload list is loaded and
    // the finish has not yet run.
    operation->SetActivationAllowed(false);
    ASSERT_TRUE(
        StepUntil([&] { return operation->GetProgress() == 0.9f && LiveValue("preload.assets", 2) != 0; }));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(LiveValue("preload.assets", 1), 101);
    operation->SetActivationAllowed(true);
    ASSERT_TRUE(StepUntil([&] { return operation->IsDone(); }));
    EXPECT_EQ(g_Activation.levelPath, "missing.assets");
    // The activation still runs for a level that could not be opened, so an activation function
    // has to cope with empty queues.
    EXPECT_TRUE(g_Activation.values.empty());
    EXPECT_EQ(operation->GetPreloadIDs().size(), 0u);
    operation->Release();
}

TEST_F(PreloadManagerTest, TheMainThreadTakesTheLoadingLockPastARunningLevelLoadAndHoldsLaterWork) {
    WriteLevelFiles();
    PreloadLevelOperation* level =
        PreloadLevelOperation::LoadLevel("level.assets", "shared.assets", 0, 0, false);
    // Progress above zero shows that the load has begun, so the lock is requested while the thread
    // is in the middle of work.
    ASSERT_TRUE(StepUntil([&] { return GetPreloadManager().IsBusy() && level->GetProgress() > 0.0f; }));
    // The load may be reading, waiting for integration or awaiting its finish: none of these can
    // keep the lock from the main thread for good.
    GetPreloadManager().AcquireLoadingLock();
    RecordingOperation* later = new RecordingOperation("later", 0);
    GetPreloadManager().AddToQueue(later);
    // The thread ends parked on the lock, or idle once it wrongly ran the later operation.
    ASSERT_TRUE(StepUntil([&] {
        // Read once, so that both comparisons judge the same state while the thread moves on.
        const PreloadManager::ThreadWait wait = GetPreloadManager().GetThreadWait();
        return wait == PreloadManager::ThreadWait::kLoadingLock || wait == PreloadManager::ThreadWait::kWork;
    }));
    // Updates made while the main thread holds the lock must not let the later operation through.
    StepFrames(20);
    EXPECT_TRUE(RecordingOperation::Performed().empty());
    EXPECT_TRUE(GetPreloadManager().IsBusy());
    GetPreloadManager().ReleaseLoadingLock();
    ASSERT_TRUE(StepUntil([&] { return level->IsDone() && later->IsDone(); }));
    EXPECT_EQ(RecordingOperation::Performed(), std::vector<std::string>{"later"});
    level->Release();
    later->Release();
}

// Notes whether the thread performing it is known to the managed runtime.
class AttachmentProbe : public PreloadManagerOperation {
public:
    void Perform() override {
        // Has to be asked inside Perform(), since the answer concerns the calling thread. It is
        // stored before SetDone(), so a test that sees the operation done reads the final value.
        m_Attached = ManagedThread::GetCurrent() != nullptr;
        SetDone();
    }
    void FinishOnMainThread() override {}
    bool NeedsMainThreadFinish() const override { return false; }

    std::atomic<bool> m_Attached{false};
};

TEST_F(PreloadManagerTest, WithTheManagedRuntimeUpTheLoadingThreadRunsAttachedToIt) {
    // The runtime and its hooks must be up before anything is queued, because the thread attaches
    // once and not for each operation.
    ManagedRuntime::Initialize("PreloadManagerTests");
    InstallScriptingRuntimeHooks();
    AttachmentProbe* probe = new AttachmentProbe();
    GetPreloadManager().AddToQueue(probe);
    ASSERT_TRUE(StepUntil([&] { return probe->IsDone(); }));
    EXPECT_TRUE(probe->m_Attached);
    // Stopped while the hooks are still installed, since the thread detaches through them as it
    // ends.
    GetPreloadManager().StopThread();
    RemoveScriptingRuntimeHooks();
    probe->Release();
}

// What the script host's thread hooks were asked, and from which thread.
struct ThreadHookCalls {
    // Written from the loading thread and read by the test's thread, hence atomic.
    std::atomic<int32_t> attaches{0};
    std::atomic<int32_t> detaches{0};
    std::atomic<ThreadID> attachingThread{0};
    std::atomic<void*> detachedHandle{nullptr};
};
ThreadHookCalls g_HookCalls;
// Just its address is used, as a handle that the detach must bring back unchanged.
int g_RuntimeThreadHandle;

struct CountingThreadServices : ScriptingThreadServices {
    void* AttachCurrentThread() override {
        ++g_HookCalls.attaches;
        g_HookCalls.attachingThread = Thread::GetCurrentThreadID();
        return &g_RuntimeThreadHandle;
    }
    void DetachThread(void* runtimeThread) override {
        ++g_HookCalls.detaches;
        g_HookCalls.detachedHandle = runtimeThread;
    }
};
CountingThreadServices g_CountingThreads;

// The thread reaches the managed runtime only through the script host's hooks: attached once for
// its whole life, on itself, and detached with the handle the attach gave when it stops.
TEST_F(PreloadManagerTest, TheLoadingThreadAttachesThroughTheScriptHostsHooksForItsLife) {
    // Installed before the first operation is queued, so that the thread finds these services when
    // it attaches.
    InstallModuleInterface<ScriptingThreadServices>(&g_CountingThreads);
    RecordingOperation* first = new RecordingOperation("first", 0);
    RecordingOperation* second = new RecordingOperation("second", 0);
    GetPreloadManager().AddToQueue(first);
    GetPreloadManager().AddToQueue(second);
    ASSERT_TRUE(StepUntil([&] { return first->IsDone() && second->IsDone(); }));
    EXPECT_EQ(g_HookCalls.attaches.load(), 1) << "two operations, one attach";
    EXPECT_EQ(g_HookCalls.detaches.load(), 0) << "the idle thread stays attached";
    GetPreloadManager().StopThread();
    // Cleared after the stop: the detach needs the services, and later tests must not reach the
    // counting ones.
    InstallModuleInterface<ScriptingThreadServices>(nullptr);
    EXPECT_EQ(g_HookCalls.attaches.load(), 1);
    // Zero is the field's starting value, so this shows that an attaching thread was really noted
    // before it is compared with the main thread.
    EXPECT_NE(g_HookCalls.attachingThread.load(), ThreadID{0});
    EXPECT_NE(g_HookCalls.attachingThread.load(), Thread::GetCurrentThreadID())
        << "attached on the main thread";
    EXPECT_EQ(g_HookCalls.detaches.load(), 1);
    EXPECT_EQ(g_HookCalls.detachedHandle.load(), &g_RuntimeThreadHandle);
    first->Release();
    second->Release();
}

class AssetBundleAssetTest : public PreloadManagerTest {
protected:
    AssetBundleAssetTest() {
        WriteFile("bundle.assets", {TestObject(1, 11), TestObject(2, 12), TestObject(3, 13)});
        // Entry i of the table names path ID i + 1, which is how the index ranges in the tests
        // below turn into objects.
        for (int32_t pathID = 1; pathID <= 3; ++pathID)
            m_Bundle.m_PreloadTable.emplace_back(InstanceID("bundle.assets", pathID));
    }

    AssetBundleRecord m_Bundle;
};

TEST_F(AssetBundleAssetTest, AnAssetLoadsItsPreloadRangeOnTheLoadingThreadAndCompletesThere) {
    // Index 1 and size 2 select table entries 1 and 2, that is path IDs 2 and 3, so path 1 must
    // stay unloaded. The name is stored as "hero" and asked for as "Hero", so the lookup has to
    // ignore case.
    m_Bundle.AddAsset("hero", {1, 2, InstanceID("bundle.assets", 3)});
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadAssetBundleAsset(m_Bundle, "Hero");
    EXPECT_EQ(std::vector<int32_t>(operation->GetPreloadIDs().begin(), operation->GetPreloadIDs().end()),
              (std::vector<int32_t>{InstanceID("bundle.assets", 2), InstanceID("bundle.assets", 3)}));
    ASSERT_TRUE(StepUntil([&] { return operation->IsDone(); }));
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(LiveValue("bundle.assets", 1), 0);
    EXPECT_EQ(LiveValue("bundle.assets", 2), 12);
    EXPECT_EQ(LiveValue("bundle.assets", 3), 13);
    // An asset load shares its operation class with level loads but must not activate a level.
    EXPECT_EQ(g_Activation.calls, 0);
    operation->Release();
}

TEST_F(AssetBundleAssetTest, NothingToLoadOrARangeOutsideThePreloadTableGivesACompletedOperation) {
    m_Bundle.m_MainAsset = {0, 0, InstanceID("bundle.assets", 1)};
    // The range is valid, but the asset itself is already alive, so there is nothing to load and
    // nothing to report.
    m_Bundle.AddAsset("live", {0, 1, m_Owner->GetInstanceID()});
    struct Case {
        const char* name;
        int32_t preloadIndex;
        int32_t preloadSize;
        bool reported;
    };
    // The table has three entries. Index 2 with size 2 would end at 4, past the end; INT_MAX with
    // size 1 would overflow a 32-bit signed sum, so the range check must not accept a wrapped end.
    const Case cases[] = {
        {"", 0, 0, false},
        {"unknown", 0, 0, false},
        {"live", 0, 0, false},
        {"negative index", -1, 1, true},
        {"negative size", 0, -1, true},
        {"past the end", 2, 2, true},
        {"overflowing", INT_MAX, 1, true},
    };
    for (const Case& c : cases) {
        // Only the faulty ranges are added here; for the other cases the index and size go unused.
        if (c.reported)
            m_Bundle.AddAsset(c.name, {c.preloadIndex, c.preloadSize, InstanceID("bundle.assets", 3)});
        // Reports accumulate over the loop, so each case is measured against the count just before
        // it.
        const size_t reportsBefore = Reports().size();
        PreloadLevelOperation* operation = PreloadLevelOperation::LoadAssetBundleAsset(m_Bundle, c.name);
        EXPECT_TRUE(operation->IsDone()) << c.name;
        EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f) << c.name;
        EXPECT_TRUE(operation->GetPreloadIDs().empty()) << c.name;
        // Asserted rather than expected, because back() below needs the list to have an entry.
        ASSERT_EQ(Reports().size(), reportsBefore + (c.reported ? 1 : 0)) << c.name;
        if (c.reported) {
            EXPECT_NE(Reports().back().find(c.name), std::string::npos) << Reports().back();
        }
        operation->Release();
    }
    EXPECT_FALSE(GetPreloadManager().IsBusy());
}

} // namespace
} // namespace Orvex
