/*
 * Exercises the default allocator through its public calls and by reading the two 32-bit words
 * stored directly below a user pointer. From the start of the padding, a block is laid out as
 * padding, a 4-byte header, then the user bytes, and the last four padding bytes record the
 * padding length. The tests tie that layout to the size arithmetic, the usage statistics,
 * ownership queries and what survives a reallocation. Each allocator test builds its own
 * allocators and frees its blocks, so counts start from zero in every test.
 */
#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// The header sits in the four bytes before the user pointer and holds the requested size shifted
// left by one. The low bit is set in each block checked here, all of which have padding. A size of
// 40 reads as 81.
uint32_t HeaderWord(const void* user) {
    uint32_t word;
    std::memcpy(&word, static_cast<const char*>(user) - 4, sizeof(word));
    return word;
}

// Valid only for a block with at least four bytes of padding, because the word occupies the end of
// the padding, just under the header. With alignment 16 or more over 16-aligned raw memory the
// padding is at least 12, so the read stays inside the block.
uint32_t PadWord(const void* user) {
    uint32_t word;
    std::memcpy(&word, static_cast<const char*>(user) - 8, sizeof(word));
    return word;
}

// Writes 1, 8, 15 and so on, modulo 256. As 7 is odd, the values repeat only after 256 bytes, so
// contents shifted by a smaller distance, such as a wrong padding, do not pass HasFill.
void Fill(void* block, size_t size) {
    for (size_t i = 0; i < size; ++i)
        static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(i * 7 + 1);
}

bool HasFill(const void* block, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<const unsigned char*>(block)[i] != static_cast<unsigned char>(i * 7 + 1))
            return false;
    }
    return true;
}

// The raw size is the request plus 4 header bytes plus alignment - 1 bytes of worst-case padding,
// so 100 at alignment 32 gives 100 + 4 + 31 = 135. Zero means refusal. The header has 31 bits for
// the size, which makes 0x7FFFFFFF the largest one accepted. The last case shows that a huge
// alignment is not refused while the sum still fits.
TEST(AllocationHeader, RawSizeIsRefusedWhenTheHeaderCannotDescribeTheBlock) {
    struct Case {
        size_t size;
        size_t alignment;
        size_t expected;
    };
    constexpr size_t kMax = std::numeric_limits<size_t>::max();
    const Case cases[] = {
        {0, 16, 19},
        {100, 32, 135},
        {0x7FFFFFFF, 16, 0x7FFFFFFFull + 19},
        {0x80000000, 16, 0},
        {kMax, 16, 0},
        {kMax - 18, 16, 0},
        {100, size_t{1} << 63, 100 + (size_t{1} << 63) + 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllocationHeader::GetRawSize(c.size, c.alignment), c.expected)
            << c.size << " " << c.alignment;
}

// The system gives 16-aligned raw memory (after the 16-byte prefix), so the padding is fixed by
// the alignment: the user pointer is the first aligned address at least 4 bytes in.
TEST(OrvexDefaultAllocator, PadsToTheAlignmentWithAPadWord) {
    struct Case {
        size_t alignment;
        std::set<uint32_t> pads;
    };
    // Raw memory may start at any multiple of 16 within the alignment. For 64, a start at offset
    // 48 puts the user pointer 16 bytes in with 12 bytes of padding, while a start at offset 0
    // needs the full 64 bytes and so 60 of padding.
    const Case cases[] = {{16, {12}}, {32, {12, 28}}, {64, {12, 28, 44, 60}}};
    OrvexDefaultAllocator allocator("test");
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i) {
            void* block = allocator.Allocate(40, c.alignment);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(Address(block) % c.alignment, 0u);
            EXPECT_EQ(HeaderWord(block), (40u << 1) | 1u);
            const uint32_t pad = PadWord(block);
            EXPECT_TRUE(c.pads.count(pad)) << pad << " for alignment " << c.alignment;
            // Stepping back over the header and the padding must land on the 16-aligned start of
            // the raw memory, which a wrong pad word would miss.
            EXPECT_EQ((Address(block) - 4 - pad) % 16, 0u);
            EXPECT_EQ(allocator.GetRequestedSize(block), 40u);
            allocator.Deallocate(block);
        }
    }
}

