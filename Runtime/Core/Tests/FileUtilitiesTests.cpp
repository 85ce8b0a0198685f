/*
 * Runs the free path functions on real files, folders and links, and compares what they answer
 * with what is then on disk. The fixture gives each test its own temporary folder, and the scene
 * is mostly set with WriteTestFile and direct system calls. Relative paths are resolved through a
 * current directory shared by the process, so the fixture clears it after each test. Two rules run
 * through the tests: listing, deleting and lock testing do not follow links while the type queries
 * do, and a path holding a NUL byte is refused.
 */
#include "Runtime/Core/Utilities/FileUtilities.h"

#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

bool Exists(const std::string& path) {
    struct stat status;
    // lstat looks at the link itself, so a leftover link whose target is gone still counts as
    // existing; stat would report it as removed.
    return lstat(path.c_str(), &status) == 0;
}

void MakeFolder(const std::string& path) {
    // A failed ASSERT returns only from this helper: the failure is recorded, but the calling test
    // goes on.
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
}

void MakeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << link;
}

// The current directory is process-wide; every test that sets it leaves it empty.
class FileUtilities : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has ended the test body, and before m_Folder
    // is destroyed.
    void TearDown() override { ClearCurrentDirectory(); }
    TemporaryFolder m_Folder;
};

TEST_F(FileUtilities, RelativePathsJoinTheCurrentDirectory) {
    struct Case {
        const char* current;
        const char* path;
        const char* expected;
    };
    // An absolute path ignores the current directory. Joining puts exactly one slash between the
    // parts whether or not the directory ends in one, and an empty path gives the directory with
    // no slash added. With no current directory the path comes back unchanged, even if relative.
    const Case cases[] = {
        {"/data", "/abs/file", "/abs/file"}, {"/data", "rel/file", "/data/rel/file"},
        {"/data/", "file", "/data/file"},    {"/data", "", "/data"},
        {"", "rel/file", "rel/file"},        {"", "/abs", "/abs"},
    };
    for (const Case& c : cases) {
        SetCurrentDirectory(c.current);
        EXPECT_EQ(GetCurrentDirectory(), c.current);
        EXPECT_EQ(PathToAbsolutePath(c.path), c.expected) << c.current << " + " << c.path;
    }
    ClearCurrentDirectory();
    EXPECT_EQ(GetCurrentDirectory(), "");
}

TEST_F(FileUtilities, OperationsResolveThroughTheCurrentDirectory) {
    SetCurrentDirectory(m_Folder.Path());
    const char bytes[] = "payload";
    // The array holds 8 bytes with its terminator; passing 7 keeps the NUL out of the file.
    EXPECT_TRUE(WriteBytesToFile(bytes, 7, "file.bin"));
    EXPECT_EQ(ReadTestFile(m_Folder.Path("file.bin")), "payload");
    EXPECT_TRUE(IsRegularFile("file.bin"));
    EXPECT_EQ(GetFileLength("file.bin"), 7);
    EXPECT_TRUE(CreateDirectoryIfMissing("sub"));
    EXPECT_TRUE(IsDirectory(m_Folder.Path("sub")));
    std::set<std::string> entries;
    EXPECT_TRUE(CollectDirectoryEntries("sub/..", entries));
    // Entries carry the folder path just as it was passed, neither made absolute nor shortened, so
    // they can be handed back to these functions while the current directory stays the same.
    EXPECT_EQ(entries, (std::set<std::string>{"sub/../file.bin", "sub/../sub"}));
    EXPECT_TRUE(DeletePathRecursively("sub"));
    EXPECT_FALSE(Exists(m_Folder.Path("sub")));
    FILE* stream = OpenFileWithMode("file.bin", kFileRead);
    ASSERT_NE(stream, nullptr);
    // The stream belongs to the caller, who has to close it.
    fclose(stream);
}

