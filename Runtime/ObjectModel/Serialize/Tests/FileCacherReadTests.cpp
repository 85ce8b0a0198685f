#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"

#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr size_t kFileLength = 1000;
constexpr size_t kBlockSize = 256;
constexpr char kReadPastEndMessage[] = "m_FileSize - position < size";

// Byte i holds i mod 251, so that neighbouring blocks never repeat each other.
std::string MakePattern(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

size_t LockedLength(CacheReaderBase& reader, size_t blockIndex) {
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    reader.LockBlock(blockIndex, &begin, &end);
    reader.UnlockBlock(blockIndex);
    return static_cast<size_t>(end - begin);
}

class FileCacherReadTest : public testing::Test {
protected:
    void SetUp() override { WriteTestFile(m_Path, MakePattern(kFileLength)); }

    std::unique_ptr<FileCacherRead> Open(size_t blockSize, size_t maxCachedBlocks) {
        return std::make_unique<FileCacherRead>(m_Path, blockSize, maxCachedBlocks);
    }

    TemporaryFolder m_Folder;
    std::string m_Path = m_Folder.Path("data.bin");
};

TEST_F(FileCacherReadTest, BlocksHoldTheFileAndTheLastOneIsShort) {
    auto reader = Open(kBlockSize, 4);
    EXPECT_EQ(reader->GetLength(), kFileLength);
    EXPECT_EQ(reader->GetBlockSize(), kBlockSize);
    EXPECT_EQ(reader->GetName(), m_Path);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    reader->LockBlock(3, &begin, &end);
    ASSERT_EQ(end - begin, 232);
    for (size_t i = 0; i < 232; ++i)
        ASSERT_EQ(begin[i], (768 + i) % 251) << i;
    reader->UnlockBlock(3);
}

TEST_F(FileCacherReadTest, RelativePathIsJoinedToTheCurrentDirectory) {
    const std::string saved = GetCurrentDirectory();
    SetCurrentDirectory(m_Folder.Path());
    FileCacherRead reader("data.bin", kBlockSize, 4);
    SetCurrentDirectory(saved);
    EXPECT_EQ(reader.GetName(), m_Path);
    EXPECT_EQ(reader.GetLength(), kFileLength);
}

TEST_F(FileCacherReadTest, UnopenablePathReportsAndGivesAnEmptyReader) {
    const std::string paths[] = {m_Folder.Path("missing.bin"), m_Folder.Path()};
    for (const std::string& path : paths) {
        ConsoleCapture console;
        FileCacherRead reader(path, kBlockSize, 4);
        EXPECT_EQ(console.GetText(), EngineErrorText("Could not open file " + path + " for read", 0)) << path;
        EXPECT_EQ(reader.GetLength(), 0u) << path;
        EXPECT_EQ(LockedLength(reader, 0), 0u) << path;
        EXPECT_EQ(reader.GetCachedRunCount(), 0u) << path;
    }
}

// Blocks of 16 bytes: the 1000-byte file's last block (62) holds 8 bytes, and block 63 is past the
// end though inside the last run, which starts at block kTailRun.
constexpr size_t kSmallBlock = 16;
constexpr size_t kRun = FileCacherRead::kReadAheadBlocks;
constexpr size_t kLastBlock = 62;
constexpr size_t kTailRun = (kLastBlock + 1) / kRun * kRun;
static_assert(kRun > 1 && kTailRun + kRun > kLastBlock + 1 && 3 * kRun < kTailRun);

TEST_F(FileCacherReadTest, LockingABlockReadsItsWholeRunAhead) {
    auto reader = Open(kSmallBlock, 2);
    EXPECT_EQ(LockedLength(*reader, kRun + 3), kSmallBlock);
    EXPECT_EQ(reader->GetCachedRunCount(), 1u);
    for (size_t block = 0; block < 3 * kRun; ++block)
        EXPECT_EQ(reader->IsBlockCached(block), block / kRun == 1) << block;
}

TEST_F(FileCacherReadTest, PinnedRunsOutgrowTheMaximumAndShrinkBackOnUnlock) {
    auto reader = Open(kSmallBlock, 2);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    for (size_t run = 0; run < 3; ++run)
        reader->LockBlock(run * kRun, &begin, &end);
    EXPECT_EQ(reader->GetCachedRunCount(), 3u);
    reader->UnlockBlock(kRun);
    EXPECT_EQ(reader->GetCachedRunCount(), 2u);
    EXPECT_FALSE(reader->IsBlockCached(kRun));
    reader->UnlockBlock(0);
    reader->UnlockBlock(2 * kRun);
    EXPECT_EQ(reader->GetCachedRunCount(), 2u);
}

TEST_F(FileCacherReadTest, MissFreesTheLeastRecentlyLockedRun) {
    struct Case {
        std::vector<size_t> locks;
        size_t evicted;
    };
    const Case cases[] = {
        {{0, 1, 2}, 0},
        {{0, 1, 0, 2}, 1},
        {{1, 0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        auto reader = Open(kSmallBlock, 2);
        for (size_t run : c.locks)
            EXPECT_GT(LockedLength(*reader, run * kRun + 1), 0u);
        EXPECT_EQ(reader->GetCachedRunCount(), 2u);
        EXPECT_FALSE(reader->IsBlockCached(c.evicted * kRun)) << c.evicted;
        EXPECT_TRUE(reader->IsBlockCached(2 * kRun));
    }
}

// A full cache hands its oldest run's buffer to the next index: each block read so holds its own
// bytes and length, the short last block included, never what the buffer held before.
TEST_F(FileCacherReadTest, BlocksReadIntoReusedBuffersHoldTheirOwnBytes) {
    const std::string pattern = MakePattern(kFileLength);
    auto reader = Open(kSmallBlock, 1);
    for (size_t block : {size_t{0}, kLastBlock, size_t{9}, kLastBlock, size_t{0}}) {
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        reader->LockBlock(block, &begin, &end);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(begin), static_cast<size_t>(end - begin)),
                  pattern.substr(block * kSmallBlock, kSmallBlock))
            << block;
        reader->UnlockBlock(block);
        EXPECT_EQ(reader->GetCachedRunCount(), 1u) << block;
    }
}

// The run locked last is found without a search. Once it is freed and another run has moved
// into its place, asking for it again reads it anew instead of answering the other run.
TEST_F(FileCacherReadTest, AFreedRunIsReadAgainAfterAnotherTookItsPlace) {
    const std::string pattern = MakePattern(kFileLength);
    auto reader = Open(kSmallBlock, 1);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    reader->LockBlock(0, &begin, &end);
    reader->LockBlock(kRun, &begin, &end);
    reader->LockBlock(0, &begin, &end);
    reader->UnlockBlock(0);
    reader->UnlockBlock(0);
    EXPECT_FALSE(reader->IsBlockCached(0)) << "unpinned while the cache is over its maximum";
    EXPECT_TRUE(reader->IsBlockCached(kRun));

    reader->LockBlock(0, &begin, &end);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(begin), static_cast<size_t>(end - begin)),
              pattern.substr(0, kSmallBlock));
    EXPECT_EQ(reader->GetCachedRunCount(), 2u) << "run 1 is still pinned";
    reader->UnlockBlock(0);
    reader->UnlockBlock(kRun);
    EXPECT_EQ(reader->GetCachedRunCount(), 1u);
}

