#include "Runtime/Physics2D/ConvexPolygon2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

std::vector<Vector2f> RegularPolygon(int sides) {
    std::vector<Vector2f> points;
    for (int i = 0; i < sides; ++i)
        points.push_back({std::cos(6.2831855f * float(i) / float(sides)), std::sin(6.2831855f * float(i) / float(sides))});
    return points;
}

TEST(ConvexPolygon2D, AcceptsWhatThePolygonSetUpTakes) {
    struct Case {
        const char* name;
        std::vector<Vector2f> points;
        bool accepted;
    };
    const Case cases[] = {
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"box 0.06 thick", {{0, 0}, {1, 0}, {1, 0.06f}, {0, 0.06f}}, true},
        {"box 0.04 thick welds into two points", {{0, 0}, {1, 0}, {1, 0.04f}, {0, 0.04f}}, false},
        {"three collinear points", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"eight convex points", RegularPolygon(8), true},
        {"nine convex points", RegularPolygon(9), false},
        {"concave points give their hull", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateConvexPolygon2D(c.points.data(), int(c.points.size())), c.accepted) << c.name;
}

} // namespace
} // namespace Orvex
