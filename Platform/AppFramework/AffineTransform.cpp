#include "Platform/AppFramework/AffineTransform.h"

#include <cmath>

namespace Orvex {

AffineTransform AffineTransform::Rotation(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0.0, 0.0};
}

AffineTransform AffineTransform::Scale(double sx, double sy) {
    return {sx, 0.0, 0.0, sy, 0.0, 0.0};
}

AffineTransform AffineTransform::Translation(double tx, double ty) {
    return {1.0, 0.0, 0.0, 1.0, tx, ty};
}

AffineTransform AffineTransform::Concat(const AffineTransform& then) const {
    return {a * then.a + b * then.c,
            a * then.b + b * then.d,
            c * then.a + d * then.c,
            c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx,
            tx * then.b + ty * then.d + then.ty};
}

AffineTransform AffineTransform::Invert() const {
    const double determinant = a * d - b * c;
    if (determinant == 0.0)
        return *this;
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

Point AffineTransform::Apply(Point point) const {
    return {static_cast<float>(a * point.x + c * point.y + tx),
            static_cast<float>(b * point.x + d * point.y + ty)};
}

Rect AffineTransform::Apply(const Rect& rect) const {
    return BoundingBox(Apply(rect.origin), Apply(Point{rect.GetMaxX(), rect.GetMinY()}),
                       Apply(Point{rect.GetMinX(), rect.GetMaxY()}),
                       Apply(Point{rect.GetMaxX(), rect.GetMaxY()}));
}

Size AffineTransform::ApplyToSize(Size size) const {
    return {static_cast<float>(std::fabs(a * size.width + c * size.height)),
            static_cast<float>(std::fabs(b * size.width + d * size.height))};
}

} // namespace Orvex
