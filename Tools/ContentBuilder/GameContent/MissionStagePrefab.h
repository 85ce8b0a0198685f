// Tools/ContentBuilder/GameContent/MissionStagePrefab.h
#pragma once
// The mission stage screen's prefab "MissionStage" of the bundle "UIMission", laid out from its
// description, with its race entry's prefab inside it.

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// Null, with a line, when a script or a described path is missing.
GameObject* AddMissionStageScreenPrefab(DemoContent& prefab);

// The map's new-stage object as its handler plays it: the star particles, and the animator whose
// clip calls PlayParticle, OnUnlock and Stop at its key frames. False when a part cannot be made.
bool AddNewStageOpenAnimation(DemoContent& prefab, ScriptBehaviour& handler);

} // namespace Orvex
