// Assets/race/car/CarBaseLogicDrive.cpp
// The car's fixed step: drive and turning-load forces, grip by speed band and terrain, the direct
// yaw, the wheels, the ground ray, terrain zones, slow-down and auto-accelerator zones, and the
// relay of its lap counter's progress.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/race/car/ArraySlot.h"

#include "Assets/data/RaceCarData.h"
#include "Assets/race/car/CarAudio.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "Assets/race/control/CarRaceAnswers.h"
#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>
#include <cmath>

namespace Game {
namespace {

// Accepts the text only if the number uses all of it: "12" passes, while "12a", an empty text or a
// value too large for 32 bits is refused.
bool ParseInt(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

} // namespace

void CarBaseLogic::Update() {
    if (ready)
        UpdateParticleEffects();
    updateEngineSound();
    if (!isResetting)
        CheckForRoll();
    UpdateShadow();
    DetectGround();
}

// Speed is measured first because the slow-down test, grip, drive force and wheel spin below all
// read it. Before the car is ready HasCrashed gives false, so steering and wheels still update
// while the drive forces are skipped.
void CarBaseLogic::FixedUpdate() {
    carCurrentSpeed = rigidBody ? rigidBody.velocity().magnitude() : 0.0f;
    // A slow-down zone sets the limit once; the braking ends here, on the first step at or below
    // it.
    if (isSlowDown && carCurrentSpeed <= slowDownSpeed)
        isSlowDown = false;
    if (ready && !HasCrashed()) {
        UpdateControls();
        UpdateAutoAccelrator();
        AdjustNitroConsumption();
    }
    if (!HasCrashed())
        UpdateCarTrans();
    if (isLocalPlayer && !CarRaceAnswers::raceFinished())
        CarRaceAnswers::SetSpeed(carCurrentSpeed);
}

void CarBaseLogic::UpdateControls() {
    // A car whose controller is gone has nothing to read.
    if (carControllerLogic == nullptr || !rigidBody)
        return;
    UpdateGrip();
    // Local Z is the car's up axis (DetectGround casts along its negative), so this presses the
    // car down in a turn. At speed 50 with full steering the force is -10. It uses the steering
    // stored by the previous step, since the new value is read further down.
    if (!isResetting && carGrounded)
        rigidBody.AddRelativeForce(OrvexEngine::Vector3{0, 0, -0.2f * carCurrentSpeed * std::fabs(control_Steering)});
    isSkidding = carGrounded && !isResetting && carBodyRoll != nullptr && std::fabs(carBodyRoll->drift) > 15.0f &&
                 carCurrentSpeed > 1.0f;
    updateSkidSound();
    nitroPossible = carGrounded && !isResetting && nitroVol > 0.0f;
    control_Steering = carControllerLogic->outputSteering;
    float throttle = carControllerLogic->outputAccelerator;
    // Active nitro replaces the player's throttle with full throttle, so the car drives even with
    // no accelerator input.
    if (UpdateNitro())
        throttle = 1.0f;
    if (isLocalPlayer)
        CarRaceAnswers::SetNitro(nitroVol);
    // No drive force is added in the air, during a reset, at or above carMaxSpeedP3, or with a
    // throttle of -0.5 or less. Top speed is held by withholding force, not by cutting the
    // velocity.
    if (!(throttle > -0.5f && carCurrentSpeed < carMaxSpeedP3 && carGrounded && !isResetting))
        return;
    // The flag costs the car one step of drive and clears itself, so it must be set again to hold
    // the car back longer.
    if (speedOverMax) {
        speedOverMax = false;
        return;
    }
    float drive = GetPartAcceleration();
    // Only a brake output of exactly 1 counts. With auto-drive on, the second controller can brake
    // as well.
    const bool braking = carControllerLogic->outputBreak == 1.0f ||
                         (GameManager::isAutoDrive && sub_carControllerLogic != nullptr &&
                          sub_carControllerLogic->outputBreak == 1.0f);
    if (braking)
        drive = -brakePower;
    // The brake only coasts: a negative drive is clamped to nothing; the slow-down zones push back.
    if (drive < 0.0f)
        drive = 0.0f;
    else if (isSlowDown)
        drive = -brakePower;
    // The force acts along local X, the car's driving axis. A drive of 20 with a mass multiplier
    // of 2 and half throttle gives 20.
    if (carMassMultiplier != 0.0f)
        rigidBody.AddRelativeForce(OrvexEngine::Vector3{drive * carMassMultiplier * throttle, 0, 0});
}

// The push lasts until accelRemainTime runs out, one fixed step at a time. AddForce takes a world
// direction, so the car is pushed the zone's way whichever way it faces, and normalizing leaves
// the strength to accel alone.
void CarBaseLogic::UpdateAutoAccelrator() {
    if (!(accelRemainTime > 0.0f && accel > 0.0f) || !rigidBody)
        return;
    accelRemainTime -= OrvexEngine::Time::fixedDeltaTime();
    rigidBody.AddForce(direction.normalized() * (accel * carMassMultiplier));
}

// Contact with another car comes first and overrides the speed bands. Otherwise the grip follows
// speed: carGripP1 up to carMaxSpeedP1, carGripP2 up to carMaxSpeedP2, and carGripP3 above that.
void CarBaseLogic::UpdateGrip() {
    float grip = carGripP3;
    if (cntCrash > 0)
        grip = isLocalPlayer ? 0.5f : 0.1f;
    else if (carCurrentSpeed <= carMaxSpeedP1)
        grip = carGripP1;
    else if (carCurrentSpeed <= carMaxSpeedP2)
        grip = carGripP2;
    // Compared before the steer scaling: a computer car sets its friction every step.
    if (grip == carGrip)
        return;
    const RaceCarData* car = CarData();
    // A steer of 450 is neutral: 900 doubles the grip and 225 halves it. Car id 0 keeps the
    // unscaled band value.
    if (carId >= 1 && car != nullptr)
        grip = grip * car->steer / 450.0f;
    carGrip = grip;
    const OrvexEngine::PhysicMaterial material = Material();
    if (car == nullptr || !material)
        return;
    const auto terrain = static_cast<TerrainType>(currentTerrainType);
    const bool rain = RainOn();
    // Terrain that is neither asphalt nor a penalty type leaves the material's friction as it was.
    if (terrain == TerrainType::Asphalt)
        material.dynamicFriction(rain ? grip * car->penaltyRainOnGrip : grip);
    else if (IsPenaltyTerrain(terrain))
        material.dynamicFriction(rain ? grip * car->penaltyRainOffGrip : grip * car->penaltyGrip);
}

void CarBaseLogic::UpdateCarTrans() {
    if (carControllerLogic == nullptr)
        return;
    control_Steering = carControllerLogic->outputSteering;
    TurnWheels(control_Steering);
    const float step = OrvexEngine::Time::deltaTime();
    // The remainder keeps the angle under a full turn, so it doesn't grow and lose float precision
    // over a long race. At speed 20 a step of 0.02 adds 40 degrees.
    wheelRotation = std::fmod(wheelRotation + step * carCurrentSpeed * 100.0f, 360.0f);
    SpinWheels();
    // The step is scaled to sixtieths of a second, so carSteerSpeed means degrees per 1/60 s at
    // full steering. A step of 0.02 gives a factor of 1.2, and the turn rate doesn't depend on the
    // step length.
    float yaw = carSteerSpeed * control_Steering * (step * 60.0f);
    // In the air a tenth of the steering remains.
    if (!carGrounded)
        yaw *= 0.1f;
    const OrvexEngine::Vector3 angles = carTrans.localEulerAngles();
    carTrans.localEulerAngles(OrvexEngine::Vector3{angles.x, angles.y + yaw, angles.z});
}

// Steering sets the pivot's Z angle outright, so dir 1 gives frontTyresMaxSteer degrees and 0
// straightens the wheel. SpinWheels writes Y on the tyres and leaves their Z alone.
void CarBaseLogic::TurnWheels(float dir) {
    for (size_t pivot = 0; pivot < Length(carSteeringPivot); ++pivot) {
        if (const OrvexEngine::Transform wheel = carSteeringPivot->begin()[pivot]) {
            const OrvexEngine::Vector3 angles = wheel.localEulerAngles();
            wheel.localEulerAngles(OrvexEngine::Vector3{angles.x, angles.y, dir * frontTyresMaxSteer});
        }
    }
}

void CarBaseLogic::SpinWheels() {
    for (size_t tyre = 0; tyre < Length(carTyres); ++tyre) {
        if (const OrvexEngine::Transform wheel = carTyres->begin()[tyre]) {
            const OrvexEngine::Vector3 angles = wheel.localEulerAngles();
            wheel.localEulerAngles(OrvexEngine::Vector3{angles.x, wheelRotation, angles.z});
        }
    }
}

// Casts on every fourth call; the three between only count. carGrounded can therefore be a few
// frames old when the fixed step reads it.
void CarBaseLogic::DetectGround() {
    if (detectGroundFrequency < 3) {
        ++detectGroundFrequency;
        return;
    }
    detectGroundFrequency = 0;
    const OrvexEngine::Transform origin = Slot(carTyres, 0);
    if (!origin || !carTrans)
        return;
    // The ray leaves the first tyre along the car's own down axis, not the world's. A car on its
    // roof casts upwards and normally finds no ground, which is what lets HasCrashed and
    // CheckForRoll act.
    carGrounded = OrvexEngine::Physics::Raycast(origin.position(), -carTrans.forward(), kMaxRayCastDistance,
                                                groundLayerMask);
    if (carGrounded) {
        const float now = OrvexEngine::Time::time();
        // Each ground hit pushes both limits ahead, so they count time since the last contact.
        noGroundTime = now + maximumRollTime;
        noCrashTime = now + maximumCrashTime;
    }
}

// isBase also records the terrain as the one RevertTerrainType returns to. emitOnly changes dust
// and skid sound but marks the car as outside the penalty area, which spares it the speed penalty.
void CarBaseLogic::SetTerrainType(int32_t terrainType, bool isBase, bool emitOnly, bool unPaved) {
    if (!OrvexEngine::ScriptBehaviour(this).enabled())
        return;
    if (isBase)
        baseTerrainType = terrainType;
    inTerrainPenaltyArea = !emitOnly;
    currentTerrainType = terrainType;
    dustEmitter = Slot(particleEmitterHolder, terrainType);
    dustEmitterTransform = dustEmitter ? dustEmitter.transform() : OrvexEngine::Transform();
    if (const OrvexEngine::AudioSource skid = SourceOf(carAudio_Skidding))
        skid.clip(OrvexEngine::AudioClip(Slot(terrainSkidSound, terrainType)));
    if (ready)
        AdjustTerrainPenalty(unPaved);
}

void CarBaseLogic::RevertTerrainType() {
    if (!OrvexEngine::ScriptBehaviour(this).enabled())
        return;
    currentTerrainType = baseTerrainType;
    dustEmitter = Slot(particleEmitterHolder, currentTerrainType);
    dustEmitterTransform = dustEmitter ? dustEmitter.transform() : OrvexEngine::Transform();
    inTerrainPenaltyArea = true;
    AdjustTerrainPenalty(false);
}

void CarBaseLogic::AdjustTerrainPenalty(bool unPaved) {
    const RaceCarData* car = CarData();
    if (car == nullptr)
        return;
    // Must run before the friction is set, since the lines below work from carGrip.
    GetPartGrip();
    const OrvexEngine::PhysicMaterial material = Material();
    const auto terrain = static_cast<TerrainType>(currentTerrainType);
    const bool rain = RainOn();
    if (terrain == TerrainType::Asphalt) {
        if (material) {
            // Computed from carGrip rather than from the material's present friction, so repeated
            // calls on asphalt give the same result instead of compounding.
            material.dynamicFriction(rain ? carGrip * car->penaltyRainOnGrip : carGrip);
            material.dynamicFriction2(car->dynamicFriction2);
        }
        if (isLocalPlayer) {
            // Back on asphalt the local player regains the full top speed that PenaltySpeed3 had
            // lowered.
            carMaxSpeedP3 = driverSpeed3 + car->speedP3;
            CarRaceAnswers::SetSpeed3(carMaxSpeedP3);
        }
    } else if (IsPenaltyTerrain(terrain)) {
        if (material && rain) {
            material.dynamicFriction(carGrip * car->penaltyRainOffGrip);
            material.dynamicFriction2(car->penaltyRainOffDynamicFriction * car->dynamicFriction2);
        } else if (material && inTerrainPenaltyArea) {
            material.dynamicFriction(carGrip * car->penaltyGrip);
            material.dynamicFriction2(car->penaltyDynamicFriction * car->dynamicFriction2);
        }
        if (inTerrainPenaltyArea)
            PenaltySpeed3();
        if (material && unPaved) {
            material.dynamicFriction(material.dynamicFriction() * car->edgeRoadGrip);
            material.dynamicFriction2(material.dynamicFriction2() * car->edgeRoadDynamicFriction2);
        }
    }
}

void CarBaseLogic::PenaltySpeed3() {
    const RaceCarData* car = CarData();
    if (!isLocalPlayer || car == nullptr)
        return;
    // Only the car's share is reduced; the driver's bonus stays whole. With driverSpeed3 5,
    // speedP3 100 and a penalty of 0.3 the limit becomes 75.
    carMaxSpeedP3 = driverSpeed3 + car->speedP3 * (1.0f - car->penaltyOffroadSpeed3);
    CarRaceAnswers::SetSpeed3(carMaxSpeedP3);
}

// A car already at or under the limit is left alone. Otherwise UpdateControls pushes back until
// FixedUpdate sees the limit reached.
void CarBaseLogic::SlowDownSpeed(float limit) {
    if (carCurrentSpeed <= limit)
        return;
    slowDownSpeed = limit;
    isSlowDown = true;
}

// A new zone replaces the running push outright; remaining times don't add up.
void CarBaseLogic::SetAutoAccelerator(float a, float art, OrvexEngine::Vector3 r) {
    accel = a;
    accelRemainTime = art;
    direction = r;
}

void CarBaseLogic::RaceFinish() {
    if (!m_State.IsMade() || State().raceData == nullptr)
        return;
    raceFinished = true;
    ready = true;
    // The nitro sources stop, and the empty tank's is forgotten.
    for (const OrvexEngine::Component source : {asNitroFire, asNitroEmpty})
        if (const OrvexEngine::AudioSource sound = SourceOf(source))
            sound.Stop();
    asNitroEmpty = OrvexEngine::Component();
}

// Wants exactly one semicolon: "3;120" gives car 3 and 120 marks, while "3" and "3;120;1" are
// refused. carNo may already be written when the second number fails, so the outputs count only on
// true.
bool CarBaseLogic::ParseRaceProgress(std::string_view data, int32_t& carNo, int32_t& totalMarks) {
    const size_t split = data.find(';');
    if (split == std::string_view::npos || data.find(';', split + 1) != std::string_view::npos)
        return false;
    return ParseInt(data.substr(0, split), carNo) && ParseInt(data.substr(split + 1), totalMarks);
}

void CarBaseLogic::SetCarRaceProgress(Orvex::ManagedString* data) {
    int32_t carNo = 0;
    int32_t totalMarks = 0;
    if (data != nullptr && ParseRaceProgress(Orvex::ManagedStringToUTF8(data), carNo, totalMarks))
        CarRaceAnswers::SetCarRaceProgress(carNo, totalMarks);
}

} // namespace Game
