// A mesh renderers' batch of 1,000 small cubes drawn as dynamic batches against the same batch drawn
// one renderer at a time (dynamic batching switched off), on a device whose draws cost nothing, so
// the figures are the CPU cost of each way of submitting.
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/Benchmarks/QuietDevice.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int kCubeCount = 1000;
// Position, normal and uv0.
constexpr uint32_t kPassChannels = 0x0B;

// 1,000 unscaled cubes of one mesh in a row, queued as the batch renderer queues them.
struct CubeRow {
    CubeRow() {
        RegisterRendererTestClasses();
        SetGfxDevice(&device);
        cube = MakeCubeMesh(0.05f);
        settings = static_cast<BuildSettings*>(
            Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kBuildSettingsSlot, settings);
        channels.sourceMask = kPassChannels;
        for (int i = 0; i < kCubeCount; ++i) {
            auto* gameObject = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            AddComponent<Transform>(*gameObject).SetPosition(Vector3f(0.2f * static_cast<float>(i), 0, 10));
            gameObject->Activate();
            AddComponent<MeshFilter>(*gameObject).SetSharedMesh(PPtr<Mesh>(cube->GetInstanceID()));
            MeshRenderer& renderer = AddComponent<MeshRenderer>(*gameObject);
            const TransformInfo& info = renderer.GetUpdatedTransformInfo();
            queue.push_back({info.worldMatrix, &renderer, 0, info.transformType});
        }
    }

    QuietDevice device;
    MeshHandle cube;
    BuildSettings* settings = nullptr;
    VertexChannelBindings channels;
    std::vector<BatchInstance> queue;
};

CubeRow& Row() {
    static CubeRow* row = new CubeRow();
    return *row;
}

void RenderBatchOfCubes(benchmark::State& state, bool dynamicBatching) {
    CubeRow& row = Row();
    row.settings->SetEnableDynamicBatching(dynamicBatching);
    for (auto _ : state)
        MeshRenderer::RenderBatch(row.queue.data(), row.queue.size(), row.channels);
    state.SetItemsProcessed(state.iterations() * kCubeCount);
}

void BM_RenderBatchDynamicBatches(benchmark::State& state) {
    RenderBatchOfCubes(state, true);
}
BENCHMARK(BM_RenderBatchDynamicBatches);

void BM_RenderBatchOneByOne(benchmark::State& state) {
    RenderBatchOfCubes(state, false);
}
BENCHMARK(BM_RenderBatchOneByOne);

} // namespace
} // namespace Orvex
