/*
 * Checks the label allocator's promises about alignment, the requested size, ownership and
 * resizing, on real memory. The blocks come with a header from which the size is answered, yet the
 * statistics stay at zero. A second allocator whose system resize always fails covers the path on
 * which a block cannot be enlarged. The tests return what they allocate to the heap it came from.
 */
#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Orvex {
namespace {

TEST(IphoneNewLabelAllocator, KeepsNoStatistics) {
    IphoneNewLabelAllocator allocator;
    EXPECT_STREQ(allocator.GetName(), "IOS new_delete");
    void* block = allocator.Allocate(100, 16);
    ASSERT_NE(block, nullptr);
    block = allocator.Reallocate(block, 5000, 16);
    ASSERT_NE(block, nullptr);
    // A block is live at this point, so the zeros mean that nothing is counted, not that nothing
    // is allocated.
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetBookKeepingBytes(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    allocator.Deallocate(block);
}

TEST(IphoneNewLabelAllocator, AnswersTheRequestedSizeFromItsHeader) {
    IphoneNewLabelAllocator allocator;
    for (size_t alignment : {16, 32, 64}) {
        // 13 is no multiple of any alignment here, so a size rounded up to one would fail the
        // checks below.
        void* block = allocator.Allocate(13, alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Address(block) % alignment, 0u);
        EXPECT_EQ(allocator.GetMallocSize(block), 13u);
        EXPECT_EQ(allocator.GetRequestedSize(block), 13u);
        allocator.Deallocate(block);
    }
}

// Blocks of the system allocator and of other heaps are refused without reading before them
// (the address sanitizer guards the bytes in front of a malloc block).
TEST(IphoneNewLabelAllocator, ContainsOnlyItsOwnBlocks) {
    IphoneNewLabelAllocator allocator;
    OrvexDefaultAllocator other("other");
    void* own = allocator.Allocate(8, 16);
    void* system = std::malloc(8);
    void* foreign = other.Allocate(8, 16);
    EXPECT_TRUE(allocator.Contains(own));
    EXPECT_FALSE(allocator.Contains(system));
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(nullptr));
    allocator.Deallocate(own);
    EXPECT_FALSE(allocator.Contains(own));
    other.Deallocate(foreign);
    std::free(system);
}

TEST(IphoneNewLabelAllocator, ReallocateMovesContents) {
    IphoneNewLabelAllocator allocator;
    // Reallocating null acts as an allocation. The text is 15 characters and a terminator, which
    // fills the block exactly.
    char* block = static_cast<char*>(allocator.Reallocate(nullptr, 16, 16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "fifteen chars..", 16);
    // Size and alignment change together, so the contents must follow to a 32-byte boundary.
    char* grown = static_cast<char*>(allocator.Reallocate(block, 100000, 32));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(Address(grown) % 32, 0u);
    EXPECT_STREQ(grown, "fifteen chars..");
    EXPECT_TRUE(allocator.Contains(grown));
    EXPECT_EQ(allocator.GetMallocSize(grown), 100000u);
    allocator.Deallocate(grown);
}

// The new/delete heap's code over a system whose resize always fails.
class FailingResizeAllocator : public OrvexDefaultAllocator {
public:
    FailingResizeAllocator()
        : OrvexDefaultAllocator("failing", RawMemory{&Malloc, &FailResize, &Free}, false) {}

private:
    // Static, because RawMemory is given plain function pointers; of the three, the resize alone
    // does not forward to the system.
    static void* Malloc(size_t size) { return std::malloc(size); }
    static void* FailResize(void*, size_t) { return nullptr; }
    static void Free(void* pointer) { std::free(pointer); }
};

TEST(IphoneNewLabelAllocator, FailedResizeKeepsTheOldBlock) {
    FailingResizeAllocator allocator;
    IphoneNewLabelAllocator real;
    char* blocks[] = {static_cast<char*>(allocator.Allocate(16, 16)),
                      static_cast<char*>(real.Allocate(16, 16))};
    for (char* block : blocks)
        std::memcpy(block, "kept", 5);

    EXPECT_EQ(allocator.Reallocate(blocks[0], 64, 16), nullptr);
    // 1 << 31 is 2147483648 bytes, a request the real allocator has to refuse with null.
    EXPECT_EQ(real.Reallocate(blocks[1], size_t{1} << 31, 16), nullptr);
    EXPECT_TRUE(allocator.Contains(blocks[0]));
    EXPECT_TRUE(real.Contains(blocks[1]));
    for (char* block : blocks)
        EXPECT_STREQ(block, "kept");
    EXPECT_EQ(allocator.GetRequestedSize(blocks[0]), 16u);
    EXPECT_EQ(real.GetMallocSize(blocks[1]), 16u);
    // A failed resize leaves the caller owning the old block, so both are still to be freed.
    allocator.Deallocate(blocks[0]);
    real.Deallocate(blocks[1]);
}

} // namespace
} // namespace Orvex
