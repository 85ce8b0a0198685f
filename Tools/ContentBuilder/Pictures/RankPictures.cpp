// The places of a league's group of six: the lobby track's plate numbers "ranking_0N_01" in white
// for the plate's tint to colour, and the league's gold place marks "lgue_letset_N", 0 a dash for
// a player with no time yet. Digits are round strokes, as the other marks' lines are.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <array>
#include <span>
#include <vector>

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kPlaces = 6;
constexpr int32_t kSide = 32;
// A plate's number is shown at 36 units: 24 texels draw it cleanly.
constexpr int32_t kPlateSide = 24;

// Each digit's stroke in a box one wide and one high, y up; a stroke ends where its corners do.
using Stroke = std::span<const Point>;
constexpr Point kOne[] = {{0.2f, 0.78f}, {0.55f, 1}, {0.55f, 0}};
constexpr Point kTwo[] = {{0.02f, 0.74f}, {0.25f, 1}, {0.75f, 1}, {0.98f, 0.74f}, {0.02f, 0}, {1, 0}};
constexpr Point kThree[] = {{0.02f, 1},    {0.98f, 1},   {0.42f, 0.58f}, {0.8f, 0.52f},
                            {0.98f, 0.26f}, {0.72f, 0}, {0.22f, 0},     {0, 0.16f}};
constexpr Point kFour[] = {{0.72f, 0}, {0.72f, 1}, {0, 0.32f}, {1, 0.32f}};
constexpr Point kFive[] = {{0.95f, 1},    {0.1f, 1},   {0.02f, 0.56f}, {0.7f, 0.62f},
                           {0.98f, 0.32f}, {0.72f, 0}, {0.22f, 0},     {0, 0.16f}};
constexpr Point kSix[] = {{0.9f, 1},  {0.32f, 0.82f}, {0, 0.36f},     {0.12f, 0.08f}, {0.5f, 0},
                          {0.88f, 0.08f}, {1, 0.34f}, {0.7f, 0.56f}, {0.3f, 0.56f}, {0.02f, 0.36f}};
constexpr Point kDash[] = {{0.1f, 0.5f}, {0.9f, 0.5f}};
constexpr std::array<Stroke, kPlaces + 1> kDigits = {kDash, kOne, kTwo, kThree, kFour, kFive, kSix};

// The digit's stroke in the box of the corner and size given, as wide as asked.
void DigitStroke(VectorPicture& picture, Stroke stroke, Point corner, Point size, float width, Rgba colour) {
    for (size_t at = 0; at + 1 < stroke.size(); ++at)
        picture.Line({corner.x + stroke[at].x * size.x, corner.y + stroke[at].y * size.y},
                     {corner.x + stroke[at + 1].x * size.x, corner.y + stroke[at + 1].y * size.y}, width, colour);
}

// A plate's number in white, which the plate's tint colours over its dark backing.
template <int32_t Place>
void PaintPlateNumber(VectorPicture& picture) {
    DigitStroke(picture, kDigits[Place], {7, 4}, {10, 16}, 3.5f, kWhite);
}

// A league place: its number in gold, the dash grey.
template <int32_t Place>
void PaintLeaguePlace(VectorPicture& picture) {
    DigitStroke(picture, kDigits[Place], {9, 5}, {14, 22}, 5, Place == 0 ? Rgba{150, 150, 160, 255} : kGoldDark);
}

constexpr PictureCell kPictures[] = {
    {"ranking_01_01", kPlateSide, kPlateSide, &PaintPlateNumber<1>}, {"ranking_02_01", kPlateSide, kPlateSide, &PaintPlateNumber<2>},
    {"ranking_03_01", kPlateSide, kPlateSide, &PaintPlateNumber<3>}, {"ranking_04_01", kPlateSide, kPlateSide, &PaintPlateNumber<4>},
    {"ranking_05_01", kPlateSide, kPlateSide, &PaintPlateNumber<5>}, {"ranking_06_01", kPlateSide, kPlateSide, &PaintPlateNumber<6>},
    {"lgue_letset_0", kSide, kSide, &PaintLeaguePlace<0>}, {"lgue_letset_1", kSide, kSide, &PaintLeaguePlace<1>},
    {"lgue_letset_2", kSide, kSide, &PaintLeaguePlace<2>}, {"lgue_letset_3", kSide, kSide, &PaintLeaguePlace<3>},
    {"lgue_letset_4", kSide, kSide, &PaintLeaguePlace<4>}, {"lgue_letset_5", kSide, kSide, &PaintLeaguePlace<5>},
    {"lgue_letset_6", kSide, kSide, &PaintLeaguePlace<6>}};

} // namespace

std::span<const PictureCell> RankPictures() {
    return kPictures;
}

} // namespace Orvex
