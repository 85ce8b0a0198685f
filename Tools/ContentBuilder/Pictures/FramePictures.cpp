// The frames that panels, buttons, tabs and cards stretch: each drawn in a 32-texel square whose edge,
// 10 texels deep, keeps its size on the widget while the flat middle stretches. The garage's are
// square on whole texels, cheap for the start-up.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <utility>

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kFrameSide = 32;
constexpr int32_t kEdge = 10;
constexpr Point kMiddle{16, 16};

// A raised button: a dark edge, a deeper lip along its bottom and a shine along its top, its face
// the kit's button orange, which its widget tints when pressed or disabled.
void PaintButton(VectorPicture& picture) {
    constexpr Rgba kFace{240, 150, 40, 255};
    picture.Box(kMiddle, {15.5f, 15.5f}, 8, Darker(kFace, 0.55f));
    picture.Box(kMiddle, {13.5f, 13.5f}, 6.5f, Darker(kFace, 0.8f));
    picture.Box({16, 17.5f}, {13.5f, 12}, 6.5f, kFace);
    picture.Line({9, 25.5f}, {23, 25.5f}, 2, Lighter(kFace, 0.45f));
}

// A panel's ground: pale inside a thin slate edge, so that a panel laid as a pale margin round
// another keeps its margin pale.
void PaintDialog(VectorPicture& picture) {
    constexpr Rgba kGround{226, 230, 238, 255};
    picture.Box(kMiddle, {15.5f, 15.5f}, 6, Rgba{96, 110, 140, 255});
    picture.Box(kMiddle, {14, 14}, 4.5f, kGround);
}

// A tab's face inside its edge, a shade along its foot.
void PaintTabFace(VectorPicture& picture, Rgba edge, Rgba face) {
    picture.Box(kMiddle, {15.5f, 15.5f}, 7, edge);
    picture.Box(kMiddle, {14, 14}, 5.5f, Darker(face, 0.85f));
    picture.Box({16, 17}, {14, 13}, 5.5f, face);
}

// A tab not chosen: pale inside a thin slate edge; the chosen one is drawn over it as a button.
void PaintTab(VectorPicture& picture) {
    PaintTabFace(picture, {96, 110, 140, 255}, {226, 230, 238, 255});
}

// The league's tabs of its tracks: the one not chosen pale as any tab, the chosen one orange, each
// with a light line along its top.
void PaintLeagueTab(VectorPicture& picture) {
    PaintTab(picture);
    picture.Line({9, 26}, {23, 26}, 1.5f, kWhite);
}
void PaintLeagueTabChosen(VectorPicture& picture) {
    constexpr Rgba kFace{240, 150, 40, 255};
    PaintTabFace(picture, Darker(kFace, 0.55f), kFace);
    picture.Line({9, 26}, {23, 26}, 1.5f, Lighter(kFace, 0.5f));
}
// A track's title bar in the league's list: slate, and gold for the track chosen.
void PaintTitleBar(VectorPicture& picture, Rgba face) {
    picture.Box(kMiddle, {15.5f, 15.5f}, 4, Darker(face, 0.6f));
    picture.Box(kMiddle, {14, 14}, 3, face);
    picture.Box({16, 24}, {13, 3}, 2, Lighter(face, 0.3f));
}
void PaintLeagueTitle(VectorPicture& picture) {
    PaintTitleBar(picture, {90, 110, 150, 255});
}
void PaintLeagueTitleChosen(VectorPicture& picture) {
    PaintTitleBar(picture, kGold);
}

