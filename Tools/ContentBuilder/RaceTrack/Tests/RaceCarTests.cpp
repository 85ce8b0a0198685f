// The race cars on the content builder's track: spawned from the car prefab, set up from their
// records, driven by a fixed-input controller, and their fixed step, nitro, crashes and contacts.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/protocol/garage/game_crew_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_table_info.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/car/TerrainType.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "Assets/race/car/CarDriversDoor.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/drivers/CarGenerator.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/PhysicMaterial.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Game {
namespace {

// TerrainType is a scoped enum, while the car's terrain calls and the controller's base terrain
// take plain integers, so the two terrains the cases use are cast once here.
constexpr int32_t kAsphalt = static_cast<int32_t>(TerrainType::Asphalt);
constexpr int32_t kSand = static_cast<int32_t>(TerrainType::Sand);

// Drivers in place of the installed ones for a case; the installed ones come back after it, for the
// race scenes of later cases, whose computer cars need the drivers the registration installed.
class CaseDrivers : public ICarDrivers {
public:
    // The earlier drivers are looked up in the initialiser, before the body installs this object.
    // In the other order the lookup would find this object and the destructor would have nothing
    // earlier to put back.
    CaseDrivers() : m_Replaced(Orvex::FindModuleInterface<ICarDrivers>()) {
        Orvex::InstallModuleInterface<ICarDrivers>(this);
    }
    // The object has to outlive the scene whose cars ask for drivers, so the cases declare it
    // before their RaceScene: locals are destroyed in reverse, and the scene is gone before the
    // earlier drivers return.
    ~CaseDrivers() override { Orvex::InstallModuleInterface<ICarDrivers>(m_Replaced); }
    // The registry holds this object's address. A copy would not be registered itself, yet its
    // destructor would put the earlier drivers back while the first object is still in use.
    CaseDrivers(const CaseDrivers&) = delete;
    CaseDrivers& operator=(const CaseDrivers&) = delete;

private:
    ICarDrivers* m_Replaced;
};

// Every car a computer car driven at a fixed throttle and steering.
class FixedInputDrivers : public CaseDrivers {
public:
    explicit FixedInputDrivers(float throttle = 1.0f, float steering = 0.0f)
        : m_Throttle(throttle), m_Steering(steering) {}
    CarControllerLogic* AddComputerController(OrvexEngine::GameObject car) override {
        // The outputs are written once, as the driver joins the car, and stay until a case writes
        // the controller's fields itself, as DriveForce does. The same throttle and steering go to
        // each computer car.
        CarControllerLogic* controller = car.AddComponent<CarControllerLogic>();
        controller->outputAccelerator = m_Throttle;
        controller->outputSteering = m_Steering;
        return controller;
    }

private:
    float m_Throttle;
    float m_Steering;
};

// No computer driver joins a car, whatever the drivers' registration installed.
class NoComputerDrivers : public CaseDrivers {};

// The car is found by name on each call, so no pointer is kept across spawning. The result is
// dereferenced unchecked: call it only once the car exists, after Released or a wait for the
// spawn. The scene argument is not read.
CarBaseLogic& LogicOf(RaceScene&, int32_t carNo) {
    return *OrvexEngine::GameObject::Find("Car" + std::to_string(carNo)).GetComponent<CarBaseLogic>();
}

// A positive race start time is the sign that the race clock runs. The result is false if that
// does not happen within 1500 frames, and the cases assert on it before they touch a car.
bool Released(RaceScene& scene) {
    return scene.RunUntil([&] { return scene.Controller().raceStartTime > 0.0f; }, 1500);
}

// The x parts of the car-frame forces the body was given while recording.
float ForwardForce() {
    // A force counts only if all three components parse, and then only its x, since the car's nose
    // points along its local x axis. A record beginning addLocalForce((21.6, 0, 0 adds 21.6; one
    // in another form adds nothing.
    float sum = 0.0f;
    for (const std::string& call : Orvex::Kit::CallRecord::GetCalls("addLocalForce")) {
        float x = 0, y = 0, z = 0;
        if (std::sscanf(call.c_str(), "addLocalForce((%f, %f, %f", &x, &y, &z) == 3)
            sum += x;
    }
    return sum;
}

// The forward force of one control step at the speed, with the controller's throttle and brake.
float DriveForce(CarBaseLogic& car, float speed, float throttle, float brake) {
    // The speed is written rather than driven up to, and the car is declared grounded, so the
    // force depends on the arguments and not on where the car happens to be. No frame runs in
    // between, so physics cannot change either value.
    car.carCurrentSpeed = speed;
    car.carControllerLogic->outputAccelerator = throttle;
    car.carControllerLogic->outputBreak = brake;
    car.carGrounded = true;
    // Clearing before recording and stopping straight after leaves the forces of exactly one
    // UpdateControls call in the record. Forces from earlier frames would otherwise be added to
    // the sum.
    Orvex::Kit::CallRecord::Clear();
    Orvex::Kit::CallRecord::SetEnabled(true);
    car.UpdateControls();
    Orvex::Kit::CallRecord::SetEnabled(false);
    return ForwardForce();
}

// A dust table whose every slot holds the component.
ArrayOf<OrvexEngine::Component>* DustTable(OrvexEngine::Component component) {
    // The table has seven slots, so terrains 0 to 6 have an entry and 7 is the first one past the
    // end.
    auto* table = static_cast<ArrayOf<OrvexEngine::Component>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Component>(), 7));
    for (OrvexEngine::Component& slot : *table)
        slot = component;
    return table;
}