TEST_F(FileUtilities, OpenFileWithModeRefusesUnknownModes) {
    const std::string path = m_Folder.Path("file.bin");
    WriteTestFile(path, "abc");
    for (int32_t mode : {-1, 4, 100})
        EXPECT_EQ(OpenFileWithMode(path, mode), nullptr) << mode;
    // The contents would be gone if an unknown mode had been taken for writing.
    EXPECT_EQ(ReadTestFile(path), "abc");
}

TEST_F(FileUtilities, FileLengthIsZeroForAnythingButARegularFile) {
    WriteTestFile(m_Folder.Path("hundred.bin"), std::string(100, 'x'));
    EXPECT_EQ(GetFileLength(m_Folder.Path("hundred.bin")), 100);
    // A missing file gives 0 as well, so the length alone does not tell it from an empty file.
    EXPECT_EQ(GetFileLength(m_Folder.Path("missing.bin")), 0);
    EXPECT_EQ(GetFileLength(m_Folder.Path()), 0);
}

TEST_F(FileUtilities, FileLengthSaturatesBeyondThirtyTwoBits) {
    const std::string path = m_Folder.Path("sparse.bin");
    WriteTestFile(path, "");
    // truncate extends the file without writing data. 5 GiB is 5368709120 and has to be answered
    // as INT32_MAX; simply cut to 32 bits it would be 1073741824. The next two sizes test the
    // limit itself and the last value below it, so INT32_MAX means this long or longer.
    ASSERT_EQ(truncate(path.c_str(), off_t{5} << 30), 0);
    EXPECT_EQ(GetFileLength(path), INT32_MAX);
    ASSERT_EQ(truncate(path.c_str(), off_t{INT32_MAX}), 0);
    EXPECT_EQ(GetFileLength(path), INT32_MAX);
    ASSERT_EQ(truncate(path.c_str(), off_t{INT32_MAX} - 1), 0);
    EXPECT_EQ(GetFileLength(path), INT32_MAX - 1);
}

TEST_F(FileUtilities, ReadsWholeFilesIncludingNulBytes) {
    // The length is given because the literal contains a NUL, at which the string would otherwise
    // end after "a".
    const std::string contents("a\0b\xff\n", 5);
    WriteTestFile(m_Folder.Path("data.bin"), contents);
    WriteTestFile(m_Folder.Path("empty.bin"), "");
    // Old contents have to be replaced, not appended to; the empty file below checks the same with
    // nothing to read.
    std::string text = "stale";
    EXPECT_TRUE(ReadFileToString(text, m_Folder.Path("data.bin")));
    EXPECT_EQ(text, contents);
    EXPECT_TRUE(ReadFileToString(text, m_Folder.Path("empty.bin")));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(ReadFileToString(text, m_Folder.Path("missing.bin")));
}

// A directory opens for reading and its end may lie at the largest offset, so taking that as a
// length would try to allocate it.
TEST_F(FileUtilities, RefusesToReadADirectoryAsAFile) {
    std::string text;
    EXPECT_FALSE(ReadFileToString(text, m_Folder.Path()));
    EXPECT_EQ(text, "");
}

TEST_F(FileUtilities, ReadsTheStartOfAFileOnlyWhenItIsLongEnough) {
    WriteTestFile(m_Folder.Path("header.bin"), "HEAD1234");
    SetCurrentDirectory(m_Folder.Path());
    struct Case {
        const char* path;
        size_t length;
        bool read;
        const char* buffer;
    };
    // Reading is all or nothing: 9 bytes from the 8 byte file fail and leave the buffer untouched,
    // while 4 bytes change only the first four dashes. A length of 0 succeeds on an existing file.
    const Case cases[] = {
        {"header.bin", 4, true, "HEAD----"},   {"header.bin", 8, true, "HEAD1234"},
        {"header.bin", 0, true, "--------"},   {"header.bin", 9, false, "--------"},
        {"missing.bin", 1, false, "--------"}, {".", 1, false, "--------"},
    };
    for (const Case& c : cases) {
        // Eight dashes and a terminator; no successful case reads more than 8 bytes, so the
        // terminator survives for the string comparison.
        char buffer[9] = "--------";
        EXPECT_EQ(ReadFromFile(c.path, buffer, c.length), c.read) << c.path << " " << c.length;
        EXPECT_STREQ(buffer, c.buffer) << c.path << " " << c.length;
    }
}

