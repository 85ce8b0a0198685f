/*
 * Drives a computer car along its own copy of a waypoint line. Start picks the line, sets the pace
 * from carId and difficulty, links the wall and collision helpers and starts UpdateControl, which
 * calls Decide at each interval once the car is ready. Decide moves the path position on, fades
 * the modifiers, then writes outputSteering and outputAccelerator. Nitro is requested by writing
 * toConsumeAiNitro on carBaseLogic. Construct must come first, and AIManager's lines must be
 * filled before Start.
 */
#include "Assets/race/drivers/CarControllerAI.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/drivers/AIManager.h"
#include "Assets/race/drivers/CarAICollisionHandler.h"
#include "Assets/race/control/DriverRaceAnswers.h"
#include "Assets/race/drivers/WallChecker.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/Utils.h"
#include "Assets/ui/UIList.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Random.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <cfloat>
#include <memory>

namespace Game {
namespace {

using OrvexEngine::Vector3;

constexpr int32_t kWheelHistory = 10;
constexpr float kAIFullLockDegrees = 60.0f;
constexpr float kStandingSpeed = 0.4f;

// The root is left out because the distances are only compared with each other.
float SquaredDistance(Vector3 a, Vector3 b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

} // namespace

void CarControllerAI::Construct() {
    currentNavPoint = 1;
    targetNavPoint = 1;
    // UpdateScreenControlUI writes straight into this array, so it has to exist before the first
    // call.
    uiConnection_WheelAngle = reinterpret_cast<ArrayOf<float>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<float>(), kWheelHistory));
    speedModifierTime = 0.5f;
    steeringModifierTime = 0.5f;
    kSmoothingConstant = 0.7f;
    _difficulty = 0.5f;
    updateControlInterval = 0.02f;
}

// On a forward track cars take the fast line, on a reverse track the slow one; wrongWay swaps that
// for every car but 0. Positions are copied once, so waypoints moved later do not change the path,
// and a missing line gives an empty path.
void CarControllerAI::CopyChosenLine() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    const bool reverse = race != nullptr && race->isReverseTrack;
    const bool wrongWay = race != nullptr && race->wrongWay == 1;
    // A driver without carBaseLogic counts as car 0 here and in Start, but not in UpdateControl.
    const bool ownCar = carBaseLogic == nullptr || carBaseLogic->carId == 0;
    // Car 0 keeps the line of the direction; on a wrong-way race the others take the other one.
    const bool fast = reverse == (wrongWay && !ownCar);
    ArrayOf<OrvexEngine::Transform>* line = fast ? AIManager::fastWaypoints : AIManager::slowWaypoints;
    // Sized by the chosen line, which may be shorter than the fast line the manager counts.
    totalNavPoints = AIManager::LengthOf(line);
    aiBiasedPath = reinterpret_cast<ArrayOf<Vector3>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<Vector3>(), totalNavPoints));
    for (int32_t point = 0; point < totalNavPoints; ++point)
        aiBiasedPath->begin()[point] = line->begin()[point].position();
}

void CarControllerAI::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    carDesiredDir = Vector3{0, 0, 1};
    if (const OrvexEngine::GameObject hud = OrvexEngine::GameObject::Find("Hud/HUD_UI"))
        guh = hud.GetComponent<GameUIHandler>();
    steeringLock = 40.0f + 30.0f * OrvexEngine::Random::value();
    steeringStep = 1.0f;
    const int32_t k = carBaseLogic != nullptr ? carBaseLogic->carId : 0;
    const float d = _difficulty;
    if (k == 0) {
        _difficulty = 1.0f;
    } else if (k > 0) {
        const float kf = static_cast<float>(k);
        // Higher ids and lower difficulty start slower: car 2 at difficulty 0.5 gets -0.1 - 0.05 -
        // 0.05 = -0.2. The cap at 0 matters for a difficulty above 1, which could otherwise turn
        // the sum positive.
        speedModifier = std::min(0.0f, -0.05f * kf - 0.05f * kf * (1.0f - d) - 0.1f * (1.0f - d));
    }
    speedModifierTime = 0.2f * _difficulty + 0.05f;
    CopyChosenLine();
    if (WallChecker* walls = self.gameObject().GetComponent<WallChecker>())
        walls->Init(this);
    if (CarAICollisionHandler* cars = self.gameObject().GetComponentInChildren<CarAICollisionHandler>())
        cars->Init(this);
    // Stopping comes before starting, so that only one control loop runs and the new one is not
    // stopped with the old.
    self.StopAllCoroutines();
    Game::StartCoroutine<&CarControllerAI::UpdateControl>(*this);
}

