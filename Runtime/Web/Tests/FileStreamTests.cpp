/*
 * Tests the in-memory file streams, compressed and raw, together with the block table, size limit
 * and LZMA allocator they rely on. StartDownload parses a built container's header and picks the
 * matching stream; the test then writes the body in pieces, calls Finish and compares files and
 * error. Failure tests skip the container and feed a stream hand-made bytes. Errors are compared
 * as whole strings, so a changed wording breaks them.
 */
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Web/CompressedFileStreamMemory.h"
#include "Runtime/Web/LzmaAllocator.h"
#include "Runtime/Web/Tests/WebTestContainers.h"
#include "Runtime/Web/UncompressedFileStream.h"
#include "Runtime/Web/WebBlockTable.h"
#include "Runtime/Web/WebBodyLimit.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace Orvex {
namespace {

using TestFiles = std::vector<std::pair<std::string, std::string>>;

// The body of a container (what follows its header) and a file stream of the matching kind.
struct Download {
    std::string body;
    std::unique_ptr<FileStream> stream;
};

Download StartDownload(const std::string& container, uint32_t expectedCrc) {
    WebContainerHeader header;
    EXPECT_EQ(header.Parse(AsBytes(container), AsBytes(container) + container.size()),
              WebContainerHeader::kParsed);
    Download download{container.substr(header.headerSize), nullptr};
    if (header.compressed) {
        download.stream = std::make_unique<CompressedFileStreamMemory>();
    } else {
        auto raw = std::make_unique<UncompressedFileStream>();
        // A raw body does not state its own length, so the stream gets it from the container: the
        // complete file less the header. A compressed stream reads it from the LZMA header
        // instead.
        raw->SetExpectedSize(header.completeFileSize - header.headerSize);
        download.stream = std::move(raw);
    }
    download.stream->SetExpectedCrc(expectedCrc);
    return download;
}

std::string ReadFile(const WebFileEntry& file) {
    std::string bytes;
    // A file can lie across several blocks, so its bytes arrive in pieces and are joined here.
    file.blocks->ForEachPiece(file.start, file.end, [&bytes](const uint8_t* piece, size_t length) {
        bytes.append(reinterpret_cast<const char*>(piece), length);
    });
    return bytes;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%x", value);
    return text;
}

void ExpectFiles(const FileStream& stream, const TestFiles& expected) {
    const std::vector<WebFileEntry> files = stream.GetFiles();
    // A wrong count ends this helper before the loop could index past the expected files; the
    // calling test goes on.
    ASSERT_EQ(files.size(), expected.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, expected[i].first);
        EXPECT_TRUE(ReadFile(files[i]) == expected[i].second) << files[i].name;
    }
}

TEST(FileStream, BuilderContainersInRandomPiecesGiveTheirFilesAndCrcVerdict) {
    // Files that cross blocks and output steps, and one that ends exactly on a block boundary.
    constexpr size_t kDirectorySize = 4 + 6 * 20;
    // The directory takes 4 bytes for the count and 20 per file: "file0.asset" with its zero is
    // 12, offset and size are 8, in all 124. The third file gets 409600 - 124 - 370000 = 39476
    // bytes and so ends at 409600, four blocks of 102400.
    const TestFiles files =
        MakeTestFiles({70000, 300000, 4 * 102400 - kDirectorySize - 370000, 5, 0, 400000}, 7);
    for (bool compressed : {true, false}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            const std::string container = MakeWriter(files).Write(compressed);
            for (bool rightCrc : {true, false}) {
                // Flipping the lowest bit gives a value that is sure to differ from the real CRC.
                const uint32_t crc = ZlibCrcOfFiles(files) ^ (rightCrc ? 0u : 1u);
                Download download = StartDownload(container, crc);
                for (const std::string& piece : RandomPieces(download.body, 70000, seed))
                    download.stream->Write(AsBytes(piece), piece.size());
                // The builder's LZMA header carries the real size, not the "unknown" marker.
                EXPECT_EQ(download.stream->GetTotalSize(), MakeWriter(files).BuildBodyData().size());
                // Both sizes agree before Finish, so the writes alone have dealt with the whole
                // body.
                EXPECT_EQ(download.stream->GetProcessedSize(), download.stream->GetTotalSize());
                download.stream->Finish();
                // The files are expected with the wrong CRC as well: a mismatch sets the error but
                // leaves the list in place.
                ExpectFiles(*download.stream, files);
                const std::string mismatch = "CRC Mismatch. Provided " + Hex(crc) + ", calculated " +
                                             Hex(ZlibCrcOfFiles(files)) +
                                             " from downloaded data. Will not load AssetBundle";
                EXPECT_EQ(download.stream->GetError(), rightCrc ? "" : mismatch) << compressed << seed;
            }
        }
    }
}

