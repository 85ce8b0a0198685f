// Assets/data/UnitAlphaColorChange.h
#pragma once
// Tints a track object's transparent material with its colour when the race runs in the rain.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Game {

struct UnitAlphaColorChange : Orvex::ScriptBehaviourLayout {
    static constexpr const char* kTintedShader = "Custom/UnlitAlpha";

    Orvex::ColorLayout mainColor;

    // The constructor: what a scene that sets nothing gives.
    void Construct() { mainColor = {1.0f, 1.0f, 1.0f, 1.0f}; }
    void Start();
};

} // namespace Game
