// Tools/ContentBuilder/GameContent/AchievementPrefabs.h
#pragma once
// The achievement screen's prefab "Achievement" and its list entry, as their descriptions lay
// them out, in the title's art.

namespace Orvex {

class DemoContent;
class GameObject;

// The screen's root, active with its scripts on, its grid holding the entry prefab; null, with a
// line for each fault, when a script is missing or the layout strays from a description.
GameObject* AddAchievementScreenPrefab(DemoContent& prefab);

} // namespace Orvex
