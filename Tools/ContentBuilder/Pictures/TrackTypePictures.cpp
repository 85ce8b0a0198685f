// The track conditions a race is run in, as the cup, garage, gacha and mission lists show them:
// a tile of the condition's colour with its sign: a road for on-road, bumps for off-road, drops
// for rain, a sun for dry, a bar for no second condition.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kTrackSide = 32;

void Road(VectorPicture& picture) {
    picture.Polygon({{6, 5}, {26, 5}, {19, 27}, {13, 27}}, Rgba{60, 64, 76, 255});
    for (const float y : {8.0f, 15.0f, 22.0f})
        picture.Box({16, y}, {1, 2}, 0.5f, kWhite);
}
void Bumps(VectorPicture& picture) {
    for (const Point bump : {Point{9, 6}, {23, 6}, {16, 13}})
        picture.Disc(bump, 6, Rgba{110, 70, 35, 255});
}
void Drops(VectorPicture& picture, float x) {
    for (const Point drop : {Point{x, 24}, {x + 7, 19}}) {
        picture.Disc(drop, 2.5f, kWhite);
        picture.Polygon({{drop.x - 2.4f, drop.y + 0.5f}, {drop.x, drop.y + 6}, {drop.x + 2.4f, drop.y + 0.5f}}, kWhite);
    }
}
void Sun(VectorPicture& picture, Point centre) {
    for (int32_t ray = 0; ray < 4; ++ray) {
        const float d = 7;
        const Point ends[] = {{d, 0}, {0, d}, {0.7f * d, 0.7f * d}, {0.7f * d, -0.7f * d}};
        picture.Line({centre.x - ends[ray].x, centre.y - ends[ray].y}, {centre.x + ends[ray].x, centre.y + ends[ray].y},
                     1.5f, Rgba{255, 220, 60, 255});
    }
    picture.Disc(centre, 4, Rgba{255, 220, 60, 255});
}

void PaintOffRoad(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {150, 100, 50, 255});
    Bumps(picture);
}
void PaintRainRoad(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {70, 110, 190, 255});
    Road(picture);
    Drops(picture, 6);
}
void PaintDryOffRoad(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {170, 130, 90, 255});
    Bumps(picture);
    Sun(picture, {22, 23});
}
void PaintDryRoad(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {90, 90, 100, 255});
    Road(picture);
    Sun(picture, {23, 23});
}
void PaintRain(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {120, 160, 200, 255});
    Drops(picture, 9);
    picture.Disc({13, 11}, 5, kWhite);
    picture.Disc({20, 11}, 4, kWhite);
}
void PaintDry(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {200, 150, 100, 255});
    Sun(picture, {16, 16});
}
void PaintNoCondition(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {60, 60, 60, 255});
    picture.Box({16, 16}, {8, 2}, 1, Rgba{150, 150, 160, 255});
}

constexpr PictureCell kTrackTypes[] = {
    {"comm_trac_m_info0", kTrackSide, kTrackSide, &PaintOffRoad},    {"comm_trac_m_info1", kTrackSide, kTrackSide, &PaintRainRoad},
    {"comm_trac_m_info2", kTrackSide, kTrackSide, &PaintDryOffRoad}, {"comm_trac_m_info3", kTrackSide, kTrackSide, &PaintDryRoad},
    {"comm_trac_m_info4", kTrackSide, kTrackSide, &PaintRain},       {"comm_trac_m_info5", kTrackSide, kTrackSide, &PaintDry},
    {"comm_trac_m_info6", kTrackSide, kTrackSide, &PaintNoCondition}};

} // namespace

std::span<const PictureCell> TrackTypePictures() {
    return kTrackTypes;
}

} // namespace Orvex
