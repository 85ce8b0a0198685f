// Assets/race/track/ReplayHandler.h
#pragma once
// A replay camera rig: once active, its tracker collider follows the tracked car through the
// rig's trigger zones, and each zone the tracker enters gives the main camera the pose and field of
// view of that zone's camera. The scene's own events drive it; nothing in the race calls it.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct ReplayHandler : Orvex::ScriptBehaviourLayout {
    bool thisIsActive;
    ArrayOf<OrvexEngine::Camera>* replayCamera;
    // Parallel to replayCamera.
    ArrayOf<OrvexEngine::Collider>* replayCameraTrigger;
    OrvexEngine::Collider replayTracker;
    OrvexEngine::Transform targetCar;
    OrvexEngine::Camera mainCamera;

    void Awake();
    void FixedUpdate();
    void activate();
    void deactivate();
    void trackThisCar(OrvexEngine::Transform t);
    void trackerHitTrigger(OrvexEngine::Collider c);
};

} // namespace Game
