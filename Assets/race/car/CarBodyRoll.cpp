// Assets/race/car/CarBodyRoll.cpp
#include "Assets/race/car/CarBodyRoll.h"

#include "Assets/startup/Utils.h"
#include "OrvexEngine/Api/GameObject.h"

#include <algorithm>

namespace Game {
namespace {

// The clamp keeps a step from overshooting its target.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void CarBodyRoll::Construct() {
    maxCarRoll = 35.0f;
    maxCarRock = 10.0f;
    carRollSpeed = 0.1f;
    carRockSpeed = 0.2f;
    driftSpeedModifier = -0.033f;
    rockSpeedModifier = -15.0f;
    rideHeight = 0.1f;
    upgradedRideHeight = 0.1f;
}

// Without a child named CarBody the resting position is never read, and Update does nothing.
void CarBodyRoll::Start() {
    const OrvexEngine::Transform car = OrvexEngine::ScriptBehaviour(this).transform();
    thisCarRigidBody = car.gameObject().GetComponent<OrvexEngine::Rigidbody>();
    thisCarBodyTrans = car.Find("CarBody");
    thisCarBodyRoll = 0.0f;
    thisCarBodyRock = 0.0f;
    thisCarPrevSpeed = 0.0f;
    if (!thisCarBodyTrans)
        return;
    OrvexEngine::Vector3 rest = thisCarBodyTrans.localPosition();
    // Only x and y of the rest position are kept, because Update writes the ride height into z.
    rest.z = 0.0f;
    thisCarBodyTrans.localPosition(rest);
    defaultPosX = rest.x;
    defaultPosY = rest.y;
}

void CarBodyRoll::Update() {
    if (!thisCarRigidBody || !thisCarBodyTrans)
        return;
    const OrvexEngine::Vector3 v = thisCarRigidBody.velocity();
    // Roll and rock must come before thisCarPrevSpeed is overwritten, as the rock is driven by the
    // difference from the last frame's speed.
    UpdateBodyRoll(v);
    UpdateBodyRock(v);
    thisCarPrevSpeed = v.magnitude();
    thisCarBodyTrans.localEulerAngles(OrvexEngine::Vector3{thisCarBodyRoll, thisCarBodyRock, 0.0f});
    thisCarBodyTrans.localPosition(OrvexEngine::Vector3{defaultPosX, defaultPosY, upgradedRideHeight});
}

void CarBodyRoll::UpdateBodyRoll(OrvexEngine::Vector3 carVelocity) {
    const OrvexEngine::Vector3 heading =
        thisCarBodyTrans ? thisCarBodyTrans.right() : OrvexEngine::ScriptBehaviour(this).transform().right();
    drift = Utils::GetSignedXZAngle(carVelocity, heading);
    // With balance 0, a drift of 20 degrees at speed 30 gives -0.033 * 20 * 30 = -19.8. A balance
    // of 2 doubles the divisor and halves that to -9.9.
    targetBodyRoll = std::clamp(driftSpeedModifier * drift * carVelocity.magnitude() / (balance * 0.5f + 1.0f),
                                -maxCarRoll, maxCarRoll);
    thisCarBodyRoll = Lerp(thisCarBodyRoll, targetBodyRoll, carRollSpeed);
}

void CarBodyRoll::UpdateBodyRock(OrvexEngine::Vector3 carVelocity) {
    const float change = carVelocity.magnitude() - thisCarPrevSpeed;
    // Speed changes add up while a tenth fades each frame. From rest with balance 0, gaining 1
    // gives -15 * 0.9 = -13.5, held at -10; a steady next frame gives -9.
    targetBodyRock =
        std::clamp((targetBodyRock + change * rockSpeedModifier / (balance + 1.0f)) * 0.9f, -maxCarRock, maxCarRock);
    thisCarBodyRock = Lerp(thisCarBodyRock, targetBodyRock, carRockSpeed);
}

void CarBodyRoll::SetProperties(float p_balance) {
    balance = p_balance;
    // More balance lowers the body: a ride height of 0.1 with balance 2 becomes 0.065, and it
    // never goes below 0.
    upgradedRideHeight = std::max(0.0f, rideHeight - 0.0175f * p_balance);
}

} // namespace Game
