/*
 * Checks how canvas draw instructions split into batch runs and how a batch's bounds are read.
 * Small instruction lists go through SplitIntoBatchRuns or ScanBatchRun, and ExpectRuns compares
 * split results with a table. A run points into the instruction list, so that list has to outlive
 * it.
 */
#include "Runtime/UI/CanvasBatchRuns.h"

#include "Runtime/Meshes/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

CanvasDrawInstruction Element(int32_t material, int32_t texture, int32_t vertices) {
    return {material, texture, vertices, false};
}

const CanvasDrawInstruction kNested = {0, 0, 0, true};

struct ExpectedRun {
    int32_t vertexCount;
    int32_t first;
    int32_t count;
    bool isElementRun;
};

// Compares the runs from index "from" on, so that runs checked earlier can be skipped. Addresses
// are compared, so the vector must be the one the runs were made from. A size mismatch leaves the
// helper before the loop can read past the end.
void ExpectRuns(const DynamicArray<BatchRun>& runs, const std::vector<CanvasDrawInstruction>& instructions,
                const std::vector<ExpectedRun>& expected, size_t from = 0) {
    ASSERT_EQ(runs.size(), from + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const BatchRun& run = runs[from + i];
        EXPECT_EQ(run.vertexCount, expected[i].vertexCount) << i;
        EXPECT_EQ(run.firstInstruction, instructions.data() + expected[i].first) << i;
        EXPECT_EQ(run.instructionCount, expected[i].count) << i;
        EXPECT_EQ(run.isElementRun, expected[i].isElementRun) << i;
    }
}

TEST(CanvasBatchRuns, RunsShareMaterialAndTextureAndNestedCanvasesStandAlone) {
    const std::vector<CanvasDrawInstruction> instructions = {Element(5, 9, 4),  Element(5, 9, 8), Element(5, 10, 4),
                                                             kNested,           Element(5, 10, 4), Element(6, 10, 12),
                                                             Element(7, 1, 0), Element(7, 1, 0)};
    DynamicArray<BatchRun> runs;
    SplitIntoBatchRuns(instructions.data(), instructions.data() + instructions.size(), runs);
    // Instructions 0 and 1 give 4 + 8 = 12 vertices, and the change of texture from 9 to 10 opens
    // the next run. Instructions 2 and 4 match, but the placeholder between them keeps them apart.
    // The last two draw no vertices and still form a run of two.
    ExpectRuns(runs, instructions,
               {{12, 0, 2, true}, {4, 2, 1, true}, {0, 3, 1, false}, {4, 4, 1, true}, {12, 5, 1, true}, {0, 6, 2, true}});

    // Later runs come after those the array holds; an empty range adds nothing.
    SplitIntoBatchRuns(instructions.data() + 4, instructions.data() + 5, runs);
    SplitIntoBatchRuns(instructions.data(), instructions.data(), runs);
    ExpectRuns(runs, instructions, {{4, 4, 1, true}}, 6);
}

// The element at an empty range's end is not the range's: neither a nested canvas there nor the
// end of the instructions is looked at.
TEST(CanvasBatchRuns, ScanningAnEmptyRangeFindsNothing) {
    const std::vector<CanvasDrawInstruction> instructions = {Element(1, 2, 3), kNested};
    for (const CanvasDrawInstruction* at : {instructions.data() + 1, instructions.data() + 2}) {
        BatchRun run;
        // A stale count, so that the zero below shows the scan resets the run.
        run.vertexCount = 99;
        EXPECT_EQ(ScanBatchRun(at, at, run), 0);
        EXPECT_EQ(run.vertexCount, 0);
        EXPECT_EQ(run.instructionCount, 0);
    }
}

TEST(CanvasBatchRuns, BatchBoundsAreItsMeshBoundsOrTheZeroBox) {
    Mesh mesh;
    mesh.SetBounds(AABB(Vector3f(1, 2, 0), Vector3f(3, 4, 0)));
    CanvasMeshBatch batch;
    batch.batchMesh = &mesh;
    const AABB bounds = GetBatchMeshBounds(batch);
    batch.batchMesh = nullptr;
    EXPECT_EQ(bounds.m_Center, Vector3f(1, 2, 0));
    EXPECT_EQ(bounds.m_Extent, Vector3f(3, 4, 0));
    const AABB none = GetBatchMeshBounds(batch);
    EXPECT_EQ(none.m_Center, Vector3f::zero);
    EXPECT_EQ(none.m_Extent, Vector3f::zero);
}

} // namespace
} // namespace Orvex
