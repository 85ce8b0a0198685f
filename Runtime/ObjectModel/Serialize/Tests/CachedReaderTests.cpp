#include "Runtime/ObjectModel/Serialize/CachedReader.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace Orvex {
namespace {

// Byte i holds i mod 251, so that neighbouring blocks never repeat each other.
void FillPattern(DynamicArray<uint8_t>& bytes, size_t length) {
    bytes.resize_uninitialized(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i % 251);
}

size_t CountOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class CachedReaderTest : public testing::Test {
protected:
    void SetUp() override { FillPattern(m_Bytes, 1000); }

    DynamicArray<uint8_t> m_Bytes;
    MemoryCacheReader m_Source{m_Bytes};
    CachedReader m_Reader;
};

TEST_F(CachedReaderTest, ReadAcrossBlockEdgeTakesBytesFromBothBlocks) {
    m_Reader.Begin(m_Source, 0, 1000);
    m_Reader.Seek(254);
    uint8_t value[4];
    m_Reader.Read(value, 4);
    EXPECT_EQ(value[0], 254 % 251);
    EXPECT_EQ(value[1], 255 % 251);
    EXPECT_EQ(value[2], 256 % 251);
    EXPECT_EQ(value[3], 257 % 251);
    EXPECT_EQ(m_Reader.GetPosition(), 258u);
    EXPECT_EQ(m_Reader.End(), 258u);
    EXPECT_EQ(m_Source.GetPinCount(), 0);
}

TEST_F(CachedReaderTest, ReadPastWindowReportsOnceAndYieldsZeros) {
    ConsoleCapture console;
    m_Reader.Begin(m_Source, 100, 50);
    uint8_t data[60];
    std::memset(data, 0xAB, sizeof(data));
    m_Reader.ReadBlocks(data, 60);
    for (uint8_t byte : data)
        ASSERT_EQ(byte, 0);
    EXPECT_TRUE(m_Reader.IsOutOfBounds());
    int32_t later = -1;
    m_Reader.ReadValue(later);
    EXPECT_EQ(later, 0);
    const std::string text = console.GetText();
    EXPECT_EQ(CountOccurrences(text,
                               "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n"
                               "[Position out of bounds! 160 > 150]"),
              1u)
        << text;
    EXPECT_EQ(CountOccurrences(text, "Position out of bounds!"), 1u) << text;
    m_Reader.End();
}

TEST_F(CachedReaderTest, ReadPastSourceAndWindowReportsBoth) {
    ConsoleCapture console;
    m_Reader.Begin(m_Source, 900, 50);
    m_Reader.Seek(940);
    uint8_t data[100];
    m_Reader.Read(data, 100);
    const std::string text = console.GetText();
    EXPECT_NE(text.find("[Position out of bounds! 1040 > 1000]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Position out of bounds! 1040 > 950]"), std::string::npos) << text;
    m_Reader.End();
}

TEST_F(CachedReaderTest, InlineReadPastWindowInLaterBlockIsCaught) {
    ConsoleCapture console;
    m_Reader.Begin(m_Source, 200, 302);
    m_Reader.Seek(500);
    int32_t value = -1;
    m_Reader.ReadValue(value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(m_Reader.IsOutOfBounds());
    EXPECT_NE(console.GetText().find("[Position out of bounds! 504 > 502]"), std::string::npos);
    m_Reader.End();
}

TEST_F(CachedReaderTest, AlignRoundsAbsolutePositionUpToFour) {
    const size_t cases[][2] = {{13, 16}, {16, 16}, {255, 256}, {257, 260}};
    for (const auto& c : cases) {
        m_Reader.Begin(m_Source, 0, 1000);
        m_Reader.Seek(c[0]);
        m_Reader.Align();
        EXPECT_EQ(m_Reader.GetPosition(), c[1]) << c[0];
        m_Reader.End();
    }
}

TEST_F(CachedReaderTest, ReadBlocksCopiesAnyRangeExactly) {
    const size_t ranges[][2] = {{0, 1000}, {3, 900}, {256, 512}, {250, 10}};
    for (const auto& r : ranges) {
        m_Reader.Begin(m_Source, 0, 1000);
        m_Reader.Seek(r[0]);
        std::string out(r[1], '\0');
        m_Reader.ReadBlocks(out.data(), r[1]);
        for (size_t i = 0; i < r[1]; ++i)
            ASSERT_EQ(static_cast<uint8_t>(out[i]), (r[0] + i) % 251) << r[0] << "+" << i;
        EXPECT_EQ(m_Reader.End(), r[0] + r[1]);
        EXPECT_FALSE(m_Reader.IsOutOfBounds());
    }
}

TEST_F(CachedReaderTest, CountBeyondWindowIsRefusedAgainstWindowEnd) {
    ConsoleCapture console;
    m_Reader.Begin(m_Source, 0, 100);
    m_Reader.Seek(40);
    EXPECT_TRUE(m_Reader.CheckCount(15, 4));
    EXPECT_FALSE(m_Reader.IsOutOfBounds());
    EXPECT_FALSE(m_Reader.CheckCount(16, 4)) << "64 bytes from 40 pass the window end at 100";
    EXPECT_TRUE(m_Reader.IsOutOfBounds());
    EXPECT_NE(console.GetText().find("[Position out of bounds! 104 > 100]"), std::string::npos);
    m_Reader.End();

    m_Reader.Begin(m_Source, 0, 100);
    EXPECT_FALSE(m_Reader.CheckCount(-1, 1));
    EXPECT_FALSE(m_Reader.CheckCount(INT64_MAX, 8)) << "a product that overflows never fits";
    m_Reader.End();
}

TEST(MemorySources, BlocksEndAtTheSourceLength) {
    DynamicArray<uint8_t> bytes;
    MemoryCacheReader empty(bytes);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    empty.LockBlock(0, &begin, &end);
    EXPECT_EQ(begin, end);
    empty.UnlockBlock(0);

    FillPattern(bytes, 1000);
    MemoryCacheReader full(bytes);
    full.LockBlock(3, &begin, &end);
    EXPECT_EQ(end - begin, 232);
    EXPECT_EQ(begin[0], 768 % 251);
    full.UnlockBlock(3);
}

TEST(MemorySources, ReadFileCacheCopiesAcrossMemoryBlocks) {
    uint8_t storage[3][100];
    for (size_t i = 0; i < 300; ++i)
        storage[i / 100][i % 100] = static_cast<uint8_t>(i);
    uint8_t* blocks[3] = {storage[0], storage[1], storage[2]};
    MemoryCacherReadBlocks source(blocks, 300, 100);
    uint8_t out[200];
    ReadFileCache(source, out, 50, 200);
    for (size_t i = 0; i < 200; ++i)
        ASSERT_EQ(out[i], static_cast<uint8_t>(50 + i));
    EXPECT_STREQ(source.GetName(), "none");

    CachedReader reader;
    reader.Begin(source, 0, 300);
    reader.Seek(98);
    uint32_t value = 0;
    reader.ReadValue(value);
    EXPECT_EQ(value, 0x65646362u);
    reader.End();
}

class ResourceImageTest : public testing::Test {
protected:
    void SetUp() override {
        char path[] = "/tmp/orvex-resource-image-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        const char content[] = "0123456789abcdef";
        ASSERT_EQ(write(fd, content, 16), 16);
        close(fd);
        m_Path = path;
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    std::string m_Path;
};

TEST_F(ResourceImageTest, FetchStaysInsideTheActiveImage) {
    ResourceImage image(m_Path.c_str(), false);
    ASSERT_EQ(image.GetSize(), 16u);
    DynamicArray<uint8_t> bytes;
    FillPattern(bytes, 8);
    MemoryCacheReader source(bytes);
    CachedReader reader;
    reader.Begin(source, 0, 8);

    {
        ConsoleCapture console;
        EXPECT_EQ(reader.FetchResourceImageData(0, 4), nullptr);
        EXPECT_NE(console.GetText().find("Resource image for 'MemoryStream' couldn't be loaded!"),
                  std::string::npos);
    }
    ResourceImageGroup group;
    group.images[1] = &image;
    reader.SetResourceImages(group);
    reader.SetActiveResourceImage(1);
    const uint8_t* data = reader.FetchResourceImageData(12, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 4), "cdef");

    ConsoleCapture console;
    const size_t outside[][2] = {{13, 4}, {17, 0}, {4, SIZE_MAX}};
    for (const auto& range : outside)
        EXPECT_EQ(reader.FetchResourceImageData(range[0], range[1]), nullptr) << range[0] << "+" << range[1];
    EXPECT_NE(console.GetText().find("MemoryStream"), std::string::npos);
    reader.End();
}

} // namespace
} // namespace Orvex
