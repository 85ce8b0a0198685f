#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Loading/EngineLoadingServices.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/Tests/WebCacheTestHome.h"
#include "Runtime/Web/Tests/WebTestContainers.h"
#include "Runtime/Web/WebBlockTable.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

namespace Orvex {
namespace {

using TestFiles = std::vector<std::pair<std::string, std::string>>;
using Clock = std::chrono::steady_clock;

// A stream held as its request holds it: one reference, released at the end of the scope.
class HeldStream {
public:
    explicit HeldStream(const char* cacheURL = nullptr, uint32_t crc = 0)
        : m_Stream(new OrvexWebStream(cacheURL, 3, crc)) {
        m_Stream->Retain();
    }
    ~HeldStream() { m_Stream->Release(); }
    OrvexWebStream* operator->() const { return m_Stream; }

    void FeedInPieces(const std::string& bytes, size_t maxPiece, uint32_t seed, bool finish) {
        const std::vector<std::string> pieces = RandomPieces(bytes, maxPiece, seed);
        for (size_t i = 0; i < pieces.size(); ++i)
            m_Stream->Feed(AsBytes(pieces[i]), pieces[i].size(), finish && i + 1 == pieces.size());
    }

private:
    OrvexWebStream* m_Stream;
};

bool WaitFor(const std::function<bool()>& condition, double seconds = 10.0) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string ReadEntry(const WebFileEntry& file) {
    std::string bytes;
    file.blocks->ForEachPiece(file.start, file.end, [&bytes](const uint8_t* piece, size_t length) {
        bytes.append(reinterpret_cast<const char*>(piece), length);
    });
    return bytes;
}

void ExpectFilesInMemory(const OrvexWebStream& stream, const TestFiles& expected) {
    const std::vector<WebFileEntry> files = stream.GetFileStream()->GetFiles();
    ASSERT_EQ(files.size(), expected.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, expected[i].first);
        EXPECT_TRUE(ReadEntry(files[i]) == expected[i].second) << files[i].name;
    }
}

TEST(OrvexWebStream, ContainerFedInRandomPiecesGivesItsFilesAndCrcVerdict) {
    const TestFiles files = MakeTestFiles({200000, 1, 450000, 90000}, 21);
    for (bool compressed : {true, false}) {
        const std::string container = MakeWriter(files).Write(compressed);
        for (uint32_t seed : {1u, 2u}) {
            for (bool rightCrc : {true, false}) {
                HeldStream stream(nullptr, ZlibCrcOfFiles(files) ^ (rightCrc ? 0u : 0x100u));
                stream.FeedInPieces(container, 40000, seed, true);
                stream->WaitAndUpdate();
                EXPECT_TRUE(stream->IsDone());
                EXPECT_TRUE(stream->IsFinished());
                EXPECT_EQ(stream->HasFailed(), !rightCrc);
                if (!rightCrc) {
                    EXPECT_EQ(stream->GetError().rfind("CRC Mismatch. Provided ", 0), 0u)
                        << stream->GetError();
                    continue;
                }
                EXPECT_EQ(stream->GetError(), "");
                EXPECT_EQ(stream->GetLevelsComplete(), files.size());
                EXPECT_EQ(stream->GetCompleteFileSize(), container.size());
                ExpectFilesInMemory(*stream.operator->(), files);
            }
        }
    }
}

// A raw container of exactly the given length, one file filling its body.
std::string RawContainerOfLength(size_t length) {
    const auto build = [](size_t fileSize) {
        return MakeWriter({{"only", std::string(fileSize, 'r')}}).Write(false);
    };
    const size_t overhead = build(0).size();
    return build(length - overhead);
}

uint32_t HeaderSizeOf(const std::string& container) {
    WebContainerHeader header;
    header.Parse(AsBytes(container), AsBytes(container) + container.size());
    return header.headerSize;
}

TEST(OrvexWebStream, OnlyFullChunksAreProcessedWhileTheDownloadRuns) {
    for (size_t extra : {0u, 1u}) {
        const std::string container = RawContainerOfLength(OrvexWebStream::kChunkSize + extra);
        const uint32_t firstChunkBody = OrvexWebStream::kChunkSize - HeaderSizeOf(container);
        HeldStream stream;
        stream->Feed(AsBytes(container), container.size(), false);
        // A partial chunk stays queued until the download ends: the worker waits with the first
        // chunk done and nothing whole to take.
        ASSERT_TRUE(WaitFor([&] { return stream->IsWorkerIdle(); })) << extra;
        EXPECT_EQ(stream->GetBodyBytesProcessed(), firstChunkBody) << extra;
        EXPECT_FALSE(stream->IsFinished());
        stream->Feed(nullptr, 0, true);
        stream->WaitAndUpdate();
        EXPECT_EQ(stream->GetBodyBytesProcessed(), firstChunkBody + extra);
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->GetError(), "");
    }
}

