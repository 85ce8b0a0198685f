// Encoding and decoding 5,000 header records of 20 properties each (124 bytes a row), against
// memcpy of the same bytes and a hand-written loop that packs and unpacks the same rows as flat
// arrays with no records, maps or streams. Times are per 5,000 rows. Encoding sizes its stream
// from the records' Size() first, as the link does; the growing stream shows what that saves.
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/player_answer_info.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace brask::protocol {
namespace {

// Times the record codec and its baselines over rows with the same keys and values. MakeRecords
// and MakeFlatRows build the input before the timed loops, and EncodeAll turns the records into
// the bytes that the decoders and the copy read. The flat loops handle the wire layout by hand, so
// they show what the record and stream work costs on top. Each benchmark reports kRows times
// kRowBytes per pass, which makes the throughputs comparable; that figure is right only while a
// row encodes to kRowBytes.
constexpr int kRows = 5000;
constexpr int kProperties = 20;
// A 4-byte entry count, then a 2-byte key and a 4-byte value per property: 4 + 6 * 20 = 124, or
// 620,000 bytes for 5,000 rows.
constexpr size_t kRowBytes = 4 + 6 * kProperties;

struct FlatRow {
    int16_t keys[kProperties];
    int32_t values[kProperties];
};

std::vector<std::shared_ptr<player_answer_info>> MakeRecords() {
    std::vector<std::shared_ptr<player_answer_info>> rows;
    for (int row = 0; row < kRows; ++row) {
        auto record = player_answer_info::New();
        // Keys run from 300 to 319 and values differ across rows: row 2, key index 3 holds 43.
        // MakeFlatRows must use the same formula for the flat baselines to carry the same data.
        for (int16_t key = 0; key < kProperties; ++key)
            record->SetPropTable(int16_t(300 + key), row * kProperties + key);
        rows.push_back(record);
    }
    return rows;
}

std::vector<FlatRow> MakeFlatRows() {
    std::vector<FlatRow> rows(kRows);
    for (int row = 0; row < kRows; ++row) {
        for (int key = 0; key < kProperties; ++key) {
            rows[size_t(row)].keys[key] = int16_t(300 + key);
            rows[size_t(row)].values[key] = row * kProperties + key;
        }
    }
    return rows;
}

// Rows lie end to end with no row count in front, so a reader has to know kRows.
std::vector<uint8_t> EncodeAll(const std::vector<std::shared_ptr<player_answer_info>>& rows) {
    Tovrel::Network::MemStream stream;
    for (const auto& row : rows)
        row->Serialize(stream);
    return stream.ToArray();
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kRows * kRowBytes));
}

void BM_RecordEncode(benchmark::State& state) {
    const auto rows = MakeRecords();
    for (auto _ : state) {
        // Summed inside the loop, so the sizing pass is part of the measured cost.
        int32_t size = 0;
        for (const auto& row : rows)
            size += row->Size();
        Tovrel::Network::MemStream stream(size);
        for (const auto& row : rows)
            row->Serialize(stream);
        benchmark::DoNotOptimize(stream.GetPosition());
    }
    SetBytes(state);
}

void BM_RecordEncodeGrowingStream(benchmark::State& state) {
    const auto rows = MakeRecords();
    for (auto _ : state) {
        // A new stream in each pass, so the growth is paid for every time rather than once.
        Tovrel::Network::MemStream stream;
        for (const auto& row : rows)
            row->Serialize(stream);
        benchmark::DoNotOptimize(stream.GetPosition());
    }
    SetBytes(state);
}

void BM_RecordDecode(benchmark::State& state) {
    std::vector<uint8_t> bytes = EncodeAll(MakeRecords());
    for (auto _ : state) {
        Tovrel::Network::MemStream stream(bytes.data(), int32_t(bytes.size()), false);
        for (int row = 0; row < kRows; ++row) {
            // A new record per row, so its making and release are timed with the decode.
            auto record = player_answer_info::New();
            record->Deserialize(stream);
            benchmark::DoNotOptimize(record.get());
        }
    }
    SetBytes(state);
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodeAll(MakeRecords());
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}

void BM_FlatPackBaseline(benchmark::State& state) {
    const std::vector<FlatRow> rows = MakeFlatRows();
    std::vector<uint8_t> bytes(kRows * kRowBytes);
    for (auto _ : state) {
        uint8_t* out = bytes.data();
        for (const FlatRow& row : rows) {
            const uint32_t count = kProperties;
            std::memcpy(out, &count, 4);
            out += 4;
            for (int key = 0; key < kProperties; ++key) {
                std::memcpy(out, &row.keys[key], 2);
                // Key and value are interleaved on the wire, while FlatRow keeps them in two
                // arrays.
                std::memcpy(out + 2, &row.values[key], 4);
                out += 6;
            }
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}

void BM_FlatUnpackBaseline(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodeAll(MakeRecords());
    std::vector<FlatRow> rows(kRows);
    for (auto _ : state) {
        const uint8_t* in = bytes.data();
        for (FlatRow& row : rows) {
            uint32_t count = 0;
            std::memcpy(&count, in, 4);
            in += 4;
            // The second bound keeps a count above 20 from writing past the row's arrays.
            for (uint32_t key = 0; key < count && key < kProperties; ++key) {
                std::memcpy(&row.keys[key], in, 2);
                std::memcpy(&row.values[key], in + 2, 4);
                in += 6;
            }
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}

BENCHMARK(BM_RecordEncode);
BENCHMARK(BM_RecordEncodeGrowingStream);
BENCHMARK(BM_RecordDecode);
BENCHMARK(BM_MemcpyBaseline);
BENCHMARK(BM_FlatPackBaseline);
BENCHMARK(BM_FlatUnpackBaseline);

} // namespace
} // namespace brask::protocol
