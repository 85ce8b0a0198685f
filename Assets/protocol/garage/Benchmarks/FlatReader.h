// Assets/protocol/garage/Benchmarks/FlatReader.h
#pragma once
// The decode benchmarks' baseline: a record layout read with memcpy off a pointer, summing the
// values, with no records, maps or streams: the floor of reading those bytes at all; and the two
// timed loops, the answer class decoding the bytes and the walk reading them.
#include "Assets/net/Network/MemStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace brask::protocol {

class FlatReader {
public:
    explicit FlatReader(const std::vector<uint8_t>& bytes) : m_At(bytes.data()) {}
    template <typename T>
    T Take() {
        T value;
        std::memcpy(&value, m_At, sizeof(T));
        m_At += sizeof(T);
        return value;
    }
    int64_t Props() {
        int64_t sum = 0;
        for (uint32_t n = Take<uint32_t>(); n > 0; --n) {
            sum += Take<int16_t>();
            sum += Take<int32_t>();
        }
        return sum;
    }
    // A text table: each key, then its UTF-16 code units copied out as a decoder must.
    int64_t Texts() {
        int64_t sum = 0;
        for (uint32_t n = Take<uint32_t>(); n > 0; --n) {
            sum += Take<int16_t>();
            const uint32_t units = Take<uint32_t>();
            std::u16string text(units, u'\0');
            std::memcpy(text.data(), m_At, units * 2u);
            m_At += units * 2u;
            sum += text.size();
        }
        return sum;
    }
    // A map of records, each read by the given walk after its key.
    template <typename Walk>
    int64_t Map(Walk walk) {
        int64_t sum = 0;
        for (uint32_t n = Take<uint32_t>(); n > 0; --n) {
            sum += Take<int16_t>();
            sum += walk();
        }
        return sum;
    }

private:
    const uint8_t* m_At;
};

template <typename Answer>
void DecodeEach(benchmark::State& state, std::vector<uint8_t> bytes) {
    for (auto _ : state) {
        Answer answer;
        Tovrel::Network::MemStream stream(bytes.data(), int32_t(bytes.size()), false);
        benchmark::DoNotOptimize(answer.Deserialize(stream));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

template <typename Walk>
void WalkEach(benchmark::State& state, const std::vector<uint8_t>& bytes, Walk walk) {
    if (walk(bytes) == 0)
        state.SkipWithError("the walk read nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace brask::protocol
