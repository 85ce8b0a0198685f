/*
 * Exercises a growable byte stream that keeps separate read and write positions over one buffer.
 * Stores append at the write position, and reads consume from the read position up to what was
 * written. The tests pin the packing of values, the refusal of reads past the written end, the
 * growth of the capacity and the ownership of a buffer handed in from outside.
 */
#include "Runtime/Dynamics/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Orvex {
namespace {

TEST(MemoryStream, TypedValuesReadBackInTheOrderStored) {
    MemoryStream stream;
    stream.storeByte(0xAB).storeWord(0x1234).storeDword(0xDEADBEEF).storeFloat(1.5f).storeDouble(-2.25);
    // Values are packed without padding: 1 + 2 + 4 + 4 + 8 = 19 bytes.
    EXPECT_EQ(stream.GetWritePosition(), 19u);
    EXPECT_EQ(stream.readByte(), 0xAB);
    EXPECT_EQ(stream.readWord(), 0x1234);
    EXPECT_EQ(stream.readDword(), 0xDEADBEEFu);
    EXPECT_EQ(stream.readFloat(), 1.5f);
    EXPECT_EQ(stream.readDouble(), -2.25);
    EXPECT_EQ(stream.GetData()[1], 0x34) << "values lie in the device's little-endian order";
}

TEST(MemoryStream, ReadsStopAtWhatWasWrittenNotAtTheCapacity) {
    MemoryStream stream;
    stream.storeWord(7);
    ASSERT_GT(stream.GetCapacity(), 4u);
    // Four bytes are asked for and two are written, so the read yields 0 and leaves the position
    // at 0; the word is still there for the next read.
    EXPECT_EQ(stream.readDword(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), 0u);
    EXPECT_EQ(stream.readWord(), 7);
    EXPECT_EQ(stream.readByte(), 0);
    EXPECT_EQ(stream.bytesLeft(), 0u);
}

TEST(MemoryStream, AReadWhoseEndWrapsThirtyTwoBitsIsRefused) {
    MemoryStream stream;
    stream.storeDword(1).storeDword(2);
    EXPECT_EQ(stream.readDword(), 1u);
    std::vector<uint8_t> sink(16);
    // From position 4 the end would be 4 + 0xFFFFFFFF, which wraps to 3 and looks smaller than the
    // 8 bytes written.
    EXPECT_FALSE(stream.readBuffer(sink.data(), UINT32_MAX));
    EXPECT_EQ(stream.GetReadPosition(), 4u);
}

TEST(MemoryStream, GrowsByAPageForSmallStoresAndByTwiceALargeOne) {
    MemoryStream stream;
    EXPECT_EQ(stream.GetCapacity(), 0u);
    stream.storeByte(1);
    EXPECT_EQ(stream.GetCapacity(), 4096u);
    // A store ending exactly at the capacity grows too.
    const std::vector<uint8_t> filler(4095, 3);
    stream.storeBuffer(filler.data(), uint32_t(filler.size()));
    EXPECT_EQ(stream.GetCapacity(), 8192u);
    const std::vector<uint8_t> large(5000, 9);
    // The write position is 4096, so 5000 more bytes need 9096 and exceed 8192; the capacity grows
    // by 2 * 5000.
    stream.storeBuffer(large.data(), uint32_t(large.size()));
    EXPECT_EQ(stream.GetCapacity(), 8192u + 10000u);
    EXPECT_EQ(stream.GetWritePosition(), 9096u);
    EXPECT_EQ(stream.GetData()[0], 1);
    EXPECT_EQ(stream.GetData()[4095], 3);
    EXPECT_EQ(stream.GetData()[9095], 9);
}

// A cooked mesh of 1.6 MB stored a word at a time: the stream may move its bytes only a
// logarithmic number of times, and every word still reads back in order.
TEST(MemoryStream, ManySmallStoresMoveTheBytesOnlyAFewTimes) {
    constexpr uint32_t kWords = 800000;
    MemoryStream stream;
    const uint8_t* data = stream.GetData();
    int moves = 0;
    for (uint32_t i = 0; i < kWords; ++i) {
        stream.storeWord(uint16_t(i * 31));
        moves += stream.GetData() != data;
        data = stream.GetData();
    }
    // Adding 4096 bytes at a time would take about 390 moves for 1,600,000 bytes; doubling from
    // 4096 passes that size after nine steps.
    EXPECT_LE(moves, 12);
    EXPECT_EQ(stream.GetWritePosition(), 2 * kWords);
    bool inOrder = true;
    for (uint32_t i = 0; i < kWords; ++i)
        inOrder = inOrder && stream.readWord() == uint16_t(i * 31);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(stream.bytesLeft(), 0u);
}

TEST(MemoryStream, AnOutsideBufferIsUsedAndLeftToItsOwnerWhenTheStreamMovesOut) {
    std::vector<uint8_t> outside(8, 0);
    {
        MemoryStream stream(outside.data(), uint32_t(outside.size()));
        stream.storeDword(0x01020304);
        EXPECT_EQ(stream.GetData(), outside.data());
        EXPECT_EQ(outside[0], 0x04);
        // This store ends at 8, exactly the capacity, which is enough to make the stream move to
        // memory of its own.
        stream.storeDword(5);
        EXPECT_NE(stream.GetData(), outside.data());
        EXPECT_EQ(stream.readDword(), 0x01020304u);
        EXPECT_EQ(stream.readDword(), 5u);
    }
    EXPECT_EQ(outside[0], 0x04);
}

} // namespace
} // namespace Orvex
