// Contours cut into triangles under the non-zero rule: what is covered is told by the triangles'
// summed area, whatever cut the tessellator chose.
#include "Platform/Tessellator/PolygonTessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

using Point = PolygonTessellator::Point;
using Contour = std::vector<Point>;

// Counter-clockwise unless reversed.
Contour Square(float x, float y, float size, bool reversed = false) {
    Contour square{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    // Reversing the corners turns the winding number inside from 1 to -1. Within a larger square
    // that runs the usual way the sum is then 0, which the non-zero rule leaves out.
    if (reversed)
        square = {square[3], square[2], square[1], square[0]};
    return square;
}

// Takes each triangle's area without its sign, so their turning direction doesn't matter, but
// triangles lying over each other would count twice.
float CoveredArea(const std::vector<Point>& corners) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Point& a = corners[i];
        const Point& b = corners[i + 1];
        const Point& c = corners[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(PolygonTessellator, WindingDecidesWhatAnInnerContourCovers) {
    struct Case {
        const char* what;
        std::vector<Contour> contours;
        float area;
    };
    // Areas by hand: the hole leaves 16 - 4 = 12, and the overlapping squares cover 16 + 16 - 4 =
    // 28.
    const Case cases[] = {
        {"one square", {Square(0, 0, 4)}, 16.0f},
        {"an inner square turning the other way is a hole", {Square(0, 0, 4), Square(1, 1, 2, true)}, 12.0f},
        {"an inner square turning the same way stays solid", {Square(0, 0, 4), Square(1, 1, 2)}, 16.0f},
        // The crossing points are new corners: the union of two 4 x 4 squares overlapping by 2 x 2.
        {"overlapping squares cover their union", {Square(0, 0, 4), Square(2, 2, 4)}, 28.0f},
        {"empty contours are left out", {{}, Square(0, 0, 2), {}}, 4.0f},
        {"nothing", {}, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts with a stale corner: were it not cleared, the count would be one over a multiple
        // of three, even for the case with no contours.
        std::vector<Point> corners{{9.0f, 9.0f}};
        ASSERT_TRUE(PolygonTessellator::Triangulate(c.contours, PolygonTessellator::Winding::kNonZero, corners)) << c.what;
        EXPECT_EQ(corners.size() % 3, 0u) << c.what;
        EXPECT_NEAR(CoveredArea(corners), c.area, 1e-4f) << c.what;
    }
}

// Signed area from the sum over the edges, positive for counter-clockwise corners. A square of
// side 2 at the origin sums to 0 + 4 + 4 + 0 = 8, halved to 4.
float PieceArea(const std::vector<Point>& piece) {
    float twice = 0.0f;
    for (size_t i = 0; i < piece.size(); ++i) {
        const Point& a = piece[i];
        const Point& b = piece[(i + 1) % piece.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

Contour RegularPolygon(int sides, float radius) {
    Contour polygon;
    for (int i = 0; i < sides; ++i) {
        // Angles grow from 0, so the corners run counter-clockwise from (radius, 0), and the first
        // is not repeated at the end.
        const float angle = 6.2831855f * float(i) / float(sides);
        polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return polygon;
}

TEST(PolygonTessellator, ConvexPiecesUnderTheOddRuleCoverTheOutlineWithinTheirVertexLimit) {
    struct Case {
        const char* what;
        std::vector<Contour> contours;
        float area;
        size_t pieces; // 0: any number
    };
    // Twelve triangles from the centre, each half the sine of 30 degrees: 6 * 0.5 = 3.
    const float twelveGon = 0.5f * 12.0f * std::sin(6.2831855f / 12.0f);
    const Case cases[] = {
        {"a square stays one piece", {Square(0, 0, 2)}, 4.0f, 1},
        {"a nested square of either turn is a hole", {Square(0, 0, 4), Square(1, 1, 2)}, 12.0f, 0},
        {"an L shape needs two pieces or more", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 3.0f, 0},
        {"a twelve-gon splits", {RegularPolygon(12, 1.0f)}, twelveGon, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Point>> pieces;
        // The limit of 8 lies below twelve, so the twelve-gon can't come out whole although it is
        // convex.
        ASSERT_TRUE(PolygonTessellator::DecomposeOddConvex(c.contours, 8, pieces)) << c.what;
        float area = 0.0f;
        // A positive area shows that a piece kept its counter-clockwise order; the sum shows that
        // merging neither lost nor doubled any ground.
        for (const std::vector<Point>& piece : pieces) {
            EXPECT_LE(piece.size(), 8u) << c.what;
            EXPECT_GT(PieceArea(piece), 0.0f) << c.what;
            area += PieceArea(piece);
        }
        EXPECT_NEAR(area, c.area, 1e-4f) << c.what;
        // The square's two triangles must merge into one. The ring and the L are not convex, so at
        // least two pieces remain, whichever triangles GLU chose.
        if (c.pieces != 0)
            EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        else
            EXPECT_GE(pieces.size(), 2u) << c.what;
    }
}

} // namespace
} // namespace Orvex
