// The mission map's stages and the special missions' difficulty badges. A stage is a disc a
// finger can find, 96 texels across as the map lays them: locked grey with a padlock, open pale
// gold and bare for its blue number, cleared green with a tick, the best clear gold with a star.
// A stage race on a track new to the player is tagged by a red flag with a white star. A stage's
// rank, S to D, is a frame of the rank's colour round the stage's disc, open at its top left corner
// where a cleared stage's number stands, its letter on a seal at the bottom right; the mission page
// shows it alone. The friends' grade marks are here too: a gem of the grade's colour.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <array>
#include <span>

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kStageSide = 96;
constexpr Point kStageMiddle{48, 48};

// Few edges, so that four discs this large stay small in the start-up bundle.
void StageDisc(VectorPicture& picture, Rgba fill) {
    picture.Disc(kStageMiddle, 44, kWhite);
    picture.Disc(kStageMiddle, 38, fill);
}

void PaintLockedStage(VectorPicture& picture) {
    StageDisc(picture, {110, 110, 110, 255});
    picture.Ring({48, 56}, 12, 5, Rgba{220, 220, 225, 255});
    picture.Box({48, 40}, {16, 12}, 3, Rgba{220, 220, 225, 255});
    picture.Disc({48, 42}, 3.5f, Rgba{110, 110, 110, 255});
    picture.Box({48, 36}, {1.5f, 4}, 1, Rgba{110, 110, 110, 255});
}
void PaintOpenStage(VectorPicture& picture) {
    StageDisc(picture, {250, 225, 120, 255});
}
void PaintClearedStage(VectorPicture& picture) {
    StageDisc(picture, {40, 180, 70, 255});
    picture.Line({34, 48}, {44, 38}, 8, kWhite);
    picture.Line({44, 38}, {62, 58}, 8, kWhite);
}
void PaintBestStage(VectorPicture& picture) {
    StageDisc(picture, {250, 200, 20, 255});
    Star(picture, {48, 47}, 22, 9.5f, kWhite);
}
// The dots between stages: white with a grey rim.
void PaintStageDot(VectorPicture& picture) {
    picture.Disc({8, 8}, 6, Rgba{150, 150, 160, 255});
    picture.Disc({8, 8}, 4.5f, kWhite);
}

// The ranks' colours, S purple to D brown, and their letters: strokes in a box one wide and one high,
// y up, each a run of corners.
constexpr Rgba kRankColours[] = {{170, 60, 200, 255}, {220, 60, 60, 255}, {240, 140, 30, 255}, {60, 160, 200, 255},
                                 {130, 90, 40, 255}};
using Stroke = std::span<const Point>;
constexpr Point kLetterS[] = {{0.95f, 0.84f}, {0.72f, 1}, {0.28f, 1}, {0.04f, 0.8f}, {0.18f, 0.57f},
                              {0.82f, 0.43f}, {0.96f, 0.2f}, {0.72f, 0}, {0.28f, 0}, {0.04f, 0.16f}};
constexpr Point kLetterA[] = {{0, 0}, {0.5f, 1}, {1, 0}};
constexpr Point kLetterABar[] = {{0.24f, 0.36f}, {0.76f, 0.36f}};
constexpr Point kLetterB[] = {{0, 0.52f}, {0.66f, 0.52f}, {0.9f, 0.66f}, {0.9f, 0.86f}, {0.66f, 1}, {0, 1},
                              {0, 0},    {0.7f, 0},     {0.96f, 0.15f}, {0.96f, 0.37f}, {0.66f, 0.52f}};
constexpr Point kLetterC[] = {{0.96f, 0.84f}, {0.7f, 1}, {0.32f, 1}, {0, 0.72f}, {0, 0.28f}, {0.32f, 0}, {0.7f, 0},
                              {0.96f, 0.16f}};
constexpr Point kLetterD[] = {{0, 0}, {0, 1}, {0.5f, 1}, {0.96f, 0.7f}, {0.96f, 0.3f}, {0.5f, 0}, {0, 0}};
constexpr std::array<std::array<Stroke, 2>, 5> kRankLetters = {{{kLetterS, {}},
                                                                {kLetterA, kLetterABar},
                                                                {kLetterB, {}},
                                                                {kLetterC, {}},
                                                                {kLetterD, {}}}};

// The frame's bands on the cell's edge, the top left third left open, edged darker on their inner
// side and at their open ends; its middle clear, so that the stage's disc shows through.
template <int32_t Rank>
void PaintStageRank(VectorPicture& picture) {
    const Rgba fill = kRankColours[Rank];
    const Rgba edge = Darker(fill, 0.6f);
    constexpr float kOut = 2, kFar = kStageSide - 2, kIn = kOut + 8, kInFar = kFar - 8, kOpen = kStageSide / 3.0f;
    const auto band = [&](Point low, Point high) {
        picture.Box({(low.x + high.x) / 2, (low.y + high.y) / 2}, {(high.x - low.x) / 2, (high.y - low.y) / 2}, 0,
                    fill);
    };
    band({kOut, kOut}, {kFar, kIn});
    band({kInFar, kOut}, {kFar, kFar});
    band({kOpen, kInFar}, {kFar, kFar});
    band({kOut, kOut}, {kIn, kStageSide - kOpen});
    const Point inner[] = {{kIn, kStageSide - kOpen}, {kIn, kIn}, {kInFar, kIn}, {kInFar, kInFar}, {kOpen, kInFar}};
    for (size_t at = 0; at + 1 < std::size(inner); ++at)
        picture.Line(inner[at], inner[at + 1], 2, edge);
    picture.Line({kOut, kStageSide - kOpen}, {kIn, kStageSide - kOpen}, 2, edge);
    picture.Line({kOpen, kInFar}, {kOpen, kFar}, 2, edge);
    // The seal over the bottom right corner, clear of the disc's mark.
    constexpr Point kSeal{76, 20};
    picture.Disc(kSeal, 17, kWhite);
    Badge(picture, kSeal, 15, fill);
    for (const Stroke stroke : kRankLetters[Rank])
        for (size_t at = 0; at + 1 < stroke.size(); ++at)
            picture.Line({kSeal.x - 6 + stroke[at].x * 12, kSeal.y - 8 + stroke[at].y * 16},
                         {kSeal.x - 6 + stroke[at + 1].x * 12, kSeal.y - 8 + stroke[at + 1].y * 16}, 3.5f, kWhite);
}

