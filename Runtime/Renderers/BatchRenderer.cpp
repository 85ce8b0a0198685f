/*
 * Gathers consecutive subsets that share channels and renderer kind, then draws the run through
 * the kind's batch function or one by one. Add queues a subset or draws it at once; Flush empties
 * the queue and resets the shared state. The queue holds plain pointers, so renderers and channels
 * must live until the flush, which the destructor also performs.
 */
#include "Runtime/Renderers/BatchRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderers/BaseRenderer.h"

#include <algorithm>

namespace Orvex {

namespace {

// One table for all batch renderers; entries start as null.
BatchRenderer::BatchFunction s_BatchFunctions[BatchRenderer::kRendererKindCount] = {};

void DrawAlone(BaseRenderer& renderer, int32_t subsetIndex, const VertexChannelBindings& channels,
               const Matrix4x4f& worldMatrix, int32_t transformType) {
    GetGfxDevice().SetWorldMatrixAndType(worldMatrix, transformType);
    renderer.Render(subsetIndex, channels);
}

bool IsBatchableKind(uint8_t kind) {
    return kind == kRendererMesh || kind == kRendererSprite || kind == kRendererParticle ||
           kind == kRendererParticleSystem;
}

} // namespace

void BatchRenderer::SetBatchFunction(uint8_t rendererKind, BatchFunction function) {
    if (rendererKind < kRendererKindCount)
        s_BatchFunctions[rendererKind] = function;
}

void BatchRenderer::Add(BaseRenderer& renderer, int32_t subsetIndex, const VertexChannelBindings* channels,
                        const Matrix4x4f& worldMatrix, int32_t transformType) {
    const uint8_t kind = renderer.GetRendererType();
    // Flushing comes before the two members change, because Flush draws the queued instances with
    // the old channels and kind.
    if (channels != m_Channels || kind != m_RendererKind)
        Flush();
    m_Channels = channels;
    m_RendererKind = kind;
    const GfxDevice& device = GetGfxDevice();
    const bool joins = IsBatchableKind(kind) && !device.AnyTexGenEnabled() && !device.AnyTextureProjected();
    if (joins)
        m_Instances.push_back({worldMatrix, &renderer, subsetIndex, transformType});
    else
        DrawAlone(renderer, subsetIndex, *channels, worldMatrix, transformType);
}

void BatchRenderer::Flush() {
    const BatchFunction batch =
        m_RendererKind < kRendererKindCount ? s_BatchFunctions[m_RendererKind] : nullptr;
    // A single instance takes the loop even if its kind has a batch function. With an empty queue
    // neither path touches m_Channels, which may then be null.
    if (m_Instances.size() > 1 && batch != nullptr) {
        batch(m_Instances.data(), m_Instances.size(), *m_Channels);
    } else {
        // A long batch reaches its renderers again after the loop filling it has moved on; each is
        // fetched a few draws ahead, its base and the line after it, where a renderer's own fields
        // that its draw reads begin.
        constexpr size_t kRenderersAhead = 12;
        for (size_t i = 0; i < m_Instances.size(); ++i) {
            // The index stops at the last instance: of 20, number 0 fetches 12 and number 10
            // fetches 19.
            const auto* ahead = reinterpret_cast<const char*>(
                m_Instances[std::min(i + kRenderersAhead, m_Instances.size() - 1)].renderer);
            for (size_t offset = 0; offset < sizeof(BaseRenderer) + 64; offset += 64)
                __builtin_prefetch(ahead + offset);
            const BatchInstance& instance = m_Instances[i];
            DrawAlone(*instance.renderer, instance.subsetIndex, *m_Channels, instance.worldMatrix,
                      instance.transformType);
        }
    }
    // Clearing keeps the vector's capacity, so later batches refill it without allocating.
    m_Instances.clear();
    m_Channels = nullptr;
    m_RendererKind = 0;
}

} // namespace Orvex
