#include "Runtime/ObjectModel/Serialize/IntegrationQueue.h"

#include "Runtime/Core/Tests/PoisonedMemory.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Entries and index nodes come from block pools, whose free blocks are poisoned under AddressSanitizer:
// each path that removes entries runs here, so a read of an entry after its removal fails the test.
class IntegrationQueueTest : public testing::Test {
protected:
    // Far from the IDs other tests give their objects.
    static constexpr int32_t kA = 700000002;
    static constexpr int32_t kB = 700000004;
    static constexpr int32_t kC = 700000006;
    static constexpr int32_t kD = 700000008;

    IntegrationQueueTest() {
        EnsurePersistentTestClassesRegistered();
        PersistentTestObject::s_AwakeOrder.clear();
    }
    ~IntegrationQueueTest() override {
        while (!PersistentTestObject::s_Existing.empty())
            Dispose(*PersistentTestObject::s_Existing.begin());
    }

    // Finished objects are in the loaded-object map; extracted and still queued ones are not.
    static void Dispose(Object* object) {
        if (FindObjectInIDMapLocked(object->GetInstanceID()) == object)
            DestroySingleObject(object);
        else
            DeleteObjectMemory(object);
    }

    // The loading thread's part: the entry is queued, the object read outside the map, the read completed.
    Object* Read(int32_t instanceID) {
        IntegrationEntry* entry = m_Queue.Add(instanceID);
        Object* object = Object::Produce(PersistentTestObject::kClassID, instanceID, kMemBaseObject,
                                         kCreateObjectFromNonMainThread);
        m_Queue.Complete(*entry, object);
        return object;
    }

    std::vector<int32_t> Finished() const { return PersistentTestObject::s_AwakeOrder; }

    ConsoleCapture m_Console;
    IntegrationQueue m_Queue;
};

TEST_F(IntegrationQueueTest, TakeFinishesCompleteEntriesInAnyOrder) {
    Object* a = Read(kA);
    Object* b = Read(kB);
    Object* c = Read(kC);
    m_Queue.Add(kD);
    EXPECT_EQ(m_Queue.Find(kB), b);

    EXPECT_EQ(m_Queue.Take(kB), b);
    EXPECT_EQ(m_Queue.Take(kC), c);
    EXPECT_EQ(m_Queue.Take(kA), a);
    EXPECT_EQ(Finished(), (std::vector<int32_t>{kB, kC, kA}));
    for (Object* object : {a, b, c})
        EXPECT_EQ(FindObjectInIDMapLocked(object->GetInstanceID()), object);
    EXPECT_EQ(m_Queue.Find(kB), nullptr);
    EXPECT_FALSE(m_Queue.IsBeingLoaded(kB));
    EXPECT_EQ(m_Queue.Take(kB), nullptr);

    // The incomplete entry is refused and stays queued.
    EXPECT_EQ(m_Queue.Take(kD), nullptr);
    EXPECT_NE(m_Console.GetText().find("Activating object that has not been fully thread loaded"),
              std::string::npos);
    EXPECT_TRUE(m_Queue.IsBeingLoaded(kD));
    EXPECT_FALSE(m_Queue.IsEmpty());
}

TEST_F(IntegrationQueueTest, IntegrateInOrderFinishesFromTheFrontUntilAnIncompleteEntry) {
    Read(kA);
    IntegrationEntry* pending = m_Queue.Add(kB);
    Read(kC);
    m_Queue.IntegrateInOrder(1000.0);
    EXPECT_TRUE(Finished().empty()) << "integration not allowed yet";

    m_Queue.SetIntegrationAllowed(true);
    m_Queue.IntegrateInOrder(1000.0);
    EXPECT_EQ(Finished(), (std::vector<int32_t>{kA}));
    EXPECT_NE(m_Console.GetText().find("Stalling Integration"), std::string::npos);

    m_Queue.Complete(*pending, Object::Produce(PersistentTestObject::kClassID, kB, kMemBaseObject,
                                               kCreateObjectFromNonMainThread));
    m_Queue.IntegrateInOrder(1000.0);
    EXPECT_EQ(Finished(), (std::vector<int32_t>{kA, kB, kC}));
    EXPECT_TRUE(m_Queue.IsEmpty());
}

// A failed read completes its entry without object; a later entry for an ID replaces the older one in the
// index, and removing the older one must leave the newer one found.
TEST_F(IntegrationQueueTest, ExtractMovesCompleteEntriesAndKeepsTheRest) {
    Object* a = Read(kA);
    IntegrationEntry* failed = m_Queue.Add(kB);
    m_Queue.Complete(*failed, nullptr);
    m_Queue.Add(kC);
    Object* d = Read(kD);
    IntegrationEntry* again = m_Queue.Add(kA);

    AwakeFromLoadQueue extracted(kMemTempAlloc);
    m_Queue.Extract(extracted);
    const auto& items = extracted.GetQueue(AwakeFromLoadQueue::GetQueueIndex(PersistentTestObject::kClassID));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object, a);
    EXPECT_EQ(items[1].object, d);

    EXPECT_FALSE(m_Queue.IsBeingLoaded(kB));
    EXPECT_FALSE(m_Queue.IsBeingLoaded(kD));
    EXPECT_TRUE(m_Queue.IsBeingLoaded(kC));
    EXPECT_TRUE(m_Queue.IsBeingLoaded(kA)) << "the newer entry stays indexed";
    m_Queue.Complete(*again, nullptr);
    EXPECT_EQ(m_Queue.Take(kA), nullptr);
    EXPECT_FALSE(m_Queue.IsBeingLoaded(kA));
    EXPECT_TRUE(Finished().empty()) << "extracted objects are not finished here";
}

// The pool really does poison a removed entry, whichever path removed it.
TEST_F(IntegrationQueueTest, ReadingARemovedEntryIsReported) {
    if (!kPoisonsMemory)
        GTEST_SKIP() << "memory is poisoned only with AddressSanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* path;
        std::function<void(IntegrationQueue&)> remove;
    };
    const Case cases[] = {
        {"Take", [](IntegrationQueue& queue) { queue.Take(kA); }},
        {"IntegrateInOrder",
         [](IntegrationQueue& queue) {
             queue.SetIntegrationAllowed(true);
             queue.IntegrateInOrder(1000.0);
         }},
        {"Extract",
         [](IntegrationQueue& queue) {
             AwakeFromLoadQueue extracted(kMemTempAlloc);
             queue.Extract(extracted);
         }},
    };
    for (const Case& c : cases) {
        IntegrationEntry* entry = m_Queue.Add(kA);
        Object* object = Object::Produce(PersistentTestObject::kClassID, kA, kMemBaseObject,
                                         kCreateObjectFromNonMainThread);
        m_Queue.Complete(*entry, object);
        c.remove(m_Queue);
        ASSERT_TRUE(m_Queue.IsEmpty()) << c.path;
        EXPECT_DEATH(ReadByte(&entry->instanceID), kPoisonReport) << c.path;
        Dispose(object);
    }
}

} // namespace
} // namespace Orvex
