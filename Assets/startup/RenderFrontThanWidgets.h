// Assets/startup/RenderFrontThanWidgets.h
#pragma once
// 3D objects drawn in front of the widget kit's interface: the object's and its direct children's
// renderer materials get a render queue after the interface's.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct RenderFrontThanWidgets : Orvex::ScriptBehaviourLayout {
    int32_t _RenderQueue;

    void Construct() { _RenderQueue = 4000; }
    void Start();
};

} // namespace Game
