/*
 * Loads serialized files on a second thread while the test's own thread plays the main thread and
 * integrates what was queued. A loading or waiting thread can block in WaitUntilIntegrated until
 * main-thread frames have emptied the queue. Atomic flags tell one side how far the other has
 * come, and the waits on them end after a time limit. What is seen while a thread runs is kept in
 * locals and asserted after the join, since a failed ASSERT returns at once and destroying a
 * joinable std::thread terminates the program.
 */
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Every read of the clock moves it on by a millisecond, so that a budget counts clock reads.
constexpr double kClockStep = 0.001;
std::atomic<int64_t> g_LoadingClockReads{0};

// fetch_add gives each read its own number, even when two threads read at once. The count is not
// reset between tests, so only differences between reads mean anything.
double SteppingClock() {
    return static_cast<double>(g_LoadingClockReads.fetch_add(1)) * kClockStep;
}

constexpr auto kWaitLimit = std::chrono::seconds(20);
constexpr const char* kStallMessage = "Stalling Integration because ThreadAwake for object is not completed";

// Measures its limit with steady_clock, which the stepping clock does not affect, so the limit is
// real time. The flag is read once more at the end, so one set right at the deadline still counts.
bool WaitFor(const std::atomic<bool>& flag) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

class ThreadedLoadingTest : public PersistentFileTest {
protected:
    // The base class is constructed before the stepping clock goes in and destroyed after it is
    // taken out again, so its own setup and teardown do not run on it.
    ThreadedLoadingTest() { SetMonotonicClockSource(&SteppingClock); }
    ~ThreadedLoadingTest() override { SetMonotonicClockSource(nullptr); }

    // Objects 1 to count holding their path IDs; gives their instance IDs in path-ID order.
    std::vector<int32_t> WriteObjects(const std::string& path, int32_t count) {
        std::vector<StoredObject> rows;
        std::vector<int32_t> ids;
        for (int32_t pathID = 1; pathID <= count; ++pathID) {
            rows.push_back({pathID, PersistentTestObject::kClassID, PersistentTestObjectBytes(pathID, 0, 0)});
            ids.push_back(InstanceID(path, pathID));
        }
        WriteFile(path, rows);
        return ids;
    }

    // Runs one main-thread frame at a time until done answers true. When the limit passes, every
    // complete entry is taken at once, so that a loading thread waiting for the queue returns.
    bool RunFramesUntil(const std::function<bool()>& done, const std::function<void()>& frame) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        // done is asked before the first frame, so a condition that already holds runs no frame at
        // all.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                m_Manager->IntegrateAllLoadedObjects();
                return false;
            }
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(ThreadedLoadingTest, AFileReadOnTheLoadingThreadIsIntegratedOnTheMainThreadWithinTheBudget) {
    struct Case {
        const char* path;
        float budget;
        size_t mostPerFrame;
    };
    // Entries are finished until more than the budget has passed: one clock step past it.
    const Case cases[] = {{"a.assets", 0.0f, 1}, {"b.assets", 0.0025f, 3}};
    // With one clock read at the start and one after each entry, a budget of 0 is passed at 1 ms,
    // after one entry. A budget of 2.5 ms is not yet passed at 2 ms but is at 3 ms, after three
    // entries.
    for (const Case& c : cases) {
        const std::vector<int32_t> ids = WriteObjects(c.path, 10);
        // The list is static and outlives each case. Without the clear, the second file's order
        // would be compared with the IDs of both files.
        PersistentTestObject::s_AwakeOrder.clear();
        float shown = 0.0f;
        LoadProgress progress{&shown, 1.0f, 0.0f, 0.0f};
        std::atomic<int32_t> result{-1};
        std::atomic<bool> integrated{false};
        // The lambda uses this iteration's locals by reference, so the thread must be joined
        // before the loop body ends.
        std::thread loader([&] {
            result = m_Manager->LoadObjectsOfFile(c.path, nullptr, nullptr,
                                                  PersistentManager::kAllObjectsOfFile, false, &progress);
            m_Manager->WaitUntilIntegrated();
            integrated = true;
        });
        size_t most = 0;
        const bool finished =
            RunFramesUntil([&] { return integrated.load(); },
                           [&] {
                               // Counts the objects awakened by this one frame. The largest count
                               // is compared, not every count, because ten objects in groups of
                               // three leave a last frame with one.
                               const size_t before = PersistentTestObject::s_AwakeOrder.size();
                               m_Manager->IntegrateLoadedObjects(c.budget);
                               most = std::max(most, PersistentTestObject::s_AwakeOrder.size() - before);
                           });
        loader.join();
        ASSERT_TRUE(finished) << c.path;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(most, c.mostPerFrame) << c.path;
        EXPECT_EQ(PersistentTestObject::s_AwakeOrder, ids) << c.path;
        for (int32_t id : ids) {
            PersistentTestObject* object = Resolve(id);
            ASSERT_NE(object, nullptr) << id;
            EXPECT_EQ(FindObjectInIDMapLocked(id), object);
            EXPECT_EQ(object->m_ThreadedAwakeCount, 1);
            // Comparing the whole vector checks both that there was a single awake and which mode
            // it had.
            EXPECT_EQ(object->m_AwakeModes, std::vector<int32_t>{3});
            EXPECT_TRUE(object->IsPersistent());
        }
        EXPECT_FLOAT_EQ(shown, 1.0f);
        EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    }
    EXPECT_TRUE(Reports().empty());
}

