// An atlas page holds every sprite inside it without two overlapping, and packs sprites that tile
// into no more texels than they cover.
#include "Tools/ContentBuilder/AtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

TEST(AtlasPacker, EverySpriteLiesInsideThePageAndNoTwoOverlap) {
    struct Case {
        const char* what;
        std::vector<AtlasSize> sizes;
    };
    const Case cases[] = {
        {"one sprite", {{40, 24}}},
        {"flat cells under a tall picture", {{16, 16}, {96, 160}, {16, 16}, {16, 16}, {64, 48}, {16, 16}}},
        {"a wide bar over narrow marks", {{128, 24}, {32, 48}, {32, 48}, {12, 12}, {128, 128}, {64, 64}}},
        {"equal squares", std::vector<AtlasSize>(7, {16, 16})},
    };
    for (const Case& c : cases) {
        const AtlasPage page = PackAtlasPage(c.sizes);
        ASSERT_EQ(page.places.size(), c.sizes.size()) << c.what;
        for (size_t a = 0; a < c.sizes.size(); ++a) {
            const AtlasPlace at = page.places[a];
            EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.left + c.sizes[a].width <= page.width &&
                        at.top + c.sizes[a].height <= page.height)
                << c.what << ": sprite " << a << " at " << at.left << "," << at.top << " outside " << page.width
                << "x" << page.height;
            for (size_t b = a + 1; b < c.sizes.size(); ++b) {
                const AtlasPlace other = page.places[b];
                const bool apart = at.left + c.sizes[a].width <= other.left ||
                                   other.left + c.sizes[b].width <= at.left ||
                                   at.top + c.sizes[a].height <= other.top || other.top + c.sizes[b].height <= at.top;
                EXPECT_TRUE(apart) << c.what << ": sprites " << a << " and " << b << " overlap";
            }
        }
    }
    EXPECT_EQ(PackAtlasPage({}).width, 0) << "no sprite, no page";
}

// A 32 square and four 16 squares cover 2,048 texels, which one row of them would take 96 x 32 =
// 3,072 for; a 64 square, two 32 x 64 bars and eight 16 squares cover 10,240.
TEST(AtlasPacker, SpritesThatTileTakeNoMoreThanTheTexelsTheyCover) {
    const std::vector<AtlasSize> small = {{16, 16}, {32, 32}, {16, 16}, {16, 16}, {16, 16}};
    std::vector<AtlasSize> large = {{32, 64}, {64, 64}, {32, 64}};
    large.insert(large.end(), 8, {16, 16});
    for (const auto& [sizes, covered] : {std::pair{small, 2048}, std::pair{large, 10240}}) {
        const AtlasPage page = PackAtlasPage(sizes);
        EXPECT_EQ(page.width * page.height, covered) << page.width << "x" << page.height;
    }
}

} // namespace
} // namespace Orvex
