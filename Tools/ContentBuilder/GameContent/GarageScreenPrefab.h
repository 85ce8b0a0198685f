// Tools/ContentBuilder/GameContent/GarageScreenPrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The garage screen "UIDualGarage"/"DualGarage" as a prefab, laid out from its description in the
// title's art, its atlas named "DualGarageV2Atlas". Null, with a line, when a script is missing or
// the layout strays from the description.
GameObject* AddGarageScreenPrefab(DemoContent& prefab);

} // namespace Orvex
