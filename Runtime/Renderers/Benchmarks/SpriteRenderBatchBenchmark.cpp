// A batch of 1,000 sprite renderers drawn in runs of the dynamic buffer against the same sprites
// drawn one by one, on a device whose draws cost nothing.
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/Benchmarks/QuietDevice.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Orvex {
namespace {

constexpr int kSpriteCount = 1000;

// 1,000 renderers of one square sprite in a row, queued as the batch renderer queues them.
struct SpriteRow {
    SpriteRow() {
        RegisterRendererTestClasses();
        SetGfxDevice(&device);
        sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        sprite->GetRenderData().vertices = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}};
        // Two triangles share the edge between corners 1 and 2, so four vertices are enough for
        // the square.
        sprite->GetRenderData().indices = {0, 1, 2, 2, 1, 3};
        channels.sourceMask = 0x0D;
        for (int i = 0; i < kSpriteCount; ++i) {
            auto* gameObject = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            // A step of 0.2 for a square one unit wide makes neighbours overlap; the last sprite
            // stands at x = 199.8.
            AddComponent<Transform>(*gameObject).SetPosition(Vector3f(0.2f * static_cast<float>(i), 0, 10));
            gameObject->Activate();
            SpriteRenderer& renderer = AddComponent<SpriteRenderer>(*gameObject);
            renderer.SetSprite(PPtr<Sprite>(sprite->GetInstanceID()));
            // Read after the position and the sprite are set, so the queued matrix and type belong
            // to the finished renderer. The queue is built once and both benchmarks walk the same
            // entries.
            const TransformInfo& info = renderer.GetUpdatedTransformInfo();
            queue.push_back({info.worldMatrix, &renderer, 0, info.transformType});
        }
    }

    QuietDevice device;
    Sprite* sprite = nullptr;
    VertexChannelBindings channels;
    std::vector<BatchInstance> queue;
};

// Created on first use and kept for the rest of the process, so neither benchmark times the setup.
SpriteRow& Sprites() {
    static SpriteRow* row = new SpriteRow();
    return *row;
}

// The whole queue goes over in a single call, which leaves the splitting into runs to RenderBatch.
void BM_SpriteRenderBatch(benchmark::State& state) {
    SpriteRow& row = Sprites();
    for (auto _ : state)
        SpriteRenderer::RenderBatch(row.queue.data(), row.queue.size(), row.channels);
    state.SetItemsProcessed(state.iterations() * kSpriteCount);
}
BENCHMARK(BM_SpriteRenderBatch);

void BM_SpriteRenderOneByOne(benchmark::State& state) {
    SpriteRow& row = Sprites();
    // Sprites must have been called first, since building the row is what installs its device.
    GfxDevice& device = GetGfxDevice();
    for (auto _ : state)
        for (const BatchInstance& instance : row.queue) {
            // Each sprite has its own matrix, so it has to be set ahead of every Render call.
            device.SetWorldMatrixAndType(instance.worldMatrix, instance.transformType);
            instance.renderer->Render(0, row.channels);
        }
    state.SetItemsProcessed(state.iterations() * kSpriteCount);
}
BENCHMARK(BM_SpriteRenderOneByOne);

} // namespace
} // namespace Orvex
