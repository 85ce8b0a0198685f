// Assets/startup/OrthographyCamSetting.h
#pragma once
// Sizes the orthographic camera on its object to one world unit per screen pixel, then goes.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct OrthographyCamSetting : Orvex::ScriptBehaviourLayout {
    void Awake();
};

} // namespace Game
