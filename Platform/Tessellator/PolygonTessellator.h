// Platform/Tessellator/PolygonTessellator.h
#pragma once
#include <cstddef>
#include <vector>

namespace Orvex {

// Cuts closed contours into triangles: a point lies inside where the winding numbers of the contours
// around it sum to anything but zero, so solid outlines with their holes come out as one region.
class PolygonTessellator {
public:
    struct Point {
        float x = 0.0f, y = 0.0f;
    };

    // Contours of fewer than one point are left out. The triangles' corners go to the output three at
    // a time, points where contours cross included; false, the output empty, when the contours cannot
    // be cut.
    static bool TriangulateNonZero(const std::vector<std::vector<Point>>& contours,
                                   std::vector<Point>& corners);
};

} // namespace Orvex