TEST_F(FileCacherReadTest, BlockPastTheEndHasNoBytesAndIsNotCached) {
    auto reader = Open(kBlockSize, 4);
    const size_t indices[] = {4, 5, SIZE_MAX / kBlockSize + 1, SIZE_MAX};
    for (size_t index : indices) {
        EXPECT_EQ(LockedLength(*reader, index), 0u) << index;
        EXPECT_FALSE(reader->IsBlockCached(index)) << index;
    }
}

// Block 63 shares the last run with the file's last blocks: unlocking it must not take the pin of
// a cursor that holds one of them, whose bytes would otherwise be overwritten by the next miss.
TEST_F(FileCacherReadTest, BlockPastTheEndLeavesThePinsOfItsRun) {
    const std::string pattern = MakePattern(kFileLength);
    auto reader = Open(kSmallBlock, 1);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    reader->LockBlock(kTailRun, &begin, &end);
    EXPECT_EQ(LockedLength(*reader, kLastBlock + 1), 0u);
    EXPECT_GT(LockedLength(*reader, 0), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(begin), static_cast<size_t>(end - begin)),
              pattern.substr(kTailRun * kSmallBlock, kSmallBlock));
    EXPECT_TRUE(reader->IsBlockCached(kTailRun));
    reader->UnlockBlock(kTailRun);
}

