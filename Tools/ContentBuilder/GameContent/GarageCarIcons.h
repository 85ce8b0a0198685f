// Tools/ContentBuilder/GameContent/GarageCarIcons.h
#pragma once

namespace Orvex {

class DemoContent;
class ResourceManager;

// The car icons the garage's lists and views load by car number, as built-in resources at
// "caricon/<n>" for the normal form n of every model the loopback tables may hold (the models 1 to
// 30 of each grade): each a small square of its own colour. False, with a line, when one cannot be
// made.
bool AddGarageCarIcons(DemoContent& assets, ResourceManager& resources);

} // namespace Orvex