TEST(OrvexWebStream, WithoutACrcTheFirstLevelMakesItUsableBeforeTheDownloadEnds) {
    // Random bytes do not compress, so the first level fills whole chunks of the download.
    std::mt19937 random(5);
    TestFiles files = {{"level0", std::string(300000, '\0')}, {"level1", std::string(600000, '\0')}};
    for (auto& file : files)
        for (char& byte : file.second)
            byte = static_cast<char>(random());
    for (bool withCrc : {false, true}) {
        const std::string container = MakeWriter(files).Write(true);
        HeldStream stream(nullptr, withCrc ? ZlibCrcOfFiles(files) : 0);
        // Four full chunks hold the first level; the rest of the download is still to come.
        const size_t part = 4 * OrvexWebStream::kChunkSize + 1000;
        stream->Feed(AsBytes(container), part, false);
        EngineLoadingServices loading;
        const bool usable = WaitFor([&] {
            loading.UpdateDownloadStreams();
            return stream->GetLevelsComplete() >= 1;
        });
        ASSERT_TRUE(usable);
        EXPECT_EQ(stream->IsDone(), !withCrc);
        stream->Feed(AsBytes(container) + part, container.size() - part, true);
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->GetLevelsComplete(), 2u);
        EXPECT_EQ(stream->GetError(), "");
    }
}

TEST(OrvexWebStream, BodiesShorterThanAnnouncedEndWithABadLength) {
    const TestFiles files = MakeTestFiles({5000, 7000}, 23);
    const std::string raw = MakeWriter(files).Write(false);
    // The LZMA header announces more than the stream decodes to.
    std::string lzma = MakeWriter(files).Write(true);
    const size_t sizeAt = HeaderSizeOf(lzma) + 5;
    lzma[sizeAt] = static_cast<char>(static_cast<uint8_t>(lzma[sizeAt]) + 1);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"raw body cut short", raw.substr(0, raw.size() - 10)},
                          {"LZMA body decoding short", lzma}};
    for (const Case& c : cases) {
        HeldStream stream;
        stream.FeedInPieces(c.bytes, 3000, 1, true);
        stream->WaitAndUpdate();
        EXPECT_EQ(stream->GetError(), "Bad file length.") << c.what;
        EXPECT_TRUE(stream->HasFailed());
        EXPECT_TRUE(stream->IsFinished());
        EXPECT_TRUE(stream->IsDone());
    }
}

// A level end past the body, as a damaged header's level end or a damaged LZMA size gives, would
// never be reached: the finished stream fails instead of waiting for it.
TEST(OrvexWebStream, ALevelEndingPastTheFinishedBodyFailsTheStream) {
    const std::string container = MakeWriter(MakeTestFiles({100}, 29)).Write(true);
    const size_t levelEnd = 47, lzmaSize = HeaderSizeOf(container) + 5;
    ASSERT_EQ(container.substr(levelEnd - 4, 4), container.substr(levelEnd, 4)) << "the level's two words";
    for (const size_t at : {levelEnd + 2, lzmaSize}) {
        std::string bytes = container;
        // Later for the level, sooner for the decoder.
        bytes[at] = static_cast<char>(at == lzmaSize ? bytes[at] - 1 : bytes[at] + 1);
        HeldStream stream;
        stream->Feed(AsBytes(bytes), bytes.size(), true);
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->IsDone()) << at;
        EXPECT_EQ(stream->GetError(), "Invalid Orvex Web File (A level ends past the body).") << at;
    }
}

// Whatever byte of the header or of the LZMA header is damaged, the stream ends: with its files,
// or failed. A frame loop updates it a few times after its worker has finished.
TEST(OrvexWebStream, EveryDamagedHeaderByteEndsTheStream) {
    const std::string container = MakeWriter(MakeTestFiles({100}, 29)).Write(true);
    for (size_t at = 0; at < HeaderSizeOf(container) + 13; ++at) {
        std::string bytes = container;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        HeldStream stream;
        stream->Feed(AsBytes(bytes), bytes.size(), true);
        stream->WaitAndUpdate();
        for (int update = 0; update < 3 && !stream->IsDone(); ++update)
            stream->UpdateProgress();
        EXPECT_TRUE(stream->IsDone()) << at;
        EXPECT_TRUE(stream->HasFailed() || stream->GetFileStream() != nullptr) << at;
    }
}

TEST(OrvexWebStream, HeaderOutsideTheFirstChunkFailsTheStream) {
    std::string container = MakeWriter(MakeTestFiles({10}, 24)).Write(true);
    const std::string cut = container.substr(0, 20);
    HeldStream stream;
    stream->Feed(AsBytes(cut), cut.size(), true);
    stream->WaitAndUpdate();
    EXPECT_EQ(stream->GetError(), "Invalid Orvex Web File (Can't parse header).");
    EXPECT_TRUE(stream->IsDone());
    EXPECT_EQ(stream->GetFileStream(), nullptr);
    // Bytes fed after the failure are dropped.
    stream->Feed(AsBytes(container), container.size(), true);
}

