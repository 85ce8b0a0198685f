/*
 * Runs one command stream between a writer thread and a reader thread and checks that bytes arrive
 * intact, in order, and that waits are timed. Each parameterised test builds a ring, either in the
 * stream's own buffer or in caller memory, and hands two lambdas to a helper that runs them on
 * separate threads and joins both before the test looks at the results. The two wait tests also
 * replace the global monotonic clock with one that is stepped by hand, so the measured wait is an
 * exact number instead of a timing estimate. Results gathered by the lambdas are plain variables,
 * which works because a single side writes them and the test reads them after the join.
 */
#include "Runtime/Core/Threads/CommandStreamBuffer.h"

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace Orvex {
namespace {

using Stream = CommandStreamBuffer;

struct Side {
    std::function<void()> body;
    std::atomic<bool> finished{false};
};

// Thread entry point. The flag is raised after the body has returned, so a side that blocks inside
// the stream never raises it, and the polling loop can tell it from one that has ended.
void* RunSide(void* argument) {
    Side* side = static_cast<Side*>(argument);
    side->body();
    side->finished.store(true);
    return nullptr;
}

// Both sides on threads of their own. A stream that leaves a side blocked for good ends the
// program after the deadline rather than hanging the test run.
void RunWriterAndReader(std::function<void()> writer, std::function<void()> reader) {
    // These live on this stack frame while the threads hold pointers to them, so the function may
    // not return before both threads have been joined. That is also why the deadline aborts
    // instead of returning with a failure.
    Side writerSide{std::move(writer)};
    Side readerSide{std::move(reader)};
    Thread writerThread;
    Thread readerThread;
    writerThread.Run(&RunSide, &writerSide);
    readerThread.Run(&RunSide, &readerSide);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!writerSide.finished.load() || !readerSide.finished.load()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "Command stream sides still blocked after 30 seconds\n");
            std::abort();
        }
        Thread::Sleep(0.001);
    }
    writerThread.WaitForExit(false);
    readerThread.WaitForExit(false);
}

// A clock that moves only when a test steps it. The stream reads it only on either side of a
// wait, so its first read says that a side is about to wait, and the wait then counts exactly the
// step made while it lasts.
std::atomic<double> g_ClockSeconds{0.0};
std::atomic<int> g_ClockReads{0};

double ReadSteppedClock() {
    g_ClockReads.fetch_add(1);
    return g_ClockSeconds.load();
}

