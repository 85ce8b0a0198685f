// Assets/kit/GameRandom.cpp
#include "Assets/kit/GameRandom.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <random>
#include <utility>

namespace Game {

namespace {

// Main-thread game code only, like the screens that draw.
FixedRandom* g_Installed = nullptr;

} // namespace

int32_t RandomRange(int32_t min, int32_t max) {
    // An empty range returns before the fixed source is asked, so it uses up no draw.
    if (max <= min)
        return min;
    if (g_Installed != nullptr)
        return g_Installed->Next(min, max);
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(Orvex::GetMonotonicTicks()));
    // The distribution includes both its ends, hence max - 1: for [0, 3) it gives 0, 1 or 2.
    return std::uniform_int_distribution<int32_t>(min, max - 1)(generator);
}

FixedRandom::FixedRandom(std::vector<int32_t> draws) : m_Draws(std::move(draws)) {
    g_Installed = this;
}

FixedRandom::~FixedRandom() {
    // Only the source still installed is removed: if a second one has replaced this one, it stays.
    if (g_Installed == this)
        g_Installed = nullptr;
}

int32_t FixedRandom::Next(int32_t min, int32_t max) {
    // Without draws the remainder below would divide by zero.
    if (m_Draws.empty())
        return min;
    // The count keeps rising past the end: with three draws, the fourth call takes index 3 % 3 =
    // 0. A refused draw counts too.
    const int32_t value = m_Draws[m_Drawn++ % m_Draws.size()];
    if (value < min || value >= max) {
        Orvex::ReportErrorFormat(0, "The fixed random source holds %d, outside [%d, %d)", value, min, max);
        return min;
    }
    return value;
}

} // namespace Game
