// The device's per-draw paths against memcpy of the same bytes (the bandwidth limit) and, for
// dynamic batching, a plain scalar loop doing the same transform.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Tests/PropertySheetDouble.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int kParameterCount = 20;

// Pairs each parameter with a sheet value of the same name, so the fill has a value to find for
// all 20. The source block has the same size as the destination, which makes the memcpy baseline
// move an equal number of bytes.
struct FilledTable {
    FilledTable() {
        for (int i = 0; i < kParameterCount; ++i) {
            const std::string name = "_BenchValue" + std::to_string(i);
            parameters.AddVectorParam(i, i, 4, name.c_str(), -1, nullptr);
            int32_t id = 0;
            FastPropertyName::Init(id, name.c_str());
            sheet.SetFloats(id, {1.0f, 2.0f, 3.0f, float(i)});
        }
        // The size is asked for after the loop, once all the parameters that make it up have been
        // added.
        block.resize(parameters.GetValuesSize());
        source.resize(block.size());
    }
    PropertySheetDouble sheet;
    GpuProgramParameters parameters;
    std::vector<uint8_t> block;
    std::vector<uint8_t> source;
};

void BM_FillParameterValues(benchmark::State& state) {
    FilledTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.parameters.FillParameterValues(nullptr, table.block.data(),
                                                                      table.block.data(), nullptr, nullptr));
        // Makes the compiler treat the written block as observed, so the stores cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillParameterValues);

