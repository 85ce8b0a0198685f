// Platform/AppFramework/AffineTransform.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

namespace Orvex {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Concatenation applies this
// transform first, then the other.
struct AffineTransform {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    bool operator==(const AffineTransform&) const = default;

    static AffineTransform Identity() { return {}; }
    static AffineTransform Rotation(double radians);
    static AffineTransform Scale(double sx, double sy);
    static AffineTransform Translation(double tx, double ty);

    bool IsIdentity() const { return *this == AffineTransform{}; }
    AffineTransform Concat(const AffineTransform& then) const;
    // The transform itself when it cannot be inverted (determinant 0).
    AffineTransform Invert() const;
    Point Apply(Point point) const;
    // The bounding box of the transformed rectangle.
    Rect Apply(const Rect& rect) const;
    // The transformed size without translation, each side as its absolute value.
    Size ApplyToSize(Size size) const;
};

} // namespace Orvex
