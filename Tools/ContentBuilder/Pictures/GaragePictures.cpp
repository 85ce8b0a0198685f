// The garage's make-car button icon, 32 texels square: a toy car with a plus badge, lit when pressed
// and grey when there is nothing to make a car from.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kGarageIconSide = 32;

void PaintMakeCar(VectorPicture& picture, Rgba body, Rgba badge) {
    ToyCar(picture, {14, 5}, 26, body);
    Badge(picture, {24, 23}, 8, badge);
    picture.Line({20, 23}, {28, 23}, 2.5f, kWhite);
    picture.Line({24, 19}, {24, 27}, 2.5f, kWhite);
}
void PaintMakeCarIcon(VectorPicture& picture) {
    PaintMakeCar(picture, kBlue, kGreen);
}
void PaintMakeCarPressed(VectorPicture& picture) {
    PaintMakeCar(picture, Lighter(kBlue, 0.35f), Lighter(kGreen, 0.35f));
}
void PaintMakeCarDimmed(VectorPicture& picture) {
    PaintMakeCar(picture, {150, 150, 160, 255}, {120, 120, 130, 255});
}

constexpr PictureCell kGarageIcons[] = {
    {"gage_syn_btn_make", kGarageIconSide, kGarageIconSide, &PaintMakeCarIcon},
    {"gage_syn_btn_make_on", kGarageIconSide, kGarageIconSide, &PaintMakeCarPressed},
    {"gage_syn_btn_make_dim", kGarageIconSide, kGarageIconSide, &PaintMakeCarDimmed}};

} // namespace

std::span<const PictureCell> GaragePictures() {
    return kGarageIcons;
}

} // namespace Orvex