// The difficulty badges, green to red: a shield with a pip for each step.
template <int32_t Step>
void PaintDifficulty(VectorPicture& picture) {
    constexpr Rgba kSteps[] = {{60, 180, 80, 255},  {140, 190, 60, 255}, {230, 200, 40, 255},
                               {240, 140, 40, 255}, {225, 80, 50, 255},  {180, 30, 60, 255}};
    const Rgba fill = kSteps[Step - 1];
    picture.Polygon({{3, 28}, {16, 31}, {29, 28}, {28, 12}, {16, 1}, {4, 12}}, Darker(fill, 0.6f));
    picture.Polygon({{6, 26}, {16, 28.5f}, {26, 26}, {25.5f, 13}, {16, 4}, {6.5f, 13}}, fill);
    for (int32_t pip = 0; pip < Step; ++pip)
        picture.Disc({16 + (pip % 3 - 1) * 5.0f, 20 - (pip / 3) * 6.0f}, 1.8f, kWhite);
}

// A grade's gem: a cut stone of the grade's colour.
template <int32_t Grade>
void PaintGradeGem(VectorPicture& picture) {
    constexpr Rgba kGrades[] = {{150, 150, 160, 255}, {80, 180, 80, 255}, {60, 120, 220, 255}, {150, 70, 200, 255},
                                {240, 150, 40, 255}};
    const Rgba fill = kGrades[Grade];
    picture.Polygon({{8, 28}, {24, 28}, {31, 19}, {16, 2}, {1, 19}}, Darker(fill, 0.6f));
    picture.Polygon({{9.5f, 25.5f}, {22.5f, 25.5f}, {28, 19}, {16, 5}, {4, 19}}, fill);
    picture.Polygon({{9.5f, 25.5f}, {22.5f, 25.5f}, {20, 19}, {12, 19}}, Lighter(fill, 0.4f));
}

// A pennant pointing right, its pole at the left, a star on its cloth; as wide as its widget.
void PaintNewTrack(VectorPicture& picture) {
    picture.Polygon({{3, 23}, {39, 12}, {3, 1}}, Darker(kRed, 0.6f));
    picture.Polygon({{5, 20}, {34, 12}, {5, 4}}, kRed);
    Star(picture, {14, 12}, 6, 2.5f, kWhite);
    picture.Line({2, 24}, {2, 0}, 2.5f, kInk);
}

constexpr PictureCell kMissionPictures[] = {
    {"ms_new_track", 40, 24, &PaintNewTrack},
    {"ms_map_lock", kStageSide, kStageSide, &PaintLockedStage},
    {"ms_map_unlock", kStageSide, kStageSide, &PaintOpenStage},
    {"ms_map_clear", kStageSide, kStageSide, &PaintClearedStage},
    {"add_ms_map_clear_s", kStageSide, kStageSide, &PaintBestStage},
    {"ms_map_clear_dot", 16, 16, &PaintStageDot},
    {"ms_rank_0", kStageSide, kStageSide, &PaintStageRank<0>}, {"ms_rank_1", kStageSide, kStageSide, &PaintStageRank<1>},
    {"ms_rank_2", kStageSide, kStageSide, &PaintStageRank<2>}, {"ms_rank_3", kStageSide, kStageSide, &PaintStageRank<3>},
    {"ms_rank_4", kStageSide, kStageSide, &PaintStageRank<4>},
    {"sm_d_base_1", 32, 32, &PaintDifficulty<1>}, {"sm_d_base_2", 32, 32, &PaintDifficulty<2>},
    {"sm_d_base_3", 32, 32, &PaintDifficulty<3>}, {"sm_d_base_4", 32, 32, &PaintDifficulty<4>},
    {"sm_d_base_5", 32, 32, &PaintDifficulty<5>}, {"sm_d_base_6", 32, 32, &PaintDifficulty<6>},
    {"comm_class_c0", 32, 32, &PaintGradeGem<0>}, {"comm_class_c1", 32, 32, &PaintGradeGem<1>},
    {"comm_class_c2", 32, 32, &PaintGradeGem<2>}, {"comm_class_c3", 32, 32, &PaintGradeGem<3>},
    {"comm_class_c4", 32, 32, &PaintGradeGem<4>}};

} // namespace

std::span<const PictureCell> MissionPictures() {
    return kMissionPictures;
}

} // namespace Orvex
