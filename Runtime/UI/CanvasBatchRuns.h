// Runtime/UI/CanvasBatchRuns.h
#pragma once
// Cuts a canvas's sorted draw instructions into batch runs, each a sub-mesh of a batched mesh:
// consecutive element instructions sharing material and texture, or one nested canvas alone.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/UI/CanvasMeshBatch.h"
#include "Runtime/UI/CanvasDrawInstruction.h"

#include <cstdint>

namespace Orvex {

struct BatchRun {
    // 0 for a nested canvas.
    int32_t vertexCount = 0;
    // The run's instructions in place: the array must outlive its runs.
    const CanvasDrawInstruction* firstInstruction = nullptr;
    int32_t instructionCount = 0;
    bool isElementRun = false;
};

// Appends the range's runs after those the array holds, in instruction order.
void SplitIntoBatchRuns(const CanvasDrawInstruction* first, const CanvasDrawInstruction* end,
                        DynamicArray<BatchRun>& runs);
// The run starting at first; its instruction count, 0 (the run left empty) for an empty range.
int32_t ScanBatchRun(const CanvasDrawInstruction* first, const CanvasDrawInstruction* end, BatchRun& run);
// The batched mesh's local bounds, or the zero box without a mesh.
AABB GetBatchMeshBounds(const CanvasMeshBatch& batch);

} // namespace Orvex
