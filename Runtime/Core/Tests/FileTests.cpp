#include "Runtime/Core/Utilities/File.h"

#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

std::string ReadText(File& file, int64_t position, size_t length) {
    std::string text(length, '\0');
    text.resize(file.ReadAt(position, text.data(), length));
    return text;
}

TEST(File, FailedOpenReportsThePath) {
    TemporaryFolder folder;
    const std::string path = folder.Path("missing.bin");
    ConsoleCapture console;
    File file;
    EXPECT_FALSE(file.Open(path, kFileRead, 0));
    EXPECT_EQ(console.GetText(), EngineErrorText("Failed to open file at path: " + path, 294));
}

TEST(File, SilentOpenFailsWithoutReport) {
    TemporaryFolder folder;
    ConsoleCapture console;
    File file;
    EXPECT_FALSE(file.Open(folder.Path("missing.bin"), kFileRead, kFileOpenSilently));
    EXPECT_EQ(console.GetText(), "");
}

TEST(File, RetryingOpenTriesFiveTimesOverFourPauses) {
    TemporaryFolder folder;
    const std::string path = folder.Path("missing.bin");
    ConsoleCapture console;
    File file;
    const double start = GetMonotonicTimeSeconds();
    EXPECT_FALSE(file.Open(path, kFileRead, kFileOpenRetry));
    const double elapsed = GetMonotonicTimeSeconds() - start;
    EXPECT_GE(elapsed, 0.79);
    EXPECT_LT(elapsed, 3.0);
    EXPECT_EQ(console.GetText(), EngineErrorText("Failed to open file at path: " + path, 294));
}

TEST(File, RefusesModeIndexOutsideTheFour) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abc");
    ConsoleCapture console;
    for (int32_t mode : {-1, 4}) {
        File file;
        EXPECT_FALSE(file.Open(path, mode, kFileOpenSilently)) << mode;
    }
    EXPECT_EQ(ReadTestFile(path), "abc");
}

TEST(File, AppendModeStartsAtTheEnd) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, std::string(100, 'a'));
    File file;
    ASSERT_TRUE(file.Open(path, kFileAppend, 0));
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_TRUE(file.Write("xyz", 3));
    EXPECT_EQ(file.GetPosition(), 103);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadTestFile(path), std::string(100, 'a') + "xyz");
}

TEST(File, ReadsAdvanceUntilTheEnd) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abcdefgh");
    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "abcde");
    EXPECT_EQ(file.Read(buffer, 5), 3u);
    EXPECT_EQ(std::string(buffer, 3), "fgh");
    EXPECT_EQ(file.GetPosition(), 8);
    EXPECT_EQ(file.Read(buffer, 5), 0u);
    EXPECT_EQ(file.GetPosition(), 8);
    // Past the end is not an error: nothing is read and the position is where the seek went.
    EXPECT_EQ(file.ReadAt(20, buffer, 4), 0u);
    EXPECT_EQ(file.GetPosition(), 20);
    EXPECT_EQ(ReadText(file, 2, 3), "cde");
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_TRUE(file.Close());
}

TEST(File, PositionedWritesAndReadsShareOneStream) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abcdefgh");
    File file;
    ASSERT_TRUE(file.Open(path, kFileReadWrite, 0));
    EXPECT_TRUE(file.WriteAt(2, "XY", 2));
    EXPECT_EQ(file.GetPosition(), 4);
    EXPECT_TRUE(file.Write("Z", 1));
    EXPECT_EQ(ReadText(file, 0, 8), "abXYZfgh");
    EXPECT_FALSE(file.WriteAt(-1, "Q", 1));
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadTestFile(path), "abXYZfgh");
}

TEST(File, KeepsPositionsBeyondFourGigabytes) {
    TemporaryFolder folder;
    const std::string path = folder.Path("sparse.bin");
    const int64_t far = (int64_t{5} << 30) + 7;
    File file;
    ASSERT_TRUE(file.Open(path, kFileWrite, 0));
    EXPECT_TRUE(file.WriteAt(far, "z", 1));
    EXPECT_EQ(file.GetPosition(), far + 1);
    EXPECT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    EXPECT_EQ(ReadText(file, far, 4), "z");
    EXPECT_EQ(ReadText(file, far - 1, 1), std::string(1, '\0'));
    EXPECT_TRUE(file.Close());
}

TEST(File, UnknownPositionIsNotCountedOn) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abcdefgh");
    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    char buffer[4] = {};
    EXPECT_EQ(file.ReadAt(-1, buffer, 2), 0u);
    EXPECT_EQ(file.GetPosition(), -1);
    // The stream is still at 0; counting on from -1 would make this 2 and skip the next seek.
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(ReadText(file, 2, 3), "cde");
    EXPECT_TRUE(file.Close());
}

TEST(File, EarlierFailureDoesNotSpoilLaterReads) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abcdefgh");
    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(ReadText(file, 4, 10), "efgh");
    EXPECT_TRUE(file.Close());
}

TEST(File, UnopenedFileReportsEachAccess) {
    ConsoleCapture console;
    File file;
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 0u);
    EXPECT_FALSE(file.Write("ab", 2));
    EXPECT_FALSE(file.WriteAt(0, "ab", 2));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(console.GetText(), EngineErrorText("Reading failed because the file was not opened", 349) +
                                  EngineErrorText("Reading failed because the file was not opened", 391) +
                                  EngineErrorText("Writing failed because the file was not opened", 423) +
                                  EngineErrorText("Writing failed because the file was not opened", 465));
}

TEST(File, FailedCloseIsReportedAndAnswered) {
    ConsoleCapture console;
    File file;
    ASSERT_TRUE(file.Open("/dev/full", kFileWrite, 0));
    // Buffered, so the device's refusal shows only when the close writes it out.
    EXPECT_TRUE(file.Write("data", 4));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(console.GetText(), EngineErrorText("Closing file /dev/full", 313));
    EXPECT_EQ(file.GetStream(), nullptr);
}

TEST(File, DestructionClosesAndFlushes) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    {
        File file;
        ASSERT_TRUE(file.Open(path, kFileWrite, 0));
        EXPECT_TRUE(file.Write("hello", 5));
    }
    EXPECT_EQ(ReadTestFile(path), "hello");
}

TEST(File, ReopeningClosesThePreviousStream) {
    TemporaryFolder folder;
    const std::string first = folder.Path("first.bin");
    const std::string second = folder.Path("second.bin");
    WriteTestFile(second, "2");
    File file;
    ASSERT_TRUE(file.Open(first, kFileWrite, 0));
    EXPECT_TRUE(file.Write("one", 3));
    ASSERT_TRUE(file.Open(second, kFileRead, 0));
    EXPECT_EQ(ReadTestFile(first), "one");
    EXPECT_EQ(ReadText(file, 0, 4), "2");
    EXPECT_TRUE(file.Close());
}

} // namespace
} // namespace Orvex
