#include "Tools/ContentBuilder/RaceTrack/RaceTrackHudPlates.h"

namespace Game::RaceTrackHudPlates {
namespace {

using Orvex::VectorPicture;
using Rgba = VectorPicture::Rgba;

constexpr Rgba kEdgeLight{226, 230, 238, 255};
constexpr Rgba kPlate{16, 20, 32, 190};
constexpr Rgba kOrange{250, 160, 30, 255};
constexpr Rgba kOrangeDeep{190, 100, 16, 255};
constexpr Rgba kYellow{255, 230, 60, 255};
constexpr Rgba kYellowDeep{210, 160, 20, 255};
constexpr Rgba kPurple{150, 80, 230, 230};

// The plates are 32 texels a side with an edge 10 deep, the gauge's parts 32 by 24 with an edge of
// 9: their widgets stretch the middles.
constexpr int32_t kPlateSide = 32;
constexpr int32_t kPlateEdge = 10;
constexpr int32_t kGaugeWidth = 32;
constexpr int32_t kGaugeHeight = 24;
constexpr int32_t kGaugeEdge = 9;

// A read-out's plate: dark and see-through over the race, a faint light rim and a shine along its
// top, so that it reads as a frame and not as a hole in the picture.
void PaintBack(VectorPicture& picture) {
    picture.Box({16, 16}, {15.5f, 15.5f}, 8, {226, 230, 238, 70});
    picture.Box({16, 16}, {14, 14}, 6.5f, kPlate);
    picture.Line({9, 27}, {23, 27}, 1.5f, {226, 230, 238, 150});
}

// The orange plate: a deeper edge and lip, a light shine along its top.
void PaintNitroPlate(VectorPicture& picture) {
    picture.Box({16, 16}, {15.5f, 15.5f}, 8, kOrangeDeep);
    picture.Box({16, 17}, {13.5f, 13}, 6.5f, kOrange);
    picture.Line({9, 26.5f}, {23, 26.5f}, 2, {255, 214, 150, 255});
}

// A start lamp: a dark housing ringed in light, the lamp's glass and a glint at its upper left.
void PaintLamp(VectorPicture& picture, Rgba glass) {
    picture.Disc({20, 20}, 18, kEdgeLight);
    picture.Disc({20, 20}, 16, {30, 36, 52, 255});
    picture.Disc({20, 20}, 12.5f, glass);
    picture.Disc({15.5f, 24.5f}, 3.5f, {255, 255, 255, 200});
}
void PaintRedLamp(VectorPicture& picture) {
    PaintLamp(picture, {220, 40, 40, 255});
}
void PaintGreenLamp(VectorPicture& picture) {
    PaintLamp(picture, {40, 200, 70, 255});
}

// The gauge's groove: dark, rimmed light, as the track the fill runs in.
void PaintGaugeGroove(VectorPicture& picture, Rgba ground) {
    picture.Box({16, 12}, {15.5f, 11.5f}, 9, kEdgeLight);
    picture.Box({16, 12}, {14, 10}, 7.5f, ground);
}
void PaintGaugeBack(VectorPicture& picture) {
    PaintGaugeGroove(picture, {16, 20, 32, 220});
}
// The back's blink under a team skill.
void PaintGaugeTeamSkill(VectorPicture& picture) {
    PaintGaugeGroove(picture, kPurple);
}

// The fill: its colour over a deeper foot, a light shine along its top.
void PaintGaugeFill(VectorPicture& picture, Rgba fill, Rgba deep) {
    picture.Box({16, 12}, {14, 10}, 7.5f, deep);
    picture.Box({16, 13}, {14, 9}, 7, fill);
    picture.Line({9, 18.5f}, {23, 18.5f}, 2, {255, 255, 255, 150});
}
void PaintGauge(VectorPicture& picture) {
    PaintGaugeFill(picture, kOrange, kOrangeDeep);
}
// The fill's flash on a pickup.
void PaintGaugeCharge(VectorPicture& picture) {
    PaintGaugeFill(picture, kYellow, kYellowDeep);
}

constexpr Orvex::PictureCell kPictures[] = {
    {"back", kPlateSide, kPlateSide, &PaintBack, kPlateEdge},
    {"nitro", kPlateSide, kPlateSide, &PaintNitroPlate, kPlateEdge},
    {"red", 40, 40, &PaintRedLamp},
    {"green", 40, 40, &PaintGreenLamp},
    {"hud_nitro_gauge_bg", kGaugeWidth, kGaugeHeight, &PaintGaugeBack, kGaugeEdge},
    {"hud_nitro_gauge", kGaugeWidth, kGaugeHeight, &PaintGauge, kGaugeEdge},
    {"hud_nitro_gauge_charge", kGaugeWidth, kGaugeHeight, &PaintGaugeCharge, kGaugeEdge},
    {"hud_nitro_gauge_team_skill", kGaugeWidth, kGaugeHeight, &PaintGaugeTeamSkill, kGaugeEdge},
};

} // namespace

std::span<const Orvex::PictureCell> Pictures() {
    return kPictures;
}

} // namespace Game::RaceTrackHudPlates
