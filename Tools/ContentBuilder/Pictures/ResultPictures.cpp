// The race result pages' own pictures: the success and fail header bands, drawn at half their
// widgets' size and stretched whole, a ribbon with folded tails sealed with the result's mark at its
// right end; and the experience card a page counts beside its coins.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kHeaderWidth = 212;
constexpr int32_t kHeaderHeight = 40;
constexpr int32_t kCardIconSide = 32;

// The band: the tails folded behind its ends, its dark edge, the fill with a light top, and the
// shade of its foot.
void PaintBand(VectorPicture& picture, Rgba fill) {
    const Rgba fold = Darker(fill, 0.55f);
    picture.Polygon({{1, 4}, {30, 4}, {30, 28}, {1, 28}, {9, 16}}, Darker(fill, 0.75f));
    picture.Polygon({{211, 4}, {182, 4}, {182, 28}, {211, 28}, {203, 16}}, Darker(fill, 0.75f));
    picture.Polygon({{22, 4}, {30, 4}, {30, 10}}, fold);
    picture.Polygon({{190, 4}, {182, 4}, {182, 10}}, fold);
    picture.Box({106, 23}, {86, 16}, 4, fold);
    picture.Box({106, 23}, {84, 14}, 3, fill);
    picture.Box({106, 32.5f}, {80, 3}, 2, Lighter(fill, 0.35f));
    picture.Box({106, 11}, {82, 2}, 1, Darker(fill, 0.85f));
}

// The result's seal stands at the band's right end, clear of the words a page writes from its left.
constexpr Point kSeal{176, 23};

// Cleared: a green band sealed with a gold star on a dark disc.
void PaintSuccess(VectorPicture& picture) {
    PaintBand(picture, kGreen);
    picture.Disc(kSeal, 12, Darker(kGreen, 0.55f));
    Star(picture, kSeal, 11, 4.8f, kGoldDark);
    Star(picture, kSeal, 8.5f, 3.7f, kGold);
}

// Not cleared: a red band sealed with a white cross on a dark disc.
void PaintFail(VectorPicture& picture) {
    PaintBand(picture, kRed);
    picture.Disc(kSeal, 12, Darker(kRed, 0.55f));
    picture.Line({kSeal.x - 5, kSeal.y - 5}, {kSeal.x + 5, kSeal.y + 5}, 3.5f, kWhite);
    picture.Line({kSeal.x - 5, kSeal.y + 5}, {kSeal.x + 5, kSeal.y - 5}, 3.5f, kWhite);
}

// An experience card: a blue card, a white arrow rising on it and a gold star at its corner, drawn
// on the square of 40 as the currencies are.
void PaintExperienceCard(VectorPicture& picture) {
    picture.SetScale(0.8f);
    Tile(picture, {18, 20}, {12, 17}, 3, kBlue);
    picture.Box({18, 20}, {8.5f, 13.5f}, 2, Lighter(kBlue, 0.25f));
    picture.Polygon({{18, 31}, {26, 21}, {21, 21}, {21, 10}, {15, 10}, {15, 21}, {10, 21}}, kWhite);
    Star(picture, {31, 31}, 8, 3.5f, kGoldDark);
    Star(picture, {31, 31}, 6, 2.6f, kGold);
}

constexpr PictureCell kResults[] = {
    {"success", kHeaderWidth, kHeaderHeight, &PaintSuccess},
    {"fail", kHeaderWidth, kHeaderHeight, &PaintFail},
    {"result_exp_card", kCardIconSide, kCardIconSide, &PaintExperienceCard}};

} // namespace

std::span<const PictureCell> ResultPictures() {
    return kResults;
}

} // namespace Orvex
