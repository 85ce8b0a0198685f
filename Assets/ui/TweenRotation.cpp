// Assets/ui/TweenRotation.cpp
#include "Assets/ui/TweenRotation.h"

#include "Assets/ui/UITweenValues.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

// Writes the blended angles as local Euler angles: halfway from 0 to 360 the object stands at 180.
void TweenRotation::OnUpdate(float factor, bool) {
    OrvexEngine::ScriptBehaviour(this).transform().localEulerAngles(UITweenValues::Lerp(from, to, factor));
}

} // namespace Game
