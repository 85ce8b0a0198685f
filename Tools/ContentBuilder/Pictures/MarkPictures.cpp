// The small marks beside a row or a button: a rank's rise and fall, a class rating's, a day's gain and loss, the new
// and notice badges, a tab's count of new things, the tick, evolution, a unique car's mark, the chat's clan mark and the stamp
// of a reward taken, the gacha's lucky points and their glint, 32 texels square; the chat handle's arrow, a chat list's waiting mark and a chat line's writer, as
// their widgets.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <cmath>
#include <utility>

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kMarkSide = 32;

// A rank's rise: a solid green triangle edged darker; its fall the same, red and pointing down.
void PaintRankArrow(VectorPicture& picture, Rgba fill, float way) {
    const auto y = [way](float up) { return 16 + way * (up - 16); };
    picture.Polygon({{16, y(30)}, {30, y(4)}, {2, y(4)}}, Darker(fill, 0.6f));
    picture.Polygon({{16, y(25)}, {26, y(6.5f)}, {6, y(6.5f)}}, fill);
}
void PaintRankUp(VectorPicture& picture) {
    PaintRankArrow(picture, kGreen, 1);
}
void PaintRankDown(VectorPicture& picture) {
    PaintRankArrow(picture, kRed, -1);
}

// A day's gain: an arrow, its head over a stem, edged darker; its loss the arrow turned down.
void PaintChange(VectorPicture& picture, Rgba fill, float way) {
    const auto y = [way](float up) { return 16 + way * (up - 16); };
    picture.Polygon({{16, y(31)}, {30, y(15)}, {21.5f, y(15)}, {21.5f, y(1)}, {10.5f, y(1)}, {10.5f, y(15)},
                     {2, y(15)}},
                    Darker(fill, 0.6f));
    picture.Polygon({{16, y(28)}, {26, y(16.5f)}, {19.5f, y(16.5f)}, {19.5f, y(3)}, {12.5f, y(3)},
                     {12.5f, y(16.5f)}, {6, y(16.5f)}},
                    fill);
}
void PaintGain(VectorPicture& picture) {
    PaintChange(picture, {0, 197, 0, 255}, 1);
}
void PaintLoss(VectorPicture& picture) {
    PaintChange(picture, {255, 0, 0, 255}, -1);
}

// What is new: a red starburst with a white spark.
void PaintNew(VectorPicture& picture) {
    Star(picture, {16, 15}, 16, 11, Darker(kRed, 0.6f));
    Star(picture, {16, 16}, 14.5f, 10, kRed);
    Star(picture, {16, 16}, 6, 2.5f, kWhite);
}

// A tab's new things: a red round badge ringed white, so that it stands out on the tab's orange.
void PaintNewCount(VectorPicture& picture) {
    picture.Disc({16, 16}, 15.5f, kWhite);
    Badge(picture, {16, 16}, 13.5f, kRed);
}

// The chat handle's arrow: a white chevron edged dark, pointing right, out of the screen's edge
// where the closed panel waits; the handle turns it round as the panel opens.
constexpr int32_t kHandleArrowSide = 24;
void PaintHandleArrow(VectorPicture& picture) {
    for (const auto& [width, colour] : {std::pair{6.5f, kInk}, std::pair{3.5f, kWhite}}) {
        picture.Line({9, 4}, {16, 12}, width, colour);
        picture.Line({16, 12}, {9, 20}, width, colour);
    }
}

// A notice: a yellow badge with an exclamation mark; with nothing to say, the same in grey and empty.
void PaintNotice(VectorPicture& picture) {
    Badge(picture, {16, 16}, 15, {240, 200, 40, 255});
    picture.Line({16, 23}, {16, 13}, 4.5f, kInk);
    picture.Disc({16, 7.5f}, 2.5f, kInk);
}
void PaintNoNotice(VectorPicture& picture) {
    Badge(picture, {16, 16}, 15, {150, 150, 160, 255});
    picture.Ring({16, 16}, 7, 2.5f, Lighter({150, 150, 160, 255}, 0.5f));
}