void CarControllerAI::OnDestroy() {
    OrvexEngine::ScriptBehaviour(this).StopAllCoroutines();
}

Orvex::ManagedCoroutine CarControllerAI::UpdateControl() {
    const bool ownCar = carBaseLogic != nullptr && carBaseLogic->carId == 0;
    // In a Bluetooth race only car 0 under auto drive is decided here.
    if (GameManager::isPlayBlueToothRace && !(GameManager::isAutoDrive && ownCar))
        co_return;
    // Leaving here also protects PathPoint and UpdateCurrentNavPoint, which divide by
    // totalNavPoints.
    if (totalNavPoints <= 0) {
        if (!s_NoLineLogged)
            OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(
                "The track has no navigation points: the computer drivers make no decisions"));
        s_NoLineLogged = true;
        co_return;
    }
    for (;;) {
        // Readiness is tested on every pass, so the loop can start before the car is ready and
        // takes over when it is.
        if (carBaseLogic != nullptr && carBaseLogic->ready)
            Decide();
        co_yield OrvexEngine::WaitForSeconds(updateControlInterval);
    }
}

// The order matters: the speed feeds the path position and steering, and both modifiers fade
// before the outputs read them. The caller must have checked carBaseLogic.
void CarControllerAI::Decide() {
    currentSpeed = carBaseLogic->rigidBody ? carBaseLogic->rigidBody.velocity().magnitude() : 0.0f;
    UpdateTargetNavPoint(currentSpeed);
    speedModifier = DecayModifier(speedModifier, maxSpeedModifier, 200.0f * speedModifierTime);
    steeringAngleModifier = DecayModifier(steeringAngleModifier, maxSteeringAngleModifier, steeringModifierTime);
    UpdateSteering();
    UpdateAccelerator();
}

// Moves the modifier towards 0 without crossing it. With a rate of 300 and a frame of 0.02 s the
// step is 6, so 50 becomes 44 and 4 becomes 0. The third parameter is thus a rate: a larger value
// fades the modifier sooner.
float CarControllerAI::DecayModifier(float modifier, float, float recipTime) {
    const float step = recipTime * OrvexEngine::Time::deltaTime();
    if (modifier < -FLT_MIN)
        return std::min(modifier + step, 0.0f);
    if (modifier > FLT_MIN)
        return std::max(modifier - step, 0.0f);
    return modifier;
}

Vector3 CarControllerAI::PathPoint(int32_t index) {
    // A respawn may leave the reached point past a short line's end.
    return aiBiasedPath->begin()[((index % totalNavPoints) + totalNavPoints) % totalNavPoints];
}

