// The track conditions a race is run in, as the cup, garage, gacha and mission lists show them:
// a tile of the condition's colour with its signs along its bottom and top, its middle left in
// the colour: a road for on-road, bumps for off-road, drops for rain, a sun for dry, bars for no
// second condition.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kTrackSide = 32;

// Along the bottom: a road running away, or the bumps of a dirt track.
void Road(VectorPicture& picture) {
    picture.Polygon({{5, 4}, {27, 4}, {20, 11}, {12, 11}}, Rgba{60, 64, 76, 255});
    picture.Box({16, 7.5f}, {1, 2}, 0.5f, kWhite);
}
void Bumps(VectorPicture& picture) {
    for (const Point bump : {Point{9, 4}, {16, 6}, {23, 4}})
        picture.Disc(bump, 4.5f, Rgba{110, 70, 35, 255});
}
// Along the top: drops of rain, or the sun.
void Drops(VectorPicture& picture, float x) {
    for (const Point drop : {Point{x, 23}, {x + 7, 22}}) {
        picture.Disc(drop, 2, kWhite);
        picture.Polygon({{drop.x - 1.9f, drop.y + 0.4f}, {drop.x, drop.y + 5}, {drop.x + 1.9f, drop.y + 0.4f}}, kWhite);
    }
}
void Sun(VectorPicture& picture, Point centre) {
    for (int32_t ray = 0; ray < 4; ++ray) {
        const float d = 5;
        const Point ends[] = {{d, 0}, {0, d}, {0.7f * d, 0.7f * d}, {0.7f * d, -0.7f * d}};
        picture.Line({centre.x - ends[ray].x, centre.y - ends[ray].y}, {centre.x + ends[ray].x, centre.y + ends[ray].y},
                     1.5f, Rgba{255, 220, 60, 255});
    }
    picture.Disc(centre, 3, Rgba{255, 220, 60, 255});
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
    Sun(picture, {22, 24});
}
void PaintDryRoad(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {90, 90, 100, 255});
    Road(picture);
    Sun(picture, {22, 24});
}
void PaintRain(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {120, 160, 200, 255});
    Drops(picture, 12);
    for (const float x : {9.0f, 16.0f, 23.0f})
        picture.Box({x, 7}, {2.5f, 1.2f}, 1, kWhite);
}
void PaintDry(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {200, 150, 100, 255});
    Sun(picture, {16, 24});
    picture.Box({16, 7}, {9, 1.5f}, 1, Rgba{150, 100, 60, 255});
}
void PaintNoCondition(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 15}, 5, {60, 60, 60, 255});
    picture.Box({16, 7}, {8, 1.5f}, 1, Rgba{150, 150, 160, 255});
    picture.Box({16, 25}, {8, 1.5f}, 1, Rgba{150, 150, 160, 255});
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
