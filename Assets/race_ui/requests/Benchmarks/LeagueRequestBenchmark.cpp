// Assets/race_ui/requests/Benchmarks/LeagueRequestBenchmark.cpp
// The league finish built and encoded with the packed run of 9,000 samples (about three minutes of
// race), against the same record encoded with an empty ghost plus the bzip2 compression of the
// samples alone: what the request adds over the compression it cannot avoid.
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Assets/race_ui/requests/RaceResultRequests.h"
#include "Tools/GameServer/Tests/PackedRun.h"

#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <cstdint>
#include <vector>

namespace Game {
namespace {

constexpr int32_t kSamples = 9000;

FinishedRace League() {
    FinishedRace race;
    race.mode = RaceMode::League;
    race.balances = {3, 1500, 20, 0, 2, 9};
    race.raceNo = 2;
    race.trackUniqNo = 2202;
    race.carNo = 1011;
    race.recordCarLevel = 5;
    race.numOfLap = 3;
    race.raceSeconds = 1799.8f;
    race.racePosition = 2;
    race.startPosition = 2;
    race.serverKey = 8001;
    race.league = {1, 1, 7};
    return race;
}

size_t Encoded(const Tovrel::Wave::IObjectBase& request) {
    Tovrel::Network::MemStream stream;
    request.Serialize(stream);
    return stream.ToArray().size();
}

void BM_LeagueRequestWithGhost(benchmark::State& state) {
    const std::vector<uint8_t> samples = Orvex::Testing::RunSamples(1799.8, kSamples);
    FinishedRace race = League();
    for (auto _ : state) {
        race.packedRun = Common::GhostCodec::Pack(samples);
        benchmark::DoNotOptimize(Encoded(*RaceResultRequests::Build(RaceResultRequest::kLeague, race)));
    }
}
BENCHMARK(BM_LeagueRequestWithGhost)->Unit(benchmark::kMillisecond);

void BM_EmptyGhostRequestPlusCompression(benchmark::State& state) {
    std::vector<uint8_t> samples = Orvex::Testing::RunSamples(1799.8, kSamples);
    const FinishedRace race = League();
    std::vector<char> packed(samples.size() + samples.size() / 100 + 600);
    for (auto _ : state) {
        unsigned int written = static_cast<unsigned int>(packed.size());
        BZ2_bzBuffToBuffCompress(packed.data(), &written, reinterpret_cast<char*>(samples.data()),
                                 static_cast<unsigned int>(samples.size()), 9, 0, 0);
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(Encoded(*RaceResultRequests::Build(RaceResultRequest::kLeague, race)));
    }
}
BENCHMARK(BM_EmptyGhostRequestPlusCompression)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Game
