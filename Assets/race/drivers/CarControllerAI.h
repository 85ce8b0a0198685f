// Assets/race/drivers/CarControllerAI.h
#pragma once
// The computer's driver: it follows its copy of one of the track's lines, steering every 0.02 s
// towards the point after the one it has reached, with the throttle open less a start modifier
// that fades, and with steering modifiers its wall sensor and collision trigger set; its nitro
// requests come from track-side volumes. It never brakes.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct GameUIHandler;

struct CarControllerAI : CarControllerLogic {
    ArrayOf<OrvexEngine::Vector3>* aiBiasedPath;
    ListOf<OrvexEngine::Vector3>* aiPoints;
    ListOf<bool>* aiPoints_nitro;
    ListOf<float>* aiPoints_speed;
    int32_t currentNavPoint;
    int32_t targetNavPoint;
    int32_t totalNavPoints;
    float stuckCounter;
    float currentSpeed;
    int32_t respawnNavPoint;
    float debug_distToCurrentSqr;
    float debug_distToNextSqr;
    int32_t uiConnection_NitroDown;
    int32_t uiConnection_LeftDown;
    int32_t uiConnection_RightDown;
    ArrayOf<float>* uiConnection_WheelAngle;
    float steeringLock;
    float steeringStep;
    float controlWheelAngle;
    float speedModifier;
    float maxSpeedModifier;
    float speedModifierTime;
    OrvexEngine::Vector3 carDesiredDir;
    float steeringAngleModifier;
    float maxSteeringAngleModifier;
    float steeringModifierTime;
    float kSmoothingConstant;
    float prevSteering;
    float _difficulty;
    bool endNitroFired;
    float updateControlInterval;
    GameUIHandler* guh;

    // Set once a race's driver finds no line, so that the race logs it once.
    static inline bool s_NoLineLogged = false;

    void Construct();
    void Start();
    void OnDestroy();
    Orvex::ManagedCoroutine UpdateControl();

    void SetSpeedModifier(float mod, float time);
    void SetSteeringModifier(float mod, float time);
    void FireStartAiNitro(float modifier);
    void AddNitroModifier(float modifier, float nitroChance);
    void ConsumeAllNitro();
    void SetRubberBanding(float) {}
    void SetRespawnNavPoint() { respawnNavPoint = currentNavPoint; }
    void Respawned() { currentNavPoint = respawnNavPoint; }
    int32_t FindNearestPath();

    // One decision and its steps.
    void Decide();
    void UpdateCurrentNavPoint(float speed);
    void UpdateTargetNavPoint(float speed);
    void UpdateSteering();
    void UpdateAccelerator();
    // The modifier moved towards 0 by the rate per second over the last frame.
    static float DecayModifier(float modifier, float maxModifier, float recipTime);

    // Of a ghost's driving, which the race does not call.
    void GhostStateToAIPoint();
    void UpdateNitro();
    void UpdateBreak(float speed);
    void UpdateScreenControlUI(float wheelAngle, float steeringTorque, float accel, bool fireNitro);

private:
    // The line of this car in this race: the fast or the slow one by direction, wrong way and car.
    void CopyChosenLine();
    OrvexEngine::Vector3 PathPoint(int32_t index);
};

} // namespace Game
