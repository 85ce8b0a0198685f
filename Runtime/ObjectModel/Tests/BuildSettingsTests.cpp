/*
 * Checks how build settings are read from and written to their stored record, and how directory
 * sizes are summed. The record tests assemble bytes by hand in stored order, read them into a
 * BuildSettings and then query it or compare what it writes back. The order of the appended values
 * is therefore the format under test: levels, switches, version, one more string, class hashes.
 * The directory tests build small trees in a temporary folder, with links and very large files as
 * the special cases.
 */
#include "Runtime/ObjectModel/Managers/BuildSettings.h"

#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Tests/TypeTreeExpectations.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>

namespace Orvex {
namespace {

// Members stand in stored order, with c after k, so that a brace list reads like the bytes of the
// record. Moving a member would silently change the meaning of the brace lists below.
struct StoredSwitches {
    uint8_t a, b, d, e, f, g, h, i, j, k, c, batching, debug, mouse, oculus;
};

StoredRecordBytes& AppendSwitches(StoredRecordBytes& bytes, const StoredSwitches& s) {
    // Repeats the member order of StoredSwitches, so the two have to change together. Alignment is
    // applied once after the last switch, not after each byte.
    for (uint8_t value :
         {s.a, s.b, s.d, s.e, s.f, s.g, s.h, s.i, s.j, s.k, s.c, s.batching, s.debug, s.mouse, s.oculus})
        bytes.Byte(value);
    return bytes.Align();
}

// Two levels, every switch the opposite of its initial value, two class hashes.
void AppendTwoLevelRecord(StoredRecordBytes& bytes) {
    bytes.Int32(2).String("Assets/A.scene").String("Assets/Sub/B.scene");
    // Since no switch has its initial value, one that the read skipped would keep its default and
    // make the bytes written back differ.
    AppendSwitches(bytes, {0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    bytes.String("4.5.0a1").String("x");
    // A count of 2, then pairs of class ID and hash. The IDs 4 and 20 leave room for lookups that
    // miss between them and after them.
    bytes.Int32(2).Int32(4).UInt32(0xAABBCCDDu).Int32(20).UInt32(7);
}

TEST(BuildSettingsRecord, ReadsEveryFieldAndWritesTheSameBytesBack) {
    StoredRecordBytes stored;
    AppendTwoLevelRecord(stored);
    BuildSettings build(kMemManager, kCreateObjectDefault);
    ASSERT_TRUE(ReadObjectRecord(build, stored.Get()));
    build.OnLoaded(0);

    EXPECT_EQ(build.GetLevelCount(), 2);
    // The first level is stored in mainData and numbering starts with the second, so index 1 gives
    // level0. Level names drop folder and extension: "Assets/Sub/B.scene" becomes "B".
    EXPECT_EQ(build.GetLevelPathName(0), "mainData");
    EXPECT_EQ(build.GetLevelPathName(1), "level0");
    EXPECT_EQ(build.GetLevelName(0), "A");
    EXPECT_EQ(build.GetLevelName(1), "B");
    // The lookup ignores case, so "b" finds the level named B. A name that is not there gives -1,
    // which cannot be mistaken for an index.
    EXPECT_EQ(build.GetLevelIndexByName("b"), 1);
    EXPECT_EQ(build.GetLevelIndexByName("C"), -1);
    EXPECT_FALSE(build.GetEnableDynamicBatching());
    EXPECT_FALSE(build.GetIsDebugBuild());
    EXPECT_FALSE(build.GetUsesOnMouseEvents());
    EXPECT_EQ(build.GetVersionNumber(), 0x04504001);
    EXPECT_EQ(build.GetRuntimeClassHash(4), 0xAABBCCDDu);
    EXPECT_EQ(build.GetRuntimeClassHash(20), 7u);
    EXPECT_EQ(build.GetRuntimeClassHash(10), 0u) << "between two listed IDs";
    EXPECT_EQ(build.GetRuntimeClassHash(21), 0u);

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(build, written));
    // Written after OnLoaded and the queries, so neither may alter what is stored.
    EXPECT_EQ(HexOf(written), HexOf(stored.Get()));
}

TEST(BuildSettingsRecord, NewSettingsStoreTheInitialValues) {
    StoredRecordBytes expected;
    expected.Int32(0);
    AppendSwitches(expected, {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    expected.String("1.6.0").String("").Int32(0);

    BuildSettings build(kMemManager, kCreateObjectDefault);
    EXPECT_EQ(build.GetVersionNumber(), static_cast<int32_t>(VersionStringToNumber("1.6.0")));
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(build, written));
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

TEST(BuildSettingsRecord, WithoutLevelsTheBuildHasOneUnnamedLevelInMainData) {
    StoredRecordBytes stored;
    stored.Int32(0);
    AppendSwitches(stored, {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    stored.String("2.6.1f3").String("").Int32(0);
    BuildSettings build(kMemManager, kCreateObjectDefault);
    ASSERT_TRUE(ReadObjectRecord(build, stored.Get()));
    build.OnLoaded(0);

    EXPECT_EQ(build.GetLevelCount(), 1);
    EXPECT_EQ(build.GetLevelName(0), "");
    EXPECT_EQ(build.GetLevelPathName(0), "mainData");
    // With a single level only index 0 is valid. The values cover both neighbours and the extremes
    // of the type, where arithmetic on the index could overflow.
    for (int32_t outside : {-1, 1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(build.GetLevelPathName(outside), "") << outside;
        EXPECT_EQ(build.GetLevelName(outside), "") << outside;
    }
}

TEST(BuildSettingsRecord, ClassHashesStoredOutOfOrderAreStillFound) {
    StoredRecordBytes stored;
    stored.Int32(0);
    AppendSwitches(stored, {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    stored.String("1.6.0").String("").Int32(3).Int32(20).UInt32(7).Int32(4).UInt32(9).Int32(12).UInt32(5);
    BuildSettings build(kMemManager, kCreateObjectDefault);
    ASSERT_TRUE(ReadObjectRecord(build, stored.Get()));
    // The stored order is 20, 4, 12, so a search that trusted it to be sorted could miss an entry.
    // OnLoaded is not called here: lookups must work straight after the read.
    EXPECT_EQ(build.GetRuntimeClassHash(4), 9u);
    EXPECT_EQ(build.GetRuntimeClassHash(12), 5u);
    EXPECT_EQ(build.GetRuntimeClassHash(20), 7u);
}

TEST(BuildSettingsRecord, CountsBeyondTheRecordFailTheReadWithAnError) {
    struct Case {
        const char* what;
        StoredRecordBytes bytes;
    };
    Case cases[] = {
        {"level count", {}},
        {"class hash count", {}},
        {"version length", {}},
    };
    // Each record is sound up to one count that its remaining bytes cannot satisfy. Here
    // 0x40000000 levels are announced and four bytes follow; the second record announces 1000
    // hashes and holds one pair; the third gives a version length with no characters after it.
    cases[0].bytes.Int32(0x40000000).Int32(0);
    cases[1].bytes.Int32(0);
    AppendSwitches(cases[1].bytes, {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    cases[1].bytes.String("1.6.0").String("").Int32(1000).Int32(1).UInt32(2);
    cases[2].bytes.Int32(0);
    AppendSwitches(cases[2].bytes, {1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    cases[2].bytes.Int32(0x7FFFFFFF);

    for (const Case& c : cases) {
        ConsoleCapture console;
        BuildSettings build(kMemManager, kCreateObjectDefault);
        EXPECT_FALSE(ReadObjectRecord(build, c.bytes.Get())) << c.what;
        EXPECT_NE(console.GetText().find("The stored build settings are corrupt."), std::string::npos)
            << c.what;
    }
}

void MakeSparseFile(const std::string& path, uintmax_t length) {
    // The file must exist first, because resize_file does not create one. Growing it sets the
    // length without writing the data.
    WriteTestFile(path, "");
    std::error_code error;
    std::filesystem::resize_file(path, length, error);
    EXPECT_FALSE(error) << error.message();
}

TEST(BuildSettingsRecord, TypeTreeListsTheLevelsSwitchesVersionAndClassHashMap) {
    BuildSettings settings(kMemManager, kCreateObjectDefault);
    TypeTree tree;
    GenerateTypeTree(settings, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "BuildSettings");
    // A dotted path leads from a field down to its children: in the map, "data" is one pair,
    // "first" its class ID and "second" its hash.
    ExpectTypeTreeFields(tree, {
                                   {"levels", "vector", 0},
                                   {"levels.Array.data", "string", 0},
                                   {"enableDynamicBatching", "bool", 0},
                                   {"isDebugBuild", "bool", 0},
                                   {"usesOnMouseEvents", "bool", 0},
                                   {"hasOculusPlugin", "bool", 0},
                                   {"m_Version", "string", 0},
                                   {"runtimeClassHashes", "map", 0},
                                   {"runtimeClassHashes.Array.data", "pair", 0},
                                   {"runtimeClassHashes.Array.data.first", "int", 0},
                                   {"runtimeClassHashes.Array.data.second", "unsigned int", 0},
                               });
}

TEST(DirectorySize, SumsFilesBelowTheDirectoryWithoutFollowingLinks) {
    TemporaryFolder folder;
    const std::string root = folder.Path("cache");
    ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root + "/sub").c_str(), 0700), 0);
    WriteTestFile(root + "/a", "abc");
    WriteTestFile(root + "/sub/b", "defgh");
    WriteTestFile(folder.Path("outside"), std::string(1000, 'x'));
    // Following this link would lead back to the root and count its files again, while the next
    // one would add the 1000 bytes of "outside".
    ASSERT_EQ(symlink(root.c_str(), (root + "/sub/loop").c_str()), 0);
    ASSERT_EQ(symlink(folder.Path("outside").c_str(), (root + "/outside").c_str()), 0);
    ASSERT_EQ(symlink(root.c_str(), folder.Path("link").c_str()), 0);

    // 3 bytes in "a" and 5 in "sub/b". The links add nothing, not even a size of their own.
    EXPECT_EQ(GetDirectorySize(root), 8);
    EXPECT_EQ(GetDirectorySize(root + "/a"), 0) << "a file";
    EXPECT_EQ(GetDirectorySize(folder.Path("missing")), 0);
    EXPECT_EQ(GetDirectorySize(folder.Path("link")), 0) << "a link to a directory";
}

TEST(DirectorySize, SaturatesSumsBeyondThirtyTwoBits) {
    TemporaryFolder folder;
    // Sparse: large sizes without disk use. Their sum, 3 GiB, would wrap negative in 32 bits.
    MakeSparseFile(folder.Path("first"), uintmax_t{3} << 29);
    MakeSparseFile(folder.Path("second"), uintmax_t{3} << 29);
    // Each file has 3 * 2^29 = 1610612736 bytes, which still fits in 32 signed bits. The sum of
    // 3221225472 does not, so the result stops at 2147483647.
    EXPECT_EQ(GetDirectorySize(folder.Path()), INT32_MAX);
}

} // namespace
} // namespace Orvex
