// The mission map's stages and the special missions' difficulty badges. A stage is a disc a
// finger can find, 96 texels across as the map lays them: locked grey with a padlock, open pale
// gold and bare for its blue number, cleared green with a tick, the best clear gold with a star.
// A stage race on a track new to the player is tagged by a red flag with a white star. The friends'
// grade marks are here too: a gem of the grade's colour.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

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