OrvexEngine::PhysicMaterial MaterialOf(CarBaseLogic& car) {
    return OrvexEngine::ScriptBehaviour(&car).collider().material();
}

} // namespace

// Checks that throttle alone moves a spawned car along its own heading, still upright and on the
// ground, and that car 0 is wired to the controller of the display instead of to a computer
// driver.
TEST(RaceCar, ASpawnedCarDrivesAlongItsHeadingUnderItsController) {
    FixedInputDrivers drivers(1.0f, 0.0f);
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(scene.Built());
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 1);
    ASSERT_NE(car.carControllerLogic, nullptr);
    const OrvexEngine::Vector3 start = car.carTrans.position();
    // The models stand turned 270 degrees about x, so the car's right axis is its direction of
    // travel. The heading is taken before the run, because the distance is measured along the
    // direction the car started in.
    const OrvexEngine::Vector3 heading = car.carTrans.right();
    scene.RunFrames(100);
    const OrvexEngine::Vector3 moved = car.carTrans.position() - start;
    EXPECT_GT(OrvexEngine::Vector3::Dot(moved, heading), 5.0f);
    EXPECT_GT(car.carCurrentSpeed, 1.0f);
    EXPECT_TRUE(car.carGrounded);
    EXPECT_NEAR(car.carTrans.eulerAngles().x, 270.0f, 5.0f);
    // The player's car takes the driver on the display.
    EXPECT_EQ(LogicOf(scene, 0).carControllerLogic,
              OrvexEngine::GameObject::Find("Hud/HUD_UI").GetComponent<CarControllerLogic>());
}

