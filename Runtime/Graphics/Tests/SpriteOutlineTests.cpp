// Sprite outlines: tracing boundaries of the opaque pixels, the outline records, simplification and
// the set's outlines, mesh and bounds, on small pixel pictures worked out by hand.
#include "Runtime/Graphics/SpriteOutline.h"
#include "Runtime/Graphics/SpriteOutlineSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// RGBA32 pixels, alpha 255 where the picture says so and 0 elsewhere.
std::vector<uint8_t> Picture(int32_t width, int32_t height,
                             const std::function<bool(int32_t, int32_t)>& opaque) {
    // Rows run from y = 0 and only the fourth byte of a pixel is written afterwards. In a picture
    // 4 wide, pixel (1, 2) has its alpha at (2 * 4 + 1) * 4 + 3 = 39.
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[static_cast<size_t>((y * width + x) * 4 + 3)] = opaque(x, y) ? 255 : 0;
    return pixels;
}

struct Traced {
    // The outline kind's own value is the character, '+' for a solid boundary and '-' for a hole,
    // so a cast is enough to compare it with the tables.
    char kind;
    float area;
    size_t points;
};

// Traces with tolerance 0 and hole detection on, and returns the outlines in the set's own order,
// which the callers compare index by index.
std::vector<Traced> TraceAll(const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
                             uint32_t threshold = 0, uint32_t extrude = 0) {
    std::vector<Traced> traced;
    SpriteOutlineSet tracer;
    tracer.Generate(pixels.data(), width, height, 0.0f, threshold, true, extrude, 0.0f, 1);
    for (int32_t i = 0; i < tracer.GetOutlineCount(); ++i) {
        const SpriteOutline outline = tracer.GetOutline(i);
        traced.push_back(
            {static_cast<char>(outline.GetKind()), outline.GetArea(), outline.GetSavedPointCount()});
    }
    return traced;
}

