/*
 * Turns the alpha of an RGBA image into closed outlines, and those into a mesh and a bounding
 * rectangle. Generate marks the pixel corners that touch opaque pixels and keeps two copies of
 * that grid. Tracing eats the remaining copy boundary by boundary, while the full copy stays
 * unchanged and tells a solid outline from a hole. Simplification waits until tracing has ended,
 * because the automatic tolerance depends on all the kept outlines. The query methods then read
 * the stored outlines and clean up copies of them, never the stored points.
 */
#include "Runtime/Graphics/SpriteOutlineSet.h"

#include "Platform/Tessellator/PolygonTessellator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Orvex {
namespace {

// Neighbour steps in circular order, 45 degrees apart, so adding 1 modulo 8 turns to the next one.
// The order has to agree with the indices GetDirectionIndex returns.
constexpr int32_t kDirections[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
// In squared corner steps: a lone opaque pixel traces to area 1 and is dropped, while a 2 x 2
// block traces to exactly 4 and is kept.
constexpr float kMinimumArea = 4.0f;
constexpr float kWeldDistance = 1e-5f;
// The single-precision value with bits 0x39D55555.
constexpr float kAutoToleranceFactor = 4.0690103e-4f;

// Both factors are widened before multiplying, so the product is not formed in 32 bits.
size_t PixelIndex(int32_t x, int32_t y, int32_t width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// Sets every pixel within the city-block distance of a set one.
void GrowMask(BitGrid& mask, int32_t width, int32_t height, uint32_t extrude) {
    // Two sweeps give the exact distance: the first carries it down and right, the second up and
    // left. In a row of four pixels with only x = 2 set, the first leaves 5, 5, 0, 1 and the
    // second 2, 1, 0, 1, so an extrude of 1 sets x = 1 to 3.
    std::vector<uint32_t> distance(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The longest city-block distance inside the image is width + height - 2, so this value means
    // that no set pixel has been reached yet.
    const auto far = static_cast<uint32_t>(width) + static_cast<uint32_t>(height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint32_t& d = distance[PixelIndex(x, y, width)];
            if (mask.Test(x, y)) {
                d = 0;
                continue;
            }
            d = far;
            if (y >= 1)
                d = std::min(d, distance[PixelIndex(x, y - 1, width)] + 1);
            if (x >= 1)
                d = std::min(d, distance[PixelIndex(x - 1, y, width)] + 1);
        }
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = width - 1; x >= 0; --x) {
            uint32_t& d = distance[PixelIndex(x, y, width)];
            if (y + 1 < height)
                d = std::min(d, distance[PixelIndex(x, y + 1, width)] + 1);
            if (x + 1 < width)
                d = std::min(d, distance[PixelIndex(x + 1, y, width)] + 1);
        }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (distance[PixelIndex(x, y, width)] <= extrude)
                mask.Set(x, y);
}

// Halves go up for negative values too: 2.5 becomes 3 and -2.5 becomes -2.
float Round(float value) {
    return std::floor(value + 0.5f);
}

} // namespace

BitGrid BuildCornerGrid(const uint8_t* pixels, int32_t width, int32_t height, uint32_t alphaThreshold,
                        uint32_t extrude) {
    BitGrid mask;
    mask.Allocate(width, height);
    // The comparison is strict: threshold 0 accepts alpha 1, and threshold 255 accepts nothing.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (pixels[PixelIndex(x, y, width) * 4 + 3] > alphaThreshold)
                mask.Set(x, y);
    if (extrude != 0)
        GrowMask(mask, width, height, extrude);
    BitGrid corners;
    corners.Allocate(width + 1, height + 1);
    // Neighbouring pixels share corners, so a gap one pixel wide between opaque pixels disappears:
    // pixels 0 and 2 of a row set corners 0 to 3 without a break.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (mask.Test(x, y))
                for (int32_t dy = 0; dy <= 1; ++dy)
                    for (int32_t dx = 0; dx <= 1; ++dx)
                        corners.Set(x + dx, y + dy);
    return corners;
}

void SpriteOutlineSet::Generate(const uint8_t* pixels, int32_t width, int32_t height, float tolerance,
                                uint32_t alphaThreshold, bool detectHoles, uint32_t extrude, float offset,
                                int32_t method) {
    m_FullCorners = BuildCornerGrid(pixels, width, height, alphaThreshold, extrude);
    m_RemainingCorners = m_FullCorners;
    const float smallHole = static_cast<float>(width) * static_cast<float>(height) * 0.25f;
    float signedAreaSum = 0.0f;
    std::vector<Vector2f> points;
    int32_t kind = 0;
    float area = 0.0f;
    while (TraceNextOutline(points, kind, area)) {
        // A skipped hole has already been toggled out of the remaining corners, so islands inside
        // it are still found by later traces.
        if (kind == SpriteOutline::kHole && (!detectHoles || (tolerance < 0.0f && area < smallHole)))
            continue;
        m_Outlines.emplace_back(points, width, height, kind, area, offset);
        // Holes subtract: a solid outline of area 100 with a kept hole of 30 counts as 70.
        signedAreaSum += kind == SpriteOutline::kSolid ? area : -area;
    }
    if (tolerance < 0.0f)
        tolerance = ComputeAutoTolerance(kAutoToleranceFactor, signedAreaSum);
    for (SpriteOutline& outline : m_Outlines) {
        outline.Simplify(tolerance, method);
        // Rounding can make neighbouring points coincide, which is why GetOutline and Triangulate
        // drop degenerate points from their copies.
        for (OutlinePoint& point : outline.GetPoints()) {
            point.x = Round(point.x);
            point.y = Round(point.y);
        }
    }
}

bool SpriteOutlineSet::TraceNextOutline(std::vector<Vector2f>& points, int32_t& kind, float& area) {
    for (;;) {
        points.clear();
        if (m_RemainingCorners.bitCount <= 0)
            return false;
        const int32_t start = m_RemainingCorners.FindFirstSet();
        if (start < 0)
            return false;
        points = TraceBoundary(start, kind, area);
        // Has to come before the area test: a region skipped as too small would otherwise be found
        // again as the next start.
        RemoveTracedRegion(points);
        if (std::fabs(area) < kMinimumArea)
            continue;
        // The sign of the area tells the walking direction, so it is used here before fabs
        // discards it.
        if ((kind == SpriteOutline::kSolid && area < 0.0f) || (kind == SpriteOutline::kHole && area > 0.0f))
            std::reverse(points.begin(), points.end());
        area = std::fabs(area);
        return true;
    }
}

std::vector<Vector2f> SpriteOutlineSet::TraceBoundary(int32_t start, int32_t& kind, float& area) {
    const int32_t gridWidth = m_RemainingCorners.width;
    const Vector2f first{static_cast<float>(start % gridWidth), static_cast<float>(start / gridWidth)};
    // A corner that remains but is clear in the full grid was switched on by RemoveTracedRegion,
    // so it belongs to a hole.
    kind = m_FullCorners.Test(static_cast<int32_t>(first.x), static_cast<int32_t>(first.y))
               ? SpriteOutline::kSolid
               : SpriteOutline::kHole;
    area = 0.0f;
    std::vector<Vector2f> points;
    // An invented predecessor to the left gives the first search a direction to start from.
    Vector2f previous{first.x - 1.0f, first.y};
    Vector2f current = first;
    // A walk that has not come back after visiting every corner from all eight sides never will.
    const int64_t stepLimit = int64_t{8} * m_RemainingCorners.bitCount + 8;
    for (int64_t step = 0; step < stepLimit; ++step) {
        points.push_back(current);
        Vector2f next;
        if (!FindNextContourPoint(previous, current, next))
            break;
        // Shoelace sum, positive for a counter-clockwise walk; a unit square from (0, 0) adds 0,
        // 0.5, 0.5 and 0. The closing edge is counted before the loop ends, and the first point is
        // not stored twice.
        area += (current.x * next.y - current.y * next.x) / 2.0f;
        if (next.x == first.x && next.y == first.y)
            break;
        previous = current;
        current = next;
    }
    return points;
}

bool SpriteOutlineSet::FindNextContourPoint(const Vector2f& previous, const Vector2f& current,
                                            Vector2f& next) const {
    const int32_t start = GetDirectionIndex(previous.x, previous.y, current.x, current.y);
    if (start < 0)
        return false;
    // The search begins one step past the way back, so the previous point is tried last, at turn
    // 7. That lets the walk return from a spur one corner wide.
    for (int32_t turn = 0; turn < 8; ++turn) {
        const int32_t* step = kDirections[(start + turn) % 8];
        const int32_t x = static_cast<int32_t>(current.x) + step[0];
        const int32_t y = static_cast<int32_t>(current.y) + step[1];
        if (m_RemainingCorners.Test(x, y)) {
            next = Vector2f{static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
    }
    return false;
}

// Flips the enclosed corners row by row: each crossing toggles the span between it and a reference
// column, and where two spans overlap they cancel. For the square of corners (0, 0) to (2, 2), the
// right side of row 1 toggles columns 0 and 1 and the left side none, so the middle corner flips:
// a set one goes out, a clear one becomes the start of a hole.
void SpriteOutlineSet::RemoveTracedRegion(const std::vector<Vector2f>& points) {
    if (points.empty())
        return;
    const auto x = [&points](size_t i) { return static_cast<int32_t>(points[i].x); };
    const auto y = [&points](size_t i) { return static_cast<int32_t>(points[i].y); };
    const int32_t xReference = x(0);
    // The outline is closed, so the row before the first point is that of the last.
    int32_t previousRow = y(points.size() - 1);
    const auto toggleSpan = [this, xReference](int32_t row, int32_t crossing) {
        for (int32_t column = std::min(xReference, crossing); column < std::max(xReference, crossing);
             ++column)
            m_RemainingCorners.Toggle(column, row);
    };
    for (size_t i = 0; i < points.size();) {
        const int32_t row = y(i);
        int32_t crossing = x(i);
        size_t j = i + 1;
        // A run along one row counts as a single crossing: its rightmost point when the row was
        // entered from a lower y, its leftmost when from a higher one.
        for (; j < points.size() && y(j) == row; ++j)
            if ((x(j) > crossing && previousRow < row) || (x(j) < crossing && previousRow > row))
                crossing = x(j);
        toggleSpan(row, crossing);
        // A boundary turning back to the row it came from leaves the span as it was.
        if (j < points.size() && previousRow != row && y(j) == previousRow)
            toggleSpan(row, crossing);
        previousRow = row;
        i = j;
    }
    // The spans may have left boundary corners in either state, so they are cleared outright; this
    // also guarantees that the start corner is gone.
    for (size_t i = 0; i < points.size(); ++i)
        m_RemainingCorners.Clear(x(i), y(i));
}

SpriteOutline SpriteOutlineSet::GetOutline(int32_t index) const {
    SpriteOutline outline = m_Outlines[static_cast<size_t>(index)];
    RemoveDegeneratePoints(outline.GetPoints());
    return outline;
}

void SpriteOutlineSet::Triangulate(std::vector<Vector2f>& vertices, std::vector<int32_t>& indices) const {
    if (m_Outlines.empty())
        return;
    vertices.clear();
    indices.clear();
    std::vector<std::vector<PolygonTessellator::Point>> contours;
    for (const SpriteOutline& outline : m_Outlines) {
        std::vector<OutlinePoint> points = outline.GetPoints();
        RemoveDegeneratePoints(points);
        if (points.empty())
            continue;
        std::vector<PolygonTessellator::Point>& contour = contours.emplace_back();
        for (const OutlinePoint& point : points)
            contour.push_back({point.x, point.y});
    }
    std::vector<PolygonTessellator::Point> corners;
    // Solid outlines wind +1 and holes -1, so the inside of a hole sums to 0 and stays empty,
    // while an island in it is back at 1.
    PolygonTessellator::Triangulate(contours, PolygonTessellator::Winding::kNonZero, corners);
    for (const PolygonTessellator::Point& corner : corners) {
        const auto welded = std::find_if(vertices.begin(), vertices.end(), [&corner](const Vector2f& vertex) {
            return std::fabs(vertex.x - corner.x) <= kWeldDistance &&
                   std::fabs(vertex.y - corner.y) <= kWeldDistance;
        });
        // Without a match the distance to end() equals the size, which is the index the new vertex
        // gets. It is taken before push_back, which may invalidate the iterator.
        indices.push_back(static_cast<int32_t>(welded - vertices.begin()));
        if (welded == vertices.end())
            vertices.push_back(Vector2f{corner.x, corner.y});
    }
    // Comes after welding, which compares unrounded positions; vertices that round to the same
    // pixel stay separate entries.
    for (Vector2f& vertex : vertices)
        vertex = Vector2f{Round(vertex.x), Round(vertex.y)};
}

bool SpriteOutlineSet::GetBounds(Rectf& rect) const {
    if (m_Outlines.empty())
        return false;
    float minX = m_Outlines.front().GetMinX();
    float minY = m_Outlines.front().GetMinY();
    for (const SpriteOutline& outline : m_Outlines) {
        minX = std::min(minX, outline.GetMinX());
        minY = std::min(minY, outline.GetMinY());
    }
    // Widths need the final minima, hence the second pass: spans 2 to 5 and 0 to 3 give x = 0 and
    // a width of 5.
    float maxWidth = m_Outlines.front().GetMaxX() - minX;
    float maxHeight = m_Outlines.front().GetMaxY() - minY;
    for (const SpriteOutline& outline : m_Outlines) {
        maxWidth = std::max(maxWidth, outline.GetMaxX() - minX);
        maxHeight = std::max(maxHeight, outline.GetMaxY() - minY);
    }
    rect = Rectf{minX, minY, maxWidth, maxHeight};
    return true;
}

float SpriteOutlineSet::ComputeAutoTolerance(float factor, float signedAreaSum) const {
    float count = 0.0f;
    for (const SpriteOutline& outline : m_Outlines)
        count += outline.GetKind() == SpriteOutline::kHole
                     ? 2.0f
                     : static_cast<float>(outline.GetSavedPointCount()) - 2.0f;
    // More area per counted point means a lower tolerance, so fewer points are dropped. One solid
    // outline of area 10000 with 102 saved points counts 100 and gives about 1 - 4.07 / 100 =
    // 0.96.
    const float v = 1.0f - (signedAreaSum * factor) / count;
    return v < 0.0f ? 0.0f : std::min(v, 1.0f);
}

} // namespace Orvex
