// Tools/ContentBuilder/GameContent/GarageIcons.h
#pragma once
#include <cstdint>

namespace Orvex {

class DemoContent;
class Texture2D;
class ResourceManager;

// The icons the garage loads by number, built in for the normal form n of every model the loopback
// tables may hold (the models 1 to 30 of each grade), each a small drawn picture: the car icons at
// "caricon/<n>", the toy car's side in the model's own colour, which its lists and views load; the
// parts icons at "partscar/parts_car_<n>", the same car on a card of the grade's colour, which its
// tuning views load. False, with a line, when one cannot be made.
bool AddGarageCarIcons(DemoContent& assets, ResourceManager& resources);
bool AddGaragePartsIcons(DemoContent& assets, ResourceManager& resources);

// One icon of each kind, the caller's, for the car of that number.
Texture2D* MakeCarIcon(int32_t number);
Texture2D* MakePartsIcon(int32_t number);

} // namespace Orvex