TEST(FileStream, EveryContentTuningDecodesToItsFiles) {
    const TestFiles files = MakeTestFiles({30000, 5, 70000}, 11);
    for (WebContainerWriter::Content content : {WebContainerWriter::Content::kBytes, WebContainerWriter::Content::kText,
                                                WebContainerWriter::Content::kTexels}) {
        WebContainerWriter writer = MakeWriter(files);
        writer.SetContent(content);
        // The stream is not told which tuning was used; it has to decode from the container alone.
        Download download = StartDownload(writer.Write(true), ZlibCrcOfFiles(files));
        download.stream->Write(AsBytes(download.body), download.body.size());
        download.stream->Finish();
        EXPECT_EQ(download.stream->GetError(), "") << int(content);
        ExpectFiles(*download.stream, files);
    }
}

TEST(FileStream, NoExpectedCrcSkipsTheCheck) {
    const TestFiles files = MakeTestFiles({1000}, 3);
    Download download = StartDownload(MakeWriter(files).Write(true), 0);
    download.stream->Write(AsBytes(download.body), download.body.size());
    download.stream->Finish();
    EXPECT_EQ(download.stream->GetError(), "");
    ExpectFiles(*download.stream, files);
}

TEST(FileStream, LzmaHeaderCutShortIsRefused) {
    CompressedFileStreamMemory stream;
    const std::string body = WebContainerWriter::CompressLzma("data");
    // The header is one properties byte, four bytes of dictionary size and eight of unpacked size,
    // 13 in all. The first write has to bring all of it: a shorter one is an error, not a reason
    // to wait for more.
    stream.Write(AsBytes(body), 12);
    EXPECT_EQ(stream.GetError(), "Invalid Orvex Web File (LZMA header to short, got 12, needed 13).");
    // Later writes are ignored once the error is set.
    stream.Write(AsBytes(body), body.size());
    EXPECT_EQ(stream.GetProcessedSize(), 0u);
}

TEST(FileStream, LzmaFailuresNameTheirCause) {
    std::string badProperties = WebContainerWriter::CompressLzma("data");
    // The properties byte packs (pb * 5 + lp) * 9 + lc, at most 224, so 255 is out of range. The
    // message shows it with the dictionary size, 00008000 being 0x800000 in little-endian order.
    badProperties[0] = static_cast<char>(0xFF);
    std::string corrupt = WebContainerWriter::CompressLzma(std::string(50000, 'z') + "tail");
    // Starting at 13 leaves the header valid, so the decoder is set up and fails only in the data.
    for (size_t i = 13; i < corrupt.size(); ++i)
        corrupt[i] = static_cast<char>(0xA5 ^ i);
    struct Case {
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        // liblzma answers LZMA_OPTIONS_ERROR (8) for lc + lp + pb out of range.
        {badProperties, "Invalid Orvex Web File (Couldn't Decode LZMA Header, Error 8, props: ff00008000)"},
        {corrupt, "Invalid Orvex Web File (Decompression Failure)."},
    };
    for (const Case& c : cases) {
        CompressedFileStreamMemory stream;
        stream.Write(AsBytes(c.body), c.body.size());
        EXPECT_EQ(stream.GetError(), c.error);
    }
}

TEST(FileStream, AnnouncedSizeAboveTheLimitIsRefusedBeforeAllocating) {
    std::string body = WebContainerWriter::CompressLzma("data");
    // The size the stand-alone format writes when it does not know it: 4 GiB on the wire.
    for (int i = 5; i < 13; ++i)
        body[i] = static_cast<char>(0xFF);
    CompressedFileStreamMemory stream;
    stream.Write(AsBytes(body), body.size());
    // Eight bytes of 0xFF are reported as 4294967295, the largest 32-bit value, and 1073741824 is
    // the 1 << 30 checked below.
    EXPECT_EQ(stream.GetError(),
              "Invalid Orvex Web File (Body of 4294967295 bytes is larger than the limit of 1073741824).");
    EXPECT_EQ(GetMaximumWebBodySize(), uint64_t(1) << 30);
}

