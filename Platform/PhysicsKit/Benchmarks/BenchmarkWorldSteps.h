// Platform/PhysicsKit/Benchmarks/BenchmarkWorldSteps.h
#pragma once
#include <benchmark/benchmark.h>

#include <memory>

namespace Orvex::Kit {

// Each iteration is one step of a benchmark world; the world starts over every 250 steps so the
// boxes stay on the floor, the old one gone before the new one is made.
template <class World>
void RunWorldSteps(benchmark::State& state) {
    auto world = std::make_unique<World>();
    int steps = 0;
    for (auto _ : state) {
        if (++steps == 250) {
            state.PauseTiming();
            world.reset();
            world = std::make_unique<World>();
            steps = 0;
            state.ResumeTiming();
        }
        world->Step();
    }
}

} // namespace Orvex::Kit
