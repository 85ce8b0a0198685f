// Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h
#pragma once
// The special-mission screen's prefab "UIMission"/"UISpecialMissionMain", laid out from its
// description, with the mission atlas and the entry prefab its list makes one of per mission.

namespace Orvex {

class DemoContent;
class GameObject;

// Null, with a line, when a script or a described path is missing.
GameObject* AddSpecialMissionScreenPrefab(DemoContent& prefab);

} // namespace Orvex
