// The clan's icons, square and straight where they can be so that they cost the start-up's download
// little: the battle button's crossed blades, 32 texels square; the blue and the orange coupon,
// upright tickets as their prize card stands; a battle's won and lost marks, 24 texels square as
// its rows show them.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kBattleSide = 32;
constexpr int32_t kResultMarkSide = 24;
constexpr int32_t kCouponWidth = 24;
constexpr int32_t kCouponHeight = 32;
constexpr Rgba kBladeSteel{214, 220, 232, 255};

// Two blades crossed, pale steel.
void PaintBattle(VectorPicture& picture) {
    picture.Line({5, 27}, {27, 5}, 3, kBladeSteel);
    picture.Line({27, 27}, {5, 5}, 3, kBladeSteel);
}

// A coupon: an upright ticket of its colour, its stub below a light tear line.
void PaintCoupon(VectorPicture& picture, Rgba colour) {
    SquareTile(picture, {12, 16}, {12, 16}, colour);
    picture.Box({12, 9}, {8, 1}, 0, Lighter(colour, 0.6f));
    picture.Box({12, 20}, {5, 5}, 0, kWhite);
}
void PaintBlueCoupon(VectorPicture& picture) {
    PaintCoupon(picture, kBlue);
}
void PaintOrangeCoupon(VectorPicture& picture) {
    PaintCoupon(picture, {240, 130, 30, 255});
}

// A battle won: a gold tile with a white crown; lost: a grey one with a white bar.
void PaintWon(VectorPicture& picture) {
    SquareTile(picture, {12, 12}, {12, 12}, kGold);
    picture.Box({12, 8}, {6, 2}, 0, kWhite);
    for (const float x : {7.0f, 12.0f, 17.0f})
        picture.Box({x, 12}, {1, 3}, 0, kWhite);
}
void PaintLost(VectorPicture& picture) {
    SquareTile(picture, {12, 12}, {12, 12}, {120, 125, 140, 255});
    picture.Box({12, 12}, {6, 1.5f}, 0, kWhite);
}

constexpr PictureCell kClanIcons[] = {
    {"add_btn_icon_battle", kBattleSide, kBattleSide, &PaintBattle},
    {"cn_tamp_0", kCouponWidth, kCouponHeight, &PaintBlueCoupon},
    {"cn_tamp_1", kCouponWidth, kCouponHeight, &PaintOrangeCoupon},
    {"add_clan_icon_won", kResultMarkSide, kResultMarkSide, &PaintWon},
    {"add_clan_icon_lost", kResultMarkSide, kResultMarkSide, &PaintLost}};

} // namespace

std::span<const PictureCell> ClanPictures() {
    return kClanIcons;
}

} // namespace Orvex