void CarControllerAI::UpdateCurrentNavPoint(float speed) {
    const float frame = OrvexEngine::Time::deltaTime();
    if (speed > kStandingSpeed) {
        // Clamping to exactly 0 is what lets the equality test below succeed again once a stuck
        // car has moved long enough.
        stuckCounter = std::max(stuckCounter - frame, 0.0f);
    } else if (speedModifier >= -0.1f) {
        // A car slowed by a modifier below -0.1 is not taken for stuck while it stands.
        stuckCounter += frame;
        // With the 0.02 s interval, 0.6 s of standing moves the path position back one point. The
        // counter then restarts at 0.4 s, so each further step back comes after about 0.2 s.
        // Stepping back from point 0 searches for the nearest point instead.
        if (stuckCounter > 30.0f * updateControlInterval) {
            if (--currentNavPoint == -1)
                currentNavPoint = FindNearestPath();
            stuckCounter = 20.0f * updateControlInterval;
        }
    }
    const int32_t next = (currentNavPoint + 1) % totalNavPoints;
    const Vector3 position = OrvexEngine::ScriptBehaviour(this).transform().position();
    debug_distToCurrentSqr = SquaredDistance(position, PathPoint(currentNavPoint));
    debug_distToNextSqr = SquaredDistance(position, PathPoint(next));
    // Moves on by at most one point per decision, and not while any stuck time remains, which
    // would undo the step back.
    if (debug_distToNextSqr <= debug_distToCurrentSqr && stuckCounter == 0.0f)
        currentNavPoint = next;
}

void CarControllerAI::UpdateTargetNavPoint(float speed) {
    UpdateCurrentNavPoint(speed);
    // Steering aims one point beyond the reached one; after the last point the target returns to
    // 0, closing the lap.
    targetNavPoint = currentNavPoint + 1;
    if (targetNavPoint >= totalNavPoints)
        targetNavPoint = 0;
}

