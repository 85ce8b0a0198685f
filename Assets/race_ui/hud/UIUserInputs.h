// Assets/race_ui/hud/UIUserInputs.h
#pragma once
// The race controls on "Hud/HUD_UI", in their least form: the countdown's two messages, which
// free the camera and then the controls; the controls' own issue builds the schemes in place.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct UIUserInputs : Orvex::ScriptBehaviourLayout {
    int32_t nitrosMax;
    bool cameraMoveSet;
    bool isReady;

    void Construct();
    void SetCameraMove();
    void SetReady();
};

} // namespace Game
