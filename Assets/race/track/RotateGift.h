// Assets/race/track/RotateGift.h
#pragma once
// Spins its object about y, in its own space or the world's.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct RotateGift : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Transform thisObj;
    float rotSpeed;
    bool useUpAxis;

    void Construct() { rotSpeed = 1.0f; }
    void Start();
    void Update();
};

} // namespace Game
