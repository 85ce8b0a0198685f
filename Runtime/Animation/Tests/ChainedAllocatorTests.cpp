// Runtime/Animation/Tests/ChainedAllocatorTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"

#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kinvar::memory {
namespace {

uintptr_t Address(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

size_t AnimationBytesInUse() {
    return Orvex::GetMemoryManager().GetAllocator(Orvex::kMemAnimation)->GetUsedBytes();
}

TEST(ChainedAllocator, BumpsWithinABlockAndOpensABlockSizedForALargeRequest) {
    ChainedAllocator allocator(4096);
    void* first = allocator.Allocate(100, 16);
    void* second = allocator.Allocate(100, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Address(first) % 16, 0u);
    EXPECT_EQ(Address(second), Address(first) + 112);

    // Larger than a block: a block of its own, and the memory handed out so far stays put.
    std::memset(first, 0xAB, 100);
    auto* large = static_cast<uint8_t*>(allocator.Allocate(5000, 16));
    ASSERT_NE(large, nullptr);
    std::memset(large, 0xCD, 5000);
    EXPECT_EQ(static_cast<uint8_t*>(first)[99], 0xAB);
    // That block was sized for the request alone: the next one opens yet another block.
    void* after = allocator.Allocate(16, 16);
    EXPECT_TRUE(Address(after) < Address(large) || Address(after) >= Address(large) + 5000);
    allocator.ReleaseAll();
}

TEST(ChainedAllocator, ReservedBlockHoldsExactlyTheReservedBytes) {
    ChainedAllocator allocator(4096);
    EXPECT_TRUE(allocator.Reserve(0, 0));
    ASSERT_TRUE(allocator.Reserve(64, 64));
    auto* blob = static_cast<uint8_t*>(allocator.Allocate(48, 1));
    // 16 more bytes at alignment 1 fill the block exactly; at alignment 16 they do not fit.
    EXPECT_EQ(static_cast<uint8_t*>(allocator.Allocate(8, 1)), blob + 48);
    void* outside = allocator.Allocate(8, 16);
    EXPECT_NE(static_cast<uint8_t*>(outside), blob + 56);
    std::memset(outside, 0, 4000);
    allocator.ReleaseAll();
}

TEST(ChainedAllocator, RefusesSizesPastTheBytesLeftOrTheAddressRange) {
    ChainedAllocator allocator(4096);
    const size_t before = AnimationBytesInUse();
    // A stored count larger than what is left of its file reserves nothing.
    EXPECT_FALSE(allocator.Reserve(8192, 1000));
    EXPECT_EQ(AnimationBytesInUse(), before);
    EXPECT_FALSE(allocator.Reserve(SIZE_MAX, SIZE_MAX));
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 4, 16), nullptr);
    // Sizes that a 32-bit sum would wrap to a few bytes stay refused.
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 20, 1), nullptr);
    allocator.ReleaseAll();
}

TEST(ChainedAllocator, FreesOnlyAtReleaseAllAndStartsAfreshAfterIt) {
    const size_t before = AnimationBytesInUse();
    ChainedAllocator allocator(4096);
    void* first = allocator.Allocate(100, 16);
    allocator.Allocate(5000, 16);
    const size_t inUse = AnimationBytesInUse();
    EXPECT_GE(inUse, before + 4096 + 5000);
    allocator.Deallocate(first);
    allocator.Deallocate(nullptr);
    EXPECT_EQ(AnimationBytesInUse(), inUse);
    allocator.ReleaseAll();
    EXPECT_EQ(AnimationBytesInUse(), before);

    void* again = allocator.Allocate(100, 16);
    EXPECT_EQ(Address(allocator.Allocate(100, 16)), Address(again) + 112);
    EXPECT_GE(AnimationBytesInUse(), before + 4096);
    allocator.ReleaseAll();
}

TEST(KinvarAllocator, AllocatesUnderItsOwnersLabelAndAcceptsNull) {
    KinvarAllocator allocator(Orvex::kMemAnimation);
    const size_t before = AnimationBytesInUse();
    void* block = allocator.Allocate(1000, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Address(block) % 16, 0u);
    EXPECT_GE(AnimationBytesInUse(), before + 1000);
    allocator.Deallocate(block);
    allocator.Deallocate(nullptr);
    EXPECT_EQ(AnimationBytesInUse(), before);
}

} // namespace
} // namespace kinvar::memory
