/*
 * Checks a byte stream that carries commands from a writer to a reader in three forms: a ring with
 * published positions, a growable recording, and a read-only view of existing bytes. A writer asks
 * for a pointer or writes a value and then submits; a reader takes items in the same order with
 * the same sizes and alignments, then releases them. All tests run on one thread, so each ring
 * test submits before it reads and releases before the space is used again. Tests that provoke
 * errors capture the console to check the report.
 */
#include "Runtime/Core/Threads/CommandStreamBuffer.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Stream = CommandStreamBuffer;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// memcpy allows offsets that are not aligned for a word. The bytes are taken in the machine's own
// order.
uint32_t ReadWordAt(const void* base, uint32_t offset) {
    uint32_t word;
    std::memcpy(&word, static_cast<const uint8_t*>(base) + offset, sizeof(word));
    return word;
}

// The step of 7 is odd, so the pattern repeats only after 256 bytes, and two different seeds
// differ at every position. Shifted or stale data therefore shows up.
std::vector<uint8_t> PatternBytes(uint32_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

TEST(CommandStreamBuffer, ConstructedStreamIsAnEmptyReadOnlyStream) {
    Stream stream;
    EXPECT_EQ(stream.GetMode(), Stream::kModeReadOnly);
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetCurrentSize(), 0u);
    EXPECT_EQ(stream.GetReaderWaitTime(), 0.0);
    EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
}

TEST(CommandStreamBuffer, RingWriteThatDoesNotFitWrapsToStartAndReaderWrapsAtTheSamePoint) {
    Stream stream;
    ASSERT_TRUE(stream.Create(Stream::kModeThreaded, 8192));
    uint8_t* buffer = static_cast<uint8_t*>(stream.GetBuffer());
    const std::vector<uint8_t> first = PatternBytes(5000, 1);
    const std::vector<uint8_t> second = PatternBytes(5000, 2);

    void* firstWrite = stream.GetWriteDataPointer(5000, 4);
    ASSERT_EQ(firstWrite, buffer);
    std::memcpy(firstWrite, first.data(), first.size());
    // Submitting publishes the written bytes to the reader, so it has to come before the read on
    // this single thread.
    stream.WriteSubmitData();
    const void* firstRead = stream.GetReadDataPointer(5000, 4);
    ASSERT_EQ(firstRead, buffer);
    EXPECT_EQ(std::memcmp(firstRead, first.data(), first.size()), 0);
    // Releasing hands the space back. The next item needs these same bytes, and no other thread
    // could free them while the writer waits.
    stream.ReadReleaseData();

    // 5000 + 5000 passes the 8192-byte end; the reader released exactly the 5000 bytes needed.
    void* secondWrite = stream.GetWriteDataPointer(5000, 4);
    ASSERT_EQ(secondWrite, buffer);
    std::memcpy(secondWrite, second.data(), second.size());
    stream.WriteSubmitData();
    const void* secondRead = stream.GetReadDataPointer(5000, 4);
    ASSERT_EQ(secondRead, buffer);
    // The second pattern differs from the first everywhere, so leftovers of the first item could
    // not pass.
    EXPECT_EQ(std::memcmp(secondRead, second.data(), second.size()), 0);
    stream.ReadReleaseData();

    // Small values after the wrap continue from offset 5000 on both sides.
    stream.WriteValue<uint32_t>(0xCAFEF00Du);
    stream.WriteSubmitData();
    EXPECT_EQ(ReadWordAt(buffer, 5000), 0xCAFEF00Du);
    EXPECT_EQ(stream.ReadValue<uint32_t>(), 0xCAFEF00Du);
    // Everything needed was ready at each step, so neither side had to wait.
    EXPECT_EQ(stream.GetWriterWaitTime(), 0.0);
    EXPECT_EQ(stream.GetReaderWaitTime(), 0.0);
}

TEST(CommandStreamBuffer, RingRefusesItemsLargerThanItselfInsteadOfWaitingForever) {
    ConsoleCapture console;
    Stream stream;
    ASSERT_TRUE(stream.Create(Stream::kModeThreaded, 256));
    // This is one byte more than the ring, a space that no amount of reading could free.
    EXPECT_EQ(stream.GetWriteDataPointer(257, 4), nullptr);
    EXPECT_TRUE(Contains(console.GetText(), "Command stream write is larger than its ring"));
    EXPECT_EQ(stream.GetReadDataPointer(257, 4), nullptr);
    EXPECT_TRUE(stream.HasReadError());
    // The refused items left both sides where they were.
    EXPECT_EQ(stream.GetWriteDataPointer(256, 4), stream.GetBuffer());
}

