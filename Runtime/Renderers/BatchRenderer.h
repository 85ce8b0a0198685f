// Runtime/Renderers/BatchRenderer.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BaseRenderer;
struct VertexChannelBindings;

// One renderer subset waiting in a batch.
struct BatchInstance {
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer;
    int32_t subsetIndex;
    int32_t transformType;
};

// Collects consecutive renderers of one kind drawn with the same pass and hands them to that kind's
// batch drawing; a lone renderer, or a kind without batch drawing, draws itself.
class BatchRenderer {
public:
    // Draws several instances of one renderer kind with the current pass in as few calls as it can.
    using BatchFunction = void (*)(const BatchInstance* instances, size_t count,
                                   const VertexChannelBindings& channels);
    static constexpr int32_t kRendererKindCount = 16;

    BatchRenderer() { m_Instances.reserve(kInitialCapacity); }
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;
    ~BatchRenderer() { Flush(); }

    // A different pass or renderer kind flushes first.
    void Add(BaseRenderer& renderer, int32_t subsetIndex, const VertexChannelBindings* channels,
             const Matrix4x4f& worldMatrix, int32_t transformType);
    void Flush();

    // The renderer kinds fill the table with their batch drawing; null for none.
    static void SetBatchFunction(uint8_t rendererKind, BatchFunction function);

private:
    static constexpr size_t kInitialCapacity = 128;

    std::vector<BatchInstance> m_Instances;
    const VertexChannelBindings* m_Channels = nullptr;
    uint8_t m_RendererKind = 0;
};

} // namespace Orvex