// A main thread that waits for a load polls whether it can integrate: objects queued while their
// file is read cannot be, until the loading thread waits for them.
TEST_F(ThreadedLoadingTest, QueuedObjectsCanIntegrateOnlyWhileTheLoadingThreadWaitsForThem) {
    const std::vector<int32_t> ids = WriteObjects("a.assets", 3);
    std::thread reader([&] {
        m_Manager->LoadObjectsOfFile("a.assets", nullptr, nullptr, PersistentManager::kAllObjectsOfFile, false,
                                     nullptr);
    });
    // Joining first means that the whole file has been read, so a refusal to integrate cannot come
    // from a read still under way.
    reader.join();
    const bool queued = m_Manager->HasObjectsToIntegrate();
    const bool integrableAfterRead = m_Manager->CanIntegrateObjects();
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
        m_Manager->WaitUntilIntegrated();
        waited = true;
    });
    // The frame is empty on purpose: it only polls. Integrating here could drain the queue before
    // the condition was seen to be true.
    const bool integrableWhileWaited = RunFramesUntil([&] { return m_Manager->CanIntegrateObjects(); }, [] {});
    const bool integrated =
        RunFramesUntil([&] { return waited.load(); }, [&] { m_Manager->IntegrateLoadedObjects(1.0f); });
    waiter.join();

    EXPECT_TRUE(queued);
    EXPECT_FALSE(integrableAfterRead);
    EXPECT_TRUE(integrableWhileWaited);
    ASSERT_TRUE(integrated);
    EXPECT_FALSE(m_Manager->CanIntegrateObjects());
    EXPECT_EQ(PersistentTestObject::s_AwakeOrder, ids);
}

