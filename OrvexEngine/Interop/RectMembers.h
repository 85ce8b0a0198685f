// OrvexEngine/Interop/RectMembers.h
#pragma once
// The bodies of OrvexEngine.Rect's methods: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/ValueComponents.h"

#include <cstdint>

namespace Orvex {

// Implements a rectangle stored as a corner plus a size, with all work done on those four floats
// and no engine call. The maximum edges and the centre are not stored but derived on each read, so
// setting x or y moves the whole rectangle, while the edge setters resize it. Sizes are not
// checked, and a negative width or height is kept as it is.
struct RectMembers : RectLayout {
    // Turns edges into corner and size: edges 1, 2, 4, 6 give x 1, y 2, width 3, height 4. Edges
    // in reverse order are not swapped and give a negative size.
    static RectLayout MinMaxRect(float left, float top, float right, float bottom) {
        return {left, top, right - left, bottom - top};
    }
    // Exact: a NaN field makes the rectangles unequal.
    static bool Equality(RectLayout lhs, RectLayout rhs) {
        return lhs.x == rhs.x && lhs.y == rhs.y && lhs.width == rhs.width && lhs.height == rhs.height;
    }
    static bool Inequality(RectLayout lhs, RectLayout rhs) { return !Equality(lhs, rhs); }
    void Construct(float left, float top, float newWidth, float newHeight) {
        x = left, y = top, width = newWidth, height = newHeight;
    }
    float GetX() { return x; }
    void SetX(float value) { x = value; }
    float GetY() { return y; }
    void SetY(float value) { y = value; }
    float GetWidth() { return width; }
    void SetWidth(float value) { width = value; }
    float GetHeight() { return height; }
    void SetHeight(float value) { height = value; }
    Vector2Layout GetPosition() { return {x, y}; }
    Vector2Layout GetSize() { return {width, height}; }
    Vector2Layout GetCenter() { return {x + width * 0.5f, y + height * 0.5f}; }
    float GetXMax() { return x + width; }
    float GetYMax() { return y + height; }
    // The opposite edge stays where it was.
    void SetXMin(float value) {
        // Width has to be computed before x changes. With x 1 and width 3, setting 2 gives width 4
        // - 2 = 2 and keeps the right edge at 4; assigning x first would give width 3 and move
        // that edge to 5.
        width = (x + width) - value;
        x = value;
    }
    void SetYMin(float value) {
        height = (y + height) - value;
        y = value;
    }
    // Here x stays and the width follows. A value below x gives a negative width.
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    bool Contains(Vector2Layout point) {
        // The minimum edges are inside and the maximum edges outside, so a point on the border of
        // two adjoining rectangles belongs to one of them. A zero or negative size contains no
        // point, and a NaN coordinate gives false.
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // z is ignored.
    bool Contains3(Vector3Layout point) { return Contains({point.x, point.y}); }
    bool Equals(ManagedObject* other) { return ValueComponents::EqualsBoxed<RectLayout>(*this, other); }
    int32_t GetHashCode() {
        // The fields are combined as x, width, y, height, not in the order they are stored;
        // reordering them could change the hash values.
        return ValueComponents::CombineHash({ValueComponents::Bits(x), ValueComponents::Bits(width),
                                             ValueComponents::Bits(y), ValueComponents::Bits(height)});
    }
    ManagedString* ToString() {
        // Two decimals per field, as in (x:1.00, y:2.00, width:3.00, height:4.00).
        return ValueComponents::FormatSingles("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})",
                                              {x, y, width, height});
    }
};

} // namespace Orvex
