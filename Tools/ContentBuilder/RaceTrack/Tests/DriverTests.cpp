// The drivers on the content builder's track, headless through the player loop: the lines the
// computer drivers gather and copy, the wall sensor's rays, the car avoidance, the track's nitro
// volumes and the player's driver on the display.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/race/drivers/AIManager.h"
#include "Assets/race/drivers/AINitroEndHelper.h"
#include "Assets/race/drivers/AINitroPointTransmitter.h"
#include "Assets/race/drivers/AINitroStartHelper.h"
#include "Assets/race/drivers/AISlowDownHandler.h"
#include "Assets/race/drivers/CarAICollisionHandler.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/race/drivers/CarControllerUserInput.h"
#include "Assets/race/drivers/HudSlider.h"
#include "Assets/race/drivers/WallChecker.h"
#include "Assets/ui/UIList.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {
namespace {

// Registered while the program's statics are initialised, before the tests start. The test
// framework takes ownership of the environment, so nothing here deletes it. The variable exists
// only to make that call happen and is never read.
[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

std::string NameOf(OrvexEngine::Transform transform) {
    return Orvex::ManagedStringToUTF8(transform.gameObject().name());
}

// Switches the numbered points of a line on or off to make gaps in it. A name that isn't found is
// passed over without a failure, so a wrong prefix or index would show only in the counts a test
// checks afterwards.
void SetPointsActive(const char* prefix, std::initializer_list<int> indices, bool active) {
    for (int index : indices) {
        char name[32];
        // The number is padded to two digits, as the points are named: index 3 gives
        // "BestLine_03".
        std::snprintf(name, sizeof name, "%s%02d", prefix, index);
        if (const GameObject point = GameObject::Find(name); point || !active) {
            if (point)
                point.SetActive(active);
        }
    }
}

class DriverTest : public testing::Test {
protected:
    // Waits for the car with the highest number, since the tests look up several cars by name. The
    // checks are non-fatal because a constructor can't use the fatal ones, so a failure here
    // doesn't by itself keep the test from going on.
    DriverTest() {
        EXPECT_TRUE(m_Scene.Built());
        // The cars come from the spawner in the race's set-up.
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Car(RaceTrack::kCars - 1) != nullptr; }, 100));
    }

    // The driver already has its carBaseLogic when this returns, and tests write through it at
    // once. Its line is different: that is there only after a frame has run, so carId and the
    // race's direction are set before that frame.
    CarControllerAI* AddDriver(int car) {
        const GameObject object = GameObject::Find("Car" + std::to_string(car));
        CarControllerAI* driver = object.AddComponent<CarControllerAI>();
        return driver;
    }

    RaceScene m_Scene{TrackRace(RaceTrack::kCars, 1)};
};

// The gathered arrays are in the order of the points' numbers, so entry 7 is "BestLine_07". Asking
// for the index one past the last point gives an empty result, not a wrap to the first.
TEST_F(DriverTest, TheTracksLinesGoRoundTheOvalEachWay) {
    ASSERT_EQ(AIManager::LengthOf(AIManager::fastWaypoints), RaceTrack::kLinePoints);
    ASSERT_EQ(AIManager::LengthOf(AIManager::slowWaypoints), RaceTrack::kLinePoints);
    EXPECT_EQ(AIManager::totalNavPoints, RaceTrack::kLinePoints);
    EXPECT_EQ(NameOf(AIManager::fastWaypoints->begin()[7]), "BestLine_07");
    EXPECT_EQ(NameOf(AIManager::slowWaypoints->begin()[12]), "SlowLine_12");
    EXPECT_EQ(NameOf(AIManager::FindWaypoint(7, static_cast<int32_t>(WaypointType::Fast)).transform()),
              "BestLine_07");
    EXPECT_FALSE(AIManager::FindWaypoint(RaceTrack::kLinePoints, 1));
}

