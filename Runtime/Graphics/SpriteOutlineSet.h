// Runtime/Graphics/SpriteOutlineSet.h
#pragma once
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Graphics/BitGrid.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "Runtime/Meshes/Vector2f.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// The outlines of the opaque region of a rectangle of RGBA32 pixels (alpha in the fourth byte):
// boundaries traced through the grid of pixel corners that touch opaque pixels, one at a time, each
// region toggled out of the corners left so that holes and the islands inside them come out in later
// traces; then simplified and rounded to whole pixels. Offers the outlines, one triangle mesh of
// them all and the rectangle covering them.
class SpriteOutlineSet {
public:
    // A negative tolerance asks for the automatic one and drops holes under a quarter of the image;
    // detectHoles false drops every hole; method 1 removes vertices, any other splits chains.
    void Generate(const uint8_t* pixels, int32_t width, int32_t height, float tolerance,
                  uint32_t alphaThreshold, bool detectHoles, uint32_t extrude, float offset, int32_t method);
    // The next boundary in the remaining corners: solid ones counter-clockwise, holes clockwise, the
    // area positive; those of area below 4 are dropped. False once no corner is left.
    bool TraceNextOutline(std::vector<Vector2f>& points, int32_t& kind, float& area);

    int32_t GetOutlineCount() const { return static_cast<int32_t>(m_Outlines.size()); }
    // A copy of outline i without its degenerate points.
    SpriteOutline GetOutline(int32_t index) const;
    // Triangles of the solid region under the non-zero rule, corners welded within 1e-5 and rounded;
    // the outputs stay as they were without outlines.
    void Triangulate(std::vector<Vector2f>& vertices, std::vector<int32_t>& indices) const;
    // False without outlines.
    bool GetBounds(Rectf& rect) const;
    float ComputeAutoTolerance(float factor, float signedAreaSum) const;

private:
    std::vector<Vector2f> TraceBoundary(int32_t start, int32_t& kind, float& area);
    bool FindNextContourPoint(const Vector2f& previous, const Vector2f& current, Vector2f& next) const;
    void RemoveTracedRegion(const std::vector<Vector2f>& points);

    std::vector<SpriteOutline> m_Outlines;
    BitGrid m_FullCorners;
    BitGrid m_RemainingCorners;
};

// The (width + 1) x (height + 1) corners touching a pixel whose alpha is above the threshold, the
// opaque pixels first grown by the city-block distance `extrude`.
BitGrid BuildCornerGrid(const uint8_t* pixels, int32_t width, int32_t height, uint32_t alphaThreshold,
                        uint32_t extrude);

} // namespace Orvex