TEST(OrvexWebStream, RawContainerWithoutItsCompleteSizeIsRefused) {
    WebContainerWriter writer = MakeWriter(MakeTestFiles({10}, 27));
    writer.SetStreamVersion(1);
    const std::string container = writer.Write(false);
    HeldStream stream;
    stream->Feed(AsBytes(container), container.size(), true);
    stream->WaitAndUpdate();
    EXPECT_EQ(stream->GetError(), "Invalid Orvex Web File (No complete file size for a raw body).");
    EXPECT_EQ(stream->GetFileStream(), nullptr);
}

// The worker takes the stream-list lock to make its file stream while the release waits for it: a
// release that joined the worker under that lock would never return, and the test run's limit fails
// it.
TEST(OrvexWebStream, LastReleaseWhileTheWorkerMakesItsFileStreamEnds) {
    const std::string container = MakeWriter(MakeTestFiles({300000}, 28)).Write(false);
    for (int i = 0; i < 20; ++i) {
        auto* stream = new OrvexWebStream(nullptr, 3, 0);
        stream->Retain();
        stream->Feed(AsBytes(container), OrvexWebStream::kChunkSize, false);
        // The header is read just before the file stream is made.
        ASSERT_TRUE(WaitFor([stream] { return stream->GetCompleteFileSize() != 0; })) << i;
        const int32_t running = OrvexWebStream::CountRunningWorkers();
        stream->Release();
        EXPECT_EQ(OrvexWebStream::CountRunningWorkers(), running - 1) << "round " << i;
    }
}

// The worker waits for more data without a time-out: only the release's wake can end the wait, so a
// release that forgot it never returns and the test's time limit fails it.
TEST(OrvexWebStream, ReleasingAStreamWhoseWorkerWaitsEndsIt) {
    int32_t running = 0;
    {
        HeldStream stream;
        stream->Feed(AsBytes("Orvex"), 5, false);
        ASSERT_TRUE(WaitFor([&] { return stream->IsWorkerIdle(); }));
        running = OrvexWebStream::CountRunningWorkers();
    }
    EXPECT_EQ(OrvexWebStream::CountRunningWorkers(), running - 1);
}

class CachedWebStreamTest : public WebCacheTest {};

TEST_F(CachedWebStreamTest, CachedDownloadLeavesItsEntryFolder) {
    const TestFiles files = MakeTestFiles({150000, 260000}, 25);
    const char* url = "http://assets.test/cars.bundle";
    for (bool compressed : {true, false}) {
        const std::string container = MakeWriter(files).Write(compressed);
        HeldStream stream(url, ZlibCrcOfFiles(files));
        stream.FeedInPieces(container, 30000, 3, true);
        stream->WaitAndUpdate();
        EXPECT_EQ(stream->GetError(), "") << compressed;
        EXPECT_TRUE(stream->IsDone());
        EXPECT_TRUE(stream->IsCached());
        const std::string entry = Cache().GetEntryPath(BundleCache::GetFolderName(url, 3), false);
        for (const auto& file : files)
            EXPECT_TRUE(ReadTestFile(entry + "/" + file.first) == file.second);
        EXPECT_TRUE(IsRegularFile(entry + "/__info"));
        EXPECT_FALSE(IsRegularFile(entry + "/__lock"));
    }
}

TEST_F(CachedWebStreamTest, WriteRefusedForSpaceFallsBackToMemoryLeavingNoEntry) {
    RestartCache(1000);
    const TestFiles files = MakeTestFiles({150000, 260000}, 26);
    const char* url = "http://assets.test/cars.bundle";
    for (bool compressed : {true, false}) {
        HeldStream stream(url);
        EXPECT_TRUE(stream->IsCached());
        // Asked from another thread while the worker falls back.
        std::atomic<bool> fed{false};
        std::thread asking([&] {
            while (!fed.load())
                stream->IsCached();
        });
        stream.FeedInPieces(MakeWriter(files).Write(compressed), 50000, 4, true);
        fed.store(true);
        asking.join();
        stream->WaitAndUpdate();
        EXPECT_EQ(stream->GetError(), "") << compressed;
        EXPECT_FALSE(stream->IsCached());
        ExpectFilesInMemory(*stream.operator->(), files);
        EXPECT_FALSE(IsDirectory(Cache().GetEntryPath(BundleCache::GetFolderName(url, 3), false)));
        EXPECT_TRUE(std::filesystem::is_empty(CacheRoot() + "/Temp"));
    }
}

} // namespace
} // namespace Orvex