TEST(SpriteOutlineTracing, BoundariesComeOutSolidThenHoleThenIslandWithTheirAreas) {
    struct Case {
        const char* what;
        int32_t width, height;
        std::function<bool(int32_t, int32_t)> opaque;
        uint32_t threshold, extrude;
        std::vector<std::pair<char, float>> expected;
    };
    const auto frame = [](int32_t size, int32_t border) {
        return [size, border](int32_t x, int32_t y) {
            return x < border || y < border || x >= size - border || y >= size - border;
        };
    };
    // Areas are measured between pixel corners. In the 11 x 11 frame the border sets the corners
    // 0, 1, 10 and 11, so the clear ones run from 2 to 9 and the hole has 7 * 7 = 49; the block's
    // corners run from 4 to 7, giving 9. In the 5 x 5 frame just the corners 2 and 3 are clear, an
    // area of 1, which is dropped like the single pixel. At threshold 255 nothing is set because
    // alpha has to exceed the threshold.
    const Case cases[] = {
        {"transparent", 4, 4, [](int32_t, int32_t) { return false; }, 0, 0, {}},
        {"one pixel, area 1, dropped", 3, 3, [](int32_t x, int32_t y) { return x == 1 && y == 1; }, 0, 0, {}},
        {"2 x 2 block",
         4,
         4,
         [](int32_t x, int32_t y) { return x >= 1 && x <= 2 && y >= 1 && y <= 2; },
         0,
         0,
         {{'+', 4.0f}}},
        {"5 x 5 frame: its hole's corners are too small", 5, 5, frame(5, 1), 0, 0, {{'+', 25.0f}}},
        {"11 x 11 frame around a 3 x 3 block",
         11,
         11,
         [](int32_t x, int32_t y) {
             return x < 1 || y < 1 || x >= 10 || y >= 10 || (x >= 4 && x <= 6 && y >= 4 && y <= 6);
         },
         0,
         0,
         {{'+', 121.0f}, {'-', 49.0f}, {'+', 9.0f}}},
        {"threshold 255 sets nothing", 3, 3, [](int32_t, int32_t) { return true; }, 255, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Traced> traced =
            TraceAll(Picture(c.width, c.height, c.opaque), c.width, c.height, c.threshold, c.extrude);
        // Has to end the test on a mismatch, since the loop indexes the expected list by the
        // traced count.
        ASSERT_EQ(traced.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < traced.size(); ++i) {
            EXPECT_EQ(traced[i].kind, c.expected[i].first) << c.what << " " << i;
            // Exact comparison works here because the corners are whole numbers and the areas
            // small enough for a float to hold without rounding.
            EXPECT_EQ(traced[i].area, c.expected[i].second) << c.what << " " << i;
        }
    }
}

TEST(SpriteOutlineTracing, GrowingByOneMakesAPixelAPlusOfFive) {
    const std::vector<uint8_t> pixels = Picture(5, 5, [](int32_t x, int32_t y) { return x == 2 && y == 2; });
    const BitGrid grown = BuildCornerGrid(pixels.data(), 5, 5, 0, 1);
    const BitGrid plain = BuildCornerGrid(pixels.data(), 5, 5, 0, 0);
    int32_t grownCount = 0, plainCount = 0;
    // Runs to 5 inclusive: five pixels in a row have six corners.
    for (int32_t y = 0; y <= 5; ++y)
        for (int32_t x = 0; x <= 5; ++x) {
            grownCount += grown.Test(x, y) ? 1 : 0;
            plainCount += plain.Test(x, y) ? 1 : 0;
        }
    // The corners of five pixels in a plus: four around the centre and two beyond each arm.
    EXPECT_EQ(plainCount, 4);
    EXPECT_EQ(grownCount, 12);
    // One corner from the far side of each arm: left, right, lower and upper.
    EXPECT_TRUE(grown.Test(1, 2) && grown.Test(4, 3) && grown.Test(2, 1) && grown.Test(3, 4));
    // Corner (1, 1) could only be set by the pixels (0, 0), (1, 0), (0, 1) and (1, 1), and the
    // nearest of them, (1, 1), touches the centre pixel diagonally.
    EXPECT_FALSE(grown.Test(1, 1)) << "a diagonal neighbour is two steps away";
}

std::vector<Vector2f> BlockStaircase() {
    // The 2 x 2 block's corners from (0, 0), counter-clockwise.
    return {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
}

TEST(SpriteOutlineRecord, AStaircaseStraightensToItsCornersPushedOutAlongTheNormals) {
    const SpriteOutline straight(BlockStaircase(), 2, 2, SpriteOutline::kSolid, 4.0f, 0.0f);
    // The four edge midpoints go and the direction stays, but the list now starts at (2, 0) and
    // ends with (0, 0). The comparison is by index, so it also fixes this starting point.
    const std::vector<std::pair<float, float>> corners = {{2, 0}, {2, 2}, {0, 2}, {0, 0}};
    ASSERT_EQ(straight.GetPoints().size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(straight.GetPoints()[i].x, corners[i].first) << i;
        EXPECT_EQ(straight.GetPoints()[i].y, corners[i].second) << i;
    }

    const SpriteOutline offset(BlockStaircase(), 2, 2, SpriteOutline::kSolid, 4.0f, 1.0f);
    // The corner (2, 0) moves a distance of 1 along its diagonal normal (0.7071, -0.7071), so it
    // leaves the image; only the bounds checked below are held inside it.
    EXPECT_FLOAT_EQ(offset.GetPoints()[0].x, 2.7071068f);
    EXPECT_FLOAT_EQ(offset.GetPoints()[0].y, -0.7071068f);
    // The bounds stay inside the 2 x 2 image.
    EXPECT_EQ(offset.GetMinX(), 0.0f);
    EXPECT_EQ(offset.GetMinY(), 0.0f);
    EXPECT_EQ(offset.GetMaxX(), 2.0f);
    EXPECT_EQ(offset.GetMaxY(), 2.0f);

    // Two points enclose nothing, so the constructor keeps them as given even though an offset of
    // 1 is asked for.
    const SpriteOutline tooShort({{0, 0}, {1, 0}}, 2, 2, SpriteOutline::kSolid, 0.0f, 1.0f);
    ASSERT_EQ(tooShort.GetPoints().size(), 2u);
    EXPECT_EQ(tooShort.GetPoints()[1].x, 1.0f) << "neither straightened nor moved";
}

std::vector<OutlinePoint> Points(const std::vector<std::pair<float, float>>& positions) {
    std::vector<OutlinePoint> points;
    for (const auto& [x, y] : positions) {
        OutlinePoint point;
        point.x = x;
        point.y = y;
        points.push_back(point);
    }
    return points;
}

TEST(SpriteOutlineRecord, DegeneratePointsAreThoseOnTheSegmentBetweenTheirNeighbours) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> points;
        size_t remaining;
    };
    // The points form a closed loop. In the last row the first point (0, 2) has the last one, (0,
    // 0), and (0, 4) as neighbours and lies between them, so it is removed. Of two coincident
    // points just one goes, which leaves 3, and a distance of 0.001 from the line is already
    // enough to keep a point.
    const Case cases[] = {
        {"coincident neighbours", {{0, 0}, {0, 0}, {4, 0}, {4, 4}}, 3},
        {"halfway on a line", {{0, 0}, {2, 0}, {4, 0}, {4, 4}}, 3},
        {"1e-3 off the line", {{0, 0}, {2, 0.001f}, {4, 0}, {4, 4}}, 4},
        {"the first on the closing segment", {{0, 2}, {0, 4}, {4, 4}, {0, 0}}, 3},
    };
    for (const Case& c : cases) {
        std::vector<OutlinePoint> points = Points(c.points);
        RemoveDegeneratePoints(points);
        EXPECT_EQ(points.size(), c.remaining) << c.what;
    }
}