TEST(OrvexDefaultAllocator, StatisticsFollowLiveBlocks) {
    OrvexDefaultAllocator allocator("test");
    void* a = allocator.Allocate(100, 16);
    void* b = allocator.Allocate(13, 16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(allocator.GetRequestedSize(b), 13u);
    EXPECT_EQ(allocator.GetUsedBytes(), 113u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 2u);
    // The reserved figure adds 19 bytes to each block: 4 for the header and 15 for the most
    // padding alignment 16 can need, even though only 12 are used.
    EXPECT_EQ(allocator.GetReservedBytes(), 113u + 2 * 19);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 113u);
    // 19 per block plus at least one full path of tables (5,376 bytes of branches and a 68-byte leaf).
    EXPECT_GE(allocator.GetBookKeepingBytes(), 2 * 19 + 5376u + 68u);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), 113u + allocator.GetBookKeepingBytes());

    allocator.Deallocate(a);
    EXPECT_EQ(allocator.GetUsedBytes(), 13u);
    // The peak stays at its highest value when blocks are freed; only the current figures drop.
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 113u);
    EXPECT_EQ(allocator.GetReservedBytes(), 13u + 19);
    allocator.Deallocate(b);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    // Only branch tables remain, and those are made of 8-byte entries.
    EXPECT_EQ(allocator.GetBookKeepingBytes() % 8, 0u);
    // Freeing null must be accepted, even by an allocator that holds no blocks.
    allocator.Deallocate(nullptr);
}

// A foreign block from malloc has a redzone right before it, so reading a header there would trip
// the address sanitizer.
TEST(OrvexDefaultAllocator, ContainsOnlyItsOwnLiveBlocks) {
    OrvexDefaultAllocator first("first");
    OrvexDefaultAllocator second("second");
    void* block = first.Allocate(24, 16);
    void* foreign = std::malloc(8);
    int onStack = 0;
    EXPECT_TRUE(first.Contains(block));
    EXPECT_FALSE(second.Contains(block));
    EXPECT_FALSE(first.Contains(foreign));
    EXPECT_FALSE(first.Contains(&onStack));
    EXPECT_FALSE(first.Contains(nullptr));
    first.Deallocate(block);
    // Only the pointer's value is passed here. Ownership has to end with the free, or a stale
    // pointer would still be claimed.
    EXPECT_FALSE(first.Contains(block));
    std::free(foreign);
}

