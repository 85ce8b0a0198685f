// Assets/race/car/CarBaseLogic.cpp
// The car's set-up: what it wires when created, its table values and the player's crew turned into
// physics values, its release at the start and its controllers.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/data/CarShader.h"
#include "Assets/kit/Waits.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/car/CarAudio.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "Assets/race/car/CarDriversDoor.h"
#include "Assets/race/control/CarRaceAnswers.h"
#include "Assets/race/car/MotionBlur.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "OrvexEngine/Api/AudioListener.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>

namespace Game {
namespace {

using brask::prop;
using namespace brask::protocol;

// The level statistics of the player's crew member, none when the player's crew or the game's
// tables lack it (that bonus is skipped).
std::shared_ptr<game_crew_level_stat_info> PlayerCrewStats(int32_t crewNo) {
    const CrewDataManager* crew = CrewDataManager::GetInstance();
    return crew != nullptr ? crew->PlayerCrewStats(crewNo) : nullptr;
}

// Crew statistics are whole numbers, and the scale turns them into the unit of the car value they
// are added to: a statistic of 25 at scale 0.01 adds 0.25.
float Prop(const game_crew_level_stat_info& stats, int16_t key, float scale) {
    return static_cast<float>(stats.GetPropTable(key)) * scale;
}

// Picks the sensitivity and its limits by control and view mode, then interpolates between the
// limits. A sensitivity of 0.25 between 2 and 6 gives 2 + 0.25 * 4 = 3.
float SteerSpeed(const GameSettings& settings) {
    // A mode pair that no branch below matches steers at the middle of the top-view wheel limits.
    float sensitivity = 0.5f;
    float min = settings.topWheelSensitivityMin;
    float max = settings.topWheelSensitivityMax;
    if (settings.controlMode == WHEEL && settings.viewMode == TOP_VIEW) {
        sensitivity = settings.TopWheelSensitivity;
    } else if (settings.controlMode == ARROW && settings.viewMode == TOP_VIEW) {
        sensitivity = settings.TopArrowSensitivity;
        min = settings.topArrowSensitivityMin;
        max = settings.topArrowSensitivityMax;
    } else if (settings.controlMode == WHEEL && settings.viewMode == BEHIND_VIEW) {
        sensitivity = settings.BehindWheelSensitivity;
        min = settings.behindWheelSensitivityMin;
        max = settings.behindWheelSensitivityMax;
    } else if (settings.controlMode == ARROW && settings.viewMode == BEHIND_VIEW) {
        sensitivity = settings.BehindArrowSensitivity;
        min = settings.behindArrowsensitivityMin;
        max = settings.behindArrowsensitivityMax;
    }
    return min + sensitivity * (max - min);
}

} // namespace

ICarDrivers& GetCarDrivers() {
    return Orvex::GetModuleInterface<ICarDrivers>();
}

// Asks IsMade before touching State(), so a car that has not been set up yields null. The pointer
// belongs to the shared record in the state, so it must not be kept past OnDestroy.
const RaceCarData* CarBaseLogic::CarData() {
    return m_State.IsMade() ? State().raceCarData.get() : nullptr;
}

void CarBaseLogic::Construct() {
    // -1 means no car has been assigned yet; initialiseCarData refuses to run until SetCarId gives
    // a real index.
    carId = -1;
    initNitroConsumption = 0.003f;
    nitroConsumption = 0.003f;
    frontTyresMaxSteer = 55.0f;
    maximumRollTime = 5.0f;
    maximumCrashTime = 2.5f;
    carGrounded = true;
    nitroVolumeFadeOut = 0.01f;
    brakePower = 0.1f;
    carEngineSoundModifier = 0.4f;
    skidSoundModifier = 0.5f;
    carAudioMinPitch = 0.5f;
    carAudioMaxPitch = 2.0f;
    emitFrame = true;
    skidMarkSafe = true;
    direction = OrvexEngine::Vector3{0, 0, 0};
    // 65536 is 1 << 16, a mask with bit 16 alone set.
    groundLayerMask = 65536;
    kMaxRayCastDistance = 0.8f;
}

// Finds the car's own parts and makes its respawn marker. Nothing here depends on the car's index
// or the race tables; that work waits for initialiseCarData.
void CarBaseLogic::Awake() {
    const OrvexEngine::ScriptBehaviour self(this);
    isSlowDown = false;
    carObj = self.gameObject();
    carObj.tag("Car");
    carTrans = self.transform();
    rigidBody = self.GetComponent<OrvexEngine::Rigidbody>();
    if (const OrvexEngine::Transform body = carTrans.Find("CarBody"))
        refCarBodyRenderer = body.GetComponent<OrvexEngine::Renderer>();
    // The marker is a separate object, not a part of the car, so OnDestroy has to destroy it
    // explicitly.
    respawnPoint = OrvexEngine::GameObject::New().transform();
    carCurrentSpeed = 0.0f;
    // Gravity belongs to the whole physics scene. Each car writes the same value, so a change here
    // affects all bodies and not just this car.
    OrvexEngine::Physics::gravity(OrvexEngine::Vector3{0.0f, -12.5f, 0.0f});
    carId = -1;
}

void CarBaseLogic::Start() {
    if (const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find("Main Camera"))
        refMainCamera = camera.GetComponent<OrvexEngine::Camera>();
    TakeSharedEmitters();
}

void CarBaseLogic::OnDestroy() {
    if (respawnPoint)
        OrvexEngine::Object::Destroy(respawnPoint.gameObject());
    // Drops the car's share of the race and car records, which the state holds through shared
    // pointers.
    m_State.Release();
}

// Needs carId to be set and Awake to have run. If the race, its car record or its start place is
// missing, it returns before changing anything, and the car stays without data or controller.
void CarBaseLogic::initialiseCarData() {
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // The negative check comes first because the casts to size_t would turn -1 into a huge index.
    if (race == nullptr || carId < 0 || static_cast<size_t>(carId) >= race->raceCarData.size() ||
        static_cast<size_t>(carId) >= race->startPosition.size() || race->raceCarData[carId] == nullptr)
        return;
    // Both records go into the state before SetProperties, which reads them from there and does
    // nothing without them.
    State().raceData = race;
    State().raceCarData = race->raceCarData[carId];
    // Car 0 is the local player. The flag must be set before SetProperties and SetCarTag, as both
    // branch on it.
    if (carId == 0) {
        isLocalPlayer = true;
        AddMotionBlur();
    }
    SetProperties();
    SetPlayerName();
    racePosition = race->startPosition[carId];
    if (const OrvexEngine::GameObject shadow = OrvexEngine::GameObject::Find("ShadowPlane" + std::to_string(carId)))
        carShadow = shadow.transform();
    DetectGround();
    // Replaces the 5 seconds from Construct. The crash time keeps its 2.5 unless the scene has a
    // CarShader object carrying the component.
    maximumRollTime = 6.0f;
    if (const OrvexEngine::GameObject shader = OrvexEngine::GameObject::Find("CarShader"))
        if (const CarShader* values = shader.GetComponent<CarShader>())
            maximumCrashTime = values->_MaximumCrashTime;
    if (respawnPoint)
        respawnPoint.gameObject().name("Car" + std::to_string(carId) + "RespawnPoint");
    if (const OrvexEngine::Transform collider = carTrans.Find("LogicCollider"))
        collider.SendMessage("Initialise");
    const auto base = static_cast<TerrainType>(CarRaceAnswers::baseTerrainType());
    // On a penalty base terrain the emit-only argument is false; on other base terrain it is true.
    SetTerrainType(static_cast<int32_t>(base), true, !IsPenaltyTerrain(base), false);
    // For car 0 the player's controller must be attached first: under auto-drive
    // AttachAIController moves the one it finds into sub_carControllerLogic, and it enables the
    // computer's controller at once because another existed.
    if (carId != 0) {
        AttachAIController();
    } else {
        AttachUserController();
        // Under auto-drive the computer drives and the player's controller is kept beside it.
        if (GameManager::isAutoDrive)
            AttachAIController();
    }
    if (const GameSettings* settings = GameSettings::GetInstance(); settings != nullptr && settings->isDroid)
        Game::StartCoroutine<&CarBaseLogic::CheckFrameRate>(*this);
    if (VuxSoundEffect::SoundEffectLoader* loader = VuxSoundEffect::SoundEffectLoader::instance()) {
        if (const OrvexEngine::AudioSource fire = SourceOf(asNitroFire))
            fire.clip(OrvexEngine::AudioClip(loader->LoadClip(VuxSoundEffect::EffectName::NITRO_START)));
        if (const OrvexEngine::AudioSource empty = SourceOf(asNitroEmpty))
            empty.clip(OrvexEngine::AudioClip(loader->LoadClip(VuxSoundEffect::EffectName::NITRO_EMPTY)));
    }
}

// Without a main camera mBlur stays null, so users of the field must allow for that.
void CarBaseLogic::AddMotionBlur() {
    const GameSettings* settings = GameSettings::GetInstance();
    const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find("Main Camera");
    if (!camera)
        return;
    mBlur = camera.AddComponent<MotionBlur>();
    if (mBlur == nullptr)
        return;
    // The blur starts switched off, and without game settings it is left with an empty shader.
    OrvexEngine::ScriptBehaviour(mBlur).enabled(false);
    mBlur->shader = settings != nullptr ? settings->motionBlurShader : OrvexEngine::Shader();
    mBlur->blurAmount = 0.6f;
    mBlur->extraBlur = false;
}

// Builds the values in layers: the car table first, then the local player's nitro tank, then the
// crew bonuses on top. Since the table values are assigned afresh, a second call does not add the
// bonuses twice.
void CarBaseLogic::SetProperties() {
    const RaceCarData* car = CarData();
    const RaceData* race = State().raceData.get();
    if (car == nullptr || race == nullptr)
        return;
    nitroVol = car->nitroVol;
    if (isLocalPlayer) {
        // The tank adds 0.15 but the volume stops at 1: 0.7 becomes 0.85 and 0.9 becomes 1.0.
        if (race->nitroTank)
            nitroVol = std::min(nitroVol + 0.15f, 1.0f);
        nitroMaxVol = nitroVol;
        // The player hears the race from the car.
        if (carObj)
            carObj.AddComponent<OrvexEngine::AudioListener>();
    }
    nitrousPower = car->nitroPower;
    nitroSpeed = car->nitroSpeed;
    brakePower = car->brakePower;
    nitroCharge = car->nitroCharge;
    carAccelerationP1 = car->accelP1;
    carAccelerationP2 = car->accelP2;
    carAccelerationP3 = car->accelP3;
    carMaxSpeedP1 = car->speedP1;
    carMaxSpeedP2 = car->speedP2;
    carMaxSpeedP3 = car->speedP3;
    // The current grip starts from the first speed band; GetPartGrip later switches it with the
    // speed.
    carGrip = carGripP1 = car->gripP1;
    carGripP2 = car->gripP2;
    carGripP3 = car->gripP3;
    if (carBodyRoll != nullptr) {
        carBodyRoll->balance = car->balance;
        // Balance lowers the body by 0.0175 per point, so a balance of 2 takes off 0.035. The
        // height is held at zero or above. It starts from rideHeight, which is not changed, so
        // repeated calls do not sink the car further.
        carBodyRoll->upgradedRideHeight = std::max(0.0f, carBodyRoll->rideHeight - 0.0175f * car->balance);
    }
    const GameSettings* settings = GameSettings::GetInstance();
    // Cars other than the local one steer at a fixed 4.5. The local car keeps its earlier value if
    // the settings are missing.
    if (!isLocalPlayer)
        carSteerSpeed = 4.5f;
    else if (settings != nullptr)
        carSteerSpeed = SteerSpeed(*settings);
    if (rigidBody) {
        rigidBody.drag(car->drag);
        rigidBody.angularDrag(car->angularDrag);
        rigidBody.mass(car->mass);
        rigidBody.centerOfMass(OrvexEngine::Vector3(car->centerOfMass));
    }
    carMassMultiplier = 2.7f;
    if (const OrvexEngine::PhysicMaterial material = Material()) {
        material.bounciness(car->bounciness);
        material.frictionCombine(car->frictionCombine);
        material.bounceCombine(car->bounceCombine);
    }
    // These friction values are only stored here. SetReady writes them to the collider's material
    // at the release, after adjusting the dynamic pair for terrain and rain.
    readyToStaticFriction1 = car->staticFriction;
    readyToStaticFriction2 = car->staticFriction2;
    readyToDynamicFriction1 = car->gripP3;
    readyToDynamicFriction2 = car->dynamicFriction2;
    // A test-bed launch runs on the bare table values; the return also skips the SetNitro report
    // at the end.
    if (settings != nullptr && settings->testBedLaunched)
        return;
    if (const std::shared_ptr<game_crew_level_stat_info> driver = PlayerCrewStats(car->driverNo)) {
        carGripP1 += Prop(*driver, prop::grip1, 0.001f);
        carGripP2 += Prop(*driver, prop::grip2, 0.001f);
        carGripP3 += Prop(*driver, prop::grip3, 0.001f);
        carAccelerationP1 += Prop(*driver, prop::accel1, 0.001f);
        carAccelerationP2 += Prop(*driver, prop::accel2, 0.001f);
        carAccelerationP3 += Prop(*driver, prop::accel3, 0.001f);
        carMaxSpeedP1 += Prop(*driver, prop::speed1, 0.01f);
        carMaxSpeedP2 += Prop(*driver, prop::speed2, 0.01f);
        // The driver's share of the third band's top speed is kept in a field of its own as well
        // as added to the total, so it can still be told apart later.
        driverSpeed3 = Prop(*driver, prop::speed3, 0.01f);
        carMaxSpeedP3 += driverSpeed3;
    }
    if (const std::shared_ptr<game_crew_level_stat_info> mechanic = PlayerCrewStats(car->mechanicNo)) {
        // The mechanic's bonus comes on top of the tank's and shares its limit of 1. The maximum
        // is then set again, so that a full charge matches the raised volume.
        nitroVol = std::min(nitroVol + Prop(*mechanic, prop::nitro, 0.01f), 1.0f);
        nitroMaxVol = nitroVol;
        nitrousPower += Prop(*mechanic, prop::nitro_pow, 0.001f);
        nitroCharge += Prop(*mechanic, prop::nitro_charge, 0.0000001f);
        nitroSpeed += Prop(*mechanic, prop::nitro_speed, 0.001f);
    }
    // Reported last, once both tank and mechanic are counted, and for the local car alone.
    if (isLocalPlayer)
        CarRaceAnswers::SetNitro(nitroVol);
}

// Releases the car: settles the friction for the ground it stands on, starts its timers and
// enables its controller. The car needs its controller attached beforehand, otherwise that last
// step is skipped.
void CarBaseLogic::SetReady() {
    const RaceCarData* car = CarData();
    const OrvexEngine::PhysicMaterial material = Material();
    if (material) {
        material.staticFriction(readyToStaticFriction1);
        material.staticFriction2(readyToStaticFriction2);
    }
    const auto terrain = static_cast<TerrainType>(currentTerrainType);
    // Four outcomes: penalty ground in rain and in the dry each replace both dynamic values, wet
    // asphalt replaces the first alone, and other ground keeps what is stored. The second value is
    // computed from the car table and not from its stored field, so it does not shrink when this
    // runs again.
    if (car != nullptr) {
        if (RainOn()) {
            if (IsPenaltyTerrain(terrain)) {
                readyToDynamicFriction1 = car->penaltyRainOffGrip * carGrip;
                readyToDynamicFriction2 = car->penaltyRainOffDynamicFriction * car->dynamicFriction2;
                PenaltySpeed3();
            } else if (terrain == TerrainType::Asphalt) {
                readyToDynamicFriction1 = car->penaltyRainOnGrip * carGrip;
            }
        } else if (IsPenaltyTerrain(terrain)) {
            // With a penalty grip of 0.5 and a current grip of 2, the first dynamic friction
            // becomes 1.
            readyToDynamicFriction1 = car->penaltyGrip * carGrip;
            readyToDynamicFriction2 = car->penaltyDynamicFriction * car->dynamicFriction2;
            PenaltySpeed3();
        }
    }
    if (material) {
        material.dynamicFriction(readyToDynamicFriction1);
        material.dynamicFriction2(readyToDynamicFriction2);
    }
    ready = true;
    carGrounded = true;
    // Both are points in time, not durations: released at second 10 with a roll limit of 6, the
    // car gets 16.
    noGroundTime = OrvexEngine::Time::time() + maximumRollTime;
    noCrashTime = OrvexEngine::Time::time() + maximumCrashTime;
    crashed = false;
    // This wakes the computer controllers that AttachAIController left disabled during set-up.
    if (carControllerLogic != nullptr)
        CarControllerLogic::SetEnabled(*carControllerLogic, true);
}

// Takes over the controller that sits on the HUD object instead of creating one. If the HUD or its
// component is missing, the car ends up with no controller.
void CarBaseLogic::AttachUserController() {
    if (carControllerLogic != nullptr)
        OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(carControllerLogic));
    carControllerLogic = nullptr;
    if (const OrvexEngine::GameObject hud = OrvexEngine::GameObject::Find("Hud/HUD_UI"))
        carControllerLogic = hud.GetComponent<CarControllerLogic>();
    controlledByAI = false;
    if (carControllerLogic != nullptr) {
        // The HUD's controller is shared scene equipment, so it has to be told which car it drives
        // before it is enabled.
        carControllerLogic->carBaseLogic = this;
        CarControllerLogic::SetEnabled(*carControllerLogic, true);
    }
    SetCarTag();
}

