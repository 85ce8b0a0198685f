// The drivers on the content builder's track, headless through the player loop: the lines the
// computer drivers gather and copy, the wall sensor's rays, the car avoidance, the track's nitro
// volumes and the player's driver on the display.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/drivers/AIManager.h"
#include "Assets/race/drivers/AINitroPointTransmitter.h"
#include "Assets/race/drivers/AINitroStartHelper.h"
#include "Assets/race/drivers/CarAICollisionHandler.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/race/drivers/CarControllerUserInput.h"
#include "Assets/race/drivers/HudSlider.h"
#include "Assets/race/drivers/WallChecker.h"
#include "Assets/ui/UIList.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

class DriverSceneEnvironment : public testing::Environment {
public:
    void SetUp() override {
        OpenRaceSceneEnvironment();
        RaceScene::SetFailedFrameHandler([] { ADD_FAILURE() << "a frame of the player loop failed"; });
    }
    void TearDown() override { CloseRaceSceneEnvironment(); }
};

[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new DriverSceneEnvironment);

using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

std::string NameOf(OrvexEngine::Transform transform) {
    return Orvex::ManagedStringToUTF8(transform.gameObject().name());
}

void SetPointsActive(const char* prefix, std::initializer_list<int> indices, bool active) {
    for (int index : indices) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%02d", prefix, index);
        if (const GameObject point = GameObject::Find(name); point || !active) {
            if (point)
                point.SetActive(active);
        }
    }
}

class DriverTest : public testing::Test {
protected:
    DriverTest() {
        EXPECT_TRUE(m_Scene.Built());
        // The cars come from the spawner in the race's set-up.
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Car(RaceTrack::kCars - 1) != nullptr; }, 100));
    }

    CarControllerAI* AddDriver(int car) {
        const GameObject object = GameObject::Find("Car" + std::to_string(car));
        CarControllerAI* driver = object.AddComponent<CarControllerAI>();
        return driver;
    }

    RaceScene m_Scene{TrackRace(RaceTrack::kCars, 1)};
};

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
    SetPointsActive("BestLine_", {3, 6, 7, 9, 10, 11}, false);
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
    const GameObject worst("WorstLine_03");
    AIManager manager{};
    manager.Awake();
    EXPECT_EQ(AIManager::fastWaypoints, AIManager::slowWaypoints);
    // 0, 1, 2, the other prefix's 3, and 6.
    EXPECT_EQ(AIManager::totalNavPoints, 5);
    OrvexEngine::Object::DestroyImmediate(worst);
}

TEST_F(DriverTest, EachCarCopiesTheLineOfItsDirectionAndWrongWaySizedByThatLine) {
    // A slow line of three points beside the fast line of sixteen.
    SetPointsActive("SlowLine_", {3, 4, 5}, false);
    AIManager manager{};
    manager.Awake();
    struct Case {
        bool reverse;
        int32_t wrongWay;
        int car;
        int32_t points;
    };
    const Case cases[] = {{false, 0, 1, 16}, {false, 1, 0, 16}, {false, 1, 1, 3},
                          {true, 0, 1, 3},   {true, 1, 0, 3},   {true, 1, 2, 16}};
    for (const Case& c : cases) {
        m_Scene.Race().isReverseTrack = c.reverse;
        m_Scene.Race().wrongWay = c.wrongWay;
        CarControllerAI* driver = AddDriver(c.car);
        driver->carBaseLogic->carId = c.car;
        m_Scene.RunFrame();
        EXPECT_EQ(driver->totalNavPoints, c.points) << c.reverse << c.wrongWay << c.car;
        EXPECT_EQ(Orvex::ManagedArrayGetLength(driver->aiBiasedPath), c.points);
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(driver));
    }
}

TEST_F(DriverTest, WithoutNavigationPointsTheDriversMakeNoDecisionsLoggedOnce) {
    SetPointsActive("BestLine_", {0, 1, 2}, false);
    SetPointsActive("SlowLine_", {0, 1, 2}, false);
    AIManager manager{};
    manager.Awake();
    ASSERT_EQ(AIManager::totalNavPoints, 0);
    CarControllerAI::s_NoLineLogged = false;
    Orvex::ConsoleCapture console;
    CarControllerAI* first = AddDriver(1);
    CarControllerAI* second = AddDriver(2);
    first->carBaseLogic->ready = second->carBaseLogic->ready = true;
    m_Scene.RunFrames(5);
    EXPECT_EQ(first->totalNavPoints, 0);
    EXPECT_EQ(first->currentNavPoint, 1);
    EXPECT_EQ(first->outputAccelerator, 0.0f);
    const std::string text = console.GetText();
    const size_t logged = text.find("no navigation points");
    ASSERT_NE(logged, std::string::npos);
    EXPECT_EQ(text.find("no navigation points", logged + 1), std::string::npos) << "logged once";
}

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
        sensor->Init(driver);
        GameObject wall("SensorWall");
        wall.layer(walls);
        wall.transform().position(c.wall);
        wall.AddComponent<OrvexEngine::BoxCollider>().size({c.size, c.size, c.size});
        m_Scene.RunFrame();
        EXPECT_EQ(driver->steeringAngleModifier, c.modifier) << c.wall.x << " " << c.wall.z;
        EXPECT_FALSE(sensor->left || sensor->right || sensor->right2 || sensor->forward) << "cleared each frame";
        OrvexEngine::Object::DestroyImmediate(car);
        OrvexEngine::Object::DestroyImmediate(wall);
    }
}

