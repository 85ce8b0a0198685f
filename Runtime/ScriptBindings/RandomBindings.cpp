// Runtime/ScriptBindings/RandomBindings.cpp
#include "Runtime/ScriptBindings/RandomBindings.h"

#include "OrvexEngine/Interop/MathfCalls.h"
#include "Runtime/Managed/InternalCalls.h"

#include <bit>
#include <ctime>

namespace Orvex {
namespace {

// Draws all script random numbers from one global state that Step advances. Floats scale the low
// 23 bits of a draw, and integers take a draw modulo the width of the range. Since the bodies
// share that state, the order of calls decides what each one returns.
constexpr uint32_t kSeedMultiplier = 1812433253u;

struct XorshiftState {
    uint32_t x, y, z, w;
};

// The products wrap modulo 2^32. Seed 0 gives y = 1 and z = 1812433254, so a seeded state is never
// all zero.
XorshiftState SeededState(uint32_t x) {
    const uint32_t y = x * kSeedMultiplier + 1u;
    const uint32_t z = y * kSeedMultiplier + 1u;
    return {x, y, z, z * kSeedMultiplier + 1u};
}

// Two processes started within the same second draw the same sequence.
XorshiftState g_State = SeededState(static_cast<uint32_t>(std::time(nullptr)));

// The oldest word must be mixed into t before the shift overwrites it; w is replaced last, after z
// has taken its old value.
uint32_t Step() {
    const uint32_t t = g_State.x ^ (g_State.x << 11);
    g_State.x = g_State.y;
    g_State.y = g_State.z;
    g_State.z = g_State.w;
    g_State.w = g_State.w ^ (g_State.w >> 19) ^ t ^ (t >> 8);
    return g_State.w;
}

// One unit in the last place above 2^-23, so that 23 set bits give exactly 1.
float UnitDraw() {
    return static_cast<float>(Step() & 0x7FFFFFu) * std::bit_cast<float>(0x34000001u);
}

} // namespace

float Random_get_value() {
    return UnitDraw();
}

// The draw weights min, not max: with min 2, max 10 and u = 0.25 the result is 0.5 + 7.5 = 8.
float Random_Range(float min, float max) {
    const float u = UnitDraw();
    return min * u + max * (1.0f - u);
}

// From -5 to 5 the width is 10, so a draw of 23 leaves 3 and gives -2. From 5 to 0 the width is 5,
// so a draw of 7 leaves 2 and gives 3.
int32_t Random_RandomRangeInt(int32_t min, int32_t max) {
    // Widths are unsigned, so any two integers make a range.
    if (min < max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) +
                                    Step() % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    if (min > max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) -
                                    Step() % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
    return min;
}

// The words are used as given. At least one must be nonzero, since Step maps an all-zero state to
// itself and would return 0 forever.
void SetScriptRandomState(uint32_t x, uint32_t y, uint32_t z, uint32_t w) {
    g_State = {x, y, z, w};
}

void SeedScriptRandom(uint32_t x) {
    g_State = SeededState(x);
}

void RegisterRandomInternalCalls() {
    RegisterInternalCall<RandomCalls::get_value>("OrvexEngine.Random::get_value", &Random_get_value);
    RegisterInternalCall<RandomCalls::Range>("OrvexEngine.Random::Range", &Random_Range);
    RegisterInternalCall<RandomCalls::RandomRangeInt>("OrvexEngine.Random::RandomRangeInt",
                                                      &Random_RandomRangeInt);
}

void InstallRandomInternalCalls() {
    SetInternalCallClassRegistration("Random", &RegisterRandomInternalCalls);
}

} // namespace Orvex
