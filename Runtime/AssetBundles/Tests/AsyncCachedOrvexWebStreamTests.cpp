/*
 * Opens bundles from the disk cache and checks the result, the error text and the state of the
 * cache entry afterwards. A test usually places a container in the cache, may change the entry's
 * files on disk, and then runs an opening to its end with OpenCached. Success yields the bundle's
 * instance ID, to be resolved through PPtr; the failures checked here yield an error text. Entries
 * share one URL and differ by version, and each test unloads its bundles and releases its
 * operations.
 */
#include "Runtime/AssetBundles/AsyncCachedOrvexWebStream.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/CachedBundleTest.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Web/CacheInfoFiles.h"
#include "Runtime/Web/Tests/WebTestContainers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Orvex {
namespace {

constexpr const char* kURL = "http://host/bundles/cached.orvex3d";
constexpr const char* kAlreadyLoaded =
    "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.";

using AsyncCachedOrvexWebStreamTest = CachedBundleTest;

TEST_F(AsyncCachedOrvexWebStreamTest, TheCrcIsCheckedOnlyWhenGivenAndAMismatchDeletesTheEntry) {
    AssetBundleBuilder builder("CAB-crc");
    builder.AddAsset("first", MakeText("first", "cached text"));
    // The name and byte pairs are kept because the container, the altered copy and both CRC values
    // are all derived from them.
    const auto files = builder.BuildFiles();
    ASSERT_TRUE(PlaceInCache(MakeWriter(files).Write(true), kURL, 1));
    // Bytes past the file's own end change the CRC and nothing the reader reads.
    const std::string filePath = EntryPath(kURL, 1) + "/CAB-crc";
    auto changed = files;
    changed[0].second += "tail";
    // Overwrites the cached file behind the cache's back, so the entry's data no longer has the
    // CRC of the files that were placed.
    ASSERT_TRUE(WriteBytesToFile(changed[0].second.data(), changed[0].second.size(), filePath));

    // A CRC of 0 means none was given, so the altered file opens and its asset still reads
    // correctly.
    AsyncCachedOrvexWebStream* unchecked = OpenCached(kURL, 1, 0);
    EXPECT_EQ(unchecked->GetError(), "");
    auto* bundle = PPtr<AssetBundle>::Resolve(unchecked->GetResult());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(TextOf(bundle->GetPathRange("first").first->second.assetInstanceID), "cached text");
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    // Has to come before the second opening, which would otherwise be refused because a file of
    // the same name is loaded, and the CRC mismatch would not be what is tested.
    UnloadAssetBundle(*bundle, true);
    unchecked->Release();

    // Computed from the untouched files while the disk holds the longer copy, so the message must
    // show this value first and the CRC of the changed files second.
    const uint32_t stated = ZlibCrcOfFiles(files);
    AsyncCachedOrvexWebStream* checked = OpenCached(kURL, 1, stated);
    char expected[200];
    std::snprintf(expected, sizeof(expected),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached AssetBundle",
                  stated, ZlibCrcOfFiles(changed));
    EXPECT_EQ(checked->GetError(), expected);
    EXPECT_EQ(checked->GetResult(), 0);
    // A mismatch must not look like the refusal of a bundle that is already loaded, which callers
    // can tell apart by this flag.
    EXPECT_FALSE(checked->IsAlreadyLoaded());
    EXPECT_FALSE(IsDirectory(EntryPath(kURL, 1)));
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-crc"));
    checked->Release();
}

TEST_F(AsyncCachedOrvexWebStreamTest, ASecondOpeningIsRefusedAsAlreadyLoadedAndStillTouchesTheEntry) {
    ASSERT_TRUE(PlaceInCache(TwoTextBundle("twice", AssetBundleBuilder::kBundleAtPathOne), kURL, 2));
    AsyncCachedOrvexWebStream* first = OpenCached(kURL, 2, 0);
    auto* bundle = PPtr<AssetBundle>::Resolve(first->GetResult());
    ASSERT_NE(bundle, nullptr);
    ASSERT_NE(bundle->GetCachedFiles(), nullptr);
    EXPECT_EQ(bundle->GetCachedFiles()->version, 2);
    EXPECT_EQ(bundle->GetCachedFiles()->fileNames, std::vector<std::string>{"CAB-twice"});

    // The names are read and written back unchanged so that only the last-used value differs. It
    // is set to 1000, far in the past, so a touch by the refused opening is visible as a larger
    // number.
    std::vector<std::string> names;
    ASSERT_TRUE(ReadEntryInfo(EntryPath(kURL, 2), nullptr, &names));
    ASSERT_GT(WriteEntryInfo(EntryPath(kURL, 2), names, 1000), 0u);
    AsyncCachedOrvexWebStream* second = OpenCached(kURL, 2, 0);
    EXPECT_EQ(second->GetError(), kAlreadyLoaded);
    EXPECT_TRUE(second->IsAlreadyLoaded());
    EXPECT_EQ(second->GetResult(), 0);
    int32_t lastUsed = 0;
    ASSERT_TRUE(ReadEntryInfo(EntryPath(kURL, 2), &lastUsed, nullptr));
    EXPECT_GT(lastUsed, 1000);

    // The first bundle has stayed usable through the refusal and is unloaded only here; the
    // refused operation has no bundle to clean up.
    UnloadAssetBundle(*bundle, true);
    first->Release();
    second->Release();
}

// Both layouts must yield a bundle object. The one made for files without any lists no assets, so
// its range for "second" is empty, with both ends equal.
TEST_F(AsyncCachedOrvexWebStreamTest, TheBundleObjectIsFoundBehindPreloadDataOrMadeWhenThereIsNone) {
    struct Case {
        AssetBundleBuilder::Layout layout;
        bool listsAssets;
    };
    const Case cases[] = {
        {AssetBundleBuilder::kBundleBehindPreloadData, true},
        {AssetBundleBuilder::kNoBundleObject, false},
    };
    // Counts up per case, giving the files "CAB-layout10" and "CAB-layout11" and separate cache
    // entries, so neither case can meet the other's data.
    int32_t version = 10;
    for (const Case& c : cases) {
        ASSERT_TRUE(PlaceInCache(TwoTextBundle("layout" + std::to_string(version), c.layout), kURL, version));
        AsyncCachedOrvexWebStream* operation = OpenCached(kURL, version, 0);
        auto* bundle = PPtr<AssetBundle>::Resolve(operation->GetResult());
        ASSERT_NE(bundle, nullptr) << operation->GetError();
        const AssetBundle::AssetRange range = bundle->GetPathRange("second");
        EXPECT_EQ(range.first != range.second, c.listsAssets);
        // A bundle made for files without one stays usable, unlike one opened from a stream.
        std::string error;
        EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, kURL, error)) << error;
        UnloadAssetBundle(*bundle, true);
        operation->Release();
        ++version;
    }
}