// With a mass multiplier of 2.7, full throttle at speed 1 gives 8 * 2.7 = 21.6, and half throttle
// at speed 7 gives 6 * 2.7 * 0.5 = 8.1. At speed 20 the force is zero. A throttle of -0.4 still
// pushes back with 8.64, while -0.5 gives nothing, and a full brake cancels a full throttle.
TEST(RaceCar, TheDriveForceStopsAtTopSpeedAndBelowHalfReverseAndTheBrakeCoasts) {
    FixedInputDrivers drivers;
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 1);
    const float mass = car.carMassMultiplier;
    ASSERT_EQ(mass, 2.7f);
    struct Case { float speed; float throttle; float brake; float force; };
    for (const Case& c : {Case{1.0f, 1.0f, 0.0f, 8.0f * mass}, Case{7.0f, 0.5f, 0.0f, 6.0f * mass * 0.5f},
                          Case{20.0f, 1.0f, 0.0f, 0.0f}, Case{1.0f, -0.5f, 0.0f, 0.0f},
                          Case{1.0f, -0.4f, 0.0f, 8.0f * mass * -0.4f}, Case{1.0f, 1.0f, 1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(DriveForce(car, c.speed, c.throttle, c.brake), c.force) << c.speed << " " << c.throttle;
    // A slow-down zone pushes back until the car is down to its limit.
    car.carCurrentSpeed = 12.0f;
    // At speed 12 with a limit of 8 the full throttle is overruled and the step pushes back with
    // 0.1 * 2.7 = 0.27.
    car.SlowDownSpeed(8.0f);
    EXPECT_FLOAT_EQ(DriveForce(car, 12.0f, 1.0f, 0.0f), -0.1f * mass);
    // A limit of 15 lies above the current speed of 12, and the slow-down asked for before is
    // still in force after the call.
    car.SlowDownSpeed(15.0f);
    EXPECT_TRUE(car.isSlowDown);
}

TEST(RaceCar, InTheAirTheCarTurnsAtATenthOfItsRate) {
    FixedInputDrivers drivers(0.0f, 1.0f);
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 1);
    // Turns the car by a single step outside the frame loop and returns the change of its y angle.
    // The remainder brings the difference into -180 to 180, so a step from 359 to 4.4 degrees
    // reads as 5.4 and not as -354.6.
    const auto turn = [&](bool grounded) {
        car.carGrounded = grounded;
        const float before = car.carTrans.localEulerAngles().y;
        car.UpdateCarTrans();
        return std::remainder(car.carTrans.localEulerAngles().y - before, 360.0f);
    };
    // A steer speed of 4.5 over a step of 0.02 with the factor 60 makes 5.4 degrees on the ground,
    // and a tenth of it, 0.54, in the air.
    const float onGround = turn(true);
    EXPECT_NEAR(onGround, 4.5f * 0.02f * 60.0f, 1e-3f);
    EXPECT_NEAR(turn(false), onGround / 10.0f, 1e-3f);
}

TEST(RaceCar, ACarTouchingAnotherGripsAtTheContactGripWhateverItsBand) {
    // The flag is static and outlives the scene, so it is raised only while the cars are set up
    // and released, and lowered before the grips are measured.
    GameManager::isAutoDrive = true;
    FixedInputDrivers drivers;
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    GameManager::isAutoDrive = false;
    // The player's car is expected at 0.5 and the computer car at 0.1 * 300 / 450, about 0.067.
    // Each is asked at a low and a high speed, so a grip still chosen by speed would differ
    // between the two.
    for (const auto& [carNo, grip] : {std::pair{0, 0.5f}, std::pair{1, 0.1f * 300.0f / 450.0f}}) {
        CarBaseLogic& car = LogicOf(scene, carNo);
        for (const float speed : {1.0f, 15.0f}) {
            car.carCurrentSpeed = speed;
            // Stands in for a real contact: UpdateGrip reads the count of touching cars, and one
            // is enough to switch it to the contact grip.
            car.cntCrash = 1;
            car.UpdateGrip();
            EXPECT_FLOAT_EQ(car.carGrip, grip) << carNo << " at " << speed;
        }
    }
}

TEST(RaceCar, ASandZoneSetsThePenaltyFrictionAndLeavingItReturnsToTheBase) {
    FixedInputDrivers drivers;
    RaceScene scene(DrivableRace(2), 2);
    // RevertTerrainType goes back to the controller's base terrain, so it is fixed to asphalt
    // before the race starts and the friction expected at the end does not depend on the track's
    // own setting.
    scene.Controller().baseTerrainType = kAsphalt;
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 0);
    // The handle is taken once, before the zone. Both changes must show through it, which means
    // the car alters the values of its material and does not swap in another one.
    const OrvexEngine::PhysicMaterial material = MaterialOf(car);
    car.carCurrentSpeed = 1.0f;
    car.SetTerrainType(kSand, false, false, false);
    // Sand halves the first friction, 0.9 to 0.45, and leaves a quarter of the second, 0.6 to
    // 0.15. The revert must restore both exactly, not scale the reduced values again.
    EXPECT_FLOAT_EQ(material.dynamicFriction(), 0.9f * 0.5f);
    EXPECT_FLOAT_EQ(material.dynamicFriction2(), 0.25f * 0.6f);
    car.RevertTerrainType();
    EXPECT_EQ(car.currentTerrainType, kAsphalt);
    EXPECT_FLOAT_EQ(material.dynamicFriction(), 0.9f);
    EXPECT_FLOAT_EQ(material.dynamicFriction2(), 0.6f);
}

TEST(RaceCar, TheSetUpSteersComputerCarsAt45AndTheSliderAtTheTopWheelMidpoint) {
    FixedInputDrivers drivers;
    auto race = DrivableRace(2);
    race->nitroTank = true;
    race->raceCarData[0]->nitroVol = 0.9f;
    RaceScene scene(race, 2);
    GameSettings& settings = scene.AddGameSettings();
    // The settings read the player's preferences as they start.
    scene.RunFrame();
    settings.controlMode = SLIDER;
    settings.viewMode = BEHIND_VIEW;
    // The midpoint of 2 and 6 is the 4 expected for the player's car. The behind-view sensitivity
    // is set to 0.9 and the behind view chosen, so a set-up that used that value would be noticed.
    settings.topWheelSensitivityMin = 2.0f;
    settings.topWheelSensitivityMax = 6.0f;
    settings.BehindWheelSensitivity = 0.9f;
    ASSERT_TRUE(Released(scene));
    EXPECT_FLOAT_EQ(LogicOf(scene, 0).carSteerSpeed, 4.0f);
    EXPECT_FLOAT_EQ(LogicOf(scene, 1).carSteerSpeed, 4.5f);
    // The tank item raises a nearly full tank only to the full one.
    EXPECT_FLOAT_EQ(LogicOf(scene, 0).nitroMaxVol, 1.0f);
    EXPECT_FLOAT_EQ(LogicOf(scene, 1).nitroMaxVol, 0.0f);
}