class SteppedClock {
public:
    // The clock variables are shared by the whole test program. They are reset before the source
    // is installed, so that reads left from an earlier test cannot pass for a side that has begun
    // to wait.
    SteppedClock() {
        g_ClockSeconds.store(0.0);
        g_ClockReads.store(0);
        SetMonotonicClockSource(&ReadSteppedClock);
    }
    ~SteppedClock() { SetMonotonicClockSource(nullptr); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    // Once a side has started to wait, moves the clock on.
    static void StepWhenWaiting(double seconds) {
        // Real time bounds this loop, since the stepped clock stands still until the store below.
        // If no side ever waits, the clock is stepped anyway and the test's expectation on the
        // wait time decides.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (g_ClockReads.load() == 0 && std::chrono::steady_clock::now() < deadline)
            Thread::Sleep(0.001);
        g_ClockSeconds.store(g_ClockSeconds.load() + seconds);
    }
};

// The result wraps to a byte. Item 1, index 2 gives 31 + 14 + 1 = 46, so both a shifted index and
// a swapped neighbouring item change the expected value.
uint8_t PatternByte(uint32_t item, uint32_t index) {
    return static_cast<uint8_t>(item * 31 + index * 7 + 1);
}

// Owns a threaded stream created either way, so each test runs over both.
struct RingFixture {
    RingFixture(bool inCallerMemory, uint32_t size) {
        // The header is added to the caller's block so that both variants are asked for the same
        // ring size. The total has to be a multiple of four, as the division below would otherwise
        // leave the vector short of it.
        const uint32_t total = size + Stream::kCallerMemoryHeaderSize;
        // Words, so the states at the start are aligned.
        memory.resize(total / sizeof(uint32_t));
        created = inCallerMemory ? stream.CreateInCallerMemory(Stream::kModeThreaded, total, memory.data())
                                 : stream.Create(Stream::kModeThreaded, size);
    }
    // Declared before the stream and so destroyed after it: the caller's memory outlives the
    // stream that was created in it.
    std::vector<uint32_t> memory;
    Stream stream;
    bool created = false;
};

class CommandStreamRing : public ::testing::TestWithParam<bool> {};

TEST_P(CommandStreamRing, StreamingWriteLargerThanTheRingArrivesIntactOnTheReaderThread) {
    RingFixture ring(GetParam(), 8192);
    ASSERT_TRUE(ring.created);
    // Larger than the 8192 byte ring, so no round can be in the ring as a whole and both sides
    // have to be at work at once.
    constexpr uint32_t kSize = 10000;
    constexpr uint32_t kRounds = 20;
    std::vector<uint8_t> sent(kSize * kRounds);
    for (uint32_t i = 0; i < sent.size(); ++i)
        sent[i] = PatternByte(i / kSize, i);
    std::vector<uint8_t> received(sent.size(), 0);

    RunWriterAndReader(
        [&] {
            for (uint32_t round = 0; round < kRounds; ++round)
                ring.stream.WriteStreamingData(sent.data() + round * kSize, kSize, 4, 4096);
        },
        [&] {
            for (uint32_t round = 0; round < kRounds; ++round)
                ring.stream.ReadStreamingData(received.data() + round * kSize, kSize, 4, 4096);
        });
    // Compared as a bool, so a mismatch does not print two vectors of 200000 bytes.
    EXPECT_TRUE(received == sent);
    EXPECT_FALSE(ring.stream.HasReadError());
}

TEST_P(CommandStreamRing, ItemsOfMixedSizesAndAlignmentsArriveInOrder) {
    RingFixture ring(GetParam(), 1024);
    ASSERT_TRUE(ring.created);
    constexpr uint32_t kItems = 20000;
    // Sizes run from 1 to 300 and alignments cycle through 1, 2, 4, 8 and 16. Item 1, for
    // instance, has 7919 % 300 + 1 = 120 bytes aligned to 2. Both sides derive the same sequence
    // from the item number, so no length has to be sent.
    const auto sizeOf = [](uint32_t item) { return 1 + (item * 7919u) % 300u; };
    const auto alignmentOf = [](uint32_t item) { return 1u << (item % 5); };
    uint32_t mismatches = 0;

    RunWriterAndReader(
        [&] {
            for (uint32_t item = 0; item < kItems; ++item) {
                uint8_t* bytes =
                    static_cast<uint8_t*>(ring.stream.GetWriteDataPointer(sizeOf(item), alignmentOf(item)));
                for (uint32_t i = 0; i < sizeOf(item); ++i)
                    bytes[i] = PatternByte(item, i);
                ring.stream.WriteSubmitData();
            }
        },
        [&] {
            for (uint32_t item = 0; item < kItems; ++item) {
                const uint8_t* bytes = static_cast<const uint8_t*>(
                    ring.stream.GetReadDataPointer(sizeOf(item), alignmentOf(item)));
                for (uint32_t i = 0; i < sizeOf(item); ++i)
                    mismatches += bytes[i] != PatternByte(item, i);
                ring.stream.ReadReleaseData();
            }
        });
    EXPECT_EQ(mismatches, 0u);
}

TEST_P(CommandStreamRing, WriterThatFillsTheRingWaitsUntilTheReaderReleasesSpace) {
    RingFixture ring(GetParam(), 1024);
    ASSERT_TRUE(ring.created);
    const SteppedClock clock;
    std::vector<uint32_t> received;

    RunWriterAndReader(
        [&] {
            // Five items of 256 bytes come to 1280, more than the 1024 byte ring, so the writer
            // cannot finish until something is released.
            for (uint32_t item = 0; item < 5; ++item) {
                std::memset(ring.stream.GetWriteDataPointer(256, 4), int(item), 256);
                ring.stream.WriteSubmitData();
            }
        },
        [&] {
            // Nothing is read or released before the writer's first clock read. The step from 0.0
            // to 1.0 thus falls inside its wait, and later waits add nothing because the clock no
            // longer moves.
            SteppedClock::StepWhenWaiting(1.0);
            for (uint32_t item = 0; item < 5; ++item) {
                received.push_back(*static_cast<const uint8_t*>(ring.stream.GetReadDataPointer(256, 4)));
                ring.stream.ReadReleaseData();
            }
        });
    EXPECT_EQ(received, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ring.stream.GetWriterWaitTime(), 1.0);
}

TEST_P(CommandStreamRing, ReaderOfAnEmptyRingWaitsUntilTheWriterSubmits) {
    RingFixture ring(GetParam(), 1024);
    ASSERT_TRUE(ring.created);
    const SteppedClock clock;
    uint32_t value = 0;

    RunWriterAndReader(
        [&] {
            // Submitting is held back until the reader has read the clock, which it does when it
            // finds the ring empty.
            SteppedClock::StepWhenWaiting(1.0);
            ring.stream.WriteValue<uint32_t>(0xA5A5A5A5u);
            ring.stream.WriteSubmitData();
        },
        [&] {
            value = ring.stream.ReadValue<uint32_t>();
            ring.stream.ReadReleaseData();
        });
    EXPECT_EQ(value, 0xA5A5A5A5u);
    EXPECT_EQ(ring.stream.GetReaderWaitTime(), 1.0);
    // Four bytes fit an empty ring at once, so the writer has nothing to wait for.
    EXPECT_EQ(ring.stream.GetWriterWaitTime(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(OwnBufferAndCallerMemory, CommandStreamRing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CallerMemory" : "OwnBuffer";
                         });

} // namespace
} // namespace Orvex