// A controller already in place is kept in sub_carControllerLogic under auto-drive and destroyed
// otherwise; then the computer's takes over.
void CarBaseLogic::AttachAIController() {
    const bool existed = carControllerLogic != nullptr;
    if (existed) {
        if (GameManager::isAutoDrive)
            sub_carControllerLogic = carControllerLogic;
        else
            OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(carControllerLogic));
    }
    carControllerLogic = GetCarDrivers().AddComputerController(carObj);
    controlledByAI = true;
    // Replacing a controller keeps the car driven, so the new one starts enabled. As a car's first
    // controller it stays off until SetReady, so that computer cars do not drive before the start.
    if (carControllerLogic != nullptr)
        CarControllerLogic::SetEnabled(*carControllerLogic, existed);
    SetCarTag();
    // If there was no earlier controller, both fields name the same object under auto-drive, so it
    // must not be destroyed once through each.
    if (sub_carControllerLogic == nullptr && GameManager::isAutoDrive)
        sub_carControllerLogic = carControllerLogic;
}

void CarBaseLogic::DetermineControlSource(int32_t /*aiOrPlayer*/) {
    AttachUserController();
}

// Reads controlledByAI, so callers update that flag first. Other cars keep the tag their collider
// came with.
void CarBaseLogic::SetCarTag() {
    if (!isLocalPlayer)
        return;
    if (const OrvexEngine::Transform collider = carTrans.Find("LogicCollider"))
        collider.gameObject().tag(controlledByAI ? "IgnoreMe" : "PlayerCar");
}