TEST_F(DriverTest, GapsOfOneOrTwoIndicesAreSkippedAndThreeEndALine) {
    // Leaves 0, 1, 2, 4, 5, 8 and those from 12 on. The gap at 3 and the one at 6 and 7 are
    // stepped over; 9 to 11 are three in a row and end the line, so 12 and later never join it.
    SetPointsActive("BestLine_", {3, 6, 7, 9, 10, 11}, false);
    // Here the three come early: 3 to 5 end the line after point 2, so point 6 is not reached
    // although it is still active.
    SetPointsActive("SlowLine_", {3, 4, 5, 7, 8, 9}, false);
    ArrayOf<OrvexEngine::Transform>* fast = AIManager::GatherWaypoints(WaypointType::Fast);
    ArrayOf<OrvexEngine::Transform>* slow = AIManager::GatherWaypoints(WaypointType::Slow);
    std::vector<std::string> names;
    for (const OrvexEngine::Transform& point : *fast)
        names.push_back(NameOf(point));
    EXPECT_EQ(names, (std::vector<std::string>{"BestLine_00", "BestLine_01", "BestLine_02", "BestLine_04",
                                               "BestLine_05", "BestLine_08"}));
    EXPECT_EQ(AIManager::LengthOf(slow), 3);

    // A track with the slow line alone uses it both ways; the other prefixes of the slow type count.
    SetPointsActive("BestLine_", {0, 1, 2, 4, 5, 8}, false);
    // Fills index 3 of the slow line. That leaves only 4 and 5 absent, a gap of two, so the line
    // now goes on to 6 and ends at the gap from 7 to 9.
    const GameObject worst("WorstLine_03");
    AIManager manager{};
    manager.Awake();
    // Both fields refer to the same array, not to two equal ones.
    EXPECT_EQ(AIManager::fastWaypoints, AIManager::slowWaypoints);
    // 0, 1, 2, the other prefix's 3, and 6.
    EXPECT_EQ(AIManager::totalNavPoints, 5);
    OrvexEngine::Object::DestroyImmediate(worst);
}

// The two lines are given different lengths so that the number of points a driver copied tells
// which line it took.
TEST_F(DriverTest, EachCarCopiesTheLineOfItsDirectionAndWrongWaySizedByThatLine) {
    // A slow line of three points beside the whole fast line.
    SetPointsActive("SlowLine_", {3, 4, 5}, false);
    constexpr int32_t kAll = RaceTrack::kLinePoints;
    AIManager manager{};
    manager.Awake();
    struct Case {
        bool reverse;
        int32_t wrongWay;
        int car;
        int32_t points;
    };
    // The fast line serves the normal direction and the slow line the reverse. With wrongWay at 1,
    // car 0 keeps the race's direction while cars 1 and 2 take the opposite one: in a reverse race
    // car 2 gets the whole fast line.
    const Case cases[] = {{false, 0, 1, kAll}, {false, 1, 0, kAll}, {false, 1, 1, 3},
                          {true, 0, 1, 3},     {true, 1, 0, 3},     {true, 1, 2, kAll}};
    for (const Case& c : cases) {
        m_Scene.Race().isReverseTrack = c.reverse;
        m_Scene.Race().wrongWay = c.wrongWay;
        CarControllerAI* driver = AddDriver(c.car);
        // Must be set before the frame below, in which the driver picks its line by the car's
        // number.
        driver->carBaseLogic->carId = c.car;
        m_Scene.RunFrame();
        EXPECT_EQ(driver->totalNavPoints, c.points) << c.reverse << c.wrongWay << c.car;
        EXPECT_EQ(Orvex::ManagedArrayGetLength(driver->aiBiasedPath), c.points);
        // The same cars come up again in later cases, so each driver is removed before another is
        // added to its car.
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(driver));
    }
}