TEST(CommandStreamBuffer, GrowableBufferGrowsByStepOrItemAndAlwaysReachesTheItemEnd) {
    struct Item {
        uint32_t size;
        uint32_t alignment;
        uint32_t bufferSizeAfter;
    };
    struct Case {
        const char* name;
        uint32_t initialSize;
        std::vector<Item> items;
    };
    // The step is 8192 bytes. In the first case 4 + 8188 fills the buffer exactly, and one more
    // byte adds a second step. In the last case the item ends at 104, past the 100 bytes created,
    // so the buffer grows to 100 + 8192 = 8292.
    const Case cases[] = {
        {"empty buffer grows by one step", 0, {{4, 4, 8192}, {8188, 4, 8192}, {1, 4, 16384}}},
        {"an item larger than the step grows by its size", 0, {{10001, 4, 10001}}},
        // The second item starts at 10,004 after padding and ends at 18,197, past 10,001 + 8,193.
        {"padding before a large item is covered", 0, {{10001, 4, 10001}, {8193, 4, 18197}}},
        {"created size is used before growing", 100, {{100, 4, 100}, {4, 4, 8292}}},
    };
    for (const Case& c : cases) {
        Stream stream;
        ASSERT_TRUE(stream.Create(Stream::kModeGrowable, c.initialSize));
        uint32_t recorded = 0;
        for (const Item& item : c.items) {
            // Growing may move the buffer, so a pointer is good only until the next write request.
            void* destination = stream.GetWriteDataPointer(item.size, item.alignment);
            ASSERT_NE(destination, nullptr) << c.name;
            // Touching every byte lets the sanitizer see a buffer that stops short.
            std::memset(destination, 0xAB, item.size);
            // Follows the expected position: round up to the alignment, then add the item. With
            // alignment 4, 10001 becomes 10004. The mask works only for powers of two.
            recorded = ((recorded + item.alignment - 1) & ~(item.alignment - 1)) + item.size;
            EXPECT_EQ(stream.GetBufferSize(), item.bufferSizeAfter) << c.name;
            EXPECT_EQ(stream.GetCurrentSize(), recorded) << c.name;
        }
    }
}

TEST(CommandStreamBuffer, GrowableRecordingReplaysThroughAReadOnlyStreamAndResetStartsOver) {
    Stream recording;
    ASSERT_TRUE(recording.Create(Stream::kModeGrowable, 0));
    recording.WriteValue<uint32_t>(7);
    recording.WriteValue<uint8_t>(0x5A, 1);
    recording.WriteValue<uint64_t>(0x0123456789ABCDEFull, 8);
    recording.WriteSubmitData();
    // 4 + 1 bytes, then 3 bytes of padding before the 8-byte value.
    EXPECT_EQ(recording.GetCurrentSize(), 16u);

    Stream replay;
    // The replay reads the recording's own memory, so the recording must not grow, reset or go
    // away until the reads are done.
    replay.OpenForReading(recording.GetBuffer(), recording.GetCurrentSize());
    EXPECT_EQ(replay.ReadValue<uint32_t>(), 7u);
    // The reads repeat the alignments of the writes, 1 and 8 here. Another alignment would skip
    // different padding and read the wrong bytes.
    EXPECT_EQ(replay.ReadValue<uint8_t>(1), 0x5A);
    EXPECT_EQ(replay.ReadValue<uint64_t>(8), 0x0123456789ABCDEFull);
    EXPECT_FALSE(replay.HasReadError());

    void* const buffer = recording.GetBuffer();
    recording.Reset();
    EXPECT_EQ(recording.GetCurrentSize(), 0u);
    // Reset keeps the memory and only moves the position back, so the next item lands at the same
    // address.
    EXPECT_EQ(recording.GetWriteDataPointer(4, 4), buffer);
}

