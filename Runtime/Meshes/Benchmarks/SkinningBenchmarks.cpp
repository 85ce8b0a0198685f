// The processor's skinning of 10,000 vertices with four bones each, normals and tangents, by the
// vector kernels and by the portable ones, against memcpy of the bytes they write.
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Meshes/SkinnedMeshDeformation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kVertices = 10000;
constexpr int32_t kBones = 32;
constexpr int32_t kStride = 40;

struct SkinSource {
    SkinSource() : vertices(kVertices * kStride / 4), output(vertices.size()), influences(kVertices), bones(kBones) {
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = std::sin(float(i));
        for (int32_t v = 0; v < kVertices; ++v)
            influences[size_t(v)] = {{0.4f, 0.3f, 0.2f, 0.1f}, {v % kBones, (v + 1) % kBones, (v + 7) % kBones, (v + 13) % kBones}};
        for (int32_t b = 0; b < kBones; ++b)
            bones[size_t(b)].SetTRS(Vector3f(float(b), 1, 2), Quaternionf(0.0f, 0.3826834f, 0.0f, 0.9238795f),
                                    Vector3f(1, 1, 1));
        info.inVertices = reinterpret_cast<const uint8_t*>(vertices.data());
        info.outVertices = reinterpret_cast<uint8_t*>(output.data());
        info.cachedPose = bones.data();
        info.boneInfluences = influences.data();
        info.inStride = info.outStride = kStride;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = info.skinTangents = true;
        info.vertexCount = kVertices;
        info.boneCount = kBones;
        info.bonesPerVertex = 4;
    }
    std::vector<float> vertices;
    std::vector<float> output;
    std::vector<BoneInfluence> influences;
    std::vector<Matrix4x4f> bones;
    SkinMeshInfo info;
};

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kVertices);
    state.SetBytesProcessed(state.iterations() * kVertices * kStride);
}

void BM_SkinMeshOptimized(benchmark::State& state) {
    SkinSource source;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkinMeshOptimized(source.info));
        benchmark::ClobberMemory();
    }
    Finish(state);
}
BENCHMARK(BM_SkinMeshOptimized);

void BM_SkinMeshGeneric(benchmark::State& state) {
    SkinSource source;
    for (auto _ : state) {
        SkinMeshGeneric(source.info);
        benchmark::ClobberMemory();
    }
    Finish(state);
}
BENCHMARK(BM_SkinMeshGeneric);

void BM_SkinnedOutputMemcpy(benchmark::State& state) {
    SkinSource source;
    for (auto _ : state) {
        std::memcpy(source.output.data(), source.vertices.data(), size_t(kVertices) * kStride);
        benchmark::ClobberMemory();
    }
    Finish(state);
}
BENCHMARK(BM_SkinnedOutputMemcpy);

} // namespace
} // namespace Orvex
