// Assets/race/car/CarBaseLogicCrash.cpp
// The car's crash test, the no-ground time-out, the reset at its respawn marker, the markers and
// the count of other cars touching it. A car without a controller still resets: only the
// controller's own steps are skipped.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/WaitForSeconds.h"

namespace Game {
namespace {

// Tipped more than 50 degrees from upright (Euler X 270) about the crash axis.
constexpr float kCrashBandLow = 220.0f;
constexpr float kCrashBandHigh = 320.0f;

} // namespace

// Gives true only on the call that finds the crash: setting crashed makes further calls return
// false until it is cleared. Callers that test it again in the same step therefore get false the
// second time.
bool CarBaseLogic::HasCrashed() {
    if (carGrounded || crashed || isResetting || !ready || OrvexEngine::Time::time() <= noCrashTime)
        return false;
    // Upright reads 270, so a tilt of 300 is still driveable while 200 or 330 counts as a crash.
    // Reaching this test already means the car is off the ground and past noCrashTime.
    const float tilt = carTrans.eulerAngles().x;
    if (tilt >= kCrashBandLow && tilt <= kCrashBandHigh)
        return false;
    crashed = true;
    Game::StartCoroutine<&CarBaseLogic::Crash>(*this);
    return true;
}

Orvex::ManagedCoroutine CarBaseLogic::Crash() {
    if (carControllerLogic != nullptr)
        CarControllerLogic::SetEnabled(*carControllerLogic, false);
    co_yield OrvexEngine::WaitForSeconds(0.1f);
    Game::StartCoroutine<&CarBaseLogic::ResetCar>(*this);
    // The pointer is tested again because the controller may have gone during the wait.
    if (carControllerLogic != nullptr)
        CarControllerLogic::SetEnabled(*carControllerLogic, true);
    crashed = false;
}

// No angle is measured here. DetectGround and ResetCar keep pushing noGroundTime ahead, so it is
// only passed after maximumRollTime without ground contact.
void CarBaseLogic::CheckForRoll() {
    if (OrvexEngine::Time::time() > noGroundTime && ready) {
        Game::StartCoroutine<&CarBaseLogic::ResetCar>(*this);
        crashed = false;
    }
}

Orvex::ManagedCoroutine CarBaseLogic::ResetCar() {
    // Both Crash and CheckForRoll can start this coroutine; whichever comes second ends here and
    // leaves the running reset alone.
    if (isResetting)
        co_return;
    isResetting = true;
    if (carControllerLogic != nullptr) {
        carControllerLogic->UI_controls_Nitro_down = false;
        carControllerLogic->NitroKeydown = false;
    }
    if (respawnPoint) {
        carTrans.position(respawnPoint.position() + OrvexEngine::Vector3{0, 1, 0});
        if (rigidBody)
            rigidBody.velocity(OrvexEngine::Vector3{0, 0, 0});
        carTrans.rotation(respawnPoint.rotation());
    }
    const float now = OrvexEngine::Time::time();
    // Both limits restart from now, or the old ones, already passed, could trigger another reset
    // straight away. At time 50 with a maximumRollTime of 5, the next time-out is 55.
    noGroundTime = now + maximumRollTime;
    noCrashTime = now + maximumCrashTime;
    if (carControllerLogic != nullptr)
        CarControllerLogic::CallRespawned(*carControllerLogic);
    // isResetting stays true across this yield, which holds off crash detection, the roll check
    // and the drive forces until the coroutine resumes.
    co_yield nullptr;
    isResetting = false;
}

void CarBaseLogic::SetInitRespawnPoint(OrvexEngine::Transform newPoint) {
    if (!newPoint || !respawnPoint)
        return;
    // The pose is copied into the car's existing marker, so later movement of newPoint does not
    // move the respawn place.
    respawnPoint.position(newPoint.position());
    respawnPoint.rotation(newPoint.rotation());
    if (carControllerLogic != nullptr)
        CarControllerLogic::CallSetRespawnNavPoint(*carControllerLogic);
}

void CarBaseLogic::SetRespawnPoint(OrvexEngine::Transform newPoint) {
    if (!newPoint || !respawnPoint || (carObj && carObj.CompareTag("GhostCar")))
        return;
    respawnPoint.position(newPoint.position());
    respawnPoint.rotation(newPoint.rotation());
    const RaceData* race = m_State.IsMade() ? State().raceData.get() : nullptr;
    // The half turn must follow the rotation copy above, which would otherwise overwrite it.
    if (race != nullptr && race->isReverseTrack)
        respawnPoint.Rotate(OrvexEngine::Vector3{0, 0, 180.0f});
    if (carControllerLogic != nullptr)
        CarControllerLogic::CallSetRespawnNavPoint(*carControllerLogic);
}

// UpdateGrip cuts the grip while this count is above zero, so enter and exit must filter on the
// same tag to stay balanced.
void CarBaseLogic::OnCollisionEnter(OrvexEngine::Collision other) {
    if (other.gameObject() && other.gameObject().CompareTag("Car"))
        ++cntCrash;
}

void CarBaseLogic::OnCollisionExit(OrvexEngine::Collision other) {
    if (other.gameObject() && other.gameObject().CompareTag("Car"))
        --cntCrash;
}

} // namespace Game
