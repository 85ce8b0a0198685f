// Runtime/Graphics/SpriteOutline.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

// One point of an outline with what simplification keeps on it.
struct OutlinePoint {
    float x = 0.0f, y = 0.0f;
    float normalX = 0.0f, normalY = 0.0f;
    int32_t turnSign = 0;
    float accumulatedCost = 0.0f;
    float removalCost = 0.0f;
    float moveDistance = 0.0f;
};

// One closed outline of a sprite's opaque region, from a traced staircase of pixel corners: reduced
// to the corners of its straight runs and pushed outward by an offset, with its bounds inside the
// image and a saved copy every simplification starts again from. Solid outlines ("+") run
// counter-clockwise, holes ("-") clockwise, so normals always point away from the solid side.
class SpriteOutline {
public:
    static constexpr int32_t kSolid = '+';
    static constexpr int32_t kHole = '-';

    SpriteOutline(const std::vector<Vector2f>& traced, int32_t imageWidth, int32_t imageHeight, int32_t kind,
                  float area, float offset);

    // False, nothing changed, for fewer than 3 points.
    bool StraightenAndOffset(float offset);
    // The points' extremes, clamped to the image rectangle.
    void ComputeBounds();
    // From the saved points: drops the share `tolerance` (0 ... 1) of them, by removing the vertex that
    // adds the least area to the solid side (method 1, then a solid outline is clipped to its bounds)
    // or by splitting chains at their farthest points (any other method).
    void Simplify(float tolerance, int32_t method);
    // Whether the segment crosses an edge other than those it shares an end with.
    bool SegmentCrossesOutline(const OutlinePoint& a, const OutlinePoint& b) const;
    void ClipToBounds();

    std::vector<OutlinePoint>& GetPoints() { return m_Points; }
    const std::vector<OutlinePoint>& GetPoints() const { return m_Points; }
    int32_t GetKind() const { return m_Kind; }
    float GetArea() const { return m_Area; }
    float GetMinX() const { return m_MinX; }
    float GetMinY() const { return m_MinY; }
    float GetMaxX() const { return m_MaxX; }
    float GetMaxY() const { return m_MaxY; }
    size_t GetSavedPointCount() const { return m_SavedPoints.size(); }

private:
    struct Chain;

    OutlinePoint& At(int32_t index);
    void SplitStraightRun(int32_t first, int32_t last, std::vector<int32_t>& keep);
    void RemoveVertices(int32_t target);
    void ComputeTurnSign(int32_t index);
    void ComputeReflexRemovalCost(int32_t index);
    void ComputeConvexRemovalCost(int32_t index);
    int32_t FindCheapestVertex() const;
    bool RemoveCheapestVertex();
    void SplitChains(int32_t target);
    int32_t FindFarthestPoint(int32_t from) const;
    Chain MakeChain(int32_t first, int32_t last) const;
    void ClipAgainstSide(int32_t side, float value);

    std::vector<OutlinePoint> m_Points;
    int32_t m_ImageWidth = 0;
    int32_t m_ImageHeight = 0;
    int32_t m_Kind = kSolid;
    float m_Area = 0.0f;
    float m_MinX = 0.0f, m_MinY = 0.0f, m_MaxX = 0.0f, m_MaxY = 0.0f;
    std::vector<OutlinePoint> m_SavedPoints;
    std::vector<int32_t> m_VertexIndices;
};

// The direction index one step past the direction from `current` back to `previous`, by the signs
// of the move only; -1 for equal points.
int32_t GetDirectionIndex(float previousX, float previousY, float currentX, float currentY);
// The unit right-hand normal at point i of the two edges around it; false for fewer than 3 points.
bool ComputeVertexNormal(std::vector<OutlinePoint>& points, int32_t index);
// Drops points lying within 1e-4 of the segment between their neighbours, coincident ones included.
void RemoveDegeneratePoints(std::vector<OutlinePoint>& points);
bool IsPointNearSegment(const OutlinePoint& point, const OutlinePoint& a, const OutlinePoint& b);

} // namespace Orvex
