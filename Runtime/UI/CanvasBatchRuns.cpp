// Runtime/UI/CanvasBatchRuns.cpp
#include "Runtime/UI/CanvasBatchRuns.h"

#include "Runtime/Meshes/Mesh.h"

namespace Orvex {

int32_t ScanBatchRun(const CanvasDrawInstruction* first, const CanvasDrawInstruction* end, BatchRun& run) {
    run.vertexCount = 0;
    run.firstInstruction = first;
    run.instructionCount = 0;
    if (first == end)
        return 0;
    if (first->isNestedCanvas) {
        run.isElementRun = false;
        run.instructionCount = 1;
        return 1;
    }
    const CanvasDrawInstruction* next = first;
    for (; next != end && !next->isNestedCanvas && next->materialID == first->materialID &&
           next->textureID == first->textureID;
         ++next)
        run.vertexCount += next->vertexCount;
    run.isElementRun = true;
    run.instructionCount = static_cast<int32_t>(next - first);
    return run.instructionCount;
}

void SplitIntoBatchRuns(const CanvasDrawInstruction* first, const CanvasDrawInstruction* end,
                        DynamicArray<BatchRun>& runs) {
    // Each run is scanned in place: one built aside field by field and copied in whole waited on
    // its own narrow stores for every run.
    while (first != end && runs.push_back(BatchRun()))
        first += ScanBatchRun(first, end, runs.back());
}

AABB GetBatchMeshBounds(const CanvasMeshBatch& batch) {
    if (batch.batchMesh == nullptr)
        return AABB(Vector3f::zero, Vector3f::zero);
    return batch.batchMesh->GetLocalAABB();
}

} // namespace Orvex
