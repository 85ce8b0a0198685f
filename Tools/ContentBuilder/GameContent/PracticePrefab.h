// Tools/ContentBuilder/GameContent/PracticePrefab.h
#pragma once
// The practice screen's prefab "UIPractice"/"Practice", laid out from its description in the
// mission screens' art under its atlas "PracticeAtlas", with the row prefab its lists make.

namespace Orvex {

class DemoContent;
class GameObject;

// Null, with a line, when a script or a described path is missing.
GameObject* AddPracticeScreenPrefab(DemoContent& prefab);

} // namespace Orvex
