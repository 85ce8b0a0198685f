// Runtime/NavMesh/Crowd/Benchmarks/CrowdBenchmarks.cpp
// One crowd step of 1,000 walking agents on a 16 x 16-tile navmesh with 0, 1, 2 and all workers
// (compare with the 16.7 ms frame and with linear scaling, and with a plain loop doing only the
// same agents' velocity update), and the neighbour grid's fill and gather for 1,000 members
// against testing every pair's distance.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/NavMesh/Crowd/CrowdPhases.h"
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"
#include "Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h"
#include "Runtime/Testing/BenchmarkOnce.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

constexpr int kAgents = 1000;

// 1,000 agents crossing a 64-unit square to the mirrored point. The search budget is raised so
// that every agent has its path after the 125 steps the eight search slots need; after 150 steps
// (5 s) the streams meet in the middle; a run once takes one step.
std::unique_ptr<CrowdTestScene> walkingCrowd(JobScheduler* scheduler) {
    auto scene = std::make_unique<CrowdTestScene>(16, 4, 4.0f, 1 << 20);
    scene->crowd.setJobScheduler(scheduler);
    for (int i = 0; i < kAgents; ++i) {
        const float x = 2.0f + float(i % 40) * 1.5f, z = 2.0f + float(i / 40) * 2.4f;
        const int32_t handle = scene->addMember(x, z);
        if (handle >= 0)
            scene->sendTo(handle, 64.0f - x, 64.0f - z);
    }
    for (int64_t step = 0; step < BenchmarkIterations(150); ++step)
        scene->crowd.step(1.0f / 30.0f);
    return scene;
}

void BM_CrowdStep(benchmark::State& state) {
    const int32_t workers = int32_t(state.range(0)) >= 0
                                ? int32_t(state.range(0))
                                : JobScheduler::GetWorkerCountForProcessors(int32_t(std::thread::hardware_concurrency()));
    JobScheduler scheduler(workers, JobScheduler::kGroupCount, -1);
    std::unique_ptr<CrowdTestScene> scene = walkingCrowd(&scheduler);
    for (auto _ : state)
        scene->crowd.step(1.0f / 30.0f);
    int32_t moving = 0;
    for (int32_t h = 0; h < scene->crowd.memberCapacity(); ++h)
        moving += scene->crowd.member(h).active && scene->crowd.member(h).cruiseSpeed > 0.0f ? 1 : 0;
    state.counters["moving"] = double(moving);
    state.counters["workers"] = double(workers);
    state.counters["jobs"] = double(CrowdSimulation::stepJobCount(scene->crowd.activeMemberCount(), workers));
}
BENCHMARK(BM_CrowdStep)->Arg(0)->Arg(1)->Arg(2)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The motion the step ends in, with nothing else.
struct PlainAgent {
    float position[3];
    float velocity[3];
    float desiredVelocity[3];
    float maxAcceleration;
};

// Baseline: the walking crowd's agents as plain rows, each step turning every velocity towards
// its desired one within the acceleration limit and moving the agent by it, as the step's
// integration does, without sensing, steering, avoidance or the mesh.
void BM_PlainVelocityUpdate(benchmark::State& state) {
    std::vector<PlainAgent> agents;
    {
        const std::unique_ptr<CrowdTestScene> scene = walkingCrowd(nullptr);
        for (int32_t h = 0; h < scene->crowd.memberCapacity(); ++h) {
            const CrowdMember& m = scene->crowd.member(h);
            if (m.active)
                agents.push_back({{m.position[0], m.position[1], m.position[2]},
                                  {m.velocity[0], m.velocity[1], m.velocity[2]},
                                  {m.desiredVelocity[0], m.desiredVelocity[1], m.desiredVelocity[2]},
                                  m.maxAcceleration});
        }
    }
    const float dt = 1.0f / 30.0f;
    for (auto _ : state) {
        for (PlainAgent& agent : agents) {
            for (int k = 0; k < 3; ++k)
                agent.position[k] += agent.velocity[k] * dt;
            const float delta[3] = {agent.desiredVelocity[0] - agent.velocity[0], agent.desiredVelocity[1] - agent.velocity[1],
                                    agent.desiredVelocity[2] - agent.velocity[2]};
            const float deltaSqr = delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2];
            const float limit = agent.maxAcceleration * dt;
            const float scale = deltaSqr <= limit * limit ? 1.0f : limit / std::sqrt(deltaSqr);
            for (int k = 0; k < 3; ++k)
                agent.velocity[k] += delta[k] * scale;
        }
        benchmark::DoNotOptimize(agents.data());
        benchmark::ClobberMemory();
    }
    state.counters["agents"] = double(agents.size());
}
BENCHMARK(BM_PlainVelocityUpdate)->Unit(benchmark::kMicrosecond);

struct Disc {
    float position[3];
    float velocity[3];
    float radius;
};

std::vector<Disc> randomDiscs() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, 64.0f), speed(-1.5f, 1.5f);
    std::vector<Disc> discs(kAgents);
    for (Disc& d : discs)
        d = {{place(random), 0.0f, place(random)}, {speed(random), 0.0f, speed(random)}, 0.5f};
    return discs;
}

void BM_GridFillAndGather(benchmark::State& state) {
    const std::vector<Disc> discs = randomDiscs();
    SpatialHashGrid grid;
    grid.configure(4 * kAgents);
    uint16_t ids[64];
    int64_t found = 0;
    for (auto _ : state) {
        grid.reset(2.0f * 0.5f + 3.0f, 2.0f * 0.5f + 3.0f);
        float box[4];
        for (int i = 0; i < kAgents; ++i) {
            sweptBoundsXZ(discs[i].position, discs[i].velocity, discs[i].radius, box);
            grid.insert(uint16_t(i), box[0], box[1], box[2], box[3]);
        }
        for (int i = 0; i < kAgents; ++i) {
            sweptBoundsXZ(discs[i].position, discs[i].velocity, discs[i].radius, box);
            found += grid.gather(box[0], box[1], box[2], box[3], ids, 64, 0);
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GridFillAndGather)->Unit(benchmark::kMicrosecond);

// Baseline: every pair's distance against the reach of two swept discs.
void BM_AllPairsDistance(benchmark::State& state) {
    const std::vector<Disc> discs = randomDiscs();
    int64_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kAgents; ++i) {
            for (int j = 0; j < kAgents; ++j) {
                const float dx = discs[j].position[0] - discs[i].position[0];
                const float dz = discs[j].position[2] - discs[i].position[2];
                const float reach = 2.0f * 0.5f + 2.0f * 3.0f;
                found += dx * dx + dz * dz < reach * reach ? 1 : 0;
            }
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_AllPairsDistance)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
