// The DXT, ETC2 (opaque, punch-through and with EAC alpha) and PVRTC (2 and 4 bits) decoders over
// a 1024 x 1024 image of random blocks, against a memset of the same RGBA32 output and a plain loop
// storing every 4 x 4 block's pixels where a decoder writes them: the store bandwidth, the cost of
// writing the pixels at all.
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/DxtDecoding.h"
#include "Runtime/Graphics/Etc2Decoder.h"
#include "Runtime/Graphics/PvrtcDecoder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kDecodedEdge = 1024;
constexpr size_t kOutputBytes = static_cast<size_t>(kDecodedEdge) * kDecodedEdge * 4;

std::vector<uint8_t> RandomBlocks(int32_t format) {
    std::mt19937 random(20261217);
    std::vector<uint8_t> blocks(static_cast<size_t>(CalculateImageSize(kDecodedEdge, kDecodedEdge, format)));
    for (uint8_t& byte : blocks)
        byte = static_cast<uint8_t>(random());
    return blocks;
}

void SetPixelsProcessed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kOutputBytes));
}

void BM_MemsetOutput(benchmark::State& state) {
    std::vector<uint8_t> pixels(kOutputBytes);
    for (auto _ : state) {
        std::memset(pixels.data(), 0x5A, pixels.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state);
}

// Baseline: each block's 16 pixels, one value of its own a block, stored row by row into the image
// in block order, as the decoders place theirs.
void BM_BlockOrderStores(benchmark::State& state) {
    std::vector<uint8_t> pixels(kOutputBytes);
    for (auto _ : state) {
        uint32_t value = 0x5A5A5A5Au;
        for (int32_t blockY = 0; blockY < kDecodedEdge / 4; ++blockY) {
            for (int32_t blockX = 0; blockX < kDecodedEdge / 4; ++blockX, value += 0x01030507u) {
                uint8_t* row = pixels.data() + (static_cast<size_t>(blockY) * 4 * kDecodedEdge + blockX * 4) * 4;
                for (int32_t y = 0; y < 4; ++y, row += kDecodedEdge * 4) {
                    for (int32_t x = 0; x < 4; ++x)
                        std::memcpy(row + x * 4, &value, 4);
                }
            }
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state);
}

bool DecodeDxt(int32_t format, const std::vector<uint8_t>& blocks, uint8_t* pixels) {
    return DecompressDXTBlocks(format, kDecodedEdge, kDecodedEdge, blocks.data(), kDecodedEdge, kDecodedEdge, pixels);
}

bool DecodeEtc2(int32_t format, const std::vector<uint8_t>& blocks, uint8_t* pixels) {
    return DecodeEtc2Image(format, kDecodedEdge, kDecodedEdge, blocks.data(), blocks.size(), kDecodedEdge, kDecodedEdge, pixels);
}

bool DecodePvrtc(int32_t format, const std::vector<uint8_t>& blocks, uint8_t* pixels) {
    return DecodePvrtcImage(format, kDecodedEdge, kDecodedEdge, blocks.data(), blocks.size(), kDecodedEdge, kDecodedEdge, pixels);
}

using Decoder = bool (*)(int32_t, const std::vector<uint8_t>&, uint8_t*);

void BM_Decode(benchmark::State& state, Decoder decode, int32_t format) {
    const std::vector<uint8_t> blocks = RandomBlocks(format);
    std::vector<uint8_t> pixels(kOutputBytes);
    if (!decode(format, blocks, pixels.data()))
        state.SkipWithError("the decoder refused the blocks");
    for (auto _ : state) {
        decode(format, blocks, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state);
}

BENCHMARK(BM_MemsetOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockOrderStores)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Dxt1, &DecodeDxt, kTexFormatDXT1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Dxt3, &DecodeDxt, kTexFormatDXT3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Dxt5, &DecodeDxt, kTexFormatDXT5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Etc2Rgb, &DecodeEtc2, kTexFormatETC2_RGB)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Etc2Rgba1, &DecodeEtc2, kTexFormatETC2_RGBA1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Etc2Rgba8, &DecodeEtc2, kTexFormatETC2_RGBA8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, PvrtcRgba2, &DecodePvrtc, kTexFormatPVRTC_RGBA2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, PvrtcRgba4, &DecodePvrtc, kTexFormatPVRTC_RGBA4)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
