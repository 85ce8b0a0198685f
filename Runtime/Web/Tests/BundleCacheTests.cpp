/*
 * Exercises the disk cache of downloaded bundles on real folders: entry naming, info files, the
 * start-up scan, eviction, cleaning and temporary download folders. Most tests first write entry
 * folders by hand and then restart the cache, because the scan at its start is what brings them
 * into its list. File locks stand for downloads in progress, and the tests check that locked
 * folders survive. Time comes from the cache's own clock, so entries are dated relative to it.
 */
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Loading/AssetBundleCacheWorker.h"
#include "Runtime/Web/CacheFolders.h"
#include "Runtime/Web/CacheInfoFiles.h"
#include "Runtime/Web/Tests/WebCacheTestHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace Orvex {
namespace {

class BundleCacheTest : public WebCacheTest {
protected:
    // An entry folder with one file of the given size and an info file last used at the time.
    // Times are seconds before now, so the scan keeps the entry.
    std::string MakeRecentEntry(const std::string& name, size_t size, int32_t secondsAgo) {
        return MakeEntry(name, size, GetCacheTimeNow() - secondsAgo);
    }
    // Takes an absolute time, unlike MakeRecentEntry, so a test can also ask for an expired entry
    // or for the time 0. The entry is on disk only; a cache that is already running has not
    // counted it.
    std::string MakeEntry(const std::string& name, size_t size, int32_t lastUsed) {
        const std::string folder = SharedFolder() + "/" + name;
        std::filesystem::create_directories(folder);
        WriteTestFile(folder + "/data", std::string(size, 'd'));
        EXPECT_GT(WriteEntryInfo(folder, {"data"}, lastUsed), 0u);
        return folder;
    }
};

TEST_F(BundleCacheTest, NamesEntryFoldersByTheUrlsFileNameAndVersion) {
    EXPECT_EQ(BundleCache::GetFolderName("http://h/p/a.bin?x=1", 5),
              "711eba5bb5090c2c7e0a093f8e3504eb134a4ab6");
    EXPECT_EQ(BundleCache::GetFolderName("http://h/p/a.bin?x=1", 0),
              "bcdbc15843456fcf2c72741d7d67cd46e8349c9a");
    // Host, directories and query take no part in the name: both addresses end in a.bin and ask
    // for version 5, so they share one folder. Version 0 of the same file gets another.
    EXPECT_EQ(BundleCache::GetFolderName("https://other/q/r/a.bin", 5),
              "711eba5bb5090c2c7e0a093f8e3504eb134a4ab6");
    EXPECT_EQ(Cache().GetEntryPath("x", false), SharedFolder() + "/x");
    EXPECT_EQ(Cache().GetEntryPath("", false), SharedFolder());
}

TEST_F(BundleCacheTest, ReadsEntryInfoOnlyWhenWellFormed) {
    struct Case {
        const char* text;
        bool readable;
        std::vector<std::string> names;
    };
    // The lines are a marker, the time of last use, the number of names and the names. The marker
    // must be negative: -1 and -7 pass, 0 and 2 do not. Names beyond the count are ignored, too
    // few make the record unreadable, and blank lines are skipped.
    const Case cases[] = {
        {"-1\n1700000000\n3\na\nb\nc\n", true, {"a", "b", "c"}},
        {"-7\n1700000000\n3\na\nb\nc\nd\n", true, {"a", "b", "c"}},
        {"-1\n1700000000\n3\na\nb\n", false, {}},
        {"0\n1700000000\n1\na\n", false, {}},
        {"2\n1700000000\n1\na\n", false, {}},
        {"-1\n1700000000\n", false, {}},
        {"-1\n\n\n1700000000\n\n1\n\na\n", true, {"a"}},
    };
    const std::string folder = SharedFolder() + "/e";
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        WriteTestFile(folder + "/__info", c.text);
        std::vector<std::string> names;
        int32_t time = 0;
        EXPECT_EQ(ReadEntryInfo(folder, &time, &names), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(names, c.names) << c.text;
            EXPECT_EQ(time, 1700000000) << c.text;
        }
    }
}

