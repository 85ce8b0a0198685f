#include "Runtime/Core/Memory/Tlsf.h"

#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Tests/PoisonedMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace Orvex {
namespace {

// A block as seen by the walker, with its user pointer as an offset from the pool base.
struct WalkedBlock {
    size_t offset;
    size_t size;
    bool used;
    bool operator==(const WalkedBlock&) const = default;
};

void PrintTo(const WalkedBlock& block, std::ostream* os) {
    *os << "{" << block.offset << ", " << block.size << ", " << (block.used ? "used" : "free") << "}";
}

constexpr bool kUsed = true;
constexpr bool kFree = false;

// First user pointer of every pool: the control structure ends at 3,188 and the first header word overlaps
// it.
constexpr size_t kFirstUser = 3192;

struct WalkState {
    const unsigned char* base;
    std::vector<WalkedBlock> blocks;
};

std::vector<WalkedBlock> Walk(tlsf_t tlsf) {
    WalkState state{static_cast<const unsigned char*>(tlsf), {}};
    tlsf_walk(
        tlsf,
        [](void* ptr, size_t size, int used, void* user) {
            auto* walk = static_cast<WalkState*>(user);
            walk->blocks.push_back({size_t(static_cast<unsigned char*>(ptr) - walk->base), size, used != 0});
        },
        &state);
    return state.blocks;
}

// A pool of exactly `bytes` on the heap, so that the sanitizer sees any access past its end. A new pool
// in the same memory follows the discarded one, which leaves the memory addressable again.
class TlsfPool : public testing::Test {
protected:
    void Create(size_t bytes) {
        if (m_Tlsf != nullptr)
            tlsf_discard(m_Tlsf);
        m_Memory.assign(bytes, 0xCD);
        m_Tlsf = tlsf_create(m_Memory.data(), bytes);
        ASSERT_NE(m_Tlsf, nullptr);
    }
    size_t Offset(const void* ptr) const {
        return size_t(static_cast<const unsigned char*>(ptr) - m_Memory.data());
    }
    void* At(size_t offset) { return m_Memory.data() + offset; }
    uint32_t Word(size_t offset) const {
        uint32_t value;
        std::memcpy(&value, m_Memory.data() + offset, sizeof(value));
        return value;
    }
    void SetWord(size_t offset, uint32_t value) {
        std::memcpy(m_Memory.data() + offset, &value, sizeof(value));
    }
    // Every byte of the pool, free blocks included, which the sanitizer sees as unaddressable.
    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> bytes(m_Memory.size());
        CopyIgnoringPoison(bytes.data(), m_Memory.data(), bytes.size());
        return bytes;
    }
    void* Allocate(size_t size) {
        void* ptr = tlsf_allocate(m_Tlsf, size);
        EXPECT_NE(ptr, nullptr) << size;
        return ptr;
    }

    std::vector<unsigned char> m_Memory;
    tlsf_t m_Tlsf = nullptr;
};

void Fill(void* ptr, size_t size, unsigned char seed) {
    auto* bytes = static_cast<unsigned char*>(ptr);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

bool Holds(const void* ptr, size_t size, unsigned char seed) {
    const auto* bytes = static_cast<const unsigned char*>(ptr);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

TEST(Tlsf, RefusesPoolsOutsideTheAcceptedRange) {
    const size_t sizes[] = {0, 3195, 3196, 3207, 1073745024, SIZE_MAX};
    unsigned char memory[16];
    for (size_t bytes : sizes) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(tlsf_create(memory, bytes), nullptr) << bytes;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n")
            << bytes;
    }
}

TEST_F(TlsfPool, SmallestPoolHoldsOneTwelveByteBlock) {
    Create(3208);
    EXPECT_EQ(m_Tlsf, m_Memory.data());
    EXPECT_EQ(tlsf_discard(m_Tlsf), m_Tlsf);
    EXPECT_EQ(Walk(m_Tlsf), (std::vector<WalkedBlock>{{kFirstUser, 12, kFree}}));
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);

    EXPECT_EQ(tlsf_allocate(m_Tlsf, 13), nullptr);
    EXPECT_EQ(Offset(Allocate(12)), kFirstUser);
    EXPECT_EQ(tlsf_allocate(m_Tlsf, 1), nullptr);
    EXPECT_EQ(Walk(m_Tlsf), (std::vector<WalkedBlock>{{kFirstUser, 12, kUsed}}));
}

TEST_F(TlsfPool, PoolSizeIsRoundedDownToTheGranularity) {
    Create(4099);
    EXPECT_EQ(Walk(m_Tlsf), (std::vector<WalkedBlock>{{kFirstUser, 900, kFree}}));
}

