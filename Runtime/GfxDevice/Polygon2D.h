// Runtime/GfxDevice/Polygon2D.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class Sprite;

// The outline of a 2D polygon collider: closed paths of points, a square until set otherwise.
class Polygon2D {
public:
    struct Point {
        float x = 0.0f, y = 0.0f;
        bool operator==(const Point&) const = default;
    };
    using Path = std::vector<Point>;

    Polygon2D() { SetDefaultSquare(); }

    void SetDefaultSquare();
    // Drops paths from the end or appends empty ones.
    void SetPathCount(int32_t count);
    // Index 0 of an empty set creates the path; any other index outside the paths is refused, logged.
    void SetPath(int32_t index, const Path& points);
    // The sprite code writes the outline; a non-zero offset then moves every point.
    void GenerateFromSprite(const Sprite* sprite, Point offset, float detail, uint8_t alphaTolerance,
                            bool holeDetection);

    int32_t GetPathCount() const { return static_cast<int32_t>(m_Paths.size()); }
    const Path& GetPath(int32_t index) const { return m_Paths[static_cast<size_t>(index)]; }
    std::vector<Path>& GetPaths() { return m_Paths; }

private:
    std::vector<Path> m_Paths;
};

} // namespace Orvex
