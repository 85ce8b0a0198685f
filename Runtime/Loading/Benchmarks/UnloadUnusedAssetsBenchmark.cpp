// The collection of unused assets over 100,000 loaded objects, with the candidates' IDs below the
// flat table's limit and above it (hash map), against one bare pass over the loaded-object map,
// the floor of any collection. All report time per loaded object.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/Tests/CollectorTestAssets.h"
#include "Runtime/Loading/UnusedAssetCollector.h"
#include "Runtime/ObjectModel/Object.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kObjectCount = 100000;
// Even IDs from 2 stay below the flat table's limit of 64000.
constexpr int32_t kTextureCount = 31999;
constexpr int32_t kFlatTableFirstID = 2;
constexpr int32_t kHashMapFirstID = 64000;
constexpr uint32_t kDontSave = 4;

void RegisterBenchmarkClasses() {
    static const bool registered = [] {
        RegisterCollectorTestTextureClassCallbacks();
        RegisterCollectorTestMaterialClassCallbacks();
        Object::InitializeAllClasses();
        return true;
    }();
    (void)registered;
}

int QuietConsole(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

// Textures with consecutive even IDs, each referenced by DontSave materials (run-time IDs), so every
// object survives and each round repeats the same work: the textures are the candidates.
class AssetSet {
public:
    explicit AssetSet(int32_t firstTextureID) {
        RegisterBenchmarkClasses();
        for (int32_t i = 0; i < kTextureCount; ++i)
            m_Objects.push_back(Object::Produce(CollectorTestTexture::kClassID, firstTextureID + 2 * i,
                                                kMemBaseObject, kCreateObjectDefault));
        for (int32_t i = 0; i < kObjectCount - kTextureCount; ++i) {
            auto* material = static_cast<CollectorTestMaterial*>(
                Object::Produce(CollectorTestMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            material->SetHideFlags(kDontSave);
            material->m_Texture =
                PPtr<Object>(m_Objects[static_cast<size_t>(i % kTextureCount)]->GetInstanceID());
            m_Objects.push_back(material);
        }
        SetLogConsoleHook(&QuietConsole);
    }
    ~AssetSet() {
        SetLogConsoleHook(nullptr);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    AssetSet(const AssetSet&) = delete;
    AssetSet& operator=(const AssetSet&) = delete;

private:
    std::vector<Object*> m_Objects;
};

void ReportPerObject(benchmark::State& state) {
    state.counters["time_per_object"] = benchmark::Counter(
        kObjectCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void UnloadUnusedAssetsOverLoadedObjects(benchmark::State& state) {
    const AssetSet assets(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        UnloadUnusedAssets();
    ReportPerObject(state);
}
BENCHMARK(UnloadUnusedAssetsOverLoadedObjects)
    ->ArgName("first_candidate_id")
    ->Arg(kFlatTableFirstID)
    ->Arg(kHashMapFirstID)
    ->Unit(benchmark::kMillisecond);

void OnePassOverLoadedObjectMap(benchmark::State& state) {
    const AssetSet assets(kFlatTableFirstID);
    DynamicArray<Object*> objects;
    for (auto _ : state) {
        objects.resize_uninitialized(0);
        Object::FindAllObjectsOfType(Object::kObjectClassID, &objects, false);
        benchmark::DoNotOptimize(objects.data());
    }
    ReportPerObject(state);
}
BENCHMARK(OnePassOverLoadedObjectMap)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