TEST_F(TlsfPool, WalkWithoutWalkerPrintsEveryBlock) {
    Create(3208);
    char expected[128];
    std::snprintf(expected, sizeof(expected), "\t%p free size: c (%p)\n", At(kFirstUser), At(kFirstUser - 8));
    testing::internal::CaptureStdout();
    tlsf_walk(m_Tlsf, nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST_F(TlsfPool, OneByteTakesTheSmallestBlock) {
    Create(4096);
    EXPECT_EQ(Offset(Allocate(1)), kFirstUser);
    // The remainder starts 12 user bytes and one 4-byte header word later: 900 - 12 - 4.
    EXPECT_EQ(Walk(m_Tlsf),
              (std::vector<WalkedBlock>{{kFirstUser, 12, kUsed}, {kFirstUser + 16, 884, kFree}}));
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
}

// Two free blocks of sizes `first` and `second`, each followed by a used 12-byte guard, then the free rest.
// The search takes the first list whose every block fits, so it may pass over a block that would fit.
TEST_F(TlsfPool, SearchStartsAtTheListThatGuaranteesAFit) {
    struct Case {
        uint32_t first, second;
        size_t request, expectedOffset;
    };
    const Case cases[] = {
        // Class 0: 100 + 1 maps to list 25, which holds exactly the sizes 100..103.
        {100, 104, 100, kFirstUser},
        // 101 rounds to 104, and 105 maps to list 26: the 100-byte block is no candidate.
        {100, 104, 101, kFirstUser + 100 + 4 + 16},
        // 1000 + 15 maps to list (3, 31), sizes 1008..1023; list (3, 30) holding 1004 is passed over.
        {1004, 1008, 1000, kFirstUser + 1004 + 4 + 16},
        // 992 + 15 maps to list (3, 30), which holds 1004.
        {1004, 1008, 992, kFirstUser},
    };
    for (const Case& c : cases) {
        Create(16384);
        void* first = Allocate(c.first);
        Allocate(12);
        void* second = Allocate(c.second);
        Allocate(12);
        tlsf_release(m_Tlsf, first);
        tlsf_release(m_Tlsf, second);
        EXPECT_EQ(Offset(tlsf_allocate(m_Tlsf, c.request)), c.expectedOffset) << c.request;
        EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
    }
}

TEST_F(TlsfPool, ReleaseCoalescesWithBothNeighbours) {
    Create(4096);
    void* a = Allocate(100);
    void* b = Allocate(100);
    void* c = Allocate(100);
    ASSERT_EQ(Offset(c), kFirstUser + 2 * 104);

    struct Step {
        void* release;
        std::vector<WalkedBlock> expected;
    };
    const Step steps[] = {
        {b, {{3192, 100, kUsed}, {3296, 100, kFree}, {3400, 100, kUsed}, {3504, 588, kFree}}},
        {a, {{3192, 204, kFree}, {3400, 100, kUsed}, {3504, 588, kFree}}},
        {c, {{3192, 900, kFree}}},
    };
    for (const Step& step : steps) {
        tlsf_release(m_Tlsf, step.release);
        EXPECT_EQ(Walk(m_Tlsf), step.expected);
        EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
    }
    // 896 + 15 still maps to the merged block's list (3, 24).
    EXPECT_EQ(Offset(Allocate(896)), kFirstUser);
}

TEST_F(TlsfPool, ResizeGrowsTheLastBlockInPlace) {
    Create(4096);
    Allocate(100);
    void* b = Allocate(100);
    Fill(b, 100, 3);
    EXPECT_EQ(tlsf_resize(m_Tlsf, b, 300), b);
    EXPECT_TRUE(Holds(b, 100, 3));
    EXPECT_EQ(Walk(m_Tlsf),
              (std::vector<WalkedBlock>{{3192, 100, kUsed}, {3296, 300, kUsed}, {3600, 492, kFree}}));
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
}

TEST_F(TlsfPool, ResizeShrinksInPlaceAndFreesTheTail) {
    struct Case {
        bool guarded;
        std::vector<WalkedBlock> expected;
    };
    const Case cases[] = {
        {true, {{3192, 100, kUsed}, {3296, 96, kFree}, {3396, 12, kUsed}, {3412, 680, kFree}}},
        // Without a guard the tail joins the free rest: 96 + 4 + 696.
        {false, {{3192, 100, kUsed}, {3296, 796, kFree}}},
    };
    for (const Case& c : cases) {
        Create(4096);
        void* a = Allocate(200);
        if (c.guarded)
            Allocate(12);
        Fill(a, 200, 9);
        EXPECT_EQ(tlsf_resize(m_Tlsf, a, 100), a);
        EXPECT_TRUE(Holds(a, 100, 9));
        EXPECT_EQ(Walk(m_Tlsf), c.expected);
        EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
    }
}

TEST_F(TlsfPool, ResizeMovesABlockThatCannotGrowAndKeepsItsContents) {
    Create(4096);
    void* a = Allocate(100);
    Allocate(12);
    Fill(a, 100, 5);
    void* moved = tlsf_resize(m_Tlsf, a, 200);
    EXPECT_EQ(Offset(moved), 3312u);
    EXPECT_TRUE(Holds(moved, 100, 5));
    EXPECT_EQ(Walk(m_Tlsf),
              (std::vector<WalkedBlock>{
                  {3192, 100, kFree}, {3296, 12, kUsed}, {3312, 200, kUsed}, {3516, 576, kFree}}));
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
}

TEST_F(TlsfPool, ResizeToZeroReleasesAndNullAllocates) {
    Create(4096);
    void* a = tlsf_resize(m_Tlsf, nullptr, 100);
    EXPECT_EQ(Offset(a), kFirstUser);
    EXPECT_EQ(tlsf_resize(m_Tlsf, a, 0), nullptr);
    EXPECT_EQ(Walk(m_Tlsf), (std::vector<WalkedBlock>{{kFirstUser, 900, kFree}}));
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
}

// Free memory is poisoned: a released block from its links on, the tail a resize gave back, the block a
// resize moved away from, and space never handed out.
TEST_F(TlsfPool, ReadingFreeMemoryIsReported) {
    if (!kPoisonsMemory)
        GTEST_SKIP() << "memory is poisoned only with AddressSanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Create(4096);
    auto* released = static_cast<unsigned char*>(Allocate(100));
    auto* shrunk = static_cast<unsigned char*>(Allocate(200));
    auto* moved = static_cast<unsigned char*>(Allocate(100));
    Allocate(12);
    tlsf_release(m_Tlsf, released);
    ASSERT_EQ(tlsf_resize(m_Tlsf, shrunk, 100), shrunk);
    ASSERT_NE(tlsf_resize(m_Tlsf, moved, 300), moved);
    const unsigned char* stale[] = {released,     released + 4, released + 50,
                                    shrunk + 150, moved,        static_cast<unsigned char*>(At(4000))};
    for (const unsigned char* byte : stale)
        EXPECT_DEATH(ReadByte(byte), kPoisonReport) << Offset(byte);
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
}

// Includes requests that would map beyond the last class (2^30 - 1 rounds to 2^30): those must fail
// without touching the lists.
TEST_F(TlsfPool, RefusedRequestsLeaveThePoolUnchanged) {
    Create(4096);
    void* a = Allocate(100);
    Allocate(12);
    Fill(a, 100, 1);
    const std::vector<unsigned char> before = Bytes();

    EXPECT_EQ(tlsf_allocate(m_Tlsf, 0), nullptr);
    EXPECT_EQ(tlsf_allocate(m_Tlsf, 781), nullptr);
    EXPECT_EQ(tlsf_allocate(m_Tlsf, (size_t{1} << 30) - (size_t{1} << 24) + 1), nullptr);
    EXPECT_EQ(tlsf_allocate(m_Tlsf, (size_t{1} << 30) - 1), nullptr);
    EXPECT_EQ(tlsf_allocate(m_Tlsf, size_t{1} << 30), nullptr);
    EXPECT_EQ(tlsf_allocate(m_Tlsf, SIZE_MAX), nullptr);
    EXPECT_EQ(tlsf_resize(m_Tlsf, a, 2000), nullptr);
    EXPECT_EQ(tlsf_resize(m_Tlsf, a, (size_t{1} << 30) - 1), nullptr);
    EXPECT_EQ(tlsf_resize(m_Tlsf, a, SIZE_MAX), nullptr);
    EXPECT_EQ(tlsf_resize(m_Tlsf, nullptr, 0), nullptr);
    tlsf_release(m_Tlsf, nullptr);

    EXPECT_TRUE(Bytes() == before);
    EXPECT_EQ(tlsf_verify(m_Tlsf), 0);
}

// After: a free 100-byte block A (block 3184, list (0, 25)), a used block B (block 3288), the free rest
// of 692 bytes (block 3392). Each case flips bits of one word.
TEST_F(TlsfPool, VerifyCountsInconsistencies) {
    struct Case {
        const char* what;
        size_t offset;
        uint32_t mask;
        int expected;
    };
    const Case cases[] = {
        // B's previous-free bit disagrees with A, and A's successor is not marked previous-free.
        {"successor's previous-free bit", 3288 + 4, 2, -2},
        // The walk starts with no free predecessor, and a listed block must not follow a free one.
        {"first block's previous-free bit", 3184 + 4, 2, -2},
        // A listed block not marked free, and B behind a "used" block still says previous-free.
        {"listed block's free bit", 3184 + 4, 1, -2},
        // Classes 0 and 3 have lists but their first-level bits are gone.
        {"first-level bitmap", 16, (1u << 0) | (1u << 3), -2},
        // List (0, 25) is flagged non-empty but its head is the null block.
        {"list head", 116 + 25 * 4, 3184, -1},
        // Class 0 flags list 26 in place of 25: a listed list without a head, a head in an unlisted list.
        {"second-level bitmap", 20, (1u << 25) | (1u << 26), -2},
    };
    for (const Case& c : cases) {
        Create(4096);
        void* a = Allocate(100);
        Allocate(100);
        tlsf_release(m_Tlsf, a);
        ASSERT_EQ(tlsf_verify(m_Tlsf), 0);
        SetWord(c.offset, Word(c.offset) ^ c.mask);
        EXPECT_EQ(tlsf_verify(m_Tlsf), c.expected) << c.what;
    }
}

TEST_F(TlsfPool, RandomOperationsKeepThePoolConsistent) {
    constexpr size_t kPoolBytes = 65536;
    Create(kPoolBytes);
    struct Live {
        void* ptr;
        size_t size;
        unsigned char seed;
    };
    std::vector<Live> live;
    std::mt19937 random(12345);
    auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(random); };

    for (int step = 0; step < 4000; ++step) {
        const size_t op = pick(0, 2);
        const unsigned char seed = static_cast<unsigned char>(step);
        if (op == 0 || live.empty()) {
            const size_t size = pick(1, 3000);
            if (void* ptr = tlsf_allocate(m_Tlsf, size)) {
                Fill(ptr, size, seed);
                live.push_back({ptr, size, seed});
            }
        } else if (op == 1) {
            const size_t index = pick(0, live.size() - 1);
            tlsf_release(m_Tlsf, live[index].ptr);
            live.erase(live.begin() + index);
        } else {
            Live& block = live[pick(0, live.size() - 1)];
            const size_t size = pick(1, 3000);
            if (void* ptr = tlsf_resize(m_Tlsf, block.ptr, size)) {
                ASSERT_TRUE(Holds(ptr, std::min(size, block.size), block.seed)) << step;
                Fill(ptr, size, seed);
                block = {ptr, size, seed};
            }
        }
        ASSERT_EQ(tlsf_verify(m_Tlsf), 0) << step;
        for (const Live& block : live)
            ASSERT_TRUE(Holds(block.ptr, block.size, block.seed)) << step;
        size_t covered = 0;
        for (const WalkedBlock& block : Walk(m_Tlsf))
            covered += block.size + 4;
        ASSERT_EQ(covered, kPoolBytes - 3196 + 4) << step;
    }
    for (const Live& block : live)
        tlsf_release(m_Tlsf, block.ptr);
    EXPECT_EQ(Walk(m_Tlsf), (std::vector<WalkedBlock>{{kFirstUser, kPoolBytes - 3196, kFree}}));
}

// A maximal pool's single free block is 2^30 bytes, one past the last class: it must be filed without
// writing beyond the list heads, and requests only such a block could serve must fail cleanly.
TEST(Tlsf, LargestPoolKeepsItsWholeBlockConsistent) {
    constexpr size_t kBytes = 1073745020;
    void* memory =
        mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    tlsf_t tlsf = tlsf_create(memory, kBytes);
    ASSERT_EQ(tlsf, memory);
    const std::vector<WalkedBlock> whole{{kFirstUser, size_t{1} << 30, kFree}};
    EXPECT_EQ(Walk(tlsf), whole);
    EXPECT_EQ(tlsf_verify(tlsf), 0);

    EXPECT_EQ(tlsf_allocate(tlsf, (size_t{1} << 30) - 4), nullptr);
    void* half = tlsf_allocate(tlsf, size_t{1} << 29);
    EXPECT_EQ(half, static_cast<unsigned char*>(memory) + kFirstUser);
    EXPECT_EQ(tlsf_verify(tlsf), 0);
    tlsf_release(tlsf, half);
    EXPECT_EQ(Walk(tlsf), whole);
    EXPECT_EQ(tlsf_verify(tlsf), 0);
    tlsf_discard(tlsf);
    munmap(memory, kBytes);
}

} // namespace
} // namespace Orvex
