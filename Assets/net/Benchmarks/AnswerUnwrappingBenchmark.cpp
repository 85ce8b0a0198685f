// Assets/net/Benchmarks/AnswerUnwrappingBenchmark.cpp
// The unwrapping of a compressed answer the size of a constant-table answer against zlib's own
// uncompress() of the same stream into a buffer of the same size.
#include "Assets/net/Common/Util.h"
#include "Assets/net/Network/MemStream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace Tovrel::Benchmarks {
namespace {

constexpr size_t kAnswerSize = 96 * 1024;

// Table-like text: rows of keys and numbers that compress as a real answer's texts do.
std::vector<uint8_t> AnswerBytes() {
    std::string text;
    for (int row = 0; text.size() < kAnswerSize; ++row)
        text += "const_" + std::to_string(row % 977) + "=" + std::to_string(row * 7919 % 100003) + ";";
    text.resize(kAnswerSize);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& answer) {
    uLongf size = compressBound(answer.size());
    std::vector<uint8_t> stream(size);
    compress2(stream.data(), &size, answer.data(), answer.size(), Z_DEFAULT_COMPRESSION);
    stream.resize(size);
    return stream;
}

std::vector<uint8_t> Wrapper(const std::vector<uint8_t>& answer) {
    const auto length = static_cast<uint32_t>(answer.size());
    std::vector<uint8_t> data = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                 static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
    const std::vector<uint8_t> stream = Compressed(answer);
    data.insert(data.end(), stream.begin(), stream.end());
    return data;
}

void ZlibUncompress(benchmark::State& state) {
    const std::vector<uint8_t> data = Wrapper(AnswerBytes());
    for (auto _ : state) {
        std::vector<uint8_t> answer(kAnswerSize);
        uLongf size = kAnswerSize;
        benchmark::DoNotOptimize(uncompress(answer.data(), &size, data.data() + 4, data.size() - 4));
        benchmark::DoNotOptimize(answer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kAnswerSize));
}
BENCHMARK(ZlibUncompress);

void DecompressServerAnswer(benchmark::State& state) {
    const std::vector<uint8_t> data = Wrapper(AnswerBytes());
    for (auto _ : state) {
        auto answer = Game::Common::Util::DecompressServerAnswer(data);
        benchmark::DoNotOptimize(answer.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kAnswerSize));
}
BENCHMARK(DecompressServerAnswer);

} // namespace
} // namespace Tovrel::Benchmarks
