// Tools/ContentBuilder/GameContent/GarageIcons.h
#pragma once

namespace Orvex {

class DemoContent;
class ResourceManager;

// The icons the garage loads by number, built in for the normal form n of every model the loopback
// tables may hold (the models 1 to 30 of each grade), each a small square: the car icons at
// "caricon/<n>", of the car's own colour, which its lists and views load; the parts icons at
// "partscar/parts_car_<n>", of the grade's colour with a lighter middle, which its tuning views
// load. False, with a line, when one cannot be made.
bool AddGarageCarIcons(DemoContent& assets, ResourceManager& resources);
bool AddGaragePartsIcons(DemoContent& assets, ResourceManager& resources);

} // namespace Orvex
