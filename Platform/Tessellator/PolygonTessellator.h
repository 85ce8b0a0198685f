// Platform/Tessellator/PolygonTessellator.h
#pragma once
#include <cstddef>
#include <vector>

namespace Orvex {

// Cuts closed contours into triangles or convex pieces. Under the non-zero rule a point lies inside
// where the winding numbers of the contours around it sum to anything but zero, so solid outlines
// with their holes come out as one region; under the odd rule every nested contour cuts a hole.
class PolygonTessellator {
public:
    struct Point {
        float x = 0.0f, y = 0.0f;
    };
    enum class Winding { kNonZero, kOdd };

    // Contours of fewer than one point are left out. The triangles' corners go to the output three at
    // a time, points where contours cross included; false, the output empty, when the contours cannot
    // be cut.
    static bool Triangulate(const std::vector<std::vector<Point>>& contours, Winding winding,
                            std::vector<Point>& corners);
    // Convex pieces of at most maxVertices counter-clockwise corners under the odd rule: the
    // triangles merged across their shared edges while each union stays convex.
    static bool DecomposeOddConvex(const std::vector<std::vector<Point>>& contours, size_t maxVertices,
                                   std::vector<std::vector<Point>>& pieces);
};

} // namespace Orvex
