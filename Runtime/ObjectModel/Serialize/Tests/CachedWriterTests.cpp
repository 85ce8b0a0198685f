#include "Runtime/ObjectModel/Serialize/CachedWriter.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(CachedWriter, MemoryWriterEndsAtExactlyTheBytesWritten) {
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    CachedWriter writer;
    ASSERT_TRUE(writer.Begin(sink));
    uint8_t source[300];
    for (size_t i = 0; i < 300; ++i)
        source[i] = static_cast<uint8_t>(i);
    writer.WriteBlocks(source, 300);
    EXPECT_EQ(writer.GetPosition(), 300u);
    EXPECT_TRUE(writer.End());
    ASSERT_EQ(bytes.size(), 300u);
    for (size_t i = 0; i < 300; ++i)
        ASSERT_EQ(bytes[i], static_cast<uint8_t>(i));
    EXPECT_EQ(sink.GetPinCount(), 0);
}

TEST(CachedWriter, ValuesAcrossBlockEdgeAndAlignmentPadding) {
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    CachedWriter writer;
    ASSERT_TRUE(writer.Begin(sink));
    writer.Seek(254);
    writer.WriteValue(0x44332211u);
    writer.WriteValue(uint8_t{0x55});
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 260u);
    ASSERT_TRUE(writer.End());
    ASSERT_EQ(bytes.size(), 260u);
    const uint8_t expected[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bytes[254 + i], expected[i]) << i;
}

TEST(CachedWriter, AlignAtThirteenWritesThreeZeros) {
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    CachedWriter writer;
    ASSERT_TRUE(writer.Begin(sink));
    const uint8_t ones[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    writer.WriteBlocks(ones, 13);
    writer.Align();
    ASSERT_TRUE(writer.End());
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[13], 0);
    EXPECT_EQ(bytes[14], 0);
    EXPECT_EQ(bytes[15], 0);
}

TEST(CachedWriter, WriterOverFilledArrayReplacesItsLength) {
    DynamicArray<uint8_t> bytes;
    bytes.resize_uninitialized(1000);
    MemoryCacheWriter sink(bytes);
    CachedWriter writer;
    ASSERT_TRUE(writer.Begin(sink));
    writer.WriteValue(int32_t{7});
    ASSERT_TRUE(writer.End());
    EXPECT_EQ(bytes.size(), 4u);
}

} // namespace
} // namespace Orvex
