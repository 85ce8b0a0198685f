/*
 * Watches each car inside the trigger with its own coroutine and asks the driver to steer away
 * when this car is closing in. OnTriggerEnter starts WatchCar, which measures both cars and waits
 * on ProcessCar, and CheckCar sets the swerve. OnTriggerExit ends a watch by removing the
 * collider's id from targetIDs, the list that all watchers share. Init has to supply the driver
 * first, or ProcessCar ends without a check.
 */
#include "Assets/race/drivers/CarAICollisionHandler.h"

#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/drivers/AITriggerRules.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/ui/UIList.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

using OrvexEngine::Vector3;

constexpr float kMinSwerve = 20.0f;
constexpr float kMaxSwerve = 90.0f;
constexpr float kMinSwerveSpeed = 5.0f;
constexpr float kFasterBy = 1.2f;
constexpr float kAvoidanceDecay = 300.0f;

float TopSpeedOf(OrvexEngine::Transform car) {
    const CarBaseLogic* logic = car.GetComponent<CarBaseLogic>();
    return logic != nullptr ? logic->carMaxSpeedP3 : 0.0f;
}

} // namespace

void CarAICollisionHandler::Start() {
    steeringModStartAngle = 0.0f;
    steeringModStopAngle = 110.0f;
    steeringModifierScale = 40.0f;
}

void CarAICollisionHandler::OnTriggerEnter(OrvexEngine::Collider other) {
    Game::StartCoroutine<&CarAICollisionHandler::WatchCar>(*this, other);
}

Orvex::ManagedCoroutine CarAICollisionHandler::WatchCar(OrvexEngine::Collider other) {
    // Counted before the early exits because OnTriggerExit lowers the count for every collider,
    // including ghosts and objects without a body.
    ++cntCollider;
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform otherCar = other.transform().parent();
    const OrvexEngine::Transform myCar = self.transform().parent();
    if (!otherCar || !myCar)
        co_return;
    const OrvexEngine::Rigidbody otherBody = otherCar.GetComponent<OrvexEngine::Rigidbody>();
    const OrvexEngine::Rigidbody myBody = myCar.GetComponent<OrvexEngine::Rigidbody>();
    if (!otherBody || !myBody || otherCar.CompareTag("GhostCar"))
        co_return;
    const int32_t id = other.GetInstanceID();
    UIList::Add(targetIDs, id);
    inTrigger = true;
    while (inTrigger) {
        // OnTriggerExit removes the id, and this watcher ends on its next pass while those of
        // other cars carry on.
        if (!AITriggerRules::Holds(targetIDs, id)) {
            debug_distance = 0.0f;
            co_return;
        }
        targetSpeed = otherBody.velocity().magnitude();
        mySpeed = myBody.velocity().magnitude();
        targetMaxSpeed = TopSpeedOf(otherCar);
        myMaxSpeed = TopSpeedOf(myCar);
        debug_targetName = otherCar.gameObject().name();
        const Vector3 to = otherCar.position();
        const Vector3 from = myCar.position();
        const Vector3 distVec{to.x - from.x, to.y - from.y, to.z - from.z};
        co_yield WaitForCoroutine(self, ProcessCar(this, distVec, distVec.magnitude()));
    }
}

Orvex::ManagedCoroutine CarAICollisionHandler::ProcessCar(CarAICollisionHandler* carHandler, Vector3 distVec,
                                                          float distance) {
    if (carHandler == nullptr || refCarControllerAI == nullptr)
        co_return;
    // The wait follows only a check within the angle limits; otherwise this coroutine ends at once
    // and WatchCar measures again.
    if (CheckCar(distVec, distance))
        co_yield OrvexEngine::WaitForSeconds(kCheckInterval);
}

float CarAICollisionHandler::SwerveFor(float angle, float speed) {
    // At 10 degrees and speed 20 this gives 80 - 30 = 50; at speed 45 the 12.5 left is raised to
    // the minimum of 20.
    return std::clamp(std::fabs(90.0f - angle) - 1.5f * speed, kMinSwerve, kMaxSwerve);
}

bool CarAICollisionHandler::CheckCar(Vector3 distVec, float distance) {
    const OrvexEngine::Transform myCar = OrvexEngine::ScriptBehaviour(this).transform().parent();
    const Vector3 heading = myCar ? myCar.right() : Vector3{1, 0, 0};
    angle = Vector3::Angle(heading, distVec);
    float side = 1.0f;
    // The angle alone does not tell left from right, so the sign of the cross product's y picks
    // the direction of the swerve.
    if (Vector3::Cross(distVec, heading).y < 0.0f) {
        side = -1.0f;
        preAngle = angle;
    }
    if (std::fabs(angle) < steeringModStartAngle || std::fabs(angle) >= steeringModStopAngle) {
        debug_distance = 0.0f;
        return false;
    }
    steeringMod = SwerveFor(angle, mySpeed);
    // Own speed 30 against 20 passes, since 1.2 * 20 = 24; against 28 it fails, as 33.6 would be
    // needed. Below 5 the car never swerves.
    if (mySpeed >= kMinSwerveSpeed && mySpeed >= kFasterBy * targetSpeed) {
        refCarControllerAI->SetSteeringModifier(steeringMod * side, kAvoidanceDecay);
        debug_distance = distance;
    } else {
        debug_distance = 0.0f;
    }
    return true;
}

void CarAICollisionHandler::OnTriggerExit(OrvexEngine::Collider other) {
    --cntCollider;
    const int32_t id = other.GetInstanceID();
    for (int32_t at = 0; at < UIList::Count(targetIDs); ++at) {
        if (UIList::At(targetIDs, at) == id) {
            UIList::RemoveAt(targetIDs, at);
            break;
        }
    }
    // Only when the last collider has left are the remaining coroutines stopped; doing it earlier
    // would end the watch on cars still inside.
    if (cntCollider == 0) {
        inTrigger = false;
        debug_targetName = Orvex::ManagedStringFromUTF8("");
        OrvexEngine::ScriptBehaviour(this).StopAllCoroutines();
    }
}

} // namespace Game
