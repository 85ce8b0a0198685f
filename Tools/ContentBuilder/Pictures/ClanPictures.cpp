// The clan's icons, 32 texels square: the battle button's crossed swords, the blue and the gold
// coupon, and a battle's won and lost marks.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kClanIconSide = 32;
constexpr Rgba kBladeSteel{214, 220, 232, 255};

// Two swords crossed, their blades pale steel over a dark edge, their hilts gold.
void PaintBattle(VectorPicture& picture) {
    for (const float way : {1.0f, -1.0f}) {
        const auto x = [way](float along) { return 16 + way * (along - 16); };
        picture.Line({x(5), 27}, {x(24), 8}, 5, kInk);
        picture.Line({x(5), 27}, {x(24), 8}, 2.5f, kBladeSteel);
        picture.Line({x(20), 4}, {x(28), 12}, 3.5f, kGoldDark);
        picture.Line({x(24), 8}, {x(29), 3}, 3.5f, kGold);
    }
}

// A coupon: a ticket of its colour with a dashed tear line and a star on its stub.
void PaintCoupon(VectorPicture& picture, Rgba colour) {
    Tile(picture, {16, 16}, {15, 10}, 4, colour);
    for (float y = 10; y <= 22; y += 4)
        picture.Line({11, y}, {11, y + 2}, 1.5f, Lighter(colour, 0.6f));
    Star(picture, {21, 16}, 6, 2.6f, kWhite);
}
void PaintBlueCoupon(VectorPicture& picture) {
    PaintCoupon(picture, kBlue);
}
void PaintGoldCoupon(VectorPicture& picture) {
    PaintCoupon(picture, {240, 130, 30, 255});
}

// A battle won: a gold badge with a crown; lost: a grey badge with a cross.
void PaintWon(VectorPicture& picture) {
    Badge(picture, {16, 16}, 15, kGold);
    picture.Polygon({{8, 11}, {24, 11}, {26, 22}, {21, 17}, {16, 24}, {11, 17}, {6, 22}}, kWhite);
}
void PaintLost(VectorPicture& picture) {
    Badge(picture, {16, 16}, 15, {120, 125, 140, 255});
    picture.Line({10, 10}, {22, 22}, 4, kWhite);
    picture.Line({10, 22}, {22, 10}, 4, kWhite);
}

constexpr PictureCell kClanIcons[] = {
    {"add_btn_icon_battle", kClanIconSide, kClanIconSide, &PaintBattle}, {"cn_tamp_0", kClanIconSide, kClanIconSide, &PaintBlueCoupon},
    {"cn_tamp_1", kClanIconSide, kClanIconSide, &PaintGoldCoupon},       {"add_clan_icon_won", kClanIconSide, kClanIconSide, &PaintWon},
    {"add_clan_icon_lost", kClanIconSide, kClanIconSide, &PaintLost}};

} // namespace

std::span<const PictureCell> ClanPictures() {
    return kClanIcons;
}

} // namespace Orvex
