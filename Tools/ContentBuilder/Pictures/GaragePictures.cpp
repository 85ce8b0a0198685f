// The garage's make-car button icon, 24 texels square as its button shows it: a plus on a green
// tile, lit when pressed and grey when there is nothing to make a car from. Square and straight, so
// that its three states cost the start-up's download little.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

constexpr int32_t kGarageIconSide = 32;

void PaintMakeCar(VectorPicture& picture, Rgba tile) {
    SquareTile(picture, {16, 16}, {16, 16}, tile);
    picture.Box({16, 16}, {8, 2}, 0, kWhite);
    picture.Box({16, 16}, {2, 8}, 0, kWhite);
}
void PaintMakeCarIcon(VectorPicture& picture) {
    PaintMakeCar(picture, kGreen);
}
void PaintMakeCarPressed(VectorPicture& picture) {
    PaintMakeCar(picture, Lighter(kGreen, 0.35f));
}
void PaintMakeCarDimmed(VectorPicture& picture) {
    PaintMakeCar(picture, {150, 150, 160, 255});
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