int32_t CarControllerAI::FindNearestPath() {
    const int32_t points = aiBiasedPath != nullptr ? Orvex::ManagedArrayGetLength(aiBiasedPath) : 0;
    const Vector3 position = OrvexEngine::ScriptBehaviour(this).transform().position();
    int32_t nearest = 0;
    float best = FLT_MAX;
    for (int32_t point = 0; point < points; ++point) {
        const float distance = SquaredDistance(position, aiBiasedPath->begin()[point]);
        // The strict comparison keeps the lower index on a tie, and an empty path returns 0.
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

void CarControllerAI::UpdateSteering() {
    const OrvexEngine::Transform car = OrvexEngine::ScriptBehaviour(this).transform();
    const Vector3 position = car.position();
    const Vector3 target = PathPoint(targetNavPoint);
    carDesiredDir = Vector3::Normalize(Vector3{target.x - position.x, target.y - position.y, target.z - position.z});
    const float angle = Utils::GetSignedXZAngle(carDesiredDir, car.right());
    controlWheelAngle = angle + steeringAngleModifier;
    // An angle of 30 with a modifier of 15 gives 45 / 60 = 0.75; from 60 degrees on, the steering
    // is at full lock.
    const float steer = std::clamp(controlWheelAngle / kAIFullLockDegrees, -1.0f, 1.0f);
    prevSteering = outputSteering;
    const float topSpeed = carBaseLogic->carMaxSpeedP3;
    // The share of the gap closed per decision grows with speed. At 20 of a top speed of 50 it is
    // 0.4, so a target of 0.75 moves the output from 0 to 0.3. An unknown top speed gives the
    // minimum of 0.25, not a division by zero.
    steeringStep = std::clamp(topSpeed > 0.0f ? currentSpeed / topSpeed : 0.0f, 0.25f, 0.7f);
    outputSteering = outputSteering + (steer - outputSteering) * steeringStep;
}

void CarControllerAI::UpdateAccelerator() {
    // A modifier of 0 means full throttle and -0.2 means 0.8; the result is not limited here.
    outputAccelerator = 1.0f + speedModifier;
}

void CarControllerAI::SetSpeedModifier(float mod, float time) {
    speedModifier = maxSpeedModifier = mod;
    speedModifierTime = time;
}

void CarControllerAI::SetSteeringModifier(float mod, float time) {
    // The new value replaces what is left of the old one, so repeated swerves do not add up.
    steeringAngleModifier = maxSteeringAngleModifier = mod;
    steeringModifierTime = time;
}

void CarControllerAI::FireStartAiNitro(float modifier) {
    if (carBaseLogic == nullptr)
        return;
    const RaceCarData* record = carBaseLogic->CarData();
    // A car without a record still fires; a record blocks the nitro unless its startNitroRate is
    // 1.
    if (record == nullptr || record->startNitroRate == 1)
        carBaseLogic->toConsumeAiNitro = modifier;
}

void CarControllerAI::AddNitroModifier(float modifier, float nitroChance) {
    // Once the final-lap burn is requested, later volumes must not overwrite it with a smaller
    // amount.
    if (endNitroFired || carBaseLogic == nullptr)
        return;
    // In this order: the draw is only made for a car that could fire.
    if (!carBaseLogic->nitroPossible || currentSpeed <= 1.0f || !(OrvexEngine::Random::value() < nitroChance))
        return;
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    if (race != nullptr && race->allowAINitro)
        carBaseLogic->toConsumeAiNitro = modifier;
}

void CarControllerAI::ConsumeAllNitro() {
    if (carBaseLogic == nullptr || !carBaseLogic->ready)
        return;
    // On earlier laps nothing changes, endNitroFired included, so AddNitroModifier keeps working
    // until the final lap.
    if (DriverRaceAnswers::IsFinalLap(carBaseLogic->carId)) {
        carBaseLogic->toConsumeAiNitro = carBaseLogic->nitroVol;
        endNitroFired = true;
    }
}

void CarControllerAI::GhostStateToAIPoint() {
    aiPoints = UIList::New<OrvexEngine::Vector3>();
    aiPoints_speed = UIList::New<float>();
    aiPoints_nitro = UIList::New<bool>();
    const std::vector<GhostState>& samples = DriverRaceAnswers::ghostState();
    // Takes samples 1, 16, 31 and so on, so 40 samples give three points, while none or one leaves
    // the lists empty. Position and nitro are added together and share an index.
    for (size_t i = 1; i < samples.size(); i += 15) {
        const GhostState& sample = samples[i];
        OrvexEngine::Quaternion turned = sample.rot;
        turned.y += 90.0f;
        float angle = 0.0f;
        OrvexEngine::Vector3 axis;
        turned.ToAngleAxis(angle, axis);
        UIList::Add(aiPoints, sample.pos + axis);
        UIList::Add(aiPoints_nitro, sample.nitro);
    }
}

void CarControllerAI::UpdateNitro() {
    // An index outside the list reads as no nitro, so a path longer than the recorded points is
    // allowed.
    UI_controls_Nitro_down = currentNavPoint >= 0 && currentNavPoint < UIList::Count(aiPoints_nitro) &&
                             UIList::At(aiPoints_nitro, currentNavPoint);
}

void CarControllerAI::UpdateBreak(float speed) {
    // Braking is all or nothing, and a point without a recorded speed never brakes.
    const bool over = currentNavPoint >= 0 && currentNavPoint < UIList::Count(aiPoints_speed) &&
                      speed > UIList::At(aiPoints_speed, currentNavPoint);
    outputBreak = over ? 1.0f : 0.0f;
}

void CarControllerAI::UpdateScreenControlUI(float wheelAngle, float, float, bool fireNitro) {
    // Counting down comes before the refill, so a nitro shot leaves 40 and shows for the next 39
    // calls before reaching 0.
    for (int32_t* counter : {&uiConnection_NitroDown, &uiConnection_LeftDown, &uiConnection_RightDown}) {
        if (*counter > 0)
            --*counter;
    }
    if (fireNitro)
        uiConnection_NitroDown = 40;
    float* history = uiConnection_WheelAngle->begin();
    // The ranges overlap, so copying runs from the end; a forward copy would spread the first
    // value over the whole history. The oldest angle drops out and the newest goes to index 0.
    std::copy_backward(history, history + kWheelHistory - 1, history + kWheelHistory);
    history[0] = wheelAngle;
}

} // namespace Game