TEST(SpriteOutlineSimplification, RemovalStopsBelowTheMinimumAndNeverTakesARectanglesCorners) {
    // A 6 x 4 rectangle with a notch of one pixel in its top edge: straightened it keeps 8 points.
    const std::vector<uint8_t> notched =
        Picture(6, 4, [](int32_t x, int32_t y) { return !(y == 3 && x == 2); });
    SpriteOutlineSet loose;
    loose.Generate(notched.data(), 6, 4, 1.0f, 0, true, 0, 0.0f, 1);
    ASSERT_EQ(loose.GetOutlineCount(), 1);
    EXPECT_LT(loose.GetOutline(0).GetPoints().size(), 8u) << "a tolerance of 1 removes what it can";

    // A plain rectangle: corners whose neighbours' normals are opposite cannot go.
    const std::vector<uint8_t> plain = Picture(6, 4, [](int32_t, int32_t) { return true; });
    SpriteOutlineSet rectangle;
    // Uses the same tolerance of 1 as the notched picture, so the four remaining corners are not
    // owed to a milder setting.
    rectangle.Generate(plain.data(), 6, 4, 1.0f, 0, true, 0, 0.0f, 1);
    ASSERT_EQ(rectangle.GetOutlineCount(), 1);
    EXPECT_EQ(rectangle.GetOutline(0).GetPoints().size(), 4u);
}

TEST(SpriteOutlineSet, ASolidSquareRoundsToTheImageAndMeshesAsTwoTriangles) {
    const std::vector<uint8_t> pixels = Picture(2, 2, [](int32_t, int32_t) { return true; });
    SpriteOutlineSet set;
    set.Generate(pixels.data(), 2, 2, 0.0f, 0, true, 0, 1.0f, 1);
    ASSERT_EQ(set.GetOutlineCount(), 1);
    // A set makes the check independent of which corner the outline starts at and of its
    // direction. It would also hide repeated points, which the vertex count of 4 further down does
    // not allow in the mesh.
    std::set<std::pair<float, float>> corners;
    // Named so that the outline lives through the loop: a range-for does not reliably keep alive a
    // temporary from which its range was taken.
    const SpriteOutline outline = set.GetOutline(0);
    for (const OutlinePoint& point : outline.GetPoints())
        corners.insert({point.x, point.y});
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));

    std::vector<Vector2f> vertices;
    std::vector<int32_t> indices;
    set.Triangulate(vertices, indices);
    EXPECT_EQ(vertices.size(), 4u);
    // A simple polygon of n corners splits into n - 2 triangles, here 2 with three indices each.
    EXPECT_EQ(indices.size(), 6u);
    for (const Vector2f& vertex : vertices)
        EXPECT_TRUE(corners.count({vertex.x, vertex.y}) == 1) << vertex.x << ", " << vertex.y;
    Rectf bounds;
    ASSERT_TRUE(set.GetBounds(bounds));
    EXPECT_EQ(bounds, (Rectf{0, 0, 2, 2}));
}

TEST(SpriteOutlineSet, HolesFollowTheHoleFlagAndTheAutomaticToleranceDropsSmallOnes) {
    // A 12 x 12 frame two pixels wide: the clear corners of its 8 x 8 hole enclose 49, above a quarter
    // of the image (36). A 20 x 20 frame seven wide: its hole's 25 is below a quarter (100).
    const auto frame = [](int32_t width, int32_t border) {
        return Picture(width, width, [width, border](int32_t x, int32_t y) {
            return x < border || y < border || x >= width - border || y >= width - border;
        });
    };
    struct Case {
        const char* what;
        int32_t width, border;
        float tolerance;
        bool holes;
        int32_t outlines;
    };
    // A negative tolerance selects the automatic one. Both frame sizes run with 0 and with -1, so
    // a differing count can only come from the tolerance; the last row repeats the second with
    // hole detection off, leaving the outer boundary alone.
    const Case cases[] = {
        {"a large hole stays", 12, 2, 0.0f, true, 2},
        {"a large hole stays under the automatic tolerance", 12, 2, -1.0f, true, 2},
        {"a small hole stays with a given tolerance", 20, 7, 0.0f, true, 2},
        {"a small hole goes under the automatic tolerance", 20, 7, -1.0f, true, 1},
        {"no holes without hole detection", 12, 2, -1.0f, false, 1},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels = frame(c.width, c.border);
        SpriteOutlineSet set;
        set.Generate(pixels.data(), c.width, c.width, c.tolerance, 0, c.holes, 0, 1.0f, 1);
        EXPECT_EQ(set.GetOutlineCount(), c.outlines) << c.what;
    }

    SpriteOutlineSet empty;
    const std::vector<uint8_t> clear = Picture(3, 3, [](int32_t, int32_t) { return false; });
    empty.Generate(clear.data(), 3, 3, -1.0f, 0, true, 0, 1.0f, 1);
    Rectf bounds{5, 5, 5, 5};
    EXPECT_FALSE(empty.GetBounds(bounds));
    // Filled beforehand so that clearing would show: without outlines, Triangulate must neither
    // empty the vertices nor add to them.
    std::vector<Vector2f> vertices{{7, 7}};
    std::vector<int32_t> indices{3};
    empty.Triangulate(vertices, indices);
    EXPECT_EQ(vertices.size(), 1u) << "left as they were";
}

} // namespace
} // namespace Orvex