TEST(CommandStreamBuffer, ReadOnlyStreamStopsAtTheEndZeroFillsAndFlagsTheError) {
    ConsoleCapture console;
    const uint8_t data[6] = {1, 0, 0, 0, 9, 9};
    Stream stream;
    stream.OpenForReading(data, sizeof(data));
    EXPECT_EQ(stream.ReadValue<uint32_t>(), 1u);
    EXPECT_FALSE(stream.HasReadError());
    // Bytes 4..8 pass the 6-byte end: nothing of the partial item is handed out.
    EXPECT_EQ(stream.ReadValue<uint32_t>(), 0u);
    EXPECT_TRUE(stream.HasReadError());
    // Byte 4 does exist, but once a read has failed the stream hands out nothing more.
    EXPECT_EQ(stream.GetReadDataPointer(1, 1), nullptr);
    // A size that wraps the 32-bit position is past the end as well, not a small read.
    Stream other;
    other.OpenForReading(data, sizeof(data));
    EXPECT_EQ(other.GetReadDataPointer(UINT32_MAX, 4), nullptr);
    EXPECT_TRUE(other.HasReadError());

    const std::string text = console.GetText();
    EXPECT_TRUE(Contains(text, "Command stream read past the end of its data"));
    // Reported once per stream, not once per read.
    size_t reports = 0;
    for (size_t at = text.find("past the end"); at != std::string::npos;
         at = text.find("past the end", at + 1))
        ++reports;
    // The first stream failed twice and the second once, which makes one report for each.
    EXPECT_EQ(reports, 2u);
}

TEST(CommandStreamBuffer, ReadOnlyStreamRefusesWrites) {
    ConsoleCapture console;
    uint8_t data[8] = {};
    Stream stream;
    stream.OpenForReading(data, sizeof(data));
    EXPECT_EQ(stream.GetWriteDataPointer(4, 4), nullptr);
    // A refused write has no destination, and the value is dropped. The zero bytes checked below
    // show that it did not reach the caller's data.
    stream.WriteValue<uint32_t>(0xFFFFFFFFu);
    EXPECT_EQ(ReadWordAt(data, 0), 0u);
    EXPECT_TRUE(Contains(console.GetText(), "Cannot write to a read-only command stream"));
}

TEST(CommandStreamBuffer, DestroyOfReadOnlyStreamLeavesTheCallerBytes) {
    std::vector<uint8_t> data = PatternBytes(64, 3);
    const std::vector<uint8_t> copy = data;
    Stream stream;
    stream.OpenForReading(data.data(), 64);
    // The stream does not own these bytes, so destroying it only lets go of them.
    stream.Destroy();
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetMode(), Stream::kModeReadOnly);
    EXPECT_EQ(data, copy);
}

TEST(CommandStreamBuffer, CallerMemoryHoldsReaderStateWriterStateThenTheBuffer) {
    // Each state takes 20 bytes, the reader's first, which leaves 128 bytes for the ring.
    alignas(16) uint8_t memory[40 + 128] = {};
    // Filling the states with junk makes it visible that creation clears them.
    std::memset(memory, 0xEE, 40);
    Stream stream;
    ASSERT_TRUE(stream.CreateInCallerMemory(Stream::kModeThreaded, sizeof(memory), memory));
    EXPECT_EQ(stream.GetBuffer(), memory + 40);
    EXPECT_EQ(stream.GetBufferSize(), 128u);
    // Both states cleared, then the writer limit set to the buffer size.
    EXPECT_EQ(ReadWordAt(memory, 0), 0u);
    // The writer's limit lies 4 bytes into its state. At 128 the writer may fill the whole ring
    // before the reader has released anything.
    EXPECT_EQ(ReadWordAt(memory, 20 + 4), 128u);

    stream.WriteValue<uint32_t>(11);
    stream.WriteValue<uint32_t>(12);
    stream.WriteSubmitData();
    EXPECT_EQ(ReadWordAt(memory, 20 + 0), 8u);  // writer position
    // Two 4-byte values were written, and submitting copied the position 8 to where the reader
    // looks.
    EXPECT_EQ(ReadWordAt(memory, 20 + 12), 8u); // writer published position
    EXPECT_EQ(ReadWordAt(memory, 40), 11u);
    EXPECT_EQ(stream.ReadValue<uint32_t>(), 11u);
    EXPECT_EQ(stream.ReadValue<uint32_t>(), 12u);
    stream.ReadReleaseData();
    // The reader's position becomes visible to the writer through the release, not through the
    // reads.
    EXPECT_EQ(ReadWordAt(memory, 12), 8u); // reader published position
}