// Walks the stuck counter through its two marks with a car that can't move, so each change of the
// navigation point comes from the counter and not from driving.
TEST_F(DriverTest, AStandingCarStepsBackAPointEachTimeItsStuckCounterPassesItsMark) {
    // A car of its own whose logic does nothing but answer the driver: kinematic, standing still.
    GameObject car("StandingCar");
    // A kinematic body is not moved by forces or gravity, so the car stays where it is put for the
    // whole test.
    car.AddComponent<OrvexEngine::Rigidbody>().isKinematic(true);
    auto* logic = car.AddComponent<CarBaseLogic>();
    OrvexEngine::ScriptBehaviour(logic).enabled(false);
    logic->carId = 1;
    // The logic is switched off, so the test fills in the fields the driver reads from it.
    logic->rigidBody = car.GetComponent<OrvexEngine::Rigidbody>();
    logic->carMaxSpeedP3 = 50.0f;
    // Nearer the last point of the line than the first: after point 0 it jumps there.
    const Orvex::Vector3f place = RaceTrack::PointOnLap(-0.6f * 360.0f / RaceTrack::kLinePoints);
    car.transform().position({place.x, place.y, place.z});
    auto* driver = car.AddComponent<CarControllerAI>();
    m_Scene.RunFrame();
    ASSERT_EQ(driver->currentNavPoint, 1);
    EXPECT_FLOAT_EQ(driver->speedModifier, -0.125f) << "car 1 starts held back";
    logic->ready = true;
    // A held-back car is not stuck.
    driver->speedModifier = -0.5f;
    driver->speedModifierTime = 0.0f;
    // These 40 frames are 0.8 s, twice the time that makes an unhindered car step back below, yet
    // the counter stays at zero. The throttle shows the hold: 1 - 0.5 = 0.5.
    m_Scene.RunFrames(40);
    EXPECT_EQ(driver->stuckCounter, 0.0f);
    EXPECT_EQ(driver->currentNavPoint, 1);
    EXPECT_FLOAT_EQ(driver->outputAccelerator, 0.5f);
    driver->speedModifier = 0.0f;
    // With the hold gone the counter climbs by 0.02 a frame and reaches 0.4 after about 20 frames,
    // when the target steps back from 1 to 0.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return driver->currentNavPoint == 0; }, 40));
    EXPECT_NEAR(driver->stuckCounter, 0.4f, 1e-5f);
    // A further 0.2 s of standing: from point 0 to the nearest point of the line.
    m_Scene.RunFrames(10);
    // After 10 frames the counter is only at its second mark; it has to pass it, so the jump is
    // allowed one or two frames more.
    EXPECT_EQ(driver->currentNavPoint, 0);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return driver->currentNavPoint != 0; }, 2));
    EXPECT_EQ(driver->currentNavPoint, RaceTrack::kLinePoints - 1);
    // Being stuck changes only the target: the driver keeps full throttle and doesn't brake.
    EXPECT_EQ(driver->outputAccelerator, 1.0f);
    EXPECT_EQ(driver->outputBreak, 0.0f);
    OrvexEngine::Object::DestroyImmediate(car);
}

// Taking away points 0 to 2 is enough to empty a line, since three absent in a row end it before
// it has begun.
TEST_F(DriverTest, WithoutNavigationPointsTheDriversMakeNoDecisionsLoggedOnce) {
    SetPointsActive("BestLine_", {0, 1, 2}, false);
    SetPointsActive("SlowLine_", {0, 1, 2}, false);
    AIManager manager{};
    manager.Awake();
    ASSERT_EQ(AIManager::totalNavPoints, 0);
    // The flag is static and may still be set from an earlier test, which would silence the
    // message this test looks for.
    CarControllerAI::s_NoLineLogged = false;
    Orvex::ConsoleCapture console;
    CarControllerAI* first = AddDriver(1);
    CarControllerAI* second = AddDriver(2);
    // Both cars are marked ready, so the throttle staying at zero comes from the empty line and
    // not from waiting for the start.
    first->carBaseLogic->ready = second->carBaseLogic->ready = true;
    m_Scene.RunFrames(5);
    EXPECT_EQ(first->totalNavPoints, 0);
    EXPECT_EQ(first->currentNavPoint, 1);
    EXPECT_EQ(first->outputAccelerator, 0.0f);
    const std::string text = console.GetText();
    const size_t logged = text.find("no navigation points");
    ASSERT_NE(logged, std::string::npos);
    // The search goes on from just past the first hit, so a second message from either driver in
    // any of the five frames would be found.
    EXPECT_EQ(text.find("no navigation points", logged + 1), std::string::npos) << "logged once";
}

