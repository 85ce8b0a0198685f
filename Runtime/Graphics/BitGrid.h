// Runtime/Graphics/BitGrid.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

// A width x height grid of bits, cell (x, y) being bit y * width + x; cells outside the grid read as
// clear and ignore changes, so tracers can probe past the edges.
struct BitGrid {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 0;
    std::vector<uint32_t> words;

    // Every cell clear; a negative edge counts as 0.
    void Allocate(int32_t gridWidth, int32_t gridHeight);
    bool Test(int32_t x, int32_t y) const;
    void Set(int32_t x, int32_t y);
    void Clear(int32_t x, int32_t y);
    void Toggle(int32_t x, int32_t y);
    // The first set bit in bit order, or -1.
    int32_t FindFirstSet() const;

private:
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    int32_t BitOf(int32_t x, int32_t y) const { return y * width + x; }
};

} // namespace Orvex
