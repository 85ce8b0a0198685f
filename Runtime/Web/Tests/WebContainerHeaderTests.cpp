#include "Runtime/Web/Tests/WebTestContainers.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

std::string BuilderHeader(uint32_t version, bool compressed) {
    WebContainerWriter writer = MakeWriter(MakeTestFiles({100, 200}, 1));
    writer.SetStreamVersion(version);
    const std::string container = writer.Write(compressed);
    WebContainerHeader header;
    header.Parse(AsBytes(container), AsBytes(container) + container.size());
    return container.substr(0, header.headerSize);
}

WebContainerHeader::ParseResult Parse(const std::string& bytes) {
    WebContainerHeader header;
    return header.Parse(AsBytes(bytes), AsBytes(bytes) + bytes.size());
}

TEST(WebContainerHeader, ReadsBuilderHeadersOfEveryVersion) {
    for (uint32_t version : {1u, 2u, 3u}) {
        WebContainerWriter writer = MakeWriter(MakeTestFiles({100, 200}, 1));
        writer.SetStreamVersion(version);
        const std::string container = writer.Write(false);
        WebContainerHeader header;
        ASSERT_EQ(header.Parse(AsBytes(container), AsBytes(container) + container.size()),
                  WebContainerHeader::kParsed);
        EXPECT_TRUE(header.parsed);
        EXPECT_FALSE(header.compressed);
        EXPECT_EQ(header.streamVersion, version);
        EXPECT_EQ(header.firstVersion, "3.x.x");
        EXPECT_EQ(header.secondVersion, "4.6.5f1");
        EXPECT_EQ(header.levelsBeforeReady, 1u);
        const uint32_t directory = 4 + 2 * (12 + 8);
        ASSERT_EQ(header.levels.size(), 2u);
        EXPECT_EQ(header.levels[0].second, directory + 100);
        EXPECT_EQ(header.levels[1].second, directory + 300);
        EXPECT_EQ(header.completeFileSize, version >= 2 ? container.size() : 0u) << version;
    }
}

TEST(WebContainerHeader, WantsMoreDataUntilTheWholeHeaderIsThere) {
    for (uint32_t version : {1u, 2u, 3u}) {
        const std::string header = BuilderHeader(version, true);
        for (size_t length = 0; length < header.size(); ++length)
            ASSERT_EQ(Parse(header.substr(0, length)), WebContainerHeader::kNeedMoreData)
                << version << " " << length;
        EXPECT_EQ(Parse(header), WebContainerHeader::kParsed);
    }
}

TEST(WebContainerHeader, RefusesWhatCannotBeAContainer) {
    const std::string valid = BuilderHeader(3, true);
    const size_t levelsBeforeReadyAt = valid.find("4.6.5f1") + 8 + 8;
    std::string tooManyReady = valid;
    PutBigEndian(tooManyReady, levelsBeforeReadyAt, 3);
    // A level table far larger than the header must be refused before anything is sized by it.
    std::string hugeTable = valid;
    PutBigEndian(hugeTable, levelsBeforeReadyAt + 4, 0xFFFFFFFF);
    std::string bigHeader = valid;
    PutBigEndian(bigHeader, levelsBeforeReadyAt - 4, 0x20001);
    std::string versionWithoutNul("OrvexWeb\0\0\0\0\3", 13);
    versionWithoutNul += std::string(0x20000, 'x');
    // The whole header is present, so a field past its declared end will never arrive.
    std::string fieldPastHeader = valid;
    PutBigEndian(fieldPastHeader, levelsBeforeReadyAt - 4, static_cast<uint32_t>(valid.size() - 4));

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"signature one letter longer", std::string("OrvexWebX\0", 10) + valid.substr(9)},
        {"other signature", std::string("Orvex\0", 6) + valid.substr(9)},
        {"levels before ready above the count", tooManyReady},
        {"level table larger than the header", hugeTable},
        {"header larger than a chunk", bigHeader},
        {"version text without NUL in a chunk", versionWithoutNul},
        {"field past the declared header size", fieldPastHeader},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.bytes), WebContainerHeader::kInvalid) << c.what;
}

TEST(WebContainerHeader, LooksOnlyAtTheFirstBytesOfABodyThatIsNoContainer) {
    // A JSON answer has no NUL: it stays "more data" however long it grows, at a cost of ten bytes.
    EXPECT_EQ(Parse(std::string("{\"items\": [") + std::string(0x30000, ' ')),
              WebContainerHeader::kNeedMoreData);
}

} // namespace
} // namespace Orvex
