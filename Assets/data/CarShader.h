// Assets/data/CarShader.h
#pragma once
// The race scene's car lighting and crash time, set on the scene's "CarShader" object; the spawner
// puts the two lighting values on every car's materials.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct CarShader : Orvex::ScriptBehaviourLayout {
    float _CustomAmbientLight;
    float _Shininess;
    float _MaximumCrashTime;

    // The constructor: what a scene that sets nothing gives.
    void Construct() {
        _CustomAmbientLight = 0.0f;
        _Shininess = 0.0f;
        _MaximumCrashTime = 2.5f;
    }
    void Start() {}
    void Update() {}
};

} // namespace Game
