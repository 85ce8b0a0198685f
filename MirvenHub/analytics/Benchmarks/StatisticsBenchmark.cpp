// MirvenHub/analytics/Benchmarks/StatisticsBenchmark.cpp
// Building one statistics record against snprintf of the same fourteen fields; saving the cache of
// 1,000 and 10,000 records against fwrite and rename of the records' bytes; the monitor's pattern
// search over a 1 MiB answer against memmem.
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/analytics/FailureMonitoring.h"
#include "MirvenHub/analytics/MVHubClient.h"
#include "MirvenHub/analytics/MVStatisticsCache.h"
#include "MirvenHub/analytics/MVStatisticsRecord.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace Mirven;

class Client : public MVHubClient {
public:
    std::string clientID() const override { return "cid"; }
    std::optional<std::string> getUserId() const override { return std::string("u1"); }
    std::string getCountry() const override { return "KR"; }
    std::string getSystemVersion() const override { return "8.1"; }
    std::string getDeviceModel() const override { return "iPhone"; }
};

std::string Folder() {
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / "statistics-benchmark-XXXXXX").string();
        return std::string(mkdtemp(path.data()));
    }();
    return folder;
}

void BM_BuildRecord(benchmark::State& state) {
    const Client client;
    for (auto _ : state)
        benchmark::DoNotOptimize(MVStatisticsRecord::statisticsRecord(client, "session", std::string("1700000000abc"),
                                                                      std::nullopt, std::nullopt, "1700000000abc",
                                                                      std::string("1.0")));
}
BENCHMARK(BM_BuildRecord);

void BM_SnprintfRecord(benchmark::State& state) {
    char record[512];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(
            record, sizeof(record), "%lld\001%s\001%s\001%s\001%s\001%s\001%s\001%s\001%s\001%s\001%s\001%s\001%s\001%s\r\n",
            1700000000123LL, "session", "1700000000abc", "u1", "cid", "none", "none", "KR", "ios_8.1", "1.0", "iPhone",
            "1700000000abc", "appleAppStore", "none"));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfRecord);

// Records as a session makes them, each with its own time.
std::string Record(int64_t at) {
    std::string record = MVStatisticsRecord::statisticsRecord(Client(), "session", std::string("1700000000abc"),
                                                              std::nullopt, std::nullopt, "1700000000abc",
                                                              std::string("1.0"));
    return std::to_string(1700000000000 + at * 10000) + record.substr(record.find('\x01'));
}

void BM_SaveCache(benchmark::State& state) {
    MirvenFolders::SetDocumentsFolder(Folder());
    MVStatisticsCache cache("STATISTIC_LOG.txt", "benchmark_cap", 100000);
    for (int64_t at = 0; at < state.range(0); ++at)
        cache.put(std::to_string(1700000000 + at * 10) + ".000000", Record(at));
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.cacheToFile());
}
BENCHMARK(BM_SaveCache)->Arg(1000)->Arg(10000);

void BM_FwriteRename(benchmark::State& state) {
    std::string bytes;
    for (int64_t at = 0; at < state.range(0); ++at)
        bytes += std::to_string(1700000000 + at * 10) + ".000000" + Record(at);
    const std::string path = Folder() + "/plain.txt";
    const std::string temporary = path + ".tmp";
    for (auto _ : state) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(std::rename(temporary.c_str(), path.c_str()));
    }
}
BENCHMARK(BM_FwriteRename)->Arg(1000)->Arg(10000);

std::string Answer() {
    std::string answer(1u << 20, 'a');
    for (size_t at = 0; at < answer.size(); at += 7)
        answer[at] = static_cast<char>('a' + at % 23);
    answer.replace(answer.size() - 16, 16, "<check>ok</check");
    return answer;
}

void BM_PatternSearch(benchmark::State& state) {
    const std::string answer = Answer();
    const std::string pattern = "<check>ok</check";
    for (auto _ : state)
        benchmark::DoNotOptimize(FailureMonitoring::ContainsPattern(answer, pattern));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_PatternSearch);

void BM_Memmem(benchmark::State& state) {
    const std::string answer = Answer();
    const std::string pattern = "<check>ok</check";
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(answer.data(), answer.size(), pattern.data(), pattern.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_Memmem);

} // namespace
