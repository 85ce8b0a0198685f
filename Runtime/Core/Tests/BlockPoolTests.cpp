/*
 * Checks a pool that cuts fixed-size blocks out of larger bubbles: block sizes, when bubbles are
 * added, the order of reuse, refusals and clean-up. The fixture routes console output to
 * RecordConsole, which gathers error text in one global and counts all other output in another.
 * Tests compare the error text with what they expect, and TearDown fails a test that logged
 * anything but errors.
 */
#include "Runtime/Core/Memory/BlockPool.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Tests/PoisonedMemory.h"
#include "Runtime/Core/Utilities/Log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Errors are appended, so a second unexpected one stays visible. A test that expects several in
// turn has to clear this between them.
std::string g_ErrorText;
int g_OtherOutputCount = 0;

int RecordConsole(ConsoleOutputKind kind, const char* format, va_list arguments) {
    if (kind != kConsoleError) {
        ++g_OtherOutputCount;
        return 0;
    }
    // Longer messages are cut to 511 characters, which still leaves room for the text the tests
    // look for.
    char buffer[512];
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    g_ErrorText += buffer;
    return 0;
}

class BlockPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ErrorText.clear();
        g_OtherOutputCount = 0;
        SetLogConsoleHook(RecordConsole);
    }
    void TearDown() override {
        SetLogConsoleHook(nullptr);
        EXPECT_EQ(g_OtherOutputCount, 0);
    }
};

// The log's layout around a message is its own business; the message and its line are ours.
void ExpectOneError(const char* message, int line) {
    // rfind from position 0 can only match at the very start, so the log has to begin with the
    // message.
    EXPECT_EQ(g_ErrorText.rfind(message, 0), 0u) << g_ErrorText;
    // The closing bracket keeps a shorter number from matching, as 14 would otherwise match inside
    // 144.
    EXPECT_NE(g_ErrorText.find("Line: " + std::to_string(line) + ")"), std::string::npos) << g_ErrorText;
    // The first and last match coincide only if there is a single report.
    EXPECT_EQ(g_ErrorText.find("Line:"), g_ErrorText.rfind("Line:")) << g_ErrorText;
}

// The result is signed because a later bubble may lie at a lower address than an earlier one.
ptrdiff_t Distance(const void* from, const void* to) {
    return static_cast<const char*>(to) - static_cast<const char*>(from);
}

TEST_F(BlockPoolTest, SmallBlocksAreRaisedToPointerSize) {
    struct Case {
        size_t requested;
        size_t expected;
    };
    // Sizes below 8 are raised to 8, but 9 stays 9: larger sizes are not rounded up to a multiple
    // of the pointer size.
    const Case cases[] = {{0, 8}, {2, 8}, {7, 8}, {8, 8}, {9, 9}, {12, 12}};
    for (const Case& c : cases) {
        BlockPool pool(false, "Small", c.requested, 64, kMemPoolAlloc);
        EXPECT_EQ(pool.GetBlockSize(), c.expected) << c.requested;
        // The division drops the remainder: 64 / 12 gives 5 blocks and leaves 4 bytes unused.
        EXPECT_EQ(pool.GetBlocksPerBubble(), 64 / c.expected) << c.requested;
        void* first = pool.Allocate();
        void* second = pool.Allocate();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Distance(first, second), static_cast<ptrdiff_t>(c.expected)) << c.requested;
        // The limit is the raised size, so even a pool asked for 2-byte blocks grants 8 bytes.
        EXPECT_NE(pool.Allocate(8), nullptr) << c.requested;
    }
    EXPECT_EQ(g_ErrorText, "");
}

TEST_F(BlockPoolTest, NinthBlockOfTwelveInHundredByteBubblesAddsABubble) {
    BlockPool pool(false, "Twelve", 12, 100, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 8u);
    // Construction takes no bubble; the first Allocate does.
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back(static_cast<unsigned char*>(pool.Allocate()));
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Distance(blocks[0], blocks[i]), 12 * i);

    blocks.push_back(static_cast<unsigned char*>(pool.Allocate()));
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    const ptrdiff_t offset = Distance(blocks[0], blocks[8]);
    // The ninth block has to lie outside the 100 bytes of the first bubble, on either side of it.
    EXPECT_TRUE(offset < 0 || offset >= 100) << offset;

    // Every byte of every block is the caller's: filled blocks must not overlap.
    for (size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i], static_cast<int>(i + 1), 12);
    // Reading starts only after all blocks are filled, so a later block that overlaps an earlier
    // one shows up as a wrong number.
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (int b = 0; b < 12; ++b)
            EXPECT_EQ(blocks[i][b], i + 1) << "block " << i << " byte " << b;
    }
}

