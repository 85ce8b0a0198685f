#include "Runtime/ObjectModel/Serialize/BlockMemoryCacheWriter.h"

#include "Runtime/ObjectModel/Serialize/CachedReader.h"
#include "Runtime/ObjectModel/Serialize/CachedWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Orvex {
namespace {

std::vector<uint8_t> Pattern(size_t length, uint8_t seed) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

void WriteAll(BlockMemoryCacheWriter& writer, const std::vector<uint8_t>& bytes) {
    CachedWriter cursor;
    ASSERT_TRUE(cursor.Begin(writer));
    cursor.WriteBlocks(bytes.data(), bytes.size());
    ASSERT_TRUE(cursor.End());
}

std::vector<uint8_t> ReadAll(BlockMemoryCacheWriter& writer) {
    MemoryCacherReadBlocks source(writer.GetBlocks(), writer.GetLength(), BlockMemoryCacheWriter::kBlockSize);
    std::vector<uint8_t> bytes(writer.GetLength());
    CachedReader cursor;
    cursor.Begin(source, 0, bytes.size());
    cursor.ReadBlocks(bytes.data(), bytes.size());
    cursor.End();
    return bytes;
}

TEST(BlockMemoryCacheWriter, KeepsOneBlockMoreThanTheWholeBlocksOfItsLength) {
    struct Case {
        size_t length;
        size_t blocks;
    };
    const Case cases[] = {{0, 1}, {255, 1}, {256, 2}, {600, 3}, {10, 1}};
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    for (const Case& c : cases) {
        EXPECT_TRUE(writer.FinishWriting(c.length));
        EXPECT_EQ(writer.GetLength(), c.length);
        EXPECT_EQ(writer.GetBlockCount(), c.blocks) << c.length;
    }
}

TEST(BlockMemoryCacheWriter, ServesOneRecordAfterAnotherAcrossBlockEdges) {
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    const std::vector<uint8_t> large = Pattern(600, 3);
    WriteAll(writer, large);
    EXPECT_EQ(writer.GetLength(), 600u);
    EXPECT_EQ(writer.GetLockCount(), 0);
    EXPECT_EQ(ReadAll(writer), large);

    const std::vector<uint8_t> small = Pattern(10, 99);
    WriteAll(writer, small);
    EXPECT_EQ(writer.GetLength(), 10u);
    EXPECT_EQ(ReadAll(writer), small);
}

TEST(BlockMemoryCacheWriter, NamesItselfAndOffersNoContiguousMemory) {
    ConsoleCapture console;
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    EXPECT_STREQ(writer.GetName(), "MemoryStream");
    EXPECT_EQ(writer.GetBlockSize(), 256u);
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_NE(
        console.GetText().find("GetAddressOfMemory called on CacheWriterBase which does not support it"),
        std::string::npos);
}

} // namespace
} // namespace Orvex
