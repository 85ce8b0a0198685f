/*
 * Checks that one batch segment query can run on four threads at once and give the same answer on
 * each. The test builds a floor with boxes above it, steps the scene, then lets the workers share
 * the segment list while each writes only to its own count and hit array. Queries and steps
 * alternate: the workers are joined before the next step moves the world.
 */
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Orvex {
namespace {

using RaycastSegmentsConcurrencyTest = PhysicsSceneTest;

// Particle collision jobs cast segments from several workers at once between two steps.
TEST_F(RaycastSegmentsConcurrencyTest, WorkersCastSegmentsAtOnceBetweenSteps) {
    Floor();
    for (int i = 0; i < 4; ++i)
        FallingBox(2.0f + 2.0f * float(i));
    Step(3);
    std::vector<IRaycast::Segment> segments;
    for (int i = 0; i < 200; ++i) {
        // Spans x from -4 to -4 + 0.04 * 199 = 3.96.
        const float x = -4.0f + 0.04f * float(i);
        segments.push_back(IRaycast::Segment{i, Vector3f(x, 12, 0.1f), Vector3f(x, -1, 0.1f)});
    }
    constexpr int kWorkers = 4;
    std::vector<size_t> counts(kWorkers);
    // Holds one hit per segment from the start, so a worker has room for a full result.
    std::vector<std::vector<IRaycast::SegmentHit>> hits(kWorkers,
                                                        std::vector<IRaycast::SegmentHit>(segments.size()));
    IRaycast& raycast = *GetIRaycast();
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back(
                [&, w] { counts[w] = raycast.RaycastSegments(segments, hits[w], 0xFFFFFFFF, false); });
        for (std::thread& worker : workers)
            worker.join();
        // Every segment crosses the floor; all workers see the same world.
        for (int w = 0; w < kWorkers; ++w) {
            EXPECT_EQ(counts[w], segments.size());
            for (size_t i = 0; i < counts[w]; ++i)
                EXPECT_FLOAT_EQ(hits[w][i].hit.point.y, hits[0][i].hit.point.y);
        }
        Step(1);
    }
}

} // namespace
} // namespace Orvex