// The sign tells the side: a wall towards positive z gives 45 degrees and one towards negative z
// gives -45.
TEST_F(DriverTest, TheWallRaysSteerAwayFromAWallAhead) {
    struct Case {
        Vector3 wall;
        float size;
        float modifier;
    };
    // A car level in its frame: heading along x, up along y; the rays start a unit above it.
    const Case cases[] = {{{2, 2, 2}, 1.0f, 45.0f}, {{4.74f, 2, -1.58f}, 0.6f, -45.0f}, {{2, 2, 2.5f}, 0.2f, 0.0f}};
    const int32_t walls = Orvex::TagManager::StringToLayer("Walls");
    for (const Case& c : cases) {
        GameObject car("Sensed");
        car.transform().position({0, 1, 0});
        car.transform().rotation(OrvexEngine::Quaternion::Euler(270, 0, 0));
        CarControllerAI* driver = car.AddComponent<CarControllerAI>();
        WallChecker* sensor = car.AddComponent<WallChecker>();
        // Hands the sensor the driver whose steeringAngleModifier it writes; this has to come
        // before the frame that casts the rays.
        sensor->Init(driver);
        GameObject wall("SensorWall");
        wall.layer(walls);
        wall.transform().position(c.wall);
        wall.AddComponent<OrvexEngine::BoxCollider>().size({c.size, c.size, c.size});
        m_Scene.RunFrame();
        EXPECT_EQ(driver->steeringAngleModifier, c.modifier) << c.wall.x << " " << c.wall.z;
        EXPECT_FALSE(sensor->left || sensor->right || sensor->right2 || sensor->forward) << "cleared each frame";
        // Car and wall both go before the next case, or its rays could still meet this case's
        // wall.
        OrvexEngine::Object::DestroyImmediate(car);
        OrvexEngine::Object::DestroyImmediate(wall);
    }
}

// The first half sends a ghost into the avoidance volume, the second calls the steering decision
// directly with chosen speeds and directions.
TEST_F(DriverTest, AGhostIsCountedButNeverWatchedAndAFasterCarSwervesAway) {
    GameObject ghost = GameObject::Find("Car3");
    ghost.tag("GhostCar");
    const GameObject watcher("Avoidance");
    watcher.transform().SetParent(GameObject::Find("Car1").transform());
    auto* handler = watcher.AddComponent<CarAICollisionHandler>();
    // No frame runs in this test, so the start and the trigger event are both called by hand.
    handler->Start();
    handler->OnTriggerEnter(ghost.transform().Find("LogicCollider").GetComponent<OrvexEngine::Collider>());
    EXPECT_EQ(handler->cntCollider, 1);
    EXPECT_EQ(UIList::Count(handler->targetIDs), 0);
    EXPECT_FALSE(handler->inTrigger);

    CarControllerAI* driver = AddDriver(1);
    // With no rotation the car's right axis, which it heads along, is x, so the directions in the
    // cases can be read as they stand. The check below confirms it.
    OrvexEngine::ScriptBehaviour(driver).transform().rotation(OrvexEngine::Quaternion{0, 0, 0, 1});
    handler->Init(driver);
    struct Case {
        Vector3 toOther;
        float mySpeed, targetSpeed, modifier;
    };
    const float heading = OrvexEngine::ScriptBehaviour(driver).transform().right().x;
    ASSERT_EQ(heading, 1.0f) << "the stand-in car heads along x";
    // Being 30 or 50 faster than the car ahead makes the driver swerve, by 30 and 20 degrees;
    // being 1 or 4.9 faster doesn't. The last two differ only in direction: 100 degrees off the
    // heading still counts, just past 110 no longer does.
    const Case cases[] = {
        {{10, 0, 0}, 40.0f, 10.0f, 30.0f},  {{10, 0, 0}, 60.0f, 10.0f, 20.0f}, {{10, 0, 0}, 11.0f, 10.0f, 0.0f},
        {{10, 0, 0}, 4.9f, 0.0f, 0.0f},     {{-1.7365f, 0, 9.848f}, 20.0f, 0.0f, 20.0f},
        {{-3.4221f, 0, 9.3962f}, 20.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Reset for each case, because a car that isn't avoided leaves the modifier as it was and
        // the last case's value would pass for this one's.
        driver->steeringAngleModifier = 0.0f;
        handler->mySpeed = c.mySpeed;
        handler->targetSpeed = c.targetSpeed;
        handler->CheckCar(c.toOther, 10.0f);
        EXPECT_NEAR(driver->steeringAngleModifier, c.modifier, 1e-3f) << c.toOther.z << " " << c.mySpeed;
    }
    EXPECT_EQ(driver->steeringModifierTime, 300.0f);
}

// The volume remembers which cars have entered and gives each computer car its share of nitro on
// the first entry only.
TEST_F(DriverTest, TheStartVolumeServesEachComputerCarOnceAndNeverThePlayer) {
    const GameObject volume("StartNitro");
    auto* start = volume.AddComponent<AINitroStartHelper>();
    start->forwardNitroModifier = 0.5f;
    m_Scene.RunFrame();
    ASSERT_TRUE(OrvexEngine::ScriptBehaviour(start).enabled());
    const auto collider = [](int car) {
        return GameObject::Find("Car" + std::to_string(car)).transform().Find("LogicCollider").GetComponent<OrvexEngine::Collider>();
    };
    // The player is told apart by the tag on the collider, not by the car's number, so the
    // collider is tagged before it enters.
    GameObject::Find("Car0").transform().Find("LogicCollider").gameObject().tag("PlayerCar");
    // The empty first place lets the array be indexed by car number.
    CarControllerAI* drivers[] = {nullptr, AddDriver(1), AddDriver(2), AddDriver(3)};
    for (int car = 1; car < 4; ++car)
        drivers[car]->carBaseLogic->carId = car;
    start->OnTriggerEnter(collider(0));
    for (int car = 1; car < 4; ++car)
        start->OnTriggerEnter(collider(car));
    // Cleared so that a second serving would show: it would put the 0.5 back.
    drivers[1]->carBaseLogic->toConsumeAiNitro = 0.0f;
    start->OnTriggerEnter(collider(1));
    EXPECT_EQ(drivers[1]->carBaseLogic->toConsumeAiNitro, 0.0f) << "served once";
    EXPECT_EQ(drivers[3]->carBaseLogic->toConsumeAiNitro, 0.5f);
    // Five entries by four different cars leave four in the list.
    EXPECT_EQ(UIList::Count(start->listTriggerdCar), 4);
    // The next entry with four served switches the volume off.
    start->OnTriggerEnter(collider(2));
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(start).enabled());
}

