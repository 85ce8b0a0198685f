// Lookups by instance ID in the loaded-object map against std::unordered_map, each with and
// without taking the engine's recursive lock around every lookup.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/ObjectModel/LoadedObjectMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace {

// Run-time IDs as the engine hands them out, looked up in a shuffled order.
std::vector<int32_t> MakeInstanceIDs(int64_t count) {
    std::vector<int32_t> ids(static_cast<size_t>(count));
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = -12 - 2 * static_cast<int32_t>(i);
    return ids;
}

std::vector<int32_t> Shuffled(std::vector<int32_t> ids) {
    std::mt19937 random(12345);
    std::shuffle(ids.begin(), ids.end(), random);
    return ids;
}

Object* FakeObject(int32_t instanceID) {
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(-instanceID) * 16);
}

struct DenseMap {
    LoadedObjectMap map;
    void Insert(int32_t id) { map.Insert(id, FakeObject(id)); }
    Object* Find(int32_t id) const { return map.Find(id); }
};

struct UnorderedMap {
    UnorderedMap() { map.reserve(LoadedObjectMap::kInitialBucketCount / 2); }
    std::unordered_map<int32_t, Object*> map;
    void Insert(int32_t id) { map.emplace(id, FakeObject(id)); }
    Object* Find(int32_t id) const {
        const auto found = map.find(id);
        return found != map.end() ? found->second : nullptr;
    }
};

template <class Map, bool Locked>
void BM_LookUpInstanceIDs(benchmark::State& state) {
    const std::vector<int32_t> ids = MakeInstanceIDs(state.range(0));
    const std::vector<int32_t> order = Shuffled(ids);
    Map map;
    for (int32_t id : ids)
        map.Insert(id);
    Mutex mutex;
    size_t next = 0;
    for (auto _ : state) {
        const int32_t id = order[next];
        next = next + 1 == order.size() ? 0 : next + 1;
        if constexpr (Locked) {
            MutexLock lock(mutex);
            benchmark::DoNotOptimize(map.Find(id));
        } else {
            benchmark::DoNotOptimize(map.Find(id));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// 10,000 objects is a small scene; 60,000 stays below the first growth of the dense map.
BENCHMARK_TEMPLATE(BM_LookUpInstanceIDs, DenseMap, false)->Arg(10000)->Arg(60000);
BENCHMARK_TEMPLATE(BM_LookUpInstanceIDs, DenseMap, true)->Arg(10000)->Arg(60000);
BENCHMARK_TEMPLATE(BM_LookUpInstanceIDs, UnorderedMap, false)->Arg(10000)->Arg(60000);
BENCHMARK_TEMPLATE(BM_LookUpInstanceIDs, UnorderedMap, true)->Arg(10000)->Arg(60000);

} // namespace
} // namespace Orvex
