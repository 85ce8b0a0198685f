// A pooled render texture taken and returned against an std::unordered_map find and insert of the
// same key, the least a keyed cache of textures would cost.
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <unordered_map>

namespace Orvex {
namespace {

void RegisterRenderTextures() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterRenderTextureClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

void BM_PooledRenderTextureGetAndRelease(benchmark::State& state) {
    RegisterRenderTextures();
    TemporaryRenderTexturePool pool;
    pool.ReleaseTemporary(pool.GetTemporary(256, 256, 0, 0, 0, 1, 1));
    for (auto _ : state) {
        RenderTexture* texture = pool.GetTemporary(256, 256, 0, 0, 0, 1, 1);
        benchmark::DoNotOptimize(texture);
        pool.ReleaseTemporary(texture);
    }
    pool.ReleaseAll();
}
BENCHMARK(BM_PooledRenderTextureGetAndRelease);

void BM_UnorderedMapFindAndInsert(benchmark::State& state) {
    // The same parameters packed into one key: size, formats, dimension, sRGB, samples, flag.
    std::unordered_map<uint64_t, int32_t> map;
    const uint64_t key = (uint64_t(256) << 48) | (uint64_t(256) << 32) | (uint64_t(2) << 8) | 1;
    map.emplace(key, 1);
    for (auto _ : state) {
        auto found = map.find(key);
        benchmark::DoNotOptimize(found);
        const int32_t value = found->second;
        map.erase(found);
        benchmark::DoNotOptimize(map.emplace(key, value));
    }
}
BENCHMARK(BM_UnorderedMapFindAndInsert);

} // namespace
} // namespace Orvex
