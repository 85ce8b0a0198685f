#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Orvex::PictureStyle {
namespace {

uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

Rgba Darker(Rgba colour, float factor) {
    return {Channel(colour[0] * factor), Channel(colour[1] * factor), Channel(colour[2] * factor), colour[3]};
}

Rgba Lighter(Rgba colour, float amount) {
    const auto toward = [amount](uint8_t channel) { return Channel(channel + (255 - channel) * amount); };
    return {toward(colour[0]), toward(colour[1]), toward(colour[2]), colour[3]};
}

void Badge(VectorPicture& picture, Point centre, float radius, Rgba fill) {
    picture.Disc(centre, radius - 0.5f, Darker(fill, 0.6f));
    picture.Disc(centre, radius - 2.5f, fill);
    picture.Disc({centre.x - radius * 0.45f, centre.y + radius * 0.45f}, radius * 0.16f, Lighter(fill, 0.45f));
}

void Tile(VectorPicture& picture, Point centre, Point halfSize, float corner, Rgba fill) {
    picture.Box(centre, {halfSize.x - 0.5f, halfSize.y - 0.5f}, corner, Darker(fill, 0.6f));
    picture.Box(centre, {halfSize.x - 2.5f, halfSize.y - 2.5f}, corner - 2, fill);
}

void SquareTile(VectorPicture& picture, Point centre, Point halfSize, Rgba fill) {
    picture.Box(centre, halfSize, 0, Darker(fill, 0.6f));
    picture.Box(centre, {halfSize.x - 2, halfSize.y - 2}, 0, fill);
    picture.Box({centre.x, centre.y + halfSize.y - 4}, {halfSize.x - 4, 1}, 0, Lighter(fill, 0.35f));
}

void Star(VectorPicture& picture, Point centre, float outer, float inner, Rgba colour) {
    std::vector<Point> corners;
    for (int32_t point = 0; point < 10; ++point) {
        const float angle = std::numbers::pi_v<float> / 2 + point * std::numbers::pi_v<float> / 5;
        const float radius = point % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    picture.Polygon({corners[0], corners[1], corners[2], corners[3], corners[4], corners[5], corners[6], corners[7],
                     corners[8], corners[9]},
                    colour);
}

void Gear(VectorPicture& picture, Point centre, float radius, int32_t teeth, Rgba colour, Rgba hole) {
    for (int32_t tooth = 0; tooth < teeth; ++tooth) {
        const float angle = tooth * 2 * std::numbers::pi_v<float> / teeth;
        const Point tip{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        picture.Line(centre, tip, radius * 0.45f, colour);
    }
    picture.Disc(centre, radius * 0.78f, colour);
    picture.Disc(centre, radius * 0.32f, hole);
}

void ToyCar(VectorPicture& picture, Point at, float length, Rgba body) {
    const float unit = length / 10;
    picture.Box({at.x, at.y + 2.2f * unit}, {5 * unit, 1.6f * unit}, 1.2f * unit, Darker(body, 0.6f));
    picture.Box({at.x, at.y + 2.4f * unit}, {4.7f * unit, 1.3f * unit}, 1.0f * unit, body);
    picture.Polygon({{at.x - 2.8f * unit, at.y + 3.6f * unit}, {at.x - 1.6f * unit, at.y + 5.6f * unit},
                     {at.x + 1.6f * unit, at.y + 5.6f * unit}, {at.x + 3 * unit, at.y + 3.6f * unit}},
                    body);
    picture.Polygon({{at.x - 2 * unit, at.y + 3.8f * unit}, {at.x - 1.2f * unit, at.y + 5.1f * unit},
                     {at.x + 1.3f * unit, at.y + 5.1f * unit}, {at.x + 2.2f * unit, at.y + 3.8f * unit}},
                    Rgba{44, 54, 74, 255});
    for (const float wheel : {-3.0f, 3.0f}) {
        picture.Disc({at.x + wheel * unit, at.y + 1.2f * unit}, 1.3f * unit, kInk);
        picture.Disc({at.x + wheel * unit, at.y + 1.2f * unit}, 0.55f * unit, Rgba{200, 204, 214, 255});
    }
    picture.Disc({at.x + 4.5f * unit, at.y + 2.8f * unit}, 0.45f * unit, kGoldLight);
}

} // namespace Orvex::PictureStyle
