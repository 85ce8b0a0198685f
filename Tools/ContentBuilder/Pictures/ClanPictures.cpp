// The clan's own sprites, 32 texels wide as the atlas's others, square and straight where they can be
// so that they cost the start-up's download little: the battle button's crossed blades, the blue and
// the orange coupon, upright tickets as their prize card stands, the battle's tab markers, and a
// battle's won and lost plates with their marks.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kClanIconSide = 32;
constexpr int32_t kPlateEdge = 10;
constexpr int32_t kMarkerHeight = 8;
constexpr int32_t kMarkerEdge = 3;
constexpr Rgba kBladeSteel{214, 220, 232, 255};
constexpr Rgba kLostSlate{120, 125, 140, 255};

// Two blades crossed, pale steel.
void PaintBattle(VectorPicture& picture) {
    picture.Line({5, 27}, {27, 5}, 3, kBladeSteel);
    picture.Line({27, 27}, {5, 5}, 3, kBladeSteel);
}

// A coupon: an upright ticket of its colour, its stub below a light tear line.
void PaintTicket(VectorPicture& picture, Rgba colour) {
    SquareTile(picture, {16, 16}, {12, 16}, colour);
    picture.Box({16, 9}, {8, 1}, 0, Lighter(colour, 0.6f));
    picture.Box({16, 20}, {5, 5}, 0, kWhite);
}
void PaintBlueCoupon(VectorPicture& picture) {
    PaintTicket(picture, kBlue);
}
void PaintOrangeCoupon(VectorPicture& picture) {
    PaintTicket(picture, {240, 130, 30, 255});
}

// The thin bar under the battle's tab chosen: the defence's blue, the attack's red, edged darker with
// a light line along it.
void PaintMarker(VectorPicture& picture, Rgba face) {
    picture.Box({16, 4}, {16, 4}, 0, Darker(face, 0.55f));
    picture.Box({16, 4}, {14, 2}, 0, face);
    picture.Box({16, 5}, {12, 1}, 0, Lighter(face, 0.35f));
}
void PaintDefenceMarker(VectorPicture& picture) {
    PaintMarker(picture, kBlue);
}
void PaintAttackMarker(VectorPicture& picture) {
    PaintMarker(picture, kRed);
}

// A battle's result plate, stretched under its words: green for a battle won, slate for one lost.
void PaintWonPlate(VectorPicture& picture) {
    SquareTile(picture, {16, 16}, {16, 16}, kGreen);
}
void PaintLostPlate(VectorPicture& picture) {
    SquareTile(picture, {16, 16}, {16, 16}, kLostSlate);
}

// A battle won: a gold tile with a white crown; lost: a grey one with a white bar.
void PaintWon(VectorPicture& picture) {
    SquareTile(picture, {16, 16}, {16, 16}, kGold);
    picture.Box({16, 11}, {8, 3}, 0, kWhite);
    for (const float x : {10.0f, 16.0f, 22.0f})
        picture.Box({x, x == 16 ? 18.0f : 17.0f}, {2, x == 16 ? 5.0f : 4.0f}, 0, kWhite);
}
void PaintLost(VectorPicture& picture) {
    SquareTile(picture, {16, 16}, {16, 16}, kLostSlate);
    picture.Box({16, 16}, {8, 2}, 0, kWhite);
}

constexpr PictureCell kClanSprites[] = {
    {"add_btn_icon_battle", kClanIconSide, kClanIconSide, &PaintBattle},
    {"cn_tamp_0", kClanIconSide, kClanIconSide, &PaintBlueCoupon},
    {"cn_tamp_1", kClanIconSide, kClanIconSide, &PaintOrangeCoupon},
    {"cn_battle_blue", kClanIconSide, kMarkerHeight, &PaintDefenceMarker, kMarkerEdge},
    {"cn_battle_red", kClanIconSide, kMarkerHeight, &PaintAttackMarker, kMarkerEdge},
    {"add_clan_btn_won", kClanIconSide, kClanIconSide, &PaintWonPlate, kPlateEdge},
    {"add_clan_btn_lost", kClanIconSide, kClanIconSide, &PaintLostPlate, kPlateEdge},
    {"add_clan_icon_won", kClanIconSide, kClanIconSide, &PaintWon},
    {"add_clan_icon_lost", kClanIconSide, kClanIconSide, &PaintLost}};

} // namespace

std::span<const PictureCell> ClanPictures() {
    return kClanSprites;
}

} // namespace Orvex
