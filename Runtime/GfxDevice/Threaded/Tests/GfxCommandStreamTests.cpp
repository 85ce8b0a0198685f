/*
 * Checks the command table and the byte layout that writer and reader must agree on, then runs
 * both ends against each other. The layout tests look at raw words in the buffer as well as at
 * what the reader returns, so a change made to both ends alike still shows. Small rings bring the
 * inline and streamed forms within reach of short data. Tests where one end has to wait for the
 * other put the reader on its own thread and join it before the buffers go away.
 */
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/Threaded/GfxCommand.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Repeatable bytes that step by 7 and wrap at 256: seed 3 gives 3, 10, 17, and index 37 gives 262,
// stored as 6. A shift of 1 to 255 bytes changes every value, so lost or doubled bytes show up in
// a comparison.
std::vector<uint8_t> Pattern(uint32_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// Reads a word at a byte offset from the start of the buffer, without going through a reader. The
// copy avoids any demand on alignment; the caller must keep offset + 4 inside the buffer.
uint32_t WordAt(const CommandStreamBuffer& stream, uint32_t offset) {
    uint32_t word;
    std::memcpy(&word, static_cast<const uint8_t*>(stream.GetBuffer()) + offset, 4);
    return word;
}

TEST(GfxCommandTable, KnowsListedCodesAndRefusesReservedOnes) {
    struct Case {
        int32_t code;
        bool known;
        GfxCommandSubmit submit;
        bool waits;
        bool releases;
    };
    // The rows show that waiting and releasing are independent: 10036 does both, 10004 only
    // releases and 10127 only waits. For a refused code the last three columns are fillers and are
    // not compared.
    const Case cases[] = {
        {10001, true, kGfxSubmitNone, false, false},
        {10002, false, kGfxSubmitNone, false, false},
        {10004, true, kGfxSubmitYes, false, true},
        {10036, true, kGfxSubmitYes, true, true},
        {10066, true, kGfxSubmitData, false, true},
        {10103, true, kGfxSubmitStreamed, false, false},
        {10110, false, kGfxSubmitNone, false, false},
        {10127, true, kGfxSubmitYes, true, false},
        {10156, false, kGfxSubmitNone, false, false},
        {10163, true, kGfxSubmitYes, false, false},
        {10164, false, kGfxSubmitNone, false, false},
        {0, false, kGfxSubmitNone, false, false},
    };
    for (const Case& c : cases) {
        const GfxCommandInfo* info = FindGfxCommandInfo(c.code);
        // A mismatch ends the test here, so past this line a null entry can only belong to a code
        // that is meant to be refused.
        ASSERT_EQ(info != nullptr, c.known) << c.code;
        if (info == nullptr)
            continue;
        EXPECT_EQ(info->submit, c.submit) << c.code;
        EXPECT_EQ(info->waits, c.waits) << c.code;
        EXPECT_EQ(info->releases, c.releases) << c.code;
    }
}

// Half the ring travels inline right after the code; one byte more starts with a length word and
// goes in chunks of a quarter of this small ring, each followed by the marker 1234.
TEST(GfxCommandStream, DataOfHalfTheRingIsInlineAndOneByteMoreIsStreamed) {
    struct Case {
        uint32_t size;
        bool streamed;
    };
    for (const Case& c : {Case{2048, false}, Case{2049, true}}) {
        // A fresh ring for each size puts the command code at offset 0, which the fixed offsets
        // below rely on. Either form of the command fits in 4096 bytes, so one thread can write it
        // whole and read it afterwards.
        CommandStreamBuffer ring;
        ASSERT_TRUE(ring.Create(CommandStreamBuffer::kModeThreaded, 4096));
        GfxCommandWriter writer(ring);
        const std::vector<uint8_t> data = Pattern(c.size, 3);
        writer.Begin(kGfxCmdUploadTexture2D);
        writer.BufferData(data.data(), c.size);
        const uint8_t* bytes = static_cast<const uint8_t*>(ring.GetBuffer());
        // With 2049 bytes the length is at 4, the first 1024 bytes at 8, the marker at 1032 and
        // the next 1024 bytes at 1036, which leaves one byte for a third chunk. Inline data starts
        // at 4, where the length word would otherwise be.
        if (c.streamed) {
            EXPECT_EQ(WordAt(ring, 4), c.size);
            EXPECT_EQ(std::memcmp(bytes + 8, data.data(), 1024), 0);
            EXPECT_EQ(WordAt(ring, 8 + 1024), 1234u);
            EXPECT_EQ(std::memcmp(bytes + 8 + 1028, data.data() + 1024, 1024), 0);
        } else {
            EXPECT_EQ(std::memcmp(bytes + 4, data.data(), c.size), 0);
        }
        GfxCommandReader reader(ring, true);
        std::vector<uint8_t> scratch;
        EXPECT_EQ(reader.Code(), kGfxCmdUploadTexture2D);
        const uint8_t* read = reader.BufferData(c.size, scratch);
        EXPECT_EQ(std::memcmp(read, data.data(), c.size), 0) << c.size;
        EXPECT_FALSE(reader.IsBroken());
    }
}

TEST(GfxCommandStream, RecordingKeepsLargeDataInline) {
    CommandStreamBuffer recording;
    ASSERT_TRUE(recording.Create(CommandStreamBuffer::kModeGrowable, 0));
    GfxCommandWriter writer(recording, true);
    const std::vector<uint8_t> data = Pattern(20000, 5);
    writer.Begin(kGfxCmdSubmitDataBlock);
    writer.BufferData(data.data(), 20000);
    // The total is the 4-byte code plus the data, 20004 bytes, which leaves no room for a length
    // word or markers.
    EXPECT_EQ(recording.GetCurrentSize(), 4u + 20000u);

    CommandStreamBuffer replay;
    replay.OpenForReading(recording.GetBuffer(), recording.GetCurrentSize());
    GfxCommandReader reader(replay, false);
    std::vector<uint8_t> scratch;
    // The code has to be consumed first, or the data would be read from 4 bytes too early.
    reader.Code();
    EXPECT_EQ(std::memcmp(reader.BufferData(20000, scratch), data.data(), 20000), 0);
    // An untouched scratch shows that the reader handed out the inline bytes without copying them
    // there.
    EXPECT_TRUE(scratch.empty());
}

// A streamed block whose length word or chunk marker is not what the command says cannot be
// followed: the reader stops trusting the stream.
TEST(GfxCommandStream, StreamedBlockWithWrongLengthOrMarkerBreaksTheStream) {
    struct Case {
        const char* name;
        uint32_t lengthWord;
        uint32_t marker;
        bool broken;
    };
    // The two failing rows each spoil one word and keep the other right, so both checks are proved
    // separately.
    const Case cases[] = {
        {"matching", 8, 1234, false},
        {"length", 9, 1234, true},
        {"marker", 8, 1235, true},
    };
    for (const Case& c : cases) {
        // The block has no command code because StreamedData is called directly and expects the
        // length word first. The two middle words are the 8 bytes of data.
        const uint32_t words[] = {c.lengthWord, 0x11111111, 0x22222222, c.marker};
        CommandStreamBuffer stream;
        stream.OpenForReading(words, sizeof(words));
        GfxCommandReader reader(stream, false);
        uint8_t out[8] = {};
        reader.StreamedData(out, 8);
        EXPECT_EQ(reader.IsBroken(), c.broken) << c.name;
    }
}

// The reply of a readback travels in slots of the stream itself; a reply of exactly one chunk is
// followed by an empty slot that ends it.
TEST(GfxCommandStream, ReadbackOfOneFullChunkTakesTwoSlots) {
    CommandStreamBuffer ring;
    ASSERT_TRUE(ring.Create(CommandStreamBuffer::kModeThreaded, 65536));
    const std::vector<uint8_t> source = Pattern(16384, 9);
    // The reply has to come from a second thread, as ReadbackData does not return until it has the
    // data.
    std::thread worker([&] {
        GfxCommandReader reader(ring, true);
        EXPECT_EQ(reader.Code(), kGfxCmdReadCapabilities);
        reader.WriteReplyData(source.data(), 16384);
    });
    GfxCommandWriter writer(ring);
    std::vector<uint8_t> reply;
    writer.ReadbackData(reply, 16384, [](void*) { std::this_thread::yield(); }, nullptr);
    // The join comes before the checks so that everything the worker wrote, the closing slot
    // included, is in the ring when it is inspected.
    worker.join();
    EXPECT_EQ(reply, source);
    // The size is at 4 and the first slot starts at 8 with its own count. That slot takes 4 +
    // 16384 = 16388 bytes, so the next one starts at 16396, and its count of 0 ends the reply.
    EXPECT_EQ(WordAt(ring, 4), 16384u);
    EXPECT_EQ(WordAt(ring, 8), 16384u);
    EXPECT_EQ(WordAt(ring, 8 + 16388), 0u);
}

// Commands with data of every size pass through a 4 KiB ring while the reader consumes them:
// inline blocks wrap with the ring, larger ones stream in chunks.
TEST(GfxCommandStream, SmallRingWrapsAndStreamsWhileTheReaderConsumes) {
    CommandStreamBuffer ring;
    ASSERT_TRUE(ring.Create(CommandStreamBuffer::kModeThreaded, 4096));
    // The list holds an empty block, both sides of the 2048-byte inline limit, and 16384, four
    // times the ring. One round carries 34680 bytes of data, more than eight rings full, so the
    // positions wrap many times in 20 rounds.
    const uint32_t sizes[] = {0, 1, 100, 2048, 2049, 4095, 16384, 3, 1000, 9000};
    constexpr int kRounds = 20;
    std::thread worker([&] {
        GfxCommandReader reader(ring, true);
        std::vector<uint8_t> scratch;
        for (int round = 0; round < kRounds; ++round)
            for (uint32_t size : sizes) {
                ASSERT_EQ(reader.Code(), kGfxCmdSubmitDataBlock);
                ASSERT_EQ(*reader.Item<uint32_t>(), size);
                // The round is the seed, so bytes left in the ring by an earlier round do not pass
                // for the current ones.
                const std::vector<uint8_t> expected = Pattern(size, static_cast<uint8_t>(round));
                const uint8_t* data = reader.BufferData(size, scratch);
                ASSERT_FALSE(reader.IsBroken());
                // Empty data is accepted without a comparison, since neither pointer has to be
                // valid for it.
                ASSERT_EQ(size == 0 || std::memcmp(data, expected.data(), size) == 0, true) << size;
                // Space is given back only after the comparison: inline data may still lie in the
                // ring, and the writer could overwrite it once it is released.
                reader.Release();
            }
    });
    GfxCommandWriter writer(ring);
    for (int round = 0; round < kRounds; ++round)
        for (uint32_t size : sizes) {
            const std::vector<uint8_t> data = Pattern(size, static_cast<uint8_t>(round));
            writer.Begin(kGfxCmdSubmitDataBlock);
            // The size goes ahead of the data because the reader needs it to tell an inline block
            // from a streamed one.
            writer.Item<uint32_t>(size);
            writer.BufferData(data.data(), size);
        }
    worker.join();
}

} // namespace
} // namespace Orvex
