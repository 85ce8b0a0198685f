// Tools/ContentBuilder/GameContent/MissionPrefabs.h
#pragma once
// The mission screens' prefabs: the map "UIMission"/"Mission", laid out from its description, with
// its atlas and the reward-car marker it puts under a stage.

namespace Orvex {

class DemoContent;
class GameObject;

// Null, with a line, when a script or a described path is missing.
GameObject* AddMissionScreenPrefab(DemoContent& prefab);

} // namespace Orvex
