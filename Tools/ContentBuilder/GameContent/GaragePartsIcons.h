// Tools/ContentBuilder/GameContent/GaragePartsIcons.h
#pragma once

namespace Orvex {

class DemoContent;
class ResourceManager;

// The parts icons the garage's tuning views load by card number, as built-in resources at
// "partscar/parts_car_<n>" for the normal card n of every model the loopback tables may hold (the
// models 1 to 30 of each grade): each a small square of its grade's colour with a lighter middle.
// False, with a line, when one cannot be made.
bool AddGaragePartsIcons(DemoContent& assets, ResourceManager& resources);

} // namespace Orvex
