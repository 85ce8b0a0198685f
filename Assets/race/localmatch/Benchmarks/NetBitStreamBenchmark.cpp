// Assets/race/localmatch/Benchmarks/NetBitStreamBenchmark.cpp
// Eight car records (position and rotation, 28 bytes each) written and read back through the bit
// streams, against copying the same 224 bytes there and back with memcpy.
#include "Assets/race/localmatch/NetReadBitStream.h"
#include "Assets/race/localmatch/NetWriteBitStream.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

constexpr size_t kCars = 8;
// Three floats of position and four of rotation, 12 + 16 bytes. Both benchmarks size their buffers
// from this, so a change to what a record holds has to change it too.
constexpr size_t kRecordBytes = 28;

struct CarRecord {
    Vector3 position;
    Quaternion rotation;
};

// Each car gets its own values, so the records differ: car 2 stands at x = 3.0 with 0.2 in the
// rotation's y.
std::array<CarRecord, kCars> Cars() {
    std::array<CarRecord, kCars> cars{};
    for (size_t car = 0; car < kCars; ++car)
        cars[car] = {Vector3(1.5f * float(car), -2.0f, 0.25f), Quaternion(0, 0.1f * float(car), 0, 1)};
    return cars;
}

void BM_EightCarRecordsThroughTheBitStreams(benchmark::State& state) {
    std::array<CarRecord, kCars> cars = Cars();
    std::array<CarRecord, kCars> read = cars;
    NetWriteBitStream writer;
    // The buffer is made once, before the loop, which keeps its allocation out of the timing.
    std::vector<uint8_t> bytes(kCars * kRecordBytes);
    NetReadBitStream reader;
    for (auto _ : state) {
        writer.Reset();
        for (CarRecord& car : cars) {
            writer.Serialize(car.position);
            writer.Serialize(car.rotation);
        }
        // Takes exactly 224 bytes, so the eight records must have written at least that many or
        // the copy runs past the writer's buffer.
        std::memcpy(bytes.data(), writer.bytes().data(), bytes.size());
        reader.Assign(bytes, 0);
        for (CarRecord& car : read) {
            reader.Serialize(car.position);
            reader.Serialize(car.rotation);
        }
        // Marks the read records as used, so that the compiler cannot drop the work that fills
        // them.
        benchmark::DoNotOptimize(read.data());
    }
    // Counts the 224 bytes once an iteration, however often they are copied on the way. The other
    // benchmark counts the same, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_EightCarRecordsByMemcpy(benchmark::State& state) {
    std::array<CarRecord, kCars> cars = Cars();
    std::array<CarRecord, kCars> read = cars;
    std::vector<uint8_t> staging(kCars * kRecordBytes);
    std::vector<uint8_t> bytes(kCars * kRecordBytes);
    for (auto _ : state) {
        for (size_t car = 0; car < kCars; ++car) {
            // Copies field by field, so the packed layout does not depend on padding within
            // CarRecord. Car 3 has its position at byte 84 and its rotation at 96.
            std::memcpy(staging.data() + car * kRecordBytes, &cars[car].position, 12);
            std::memcpy(staging.data() + car * kRecordBytes + 12, &cars[car].rotation, 16);
        }
        // Matches the copy between writer and reader in the other benchmark, so the difference
        // left between the two is the cost of the streams.
        std::memcpy(bytes.data(), staging.data(), bytes.size());
        for (size_t car = 0; car < kCars; ++car) {
            std::memcpy(&read[car].position, bytes.data() + car * kRecordBytes, 12);
            std::memcpy(&read[car].rotation, bytes.data() + car * kRecordBytes + 12, 16);
        }
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

BENCHMARK(BM_EightCarRecordsThroughTheBitStreams);
BENCHMARK(BM_EightCarRecordsByMemcpy);

} // namespace
} // namespace Game
