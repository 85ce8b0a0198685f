// Platform/ManagedRuntime/Tests/ManagedQuarantineTests.cpp
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedQuarantine.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Orvex {
namespace {

// A tracked object's address in native memory, which the collector never scans: the closure's
// bare capture the checking mode is for. Null when the object never dies.
__attribute__((noinline)) TestTracked* DroppedButStillAddressed(int32_t* id) {
    const uint32_t handle = NewTrackedObjectHandle(id);
    auto kept = std::make_unique<TestTracked*>();
    RunOnFreshThread([&] { *kept = static_cast<TestTracked*>(GetManagedGCHandleTable().GetTarget(handle)); });
    GetManagedGCHandleTable().Free(handle);
    return CollectUntilFinalized(*id) ? *kept : nullptr;
}

bool IsPoisoned(const void* address) {
#ifdef ORVEX_ADDRESS_SANITIZER
    return __asan_address_is_poisoned(address) != 0;
#else
    return address == nullptr;
#endif
}

// The class's own finalizer still runs; the memory stays unaddressable until the mode goes off.
TEST(ManagedQuarantine, HoldsACollectedObjectUnaddressableUntilTurnedOff) {
    if (!ManagedQuarantine::SetEnabled(true))
        GTEST_SKIP() << "the checking mode needs AddressSanitizer";
    ClearStackBelow();
    int32_t id = 0;
    TestTracked* dead = DroppedButStillAddressed(&id);
    ASSERT_NE(dead, nullptr) << "the dropped object was never finalized";
    EXPECT_TRUE(WasFinalized(id));
    EXPECT_TRUE(IsPoisoned(dead));
    EXPECT_TRUE(IsPoisoned(&dead->m_Padding[sizeof(dead->m_Padding) - 1]));
    ManagedQuarantine::SetEnabled(false);
    EXPECT_FALSE(IsPoisoned(dead));
    EXPECT_FALSE(IsPoisoned(&dead->m_Padding[sizeof(dead->m_Padding) - 1]));
}

__attribute__((noinline)) int ReadAfterCollection() {
    int32_t id = 0;
    TestTracked* dead = DroppedButStillAddressed(&id);
    if (dead == nullptr)
        return 2;
    return dead->m_Id == id ? 0 : 1;
}

TEST(ManagedQuarantineDeathTest, ReportsTheFirstUseOfACollectedObject) {
    if (!ManagedQuarantine::SetEnabled(true))
        GTEST_SKIP() << "the checking mode needs AddressSanitizer";
    ManagedQuarantine::SetEnabled(false);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ManagedQuarantine::SetEnabled(true);
            ClearStackBelow();
            std::_Exit(ReadAfterCollection());
        },
        "use-after-poison");
}

} // namespace
} // namespace Orvex
