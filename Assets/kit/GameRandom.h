// Assets/kit/GameRandom.h
#pragma once
// The random picks of game code. Each draw comes from a generator of its own seeded from the
// system clock, as the screens' tips expect; a test puts a fixed sequence in its place so that a
// screen's pick can be named in advance.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

// A uniform value in [min, max); min when max is not above it.
int32_t RandomRange(int32_t min, int32_t max);

// A test's source: installed while it lives, it answers its draws in order, round again after
// the last. A draw outside the range asked is reported and answered as the range's least value.
class FixedRandom {
public:
    explicit FixedRandom(std::vector<int32_t> draws);
    ~FixedRandom();
    FixedRandom(const FixedRandom&) = delete;
    FixedRandom& operator=(const FixedRandom&) = delete;

    int32_t Next(int32_t min, int32_t max);
    // How many values the game has drawn.
    size_t GetDrawCount() const { return m_Drawn; }

private:
    std::vector<int32_t> m_Draws;
    size_t m_Drawn = 0;
};

} // namespace Game