TEST_F(FileCacherReadTest, RangeInsideTheFileIsReadSilently) {
    auto reader = Open(kBlockSize, 4);
    ConsoleCapture console;
    std::string out(300, '\xAB');
    reader->ReadRange(out.data(), 700, 300);
    EXPECT_EQ(out, MakePattern(kFileLength).substr(700));
    EXPECT_EQ(console.GetText(), "");
    EXPECT_EQ(reader->GetCachedRunCount(), 0u);
}

TEST_F(FileCacherReadTest, ReadFileCacheCopiesAcrossFileBlocks) {
    FileCacherRead reader(m_Path, 100, 1);
    std::string out(200, '\xAB');
    ReadFileCache(reader, out.data(), 50, 200);
    EXPECT_EQ(out, MakePattern(kFileLength).substr(50, 200));
    EXPECT_EQ(reader.GetCachedRunCount(), 1u);
}

// One reader over blocks of 16 bytes answers a sequence of reads, each against the file's bytes
// with zeros past its end: inside the window of the run read last, straddling its start or its
// end, across runs, and past the end of the file.
TEST_F(FileCacherReadTest, ReadsThroughTheWindowMatchTheFileWhereverTheyFall) {
    struct Case {
        size_t position;
        size_t length;
    };
    const Case cases[] = {{130, 20}, {140, 100}, {250, 10}, {254, 4}, {318, 4},  {120, 20},  {0, 1},
                          {127, 2},  {300, 0},   {990, 20}, {995, 3}, {1000, 4}, {896, 104}, {5, 900}};
    const std::string pattern = MakePattern(kFileLength) + std::string(30, '\0');
    FileCacherRead reader(m_Path, kSmallBlock, 2);
    for (const Case& c : cases) {
        std::string out(c.length, '\xAB');
        ReadFileCache(reader, out.data(), c.position, c.length);
        EXPECT_EQ(out, pattern.substr(c.position, c.length)) << c.position << " " << c.length;
    }
}

// The length taken at opening stays; what the shrunk file no longer holds reads as zeros, in the
// run that ends inside the new length and in the runs past it alike.
TEST_F(FileCacherReadTest, AFileThatShrinksWhileOpenReadsZerosPastItsNewEnd) {
    FileCacherRead reader(m_Path, kSmallBlock, 2);
    std::error_code error;
    std::filesystem::resize_file(m_Path, 300, error);
    ASSERT_FALSE(error);
    std::string out(kFileLength, '\xAB');
    ReadFileCache(reader, out.data(), 0, out.size());
    EXPECT_EQ(reader.GetLength(), kFileLength);
    EXPECT_EQ(out, MakePattern(300) + std::string(kFileLength - 300, '\0'));
}

// The run read last is freed once its pin goes while the cache is over its maximum; a read of its
// bytes afterwards goes to the file instead of to the freed buffer.
TEST_F(FileCacherReadTest, AFreedRunIsNoLongerTheWindow) {
    const std::string pattern = MakePattern(kFileLength);
    FileCacherRead reader(m_Path, kSmallBlock, 1);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    reader.LockBlock(0, &begin, &end);
    EXPECT_EQ(LockedLength(reader, kRun), kSmallBlock);
    ASSERT_FALSE(reader.IsBlockCached(kRun));
    std::string out(10, '\xAB');
    ReadFileCache(reader, out.data(), kRun * kSmallBlock + 5, out.size());
    EXPECT_EQ(out, pattern.substr(kRun * kSmallBlock + 5, out.size()));
    reader.UnlockBlock(0);
}

