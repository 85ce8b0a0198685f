// Assets/net/Benchmarks/LinkFrameBenchmark.cpp
// The link cipher and the byte sums over 1 MiB against memcpy of the same bytes, and 10,000 small
// frames arriving in receive-sized pieces through the parser, with the read stream compacted after
// each pass and without: the counters give the stream's peak capacity.
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Network/SeekOrigin.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/net/Wave/ProtocolParser.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Tovrel::Benchmarks {
namespace {

// Each benchmark builds its input before the timed loop, so only the work under test is timed. The
// first three share the 1 MiB size and the byte pattern, which makes their throughputs comparable.
// The frame benchmark keeps one stream per pass and alternates appending a piece with draining it
// through the parser.
constexpr size_t kMiB = 1 << 20;
constexpr Wave::Link::Key kKey = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};

// Byte i is (i * 31 + 7) mod 256: index 0 gives 7, index 8 gives 255 and index 9 wraps to 30. The
// run repeats after 256 bytes and is the same on each call.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    return bytes;
}

void Memcpy1MiB(benchmark::State& state) {
    const std::vector<uint8_t> source = Pattern(kMiB);
    std::vector<uint8_t> destination(kMiB);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), kMiB);
        // Without this and the clobber below, the compiler could drop a copy whose result is not
        // read.
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(Memcpy1MiB);

void Cipher1MiB(benchmark::State& state) {
    const std::vector<uint8_t> source = Pattern(kMiB);
    std::vector<uint8_t> destination(kMiB);
    for (auto _ : state) {
        Wave::Link::Cipher(kKey, source, destination);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(Cipher1MiB);

void Checksum1MiB(benchmark::State& state) {
    const std::vector<uint8_t> source = Pattern(kMiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(Wave::Link::Checksum(source));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(Checksum1MiB);

// 10,000 frames of a 10-byte body, cut as a link would after each 2048-byte receive.
void ParseSmallFrames(benchmark::State& state) {
    constexpr int kFrames = 10000;
    constexpr uint32_t kBody = 10;
    std::vector<uint8_t> wire;
    for (int i = 0; i < kFrames; ++i) {
        // The length at offset 10 counts header and body, and the last four bytes are zero-filled.
        // Each frame takes 18 + 10 = 28 bytes, so a 2048-byte piece holds 73 whole frames and 4
        // bytes of the next.
        const uint8_t header[18] = {1, 0, 0, 0, 0, 0, 7, 0, 0, 0, Wave::ProtocolParser::HEADER_SIZE + kBody, 0, 0, 0};
        wire.insert(wire.end(), header, header + sizeof header);
        wire.insert(wire.end(), kBody, static_cast<uint8_t>(i));
    }
    const bool compact = state.range(0) != 0;
    int64_t peakCapacity = 0;
    for (auto _ : state) {
        Network::MemStream stream;
        std::vector<uint8_t> body;
        int frames = 0;
        for (size_t at = 0; at < wire.size(); at += 2048) {
            const int32_t piece = static_cast<int32_t>(std::min<size_t>(2048, wire.size() - at));
            // Reading and appending share one position, so it is saved before the seek to the end
            // and restored for the parser to resume at the unread bytes.
            const int64_t position = stream.GetPosition();
            stream.Seek(0, Network::SeekOrigin::End);
            stream.Write(wire.data() + at, piece, 0, piece);
            stream.SetPosition(position);
            uint8_t flag;
            uint32_t crc1, crc2, id;
            // Any result but SUCCESS ends the drain, and a frame cut by the piece's end has to
            // wait for the next append.
            while (Wave::ProtocolParser::ExtractMessage(stream, flag, crc1, crc2, id, body) ==
                   Wave::ProtocolParser::ParseRet::SUCCESS)
                ++frames;
            if (compact)
                Network::TCP::TCPLink::CompactReadStream(stream);
            peakCapacity = std::max<int64_t>(peakCapacity, stream.GetCapacity());
        }
        // A pass that loses frames is reported as an error, not as a speed.
        if (frames != kFrames)
            state.SkipWithError("frames lost");
    }
    state.counters["peak_stream_bytes"] = static_cast<double>(peakCapacity);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(ParseSmallFrames)->Arg(0)->Arg(1)->ArgName("compact");

} // namespace
} // namespace Tovrel::Benchmarks