// A class rating's change: a green chevron up, a red one down, a grey bar for no change.
void PaintClassChevron(VectorPicture& picture, Rgba fill, float way) {
    const auto y = [way](float up) { return 16 + way * (up - 16); };
    picture.Line({6, y(11)}, {16, y(22)}, 5, fill);
    picture.Line({16, y(22)}, {26, y(11)}, 5, fill);
}
void PaintClassUp(VectorPicture& picture) {
    PaintClassChevron(picture, kGreen, 1);
}
void PaintClassDown(VectorPicture& picture) {
    PaintClassChevron(picture, kRed, -1);
}
void PaintClassEqual(VectorPicture& picture) {
    picture.Line({7, 16}, {25, 16}, 5, Rgba{150, 150, 160, 255});
}

// A tick in a green badge.
void PaintCheck(VectorPicture& picture) {
    Badge(picture, {16, 16}, 15, kGreen);
    picture.Line({8.5f, 16}, {14, 10.5f}, 4, kWhite);
    picture.Line({14, 10.5f}, {24, 22}, 4, kWhite);
}

// Evolution: two purple arrows chasing round a ring.
void PaintEvolution(VectorPicture& picture) {
    constexpr Rgba kPurple{180, 60, 220, 255};
    picture.Ring({16, 16}, 13, 4.5f, kPurple);
    picture.Polygon({{26, 22}, {31, 13}, {21, 14}}, kPurple);
    picture.Polygon({{6, 10}, {1, 19}, {11, 18}}, kPurple);
    picture.Disc({16, 16}, 4, Lighter(kPurple, 0.4f));
}

// A unique car: a pink diamond with a light facet.
void PaintUnique(VectorPicture& picture) {
    constexpr Rgba kPink{250, 60, 140, 255};
    picture.Polygon({{16, 31}, {30, 16}, {16, 1}, {2, 16}}, Darker(kPink, 0.6f));
    picture.Polygon({{16, 28}, {27, 16}, {16, 4}, {5, 16}}, kPink);
    picture.Polygon({{16, 28}, {21, 22}, {11, 22}}, Lighter(kPink, 0.5f));
}

// The chat's mark of a clan's own line: a blue speech bubble with the clan's shield.
void PaintClanChatMark(VectorPicture& picture) {
    picture.Box({16, 18}, {15, 12}, 7, Darker(kBlue, 0.6f));
    picture.Box({16, 18}, {13, 10}, 6, kBlue);
    picture.Polygon({{6, 9}, {4, 1}, {13, 7}}, Darker(kBlue, 0.6f));
    picture.Polygon({{10, 25}, {16, 27}, {22, 25}, {21, 16}, {16, 10}, {11, 16}}, kWhite);
}

// A stamp pressed on a reward taken: a ring round a tick, light so that its widget's tint colours it.
void PaintStamp(VectorPicture& picture) {
    constexpr Rgba kInkOfStamp{245, 245, 245, 255};
    picture.Ring({16, 16}, 15, 3, kInkOfStamp);
    picture.Ring({16, 16}, 10.5f, 1.5f, kInkOfStamp);
    picture.Line({11, 16}, {15, 12}, 3, kInkOfStamp);
    picture.Line({15, 12}, {22, 20}, 3, kInkOfStamp);
}

// A chat list's waiting mark: eight dots round a ring, darkest at the top and fading clockwise,
// as a turning wheel of dots reads while the room is being entered.
constexpr int32_t kChatWaitingSide = 48;
void PaintChatWaiting(VectorPicture& picture) {
    constexpr int32_t kDots = 8;
    constexpr float kTurn = 6.2831853f / kDots;
    for (int32_t dot = 0; dot < kDots; ++dot) {
        const Point at{24 + 16 * std::sin(dot * kTurn), 24 + 16 * std::cos(dot * kTurn)};
        const float fade = static_cast<float>(dot) / kDots;
        picture.Disc(at, 5.5f - 2.0f * fade, Lighter(kInk, 0.7f * fade));
    }
}

