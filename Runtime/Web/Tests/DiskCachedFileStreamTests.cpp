/*
 * Runs whole downloads through the two file streams that write to the disk cache, one for LZMA
 * bodies and one for raw ones. A container is built in memory, its header is cut off and the body
 * is written to the stream, which unpacks it into a temporary folder. Finish turns that folder
 * into the cache entry for the URL and version, while Abort removes it. The tests look at the
 * folders on disk as well as at the stream's error.
 */
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Web/CacheInfoFiles.h"
#include "Runtime/Web/CompressedFileStreamDiskCache.h"
#include "Runtime/Web/Tests/WebCacheTestHome.h"
#include "Runtime/Web/Tests/WebTestContainers.h"
#include "Runtime/Web/UncompressedFileStreamDiskCache.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Orvex {
namespace {

using TestFiles = std::vector<std::pair<std::string, std::string>>;

const char* const kUrl = "http://assets.test/bundles/cars.bundle?build=7";

// Only the raw stream is told its size; a compressed body carries it in the LZMA header, so
// rawBodySize is unused then. The default version matches that of EntryFolder.
std::unique_ptr<FileStream> MakeDiskStream(bool compressed, uint64_t rawBodySize, int32_t version = 3) {
    if (compressed)
        return std::make_unique<CompressedFileStreamDiskCache>(kUrl, version);
    auto raw = std::make_unique<UncompressedFileStreamDiskCache>(kUrl, version);
    raw->SetExpectedSize(rawBodySize);
    return raw;
}

// Needs a whole, well-formed container, because the cut is made at the header size that Parse
// found.
std::string BodyOf(const std::string& container) {
    WebContainerHeader header;
    header.Parse(AsBytes(container), AsBytes(container) + container.size());
    return container.substr(header.headerSize);
}

class DiskCachedFileStreamTest : public WebCacheTest {
protected:
    std::string EntryFolder(int32_t version = 3) {
        return SharedFolder() + "/" + BundleCache::GetFolderName(kUrl, version);
    }
    // The order is whatever the file system gives, so the tests index the result only where a
    // single folder is expected.
    std::vector<std::string> TempFolders() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(CacheRoot() + "/Temp"))
            names.push_back(entry.path().string());
        return names;
    }
};

TEST_F(DiskCachedFileStreamTest, FinishedDownloadBecomesTheCacheEntryForItsUrlAndVersion) {
    const TestFiles files = MakeTestFiles({300000, 0, 5, 700000}, 11);
    for (bool compressed : {true, false}) {
        const std::string data = MakeWriter(files).BuildBodyData();
        const std::string body = BodyOf(MakeWriter(files).Write(compressed));
        std::unique_ptr<FileStream> stream = MakeDiskStream(compressed, data.size());
        // The download holds its folder's lock, so a start-up clean-up or eviction leaves it alone.
        ASSERT_EQ(TempFolders().size(), 1u);
        EXPECT_TRUE(IsFileLocked(TempFolders()[0]));

        for (const std::string& piece : RandomPieces(body, 200000, compressed ? 5 : 6))
            stream->Write(AsBytes(piece), piece.size());
        // Capturing starts after the writes, so the text compared below is what Finish alone
        // prints.
        ConsoleCapture console;
        stream->Finish();
        ASSERT_EQ(stream->GetError(), "") << compressed;
        EXPECT_EQ(console.GetText(), std::string(kUrl) + " cached to " + EntryFolder() + "\n");

        // Comparing inside EXPECT_TRUE keeps hundreds of kilobytes of file content out of a
        // failure message.
        for (const auto& file : files)
            EXPECT_TRUE(ReadTestFile(EntryFolder() + "/" + file.first) == file.second) << file.first;
        std::vector<std::string> names;
        EXPECT_TRUE(ReadEntryInfo(EntryFolder(), nullptr, &names));
        EXPECT_EQ(names,
                  (std::vector<std::string>{"file0.asset", "file1.asset", "file2.asset", "file3.asset"}));
        // The lock file belongs to the download and must not end up among the entry's files.
        EXPECT_FALSE(IsRegularFile(EntryFolder() + "/__lock"));
        EXPECT_TRUE(TempFolders().empty());
        EXPECT_TRUE(GetCachingManager().IsVersionCached(kUrl, 3));
        // The second download replaces the first: one entry, counted once.
        ASSERT_EQ(Cache().GetEntries().size(), 1u);
        // The files add up to 300000 + 0 + 5 + 700000 = 1000005 bytes; the info file is the only
        // other thing counted.
        EXPECT_EQ(Cache().GetEntries()[0].size, 1000005 + GetFileLength(EntryFolder() + "/__info"));
        EXPECT_EQ(Cache().GetUsedBytes(), Cache().GetEntries()[0].size);
    }
}

