// The pixel blitter's same-format copy of a 2048 x 2048 RGBA32 image and the CPU mip chain of that
// image, each against memcpy of the bytes (the bandwidth limit).
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/ImageView.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kImageEdge = 2048;
constexpr size_t kImageBytes = size_t{kImageEdge} * kImageEdge * 4;

std::vector<uint8_t> MakePattern(size_t bytes) {
    std::vector<uint8_t> pattern(bytes);
    for (size_t i = 0; i < bytes; ++i)
        pattern[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    return pattern;
}

void BM_BlitImageSameFormatRGBA32(benchmark::State& state) {
    std::vector<uint8_t> source = MakePattern(kImageBytes);
    std::vector<uint8_t> destination(kImageBytes);
    const Images::ImageView from(kImageEdge, kImageEdge, kImageEdge * 4, kTexFormatRGBA32, source.data());
    const Images::ImageView to(kImageEdge, kImageEdge, kImageEdge * 4, kTexFormatRGBA32, destination.data());
    for (auto _ : state) {
        to.BlitImage(from, kBlitCopy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
}
BENCHMARK(BM_BlitImageSameFormatRGBA32)->Unit(benchmark::kMillisecond);

const size_t kChainBytes = static_cast<size_t>(CalculateImageMipMapSize(kImageEdge, kImageEdge, kTexFormatRGBA32));

void BM_CreateMipMapRGBA32(benchmark::State& state) {
    std::vector<uint8_t> chain = MakePattern(kChainBytes);
    for (auto _ : state) {
        CreateMipMap(chain.data(), kImageEdge, kImageEdge, 1, kTexFormatRGBA32);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kChainBytes));
}
BENCHMARK(BM_CreateMipMapRGBA32)->Unit(benchmark::kMillisecond);

// The baseline of both: the image's bytes, and the whole chain's bytes (more traffic than the mip
// chain needs, as it reads level 0 and writes a third of it, so a ratio below 1 is possible).
void BM_MemcpyBytes(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> source = MakePattern(bytes);
    std::vector<uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyBytes)->Arg(kImageBytes)->Arg(kChainBytes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
