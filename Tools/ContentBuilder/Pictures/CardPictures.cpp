// The cards and their grounds: the cup's car cards, a toy car's side on the grade's colour, the
// crew's cards, their empty slot and the locked slot's padlock, and the garage's sale marks.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr Rgba kCarGrades[] = {{150, 150, 160, 255}, {80, 180, 80, 255}, {60, 120, 220, 255}, {150, 70, 200, 255},
                               {240, 150, 40, 255}, {220, 50, 50, 255}};

// A card of the grade's colour with a pale window and a toy car's side in it, 48 x 32.
template <int32_t Grade>
void PaintCarCard(VectorPicture& picture) {
    const Rgba grade = kCarGrades[Grade];
    picture.Box({24, 16}, {23.5f, 15.5f}, 5, Darker(grade, 0.55f));
    picture.Box({24, 16}, {21.5f, 13.5f}, 4, grade);
    picture.Box({24, 17.5f}, {18, 10}, 3, Rgba{236, 238, 244, 255});
    picture.Box({24, 14}, {13, 3.5f}, 3, kInk);
    picture.Polygon({{16, 17}, {19, 22}, {29, 22}, {33, 17}}, kInk);
    for (const float x : {16.0f, 32.0f})
        picture.Disc({x, 10.5f}, 3, Rgba{60, 64, 76, 255});
    for (int32_t stud = 0; stud <= Grade; ++stud)
        picture.Disc({9 + stud * 4.0f, 4.5f}, 1.3f, Lighter(grade, 0.6f));
}

// The crew's card grounds: a large card with a header band, a middle one with a corner fold.
void PaintCrewCard(VectorPicture& picture) {
    constexpr Rgba kCard{70, 90, 130, 255};
    picture.Box({16, 16}, {15.5f, 15.5f}, 6, Darker(kCard, 0.6f));
    picture.Box({16, 16}, {13.5f, 13.5f}, 5, kCard);
    picture.Box({16, 25}, {11, 3}, 2, Lighter(kCard, 0.3f));
}
void PaintCrewMiddleCard(VectorPicture& picture) {
    constexpr Rgba kCard{70, 90, 130, 255};
    picture.Box({16, 16}, {15.5f, 15.5f}, 4, Darker(kCard, 0.6f));
    picture.Box({16, 16}, {13.5f, 13.5f}, 3, kCard);
    picture.Polygon({{21, 29.5f}, {29.5f, 29.5f}, {29.5f, 21}}, Lighter(kCard, 0.4f));
}
// A slot no card fills: a pale ground in a grey rim with a groove inside it, all within the edge a
// card-sized slot keeps at its size, so that it stays sharp however the slot stretches it. A locked
// slot tints it dark and lays the padlock below over it.
void PaintEmptySlot(VectorPicture& picture) {
    constexpr Rgba kSlot{190, 195, 208, 255};
    picture.Box({16, 16}, {15.5f, 15.5f}, 6, Darker(kSlot, 0.6f));
    picture.Box({16, 16}, {13.5f, 13.5f}, 5, kSlot);
    picture.Box({16, 16}, {11, 11}, 4, Darker(kSlot, 0.88f));
    picture.Box({16, 16}, {9.5f, 9.5f}, 3, kSlot);
}
// A padlock: a steel shackle over a gold body with its keyhole.
void PaintPadlock(VectorPicture& picture) {
    constexpr Rgba kSteel{200, 204, 214, 255};
    picture.Ring({16, 20}, 9, 4, Darker(kSteel, 0.6f));
    picture.Ring({16, 20}, 8, 2, kSteel);
    picture.Box({16, 11}, {12, 9}, 3, kGoldDark);
    picture.Box({16, 11.5f}, {10, 7}, 2, kGold);
    picture.Box({16, 16.5f}, {8, 1}, 0.5f, kGoldLight);
    picture.Disc({16, 12}, 2.5f, kInk);
    picture.Box({16, 8.5f}, {1, 2.5f}, 0.5f, kInk);
}

// The sale screen's marks: the sale's go-ahead, its ribbon, the count's wings and its badges.
void PaintSellOk(VectorPicture& picture) {
    Tile(picture, {16, 16}, {15, 12}, 5, kGreen);
    picture.Line({9, 16}, {14, 11}, 3.5f, kWhite);
    picture.Line({14, 11}, {23, 21}, 3.5f, kWhite);
}
void PaintSellRibbon(VectorPicture& picture) {
    constexpr Rgba kRibbon{230, 220, 200, 255};
    picture.Polygon({{1, 24}, {31, 24}, {29, 16}, {31, 8}, {1, 8}, {3, 16}}, Darker(kRibbon, 0.7f));
    picture.Polygon({{3.5f, 22}, {28.5f, 22}, {27, 16}, {28.5f, 10}, {3.5f, 10}, {5, 16}}, kRibbon);
}
void PaintWing(VectorPicture& picture, Rgba colour) {
    for (int32_t feather = 0; feather < 4; ++feather) {
        const float y = 24 - feather * 5.0f;
        picture.Line({4, 10}, {28 - feather * 4.0f, y}, 5, Darker(colour, 0.75f));
        picture.Line({4, 10}, {27 - feather * 4.0f, y}, 3, colour);
    }
}
void PaintNormalWing(VectorPicture& picture) {
    PaintWing(picture, {190, 190, 200, 255});
}
void PaintSpecialWing(VectorPicture& picture) {
    PaintWing(picture, kGold);
}
void PaintCountBlue(VectorPicture& picture) {
    Badge(picture, {16, 16}, 14, kBlue);
    picture.Ring({16, 16}, 8, 2, Lighter(kBlue, 0.5f));
}
void PaintCountOrange(VectorPicture& picture) {
    Badge(picture, {16, 16}, 14, {240, 130, 30, 255});
    Star(picture, {16, 16}, 7, 3, kWhite);
}
void PaintCountNone(VectorPicture& picture) {
    Badge(picture, {16, 16}, 14, {130, 130, 140, 255});
    picture.Box({16, 16}, {6, 1.5f}, 1, Lighter({130, 130, 140, 255}, 0.5f));
}

constexpr PictureCell kCards[] = {
    {"cup_list_car_c0", 48, 32, &PaintCarCard<0>},  {"cup_list_car_c1", 48, 32, &PaintCarCard<1>},
    {"cup_list_car_c2", 48, 32, &PaintCarCard<2>},  {"cup_list_car_c3", 48, 32, &PaintCarCard<3>},
    {"cup_list_car_c4", 48, 32, &PaintCarCard<4>},  {"cup_list_car_c5", 48, 32, &PaintCarCard<5>},
    {"cw_card_base", 32, 32, &PaintCrewCard, 10},
    {"cw_card_m_base", 32, 32, &PaintCrewMiddleCard, 10}, {"card_box_s", 32, 32, &PaintEmptySlot, 10},
    {"cw_card_lock", 32, 32, &PaintPadlock},
    {"grge_sell_ok", 32, 32, &PaintSellOk},         {"grge_sell_deco", 32, 32, &PaintSellRibbon},
    {"grge_sell_count_wing_nm", 32, 32, &PaintNormalWing}, {"grge_sell_count_wing_sp", 32, 32, &PaintSpecialWing},
    {"grge_sell_count_blue", 32, 32, &PaintCountBlue}, {"grge_sell_count_orange", 32, 32, &PaintCountOrange},
    {"grge_sell_count_non", 32, 32, &PaintCountNone}};

} // namespace

std::span<const PictureCell> CardPictures() {
    return kCards;
}

} // namespace Orvex
