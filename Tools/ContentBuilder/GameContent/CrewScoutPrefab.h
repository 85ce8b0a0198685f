// Tools/ContentBuilder/GameContent/CrewScoutPrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The crew scout screen "UICrewSystem"/"CrewSystemScout" as a prefab, laid out from its
// description in the crew screens' atlas: the selection view and the result's cards and parts,
// those of the result hidden until a scout shows them. Null, with a line, when a script is missing
// or the layout strays from the description.
GameObject* AddCrewScoutScreenPrefab(DemoContent& prefab);

} // namespace Orvex
