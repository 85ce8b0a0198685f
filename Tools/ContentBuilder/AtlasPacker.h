// Tools/ContentBuilder/AtlasPacker.h
#pragma once
// Where the sprites of an atlas page lie: tallest first, each on the lowest stretch of a skyline
// that holds it, on the page width of the smallest page that holds them all. A page whose sprites
// stood side by side in one row was mostly empty under its short ones, and every empty texel is
// still written and compressed in the bundle.
#include <cstdint>
#include <span>
#include <vector>

namespace Orvex {

struct AtlasSize {
    int32_t width, height;
};

// Texels from the page's top left corner, rows counted down, as a sprite's rectangle reads them.
struct AtlasPlace {
    int32_t left, top;
};

struct AtlasPage {
    int32_t width = 0, height = 0;
    // One a size, in the sizes' order.
    std::vector<AtlasPlace> places;
};

// Every size placed without overlap inside the page; the same sizes always give the same page.
AtlasPage PackAtlasPage(std::span<const AtlasSize> sizes);

} // namespace Orvex