// Both volumes get every chance to fire, with nitro allowed and the car moving, so only the
// modifier of 1.0 and the chance of 0.0 hold them back.
TEST_F(DriverTest, AStartModifierOfOneOrMoreAndANitroChanceOfZeroNeverFire) {
    const GameObject volume("Volumes");
    auto* start = volume.AddComponent<AINitroStartHelper>();
    start->forwardNitroModifier = 1.0f;
    auto* point = volume.AddComponent<AINitroPointTransmitter>();
    point->nitroModifier = 0.3f;
    point->nitroChance = 0.0f;
    m_Scene.RunFrame();
    CarControllerAI* driver = AddDriver(1);
    driver->carBaseLogic->nitroPossible = true;
    driver->currentSpeed = 30.0f;
    const auto collider = GameObject::Find("Car1").transform().Find("LogicCollider").GetComponent<OrvexEngine::Collider>();
    // A chance could come out as no by luck on a single entry, so fifty are made.
    for (int entry = 0; entry < 50; ++entry) {
        start->OnTriggerEnter(collider);
        point->OnTriggerEnter(collider);
    }
    EXPECT_EQ(driver->carBaseLogic->toConsumeAiNitro, 0.0f);
    // The counter-check: with certainty as the chance one entry is enough, which shows that the
    // car and the volume were able to fire all along.
    point->nitroChance = 1.0f;
    point->OnTriggerEnter(collider);
    EXPECT_EQ(driver->carBaseLogic->toConsumeAiNitro, 0.3f);
}