TEST(OrvexDefaultAllocator, ReallocateKeepsContentsAndOwnership) {
    OrvexDefaultAllocator allocator("test");
    // Reallocating null acts as a plain allocation.
    void* block = allocator.Reallocate(nullptr, 64, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(allocator.Contains(block));
    Fill(block, 64);

    void* grown = allocator.Reallocate(block, 200000, 16);
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(HasFill(grown, 64));
    EXPECT_TRUE(allocator.Contains(grown));
    EXPECT_EQ(allocator.GetRequestedSize(grown), 200000u);
    EXPECT_EQ(allocator.GetUsedBytes(), 200000u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1u);

    // Changes size and alignment in one call. Only the first 10 bytes have to survive, since the
    // kept length is the smaller of the two sizes.
    void* shrunk = allocator.Reallocate(grown, 10, 64);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(Address(shrunk) % 64, 0u);
    EXPECT_TRUE(HasFill(shrunk, 10));
    // The overhead stays at 19 although the alignment is now 64, for which the raw size would be
    // 10 + 4 + 63 = 77. The statistic does not follow the alignment.
    EXPECT_EQ(allocator.GetReservedBytes(), 10u + 19);
    allocator.Deallocate(shrunk);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
}

// A block whose padding exceeds what the new alignment allows moves its kept bytes down when it
// shrinks: the resized memory must still hold them at their old place until they are moved.
TEST(OrvexDefaultAllocator, ShrinkingToASmallerAlignmentKeepsTheBytes) {
    OrvexDefaultAllocator allocator("test");
    std::vector<void*> blocks;
    void* padded = nullptr;
    // Looks for a block with more padding than alignment 16 can use, which is 15 at most. Blocks
    // with only 12 bytes are kept alive so that the next allocation cannot return the same
    // address, and the size limit ends the search if none turns up.
    while (padded == nullptr && blocks.size() < 64) {
        void* block = allocator.Allocate(1000, 256);
        ASSERT_NE(block, nullptr);
        if (PadWord(block) > 15)
            padded = block;
        else
            blocks.push_back(block);
    }
    ASSERT_NE(padded, nullptr);
    Fill(padded, 1000);
    // The new raw size is 900 + 19 = 919. With 252 bytes of padding, the kept bytes run from
    // offset 256 to 1156, past that size, so cutting the memory before moving them would lose the
    // tail.
    void* shrunk = allocator.Reallocate(padded, 900, 16);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(HeaderWord(shrunk), (900u << 1) | 1u);
    EXPECT_EQ(PadWord(shrunk), 12u);
    EXPECT_TRUE(HasFill(shrunk, 900));
    allocator.Deallocate(shrunk);
    for (void* block : blocks)
        allocator.Deallocate(block);
}

TEST(OrvexDefaultAllocator, RefusesRequestsTheHeaderCannotDescribe) {
    OrvexDefaultAllocator allocator("test");
    // The first size needs a 32nd bit. The other two would wrap once the 19 bytes are added, to 10
    // and 18, and an unchecked sum would yield a tiny block for a huge request.
    const size_t sizes[] = {size_t{1} << 31, std::numeric_limits<size_t>::max() - 8,
                            std::numeric_limits<size_t>::max()};
    void* block = allocator.Allocate(32, 16);
    ASSERT_NE(block, nullptr);
    Fill(block, 32);
    for (size_t size : sizes) {
        EXPECT_EQ(allocator.Allocate(size, 16), nullptr) << size;
        // A refused reallocation returns null and leaves the old block alive with its contents, so
        // the caller still owns it and has to free it.
        EXPECT_EQ(allocator.Reallocate(block, size, 16), nullptr) << size;
    }
    EXPECT_TRUE(allocator.Contains(block));
    EXPECT_TRUE(HasFill(block, 32));
    EXPECT_EQ(allocator.GetRequestedSize(block), 32u);
    EXPECT_EQ(allocator.GetUsedBytes(), 32u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1u);
    allocator.Deallocate(block);
}

// Four threads share one allocator, mixing allocations of 16 to 160 bytes with reallocations of
// their oldest block. A lost update in the statistics or the ownership tables would show in the
// Contains checks or in the final zeros.
TEST(OrvexDefaultAllocator, ServesThreadsConcurrently) {
    OrvexDefaultAllocator allocator("test");
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&allocator, t] {
            std::vector<void*> live;
            for (int i = 0; i < kRounds; ++i) {
                void* block = allocator.Allocate(16 + (i % 7) * 24, 16);
                // A failed ASSERT returns from this lambda only; the other threads run on and the
                // test body still joins them all.
                ASSERT_NE(block, nullptr);
                std::memset(block, t, 16);
                live.push_back(block);
                if (i % 3 == 0) {
                    void* moved = allocator.Reallocate(live.front(), 300, 16);
                    ASSERT_NE(moved, nullptr);
                    // The old pointer is dead after the reallocation, so the list must take the
                    // new one before the freeing loop reads it.
                    live.front() = moved;
                }
            }
            for (void* block : live) {
                EXPECT_TRUE(allocator.Contains(block));
                allocator.Deallocate(block);
            }
        });
    }
    // All threads must have finished before the totals are read, otherwise blocks still in use
    // would be counted.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
}

} // namespace
} // namespace Orvex
