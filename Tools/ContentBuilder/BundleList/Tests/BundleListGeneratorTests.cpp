// Tools/ContentBuilder/BundleList/Tests/BundleListGeneratorTests.cpp
// The bundle-list generator over a platform folder of real containers: unchanged bundles keep
// their version and CRC, changed ones gain one version, nested track bundles are found.
#include "Tools/ContentBuilder/BundleList/BundleListGenerator.h"

#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;

// The CRC-32 of the files' bytes one after the other, as text.
std::string CrcOf(const std::string& first, const std::string& second) {
    // The second crc32 call continues from the first one's result, so the value is the CRC of both
    // texts joined: "texts" then "more texts" gives the CRC of "textsmore texts". Starting the
    // second call from 0 would give the CRC of the second text alone.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(first.data()), uInt(first.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(second.data()), uInt(second.size()));
    // A 32-bit CRC takes at most eight hexadecimal digits, and the ninth byte holds the
    // terminator. The format pads nothing, so a CRC with a leading zero digit comes out as shorter
    // text, and the list is compared with exactly that text.
    char text[9];
    std::snprintf(text, sizeof(text), "%lx", crc);
    return text;
}

class BundleListGeneratorTest : public testing::Test {
protected:
    // A container of two files; its length in bytes.
    size_t WriteBundle(const std::string& path, const std::string& first, const std::string& second, bool compressed) {
        WebContainerWriter writer;
        // The files go in with the first text ahead of the second, the order in which CrcOf chains
        // them; swapping the two calls would change the container's CRC.
        writer.AddFile("CAB-" + first, first);
        writer.AddFile("CAB-" + first + ".resS", second);
        const std::string container = writer.Write(compressed);
        // For "Track/Asia/Night/1001.orvex3d" this makes three nested folders; for a bundle at the
        // top the parent is the temporary folder itself.
        std::filesystem::create_directories(std::filesystem::path(m_Folder.Path(path)).parent_path());
        // The unnamed stream closes at the end of this statement, so the container is complete on
        // disk before a test reads it. Binary mode keeps line-end translation from altering its
        // bytes.
        std::ofstream(m_Folder.Path(path), std::ios::binary) << container;
        return container.size();
    }
    void WriteList(const Json& list) {
        std::ofstream(m_Folder.Path("bundle.json")) << Json{{"server", "x"}, {"bundle_list", list}}.dump();
    }
    // A missing or empty file makes the parse throw, which fails the calling test.
    Json ReadNewList() {
        std::ifstream in(m_Folder.Path("newbundle.json"));
        return Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    TemporaryFolder m_Folder;
};

TEST_F(BundleListGeneratorTest, AChangedBundleGainsOneVersionAndAnUnchangedOneKeepsItsOwn) {
    const size_t stringTable = WriteBundle("StringTable.orvex3d", "texts", "more texts", false);
    WriteBundle("Music.orvex3d", "new music", "tune", true);
    const size_t track = WriteBundle("Track/Asia/Night/1001.orvex3d", "track", "road", false);
    const std::string unchanged = CrcOf("texts", "more texts");
    EXPECT_EQ(BundleListGenerator::BundleCrcText(m_Folder.Path("StringTable.orvex3d")), unchanged);
    // The four entries are four cases: a matching CRC with an outdated length, a CRC that differs,
    // an entry with no length at all, and a bundle that was never written to disk.
    WriteList({{"StringTable.orvex3d", {{"ver", 4}, {"crc", unchanged}, {"length", 1}, {"cache", true}}},
               {"Music.orvex3d", {{"ver", 7}, {"crc", "1"}, {"length", 1}}},
               {"1001.orvex3d", {{"ver", 2}, {"crc", "abc"}}},
               {"CrewIcon.orvex3d", {{"ver", 3}, {"crc", "ff"}, {"length", 9}}}});

    std::string error;
    ASSERT_TRUE(BundleListGenerator(m_Folder.Path()).Run(error)) << error;
    const Json written = ReadNewList();
    EXPECT_EQ(written["server"], "x") << "the rest of the document is carried over";
    const Json& list = written["bundle_list"];
    // An ordered_json object compares its keys in order too, so this also checks that the
    // refreshed length stays in its place between "crc" and "cache".
    EXPECT_EQ(list["StringTable.orvex3d"],
              (Json{{"ver", 4}, {"crc", unchanged}, {"length", stringTable}, {"cache", true}}))
        << "only its length is refreshed";
    EXPECT_EQ(list["Music.orvex3d"]["ver"], 8);
    EXPECT_EQ(list["Music.orvex3d"]["crc"], CrcOf("new music", "tune")) << "compressed containers alike";
    // This entry was listed without a length, so the run has to add one, and the comparison
    // expects it after "crc".
    EXPECT_EQ(list["1001.orvex3d"], (Json{{"ver", 3}, {"crc", CrcOf("track", "road")}, {"length", track}}))
        << "found in a nested folder of Track";
    EXPECT_EQ(list["CrewIcon.orvex3d"], (Json{{"ver", 3}, {"crc", "ff"}, {"length", 9}})) << "missing on disk";

    // A second run over the same bundles changes nothing more.
    std::filesystem::rename(m_Folder.Path("newbundle.json"), m_Folder.Path("bundle.json"));
    // The list now holds the CRCs computed by the first run, so they match and the versions stay
    // at 8 and 3 instead of rising to 9 and 4.
    ASSERT_TRUE(BundleListGenerator(m_Folder.Path()).Run(error)) << error;
    EXPECT_EQ(ReadNewList()["bundle_list"], list);
}

TEST_F(BundleListGeneratorTest, ItStopsWithoutAListOrOnAVersionThatIsNotAnInteger) {
    std::string error;
    EXPECT_FALSE(BundleListGenerator(m_Folder.Path()).Run(error));
    EXPECT_FALSE(error.empty());
    std::ofstream(m_Folder.Path("Music.orvex3d")) << "not a container";
    EXPECT_EQ(BundleListGenerator::BundleCrcText(m_Folder.Path("Music.orvex3d")), std::nullopt);
    // This overwrites the unreadable text with a real container, so the run below meets a bundle
    // with a CRC that differs from the listed "1" and has to raise the version, which is the
    // string "7".
    WriteBundle("Music.orvex3d", "music", "tune", false);
    WriteList({{"Music.orvex3d", {{"ver", "7"}, {"crc", "1"}}}});
    EXPECT_FALSE(BundleListGenerator(m_Folder.Path()).Run(error));
    EXPECT_NE(error.find("Music.orvex3d"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("newbundle.json")));
}

} // namespace
} // namespace Orvex
