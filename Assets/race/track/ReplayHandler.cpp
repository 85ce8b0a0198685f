/*
 * The trigger array and the camera array are matched by index, so both loops stop at the shorter
 * length and a surplus entry in either is ignored. Awake switches the paired cameras off, and
 * trackerHitTrigger then uses them only as sources of position, rotation and field of view.
 */
#include "Assets/race/track/ReplayHandler.h"

#include "Platform/ManagedRuntime/ManagedArray.h"

#include <algorithm>

namespace Game {
namespace {

template <typename T>
int32_t LengthOf(ArrayOf<T>* array) {
    // A null array counts as empty, so the loops and the length test in activate need no null
    // check of their own.
    return array != nullptr ? Orvex::ManagedArrayGetLength(array) : 0;
}

} // namespace

void ReplayHandler::Awake() {
    const int32_t rigs = std::min(LengthOf(replayCameraTrigger), LengthOf(replayCamera));
    for (int32_t i = 0; i < rigs; ++i) {
        if (const OrvexEngine::Camera camera = replayCamera->begin()[i])
            camera.enabled(false);
    }
}

void ReplayHandler::FixedUpdate() {
    if (thisIsActive && targetCar && replayTracker)
        replayTracker.transform().position(targetCar.position());
}

void ReplayHandler::activate() {
    thisIsActive = true;
    if (mainCamera)
        mainCamera.enabled(false);
    // The length test comes first because begin() of an empty array has no element to read.
    if (LengthOf(replayCamera) > 0 && *replayCamera->begin())
        replayCamera->begin()->enabled(true);
}

void ReplayHandler::deactivate() {
    thisIsActive = false;
}

void ReplayHandler::trackThisCar(OrvexEngine::Transform t) {
    targetCar = t;
}

void ReplayHandler::trackerHitTrigger(OrvexEngine::Collider c) {
    const int32_t rigs = std::min(LengthOf(replayCameraTrigger), LengthOf(replayCamera));
    for (int32_t i = 0; i < rigs; ++i) {
        const OrvexEngine::Camera camera = replayCamera->begin()[i];
        // The loop does not stop at a match, so if one collider fills several slots, the last one
        // with a camera decides the view.
        if (replayCameraTrigger->begin()[i] != c || !camera || !mainCamera)
            continue;
        const OrvexEngine::Transform pose = camera.transform();
        mainCamera.transform().position(pose.position());
        mainCamera.transform().rotation(pose.rotation());
        mainCamera.fieldOfView(camera.fieldOfView());
    }
}

} // namespace Game
