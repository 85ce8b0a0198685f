// Tools/ContentBuilder/GameContent/CarAnimationPrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The car reveal "UICarAnimation"/"CarAnimation" as a prefab, laid out from its description in
// the garage's art, its flash tweens ending in the reveal's next steps. Null, with a line, when a
// script is missing or the layout strays from the description.
GameObject* AddCarAnimationScreenPrefab(DemoContent& prefab);

} // namespace Orvex
