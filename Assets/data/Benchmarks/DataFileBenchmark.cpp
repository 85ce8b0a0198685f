// Assets/data/Benchmarks/DataFileBenchmark.cpp
// The constant-table cache's sum against a plain read and copy of the same file, and a large cup
// rank record saved through the formatter against its compact text written in one write.
#include "Assets/data/DataStore.h"
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

// The static initializer makes the folder once, on the first call, and later calls return the same
// path. The process id in the name keeps runs in separate processes apart.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("data-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The 4 MiB file is written on the first call. Both checksum benchmarks call this before their
// loops, so the write is never timed.
std::string CacheFile() {
    static const std::string path = [] {
        const std::string file = (Folder() / "GameConstFile.bin").string();
        std::vector<char> bytes(4 << 20);
        // A fixed seed gives the same bytes in each run, so results compare like with like.
        std::mt19937 random(7);
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        // The temporary stream closes at the end of this statement, which flushes the bytes before
        // the path is handed out.
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }();
    return path;
}

void BM_GetChecksum(benchmark::State& state) {
    const std::string path = CacheFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::DataStore::get_checksum(path));
    // 4 << 20 is 4194304, the size of the file; it must follow any change to CacheFile for the
    // reported throughput to hold.
    state.SetBytesProcessed(int64_t(state.iterations()) * (4 << 20));
}
BENCHMARK(BM_GetChecksum);

// Baseline: the file read into memory and its bytes copied once.
void BM_ReadAndMemcpy(benchmark::State& state) {
    const std::string path = CacheFile();
    // Allocated once outside the loop, so the timing covers the read buffer's allocation but not
    // this one's.
    std::vector<char> copy(4 << 20);
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes(4 << 20);
        file.read(bytes.data(), std::streamsize(bytes.size()));
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (4 << 20));
}
BENCHMARK(BM_ReadAndMemcpy);

// Built once and shared, so both rank benchmarks write the same 10000 entries: five classes of
// 2000 players.
const Game::CupClassRank& LargeCupRank() {
    static const Game::CupClassRank rank = [] {
        Game::CupClassRank made;
        for (int classNo = 1; classNo <= 5; ++classNo) {
            Game::TextMap<Game::RankValue> players;
            // Player 0 gets key "100000" and values 531, 1, 2, 61000; player 1999 gets "101999"
            // and 531, 2000, 2001, 62999.
            for (int player = 0; player < 2000; ++player)
                players.Set(std::to_string(100000 + player), Game::RankValue{531, player + 1, player + 2, 61000 + player});
            made.classTable.Set(std::to_string(classNo), std::move(players));
        }
        return made;
    }();
    return rank;
}

void BM_SerializeCupClassRank(benchmark::State& state) {
    Game::RankData::m_path = Folder().string();
    const Game::CupClassRank& rank = LargeCupRank();
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::GameDataFormatter::Serialize("CupClassRank.mv", rank));
}
BENCHMARK(BM_SerializeCupClassRank);

// Baseline: the same record's dump() and one write of its bytes over the file.
void BM_DumpAndWrite(benchmark::State& state) {
    const Game::CupClassRank& rank = LargeCupRank();
    const std::string path = (Folder() / "CupClassRankPlain.mv").string();
    for (auto _ : state) {
        // The conversion to JSON is inside the loop, so it is timed together with the dump and the
        // write.
        const std::string text = nlohmann::ordered_json(rank).dump();
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_DumpAndWrite);

} // namespace
