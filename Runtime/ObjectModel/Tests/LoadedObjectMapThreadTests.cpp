// The loaded-object map under threads that race on it; a program of its own, so that the
// ThreadSanitizer build of the concurrency tests runs it too.
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

Object* ProduceTestObject() {
    return Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
}

TEST(LoadedObjectMapThreads, MainThreadLookupsSurviveInsertionsFromAnotherThread) {
    EnsureTestClassesRegistered();
    // Enough insertions to grow the table past its first 131072 buckets while the main thread reads.
    constexpr int32_t kObjectCount = 70000;
    Object* probe = ProduceTestObject();
    std::vector<Object*> made(kObjectCount);
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (Object*& object : made)
            object = ProduceTestObject();
        done = true;
    });
    int32_t misses = 0;
    while (!done) {
        if (ResolvePPtr(probe->GetInstanceID()) != probe)
            ++misses;
    }
    producer.join();
    EXPECT_EQ(misses, 0);
    for (Object* object : made)
        DestroySingleObject(object);
    DestroySingleObject(probe);
}

} // namespace
} // namespace Orvex
