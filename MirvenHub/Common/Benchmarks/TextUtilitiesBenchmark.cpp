// MirvenHub/Common/Benchmarks/TextUtilitiesBenchmark.cpp
// Base64 of 1 MiB against libcrypto's block coder, and escaping of 64 KiB against libcurl's.
#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/UrlQuery.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/evp.h>

#include <random>

namespace {

std::vector<uint8_t> RandomBytes(size_t size) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

const std::vector<uint8_t>& MiB() {
    static const std::vector<uint8_t> bytes = RandomBytes(1 << 20);
    return bytes;
}

const std::string& EncodedMiB() {
    static const std::string text = *Mirven::MVBase64::encodeWithData(MiB(), Mirven::MVBase64::kNoLineFeed);
    return text;
}

// Query text as the hub sends it: mostly unreserved, with spaces and symbols.
const std::string& QueryText() {
    static const std::string text = [] {
        std::string made;
        const char pieces[] = "abc DEF/12=&~-_.?\xC3\xA9";
        while (made.size() < (64u << 10))
            made += pieces;
        made.resize(64u << 10);
        return made;
    }();
    return text;
}

void Base64Encode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Mirven::MVBase64::encodeWithData(MiB(), Mirven::MVBase64::kNoLineFeed));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

void Base64EncodeBaselineEVP(benchmark::State& state) {
    std::string text(EncodedMiB().size() + 1, '\0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), MiB().data(),
                                                 static_cast<int>(MiB().size())));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

void Base64Decode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Mirven::MVBase64::decodeWithString(EncodedMiB()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

void Base64DecodeBaselineEVP(benchmark::State& state) {
    std::vector<uint8_t> bytes(MiB().size() + 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(EncodedMiB().data()),
                                                 static_cast<int>(EncodedMiB().size())));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

void Escape(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Mirven::UrlQuery::urlEscape(QueryText()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (64 << 10));
}

void EscapeBaselineCurl(benchmark::State& state) {
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        char* escaped = curl_easy_escape(curl, QueryText().data(), static_cast<int>(QueryText().size()));
        if (escaped == nullptr) {
            state.SkipWithError("no escape");
            break;
        }
        benchmark::DoNotOptimize(escaped[0]);
        curl_free(escaped);
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (64 << 10));
}

BENCHMARK(Base64Encode);
BENCHMARK(Base64EncodeBaselineEVP);
BENCHMARK(Base64Decode);
BENCHMARK(Base64DecodeBaselineEVP);
BENCHMARK(Escape);
BENCHMARK(EscapeBaselineCurl);

} // namespace
