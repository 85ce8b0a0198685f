// Assets/startup/WaveMotion.h
#pragma once
// A scenery object that sways about where it started: sideways and in depth on one sine, up and
// down a quarter cycle later, with optional turning on the same waves.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct WaveMotion : Orvex::ScriptBehaviourLayout {
    float xRange;
    float yRange;
    float zRange;
    float xRotRange;
    float yRotRange;
    float zRotRange;
    // Cycles per second.
    float speed;
    float timingOffset;
    float initialPosX;
    float initialPosY;
    float initialPosZ;
    float initialRotX;
    float initialRotY;
    float initialRotZ;
    float amount_lateral;
    float amount_vertical;
    float timer;

    void Construct();
    void Awake();
    void Update();
};

} // namespace Game