// Chooses by speed band, with the limits belonging to the lower band. With limits 10 and 20, speed
// 10 uses the first value, 15 the second and 25 the third.
float CarBaseLogic::GetPartAcceleration() {
    if (carCurrentSpeed <= carMaxSpeedP1)
        return carAccelerationP1;
    return carCurrentSpeed <= carMaxSpeedP2 ? carAccelerationP2 : carAccelerationP3;
}

// Uses the same bands as GetPartAcceleration but returns nothing: the result is stored in carGrip,
// which SetReady multiplies by its penalties.
void CarBaseLogic::GetPartGrip() {
    if (carCurrentSpeed <= carMaxSpeedP1)
        carGrip = carGripP1;
    else
        carGrip = carCurrentSpeed <= carMaxSpeedP2 ? carGripP2 : carGripP3;
}

// Records the resting Z angle of the front wheels. The array has two entries even when the car has
// no tyre list, so its length does not depend on the wheels found.
void CarBaseLogic::OnGenerated() {
    frontTyresResetAngle = static_cast<ArrayOf<float>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<float>(), 2));
    if (carTyres == nullptr)
        return;
    // Front tyres come first in the list, so two are enough: four tyres give 2, and a list of one
    // gives 1 and avoids reading past its end.
    const size_t tyres = std::min<size_t>(2, static_cast<size_t>(carTyres->end() - carTyres->begin()));
    for (size_t tyre = 0; tyre < tyres; ++tyre)
        if (const OrvexEngine::Transform wheel = carTyres->begin()[tyre])
            frontTyresResetAngle->begin()[tyre] = wheel.localEulerAngles().z;
}

OrvexEngine::PhysicMaterial CarBaseLogic::Material() {
    const OrvexEngine::Collider collider = OrvexEngine::ScriptBehaviour(this).collider();
    return collider ? collider.material() : OrvexEngine::PhysicMaterial();
}

// Rain counts only when the race's weather is 2 and rain particles are in use; either one alone
// leaves the dry values in force. Before set-up there is no race record and the answer is false.
bool CarBaseLogic::RainOn() {
    const RaceData* race = m_State.IsMade() ? State().raceData.get() : nullptr;
    return race != nullptr && CarRaceAnswers::rainParticleCount() > 0 && race->weather == 2;
}

} // namespace Game