// The player's crew: a driver adding grip and top speed, a mechanic adding nitro, both at level 1.
void AddCrew(RaceScene& scene, RaceCarData& car) {
    using namespace brask::protocol;
    using brask::prop;
    constexpr int16_t kDriver = 11203;
    constexpr int16_t kMechanic = 12104;
    // The crew numbers on the car's record are the keys into both tables filled below; a number
    // missing from either table would leave the car without that member's stats.
    car.driverNo = kDriver;
    car.mechanicNo = kMechanic;
    DataStore& store = scene.AddDataManager().Store();
    store.playerCrewTableInfo = player_crew_table_info::New();
    store.gameCrewInfo = game_crew_table_info::New();
    // A member is split over two tables: the player's gives the level, and the game's gives the
    // stats for each level. The level stored under crew_lv and the key of the stat entry must
    // therefore both be 1.
    const auto add = [&](int16_t crewNo, std::initializer_list<std::pair<int16_t, int32_t>> stats) {
        auto member = player_crew_info::New();
        member->SetPropTable(prop::crew_lv, 1);
        store.playerCrewTableInfo->SetCrewTable(crewNo, member);
        auto level = game_crew_level_stat_info::New();
        for (const auto& [key, value] : stats)
            level->SetPropTable(key, value);
        auto levels = game_crew_level_stat_table_info::New();
        levels->SetLevelStatTable(1, level);
        auto info = game_crew_info::New();
        info->SetLevelStatTableInfo(levels);
        store.gameCrewInfo->SetCrewTable(crewNo, info);
    };
    // In the case below the 100 takes the first grip from 0.9 to 1.0 and the 200 takes the third
    // top speed from 20 to 22. The mechanic's 60 would carry a half-full tank past the full one,
    // which shows the cap.
    add(kDriver, {{prop::grip1, 100}, {prop::speed3, 200}});
    add(kMechanic, {{prop::nitro, 60}});
}

TEST(RaceCar, TheCrewAddsToTheBandsButTheGripInForceStaysTheTablesAndTheTankCapsAtOne) {
    for (const bool testBed : {false, true}) {
        auto race = DrivableRace(2);
        RaceScene scene(race, 2);
        // The crew has to be in place before any frame runs, because the car reads it while it is
        // set up.
        AddCrew(scene, *race->raceCarData[0]);
        scene.AddGameSettings();
        scene.RunFrame();
        GameSettings::GetInstance()->testBedLaunched = testBed;
        // A mass multiplier other than zero marks a car whose set-up has run. The case stops there
        // instead of waiting for the start, so the values are read before the car has raced.
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(0) && LogicOf(scene, 0).carMassMultiplier != 0.0f; }, 300));
        const CarBaseLogic& car = LogicOf(scene, 0);
        EXPECT_FLOAT_EQ(car.carGrip, 0.9f);
        EXPECT_FLOAT_EQ(car.carGripP1, testBed ? 0.9f : 1.0f);
        EXPECT_FLOAT_EQ(car.carMaxSpeedP3, testBed ? 20.0f : 22.0f);
        EXPECT_FLOAT_EQ(car.nitroMaxVol, testBed ? 0.5f : 1.0f);
        GameSettings::GetInstance()->testBedLaunched = false;
    }
}

TEST(RaceCar, ATankOfExactlyTheConsumptionCannotFireAndLessIsEmpty) {
    FixedInputDrivers drivers(0.0f, 0.0f);
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 0);
    // The player's car borrows the computer car's controller, whose nitro button the case can hold
    // down without going through the display.
    car.carControllerLogic = LogicOf(scene, 1).carControllerLogic;
    car.carControllerLogic->UI_controls_Nitro_down = true;
    car.nitroPossible = true;
    // The tank must hold more than one step's consumption. Exactly one is refused and stays
    // untouched, two fire and leave one, and half of one is refused with the fired flag down.
    car.nitroVol = car.nitroConsumption;
    EXPECT_FALSE(car.UpdateNitro());
    EXPECT_EQ(car.nitroVol, car.nitroConsumption);
    car.nitroVol = car.nitroConsumption * 2.0f;
    EXPECT_TRUE(car.UpdateNitro());
    EXPECT_FLOAT_EQ(car.nitroVol, car.nitroConsumption);
    car.nitroVol = car.nitroConsumption / 2.0f;
    EXPECT_FALSE(car.UpdateNitro());
    EXPECT_FALSE(car.asNitroFired);
}