TEST_F(FileUtilities, WriteBytesCreatesAndTruncates) {
    const std::string path = m_Folder.Path("out.bin");
    EXPECT_TRUE(WriteBytesToFile("long contents", 13, path));
    // Without truncation the file would now hold "shortcontents".
    EXPECT_TRUE(WriteBytesToFile("short", 5, path));
    EXPECT_EQ(ReadTestFile(path), "short");
    // A null pointer is accepted along with length 0 and leaves an empty file.
    EXPECT_TRUE(WriteBytesToFile(nullptr, 0, path));
    EXPECT_EQ(ReadTestFile(path), "");
}

TEST_F(FileUtilities, WriteBytesFailsWhenTheDataDoesNotArrive) {
    ConsoleCapture console;
    const std::string unreachable = m_Folder.Path("missing/out.bin");
    EXPECT_FALSE(WriteBytesToFile("x", 1, unreachable));
    // This open succeeds and the byte is only buffered, so the failure appears at the close, whose
    // result has to reach the caller.
    EXPECT_FALSE(WriteBytesToFile("x", 1, "/dev/full"));
    EXPECT_EQ(console.GetText(), EngineErrorText("Failed to open file at path: " + unreachable, 294) +
                                     EngineErrorText("Closing file /dev/full", 313));
}

