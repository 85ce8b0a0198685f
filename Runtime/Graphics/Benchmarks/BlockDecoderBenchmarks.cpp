// The ETC2 (with EAC alpha) and PVRTC 4-bit decoders over a 1024 x 1024 image of random blocks,
// against a memset of the same RGBA32 output: the cost of writing the pixels at all.
#include "Runtime/GfxDevice/TextureFormat.h"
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
    for (auto _ : state) {
        decode(format, blocks, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state);
}

BENCHMARK(BM_MemsetOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Etc2Rgba8, &DecodeEtc2, kTexFormatETC2_RGBA8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, PvrtcRgba4, &DecodePvrtc, kTexFormatPVRTC_RGBA4)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