TEST(RaceCar, TeamSkillBurnsSevenTenthsForItsDurationAfterTheRaceClockStarts) {
    FixedInputDrivers drivers;
    auto race = DrivableRace(2);
    // The volume is a percentage taken off the consumption: 30 leaves 0.7 of 0.003, which is
    // 0.0021. The duration is in seconds of scene time.
    race->teamSkillLv = 1;
    race->teamSkillDur = 2;
    race->teamSkillVol = 30;
    RaceScene scene(race, 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 0);
    scene.RunFrames(5);
    EXPECT_FLOAT_EQ(car.nitroConsumption, 0.003f * 0.7f);
    // The duration is counted from the race clock and not from the spawn, so a skill that had
    // started during the countdown would end too early for the check below.
    const float started = scene.Controller().raceStartTime;
    ASSERT_TRUE(scene.RunUntil([&] { return car.teamSkillEnd; }, 200));
    EXPECT_GT(scene.Time() - started, 2.0f);
    EXPECT_FLOAT_EQ(car.nitroConsumption, 0.003f);
}

TEST(RaceCar, APickupFillsTheTankOnlyBeforeTheFinishAndUnknownTypesPlayNothing) {
    FixedInputDrivers drivers;
    RaceScene scene(DrivableRace(2), 2);
    LoopbackAudio audio;
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 0);
    // Starting from an empty tank, a pickup that filled it at all would show. Types 7 and -1 must
    // pass without a sound, and after the finish even type 0 neither fills nor plays.
    car.nitroVol = 0.0f;
    car.GetPickup(7);
    car.GetPickup(-1);
    EXPECT_TRUE(LoopbackAudio::AtPoints().empty());
    scene.Controller().raceFinished = true;
    car.GetPickup(0);
    EXPECT_EQ(car.nitroVol, 0.0f);
    EXPECT_TRUE(LoopbackAudio::AtPoints().empty());
}

TEST(RaceCar, TerrainsOutsideTheDustTableEmitNothing) {
    FixedInputDrivers drivers;
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 1);
    // With the same live component in each slot, an empty emitter can only mean that the terrain
    // was refused, never that its slot happened to be empty.
    car.particleEmitterHolder = DustTable(car.carTrans);
    // Sand sets the emitter first, so the next terrain has to clear it. Without this step a call
    // that merely left an empty emitter alone would pass.
    car.SetTerrainType(kSand, false, false, false);
    EXPECT_TRUE(car.dustEmitter);
    for (const int32_t terrain : {7, 9, -1}) {
        car.SetTerrainType(terrain, false, true, false);
        EXPECT_FALSE(car.dustEmitter) << terrain;
        EXPECT_FALSE(car.dustEmitterTransform) << terrain;
    }
}

TEST(RaceCar, ATippedCarCrashesOnlyWithoutGroundAndSixSecondsInTheAirResetsItAtTheMarker) {
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 1);
    car.noCrashTime = 0.0f;
    // A standing car has an x angle near 270, so 180 lays it a quarter turn over. The same pose
    // counts as a crash or not purely by the grounded flag.
    car.carTrans.rotation(OrvexEngine::Quaternion::Euler(180.0f, 0.0f, 0.0f));
    car.carGrounded = true;
    EXPECT_FALSE(car.HasCrashed());
    car.carGrounded = false;
    EXPECT_TRUE(car.HasCrashed());
    ASSERT_TRUE(scene.RunUntil([&] { return !car.crashed; }, 20));

    // Lifted clear of the ground with nothing to pull it down: reset after its roll time.
    const OrvexEngine::Vector3 marker = car.respawnPoint.position();
    // Without gravity the car hangs 30 above the marker and cannot fall, so dropping below marker
    // + 5 can only come from the reset. It also keeps the car at the height where the reset leaves
    // it, 1 above the marker.
    car.rigidBody.useGravity(false);
    car.carTrans.position(marker + OrvexEngine::Vector3{0, 30, 0});
    const float lifted = scene.Time();
    ASSERT_TRUE(scene.RunUntil([&] { return car.carTrans.position().y < marker.y + 5.0f; }, 400));
    EXPECT_NEAR(scene.Time() - lifted, 6.0f, 0.1f);
    EXPECT_NEAR(car.carTrans.position().y, marker.y + 1.0f, 1e-3f);
    EXPECT_NEAR(car.carTrans.position().x, marker.x, 1e-3f);
}

