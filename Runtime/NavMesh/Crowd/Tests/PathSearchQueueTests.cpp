// Runtime/NavMesh/Crowd/Tests/PathSearchQueueTests.cpp
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Crowd/PathSearchQueue.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// One grid tile of 16 × 16 cells of one unit; a search from corner cell to corner cell expands
// 250 nodes, a search inside one cell finishes at once.
struct QueueFixture : testing::Test {
    static constexpr int32_t kCells = 16;

    // A fatal failure here makes gtest skip the test body, so the tests can use the mesh and the
    // queue without checking them.
    void SetUp() override {
        mesh = LoadGridMesh(1, 1, kCells, float(kCells));
        ASSERT_TRUE(mesh != nullptr);
        ASSERT_TRUE(queue.configure(256, 4096, mesh.get()));
    }
    // Combines the tile's base handle with the polygon's index, counted row by row: cell(3, 2) is
    // index 2 * 16 + 3 = 35.
    dtPolyHandle cell(int32_t i, int32_t j) const {
        return mesh->tileHandleOf(mesh->tileAtIndex(0)) | dtPolyHandle(j * kCells + i);
    }
    // Start and goal lie in the same cell, so the search costs next to none of the step's budget.
    uint32_t submitWithin(int32_t i, int32_t j) {
        const float p[3] = {i + 0.25f, 0.0f, j + 0.25f};
        const float q[3] = {i + 0.75f, 0.0f, j + 0.75f};
        return queue.submit(cell(i, j), cell(i, j), p, q, filter, false);
    }
    uint32_t submitCornerToCorner(bool snapshot = false) {
        const float p[3] = {0.5f, 0.0f, 0.5f};
        const float q[3] = {kCells - 0.5f, 0.0f, kCells - 0.5f};
        return queue.submit(cell(0, 0), cell(kCells - 1, kCells - 1), p, q, filter, snapshot);
    }

    // Declared before the queue, which holds a search over this mesh, so that it is destroyed
    // after it.
    NavMeshPtr mesh;
    PathSearchQueue queue;
    dtQueryFilter filter;
};

// Handle 0 means refused, so numbering begins at 1. The submissions alone fill the slots, as no
// advance has run yet.
TEST_F(QueueFixture, EightSlotsTakeHandlesOneToEightAndTheNinthIsRefused) {
    for (uint32_t expected = 1; expected <= 8; ++expected)
        EXPECT_EQ(submitWithin(int32_t(expected), 0), expected);
    EXPECT_EQ(submitWithin(9, 0), 0u);
    EXPECT_EQ(queue.statusOf(3), 0u) << "nothing is searched before the next advance";
}

// The counter must step over 0 when it overflows, because submit answers 0 for a refusal.
TEST(PathSearchHandles, SkipZeroWhenTheyWrap) {
    EXPECT_EQ(nextSearchHandle(1), 2u);
    EXPECT_EQ(nextSearchHandle(0xFFFFFFFEu), 0xFFFFFFFFu);
    EXPECT_EQ(nextSearchHandle(0xFFFFFFFFu), 1u);
}

TEST_F(QueueFixture, AnUntakenResultIsFreedInTheThirdStepAfterItFinished) {
    const uint32_t handle = submitWithin(2, 2);
    queue.advance(100);
    EXPECT_TRUE(navSucceeded(queue.statusOf(handle))) << "finished in step k";
    // These two steps are k + 1 and k + 2; the advance after the next check is k + 3, which frees
    // the slot.
    queue.advance(100);
    queue.advance(100);
    EXPECT_TRUE(navSucceeded(queue.statusOf(handle))) << "still held in step k + 2";
    queue.advance(100);
    EXPECT_EQ(queue.statusOf(handle), kNavFailure);
    // The slot is reused but the handle is new, so an old handle cannot reach the new search.
    EXPECT_EQ(submitWithin(1, 1), handle + 1) << "the freed slot is taken again";
}