// Speed caps act only in races of their own direction, on cars above the limit, and on the
// player's car only while the game drives it.
TEST_F(DriverTest, ASpeedCapOfTheRacesDirectionHoldsAFasterCarAndLetsThePlayerByUnlessTheGameDrives) {
    const GameObject volumes("SpeedCaps");
    auto* forward = volumes.AddComponent<AISlowDownHandler>();
    forward->speedLimit = 20.0f;
    auto* reverse = volumes.AddComponent<AISlowDownHandler>();
    reverse->reverse = true;
    reverse->speedLimit = 5.0f;
    auto* end = volumes.AddComponent<AINitroEndHelper>();
    // The volumes compare their direction with the race's during this frame and switch themselves
    // off, so their state can be checked only afterwards.
    m_Scene.RunFrame();
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(forward).enabled());
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(reverse).enabled()) << "a volume of reverse races";
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(end).enabled()) << "a final-lap volume of reverse races";

    const auto collider = [](int car) {
        return GameObject::Find("Car" + std::to_string(car)).transform().Find("LogicCollider").GetComponent<OrvexEngine::Collider>();
    };
    struct Case {
        int car;
        float speed;
        bool autoDrive, capped;
    };
    // Car 2 at 10 is under the limit of 20 and is left alone. Car 0 at 30 is over it both times;
    // only the auto drive flag makes the difference.
    const Case cases[] = {{1, 30.0f, false, true}, {2, 10.0f, false, false}, {0, 30.0f, false, false},
                          {0, 30.0f, true, true}};
    collider(0).gameObject().tag("PlayerCar");
    for (const Case& c : cases) {
        CarBaseLogic* car = GameObject::Find("Car" + std::to_string(c.car)).GetComponent<CarBaseLogic>();
        car->isSlowDown = false;
        car->carCurrentSpeed = c.speed;
        GameManager::isAutoDrive = c.autoDrive;
        // The event is called directly on a switched-off component, so the engine can't be what
        // holds it back: the handler itself has to do nothing.
        reverse->OnTriggerEnter(collider(c.car));
        EXPECT_FALSE(car->isSlowDown) << "a switched-off volume never fires";
        forward->OnTriggerEnter(collider(c.car));
        // The flag is global, so it is cleared straight after the event and before the checks.
        GameManager::isAutoDrive = false;
        EXPECT_EQ(car->isSlowDown, c.capped) << c.car << " " << c.speed << " " << c.autoDrive;
        EXPECT_EQ(car->slowDownSpeed, c.capped ? 20.0f : car->slowDownSpeed);
    }
    OrvexEngine::Object::DestroyImmediate(volumes);
}

TEST_F(DriverTest, ThePlayersDriverOnTheDisplayOpensTheThrottleAndSteersBySlider) {
    // The display is built some time after the cars, and the fixture waits only for those, so this
    // test waits for it separately.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return static_cast<bool>(m_Scene.Controller().uiIngameGO); }, 500));
    m_Scene.RunFrames(2);
    const GameObject hud = m_Scene.Controller().uiIngameGO;
    auto* driver = hud.GetComponent<CarControllerUserInput>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->outputAccelerator, 1.0f);
    // The car asks for its driver by the base type, and that lookup must give this same component.
    EXPECT_EQ(static_cast<CarControllerLogic*>(driver), hud.GetComponent<CarControllerLogic>());
    // As the local car does when it takes the display's driver.
    driver->carBaseLogic = GameObject::Find("Car0").GetComponent<CarBaseLogic>();
    HudSlider* slider = driver->slider;
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->ignoreDrag);
    // The default gain 0.2; letting go puts the slider back to the centre.
    slider->set_value(0.75f);
    EXPECT_FLOAT_EQ(driver->outputSteering, 0.1f);
    slider->set_value(0.05f);
    EXPECT_FLOAT_EQ(driver->outputSteering, -0.95f * 0.2f);
    slider->OnPressBackground(OrvexEngine::ScriptBehaviour(slider).gameObject(), false);
    EXPECT_EQ(driver->outputSteering, 0.0f);
    EXPECT_EQ(slider->get_value(), 0.5f);
    // Nitro is asked for only while the car may fire and has some left.
    driver->carBaseLogic->nitroPossible = true;
    driver->carBaseLogic->nitroVol = 0.0f;
    driver->OnNitroPress();
    EXPECT_FALSE(driver->UI_controls_Nitro_down);
    driver->carBaseLogic->nitroVol = 0.4f;
    driver->OnNitroPress();
    EXPECT_TRUE(driver->UI_controls_Nitro_down);

    // Once the camera move is over, the wheel with no finger on it returns by 0.1 a frame.
    driver->enableRotateWheel = true;
    // Clears the finger that holds the wheel, so that the wheel is free to return.
    driver->InitSteerIndex();
    driver->steeringTorque = 0.55f;
    // The last step from 0.05 stops at zero and doesn't swing to -0.05, and the extra frame shows
    // that it then rests there.
    for (const float torque : {0.45f, 0.35f, 0.25f, 0.15f, 0.05f, 0.0f, 0.0f}) {
        m_Scene.RunFrame();
        EXPECT_NEAR(driver->steeringTorque, torque, 1e-5f);
        EXPECT_EQ(driver->outputSteering, driver->steeringTorque);
    }
    // While the game is paused the outputs keep their values.
    driver->steeringTorque = driver->outputSteering = -0.3f;
    GlobalEventController::PauseGame(true);
    m_Scene.RunFrames(3);
    // The pause is ended before the check, so a failed check doesn't leave the game paused.
    GlobalEventController::PauseGame(false);
    EXPECT_EQ(driver->outputSteering, -0.3f);
}

