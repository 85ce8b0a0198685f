// Assets/ui/Tests/UILabelLayoutTests.cpp
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UILabelLayout.h"

#include <gtest/gtest.h>

namespace Game::UITests {
namespace {

// Lays short texts with a grid font whose cells have known sizes, then compares quads, colours and
// staleness with numbers worked out by hand. Each test makes its own font and label, so request
// counts start afresh. Lay fills the quads; IsStale then tells whether the same text would need
// laying again.
UILabelStyle StyleOfSize(int32_t size) {
    UILabelStyle style;
    style.fontSize = size;
    return style;
}

TEST(UILabelLayout, PlacesGlyphsAlongLinesFromTheTopLeft) {
    GridGlyphSource font;
    UILabelLayout label;
    label.Lay(font, u"ab\nc", StyleOfSize(20));
    const UIQuadBuffer& quads = label.GetQuads();
    // Four characters give three quads: the line break moves the pen but draws nothing.
    ASSERT_EQ(quads.QuadCount(), 3u);
    // Cells of 10 x 20 on baselines 20 and 45 below the top; lines 25 apart.
    const float expected[3][4] = {{0, -20, 10, 0}, {10, -20, 20, 0}, {0, -45, 10, -25}};
    for (size_t quad = 0; quad < 3; ++quad) {
        // Corner 0 is a quad's bottom left and corner 2 its top right, so these two fix the whole
        // rectangle.
        const auto& low = quads.GetPositions()[quad * 4];
        const auto& high = quads.GetPositions()[quad * 4 + 2];
        EXPECT_EQ(low.x, expected[quad][0]) << quad;
        EXPECT_EQ(low.y, expected[quad][1]) << quad;
        EXPECT_EQ(high.x, expected[quad][2]) << quad;
        EXPECT_EQ(high.y, expected[quad][3]) << quad;
    }
    EXPECT_EQ(label.GetDrawnWidth(), 20);
    // Two lines of 25 each; the width is the two advances of 10 on the first line.
    EXPECT_EQ(label.GetDrawnHeight(), 50);
}

TEST(UILabelLayout, CentredLinesStandInTheMiddleOfTheWidest) {
    GridGlyphSource font;
    UILabelLayout label;
    UILabelStyle style = StyleOfSize(20);
    style.alignment = UILabelAlignment::Centre;
    label.Lay(font, u"abc\nd", style);
    const UIQuadBuffer& quads = label.GetQuads();
    ASSERT_EQ(quads.QuadCount(), 4u);
    // The widest line stays where it starts; the short one stands 10 in, in the middle of its 30.
    EXPECT_EQ(quads.GetPositions()[0].x, 0);
    // Quad 3 is the d, since the line break has no quad: (30 - 10) / 2 = 10.
    EXPECT_EQ(quads.GetPositions()[3 * 4].x, 10);
    EXPECT_EQ(label.GetDrawnWidth(), 30);
    EXPECT_TRUE(label.IsStale(font, u"abc\nd", StyleOfSize(20))) << "laid again when the alignment changes";
}

TEST(UILabelLayout, RequestsTheTextWithoutItsTagsBeforeReading) {
    GridGlyphSource font;
    UILabelLayout label;
    label.Lay(font, u"[ffbc00]3[-][ffffff]wins[-]", StyleOfSize(16));
    EXPECT_EQ(font.GetRequests(), 1);
    // The digit and the four letters of wins; the tags add no quads.
    EXPECT_EQ(label.GetQuads().QuadCount(), 5u);
    EXPECT_LT(font.CellOf(u'['), 0) << "a tag's characters are not drawn, so not requested";
    const auto& colors = label.GetQuads().GetColors();
    EXPECT_EQ((std::array{colors[0].r, colors[0].g, colors[0].b}), (std::array<uint8_t, 3>{255, 188, 0}));
    EXPECT_EQ((std::array{colors[4].r, colors[4].g, colors[4].b}), (std::array<uint8_t, 3>{255, 255, 255}));
}

TEST(UILabelLayout, ReLaysWithTheRebuiltAtlasCoordinates) {
    GridGlyphSource font;
    UILabelLayout label;
    label.Lay(font, u"hi", StyleOfSize(16));
    const float before = label.GetQuads().GetUVs()[0].y;
    EXPECT_FALSE(label.IsStale(font));
    font.Rebuild();
    EXPECT_TRUE(label.IsStale(font));
    label.Lay(font, u"hi", StyleOfSize(16));
    EXPECT_FALSE(label.IsStale(font));
    EXPECT_NE(label.GetQuads().GetUVs()[0].y, before);
    // The integer division gives the cell's row in a grid of 16 columns, and the second division
    // turns that row into v.
    EXPECT_EQ(label.GetQuads().GetUVs()[0].y, static_cast<float>(font.CellOf(u'h') / 16) / 16);
}

TEST(UILabelLayout, AMissAfterARebuildRequestsAgainRatherThanDrawingAGap) {
    GridGlyphSource font;
    UILabelLayout label;
    font.RebuildBeforeNextRead();
    label.Lay(font, u"gap", StyleOfSize(16));
    // The first request is undone by the rebuild before its glyphs are read, so a second one is
    // needed.
    EXPECT_EQ(font.GetRequests(), 2);
    ASSERT_EQ(label.GetQuads().QuadCount(), 3u);
    // Vertex 8 is the third quad's first corner; at size 16 an advance is 8, so 2 x 8 = 16.
    EXPECT_EQ(label.GetQuads().GetPositions()[8].x, 16) << "the third glyph follows two advances";
    EXPECT_FALSE(label.IsStale(font));
}

} // namespace
} // namespace Game::UITests
