/*
 * Runs File against real files in a temporary folder and checks both what each call answers and
 * where it leaves the stream position. A typical test puts bytes on disk with WriteTestFile, opens
 * them through File, reads or writes, and compares the result by path with ReadTestFile. Where
 * reports matter, a ConsoleCapture is created before the failing call and its whole text is
 * compared, so an extra message fails the test just as a missing one does. The retry test shares
 * g_Pauses with a hook set through SetFileRetryPause, which has to be taken out again afterwards.
 */
#include "Runtime/Core/Utilities/File.h"

#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Goes through ReadAt, so it moves the stream position. The string is cut to the count returned,
// so a short read shows as a shorter string: 10 bytes asked at 4 of "abcdefgh" give "efgh".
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

// The pauses of a retrying open, counted in place of sleeping; the file appears during the pause
// of the given number (from 1), or never for 0.
struct RetryPauses {
    std::vector<double> seconds;
    size_t appearsDuring = 0;
    std::string path;
};
// Global because RecordPause receives nothing but the seconds and has to find its state by itself.
RetryPauses g_Pauses;

void RecordPause(double seconds) {
    g_Pauses.seconds.push_back(seconds);
    // The push comes first, so the size is the number of the pause now running. It is at least 1
    // here, so an appearsDuring of 0 never matches.
    if (g_Pauses.seconds.size() == g_Pauses.appearsDuring)
        WriteTestFile(g_Pauses.path, "abc");
}

// Each pause 0.2 s; a file that appears during one is opened at the next try.
TEST(File, RetryingOpenTriesFiveTimesOverFourPauses) {
    struct Case {
        size_t appearsDuring;
        size_t pauses;
    };
    // A file appearing in pause 1 is found by the second try, so one pause is recorded; in pause
    // 4, by the fifth and last try. If it never appears there are still four pauses, as none
    // follows the last failure.
    const Case cases[] = {{0, 4}, {1, 1}, {4, 4}};
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // Replacing the whole struct empties seconds; pauses left from the previous case would
        // upset both the count and the moment the file appears.
        g_Pauses = {{}, c.appearsDuring, folder.Path("late.bin")};
        ConsoleCapture console;
        File file;
        SetFileRetryPause(&RecordPause);
        const bool opened = file.Open(g_Pauses.path, kFileRead, kFileOpenRetry);
        // Taken out before the assertions, since a failing ASSERT_TRUE returns at once and would
        // leave the hook set for later tests.
        SetFileRetryPause(nullptr);
        EXPECT_EQ(g_Pauses.seconds, std::vector<double>(c.pauses, 0.2)) << c.appearsDuring;
        if (c.appearsDuring == 0) {
            EXPECT_FALSE(opened);
            // A single message is expected, so the four earlier failed tries have to stay silent.
            EXPECT_EQ(console.GetText(), EngineErrorText("Failed to open file at path: " + g_Pauses.path, 294));
        } else {
            ASSERT_TRUE(opened) << c.appearsDuring;
            EXPECT_EQ(ReadText(file, 0, 3), "abc");
            EXPECT_EQ(console.GetText(), "");
        }
    }
}

TEST(File, RefusesModeIndexOutsideTheFour) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abc");
    ConsoleCapture console;
    // The values next to either end of the valid range 0 to 3.
    for (int32_t mode : {-1, 4}) {
        File file;
        EXPECT_FALSE(file.Open(path, mode, kFileOpenSilently)) << mode;
    }
    // Unchanged contents show that a refused mode did not fall back to one that truncates.
    EXPECT_EQ(ReadTestFile(path), "abc");
}

TEST(File, AppendModeStartsAtTheEnd) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, std::string(100, 'a'));
    File file;
    ASSERT_TRUE(file.Open(path, kFileAppend, 0));
    // The position has to be right before anything is written; the write then counts on from it,
    // 100 + 3 = 103.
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
    // Only 3 of the 8 bytes are left after the first 5, so the count is short; the next read gives
    // 0 and does not move the position.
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
    // XY lands on bytes 2 and 3 and leaves the position at 4, where the plain Write puts Z.
    EXPECT_TRUE(file.WriteAt(2, "XY", 2));
    EXPECT_EQ(file.GetPosition(), 4);
    EXPECT_TRUE(file.Write("Z", 1));
    // C requires a flush or a seek between writing and reading on one stream, so ReadAt has to
    // provide it here.
    EXPECT_EQ(ReadText(file, 0, 8), "abXYZfgh");
    EXPECT_FALSE(file.WriteAt(-1, "Q", 1));
    // -1 stands for an unknown position, which is what a failed seek leaves behind.
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadTestFile(path), "abXYZfgh");
}

TEST(File, KeepsPositionsBeyondFourGigabytes) {
    TemporaryFolder folder;
    const std::string path = folder.Path("sparse.bin");
    // 5 GiB + 7 = 5368709127; cut to 32 bits it would become 1073741831, so a narrowed offset
    // would reach the wrong place.
    const int64_t far = (int64_t{5} << 30) + 7;
    File file;
    ASSERT_TRUE(file.Open(path, kFileWrite, 0));
    EXPECT_TRUE(file.WriteAt(far, "z", 1));
    EXPECT_EQ(file.GetPosition(), far + 1);
    EXPECT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    EXPECT_EQ(ReadText(file, far, 4), "z");
    // The byte before "z" was never written; the gap left by seeking past the end reads as zeros.
    EXPECT_EQ(ReadText(file, far - 1, 1), std::string(1, '\0'));
    EXPECT_TRUE(file.Close());
}