// Works on a driver outside any game object, feeding it touches by hand in screen fractions.
TEST_F(DriverTest, FlippedZonesMirrorTheWheelCentreAndTheCornerSquare) {
    const GameObject options("Options");
    GameSettings* settings = options.AddComponent<GameSettings>();
    // The driver reads its options through the single instance, so the test makes sure that it is
    // the one just added.
    ASSERT_EQ(GameSettings::GetInstance(), settings);
    settings->viewMode = BEHIND_VIEW;
    CarControllerUserInput input{};
    input.Construct();
    // Right of the mirrored centre 0.825, at its height: a quarter turn the other way.
    for (const bool flip : {false, true}) {
        settings->flip = flip;
        // Run again after every change of flip or view mode and before the next touch; it also
        // frees the wheel from the finger of the last case.
        input.InitSteerIndex();
        input.steeringTorque = 0.0f;
        // The wheel's centre is at 0.175 across, or 1 - 0.175 = 0.825 when mirrored. The touch at
        // 0.7 is within reach of the mirrored wheel only, so without the flip no finger is taken
        // and the index stays -1.
        input.WheelTouch(1, OrvexEngine::TouchPhase::Began, 0.7f, 2.0f / 9.0f);
        EXPECT_EQ(input.inputSteeringTouchIndex, flip ? 1 : -1) << flip;
        EXPECT_NEAR(input.steeringTorque, flip ? -0.4757f : 0.0f, 5e-4f) << flip;
    }
    // In top view the wheel is the way the car should go: the car heads along x, so a touch to the
    // right of the centre is a quarter turn off its heading, full lock.
    settings->flip = false;
    settings->viewMode = TOP_VIEW;
    // The camera's direction is static, so it is saved here and put back at the end of the test.
    const float camera = BaseGameLogic::directionOfCamera;
    BaseGameLogic::directionOfCamera = 0.0f;
    input.InitSteerIndex();
    input.car0Trans = GameObject::Find("Car0").transform();
    input.car0Trans.rotation(OrvexEngine::Quaternion{0, 0, 0, 1});
    input.WheelTouch(2, OrvexEngine::TouchPhase::Began, 0.3f, 2.0f / 9.0f);
    EXPECT_NEAR(input.controlWheelAngle, 90.0f, 1e-3f);
    // Full lock is a limit: 30 degrees gives half lock below, so 90 in proportion would be 1.5,
    // and it is held at 1.
    EXPECT_EQ(input.steeringTorque, -1.0f);
    // The finger moves to a point 0.1 from the centre and 60 degrees from straight right: 0.5 and
    // 0.8660254 are the cosine and sine of 60. That takes the angle off the heading from 90 down
    // to 30.
    input.WheelTouch(2, OrvexEngine::TouchPhase::Moved, 0.175f + 0.1f * 0.5f, 2.0f / 9.0f - 0.1f * 0.8660254f);
    EXPECT_NEAR(input.steeringTorque, -0.5f, 1e-4f) << "30 degrees off is half lock";
    BaseGameLogic::directionOfCamera = 90.0f;
    // The same place as the first touch, 90 degrees off the car's heading, less the camera's 90
    // leaves nothing to steer.
    input.WheelTouch(2, OrvexEngine::TouchPhase::Moved, 0.3f, 2.0f / 9.0f);
    EXPECT_EQ(input.steeringTorque, 0.0f) << "the camera's heading comes off";
    BaseGameLogic::directionOfCamera = camera;
    OrvexEngine::Object::DestroyImmediate(options);
}

