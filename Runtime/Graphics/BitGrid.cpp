/*
 * Packs grid cells 32 to a word, so a bit index splits into word bit / 32 and position bit % 32.
 * Allocate sets the size and the storage together, and the bounds checks of the other methods rely
 * on the two agreeing.
 */
#include "Runtime/Graphics/BitGrid.h"

#include <algorithm>
#include <bit>

namespace Orvex {

void BitGrid::Allocate(int32_t gridWidth, int32_t gridHeight) {
    width = std::max(gridWidth, 0);
    height = std::max(gridHeight, 0);
    bitCount = width * height;
    // Rounds up to whole words: 33 cells take (33 + 31) / 32 = 2.
    words.assign((static_cast<size_t>(bitCount) + 31) / 32, 0u);
}

bool BitGrid::Test(int32_t x, int32_t y) const {
    if (!Contains(x, y))
        return false;
    const int32_t bit = BitOf(x, y);
    return (words[static_cast<size_t>(bit / 32)] >> (bit % 32) & 1u) != 0;
}

void BitGrid::Set(int32_t x, int32_t y) {
    if (Contains(x, y))
        words[static_cast<size_t>(BitOf(x, y) / 32)] |= 1u << (BitOf(x, y) % 32);
}

void BitGrid::Clear(int32_t x, int32_t y) {
    if (Contains(x, y))
        words[static_cast<size_t>(BitOf(x, y) / 32)] &= ~(1u << (BitOf(x, y) % 32));
}

void BitGrid::Toggle(int32_t x, int32_t y) {
    if (Contains(x, y))
        words[static_cast<size_t>(BitOf(x, y) / 32)] ^= 1u << (BitOf(x, y) % 32);
}

int32_t BitGrid::FindFirstSet() const {
    // Spare bits of the last word stay clear, so they are never found.
    for (size_t word = 0; word < words.size(); ++word)
        if (words[word] != 0)
            return static_cast<int32_t>(word * 32) + std::countr_zero(words[word]);
    return -1;
}

} // namespace Orvex
