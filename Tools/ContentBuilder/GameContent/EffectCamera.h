// Tools/ContentBuilder/GameContent/EffectCamera.h
#pragma once
// The garage's effect cameras: a camera that sees nothing of its own and clears nothing, under the
// screens' camera (depth -1) until an effect's show moves it over them and back under after.

namespace Orvex {

class Camera;
class DemoContent;
class GameObject;

// The camera on the object; null, with a line naming the effect, when it cannot be made.
Camera* AddEffectCamera(DemoContent& prefab, GameObject& object, const char* effect);

} // namespace Orvex