// A new slider starts by ignoring drags, so a release before its driver is ready doesn't report a
// finished drag.
TEST_F(DriverTest, ASliderIgnoresTouchesUntilItsDriverIsSetUp) {
    const GameObject object("LoneSlider");
    auto* slider = object.AddComponent<HudSlider>();
    bool finished = false;
    // The callback holds a pointer to the local flag, which is still valid when the slider is
    // destroyed at the end.
    bool* flag = &finished;
    slider->onDragFinished = MakeDelegate<UISlider::OnDragFinished>([flag] { *flag = true; });
    slider->OnPressBackground(object, false);
    EXPECT_FALSE(finished);
    // Cleared by hand here in place of a driver's set-up. After that, a release on the foreground
    // ends a drag just as one on the background does.
    slider->ignoreDrag = false;
    slider->OnPressForeground(object, false);
    EXPECT_TRUE(finished);
    OrvexEngine::Object::DestroyImmediate(object);
}

// A drivable race whose cars are light and fast as the loopback peer's second model tuned to level
// 3, the car the session races: about 38 m/s under nitro.
std::shared_ptr<RaceData> TunedCarRace(bool reverse) {
    // Each call makes a new race, so the changes below don't carry over to the other direction's
    // run. Two laps are needed because the test sees the first one end when the display changes to
    // the second.
    auto race = DrivableRace(RaceTrack::kCars, 2);
    race->isReverseTrack = reverse;
    for (const std::shared_ptr<RaceCarData>& car : race->raceCarData) {
        car->mass = 0.1f;
        // The three values of each group are the same, so it makes no difference which of them is
        // in force.
        car->accelP1 = car->accelP2 = car->accelP3 = 1.56f;
        car->speedP1 = car->speedP2 = car->speedP3 = 36.0f;
        car->gripP1 = car->gripP2 = car->gripP3 = 1.8f;
        car->nitroVol = 1.32f;
        car->nitroPower = 8.0f;
        car->nitroSpeed = 2.5f;
    }
    return race;
}

// Drives a whole lap in each direction and keeps the greatest distance from the line, so a brief
// slide off the road fails even if the car comes back.
TEST(AutoDrivenCar, HoldsTheRoadForTheFirstLapUnderNitroEachWay) {
    constexpr int32_t kNitroFrames = 120;
    constexpr int32_t kLapFrames = 1500;
    for (const bool reverse : {true, false}) {
        // Has to be set before the scene is built, because the car's set-up then gives it the
        // game's driver and keeps the player's controller in sub_carControllerLogic.
        GameManager::isAutoDrive = true;
        RaceScene scene(TunedCarRace(reverse));
        ASSERT_TRUE(scene.Built());
        // The player's options, which the local car's steering speed comes from.
        scene.AddGameSettings();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Controller().ready; }, 2000));
        CarBaseLogic& car = *GameObject::Find("Car0").GetComponent<CarBaseLogic>();
        auto* player = static_cast<CarControllerUserInput*>(car.sub_carControllerLogic);
        ASSERT_NE(player, nullptr) << "the player's controller kept beside the game's driver";
        // The result isn't checked here: if nitro never became possible, the press would be
        // refused and the check on the button would fail.
        scene.RunUntil([&] { return car.nitroPossible; }, 50);
        player->OnNitroPress();
        ASSERT_TRUE(player->UI_controls_Nitro_down);
        float widest = 0.0f;
        int32_t frame = 0;
        // Ends when the display shows the second lap, or after 1500 frames, which is 30 s at 0.02
        // s each.
        for (; frame < kLapFrames && scene.LapsShown() != "2/2"; ++frame) {
            // The button is let go after 120 frames, or 2.4 s.
            if (frame == kNitroFrames)
                player->OnNitroRelease();
            scene.RunFrame();
            const Vector3 at = car.carTrans.position();
            // The line is a circle about the origin, so the distance off it is how much the car's
            // distance from the centre differs from the radius, inside or outside. Height is left
            // out.
            widest = std::max(widest, std::fabs(std::hypot(at.x, at.z) - RaceTrack::kRadius));
        }
        // Reset before the checks, as the flag is global and would carry over into later tests.
        GameManager::isAutoDrive = false;
        // A loop that ran out of time leaves the counter equal to the limit, and that counts as a
        // lap not finished.
        EXPECT_LT(frame, kLapFrames) << "the first lap is done, reverse " << reverse;
        EXPECT_LE(widest, RaceTrack::kRoadHalfWidth) << "metres off the line, reverse " << reverse;
    }
}

} // namespace
} // namespace Game
