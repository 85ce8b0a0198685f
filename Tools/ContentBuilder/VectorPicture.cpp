/*
 * Shapes are stored as they are added and become colour only when a texel is asked for. Each
 * drawing call scales its input, works out bounds and hands a record to Add, while polygon corners
 * go to one shared list that the record refers to by index. At walks the records in the order they
 * were added, turns each signed distance into coverage and blends it over the result so far.
 * PaintPicture copies those texels into a larger texture.
 */
#include "Tools/ContentBuilder/VectorPicture.h"

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float SegmentDistance(VectorPicture::Point p, VectorPicture::Point a, VectorPicture::Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float squared = dx * dx + dy * dy;
    // Clamping keeps the nearest point between the ends, which gives strokes their round caps. A
    // segment of no length would divide by zero, so it counts as the point a.
    const float along = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0f, 1.0f) : 0;
    return Length(p.x - a.x - dx * along, p.y - a.y - dy * along);
}

} // namespace

void VectorPicture::Add(Shape shape, Point low, Point high) {
    shape.low = low;
    shape.high = high;
    m_Shapes.push_back(shape);
}

void VectorPicture::Disc(Point centre, float radius, Rgba colour) {
    // Scaled here rather than in At, so a later SetScale leaves the shapes already added as they
    // are.
    centre = {centre.x * m_Scale, centre.y * m_Scale};
    radius *= m_Scale;
    Add({Kind::kDisc, colour, centre, {}, radius}, {centre.x - radius, centre.y - radius},
        {centre.x + radius, centre.y + radius});
}

void VectorPicture::Ring(Point centre, float radius, float width, Rgba colour) {
    centre = {centre.x * m_Scale, centre.y * m_Scale};
    radius *= m_Scale;
    width *= m_Scale;
    Add({Kind::kRing, colour, centre, {}, radius, width}, {centre.x - radius, centre.y - radius},
        {centre.x + radius, centre.y + radius});
}

void VectorPicture::Line(Point from, Point to, float width, Rgba colour) {
    from = {from.x * m_Scale, from.y * m_Scale};
    to = {to.x * m_Scale, to.y * m_Scale};
    width *= m_Scale;
    const float half = width / 2;
    Add({Kind::kLine, colour, from, to, 0, width}, {std::min(from.x, to.x) - half, std::min(from.y, to.y) - half},
        {std::max(from.x, to.x) + half, std::max(from.y, to.y) + half});
}

void VectorPicture::Box(Point centre, Point halfSize, float radius, Rgba colour) {
    centre = {centre.x * m_Scale, centre.y * m_Scale};
    halfSize = {halfSize.x * m_Scale, halfSize.y * m_Scale};
    radius *= m_Scale;
    Add({Kind::kBox, colour, centre, halfSize, radius}, {centre.x - halfSize.x, centre.y - halfSize.y},
        {centre.x + halfSize.x, centre.y + halfSize.y});
}

void VectorPicture::Polygon(std::initializer_list<Point> corners, Rgba colour) {
    Shape shape{Kind::kPolygon, colour, {}, {}};
    shape.firstCorner = m_Corners.size();
    shape.corners = corners.size();
    for (const Point corner : corners)
        m_Corners.push_back({corner.x * m_Scale, corner.y * m_Scale});
    // The first corner seeds the bounds, so a polygon needs at least one.
    Point low = m_Corners[shape.firstCorner], high = low;
    for (size_t at = shape.firstCorner; at < m_Corners.size(); ++at) {
        const Point corner = m_Corners[at];
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    Add(shape, low, high);
}

float VectorPicture::Distance(const Shape& shape, Point p) const {
    switch (shape.kind) {
    case Kind::kDisc:
        return Length(p.x - shape.a.x, p.y - shape.a.y) - shape.size;
    case Kind::kRing:
        // Measured from the band's middle circle: with radius 7 and width 2 that circle has radius
        // 6, so a point 5.5 from the centre gives 0.5 - 1 = -0.5, inside.
        return std::fabs(Length(p.x - shape.a.x, p.y - shape.a.y) - (shape.size - shape.width / 2)) - shape.width / 2;
    case Kind::kLine:
        return SegmentDistance(p, shape.a, shape.b) - shape.width / 2;
    case Kind::kBox: {
        // The half size is shrunk by the corner radius, and the radius is taken off again at the
        // end. For half size 5 by 3 and radius 1, the centre gives qx -4 and qy -2, so -2 - 1 =
        // -3, the depth to the nearest side.
        const float qx = std::fabs(p.x - shape.a.x) - shape.b.x + shape.size;
        const float qy = std::fabs(p.y - shape.a.y) - shape.b.y + shape.size;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - shape.size;
    }
    case Kind::kPolygon: {
        // The nearest edge's distance, negative when a ray to the right crosses an odd number of edges.
        float nearest = 1e9f;
        bool inside = false;
        for (size_t corner = 0; corner < shape.corners; ++corner) {
            const Point a = m_Corners[shape.firstCorner + corner];
            const Point b = m_Corners[shape.firstCorner + (corner + 1) % shape.corners];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // An end level with p counts as not above it, so a corner shared by two edges is not
            // counted twice. Level edges fail the first test, which keeps the division from
            // meeting zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    }
    }
    return 1e9f;
}

VectorPicture::Rgba VectorPicture::At(int32_t x, int32_t y) const {
    const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    float red = 0, green = 0, blue = 0, alpha = 0;
    for (const Shape& shape : m_Shapes) {
        // Coverage ends half a texel outside the edge, so a margin of one texel cuts off no
        // smoothing.
        if (p.x < shape.low.x - 1 || p.y < shape.low.y - 1 || p.x > shape.high.x + 1 || p.y > shape.high.y + 1)
            continue;
        // An edge through the texel's centre has distance 0 and covers half: an opaque colour over
        // nothing gets alpha 127.5, rounded to 128.
        const float cover = std::clamp(0.5f - Distance(shape, p), 0.0f, 1.0f) * (shape.colour[3] / 255.0f);
        if (cover <= 0)
            continue;
        // Straight alpha, laid over what is under it.
        const float under = alpha * (1 - cover);
        // Above zero because empty cover was skipped, so the divisions below hold. Half-covering
        // blue over opaque red gives 0.5 + 0.5 = 1, and red and blue of 128 each.
        const float total = cover + under;
        red = (shape.colour[0] * cover + red * under) / total;
        green = (shape.colour[1] * cover + green * under) / total;
        blue = (shape.colour[2] * cover + blue * under) / total;
        alpha = total;
    }
    const auto byte = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); };
    return {byte(red), byte(green), byte(blue), byte(alpha * 255)};
}

// Overwrites the cell, clear texels included, without blending; the cell must lie wholly within
// the texture. With texture height 64, top 10 and picture height 16, picture row 0 goes to row 38
// and row 15 to row 53.
void PaintPicture(const VectorPicture& picture, int32_t left, int32_t top, uint8_t* texels, int32_t textureWidth,
                  int32_t textureHeight) {
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const VectorPicture::Rgba colour = picture.At(x, y);
            std::copy(colour.begin(), colour.end(),
                      texels + 4 * ((textureHeight - top - picture.Height() + y) * textureWidth + left + x));
        }
}

} // namespace Orvex
