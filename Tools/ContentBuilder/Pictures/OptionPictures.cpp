// The options' controls page: the previews of the three ways to steer, each the race display's
// controls in small on a dark plate, drawn at half their widgets' size and stretched whole; and the
// arrows that page through them, light chevrons edged dark that their buttons tint orange or grey;
// and the mark of a chosen toggle, a tick on a light dot.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <utility>

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kPreviewWidth = 100;
constexpr int32_t kPreviewHeight = 30;
constexpr int32_t kArrowSide = 24;
// Twice the mark's widget, so that its tick stays sharp drawn smaller.
constexpr int32_t kToggleMarkSide = 20;
constexpr Rgba kPlate{30, 36, 52, 255};
constexpr Rgba kControl{226, 230, 238, 255};
constexpr Rgba kMark{250, 160, 30, 255};

void PaintPlate(VectorPicture& picture) {
    picture.Box({50, 15}, {49.5f, 14.5f}, 5, Darker(kPlate, 0.6f));
    picture.Box({50, 15}, {48, 13}, 4, kPlate);
}

// A steering wheel: its rim on three spokes round a hub, the top of the rim marked.
void PaintWheelPreview(VectorPicture& picture) {
    PaintPlate(picture);
    picture.Ring({50, 15}, 11, 2.5f, kControl);
    for (const Point rim : {Point{50, 4}, {40.5f, 19.5f}, {59.5f, 19.5f}})
        picture.Line({50, 15}, rim, 2, kControl);
    picture.Disc({50, 15}, 3, kControl);
    picture.Box({50, 25}, {1.5f, 1.5f}, 0.5f, kMark);
}

// Two pads, each with a chevron pointing its way, at the plate's ends.
void PaintArrowPreview(VectorPicture& picture) {
    PaintPlate(picture);
    for (const float way : {-1.0f, 1.0f}) {
        const float x = 50 + way * 30;
        picture.Box({x, 15}, {11, 8}, 3, kControl);
        picture.Line({x - way * 3, 19.5f}, {x + way * 3, 15}, 2, kPlate);
        picture.Line({x + way * 3, 15}, {x - way * 3, 10.5f}, 2, kPlate);
    }
}

// A groove across the plate with its knob, marked, off its middle.
void PaintSliderPreview(VectorPicture& picture) {
    PaintPlate(picture);
    picture.Box({50, 15}, {36, 2.5f}, 2.5f, Darker(kControl, 0.5f));
    picture.Box({38, 15}, {24, 2.5f}, 2.5f, kMark);
    picture.Disc({62, 15}, 6.5f, kControl);
    picture.Line({62, 11.5f}, {62, 18.5f}, 1.5f, kPlate);
}

// A chevron pointing its way, light inside a dark edge, so that its tint shows on the button's face.
void PaintChevron(VectorPicture& picture, float way) {
    for (const auto& [width, colour] : {std::pair{6.5f, kInk}, std::pair{3.5f, kWhite}}) {
        picture.Line({12 - way * 4, 20}, {12 + way * 4, 12}, width, colour);
        picture.Line({12 + way * 4, 12}, {12 - way * 4, 4}, width, colour);
    }
}
void PaintPrevious(VectorPicture& picture) {
    PaintChevron(picture, -1);
}
void PaintNext(VectorPicture& picture) {
    PaintChevron(picture, 1);
}

// The chosen toggle's mark: a light dot edged dark, so that it stands out on the tab's orange, with a
// green tick.
void PaintToggleOn(VectorPicture& picture) {
    picture.Disc({10, 10}, 9.5f, kInk);
    picture.Disc({10, 10}, 7.5f, kWhite);
    picture.Line({5.5f, 10.5f}, {8.5f, 7}, 2.5f, kGreen);
    picture.Line({8.5f, 7}, {14.5f, 14}, 2.5f, kGreen);
}

constexpr PictureCell kOptions[] = {
    {"opt_control_wheel", kPreviewWidth, kPreviewHeight, &PaintWheelPreview},
    {"opt_control_arrow", kPreviewWidth, kPreviewHeight, &PaintArrowPreview},
    {"opt_control_slider", kPreviewWidth, kPreviewHeight, &PaintSliderPreview},
    {"opt_arrow_prev", kArrowSide, kArrowSide, &PaintPrevious},
    {"opt_arrow_next", kArrowSide, kArrowSide, &PaintNext},
    {"opt_toggle_on", kToggleMarkSide, kToggleMarkSide, &PaintToggleOn}};

} // namespace

std::span<const PictureCell> OptionPictures() {
    return kOptions;
}

} // namespace Orvex
