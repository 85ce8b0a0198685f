/*
 * Drops references to one object from two threads at once and checks, through a counter its
 * destructor raises, that it is deleted exactly once, at the last release.
 */
#include "Runtime/GfxDevice/ThreadSharedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Orvex {
namespace {

class CountedObject : public ThreadSharedObject {
public:
    explicit CountedObject(std::atomic<int>& deletions) : m_Deletions(deletions) {}

private:
    ~CountedObject() override { m_Deletions.fetch_add(1); }
    std::atomic<int>& m_Deletions;
};

TEST(ThreadSharedObject, TheLastReleaseOnEitherThreadDeletesOnce) {
    std::atomic<int> deletions{0};
    for (int round = 0; round < 200; ++round) {
        auto* object = new CountedObject(deletions);
        EXPECT_EQ(object->GetRefCount(), 1);
        for (int i = 0; i < 1000; ++i)
            object->AddRef();
        std::thread other([object] {
            for (int i = 0; i < 500; ++i)
                object->Release();
        });
        for (int i = 0; i < 500; ++i)
            object->Release();
        other.join();
        // The first reference plus 1,000 added less 2 x 500 released leaves one, so only the
        // objects of earlier rounds have been counted.
        EXPECT_EQ(deletions.load(), round);
        object->Release();
        EXPECT_EQ(deletions.load(), round + 1);
    }
}

} // namespace
} // namespace Orvex