TEST(File, UnbufferedReadsAnswerAnyPositionAndLeaveTheStreamWhereItWas) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abcdefgh");
    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    char buffer[2];
    // Moves the stream to 2 before the unbuffered reads, so that a disturbed position can be told
    // from an untouched one.
    ASSERT_EQ(file.Read(buffer, 2), 2u);
    struct Case {
        int64_t position;
        size_t length;
        const char* expected;
    };
    // A range crossing the end is cut, so 10 bytes at 6 give "gh". Starting at the end, beyond it
    // or at a negative position gives 0 bytes.
    const Case cases[] = {{5, 3, "fgh"}, {6, 10, "gh"}, {0, 8, "abcdefgh"}, {8, 4, ""}, {100, 1, ""}, {-1, 4, ""}};
    for (const Case& c : cases) {
        std::string text(c.length, '?');
        text.resize(file.ReadAtUnbuffered(c.position, text.data(), c.length));
        EXPECT_EQ(text, c.expected) << c.position << "+" << c.length;
        EXPECT_EQ(file.GetPosition(), 2) << c.position;
    }
    // The stream's own reading goes on from its position, its buffer unspoilt.
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "cd");
}

TEST(File, UnbufferedReadsReachPastFourGigabytes) {
    TemporaryFolder folder;
    const std::string path = folder.Path("sparse.bin");
    const int64_t far = (int64_t{5} << 30) + 7;
    File file;
    ASSERT_TRUE(file.Open(path, kFileWrite, 0));
    ASSERT_TRUE(file.WriteAt(far, "z", 1));
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    EXPECT_EQ(file.GetRegularFileLength(), far + 1);
    char bytes[3] = {'?', '?', '?'};
    EXPECT_EQ(file.ReadAtUnbuffered(far - 1, bytes, 3), 2u);
    // The explicit length is needed, as a string built from the literal alone would end at its
    // leading NUL.
    EXPECT_EQ(std::string(bytes, 2), std::string("\0z", 2));
}

TEST(File, RegularFileLengthIsThatOfTheOpenFile) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abc");
    File file;
    EXPECT_EQ(file.GetRegularFileLength(), -1) << "nothing open";
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    WriteTestFile(folder.Path("longer.bin"), "abcdefgh");
    // The rename gives the path to the 8 byte file, while the open stream still refers to the old
    // 3 byte one. A length looked up by path would be 8.
    ASSERT_EQ(std::rename(folder.Path("longer.bin").c_str(), path.c_str()), 0);
    EXPECT_EQ(file.GetRegularFileLength(), 3) << "the path names another file now";
    // Linux lets a directory be opened for reading, so the open succeeds and the length call has
    // to tell it apart.
    ASSERT_TRUE(file.Open(folder.Path(), kFileRead, 0));
    EXPECT_EQ(file.GetRegularFileLength(), -1) << "a directory";
}

TEST(File, OnlyAFileOpenedCloseOnExecIsKeptFromStartedPrograms) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abc");
    for (const uint32_t flags : {0u, uint32_t{kFileOpenCloseOnExec}}) {
        for (const int32_t mode : {kFileRead, kFileReadWrite, kFileAppend}) {
            File file;
            ASSERT_TRUE(file.Open(path, mode, flags));
            const int descriptorFlags = fcntl(fileno(file.GetStream()), F_GETFD);
            // The only nonzero flags value tried is kFileOpenCloseOnExec, so flags != 0 is the
            // expected state of the bit.
            EXPECT_EQ((descriptorFlags & FD_CLOEXEC) != 0, flags != 0) << flags << " mode " << mode;
        }
    }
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
    // The stream is at 3 after the last read. Had the position been counted on to 2, the seek to 2
    // would be skipped and this would read "def".
    EXPECT_EQ(ReadText(file, 2, 3), "cde");
    EXPECT_TRUE(file.Close());
}

TEST(File, EarlierFailureDoesNotSpoilLaterReads) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    WriteTestFile(path, "abcdefgh");
    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    // Writing to a stream opened for reading fails and leaves the position unknown, so the next
    // ReadAt has to seek and must not be stopped by the earlier error.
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
    EXPECT_EQ(file.ReadAtUnbuffered(0, buffer, 4), 0u);
    EXPECT_FALSE(file.Write("ab", 2));
    EXPECT_FALSE(file.WriteAt(0, "ab", 2));
    // Closing with nothing open counts as success and adds no report: six calls, five messages.
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(console.GetText(), EngineErrorText("Reading failed because the file was not opened", 349) +
                                  EngineErrorText("Reading failed because the file was not opened", 391) +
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
    // The stream is let go even when closing fails, so it cannot be closed a second time.
    EXPECT_EQ(file.GetStream(), nullptr);
}

TEST(File, DestructionClosesAndFlushes) {
    TemporaryFolder folder;
    const std::string path = folder.Path("data.bin");
    {
        // The inner scope ends the object without a Close, so the bytes reach the disk only if the
        // destructor closes the stream.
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
    // Read while the File is still in use on the second path, so "one" must have been flushed by
    // the reopening itself.
    EXPECT_EQ(ReadTestFile(first), "one");
    EXPECT_EQ(ReadText(file, 0, 4), "2");
    EXPECT_TRUE(file.Close());
}

} // namespace
} // namespace Orvex