TEST(CommandStreamBuffer, CallerMemoryCreationRefusesWhatCannotWork) {
    struct Case {
        const char* name;
        Stream::Mode mode;
        uint32_t size;
        uint32_t offset;
        const char* report;
    };
    // The 39-byte case is one short of the two 20-byte states. The last case has enough memory but
    // starts one byte off.
    const Case cases[] = {
        {"smaller than the two states", Stream::kModeThreaded, 39, 0,
         "Command stream needs at least 40 bytes of caller memory, got 39"},
        {"empty", Stream::kModeGrowable, 0, 0,
         "Command stream needs at least 40 bytes of caller memory, got 0"},
        {"ring without synchronisation", Stream::kModeCallerMemory, 256, 0,
         "Command stream mode 3 has no synchronisation and cannot be created"},
        {"states misaligned", Stream::kModeThreaded, 256, 1,
         "Command stream caller memory is not aligned for its states"},
    };
    // The array itself is aligned to 16, so a case's offset alone decides whether the states are
    // misaligned. It has room for 256 bytes behind an offset of 1.
    alignas(16) uint8_t memory[300] = {};
    for (const Case& c : cases) {
        ConsoleCapture console;
        Stream stream;
        EXPECT_FALSE(stream.CreateInCallerMemory(c.mode, c.size, memory + c.offset)) << c.name;
        EXPECT_TRUE(Contains(console.GetText(), c.report)) << c.name << ": " << console.GetText();
        EXPECT_EQ(stream.GetBuffer(), nullptr) << c.name;
        // A refused creation leaves the stream as it was constructed, an empty read-only one.
        EXPECT_EQ(stream.GetMode(), Stream::kModeReadOnly) << c.name;
    }
}

TEST(CommandStreamBuffer, CreateRefusesModesItCannotServe) {
    ConsoleCapture console;
    Stream stream;
    EXPECT_FALSE(stream.Create(Stream::kModeCallerMemory, 1024));
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_TRUE(Contains(console.GetText(), "Command stream mode 3 has no synchronisation"));
    EXPECT_FALSE(stream.Create(static_cast<Stream::Mode>(7), 1024));
    EXPECT_TRUE(Contains(console.GetText(), "Unknown command stream mode 7"));
}

TEST(CommandStreamBuffer, GrowableStreamInCallerMemoryMovesToItsOwnBufferWhenItGrows) {
    alignas(16) uint8_t memory[40 + 16] = {};
    Stream stream;
    ASSERT_TRUE(stream.CreateInCallerMemory(Stream::kModeGrowable, sizeof(memory), memory));
    stream.WriteValue<uint32_t>(0x11111111u);
    // Aligned to 16, this value would end at byte 20 of a 16-byte buffer, so the stream has to
    // grow by a step.
    stream.WriteValue<uint32_t>(0x22222222u, 16);
    EXPECT_NE(stream.GetBuffer(), memory + 40);
    EXPECT_EQ(stream.GetBufferSize(), 16u + 8192u);
    // The first value was written before the move, so finding it here proves that growing copies
    // what was recorded.
    EXPECT_EQ(ReadWordAt(stream.GetBuffer(), 0), 0x11111111u);
    EXPECT_EQ(ReadWordAt(stream.GetBuffer(), 16), 0x22222222u);
    // The caller's memory keeps its old contents; later writes go to the new buffer only.
    EXPECT_EQ(ReadWordAt(memory, 40), 0x11111111u);
    stream.Destroy();
}