namespace {

// A car that left the track, as a force-respawn zone sends it back to the lap marker it passed.
void PutBackAtMarker(RaceScene& scene, CarBaseLogic& car, int32_t marker) {
    // The respawn point is set before the message, since ResetCar places the car at whichever
    // point is current. The marker is used as an index unchecked and must lie within the lap
    // markers.
    car.SetRespawnPoint(scene.Race().lapMarkerTransforms[static_cast<size_t>(marker)].Get());
    car.carTrans.BroadcastMessage("ResetCar", OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

} // namespace

TEST(RaceCar, ACarPutBackAtALapMarkerStandsLevelOnTheRoadAndDrivesOnTheWayItRaces) {
    for (const bool reverse : {false, true}) {
        FixedInputDrivers drivers(1.0f, 0.0f);
        auto race = DrivableRace(2);
        race->isReverseTrack = reverse;
        RaceScene scene(race, 2);
        ASSERT_TRUE(Released(scene)) << reverse;
        CarBaseLogic& car = LogicOf(scene, 1);
        PutBackAtMarker(scene, car, 2);
        // The reset gets a few frames to finish before the starting position is taken; otherwise
        // the jump to the marker would count as driven distance.
        scene.RunFrames(5);
        const OrvexEngine::Vector3 start = car.carTrans.position();
        scene.RunFrames(100);
        // The oval's tangent at the marker, (-z, x) in the driving direction of a lap counted from
        // (0, -r), against it in reverse.
        const OrvexEngine::Vector3 at = scene.Race().lapMarkerTransforms[2].Get().position();
        // At a marker on (0, -r) the formula gives (r, 0): a normal lap sets off along +x there
        // and a reverse one along -x.
        const float way = reverse ? -1.0f : 1.0f;
        const OrvexEngine::Vector3 along = OrvexEngine::Vector3{-at.z * way, 0, at.x * way}.normalized();
        EXPECT_GT(OrvexEngine::Vector3::Dot(car.carTrans.position() - start, along), 5.0f) << reverse;
        EXPECT_TRUE(car.carGrounded) << reverse;
        EXPECT_NEAR(car.carTrans.eulerAngles().x, 270.0f, 5.0f) << reverse;
        EXPECT_FALSE(car.crashed) << reverse;
    }
}

TEST(RaceCar, ACarWithoutAControllerStillResets) {
    const NoComputerDrivers none;
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& car = LogicOf(scene, 1);
    // Its controller gone.
    if (car.carControllerLogic != nullptr)
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(car.carControllerLogic));
    // The component is destroyed at once, so the car's pointer to it is cleared before the next
    // frame could follow it.
    car.carControllerLogic = nullptr;
    const OrvexEngine::Vector3 marker = car.respawnPoint.position();
    // Ten above the marker, tipped and off the ground, the car meets the conditions of a crash.
    // Ten frames are too few to fall that far, so a height under marker + 1.5 shows that the reset
    // took place.
    car.carTrans.position(marker + OrvexEngine::Vector3{0, 10, 0});
    car.carGrounded = false;
    car.noCrashTime = 0.0f;
    car.carTrans.rotation(OrvexEngine::Quaternion::Euler(180.0f, 0.0f, 0.0f));
    scene.RunFrames(10);
    EXPECT_FALSE(car.crashed);
    EXPECT_LT(car.carTrans.position().y, marker.y + 1.5f);
}

TEST(RaceCar, TwoTouchingCarsCountTwoUntilBothContactsEnd) {
    RaceScene scene(DrivableRace(3), 3);
    ASSERT_TRUE(Released(scene));
    CarBaseLogic& middle = LogicOf(scene, 1);
    const OrvexEngine::Vector3 at = middle.carTrans.position();
    // With the model turned about x, the car's own up axis points sideways across the road.
    const OrvexEngine::Vector3 side = middle.carTrans.up();
    // The outer cars slide in from either side and stay pressed against the middle one.
    for (const float sign : {1.0f, -1.0f}) {
        CarBaseLogic& outer = LogicOf(scene, sign > 0 ? 0 : 2);
        outer.carTrans.position(at + side * (1.2f * sign));
        // A push wakes the resting body, where a velocity alone would not.
        outer.rigidBody.AddForce(side * (-3.0f * sign), OrvexEngine::ForceMode::VelocityChange);
    }
    // A push of zero changes no velocity but wakes the middle body as well, so that it takes part
    // in the contacts.
    middle.rigidBody.AddForce(side * 0.0f, OrvexEngine::ForceMode::VelocityChange);
    ASSERT_TRUE(scene.RunUntil([&] { return middle.cntCrash == 2; }, 50));
    // The outward push is stronger than the inward one that brought the cars together, so both
    // separate. The count must return to zero, one step for each contact that ends.
    for (const float sign : {1.0f, -1.0f})
        LogicOf(scene, sign > 0 ? 0 : 2).rigidBody.AddForce(side * (8.0f * sign), OrvexEngine::ForceMode::VelocityChange);
    ASSERT_TRUE(scene.RunUntil([&] { return middle.cntCrash == 0; }, 50));
}

TEST(RaceCar, FourPlayersWithAGhostSpawnThreeCarsAndTheGhostAfterThem) {
    AnyCarCard cards;
    GameManager::isPlayLeague = true;
    auto race = DrivableRace(4);
    race->ghostCarNo = 1003;
    race->ghostPosition = 1;
    RaceScene scene(race, 4);
    // The ghost is the last to be spawned, so once its handle is filled the three ordinary cars
    // can be looked for without another wait.
    ASSERT_TRUE(scene.RunUntil([&] { return static_cast<bool>(race->ghostCarGo.Get()); }, 300));
    GameManager::isPlayLeague = false;
    for (const char* name : {"Car0", "Car1", "Car2"})
        EXPECT_TRUE(OrvexEngine::GameObject::Find(name)) << name;
    // The ghost takes the fourth player's place: it carries car id 3, but under its own name, so
    // no Car3 exists. Being kinematic, it is not moved by forces or collisions.
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Car3"));
    const OrvexEngine::GameObject ghost = race->ghostCarGo.Get();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(ghost.name()), "GhostCar");
    EXPECT_TRUE(ghost.CompareTag("GhostCar"));
    EXPECT_EQ(ghost.layer(), 13);
    EXPECT_TRUE(ghost.GetComponent<OrvexEngine::Rigidbody>().isKinematic());
    const CarBaseLogic* logic = ghost.GetComponent<CarBaseLogic>();
    EXPECT_EQ(logic->carId, 3);
    EXPECT_TRUE(logic->isGhostPlayer);
    // Ghost position 1 is the first slot of the race's direction.
    const OrvexEngine::Vector3 first = OrvexEngine::GameObject::Find("Spawner").transform().Find("RaceSpawn1").position();
    EXPECT_NEAR((ghost.transform().position() - first).magnitude(), 0.0f, 0.5f);
}

