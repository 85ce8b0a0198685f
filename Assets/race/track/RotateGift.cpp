/*
 * Start must cache the transform before Update turns it by rotSpeed degrees a second, scaled by
 * frame time.
 */
#include "Assets/race/track/RotateGift.h"

#include "OrvexEngine/Api/Time.h"

namespace Game {

void RotateGift::Start() {
    thisObj = OrvexEngine::ScriptBehaviour(this).transform();
}

void RotateGift::Update() {
    thisObj.Rotate(0.0f, rotSpeed * OrvexEngine::Time::deltaTime(), 0.0f,
                   useUpAxis ? OrvexEngine::Space::Self : OrvexEngine::Space::World);
}

} // namespace Game