TEST_F(QueueFixture, ALongSearchHoldsTheBudgetAndFinishesInTheThirdStep) {
    // 250 nodes at 100 iterations a step go as 100, 100 and 50. Slots are served in turn, so the
    // short search gets nothing until the long one is done.
    const uint32_t longSearch = submitCornerToCorner();
    const uint32_t shortSearch = submitWithin(3, 3);
    for (int step = 1; step <= 2; ++step) {
        queue.advance(100);
        EXPECT_TRUE(navInProgress(queue.statusOf(longSearch))) << step;
        EXPECT_EQ(queue.statusOf(shortSearch), 0u) << "not begun while the budget is held, step " << step;
    }
    queue.advance(100);
    ASSERT_TRUE(navSucceeded(queue.statusOf(longSearch)));
    EXPECT_TRUE(navSucceeded(queue.statusOf(shortSearch))) << "the 50 iterations left serve the next slot";

    dtPolyHandle path[256];
    int32_t count = 0;
    uint32_t stamp = 0;
    EXPECT_EQ(queue.takeResult(longSearch, path, &count, &stamp, nullptr, 256), kNavSuccess);
    // 15 moves along each axis plus the starting cell make 31 polygons.
    EXPECT_EQ(count, 2 * kCells - 1);
    EXPECT_EQ(path[0], cell(0, 0));
    EXPECT_EQ(path[count - 1], cell(kCells - 1, kCells - 1));
    EXPECT_EQ(stamp, mesh->changeCounter());
    EXPECT_EQ(queue.statusOf(longSearch), kNavFailure) << "taking frees the slot";
    EXPECT_EQ(queue.takeResult(longSearch, path, &count, &stamp, nullptr, 256), kNavFailure);
}

TEST_F(QueueFixture, ResultsAreCutToTheCallersCapacity) {
    const uint32_t handle = submitCornerToCorner();
    for (int step = 0; step < 3; ++step)
        queue.advance(100);
    dtPolyHandle path[4] = {};
    int32_t count = 0;
    uint32_t stamp = 0;
    // A path of 31 polygons is cut to its first 4 and the call still reports success, so the
    // caller cannot tell from the status that the path is partial.
    EXPECT_EQ(queue.takeResult(handle, path, &count, &stamp, nullptr, 4), kNavSuccess);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(path[0], cell(0, 0));
}

TEST_F(QueueFixture, OnlyARunningSearchCanBeMarkedOutdated) {
    const uint32_t finished = submitWithin(4, 4);
    queue.advance(100);
    ASSERT_TRUE(navSucceeded(queue.statusOf(finished)));
    // Marking a finished search changes nothing: its stamp is still the mesh's change counter when
    // it is taken below.
    queue.markOutdated(finished);

    const uint32_t again = submitCornerToCorner();
    queue.advance(100);
    ASSERT_TRUE(navInProgress(queue.statusOf(again)));
    queue.markOutdated(again);
    // The 200 iterations cover the 150 or so still to do. This is also the second step since the
    // first search finished, the last in which its untaken result is held.
    queue.advance(200);

    dtPolyHandle path[256];
    int32_t count = 0;
    uint32_t stamp = 0;
    queue.takeResult(finished, path, &count, &stamp, nullptr, 256);
    EXPECT_EQ(stamp, mesh->changeCounter());
    queue.takeResult(again, path, &count, &stamp, nullptr, 256);
    EXPECT_EQ(stamp, 0u);
}

TEST_F(QueueFixture, ASnapshotRecordsTheExploredNodesAndMovesToTheTaker) {
    const uint32_t handle = submitCornerToCorner(true);
    // More than the 250 nodes needed, so the search finishes in a single step.
    queue.advance(1000);
    SnapshotHolder holder;
    dtPolyHandle path[256];
    int32_t count = 0;
    uint32_t stamp = 0;
    ASSERT_EQ(queue.takeResult(handle, path, &count, &stamp, &holder, 256), kNavSuccess);
    const SearchSnapshot* snapshot = holder.snapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->startPoly, cell(0, 0));
    EXPECT_EQ(snapshot->endPoly, cell(kCells - 1, kCells - 1));
    // The snapshot keeps every explored node, not just those on the path.
    EXPECT_GT(snapshot->nodeCount, count);
    // Finishing turned the result path round, so following parents from the start walks to the goal.
    int32_t startIndex = -1;
    // Nodes are found by position; the start is the centre of cell (0, 0), and 0.5 is exact in a
    // float.
    for (int32_t i = 0; i < snapshot->nodeCount; ++i)
        if (snapshot->positions[i * 3] == 0.5f && snapshot->positions[i * 3 + 2] == 0.5f)
            startIndex = i;
    ASSERT_GE(startIndex, 0);
    int32_t steps = 0;
    // A parent of -1 ends the chain. The bound on steps stops the walk if the parents ever formed
    // a loop.
    for (int32_t i = startIndex; snapshot->parents[i] != -1 && steps <= snapshot->nodeCount; i = snapshot->parents[i])
        ++steps;
    EXPECT_EQ(steps, count - 1);

    SnapshotHolder copy;
    copy.copyFrom(holder);
    ASSERT_NE(copy.snapshot(), nullptr);
    EXPECT_EQ(copy.snapshot()->nodeCount, snapshot->nodeCount);
    // The copy must have arrays of its own, so that either holder can go away without touching the
    // other.
    EXPECT_NE(copy.snapshot()->parents, snapshot->parents);
}

} // namespace
} // namespace Orvex