// Lengths past 32 bits: a sparse file of 5 GiB whose last four bytes are written.
TEST_F(FileCacherReadTest, FilesPastFourGigabytesKeepTheirWholeLength) {
    constexpr size_t kLength = size_t{5} << 30;
    std::error_code error;
    std::filesystem::resize_file(m_Path, 0, error);
    std::filesystem::resize_file(m_Path, kLength, error);
    File file;
    const bool written = !error && file.Open(m_Path, kFileReadWrite, 0) &&
                         file.WriteAt(static_cast<int64_t>(kLength - 4), "tail", 4) && file.Close();
    if (!written)
        GTEST_SKIP() << "no sparse file of 5 GiB here";
    FileCacherRead reader(m_Path, 7168, 2);
    EXPECT_EQ(reader.GetLength(), kLength);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    const size_t lastBlock = (kLength - 1) / 7168;
    reader.LockBlock(lastBlock, &begin, &end);
    ASSERT_EQ(static_cast<size_t>(end - begin), kLength - lastBlock * 7168);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(end - 4), 4), "tail");
    reader.UnlockBlock(lastBlock);
    char out[4] = {};
    reader.ReadRange(out, kLength - 4, 4);
    EXPECT_EQ(std::string(out, 4), "tail");
}

// Both block sources over the same 1000 bytes: a range past the end reads as zeros where the
// source has no bytes, and a huge block index can never wrap back into the source.
class PastTheEndTest : public FileCacherReadTest {
protected:
    void SetUp() override {
        FileCacherReadTest::SetUp();
        for (size_t block = 0; block < 4; ++block)
            m_Blocks[block] = reinterpret_cast<uint8_t*>(m_Pattern.data()) + block * kBlockSize;
    }

    std::string m_Pattern = MakePattern(kFileLength);
    uint8_t* m_Blocks[4] = {};
};

TEST_F(PastTheEndTest, RangeReadsZerosWhereTheSourceHasNoBytes) {
    struct Case {
        size_t position;
        size_t length;
        size_t inside;
    };
    const Case cases[] = {{990, 20, 10}, {1000, 8, 0}, {5000, 8, 0}, {SIZE_MAX - 4, 8, 0}};
    auto file = Open(kBlockSize, 4);
    MemoryCacherReadBlocks memory(m_Blocks, kFileLength, kBlockSize);
    for (const Case& c : cases) {
        for (CacheReaderBase* reader :
             {static_cast<CacheReaderBase*>(file.get()), static_cast<CacheReaderBase*>(&memory)}) {
            ConsoleCapture console;
            std::string out(c.length, '\xAB');
            reader->ReadRange(out.data(), c.position, c.length);
            const std::string expected =
                m_Pattern.substr(c.position < kFileLength ? c.position : kFileLength, c.inside) +
                std::string(c.length - c.inside, '\0');
            EXPECT_EQ(out, expected) << reader->GetName() << " " << c.position;
            const bool reported = console.GetText().find(kReadPastEndMessage) != std::string::npos;
            EXPECT_EQ(reported, reader == file.get()) << reader->GetName() << " " << c.position;
        }
    }
}

TEST_F(PastTheEndTest, BlocksPastTheLastAreEmptyForMemoryBlocks) {
    MemoryCacherReadBlocks memory(m_Blocks, kFileLength, kBlockSize);
    EXPECT_EQ(LockedLength(memory, 3), 232u);
    const size_t indices[] = {4, SIZE_MAX / kBlockSize + 1, SIZE_MAX};
    for (size_t index : indices)
        EXPECT_EQ(LockedLength(memory, index), 0u) << index;

    MemoryCacherReadBlocks empty(nullptr, 0, kBlockSize);
    EXPECT_EQ(LockedLength(empty, 0), 0u);
    EXPECT_EQ(empty.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(memory.GetAddressOfMemory(), m_Blocks[0]);
}

} // namespace
} // namespace Orvex