TEST_F(DriverTest, AGhostIsCountedButNeverWatchedAndAFasterCarSwervesAway) {
    GameObject ghost = GameObject::Find("Car3");
    ghost.tag("GhostCar");
    const GameObject watcher("Avoidance");
    watcher.transform().SetParent(GameObject::Find("Car1").transform());
    auto* handler = watcher.AddComponent<CarAICollisionHandler>();
    handler->Start();
    handler->OnTriggerEnter(ghost.transform().Find("LogicCollider").GetComponent<OrvexEngine::Collider>());
    EXPECT_EQ(handler->cntCollider, 1);
    EXPECT_EQ(UIList::Count(handler->targetIDs), 0);
    EXPECT_FALSE(handler->inTrigger);

    CarControllerAI* driver = AddDriver(1);
    OrvexEngine::ScriptBehaviour(driver).transform().rotation(OrvexEngine::Quaternion{0, 0, 0, 1});
    handler->Init(driver);
    struct Case {
        Vector3 toOther;
        float mySpeed, targetSpeed, modifier;
    };
    const float heading = OrvexEngine::ScriptBehaviour(driver).transform().right().x;
    ASSERT_EQ(heading, 1.0f) << "the stand-in car heads along x";
    const Case cases[] = {
        {{10, 0, 0}, 40.0f, 10.0f, 30.0f},  {{10, 0, 0}, 60.0f, 10.0f, 20.0f}, {{10, 0, 0}, 11.0f, 10.0f, 0.0f},
        {{10, 0, 0}, 4.9f, 0.0f, 0.0f},     {{-1.7365f, 0, 9.848f}, 20.0f, 0.0f, 20.0f},
        {{-3.4221f, 0, 9.3962f}, 20.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        driver->steeringAngleModifier = 0.0f;
        handler->mySpeed = c.mySpeed;
        handler->targetSpeed = c.targetSpeed;
        handler->CheckCar(c.toOther, 10.0f);
        EXPECT_NEAR(driver->steeringAngleModifier, c.modifier, 1e-3f) << c.toOther.z << " " << c.mySpeed;
    }
    EXPECT_EQ(driver->steeringModifierTime, 300.0f);
}

TEST_F(DriverTest, TheStartVolumeServesEachComputerCarOnceAndNeverThePlayer) {
    const GameObject volume("StartNitro");
    auto* start = volume.AddComponent<AINitroStartHelper>();
    start->forwardNitroModifier = 0.5f;
    m_Scene.RunFrame();
    ASSERT_TRUE(OrvexEngine::ScriptBehaviour(start).enabled());
    const auto collider = [](int car) {
        return GameObject::Find("Car" + std::to_string(car)).transform().Find("LogicCollider").GetComponent<OrvexEngine::Collider>();
    };
    GameObject::Find("Car0").transform().Find("LogicCollider").gameObject().tag("PlayerCar");
    CarControllerAI* drivers[] = {nullptr, AddDriver(1), AddDriver(2), AddDriver(3)};
    for (int car = 1; car < 4; ++car)
        drivers[car]->carBaseLogic->carId = car;
    start->OnTriggerEnter(collider(0));
    for (int car = 1; car < 4; ++car)
        start->OnTriggerEnter(collider(car));
    drivers[1]->carBaseLogic->toConsumeAiNitro = 0.0f;
    start->OnTriggerEnter(collider(1));
    EXPECT_EQ(drivers[1]->carBaseLogic->toConsumeAiNitro, 0.0f) << "served once";
    EXPECT_EQ(drivers[3]->carBaseLogic->toConsumeAiNitro, 0.5f);
    EXPECT_EQ(UIList::Count(start->listTriggerdCar), 4);
    // The next entry with four served switches the volume off.
    start->OnTriggerEnter(collider(2));
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(start).enabled());
}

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
    for (int entry = 0; entry < 50; ++entry) {
        start->OnTriggerEnter(collider);
        point->OnTriggerEnter(collider);
    }
    EXPECT_EQ(driver->carBaseLogic->toConsumeAiNitro, 0.0f);
    point->nitroChance = 1.0f;
    point->OnTriggerEnter(collider);
    EXPECT_EQ(driver->carBaseLogic->toConsumeAiNitro, 0.3f);
}

} // namespace
} // namespace Game