// The computer drivers leave the grid one row after the other: the toy cars of the game's peer,
// light and fast at every level it tunes them to (the grip, drive and top speed of its first
// model grow by a tenth a level), come off the start without a car riding onto another or two
// closer than a car's width.
TEST(RaceCar, TheComputerCarsLeaveTheGridRowByRowAtEveryLevel) {
    constexpr int32_t kStartFrames = 100;
    constexpr float kCarWidth = 1.34f;
    for (const int32_t level : {1, 11, 21, 30}) {
        // Level 1 gives a factor of 1, level 11 gives 2, level 21 gives 3 and level 30 gives 3.9,
        // which takes the top speed from 26 to 101.4.
        const float tuned = 1.0f + static_cast<float>(level - 1) / 10.0f;
        auto race = DrivableRace(RaceTrack::kCars);
        for (const std::shared_ptr<RaceCarData>& car : race->raceCarData) {
            car->mass = 0.1f;
            car->drag = 0.25f;
            car->angularDrag = 4.0f;
            car->steer = 320.0f;
            car->nitroPower = 8.0f;
            car->gripP1 = car->gripP2 = car->gripP3 = 1.4f * tuned;
            car->accelP1 = car->accelP2 = car->accelP3 = 1.2f * tuned;
            car->speedP1 = car->speedP2 = car->speedP3 = 26.0f * tuned;
        }
        RaceScene scene(race);
        scene.AddGameSettings();
        ASSERT_TRUE(Released(scene)) << level;
        float closest = 1e9f;
        float highest = 0.0f;
        for (int32_t frame = 0; frame < kStartFrames; ++frame) {
            scene.RunFrame();
            // The player's car 0 is left out, as only the computer cars are judged. The inner loop
            // starts one past the outer, so each pair is measured once and no car against itself.
            for (int32_t car = 1; car < RaceTrack::kCars; ++car) {
                const OrvexEngine::Vector3 at = LogicOf(scene, car).carTrans.position();
                highest = std::max(highest, at.y);
                for (int32_t other = car + 1; other < RaceTrack::kCars; ++other)
                    closest = std::min(closest, (LogicOf(scene, other).carTrans.position() - at).magnitude());
            }
        }
        // A car riding onto another would be lifted, so the highest point of the whole start is
        // checked beside the smallest distance between two centres.
        EXPECT_LT(highest, 0.1f) << "level " << level;
        EXPECT_GT(closest, kCarWidth) << "level " << level;
    }
}