TEST_F(BundleCacheTest, AnInfoWriteCutShortLeavesTheOldInfo) {
    const std::string folder = MakeRecentEntry("e", 4, 10);
    // A file size limit under the text's length cuts the write short, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit cut = old;
    // Only the soft limit goes down, so the old value can be put back without privileges. With
    // SIGXFSZ ignored, a write past 8 bytes fails with an error instead of ending the process.
    cut.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &cut);
    const uint32_t written = WriteEntryInfo(folder, {"data", "more"}, GetCacheTimeNow());
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output themselves.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(written, 0u);
    std::vector<std::string> names;
    // The earlier record, with its single name, must still be readable in full, so a failed write
    // may not have touched it.
    EXPECT_TRUE(ReadEntryInfo(folder, nullptr, &names));
    EXPECT_EQ(names, std::vector<std::string>{"data"});
}

TEST_F(BundleCacheTest, VersionIsCachedWhenItsEntryInfoListsItsFiles) {
    const std::string url = "http://h/p/a.bin";
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url, 5));
    // No restart comes between writing the entry and asking again, so the answer must take in a
    // folder that appeared after the first question.
    MakeEntry(BundleCache::GetFolderName(url, 5), 10, GetCacheTimeNow());
    EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 5));
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url, 6));
}

TEST_F(BundleCacheTest, ScanCountsEntriesAndDeletesExpiredOnes) {
    const int32_t now = GetCacheTimeNow();
    // One entry is 10 seconds past the period and the next has 1000 seconds left, enough for a
    // slow run. The time 0 is far older than both, yet such an entry does not expire.
    const std::string expired = MakeEntry("expired", 100, now - BundleCache::kExpirationPeriod - 10);
    const std::string recent = MakeEntry("recent", 200, now - BundleCache::kExpirationPeriod + 1000);
    const std::string never = MakeEntry("never", 300, 0);
    const std::string unreadable = MakeEntry("unreadable", 400, now);
    WriteTestFile(unreadable + "/__info", "5\n");
    RestartCache(BundleCache::kUnlimited);

    EXPECT_FALSE(IsDirectory(expired));
    EXPECT_TRUE(IsDirectory(recent));
    EXPECT_TRUE(IsDirectory(never));
    // The 2 is the length of the "5\n" written over the third info file. An entry with an
    // unreadable record is kept, and its bytes count.
    const uint64_t infoSizes = GetFileLength(recent + "/__info") + GetFileLength(never + "/__info") + 2;
    EXPECT_EQ(Cache().GetUsedBytes(), 200 + 300 + 400 + infoSizes);
    std::vector<std::string> order;
    for (const CachedBundleEntry& entry : Cache().GetEntries())
        order.push_back(GetLastPathNameComponent(entry.path));
    // Least recently used comes first. The unreadable entry sorts before "recent" although it was
    // made with the later time, since that time was lost with its record.
    EXPECT_EQ(order, (std::vector<std::string>{"never", "unreadable", "recent"}));
    // The scan's end records the oldest entry's time in the cache's own info file.
    int32_t oldest = -1;
    int32_t expiration = 0;
    ASSERT_TRUE(ReadCacheInfo(SharedFolder(), &expiration, &oldest));
    EXPECT_EQ(oldest, 0);
    // The scan reads the clock after this test did, so its expiration can be later than the one
    // computed from now, but not earlier.
    EXPECT_GE(expiration, now + BundleCache::kExpirationPeriod);
}

TEST_F(BundleCacheTest, EvictionTakesTheOldestUnlockedEntriesFirst) {
    const std::string locked = MakeRecentEntry("locked", 1000, 300);
    const std::string older = MakeRecentEntry("older", 1000, 200);
    const std::string newer = MakeRecentEntry("newer", 1000, 100);
    RestartCache(4000);
    File download;
    ASSERT_TRUE(download.Open(locked + "/data", kFileRead, 0));
    ASSERT_TRUE(download.LockExclusive());

    // Of 4000 bytes, 1500 must be free, so 2500 may stay in use. The three entries hold 3000 plus
    // their info files; the oldest is locked and passed over, and deleting the next oldest is
    // enough.
    EXPECT_TRUE(Cache().FreeSpace(1500));
    EXPECT_TRUE(IsDirectory(locked));
    EXPECT_FALSE(IsDirectory(older));
    EXPECT_TRUE(IsDirectory(newer));
    // The locked entry alone holds more than may be freed.
    EXPECT_FALSE(Cache().FreeSpace(3500));
    EXPECT_TRUE(IsDirectory(locked));
    EXPECT_FALSE(IsDirectory(newer));
}