TEST(CommandStreamBuffer, StreamingDataIsLaidOutAsSizeChunksAndMarkers) {
    // 10000 is no multiple of the 4096-byte chunk, so the last chunk is a short one: 10000 - 8192
    // = 1808.
    const std::vector<uint8_t> data = PatternBytes(10000, 5);
    Stream recording;
    ASSERT_TRUE(recording.Create(Stream::kModeGrowable, 0));
    recording.WriteStreamingData(data.data(), 10000, 16, 4096);

    // Size word 0..4; chunks of 4096, 4096 and 1808 bytes at 16, 4128 and 8240, each followed by
    // its marker at 4112, 8224 and 10048.
    const void* bytes = recording.GetBuffer();
    // The size word ends at 4 and the first chunk is aligned to 16. A marker at 4112 ends at 4116,
    // which rounds up to 4128 for the next chunk. The last marker ends at 10048 + 4 = 10052.
    EXPECT_EQ(recording.GetCurrentSize(), 10052u);
    EXPECT_EQ(ReadWordAt(bytes, 0), 10000u);
    EXPECT_EQ(ReadWordAt(bytes, 4112), 1234u);
    EXPECT_EQ(ReadWordAt(bytes, 8224), 1234u);
    EXPECT_EQ(ReadWordAt(bytes, 10048), 1234u);
    EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(bytes) + 8240, data.data() + 8192, 1808), 0);

    Stream replay;
    replay.OpenForReading(bytes, recording.GetCurrentSize());
    std::vector<uint8_t> received(10000);
    // Size, alignment and chunk length have to match the write, because they decide where each
    // chunk and marker is looked for.
    replay.ReadStreamingData(received.data(), 10000, 16, 4096);
    EXPECT_EQ(received, data);
    EXPECT_FALSE(replay.HasReadError());

    // A null destination skips the block to the same end.
    ConsoleCapture console;
    Stream skipping;
    skipping.OpenForReading(bytes, recording.GetCurrentSize());
    skipping.ReadStreamingData(nullptr, 10000, 16, 4096);
    EXPECT_FALSE(skipping.HasReadError());
    // All 10052 bytes were passed over, so not even one more can be read. This read sets the error
    // flag, which is why the flag is checked before it.
    EXPECT_EQ(skipping.GetReadDataPointer(1, 1), nullptr);
}

TEST(CommandStreamBuffer, EmptyStreamingWriteRecordsOnlyItsSize) {
    Stream recording;
    ASSERT_TRUE(recording.Create(Stream::kModeGrowable, 0));
    // With nothing to split, a chunk length of 0 and null data are accepted, and just the size
    // word is written.
    recording.WriteStreamingData(nullptr, 0, 4, 0);
    EXPECT_EQ(recording.GetCurrentSize(), 4u);
    EXPECT_EQ(ReadWordAt(recording.GetBuffer(), 0), 0u);
}

TEST(CommandStreamBuffer, StreamingRefusesAZeroChunkInsteadOfLoopingForever) {
    ConsoleCapture console;
    uint8_t data[16] = {};
    Stream recording;
    ASSERT_TRUE(recording.Create(Stream::kModeGrowable, 0));
    recording.WriteStreamingData(data, sizeof(data), 4, 0);
    // The refusal comes before the size word is written, so no half-recorded block is left for a
    // reader to trip over.
    EXPECT_EQ(recording.GetCurrentSize(), 0u);
    Stream replay;
    replay.OpenForReading(data, sizeof(data));
    replay.ReadStreamingData(data, sizeof(data), 4, 0);
    EXPECT_TRUE(Contains(console.GetText(), "Command stream cannot stream 16 bytes in chunks of 0"));
}

TEST(CommandStreamBuffer, TruncatedStreamingReplayZeroFillsTheMissingChunks) {
    const std::vector<uint8_t> data = PatternBytes(300, 9);
    Stream recording;
    ASSERT_TRUE(recording.Create(Stream::kModeGrowable, 0));
    recording.WriteStreamingData(data.data(), 300, 4, 100);
    // Keep the size word, the first chunk and its marker: 4 + 100 + 4 bytes.
    Stream replay;
    replay.OpenForReading(recording.GetBuffer(), 108);
    // The 0xFF filling tells bytes that were zeroed from bytes that were never touched.
    std::vector<uint8_t> received(300, 0xFF);
    ConsoleCapture console;
    replay.ReadStreamingData(received.data(), 300, 4, 100);
    EXPECT_TRUE(replay.HasReadError());
    // What arrived before the cut is kept. The 200 bytes behind it are checked below at their
    // first and last byte.
    EXPECT_EQ(std::memcmp(received.data(), data.data(), 100), 0);
    EXPECT_EQ(received[100], 0);
    EXPECT_EQ(received[299], 0);
}

} // namespace
} // namespace Orvex
