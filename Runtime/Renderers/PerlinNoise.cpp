/*
 * Computes smooth two-dimensional noise from a fixed hash table. PerlinNoise splits each
 * coordinate into a lattice cell and a fraction, hashes the cell's four corners, takes a gradient
 * value at each corner and blends the four with faded weights. There is no mutable state, so equal
 * input gives equal output.
 */
#include "Runtime/Renderers/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Orvex {

namespace {

constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};

// Stored twice so that indices up to 511 need no wrap.
constexpr std::array<int32_t, 512> MakeTable() {
    std::array<int32_t, 512> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = kPermutation[i % 256];
    return table;
}

constexpr std::array<int32_t, 512> kTable = MakeTable();

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// The low four bits choose the direction. Hash 5 takes dx and no second term, and bit 0 negates
// it: -dx. Hash 14 takes dy and dx, and bit 1 negates the second: dy - dx.
float Gradient(int32_t hash, float dx, float dy) {
    const int32_t g = hash & 15;
    const float first = g < 8 ? dx : dy;
    const float second = g < 4 ? dy : (g == 12 || g == 14 ? dx : 0.0f);
    return ((hash & 1) != 0 ? -first : first) + ((hash & 2) != 0 ? -second : second);
}

// The lattice cell (mod 256) and the position in it. A cast of a float past the integer range is
// undefined, so the whole part is reduced as a float, which is exact.
void Split(float value, int32_t& cell, float& fraction) {
    // The value 300.25 gives whole 300, cell 44 and fraction 0.25. A value that is not finite gets
    // cell 0, which keeps the table index in range.
    const float whole = std::trunc(value);
    cell = std::isfinite(whole) ? static_cast<int32_t>(std::fmod(whole, 256.0f)) : 0;
    fraction = std::min(value - whole, 1.0f);
}

} // namespace

float PerlinNoise(float x, float y) {
    int32_t X = 0, Y = 0;
    float fx = 0.0f, fy = 0.0f;
    // The absolute value makes the mirror image about each axis and keeps the cells at 0 or above,
    // as the table indices need.
    Split(std::fabs(x), X, fx);
    Split(std::fabs(y), Y, fy);
    const float u = Fade(fx);
    const float v = Fade(fy);
    // Y is at most 255 and so is a table entry, so A + 1 and B + 1 reach 511 at most, the table's
    // last index.
    const int32_t A = kTable[static_cast<size_t>(X)] + Y;
    const int32_t B = kTable[static_cast<size_t>(X + 1)] + Y;
    const int32_t AA = kTable[static_cast<size_t>(kTable[static_cast<size_t>(A)])];
    const int32_t BA = kTable[static_cast<size_t>(kTable[static_cast<size_t>(B)])];
    const int32_t AB = kTable[static_cast<size_t>(kTable[static_cast<size_t>(A + 1)])];
    const int32_t BB = kTable[static_cast<size_t>(kTable[static_cast<size_t>(B + 1)])];
    // Each corner sees the point relative to itself, hence the minus one on the far sides. On a
    // lattice point u, v and both fractions are 0, which leaves Gradient(AA, 0, 0) = 0.
    return Lerp(v, Lerp(u, Gradient(AA, fx, fy), Gradient(BA, fx - 1.0f, fy)),
                Lerp(u, Gradient(AB, fx, fy - 1.0f), Gradient(BB, fx - 1.0f, fy - 1.0f)));
}

} // namespace Orvex