TEST_F(AsyncCachedOrvexWebStreamTest, MissesAndUnusableEntriesEndWithoutABundle) {
    // Version 7 is never placed, so there is no entry whose information could be read.
    AsyncCachedOrvexWebStream* missing = OpenCached(kURL, 7, 0);
    EXPECT_EQ(missing->GetError(), "Could not read __info file.");
    EXPECT_FALSE(missing->IsAlreadyLoaded());
    missing->Release();

    // A name read back from "__info" becomes a path: one leading out of the entry folder, here to
    // another entry's readable file, is refused.
    ASSERT_TRUE(PlaceInCache(TwoTextBundle("named", AssetBundleBuilder::kBundleAtPathOne), kURL, 8));
    // The target of the outward path really exists and is readable, so the refusal cannot be put
    // down to a missing file.
    ASSERT_TRUE(PlaceInCache(TwoTextBundle("outside", AssetBundleBuilder::kBundleAtPathOne), kURL, 9));
    const std::string outside = EntryPath(kURL, 9);
    // Keeps the last folder name of the other entry: a path ending in "/X" gives
    // "../X/CAB-outside", which leads from one entry folder into its neighbour.
    const std::string escaping = "../" + outside.substr(outside.rfind('/') + 1) + "/CAB-outside";
    ASSERT_GT(WriteEntryInfo(EntryPath(kURL, 8), {"CAB-named", escaping}, 1000), 0u);
    AsyncCachedOrvexWebStream* unsafe = OpenCached(kURL, 8, 0);
    EXPECT_EQ(unsafe->GetError(), "Cannot load cached AssetBundle.");
    EXPECT_EQ(unsafe->GetResult(), 0);
    // "CAB-named" is a valid name and comes first in the list, yet it must not be left open when a
    // later name is refused.
    EXPECT_FALSE(m_Manager->IsFileOpen("CAB-named"));
    EXPECT_FALSE(m_Manager->IsFileOpen(escaping));
    unsafe->Release();
}

} // namespace
} // namespace Orvex
