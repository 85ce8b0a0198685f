// Assets/race/track/Rotation.h
#pragma once
// Turns its object steadily about an axis, in local Euler angles from where it started.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct Rotation : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Vector3 axis;
    float speed;
    OrvexEngine::Transform _objTF;
    OrvexEngine::Vector3 _startRot;
    OrvexEngine::Vector3 _rot;

    void Construct();
    void Start();
    void Update();
};

} // namespace Game
