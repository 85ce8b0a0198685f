// Assets/startup/TweenRotation360.cpp
#include "Assets/startup/TweenRotation360.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector3.h"

namespace Game {

// Writes the interpolated vector straight to the local Euler angles, so no quaternion step picks
// the shorter way round; the finished flag is ignored because the pose depends on factor alone.
void TweenRotation360::OnUpdate(float factor, bool) {
    OrvexEngine::ScriptBehaviour(this).transform().localEulerAngles(OrvexEngine::Vector3::Slerp(from, to, factor));
}

ORVEX_SCRIPT_CLASS(TweenRotation360) {
    DefineScriptClass<Self, TweenRotation>(image, nameSpace, "TweenRotation360")
        ORVEX_METHOD(OnUpdate);
}

} // namespace Game