// A chat line's writer: a white head and shoulders on a blue badge.
constexpr int32_t kChatWriterSide = 24;
void PaintChatWriter(VectorPicture& picture) {
    Badge(picture, {12, 12}, 11.5f, kBlue);
    picture.Disc({12, 15}, 4, kWhite);
    picture.Box({12, 6}, {6.5f, 3}, 3, kWhite);
}

// A lucky point of the gacha: a cut gem, its crown's facets lighter than its pavilion; and the glint
// that lights over a full row of them, a four-pointed white spark.
void PaintLuckyDiamond(VectorPicture& picture) {
    constexpr Rgba kGem{80, 200, 240, 255};
    picture.Polygon({{9, 27}, {23, 27}, {30, 20}, {16, 3}, {2, 20}}, Darker(kGem, 0.5f));
    picture.Polygon({{10, 25}, {22, 25}, {27, 20}, {16, 6}, {5, 20}}, kGem);
    picture.Polygon({{10, 25}, {22, 25}, {27, 20}, {5, 20}}, Lighter(kGem, 0.45f));
    picture.Polygon({{12, 25}, {16, 20}, {20, 25}}, Lighter(kGem, 0.8f));
    picture.Polygon({{16, 20}, {20, 20}, {16, 7}}, Darker(kGem, 0.8f));
}
void PaintLuckyShine(VectorPicture& picture) {
    picture.Polygon({{16, 31}, {18.5f, 18.5f}, {31, 16}, {18.5f, 13.5f}, {16, 1}, {13.5f, 13.5f}, {1, 16}, {13.5f, 18.5f}},
                    kWhite);
    picture.Disc({16, 16}, 4, kWhite);
}

constexpr PictureCell kMarks[] = {
    {"comm_rank_up", kMarkSide, kMarkSide, &PaintRankUp},      {"comm_rank_down", kMarkSide, kMarkSide, &PaintRankDown},
    {"comm_24p_inc", kMarkSide, kMarkSide, &PaintGain},        {"comm_24p_dec", kMarkSide, kMarkSide, &PaintLoss},
    {"mn_new", kMarkSide, kMarkSide, &PaintNew},               {"comm_popup_notice", kMarkSide, kMarkSide, &PaintNotice},
    {"comm_popup_non", kMarkSide, kMarkSide, &PaintNoNotice},  {"comm_badge_new", kMarkSide, kMarkSide, &PaintNewCount},  {"check", kMarkSide, kMarkSide, &PaintCheck},
    {"evo_icon", kMarkSide, kMarkSide, &PaintEvolution},       {"unique", kMarkSide, kMarkSide, &PaintUnique},
    {"cht_mark_1_clan", kMarkSide, kMarkSide, &PaintClanChatMark}, {"comm_stamp", kMarkSide, kMarkSide, &PaintStamp},
    {"lque_main_list_up", kMarkSide, kMarkSide, &PaintClassUp}, {"lque_main_list_down", kMarkSide, kMarkSide, &PaintClassDown},
    {"lque_main_list_equal", kMarkSide, kMarkSide, &PaintClassEqual},
    {"chat_handle_arrow", kHandleArrowSide, kHandleArrowSide, &PaintHandleArrow},
    {"chat_waiting", kChatWaitingSide, kChatWaitingSide, &PaintChatWaiting},
    {"chat_writer", kChatWriterSide, kChatWriterSide, &PaintChatWriter},
    {"gm_lucky_diamond", kMarkSide, kMarkSide, &PaintLuckyDiamond}, {"gm_lucky_shine", kMarkSide, kMarkSide, &PaintLuckyShine}};

} // namespace

std::span<const PictureCell> MarkPictures() {
    return kMarks;
}

} // namespace Orvex