TEST_F(BundleCacheTest, DefaultMaximumNeverEvicts) {
    const std::string entry = MakeRecentEntry("entry", 1000, 100);
    RestartCache(BundleCache::kUnlimited);
    // Asks for 1 TiB: without a maximum the request succeeds at once and costs no entry.
    EXPECT_TRUE(Cache().FreeSpace(uint64_t(1) << 40));
    EXPECT_TRUE(IsDirectory(entry));
}

TEST_F(BundleCacheTest, TouchedEntryBecomesTheYoungest) {
    const std::string first = MakeRecentEntry("first", 10, 200);
    MakeRecentEntry("second", 10, 100);
    RestartCache(BundleCache::kUnlimited);
    Cache().TouchEntry(first, GetCacheTimeNow());
    // A path that is not in the list is ignored; the size check below shows that no entry was
    // added for it.
    Cache().TouchEntry(SharedFolder() + "/unknown", 50);
    const std::vector<CachedBundleEntry> entries = Cache().GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].path, first);
    EXPECT_GE(entries[1].lastUsed, GetCacheTimeNow() - 1);
}

TEST_F(BundleCacheTest, CleanDeletesNothingWhileAFileIsLocked) {
    const std::string entry = MakeRecentEntry("entry", 10, 100);
    RestartCache(BundleCache::kUnlimited);
    {
        // The inner scope ends the lock: the file closes with it, and the same Clean call then
        // succeeds.
        File download;
        ASSERT_TRUE(download.Open(entry + "/data", kFileRead, 0));
        ASSERT_TRUE(download.LockExclusive());
        EXPECT_FALSE(Cache().Clean());
        EXPECT_TRUE(IsDirectory(entry));
    }
    EXPECT_TRUE(Cache().Clean());
    // A successful clean removes the cache's folder itself, not just the entries in it.
    EXPECT_FALSE(IsDirectory(SharedFolder()));
    EXPECT_EQ(Cache().GetUsedBytes(), 0u);
}

TEST_F(BundleCacheTest, EngineShutdownStopsTheScanThroughTheCacheWorkerStop) {
    // So many entries give the scan enough work for the stop to reach it before its end, which the
    // count below 300 then proves.
    for (int i = 0; i < 300; ++i)
        MakeRecentEntry("entry" + std::to_string(i), 10, 100);
    GetCachingManager().SetCurrentCache("Shared", BundleCache::kUnlimited);
    ASSERT_NE(FindModuleInterface<AssetBundleCacheWorker>(), nullptr);
    StopAssetBundleCacheWorker();
    // Stopped and joined: the scan has ended, counting what it reached.
    EXPECT_TRUE(Cache().IsReady());
    EXPECT_LT(Cache().GetEntries().size(), 300u);
}

TEST_F(BundleCacheTest, StartUpRemovesAbandonedDownloadsOnly) {
    const std::string dead = GetTempDownloadFolder();
    const std::string running = GetTempDownloadFolder();
    ASSERT_FALSE(dead.empty());
    EXPECT_EQ(GetLastPathNameComponent(dead).size(), 32u);
    EXPECT_EQ(DeleteLastPathNameComponent(dead), CacheRoot() + "/Temp");
    WriteTestFile(dead + "/__lock", "");
    WriteTestFile(running + "/__lock", "");
    File lock;
    // Both folders contain a lock file, so its presence decides nothing; a held lock marks a
    // running download. It is held by this same process, so the clean-up must also respect locks
    // of its own process.
    ASSERT_TRUE(lock.Open(running + "/__lock", kFileWrite, 0));
    ASSERT_TRUE(lock.LockExclusive());
    CleanTempFolders();
    EXPECT_FALSE(IsDirectory(dead));
    EXPECT_TRUE(IsDirectory(running));
}

TEST_F(BundleCacheTest, CreatesDirectoriesWithTheirParents) {
    const std::string base = CacheRoot() + "/made";
    EXPECT_TRUE(CreateDirectoryRecursive(base + "/a/b/c"));
    EXPECT_TRUE(IsDirectory(base + "/a/b/c"));
    // An existing directory counts as success, so callers need not test for it first. A regular
    // file at the path, or in place of a parent, is a failure.
    EXPECT_TRUE(CreateDirectoryRecursive(base + "/a/b/c"));
    WriteTestFile(base + "/file", "x");
    EXPECT_FALSE(CreateDirectoryRecursive(base + "/file"));
    EXPECT_FALSE(CreateDirectoryRecursive(base + "/file/below"));
    EXPECT_FALSE(CreateDirectoryRecursive("relative-without-parent"));
}

} // namespace
} // namespace Orvex