TEST_F(ThreadedLoadingTest, AnEntryStillBeingReadStallsIntegrationAndStaysQueuedUntilItsReadCompletes) {
    WriteFile("a.assets", {{1, PersistentTestObject::kClassID, PersistentTestObjectBytes(11, 0, 0)}});
    const int32_t id = InstanceID("a.assets", 1);
    std::atomic<bool> reading{false};
    std::atomic<bool> release{false};
    std::atomic<bool> waited{false};
    // Runs inside the object's read and holds it there, so the entry stays incomplete for as long
    // as the main thread needs. The wait has a limit, so the reader can still be joined if release
    // is never set.
    PersistentTestObject::s_ReadHook = [&](PersistentTestObject&) {
        reading = true;
        WaitFor(release);
    };
    std::thread reader([&] { m_Manager->LoadInstanceIDsThreaded(&id, 1, nullptr); });
    const bool started = WaitFor(reading);

    // Its reader completes the entry later: taking everything at once leaves it queued.
    m_Manager->IntegrateAllLoadedObjects();
    const bool keptWhileReading = m_Manager->HasObjectsToIntegrate();
    std::thread waiter([&] {
        m_Manager->WaitUntilIntegrated();
        waited = true;
    });
    const bool stalled =
        RunFramesUntil([&] { return !Reports().empty(); }, [&] { m_Manager->IntegrateLoadedObjects(1.0f); });
    // Sampled before release is set, while the hook still holds the read.
    const bool keptWhileStalled = m_Manager->HasObjectsToIntegrate();
    release = true;
    // Once the reader is joined the entry is complete, so the frames that follow can finish it and
    // let the waiter return.
    reader.join();
    const bool integrated =
        RunFramesUntil([&] { return waited.load(); }, [&] { m_Manager->IntegrateLoadedObjects(1.0f); });
    waiter.join();

    ASSERT_TRUE(started);
    EXPECT_TRUE(keptWhileReading);
    EXPECT_TRUE(stalled);
    EXPECT_TRUE(keptWhileStalled);
    ASSERT_TRUE(integrated);
    PersistentTestObject* object = Resolve(id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Value, 11);
    EXPECT_EQ(object->m_AwakeModes, std::vector<int32_t>{3});
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), 1u);
    // The number of stalled frames depends on timing, so each report's text is checked and not how
    // many there are.
    for (const std::string& report : Reports())
        EXPECT_EQ(report, kStallMessage);
}

TEST_F(ThreadedLoadingTest, ObjectsResolvedOnTheMainThreadDuringABatchLoadExistOnceEach) {
    const std::vector<int32_t> ids = WriteObjects("a.assets", 64);
    std::thread loader([&] {
        m_Manager->LoadObjectsOfFile("a.assets", nullptr, nullptr, PersistentManager::kAllObjectsOfFile,
                                     false, nullptr);
    });
    // Walks from the last ID to the first, against the order of the rows in the file, while the
    // loader works on the same objects. The results are ignored here, as the checks need both
    // threads to be done.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        Resolve(*id);
    loader.join();
    // No thread waits for integration in this test, so whatever the batch left in the queue is
    // taken here.
    m_Manager->IntegrateAllLoadedObjects();
    for (size_t i = 0; i < ids.size(); ++i) {
        PersistentTestObject* object = Resolve(ids[i]);
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(FindObjectInIDMapLocked(ids[i]), object);
        EXPECT_EQ(object->m_Value, static_cast<int32_t>(i + 1));
        // Only the number of awakes is compared, not the mode, because an object may come in
        // through the batch or through Resolve. Together with the count of existing objects this
        // shows that neither path made or awakened a second copy.
        EXPECT_EQ(object->m_AwakeModes.size(), 1u);
    }
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), ids.size());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ThreadedLoadingTest, ABatchOfNoIDsReturnsWhileAnotherThreadHoldsTheManager) {
    LoadProgress progress{nullptr, 1.0f, 1.0f, 0.0f};
    std::atomic<bool> returned{false};
    // Held by this thread until the wait below is over. A load that needed the lock would block,
    // and returned would still be false when the limit passes.
    m_Manager->Lock();
    std::thread loader([&] {
        m_Manager->LoadInstanceIDsThreaded(nullptr, 0, &progress);
        returned = true;
    });
    const bool done = WaitFor(returned);
    // Must come before the join: a loader blocked on the lock could otherwise never finish, and
    // the test would hang instead of failing.
    m_Manager->Unlock();
    loader.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(progress.itemsDone, 0.0f);
}

} // namespace
} // namespace Orvex