TEST(FileStream, DirectoryListsOnlyFilesThatHaveArrived) {
    // The count takes 4 bytes and each entry its name, a zero and 8 bytes, which makes 41. With
    // "ab" 43 bytes have arrived; "late" ends at 59, and "wrap" at 48 + 0xFFFFFFF8, which 32 bits
    // would cut to 40 and so wrongly accept.
    const uint32_t directorySize = 4 + 3 + 8 + 5 + 8 + 5 + 8;
    std::string body = DirectoryBytes({{"in", directorySize, 2},
                                       {"late", directorySize + 2, 16},
                                       // offset + size wraps in 32 bits to below what has arrived.
                                       {"wrap", 0x30, 0xFFFFFFF8}}) +
                       "ab";
    ASSERT_EQ(body.size(), directorySize + 2);
    UncompressedFileStream stream;
    stream.SetExpectedSize(body.size() + 16);
    stream.Write(AsBytes(body), body.size());
    // Read without Finish, as in the middle of a download: entries still to arrive are left out
    // and do not make the read fail.
    ASSERT_TRUE(stream.ReadDirectoryFromBlocks(false));
    const std::vector<WebFileEntry> files = stream.GetFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "in");
    EXPECT_EQ(ReadFile(files[0]), "ab");
}

TEST(FileStream, SpeculativeDirectoryReadLeavesTheErrorAlone) {
    const TestFiles files = MakeTestFiles({10}, 4);
    const std::string body = MakeWriter(files).BuildBodyData();
    UncompressedFileStream stream;
    stream.SetExpectedSize(body.size());
    // Six bytes hold the count and two letters of the first name. With true, the read treats this
    // as too early and sets no error; with false, the same bytes are an invalid directory.
    stream.Write(AsBytes(body), 6);
    EXPECT_FALSE(stream.ReadDirectoryFromBlocks(true));
    EXPECT_FALSE(stream.HasError());
    EXPECT_FALSE(stream.ReadDirectoryFromBlocks(false));
    EXPECT_EQ(stream.GetError(), "Invalid Orvex Web File (Can't read Directory).");
}

TEST(FileStream, DirectoryBeyondTheFirstBlockCannotBeRead) {
    WebContainerWriter writer;
    // An entry takes at least 24 + 1 + 1 + 8 = 34 bytes, so the directory alone is over 170000
    // bytes long and runs past the first block.
    for (int i = 0; i < 5000; ++i)
        writer.AddFile("a-rather-long-file-name-" + std::to_string(i), "x");
    const std::string body = writer.BuildBodyData();
    ASSERT_GT(body.size(), WebBlockTable::kBlockSize);
    UncompressedFileStream stream;
    stream.SetExpectedSize(body.size());
    stream.Write(AsBytes(body), body.size());
    EXPECT_FALSE(stream.ReadDirectoryFromBlocks(false));
    EXPECT_TRUE(stream.GetFiles().empty());
}

TEST(FileStream, RawOverrunIsLoggedAndItsPieceDropped) {
    ConsoleCapture console;
    UncompressedFileStream stream;
    stream.SetExpectedSize(10);
    stream.Write(AsBytes("0123456"), 7);
    // 7 + 5 = 12 exceeds 10, so the whole second piece is dropped, including the three bytes that
    // would have fitted. No error is set; the overrun shows in the log and in a processed size
    // that differs from the total.
    stream.Write(AsBytes("789ab"), 5);
    EXPECT_NE(console.GetText().find("Processing more than expected, 12 < 10"), std::string::npos)
        << console.GetText();
    EXPECT_EQ(stream.GetError(), "");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.GetBlocks()->GetBlock(0)), 7), "0123456");
    EXPECT_NE(stream.GetProcessedSize(), stream.GetTotalSize());
}

TEST(LzmaAllocator, SharesOneDictionaryBufferBetweenDecodersInTurn) {
    void* first = LzmaAlloc(0x800000);
    // The first buffer is still in use, so the second request must get other memory. Once the
    // first is freed, the next request of the same size gets that very address back.
    void* second = LzmaAlloc(0x800000);
    EXPECT_NE(first, second);
    LzmaFree(first);
    void* third = LzmaAlloc(0x800000);
    EXPECT_EQ(third, first);
    // One byte more than the shared size is a different request, which still has to be aligned to
    // 16 bytes.
    void* other = LzmaAlloc(0x800001);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(other) % 16, 0u);
    LzmaFree(other);
    LzmaFree(third);
    LzmaFree(second);
}

} // namespace
} // namespace Orvex