TEST_F(DiskCachedFileStreamTest, DirectoryThatCannotBecomeFilesIsRefused) {
    const uint32_t body = 64;
    struct Case {
        const char* what;
        std::vector<DirectoryEntryBytes> entries;
    };
    // Each entry is a name, an offset and a size. "__info" and "__lock" would collide with the
    // cache's own files, and a line break would split a name in the info file, which has one per
    // line. The last case ends at 40 + 64 = 104, beyond the 64 bytes of the body.
    const Case cases[] = {
        {"empty name", {{"", 40, 4}}},
        {"path separator", {{"../x", 40, 4}}},
        {"current folder", {{".", 40, 4}}},
        {"parent folder", {{"..", 40, 4}}},
        {"entry info", {{"__info", 40, 4}}},
        {"download lock", {{"__lock", 40, 4}}},
        {"line break", {{"a\nb", 40, 4}}},
        {"out of data order", {{"b", 50, 4}, {"a", 40, 4}}},
        {"overlapping", {{"a", 40, 8}, {"b", 44, 4}}},
        {"past the body", {{"a", 40, body}}},
    };
    for (const Case& c : cases) {
        std::string bytes = DirectoryBytes(c.entries);
        // Padding to the announced 64 bytes makes the body complete, so a refusal comes from the
        // entry and not from missing data.
        bytes.resize(body, 'x');
        std::unique_ptr<FileStream> stream = MakeDiskStream(false, body);
        stream->Write(AsBytes(bytes), bytes.size());
        EXPECT_EQ(stream->GetError(), "Invalid Orvex Web File (Can't read Directory).") << c.what;
    }
    // From a folder directly under Temp, "../x" would have landed here.
    EXPECT_FALSE(IsRegularFile(CacheRoot() + "/Temp/x"));
}

TEST_F(DiskCachedFileStreamTest, AbortRemovesAnOlderCachedCopyAndTheTemporaryFolder) {
    const TestFiles files = MakeTestFiles({1000}, 12);
    const std::string body = BodyOf(MakeWriter(files).Write(true));
    {
        std::unique_ptr<FileStream> first = MakeDiskStream(true, 0);
        first->Write(AsBytes(body), body.size());
        first->Finish();
    }
    ASSERT_TRUE(IsDirectory(EntryFolder()));
    {
        std::unique_ptr<FileStream> second = MakeDiskStream(true, 0);
        // Half the body leaves the stream in the middle of its download, with its temporary folder
        // still in place.
        second->Write(AsBytes(body), body.size() / 2);
        second->Abort();
        EXPECT_EQ(second->GetError(), "");
    }
    // The older copy goes too, although the second download never finished. Aborting is not an
    // error in itself, so the stream's error stays empty.
    EXPECT_FALSE(IsDirectory(EntryFolder()));
    EXPECT_TRUE(TempFolders().empty());
}

TEST_F(DiskCachedFileStreamTest, BodyLargerThanTheCacheCanHoldIsNotWritten) {
    RestartCache(100);
    const TestFiles files = MakeTestFiles({1000}, 13);
    const std::string data = MakeWriter(files).BuildBodyData();
    for (bool compressed : {true, false}) {
        const std::string body = BodyOf(MakeWriter(files).Write(compressed));
        std::unique_ptr<FileStream> stream = MakeDiskStream(compressed, data.size());
        stream->Write(AsBytes(body), body.size());
        // The refusal comes from Write, before Finish: both kinds of stream know the full size
        // early enough to create no file.
        EXPECT_EQ(stream->GetError(), "Not enough space in cache to write file.") << compressed;
        EXPECT_FALSE(IsRegularFile(TempFolders()[0] + "/file0.asset"));
    }
}

} // namespace
} // namespace Orvex
