// Runtime/ScriptBindings/RandomBindings.h
#pragma once
// The native bodies of OrvexEngine.Random's internal calls over the process's one xorshift
// generator (128 bits of state), seeded from the calendar clock during static initialisation. It
// has no lock: scripts call it on the main thread only.
#include <cstdint>

namespace Orvex {

// One step: [0, 1], both ends possible.
float Random_get_value();
// One step: max for the smallest draw, min for the largest; min > max works the same way.
float Random_Range(float min, float max);
// One step and min up to but excluding max (or down to but excluding max when min > max); min
// itself, without a step, when they are equal.
int32_t Random_RandomRangeInt(int32_t min, int32_t max);

// Replaces the generator's state; tests pin sequences with it.
void SetScriptRandomState(uint32_t x, uint32_t y, uint32_t z, uint32_t w);
// Seeds as start-up does, from x alone.
void SeedScriptRandom(uint32_t x);

void RegisterRandomInternalCalls();
// Makes RegisterRandomInternalCalls the registration of the class Random; before the runtime starts.
void InstallRandomInternalCalls();

} // namespace Orvex
