// Tools/ContentBuilder/GameContent/MissionStagePrefab.h
#pragma once
// The mission stage screen's prefab "MissionStage" of the bundle "UIMission", laid out from its
// description, with its race entry's prefab inside it.

namespace Orvex {

class DemoContent;
class GameObject;

// Null, with a line, when a script or a described path is missing.
GameObject* AddMissionStageScreenPrefab(DemoContent& prefab);

} // namespace Orvex