TEST(RaceCar, EachCarCollidesWithTheHullOfItsModelsColliderInTheGamesMaterial) {
    auto race = DrivableRace(2);
    RaceScene scene(race, 2);
    // The settings must hold the material before the cars are spawned, because each car makes its
    // own copy during set-up.
    scene.AddGameSettings().carPhysic = HandleOf<OrvexEngine::PhysicMaterial>(scene.Track().CarPhysic());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(1) != nullptr && scene.Controller().ready; }, 600));
    for (int32_t carNo : {0, 1}) {
        auto* hull = static_cast<Orvex::MeshCollider*>(scene.Car(carNo)->QueryComponentExactType(Orvex::MeshCollider::kClassID));
        ASSERT_NE(hull, nullptr) << carNo;
        const Orvex::Mesh* mesh = Orvex::PPtr<Orvex::Mesh>::Resolve(hull->GetSharedMesh().GetInstanceID());
        ASSERT_NE(mesh, nullptr) << carNo;
        EXPECT_EQ(std::string(mesh->GetName()), "Car/" + std::to_string(1000 + carNo) + "/CarCollider");
        EXPECT_TRUE(hull->GetConvex());
        EXPECT_NE(hull->GetShape(), nullptr) << carNo;
        // The car's own copy of the game's material.
        const auto* material = Orvex::PPtr<Orvex::PhysicMaterial>::Resolve(hull->GetMaterial().GetInstanceID());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(std::string(material->GetName()), "CarPhysic (Instance)");
    }
    // The prefab, an asset, collides with nothing.
    const Spawner* spawner = OrvexEngine::GameObject::Find("Spawner").GetComponent<Spawner>();
    // The handle on the spawner names its object by instance ID, which is resolved to the engine's
    // object so that its collider can be inspected directly.
    Orvex::GameObject* prefab =
        Orvex::PPtr<Orvex::GameObject>::Resolve(spawner->carPrefab.GetLayout()->m_OrvexRuntimeReferenceData.instanceID);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(static_cast<Orvex::MeshCollider*>(prefab->QueryComponentExactType(Orvex::MeshCollider::kClassID))->GetShape(),
              nullptr);
    // A model without a collider part leaves the collider's mesh as it was.
    auto* hull = static_cast<Orvex::MeshCollider*>(scene.Car(1)->QueryComponentExactType(Orvex::MeshCollider::kClassID));
    const int32_t before = hull->GetSharedMesh().GetInstanceID();
    const OrvexEngine::GameObject bare(OrvexEngine::String("BareModel"));
    // The model has a single child, Body, and no collider part, so InitialiseCarMeshes finds no
    // mesh to take over and must keep the earlier one.
    OrvexEngine::GameObject(OrvexEngine::String("Body")).transform().parent(bare.transform());
    CarGenerator* generator = OrvexEngine::GameObject::Find("Car1").GetComponent<CarGenerator>();
    generator->InitialiseCarMeshes(bare.transform(), nullptr);
    EXPECT_EQ(hull->GetSharedMesh().GetInstanceID(), before);
    OrvexEngine::Object::Destroy(bare);
}

TEST(RaceCar, OnAReverseTrackTheWrongWayPutsOnlyTheFirstCarOnTheReverseGrid) {
    auto race = DrivableRace(2);
    race->isReverseTrack = true;
    race->wrongWay = 1;
    RaceScene scene(race, 2);
    // Waiting for the second car is enough for both, and the positions are compared straight away,
    // before the cars can drive off their slots.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(1) != nullptr; }, 300));
    const OrvexEngine::Transform spawner = OrvexEngine::GameObject::Find("Spawner").transform();
    const auto near = [](OrvexEngine::Vector3 a, OrvexEngine::Vector3 b) { return (a - b).magnitude() < 0.5f; };
    EXPECT_TRUE(near(LogicOf(scene, 0).carTrans.position(), spawner.Find("RaceSpawn_Reverse1").position()));
    EXPECT_TRUE(near(LogicOf(scene, 1).carTrans.position(), spawner.Find("RaceSpawn2").position()));
}

TEST(RaceCar, AModelThatNeverCallsBackFailsTheSpawnLogged) {
    auto race = DrivableRace(2);
    race->raceCarData[1]->carNo = 4999;
    // The capture starts before the scene so that it holds whatever the spawn logs.
    Orvex::ConsoleCapture console;
    RaceScene scene(race, 2);
    const Spawner* spawner = OrvexEngine::GameObject::Find("Spawner").GetComponent<Spawner>();
    ASSERT_TRUE(scene.RunUntil([&] { return spawner->spawnFailed; }, 300));
    EXPECT_NE(console.GetText().find("The race's cars cannot be spawned: the model of car 4999 did not load"),
              std::string::npos);
    // The failure stops the spawn at the second car: the first one stays in the scene, and the
    // controller does not become ready, so the race cannot start with a car short.
    EXPECT_TRUE(OrvexEngine::GameObject::Find("Car0"));
    EXPECT_FALSE(scene.Controller().ready);
}

} // namespace Game

