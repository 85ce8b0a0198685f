// Batching's vertex transform and the decoding of compressed meshes, each against memcpy of the
// bytes it produces (the bandwidth limit).
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

constexpr uint32_t kBatchVertices = 300;
// Position, normal, colour, uv0, tangent in one stream, as a mesh lays them out.
constexpr uint32_t kBatchChannels = 0x2F;
constexpr uint32_t kTransformedStride = 12 + 12 + 4 + 8 + 16;

struct BatchSource {
    BatchSource() {
        data.Resize(kBatchVertices, kBatchChannels, kStreamsLayoutSingle, kChannelsLayoutDefault);
        for (size_t i = 0; i < data.GetDataSize() / 4; ++i) {
            const float value = std::sin(float(i));
            std::memcpy(data.GetDataPtr() + 4 * i, &value, 4);
        }
        for (int32_t c = 0; c < kVertexChannelCount; ++c) {
            const StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(c);
            sources[c] = {it.GetPointer(), it.GetStride()};
        }
        matrix.SetTRS(Vector3f(1, 2, 3), Quaternionf(0.0f, 0.3826834f, 0.0f, 0.9238795f), Vector3f(2, 2, 2));
        output.resize(kBatchVertices * kTransformedStride);
    }
    VertexData data;
    StridedChannel sources[kVertexChannelCount];
    Matrix4x4f matrix;
    std::vector<uint8_t> output;
};

void BM_TransformVertices(benchmark::State& state) {
    BatchSource batch;
    const bool general = state.range(0) != 0;
    for (auto _ : state) {
        TransformVertices(batch.sources, batch.output.data(), batch.matrix, kBatchVertices, general);
        benchmark::DoNotOptimize(batch.output.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(general ? "general path" : "kernel path");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(batch.output.size()));
}
BENCHMARK(BM_TransformVertices)->Arg(0)->Arg(1);

void BM_TransformVerticesBaselineMemcpy(benchmark::State& state) {
    BatchSource batch;
    std::vector<uint8_t> source(batch.output.size());
    for (auto _ : state) {
        std::memcpy(batch.output.data(), source.data(), source.size());
        benchmark::DoNotOptimize(batch.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(batch.output.size()));
}
BENCHMARK(BM_TransformVerticesBaselineMemcpy);

constexpr uint32_t kCompressedVertices = 20000;

Mesh* ProduceGridMesh() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> positions(kCompressedVertices), normals(kCompressedVertices);
    std::vector<Vector2f> uvs(kCompressedVertices);
    for (uint32_t v = 0; v < kCompressedVertices; ++v) {
        const float x = float(v % 200), z = float(v / 200), y = std::sin(x * 0.1f) * std::cos(z * 0.1f);
        positions[v] = Vector3f(x, y, z);
        const float length = std::sqrt(1.0f + y * y);
        normals[v] = Vector3f(-y / length * 0.5f, 1.0f / length, y / length * 0.5f);
        uvs[v] = {x / 200, z / 100};
    }
    mesh->SetVertices(positions);
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetUv(0, uvs.data(), uvs.size());
    std::vector<uint16_t> indices;
    for (uint32_t row = 0; row + 1 < 100; ++row)
        for (uint32_t column = 0; column + 1 < 200; ++column) {
            const uint16_t a = uint16_t(row * 200 + column), b = uint16_t(a + 1), c = uint16_t(a + 200),
                           d = uint16_t(c + 1);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    return mesh;
}

void BM_CompressedMeshDecompress(benchmark::State& state) {
    Mesh* source = ProduceGridMesh();
    CompressedMesh compressed;
    compressed.Compress(*source, 2);
    Mesh* target = ProduceGridMesh();
    for (auto _ : state) {
        compressed.Decompress(*target);
        benchmark::DoNotOptimize(target->GetVertexData().GetDataPtr());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(source->GetVertexData().GetDataSize() + source->GetIndexBuffer().size()));
    DestroySingleObject(target);
    DestroySingleObject(source);
}
BENCHMARK(BM_CompressedMeshDecompress);

// The raw vertex and index bytes of the same mesh copied once.
void BM_CompressedMeshDecompressBaselineMemcpy(benchmark::State& state) {
    Mesh* source = ProduceGridMesh();
    const size_t size = source->GetVertexData().GetDataSize() + source->GetIndexBuffer().size();
    std::vector<uint8_t> from(size, 1), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    DestroySingleObject(source);
}
BENCHMARK(BM_CompressedMeshDecompressBaselineMemcpy);

} // namespace
} // namespace Orvex