// A card's ground of its kind's colour, edged in a deeper one with a light line inside the edge.
void PaintCard(VectorPicture& picture, Rgba ground, Rgba edge) {
    picture.Box(kMiddle, {15.5f, 15.5f}, 6, Darker(edge, 0.6f));
    picture.Box(kMiddle, {13.5f, 13.5f}, 5, edge);
    picture.Box(kMiddle, {11.5f, 11.5f}, 4, Lighter(ground, 0.5f));
    picture.Box(kMiddle, {10.5f, 10.5f}, 3, ground);
}
void PaintNormalCard(VectorPicture& picture) {
    PaintCard(picture, {200, 200, 210, 255}, {120, 140, 170, 255});
}
void PaintSpecialCard(VectorPicture& picture) {
    PaintCard(picture, {240, 200, 40, 255}, {196, 132, 24, 255});
}
void PaintMiniCard(VectorPicture& picture) {
    PaintCard(picture, {170, 170, 180, 255}, {110, 115, 130, 255});
}
// A unique car's card: gold edged in orange, a white star in its corner, which the stretch keeps.
void PaintMiniSpecialCard(VectorPicture& picture) {
    PaintCard(picture, {250, 220, 120, 255}, {230, 120, 30, 255});
    Star(picture, {7.5f, 24.5f}, 5.5f, 2.5f, kWhite);
}

// A goal's state plate, its percent or its word written dark on it: pale inside a blue edge while
// the goal runs, gold inside a deeper gold once its reward is taken.
void PaintStatePlate(VectorPicture& picture, Rgba edge, Rgba face) {
    picture.Box(kMiddle, {15.5f, 15.5f}, 7, Darker(edge, 0.7f));
    picture.Box(kMiddle, {13.5f, 13.5f}, 5.5f, edge);
    picture.Box({16, 16.5f}, {11.5f, 11}, 4, face);
    picture.Line({9, 24.5f}, {23, 24.5f}, 1.5f, Lighter(face, 0.5f));
}
void PaintGoalRunning(VectorPicture& picture) {
    PaintStatePlate(picture, kBlue, {226, 230, 238, 255});
}
void PaintGoalCleared(VectorPicture& picture) {
    PaintStatePlate(picture, kGoldDark, kGold);
}

// What is chosen among a row's slots: a gold ring edged darker, round a clear middle so that the
// slot shows through where it is laid.
void PaintSelection(VectorPicture& picture) {
    for (const auto& [inset, colour] : {std::pair{0.0f, Darker(kGold, 0.6f)}, std::pair{1.0f, kGold}}) {
        const float side = 16 - inset, band = 4 - 2 * inset;
        picture.Box({16, 16 + side - band / 2}, {side, band / 2}, 0, colour);
        picture.Box({16, 16 - side + band / 2}, {side, band / 2}, 0, colour);
        picture.Box({16 - side + band / 2, 16}, {band / 2, side}, 0, colour);
        picture.Box({16 + side - band / 2, 16}, {band / 2, side}, 0, colour);
    }
}

constexpr PictureCell kFrames[] = {
    {"button", kFrameSide, kFrameSide, &PaintButton, kEdge},        {"dialog", kFrameSide, kFrameSide, &PaintDialog, kEdge},
    {"card_normal", kFrameSide, kFrameSide, &PaintNormalCard, kEdge}, {"card_special", kFrameSide, kFrameSide, &PaintSpecialCard, kEdge},
    {"mini_normal", kFrameSide, kFrameSide, &PaintMiniCard, kEdge}, {"tab", kFrameSide, kFrameSide, &PaintTab, kEdge},
    {"mini_special", kFrameSide, kFrameSide, &PaintMiniSpecialCard, kEdge},
    {"lgue_main_tab", kFrameSide, kFrameSide, &PaintLeagueTab, kEdge},
    {"lgue_main_tab_on", kFrameSide, kFrameSide, &PaintLeagueTabChosen, kEdge},
    {"lgue_main_title", kFrameSide, kFrameSide, &PaintLeagueTitle, kEdge},
    {"lgue_main_title_on", kFrameSide, kFrameSide, &PaintLeagueTitleChosen, kEdge},
    {"lque_select", kFrameSide, kFrameSide, &PaintSelection, kEdge},
    {"ac_btn_active", kFrameSide, kFrameSide, &PaintGoalRunning, kEdge},
    {"ac_btn_clear", kFrameSide, kFrameSide, &PaintGoalCleared, kEdge}};

} // namespace

std::span<const PictureCell> FramePictures() {
    return kFrames;
}

} // namespace Orvex
