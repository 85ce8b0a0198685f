// Runtime/NavMesh/Crowd/Tests/CrowdThreadTests.cpp
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// A crowd of 160 crossing a 32-unit square in four streams.
std::vector<float> runCrowdScenario(JobScheduler* scheduler) {
    CrowdTestScene scene(4, 8, 8.0f);
    // Replaces the null scheduler that the scene's constructor sets, before any step runs.
    scene.crowd.setJobScheduler(scheduler);
    for (int i = 0; i < 160; ++i) {
        // Four streams of 40, alternately across x and z. Member 45 has a = 4.75 and edge = 1.6,
        // so it starts at (4.75, 1.6) and heads for (26.25, 29.4).
        const float a = 1.0f + float(i % 40) * 0.75f, edge = 1.0f + float(i / 40) * 0.6f;
        const bool acrossX = (i / 40) % 2 == 0;
        const int32_t handle = acrossX ? scene.addMember(edge, a) : scene.addMember(a, edge);
        if (handle < 0 || !(acrossX ? scene.sendTo(handle, 31.0f - edge, 31.0f - a) : scene.sendTo(handle, 31.0f - a, 31.0f - edge)))
            return {};
    }
    for (int step = 0; step < 60; ++step)
        scene.crowd.step(1.0f / 30.0f);
    // Guards the comparison: after two seconds most members must still be moving, or equal
    // positions would prove little.
    int32_t moving = 0;
    for (int32_t h = 0; h < 160; ++h)
        moving += std::hypot(scene.crowd.member(h).velocity[0], scene.crowd.member(h).velocity[2]) > 0.5f ? 1 : 0;
    EXPECT_GT(moving, 100) << "the streams are still under way";
    std::vector<float> positions;
    for (int32_t h = 0; h < 160; ++h)
        positions.insert(positions.end(), scene.crowd.member(h).position, scene.crowd.member(h).position + 3);
    return positions;
}

TEST(CrowdSimulation, AStepDoesNotDependOnTheNumberOfWorkers) {
    const std::vector<float> inline0 = runCrowdScenario(nullptr);
    // A scenario that could not place or send a member returns an empty list and is caught here.
    ASSERT_EQ(inline0.size(), 160u * 3);
    for (int32_t workers : {0, 1, 4}) {
        JobScheduler scheduler(workers, JobScheduler::kGroupCount, -1);
        const std::vector<float> threaded = runCrowdScenario(&scheduler);
        ASSERT_EQ(threaded.size(), inline0.size());
        // Compares bits, not values, so even 0.0 against -0.0 counts as a difference.
        for (size_t i = 0; i < inline0.size(); ++i)
            ASSERT_EQ(std::memcmp(&threaded[i], &inline0[i], sizeof(float)), 0) << workers << " workers, value " << i;
    }
}

} // namespace
} // namespace Orvex
