// The test bed's way into a race end to end: its list and race file from the loopback asset host,
// its button pressed, the race set-up manager holding the file's race, the scene switcher naming
// the track, and the content builder's track racing with the file's cars, laps and weather.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/RaceData.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TestBed.h"
#include "Assets/startup/Tests/TestBedFiles.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/kit/Tests/GUIEvents.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Game {
namespace {

// The race scene's environment is the program's.
[[maybe_unused]] testing::Environment* const g_TestBedProxy =
    Orvex::FileEnvironments::Add(new Orvex::LoopbackWithoutProxy, {"TestBedRaceTests.cpp"});

template <typename Layout>
Layout* ScriptOn(Orvex::GameObject* object) {
    auto* script = static_cast<Orvex::ScriptBehaviour*>(object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
    return reinterpret_cast<Layout*>(script->GetInstance());
}

TEST(TestBedRace, ARaceFileFromTheTestServerStartsTheRaceSceneWithItsCarsLapsWeatherAndTrack) {
    Orvex::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path("testbed"));
    std::vector<std::string> cars;
    for (int32_t car = 0; car < RaceTrack::kCars; ++car)
        cars.push_back(TestBedFiles::CarLine(1000 + car));
    std::ofstream(folder.Path("testbed/_list.txt"), std::ios::binary) << "dry.txt\nwet.txt";
    std::ofstream(folder.Path("testbed/wet.txt"), std::ios::binary)
        << TestBedFiles::RaceFile(cars, "1\tfalse\t2\t2\t12\t6\t0\ttrue\t0\t0");
    Orvex::AssetHost host(folder.Path());
    Common::GameSettings::Install({{Common::GameSettings::kTestBedPath, host.GetURL("/testbed/")}});

    // Made once the scene is up, gone after it: its end finalizes every managed object, live or
    // not, and a display still on screen would lose its draw calls' meshes for good.
    std::optional<GUIEvents> gui;
    RaceScene scene(RaceScene::RaceFromDoor{});
    RaceTrack& track = scene.Track();
    track.AddSceneObject("RaceManager", kRaceControlAssemblyName, "RaceManager");
    track.AddSceneObject("Setting", kStartupAssemblyName, "GameSettings");
    track.AddSceneObject("Transition", kStartupAssemblyName, "TransitionManager");
    track.AddSceneObject("Loading", kStartupAssemblyName, "LoadingScreenController");
    auto* testBed = ScriptOn<TestBed>(track.AddSceneObject("TestBed", kStartupAssemblyName, "TestBed"));
    scene.AddDataManager().Store().gameConstTable = brask::protocol::gc_ls_game_const_table_ans::New();
    scene.RunFrame();

    // The buttons are laid out over the screen, which the GUI clips its events to.
    Orvex::ScreenManager& screen = Orvex::GetScreenManager();
    const float width = static_cast<float>(screen.GetWidth());
    const float height = static_cast<float>(screen.GetHeight());
    screen.SetWindowSize(1136.0f, 640.0f);
    testBed->ShowTestBedScreen();
    ASSERT_EQ(testBed->Screen().rects.size(), 2u);
    gui.emplace();
    gui->Click(testBed->Screen().rects[1]);
    screen.SetWindowSize(width, height);
    EXPECT_FALSE(testBed->isActive);
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "1") << "the track's scene is asked for";
    ASSERT_NE(RaceManager::GetInstance()->raceData(), nullptr);

    ASSERT_TRUE(scene.BuildTrack());
    scene.RunFrame();
    ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::pauseReady; }, 500));
    BaseGameLogic& logic = scene.Controller();
    EXPECT_EQ(&scene.Race(), RaceManager::GetInstance()->raceData().get());
    EXPECT_EQ(scene.Race().raceMode, RaceMode::StatTest);
    EXPECT_EQ(scene.Race().trackNo, 1);
    EXPECT_EQ(logic.numOfPlayer, RaceTrack::kCars);
    EXPECT_EQ(logic.totalLaps, 2);
    EXPECT_EQ(scene.Race().startPosition, (std::vector<int32_t>{1, 0, 2, 3}));
    EXPECT_EQ(scene.Race().raceCarData[3]->carNo, 1003);
    EXPECT_TRUE(track.Find("RainOnBox")->IsSelfActive()) << "a wet race";
    EXPECT_FALSE(track.Find("RainOffBox")->IsSelfActive());

    Common::GameSettings::Clear();
}

} // namespace
} // namespace Game
