/*
 * Pins the piece layout, block growth, refusals and rewind of a linear allocator with 64-byte
 * blocks.
 */
#include "Runtime/Core/Memory/LinearBlockAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace Orvex {
namespace {

TEST(LinearBlockAllocatorTest, PiecesFollowOneAnotherAlignedAndAResetKeepsOnlyTheFirstBlock) {
    LinearBlockAllocator allocator(64, kMemDefault);
    char* first = static_cast<char*>(allocator.Allocate(10, 4));
    // The first piece ends at offset 10, which rounds up to 12.
    char* second = static_cast<char*>(allocator.Allocate(8, 4));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 12) << "the second piece starts at the next 4-byte boundary";
    std::memset(first, 1, 10);
    // The second piece ends at offset 20, and 20 + 48 = 68 exceeds the block.
    char* third = static_cast<char*>(allocator.Allocate(48, 4));
    EXPECT_EQ(allocator.GetBlockCount(), 2u) << "a piece that does not fit starts a new block";
    std::memset(third, 2, 48);
    EXPECT_EQ(allocator.Allocate(65, 4), nullptr) << "no piece is larger than a block";
    // An alignment of 3 is not a power of two and is refused.
    EXPECT_EQ(allocator.Allocate(4, 3), nullptr);

    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.Allocate(4, 4), first) << "the first block is rewound";
}

} // namespace
} // namespace Orvex