void BM_FillParameterValuesBaselineMemcpy(benchmark::State& state) {
    FilledTable table;
    for (auto _ : state) {
        std::memcpy(table.block.data(), table.source.data(), table.block.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillParameterValuesBaselineMemcpy);

// Bits 0, 1 and 3 are set, matching the three channels that BatchMesh fills; channel 2 stays
// unused.
constexpr uint32_t kPositionNormalUV = 0b1011;
// Three position floats, three normal floats and two UV floats: 12 + 12 + 8 = 32 bytes.
constexpr uint32_t kPackedStride = 32;

// The vertex description points into this object's own byte vector, so the mesh must outlive its
// use, and a copy's description would still point at the original's bytes.
struct BatchMesh {
    explicit BatchMesh(uint32_t count) : bytes(count * kPackedStride, 0), indices(count) {
        for (uint32_t v = 0; v < count; ++v) {
            const float values[8] = {float(v), 1, 2, 0, 1, 0, 0.5f, 0.25f};
            std::memcpy(bytes.data() + v * kPackedStride, values, sizeof(values));
            // The indices are 16 bits wide, which is enough for the largest mesh here, 10000
            // vertices.
            indices[v] = static_cast<uint16_t>(v);
        }
        // The channels start at bytes 0, 12 and 24 of a vertex and have 3, 3 and 2 components, in
        // step with the eight floats written above.
        data.channels[0] = {0, 0, 0, 3};
        data.channels[1] = {0, 12, 0, 3};
        data.channels[3] = {0, 24, 0, 2};
        data.streams[0] = {kPositionNormalUV, 0, kPackedStride, 0, 0};
        data.buffer = bytes.data();
        data.bufferSize = static_cast<uint32_t>(bytes.size());
        data.vertexCount = count;
        // A pure translation moves positions and leaves directions alone: vertex 0 goes from (0,
        // 1, 2) to (1, 3, 5), and its normal stays (0, 1, 0).
        matrix.SetTranslate(Vector3f(1, 2, 3));
    }
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> indices;
    VertexBufferData data;
    Matrix4x4f matrix;
};

// A dynamic buffer lending one preallocated chunk, so the batch's own work is what is measured.
class FixedDynamicVBO : public DynamicVBO {
public:
    // The requested sizes are ignored and the same memory is lent each time, so a batch must fit
    // the 300 vertices and 300 indices reserved below. The largest benchmark argument is exactly
    // 300.
    bool GetChunk(uint32_t, uint32_t, uint32_t, Kind, void** outVertices, void** outIndices) override {
        *outVertices = m_Vertices.data();
        *outIndices = m_Indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t, uint32_t) override {}
    void DrawChunk(const VertexChannelBindings&) override {}

private:
    std::vector<uint8_t> m_Vertices = std::vector<uint8_t>(300 * kPackedStride);
    std::vector<uint16_t> m_Indices = std::vector<uint16_t>(300);
};

// Replaces just the dynamic buffer of the null device, so that batches have real memory to write
// to.
class ChunkDevice : public GfxDeviceNull {
public:
    DynamicVBO* GetDynamicVBO() override { return &m_Dynamic; }

private:
    FixedDynamicVBO m_Dynamic;
};

void BM_DynamicBatchMesh(benchmark::State& state) {
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    BatchMesh mesh(count);
    ChunkDevice device;
    const IndexBufferData indices{mesh.indices.data(), count};
    for (auto _ : state) {
        // Drawing points needs one index per vertex, so the same count serves for both.
        device.BeginDynamicBatching(VertexChannelBindings(), kPositionNormalUV, count, count,
                                    kPrimitivePoints);
        device.DynamicBatchMesh(mesh.matrix, mesh.data, 0, count, indices, 0, count);
        device.EndDynamicBatching(0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// One vertex shows mostly the fixed cost of a batch, while 300 show mostly the cost per vertex.
BENCHMARK(BM_DynamicBatchMesh)->Arg(1)->Arg(30)->Arg(300);

void BM_DynamicBatchMeshBaselineScalarLoop(benchmark::State& state) {
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    BatchMesh mesh(count);
    std::vector<uint8_t> out(count * kPackedStride);
    std::vector<uint16_t> outIndices(count);
    for (auto _ : state) {
        for (uint32_t v = 0; v < count; ++v) {
            const uint8_t* in = mesh.bytes.data() + v * kPackedStride;
            Vector3f position, normal;
            // The vertices are raw bytes, so the vectors are copied in and out with memcpy instead
            // of through cast pointers.
            std::memcpy(&position, in, 12);
            std::memcpy(&normal, in + 12, 12);
            const Vector3f p = mesh.matrix.MultiplyPoint3(position);
            const Vector3f n = mesh.matrix.MultiplyVector3(normal);
            uint8_t* dst = out.data() + v * kPackedStride;
            std::memcpy(dst, &p, 12);
            std::memcpy(dst + 12, &n, 12);
            // The UV pair is not transformed; its 8 bytes are copied as they are.
            std::memcpy(dst + 24, in + 24, 8);
            outIndices[v] = mesh.indices[v];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DynamicBatchMeshBaselineScalarLoop)->Arg(1)->Arg(30)->Arg(300);

// One iteration handles 64 · 1000 · 24 = 1,536,000 bytes, in the skinning run and its baseline
// alike.
constexpr int kSkinRecords = 64;
constexpr int kSkinVertices = 1000;
constexpr int kSkinStride = 24;

void BM_CpuSkinningCopyDeform(benchmark::State& state) {
    JobScheduler scheduler(static_cast<int32_t>(state.range(0)), 2, -1);
    RecordingGfxDevice device;
    device.SetSkinningJobScheduler(&scheduler);
    std::vector<uint8_t> source(kSkinVertices * kSkinStride, 1);
    std::vector<std::vector<uint8_t>> outputs(kSkinRecords, std::vector<uint8_t>(source.size()));
    for (auto _ : state) {
        device.BeginSkinning(kSkinRecords);
        for (std::vector<uint8_t>& output : outputs) {
            SkinMeshInfo info;
            info.inVertices = source.data();
            // All records read the one source, but each has its own output, so records processed
            // at the same time do not write to the same memory.
            info.outVertices = output.data();
            info.inStride = info.outStride = kSkinStride;
            info.vertexCount = kSkinVertices;
            device.SkinMesh(info, nullptr);
        }
        // Ending the batch is part of the timed loop, so its cost counts towards the result.
        device.EndSkinning();
    }
    state.SetBytesProcessed(state.iterations() * kSkinRecords * int64_t(source.size()));
}
// Wall time is used because the default CPU time covers the main thread only and would miss work
// done on others.
BENCHMARK(BM_CpuSkinningCopyDeform)->Arg(0)->Arg(1)->UseRealTime();

void BM_CpuSkinningBaselineMemcpy(benchmark::State& state) {
    std::vector<uint8_t> source(kSkinVertices * kSkinStride, 1);
    // Uses 64 separate outputs, like the skinning run, so both write to the same amount of memory.
    std::vector<std::vector<uint8_t>> outputs(kSkinRecords, std::vector<uint8_t>(source.size()));
    for (auto _ : state) {
        for (std::vector<uint8_t>& output : outputs)
            std::memcpy(output.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSkinRecords * int64_t(source.size()));
}
BENCHMARK(BM_CpuSkinningBaselineMemcpy);

// At 32 bytes a vertex, each iteration uploads 320,000 bytes.
constexpr uint32_t kBufferedVertices = 10000;

void BM_BufferVertexData(benchmark::State& state) {
    BatchMesh mesh(kBufferedVertices);
    // One buffer is refilled in every iteration, so its construction stays out of the timing.
    RecordingVBO buffer;
    for (auto _ : state) {
        buffer.BufferVertexData(mesh.data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(mesh.bytes.size()));
}
BENCHMARK(BM_BufferVertexData);

void BM_BufferVertexDataBaselineMemcpy(benchmark::State& state) {
    BatchMesh mesh(kBufferedVertices);
    // Allocated ahead of the loop, so that only the copy is measured.
    std::vector<uint8_t> copy(mesh.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), mesh.bytes.data(), copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(mesh.bytes.size()));
}
BENCHMARK(BM_BufferVertexDataBaselineMemcpy);

} // namespace
} // namespace Orvex
