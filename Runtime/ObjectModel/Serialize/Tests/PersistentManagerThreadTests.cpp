/*
 * Checks the persistent manager under two threads: one test has a worker and the main thread load
 * the same stored objects, the other asks for a stream name while the manager's lock is held. Both
 * use the fixture's own folder and manager, and join their thread before the final checks.
 */
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

using PersistentManagerThreadTest = PersistentFileTest;

constexpr int32_t kObjectCount = 64;

TEST_F(PersistentManagerThreadTest, ObjectsResolvedOnTwoThreadsAtOnceExistOnceEach) {
    std::vector<StoredObject> rows;
    for (int32_t pathID = 1; pathID <= kObjectCount; ++pathID)
        rows.push_back({pathID, PersistentTestObject::kClassID, PersistentTestObjectBytes(pathID, 0, 0)});
    WriteFile("a.assets", rows);
    std::vector<int32_t> ids;
    for (int32_t pathID = 1; pathID <= kObjectCount; ++pathID)
        ids.push_back(InstanceID("a.assets", pathID));

    std::vector<Object*> fromWorker(kObjectCount, nullptr);
    std::thread worker([&] {
        for (int32_t i = 0; i < kObjectCount; ++i)
            fromWorker[static_cast<size_t>(i)] = InstanceIDToObjectThreadSafe(ids[static_cast<size_t>(i)]);
    });
    // The main thread walks the IDs from the far end while the worker starts at the first, so the
    // two can meet and want the same object at once.
    for (int32_t i = kObjectCount - 1; i >= 0; --i)
        Resolve(ids[static_cast<size_t>(i)]);
    worker.join();

    // Whatever the worker read and queued, the main thread takes into the map.
    for (int32_t i = 0; i < kObjectCount; ++i) {
        PersistentTestObject* object = Resolve(ids[static_cast<size_t>(i)]);
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(object, fromWorker[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(object->m_Value, i + 1);
        EXPECT_EQ(FindObjectInIDMapLocked(ids[static_cast<size_t>(i)]), object);
    }
    // The set holds each constructed object still alive, so a second copy of any ID would push it
    // above 64.
    EXPECT_EQ(PersistentTestObject::s_Existing.size(), static_cast<size_t>(kObjectCount));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentManagerThreadTest, StreamNamesAnswerWhileAnotherThreadHoldsTheManager) {
    WriteFile("cache-0001", {{1, PersistentTestObject::kClassID, PersistentTestObjectBytes(1, 0, 0)}});
    ASSERT_TRUE(m_Manager->LoadExternalStream("cached.assets", m_Folder.Path("cache-0001")));
    m_Manager->Lock();
    std::atomic<int32_t> answer{-1};
    std::thread asker([&] { answer = m_Manager->IsStreamLoaded("cached.assets") ? 1 : 0; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answer == -1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The answer is sampled before the unlock, so a query that waits for the lock leaves -1 here
    // and fails the test. The unlock must precede the join, or such a query would never finish.
    const int32_t seen = answer;
    m_Manager->Unlock();
    asker.join();
    EXPECT_EQ(seen, 1);
}

} // namespace
} // namespace Orvex
