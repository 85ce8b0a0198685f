// Tools/ContentBuilder/VectorPicture.h
#pragma once
// A small picture the builder draws itself from filled shapes, so that the screens' icons are
// clean vector-style art with no outside files: each shape is laid over those before it, its edge
// smoothed over one texel. Coordinates are texels from the picture's bottom left corner, y up, as
// a texture's rows run from its bottom.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Orvex {

class VectorPicture {
public:
    using Rgba = std::array<uint8_t, 4>;
    struct Point {
        float x, y;
    };

    VectorPicture(int32_t width, int32_t height) : m_Width(width), m_Height(height) {}

    // The shapes added after this are scaled about the picture's corner, so that a picture drawn
    // for one size fills a smaller cell.
    void SetScale(float scale) { m_Scale = scale; }

    void Disc(Point centre, float radius, Rgba colour);
    // The band between radius - width and radius.
    void Ring(Point centre, float radius, float width, Rgba colour);
    // A stroke with round ends.
    void Line(Point from, Point to, float width, Rgba colour);
    // A box with corners rounded by the radius.
    void Box(Point centre, Point halfSize, float radius, Rgba colour);
    // Any simple polygon, its corners in order.
    void Polygon(std::initializer_list<Point> corners, Rgba colour);

    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    // The texel's colour, straight alpha, clear where no shape covers it.
    Rgba At(int32_t x, int32_t y) const;

private:
    enum class Kind : uint8_t { kDisc, kRing, kLine, kBox, kPolygon };
    struct Shape {
        Kind kind;
        Rgba colour;
        // Disc, ring: centre, radius, width. Line: ends, width. Box: centre, half size, radius.
        Point a, b;
        float size = 0, width = 0;
        size_t firstCorner = 0, corners = 0;
        // The box the shape lies in, so that texels far from it are passed over.
        Point low{}, high{};
    };
    void Add(Shape shape, Point low, Point high);
    // Signed distance from the texel's centre to the shape's edge, negative inside.
    float Distance(const Shape& shape, Point p) const;

    int32_t m_Width, m_Height;
    float m_Scale = 1;
    std::vector<Shape> m_Shapes;
    std::vector<Point> m_Corners;
};

// A picture cell of an atlas: its sprite's name, its size, what draws it and the depth of its
// frame's edge, which a stretched sprite keeps at its size (0 for a picture stretched whole). A
// picture whose colour is its atlas's (a grade's, which atlases give colours of their own) is
// drawn in that colour by paintIn where the atlas names one.
struct PictureCell {
    const char* sprite;
    int32_t width, height;
    void (*paint)(VectorPicture&);
    int32_t border = 0;
    void (*paintIn)(VectorPicture&, VectorPicture::Rgba) = nullptr;
};

// One picture already drawn into an RGBA texture, its top left corner at the column left and the
// row top (a sprite's rows run down from the texture's top, its texels' rows up from its bottom).
void PaintPicture(const VectorPicture& picture, int32_t left, int32_t top, uint8_t* texels, int32_t textureWidth,
                  int32_t textureHeight);

} // namespace Orvex
