// Lookups in the remapper in both directions, key to instance ID and instance ID to key, against a
// pair of std::unordered_map holding the same mappings.
#include "Runtime/ObjectModel/Serialize/Remapper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kFileCount = 16;

struct Mapping {
    FileObjectKey key;
    int32_t instanceID;
};

// Keys spread over a few files with path IDs counting from 1, as files number their objects, and
// the IDs the remapper hands out for them in that order; shuffled, so lookups do not walk in order.
std::vector<Mapping> MakeMappings(int64_t count) {
    std::vector<Mapping> mappings(static_cast<size_t>(count));
    for (size_t i = 0; i < mappings.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        mappings[i] = {{index % kFileCount, 1 + index / kFileCount}, 2 + 2 * index};
    }
    std::mt19937 random(12345);
    std::shuffle(mappings.begin(), mappings.end(), random);
    return mappings;
}

struct KeyHash {
    size_t operator()(const FileObjectKey& key) const {
        const uint64_t packed = static_cast<uint64_t>(static_cast<uint32_t>(key.serializedFileIndex)) << 32 |
                                static_cast<uint32_t>(key.pathID);
        return std::hash<uint64_t>()(packed);
    }
};

struct RemapperTable {
    Remapper remapper;
    void Insert(const Mapping& mapping) { remapper.GetOrCreateInstanceID(mapping.key); }
    int32_t FindID(const FileObjectKey& key) { return remapper.GetOrCreateInstanceID(key); }
    FileObjectKey FindKey(int32_t instanceID) const {
        FileObjectKey key;
        remapper.InstanceIDToFileObjectKey(instanceID, key);
        return key;
    }
};

struct UnorderedTable {
    std::unordered_map<FileObjectKey, int32_t, KeyHash> byKey;
    std::unordered_map<int32_t, FileObjectKey> byID;
    void Insert(const Mapping& mapping) {
        byKey.emplace(mapping.key, mapping.instanceID);
        byID.emplace(mapping.instanceID, mapping.key);
    }
    int32_t FindID(const FileObjectKey& key) const {
        const auto found = byKey.find(key);
        return found != byKey.end() ? found->second : 0;
    }
    FileObjectKey FindKey(int32_t instanceID) const {
        const auto found = byID.find(instanceID);
        return found != byID.end() ? found->second : FileObjectKey{};
    }
};

// Filled in ID order, so both tables hold the pairs that the remapper hands out.
template <class Table>
void Fill(Table& table, std::vector<Mapping> mappings) {
    std::sort(mappings.begin(), mappings.end(),
              [](const Mapping& a, const Mapping& b) { return a.instanceID < b.instanceID; });
    for (const Mapping& mapping : mappings)
        table.Insert(mapping);
}

template <class Table>
void BM_KeyToInstanceID(benchmark::State& state) {
    const std::vector<Mapping> mappings = MakeMappings(state.range(0));
    Table table;
    Fill(table, mappings);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.FindID(mappings[next].key));
        next = next + 1 == mappings.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Table>
void BM_InstanceIDToKey(benchmark::State& state) {
    const std::vector<Mapping> mappings = MakeMappings(state.range(0));
    Table table;
    Fill(table, mappings);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.FindKey(mappings[next].instanceID));
        next = next + 1 == mappings.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// 1,000 objects is a few asset files; 100,000 a large project's worth of referenced objects.
BENCHMARK_TEMPLATE(BM_KeyToInstanceID, RemapperTable)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_KeyToInstanceID, UnorderedTable)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_InstanceIDToKey, RemapperTable)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_InstanceIDToKey, UnorderedTable)->Arg(1000)->Arg(100000);

} // namespace
} // namespace Orvex
