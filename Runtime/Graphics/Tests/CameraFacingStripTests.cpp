/*
 * Builds camera-facing ribbons from short lines and compares the vertices, colours and bounds with
 * values worked out by hand. The Strip helper owns the points, the output vertices and the bounds,
 * and points the parameters at its own storage. A test fills a Strip, changes parameters where
 * needed, calls Build and then reads the results from the same object.
 */
#include "Runtime/Graphics/CameraFacingStrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// The parameters point into this object's own vector and bounds, so a copied Strip would still
// write to the one it was copied from.
struct Strip {
    // The size is read from the points member, which is declared first and therefore already
    // filled. Two vertices a point plus one spare make 5 for a two-point line.
    explicit Strip(std::vector<Vector3f> line) : points(std::move(line)), vertices(2 * points.size() + 1) {
        parameters.vertices = vertices.data();
        parameters.bounds = &bounds;
        parameters.worldToCamera.SetIdentity();
        // The spare vertex is a guard: a write past the last pair would change this colour.
        vertices.back().color = 0xDEADBEEF;
    }
    void Build() { BuildCameraFacingStrip(parameters, points.data(), static_cast<int32_t>(points.size())); }

    std::vector<Vector3f> points;
    std::vector<StripVertex> vertices;
    MinMaxAABB bounds;
    StripParameters parameters;
};

void ExpectVertex(const StripVertex& v, Vector3f position, float u, float vCoord) {
    EXPECT_FLOAT_EQ(v.position.x, position.x);
    EXPECT_FLOAT_EQ(v.position.y, position.y);
    EXPECT_FLOAT_EQ(v.position.z, position.z);
    EXPECT_FLOAT_EQ(v.uv[0], u);
    EXPECT_FLOAT_EQ(v.uv[1], vCoord);
}

TEST(CameraFacingStrip, OffsetsEachPointAcrossTheLineAsSeenFromTheCamera) {
    Strip strip({{0, 0, 5}, {1, 0, 5}});
    strip.Build();
    ExpectVertex(strip.vertices[0], {0, 0.5f, 5}, 0, 1);
    ExpectVertex(strip.vertices[1], {0, -0.5f, 5}, 0, 0);
    // The last point keeps the direction of the segment before it.
    ExpectVertex(strip.vertices[2], {1, 0.5f, 5}, 1, 1);
    ExpectVertex(strip.vertices[3], {1, -0.5f, 5}, 1, 0);
    EXPECT_EQ(strip.vertices[4].color, 0xDEADBEEFu);
    // The bounds enclose the points of the line, not the widened vertices: y stays 0 although the
    // vertices reach 0.5 and -0.5.
    EXPECT_EQ(strip.bounds.m_Min, Vector3f(0, 0, 5));
    EXPECT_EQ(strip.bounds.m_Max, Vector3f(1, 0, 5));
}

TEST(CameraFacingStrip, WidthNarrowsAlongTheLineAndVanishesForASegmentAtTheCamera) {
    Strip narrowing({{0, 0, 5}, {1, 0, 5}, {2, 0, 5}});
    narrowing.parameters.startWidth = 2;
    narrowing.parameters.endWidth = 0;
    narrowing.Build();
    EXPECT_FLOAT_EQ(narrowing.vertices[0].position.y, 1.0f);
    // The middle point is halfway from width 2 to width 0, so its width is 1 and each side gets
    // 0.5.
    EXPECT_FLOAT_EQ(narrowing.vertices[2].position.y, 0.5f);
    EXPECT_FLOAT_EQ(narrowing.vertices[4].position.y, 0.0f);

    // This segment runs straight along the view direction, so it has no sideways direction. Both
    // vertices must fall on the point itself instead of turning into NaN.
    Strip headOn({{0, 0, 5}, {0, 0, 6}});
    headOn.Build();
    ExpectVertex(headOn.vertices[0], {0, 0, 5}, 0, 1);
    ExpectVertex(headOn.vertices[1], {0, 0, 5}, 0, 0);
}

TEST(CameraFacingStrip, ColoursComeFromTheTwoEndsOrTheFiveKeyGradient) {
    Strip ends({{0, 0, 5}, {1, 0, 5}, {2, 0, 5}});
    ends.parameters.startColor = 0xFF0000FFu;
    ends.parameters.endColor = 0x00FF0000u;
    ends.Build();
    EXPECT_EQ(ends.vertices[0].color, 0xFF0000FFu);
    // Green stays 0 at both ends.
    EXPECT_EQ(ends.vertices[2].color, 0x80800080u);
    EXPECT_EQ(ends.vertices[4].color, 0x00FF0000u);

    const uint32_t keys[5] = {0, 0, 0, 0x000000FFu, 0xFF0000FFu};
    Strip gradient({{0, 0, 5}, {1, 0, 5}});
    gradient.parameters.colorGradient = keys;
    gradient.Build();
    EXPECT_EQ(gradient.vertices[0].color, 0u);
    // t = 1 lies between the fourth and fifth keys at fraction 255 of 256.
    EXPECT_EQ(gradient.vertices[2].color, 0xFE0000FFu);
}

TEST(CameraFacingStrip, FewerThanTwoPointsWriteNothing) {
    Strip single({{1, 2, 3}});
    // A marker value, to show that the vertex is left alone.
    single.vertices[0].color = 7;
    single.Build();
    EXPECT_EQ(single.vertices[0].color, 7u);
    EXPECT_TRUE(single.bounds.IsEmpty());
}

} // namespace
} // namespace Orvex
