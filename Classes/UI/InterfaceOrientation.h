// Classes/UI/InterfaceOrientation.h
#pragma once
// Interface orientations turned into the engine's orientation codes and into the rotations that
// show content of one orientation in another. Interface orientation n is engine orientation n.
#include <cstdint>

namespace Orvex {

struct AffineTransform;
class View;
class ViewController;

// The same code for 1 to 4, else 1 (portrait).
int32_t OrientationFromInterface(int32_t interfaceOrientation);
// As above; the bit, when asked for, receives 1, 2, 4 or 8 for codes 1 to 4, else 1.
int32_t OrientationFromInterfaceWithBit(int32_t interfaceOrientation, uint32_t* orientationBit);
// 1 identity, 2 a half turn, 3 a quarter turn by +pi/2, 4 by -pi/2; anything else identity.
void RotationTransformForOrientation(AffineTransform* transform, int32_t orientation);
// Undoes the rotation of "from", then applies the rotation of "to".
void RelativeRotationTransform(AffineTransform* transform, int32_t fromOrientation, int32_t toOrientation);
// Turns the view so that it shows in the orientation while the controller's interface has its own,
// its bounds taking the turned size.
void OrientSplashView(const ViewController& controller, View& view, int32_t orientation);

} // namespace Orvex
