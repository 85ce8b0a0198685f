// Assets/race/drivers/WallChecker.h
#pragma once
// The computer driver's wall sensor on every car: five rays ahead against the walls and the
// obstacles each physics step, and each frame a steer of 45 degrees away from what they hit,
// which fades at 300 degrees a second. Only a car whose driver has set it up looks.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct CarControllerAI;

struct WallChecker : Orvex::ScriptBehaviourLayout {
    CarControllerAI* refCarControllerAI;
    OrvexEngine::Transform thisCarTrans;
    bool left;
    bool left2;
    bool right;
    bool right2;
    bool forward;
    int32_t wallLayerMask;
    int32_t obstacleMask;

    static constexpr float kSwerve = 45.0f;
    static constexpr float kSwerveDecay = 300.0f;

    void Construct();
    void Init(CarControllerAI* aiController);
    void Start() {}
    void FixedUpdate();
    void Update() { CheckWall(); }
    void CheckWall();
    void UpdateSteering(float value);
    // The steer the five flags ask for: +45, -45 or 0 for none.
    static float SteerFor(bool left, bool left2, bool right, bool right2, bool forward);
};

} // namespace Game
