// Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h
#pragma once
// The special-mission screen's prefab "UIMission"/"UISpecialMissionMain", laid out from its
// description, with the mission atlas and the entry prefab its list makes one of per mission; and
// the animators of the special missions' effects.

#include "OrvexEngine/Api/Animator.h"

#include <initializer_list>
#include <utility>

namespace Orvex {

class DemoContent;
class GameObject;

// Null, with a line, when a script or a described path is missing.
GameObject* AddSpecialMissionScreenPrefab(DemoContent& prefab);

// An effect handler's animator on the object: a clip of that many seconds calling the handler's
// methods at their times, once each time the effect plays; the handle the handler drives. False,
// with a line, when it cannot be made.
bool AddEffectAnimator(DemoContent& prefab, GameObject& effect, const char* name, float seconds,
                       std::initializer_list<std::pair<float, const char*>> keys, OrvexEngine::Animator& handle);

} // namespace Orvex
