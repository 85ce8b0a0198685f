// Platform/AppFramework/Geometry.h
#pragma once
#include <string>
#include <string_view>

namespace Orvex {

// Points, sizes and rectangles of the interface layer, in points (floats); a rectangle is an
// origin and a size, y growing downwards.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;

    float GetMinX() const { return origin.x; }
    float GetMinY() const { return origin.y; }
    float GetMaxX() const { return origin.x + size.width; }
    float GetMaxY() const { return origin.y + size.height; }
    Point GetCenter() const { return {origin.x + size.width * 0.5f, origin.y + size.height * 0.5f}; }
    bool Contains(Point point) const {
        return point.x >= GetMinX() && point.x < GetMaxX() && point.y >= GetMinY() && point.y < GetMaxY();
    }
};

// The smallest rectangle holding the four points (a rectangle's corners after a transform).
Rect BoundingBox(Point a, Point b, Point c, Point d);

// A rectangle as the text "{{x, y}, {w, h}}", the form notifications carry it in.
std::string RectToString(const Rect& rect);
// False, leaving the output alone, when the text is not in that form.
bool RectFromString(std::string_view text, Rect& out);

} // namespace Orvex