TEST_F(FileUtilities, PrivateFilesReplaceTheOldOneWholeAndLeaveNoTemporaryBehind) {
    const std::string path = m_Folder.Path("slot");
    WriteTestFile(path, "old contents anyone could read");
    // Sets the old mode whatever the umask, so the 0600 found below cannot have been there before.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_TRUE(WritePrivateFileAtomically("new", 3, path));
    EXPECT_EQ(ReadTestFile(path), "new");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A write that fails is included, so that the listing below covers both outcomes.
    EXPECT_FALSE(WritePrivateFileAtomically("x", 1, m_Folder.Path("missing/slot")));
    std::vector<DirectoryEntry> entries;
    // ListDirectory is used because CollectDirectoryEntries leaves out hidden and temporary names,
    // the very ones a leftover could have.
    ASSERT_TRUE(ListDirectory(m_Folder.Path(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "slot");
}

// The rename reaches the disk only with its folder's entries, so the folder is opened to be synced
// once the file is in place.
TEST_F(FileUtilities, PrivateFilesSyncTheirFolderAfterTheRename) {
    // Non-blocking, so the read loop ends when the queue is empty instead of waiting for more
    // events.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, m_Folder.Path().c_str(), IN_OPEN | IN_MOVED_TO), 0);
    ASSERT_TRUE(WritePrivateFileAtomically("new", 3, m_Folder.Path("slot")));
    std::vector<std::string> events;
    // Events are read in place through a cast, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Opening a file inside the folder also raises IN_OPEN, but with a name, so len is
            // above 0. An event for the watched folder itself has no name, which is how it is
            // recognised.
            if (event->mask & IN_MOVED_TO)
                events.push_back("renamed");
            else if ((event->mask & IN_OPEN) && (event->mask & IN_ISDIR) && event->len == 0)
                events.push_back("folder opened");
            // Records vary in size: len counts the name with its padding and has to be added to
            // reach the next one.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    // Events are queued in the order they happened. A folder opened before the rename would add an
    // entry in front, and a missing sync would leave only "renamed".
    EXPECT_EQ(events, (std::vector<std::string>{"renamed", "folder opened"}));
}

TEST_F(FileUtilities, PathTypesFollowLinks) {
    WriteTestFile(m_Folder.Path("file"), "x");
    MakeFolder(m_Folder.Path("folder"));
    MakeLink(m_Folder.Path("folder"), m_Folder.Path("folderLink"));
    MakeLink(m_Folder.Path("missing"), m_Folder.Path("danglingLink"));
    struct Case {
        const char* name;
        bool regular;
        bool directory;
    };
    // The dangling link leads nowhere and answers like a missing path, false to both questions.
    const Case cases[] = {
        {"file", true, false},          {"folder", false, true},   {"folderLink", false, true},
        {"danglingLink", false, false}, {"missing", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRegularFile(m_Folder.Path(c.name)), c.regular) << c.name;
        EXPECT_EQ(IsDirectory(m_Folder.Path(c.name)), c.directory) << c.name;
    }
}

TEST_F(FileUtilities, CreatesOneMissingDirectory) {
    const std::string folder = m_Folder.Path("new");
    EXPECT_TRUE(CreateDirectoryIfMissing(folder));
    EXPECT_TRUE(IsDirectory(folder));
    // A directory already there counts as success, so callers need not check first.
    EXPECT_TRUE(CreateDirectoryIfMissing(folder));

    // Only the last part of a path is created; a missing parent is a failure and is not made on
    // the way.
    EXPECT_FALSE(CreateDirectoryIfMissing(m_Folder.Path("absent/child")));
    EXPECT_FALSE(Exists(m_Folder.Path("absent")));

    const std::string file = m_Folder.Path("file");
    WriteTestFile(file, "keep");
    // Something of that name exists but is not a directory, so the answer is false and the file
    // stays as it was.
    EXPECT_FALSE(CreateDirectoryIfMissing(file));
    EXPECT_EQ(ReadTestFile(file), "keep");
}

TEST_F(FileUtilities, ListsEntriesExceptHiddenBackupAndTemporaryNames) {
    const std::string dir = m_Folder.Path("list");
    MakeFolder(dir);
    // Skipped names stand beside near misses that must be kept: "CVS" goes but "cvs.txt" stays,
    // "c.TMP" goes but "x.tmpl" and plain "tmp" stay. The upper case ending shows that ".tmp" is
    // not matched by lower case alone.
    for (const char* name : {"a.txt", ".hidden", "CVS", "b~", "c.TMP", "cvs.txt", "x.tmpl", "tmp"})
        WriteTestFile(dir + "/" + name, "");
    MakeFolder(dir + "/sub");
    // Absent from the expected set, since only the folder's direct entries are collected.
    WriteTestFile(dir + "/sub/inner.txt", "");

    std::set<std::string> entries = {dir + "/a.txt"};
    EXPECT_TRUE(CollectDirectoryEntries(dir, entries));
    const std::set<std::string> expected = {dir + "/a.txt", dir + "/cvs.txt", dir + "/sub", dir + "/tmp",
                                            dir + "/x.tmpl"};
    EXPECT_EQ(entries, expected);

    std::set<std::string> none;
    EXPECT_FALSE(CollectDirectoryEntries(m_Folder.Path("missing"), none));
    EXPECT_TRUE(none.empty());
}

// Listed as name, kind and size, sorted by name since directory order is the file system's.
std::string DescribeListing(std::vector<DirectoryEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    std::string text;
    for (const DirectoryEntry& entry : entries) {
        const char* kind = entry.kind == DirectoryEntry::kRegularFile ? "file"
                           : entry.kind == DirectoryEntry::kDirectory ? "dir"
                                                                      : "other";
        text += entry.name + ":" + kind + ":" + std::to_string(entry.size) + " ";
    }
    return text;
}

TEST_F(FileUtilities, ListsEveryEntryAsItIsWithoutFollowingLinks) {
    const std::string dir = m_Folder.Path("tree");
    MakeFolder(dir);
    WriteTestFile(dir + "/.hidden", "12");
    WriteTestFile(dir + "/a~", "abc");
    // 1000 bytes, so a size taken from the link's target would stand out against the expected 0.
    WriteTestFile(m_Folder.Path("outside"), std::string(1000, 'x'));
    MakeFolder(dir + "/sub");
    WriteTestFile(dir + "/sub/inner", "not listed");
    MakeLink(m_Folder.Path("outside"), dir + "/to-file");
    MakeLink(dir, dir + "/to-dir");

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(dir, entries));
    // Hidden and backup names appear here, unlike in CollectDirectoryEntries. Links are "other"
    // whatever they lead to, and everything but a regular file has size 0.
    EXPECT_EQ(DescribeListing(entries), ".hidden:file:2 a~:file:3 sub:dir:0 to-dir:other:0 to-file:other:0 ");

    SetCurrentDirectory(m_Folder.Path());
    std::vector<DirectoryEntry> relative;
    EXPECT_TRUE(ListDirectory("tree/sub/", relative)) << "relative to the current directory";
    EXPECT_EQ(DescribeListing(relative), "inner:file:10 ");
}

TEST_F(FileUtilities, ListsNothingButADirectory) {
    WriteTestFile(m_Folder.Path("file"), "x");
    MakeFolder(m_Folder.Path("real"));
    WriteTestFile(m_Folder.Path("real/inside"), "x");
    MakeLink(m_Folder.Path("real"), m_Folder.Path("link"));
    MakeFolder(m_Folder.Path("empty"));
    // A system call would stop at the NUL and see only the folder "real", which can be listed; the
    // refusal has to come from looking at the whole string.
    const std::string cut = m_Folder.Path("real") + std::string(1, '\0') + "x";
    for (const std::string& path : {m_Folder.Path("file"), m_Folder.Path("missing"), m_Folder.Path("link"),
                                    m_Folder.Path("link") + "/", cut}) {
        std::vector<DirectoryEntry> entries;
        EXPECT_FALSE(ListDirectory(path, entries)) << path;
        EXPECT_TRUE(entries.empty()) << path;
    }
    std::vector<DirectoryEntry> entries;
    // An empty folder succeeds with no entries, so only the return value tells it from a failure.
    EXPECT_TRUE(ListDirectory(m_Folder.Path("empty"), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileUtilities, DeletesFilesAndWholeTrees) {
    EXPECT_FALSE(DeletePathRecursively(m_Folder.Path("missing")));

    const std::string file = m_Folder.Path("single");
    WriteTestFile(file, "x");
    EXPECT_TRUE(DeletePathRecursively(file));
    EXPECT_FALSE(Exists(file));

    const std::string tree = m_Folder.Path("tree");
    MakeFolder(tree);
    MakeFolder(tree + "/a");
    MakeFolder(tree + "/a/b");
    MakeFolder(tree + "/empty");
    WriteTestFile(tree + "/top", "1");
    // A folder can be removed only once it is empty, so overlooking a hidden file would make the
    // whole deletion fail.
    WriteTestFile(tree + "/.hidden", "2");
    WriteTestFile(tree + "/a/b/deep", "3");
    EXPECT_TRUE(DeletePathRecursively(tree + "/"));
    EXPECT_FALSE(Exists(tree));
}

TEST_F(FileUtilities, DeletionRemovesLinksWithoutEnteringThem) {
    const std::string outside = m_Folder.Path("outside");
    MakeFolder(outside);
    MakeFolder(outside + "/inner");
    WriteTestFile(outside + "/precious", "keep");
    WriteTestFile(outside + "/inner/precious", "keep");

    const std::string tree = m_Folder.Path("tree");
    MakeFolder(tree);
    MakeFolder(tree + "/sub");
    // One link to a folder and one to a file: entering the first or following the second would
    // destroy the "precious" files checked at the end.
    MakeLink(outside, tree + "/sub/toOutside");
    MakeLink(outside + "/precious", tree + "/toFile");
    EXPECT_TRUE(DeletePathRecursively(tree));
    EXPECT_FALSE(Exists(tree));

    // Named directly, with or without a trailing slash, the link goes and its target stays.
    const std::string link = m_Folder.Path("link");
    MakeLink(outside, link);
    // With the slash kept, the system would resolve the path to the folder behind the link.
    EXPECT_TRUE(DeletePathRecursively(link + "/"));
    EXPECT_FALSE(Exists(link));

    EXPECT_EQ(ReadTestFile(outside + "/precious"), "keep");
    EXPECT_EQ(ReadTestFile(outside + "/inner/precious"), "keep");
}

TEST_F(FileUtilities, RenamesWithoutResolvingPaths) {
    const std::string from = m_Folder.Path("from");
    const std::string to = m_Folder.Path("to");
    WriteTestFile(from, "x");
    SetCurrentDirectory("/nonexistent");
    EXPECT_TRUE(RenamePath(from, to));
    EXPECT_EQ(ReadTestFile(to), "x");
    // The source has gone after the first rename, so the second has nothing to move.
    EXPECT_FALSE(RenamePath(from, to));
}

TEST_F(FileUtilities, RefusesPathsThatANulByteWouldCutShort) {
    const std::string victim = m_Folder.Path("victim");
    WriteTestFile(victim, "keep");
    // Cut at the NUL, this path names the victim itself, so deleting, writing or renaming would
    // hit the wrong file.
    const std::string cut = victim + std::string(1, '\0') + "/other";
    ConsoleCapture console;
    EXPECT_FALSE(DeletePathRecursively(cut));
    EXPECT_FALSE(WriteBytesToFile("x", 1, cut));
    EXPECT_FALSE(RenamePath(cut, m_Folder.Path("moved")));
    EXPECT_FALSE(IsRegularFile(cut));
    // The victim is 4 bytes long, so a shortened path would give 4 here.
    EXPECT_EQ(GetFileLength(cut), 0);
    char byte = 0;
    EXPECT_FALSE(ReadFromFile(cut, &byte, 1));
    EXPECT_EQ(ReadTestFile(victim), "keep");
}

TEST_F(FileUtilities, LockTestSeesLocksHeldElsewhere) {
    const std::string dir = m_Folder.Path("cache");
    MakeFolder(dir);
    MakeFolder(dir + "/sub");
    const std::string file = dir + "/sub/bundle";
    WriteTestFile(file, "x");
    EXPECT_FALSE(IsFileLocked(file));
    // Asking about a folder covers the files below it, here one level further down.
    EXPECT_FALSE(IsFileLocked(dir));
    EXPECT_FALSE(IsFileLocked(m_Folder.Path("missing")));

    // A shared lock has to count as locked too, not just an exclusive one.
    for (int operation : {LOCK_EX, LOCK_SH}) {
        // flock locks belong to the open file description, so a separate open in the same process
        // can play the other holder.
        const int holder = open(file.c_str(), O_RDONLY);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(flock(holder, operation), 0);
        EXPECT_TRUE(IsFileLocked(file)) << operation;
        EXPECT_TRUE(IsFileLocked(dir)) << operation;
        // Closing the only descriptor releases the lock; if it stayed held, the next round's flock
        // would wait.
        close(holder);
    }
    EXPECT_FALSE(IsFileLocked(dir));
}

// Two links back to the folder would otherwise double the work at every level.
TEST_F(FileUtilities, LockTestDoesNotFollowLinks) {
    const std::string dir = m_Folder.Path("cache");
    MakeFolder(dir);
    MakeLink(dir, dir + "/loopA");
    // "." is resolved from the link's own folder, so this leads back to it just as the absolute
    // link does.
    MakeLink(".", dir + "/loopB");
    const std::string outside = m_Folder.Path("outside");
    WriteTestFile(outside, "x");
    MakeLink(outside, dir + "/toFile");
    const int holder = open(outside.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    // The locked file is reachable only through toFile, so true would mean that a link had been
    // followed.
    EXPECT_FALSE(IsFileLocked(dir));
    close(holder);
}

} // namespace
} // namespace Orvex
