// Assets/ui/TweenScale.cpp
#include "Assets/ui/TweenScale.h"

#include "Assets/ui/UITweenValues.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

// Overwrites the whole local scale with the blended size at each call, whatever was set there in
// between.
void TweenScale::OnUpdate(float factor, bool) {
    OrvexEngine::ScriptBehaviour(this).transform().localScale(UITweenValues::Lerp(from, to, factor));
}

} // namespace Game
