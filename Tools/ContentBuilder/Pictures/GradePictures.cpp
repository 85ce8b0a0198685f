// The grades' marks, from the lowest (grey) to the highest (red), in every atlas the same shape: a
// rounded tile of the grade's colour (the atlas's own where it gives one) with a shine along its
// top, which its widget stretches behind a grade's letter or round a card. A grade reads by its
// colour and by the bar along its foot, longer for each grade, so that it tells itself apart
// without its colour too.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr Rgba kGradeColours[] = {{150, 150, 160, 255}, {80, 180, 80, 255},  {60, 120, 220, 255},
                                  {150, 70, 200, 255},  {240, 150, 40, 255}, {220, 50, 50, 255}};

template <int32_t Grade>
void PaintGradeIn(VectorPicture& picture, Rgba fill) {
    picture.Box({16, 16}, {15.5f, 15.5f}, 7, Darker(fill, 0.55f));
    picture.Box({16, 16}, {13.5f, 13.5f}, 5.5f, fill);
    picture.Box({16, 26}, {9, 1.5f}, 1.5f, Lighter(fill, 0.45f));
    // A notch for each grade along the bottom edge, which the stretched middle leaves at its size.
    picture.Box({16, 5.5f}, {1.2f + 2.0f * Grade, 1}, 1, Lighter(fill, 0.6f));
}
template <int32_t Grade>
void PaintGrade(VectorPicture& picture) {
    PaintGradeIn<Grade>(picture, kGradeColours[Grade]);
}

constexpr PictureCell kGrades[] = {{"popup_c0", 32, 32, &PaintGrade<0>, 8, &PaintGradeIn<0>}, {"popup_c1", 32, 32, &PaintGrade<1>, 8, &PaintGradeIn<1>},
                                   {"popup_c2", 32, 32, &PaintGrade<2>, 8, &PaintGradeIn<2>}, {"popup_c3", 32, 32, &PaintGrade<3>, 8, &PaintGradeIn<3>},
                                   {"popup_c4", 32, 32, &PaintGrade<4>, 8, &PaintGradeIn<4>}, {"popup_c5", 32, 32, &PaintGrade<5>, 8, &PaintGradeIn<5>}};

} // namespace

std::span<const PictureCell> GradePictures() {
    return kGrades;
}

} // namespace Orvex