TEST_F(BlockPoolTest, ReleasedBlocksComeBackLastInFirstOut) {
    // A bubble holds 64 / 16 = 4 blocks, and the four calls below use up the first one.
    BlockPool pool(false, "Lifo", 16, 64, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    void* untouched = pool.Allocate();
    pool.Deallocate(a);
    // Null is ignored. It sits between real releases to show that it adds no entry to the order of
    // reuse.
    pool.Deallocate(nullptr);
    pool.Deallocate(c);
    pool.Deallocate(b);
    // Released as a, c, b, the blocks return as b, c, a.
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    // The bubble is used up now, so the next block comes from a new one.
    void* fresh = pool.Allocate();
    EXPECT_NE(fresh, untouched);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
}

TEST_F(BlockPoolTest, OversizedRequestIsRefusedAndLeavesPoolUnchanged) {
    BlockPool pool(false, "Oversized", 12, 100, kMemPoolAlloc);
    EXPECT_EQ(pool.Allocate(13), nullptr);
    ExpectOneError("requested larger amount than block size! requested: 13, blocksize: 12", 144);
    // The size is checked before a bubble is made, so a refused first request costs no memory.
    EXPECT_EQ(pool.GetBubbleCount(), 0u);

    void* block = pool.Allocate(12);
    ASSERT_NE(block, nullptr);
    pool.Deallocate(block);
    g_ErrorText.clear();
    EXPECT_EQ(pool.Allocate(100), nullptr);
    ExpectOneError("requested larger amount than block size! requested: 100, blocksize: 12", 144);
    // The block released earlier is still next in line, so the refusal did not take it.
    EXPECT_EQ(pool.Allocate(), block);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST_F(BlockPoolTest, RefusesPoolWhoseBubbleCannotHoldABlock) {
    struct Case {
        size_t blockSize;
        size_t bubbleSize;
        const char* message;
    };
    // The block size is raised before the comparison, so the 2-byte case is reported as 8 against
    // a bubble of 4.
    const Case cases[] = {
        {12, 11, "bubble size smaller than block size! bubblesize: 11, blocksize: 12"},
        {2, 4, "bubble size smaller than block size! bubblesize: 4, blocksize: 8"},
        {8, 0, "bubble size smaller than block size! bubblesize: 0, blocksize: 8"},
    };
    for (const Case& c : cases) {
        g_ErrorText.clear();
        BlockPool pool(false, "Refused", c.blockSize, c.bubbleSize, kMemPoolAlloc);
        ExpectOneError(c.message, 150);
        g_ErrorText.clear();
        EXPECT_EQ(pool.Allocate(), nullptr);
        EXPECT_EQ(pool.Allocate(1), nullptr);
        EXPECT_EQ(pool.GetBubbleCount(), 0u);
        EXPECT_EQ(g_ErrorText, "") << "reported once, at construction";
    }
}

TEST_F(BlockPoolTest, BubbleOfExactlyOneBlockServesOneBlockEach) {
    // Each bubble is full after one block, so the second request already needs a new one.
    BlockPool pool(false, "Single", 24, 24, kMemPoolAlloc);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_EQ(g_ErrorText, "");
}

// Free blocks are poisoned: a released one from its link on, and one of a new bubble not yet handed out;
// the live block between them stays the caller's.
TEST_F(BlockPoolTest, ReadingAFreeBlockIsReported) {
    if (!kPoisonsMemory)
        GTEST_SKIP() << "memory is poisoned only with AddressSanitizer";
    // This style runs the test binary afresh for the child process instead of continuing from a
    // bare fork, which is more reliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BlockPool pool(false, "Stale", 24, 96, kMemPoolAlloc);
    unsigned char* released = static_cast<unsigned char*>(pool.Allocate());
    unsigned char* live = static_cast<unsigned char*>(pool.Allocate());
    // Blocks of a new bubble are handed out in address order, so the third one starts right behind
    // the live block.
    unsigned char* neverHandedOut = live + 24;
    pool.Deallocate(released);
    // Each read dies in a child process, so the pool here stays usable for the next address.
    for (const unsigned char* stale : {released, released + 23, neverHandedOut})
        EXPECT_DEATH(ReadByte(stale), kPoisonReport) << Distance(released, stale);
    // This write would abort the test under the sanitizer if poisoning had spilled into the live
    // block.
    std::memset(live, 1, 24);
}

// The leak checker fails the run if any bubble outlives its pool.
TEST_F(BlockPoolTest, DestroyingPoolFreesBubblesWithBlocksHandedOut) {
    BlockPool* pool = ORVEX_NEW(BlockPool, kMemDefault, false, "Destroyed", 32, 96, kMemDefault);
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(pool->Allocate(), nullptr);
    // A bubble holds 96 / 32 = 3 blocks, so ten blocks take 3 + 3 + 3 + 1.
    EXPECT_EQ(pool->GetBubbleCount(), 4u);
    ORVEX_DELETE(pool, kMemDefault);
}

// Engine clean-up destroys the pool and its bubble; the leak checker holds it to that.
TEST_F(BlockPoolTest, RegisteredPoolIsAccepted) {
    BlockPool* pool = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "Registered", 16, 64, kMemPoolAlloc);
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->Allocate(), nullptr);
    // After this the pool belongs to the engine's clean-up, so the test must not delete it as
    // well.
    EXPECT_TRUE(pool->Register());
    EXPECT_EQ(g_ErrorText, "");
}

} // namespace
} // namespace Orvex
