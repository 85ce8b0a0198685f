// The currencies and resources a player counts: coins, stars, trophies, clovers, coupons, fuel,
// batteries and points, each a coloured icon on a clear ground, drawn on a square of 40 and kept
// 32 texels square.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kIconSide = 32;

// Each icon drawn on the square of 40.
template <void (*Paint)(VectorPicture&)>
void Scaled(VectorPicture& picture) {
    picture.SetScale(0.8f);
    Paint(picture);
}

// A gold coin seen a little from below: its edge, its face with an inner ring and a struck bar.
void PaintCoin(VectorPicture& picture) {
    picture.Disc({20, 20}, 17, kGoldDark);
    picture.Disc({20, 21.5f}, 15, kGold);
    picture.Ring({20, 21.5f}, 11.5f, 2, kGoldDark);
    picture.Box({20, 21.5f}, {2.5f, 6.5f}, 1.5f, kGoldDark);
    picture.Disc({13, 29}, 3, kGoldLight);
}

// A star: gold, edged darker, with a light facet on its upper left.
void PaintStar(VectorPicture& picture) {
    Star(picture, {20, 20}, 19, 8.5f, kGoldDark);
    Star(picture, {20, 20}, 15.5f, 6.8f, kGold);
    picture.Disc({16, 24}, 3, kGoldLight);
}

// A trophy: a cup with two handles on a stem and a dark base.
void PaintTrophy(VectorPicture& picture) {
    picture.Ring({9, 27}, 6, 2.5f, kGoldDark);
    picture.Ring({31, 27}, 6, 2.5f, kGoldDark);
    picture.Polygon({{8, 36}, {32, 36}, {28, 18}, {12, 18}}, kGoldDark);
    picture.Polygon({{10.5f, 34}, {29.5f, 34}, {26.5f, 20}, {13.5f, 20}}, kGold);
    picture.Disc({20, 19}, 7, kGold);
    picture.Box({20, 11}, {2.5f, 4}, 1, kGoldDark);
    picture.Box({20, 5}, {9, 3}, 1.5f, kInk);
    picture.Line({15, 31}, {15, 23}, 2, kGoldLight);
}

// A four-leaf clover: four hearts of leaves round a stem.
void PaintClover(VectorPicture& picture) {
    constexpr Rgba kLeaf{60, 170, 80, 255};
    picture.Line({20, 20}, {27, 4}, 3, Darker(kLeaf, 0.7f));
    for (const Point leaf : {Point{13, 27}, {27, 27}, {13, 13}, {27, 13}}) {
        picture.Disc(leaf, 8, Darker(kLeaf, 0.7f));
        picture.Disc(leaf, 6.5f, kLeaf);
    }
    picture.Disc({20, 20}, 3.5f, Lighter(kLeaf, 0.4f));
}

// A coupon: a ticket with notched ends and a dashed tear line.
void PaintCoupon(VectorPicture& picture) {
    constexpr Rgba kTicket{120, 200, 230, 255};
    Tile(picture, {20, 20}, {18, 12}, 3, kTicket);
    for (const float y : {12.0f, 17.0f, 22.0f, 27.0f})
        picture.Box({27, y}, {1, 1.5f}, 0.5f, Darker(kTicket, 0.6f));
    Star(picture, {14, 20}, 6, 2.6f, kWhite);
}

// A fuel can: a red can with its spout and a handle cut out.
void PaintFuel(VectorPicture& picture) {
    constexpr Rgba kCan{210, 60, 40, 255};
    picture.Line({27, 33}, {33, 37}, 4, kInk);
    Tile(picture, {19, 18}, {13, 15}, 3, kCan);
    picture.Box({14, 28}, {5, 2}, 1, Darker(kCan, 0.55f));
    picture.Line({13, 12}, {25, 24}, 3, Lighter(kCan, 0.5f));
    picture.Line({13, 24}, {25, 12}, 3, Lighter(kCan, 0.5f));
}

// A battery: its body dark, three green bars of charge, the cap at its right.
void PaintBattery(VectorPicture& picture) {
    picture.Box({18, 20}, {15, 9}, 3, kInk);
    picture.Box({35, 20}, {2.5f, 4}, 1, kInk);
    for (const float x : {9.0f, 18.0f, 27.0f})
        picture.Box({x, 20}, {3.2f, 6}, 1, kGreen);
}

// Points: a blue medal on a red ribbon.
void PaintPoints(VectorPicture& picture) {
    picture.Polygon({{12, 38}, {19, 38}, {23, 22}, {16, 22}}, kRed);
    picture.Polygon({{28, 38}, {21, 38}, {17, 22}, {24, 22}}, Darker(kRed, 0.75f));
    Badge(picture, {20, 16}, 13, kBlue);
    Star(picture, {20, 16}, 7, 3, kWhite);
}

constexpr PictureCell kCurrencies[] = {
    {"comm_class_coin", kIconSide, kIconSide, &Scaled<&PaintCoin>},     {"comm_class_star", kIconSide, kIconSide, &Scaled<&PaintStar>},
    {"comm_class_cup", kIconSide, kIconSide, &Scaled<&PaintTrophy>},    {"comm_class_clover", kIconSide, kIconSide, &Scaled<&PaintClover>},
    {"comm_class_coupon", kIconSide, kIconSide, &Scaled<&PaintCoupon>}, {"comm_class_gas", kIconSide, kIconSide, &Scaled<&PaintFuel>},
    {"comm_class_battery", kIconSide, kIconSide, &Scaled<&PaintBattery>}, {"comm_class_point", kIconSide, kIconSide, &Scaled<&PaintPoints>}};

} // namespace

std::span<const PictureCell> CurrencyPictures() {
    return kCurrencies;
}

} // namespace Orvex
