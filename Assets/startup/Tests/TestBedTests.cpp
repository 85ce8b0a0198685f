// The test bed on its component under the kit's scene, its list and race files served by the
// loopback asset host: the buttons' layout, what a press shows, and the race a good file hands to
// the race set-up.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Tests/GUIEvents.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/RaceCalls.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TestBed.h"
#include "Assets/startup/Tests/TestBedFiles.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Over the program's engine environment and its start-up assemblies.
testing::Environment* const g_TestBedEnvironment =
    Orvex::FileEnvironments::Add(new Orvex::LoopbackWithoutProxy, {"TestBedTests.cpp"});

// The size is fixed because the expected button rectangles are worked out from 1136 x 640.
class WideScreen : public Orvex::ScreenManager {
public:
    int32_t GetWidth() const override { return 1136; }
    int32_t GetHeight() const override { return 640; }
};

// The race set-up of a test: the race it was handed.
class HandedRace : public RaceCalls {
public:
    // Keeps a share of the race so it can be examined after the call, and reports it as accepted.
    // A null race means that nothing has been handed over.
    bool SetRaceData(std::shared_ptr<RaceData> given) override {
        race = std::move(given);
        return true;
    }
    std::shared_ptr<RaceData> race;
};

class TestBedTest : public testing::Test {
protected:
    // The served address, the screen and the race set-up are installed before the components are
    // added, so they are in place when the components first run. The two frames then let the
    // components start before a test uses them.
    TestBedTest() {
        std::filesystem::create_directories(m_Folder.Path("testbed"));
        Common::GameSettings::Install({{Common::GameSettings::kTestBedPath, m_Host.GetURL("/testbed/")}});
        Orvex::SetScreenManager(&m_Screen);
        Orvex::InstallModuleInterface<RaceCalls>(&m_Race);
        m_Settings = reinterpret_cast<GameSettings*>(m_Scene.AddObject("Setting", {"GameSettings"}));
        m_Scene.AddObject("Transition", {"TransitionManager"});
        m_TestBed = reinterpret_cast<TestBed*>(m_Scene.AddObject("TestBed", {"TestBed"}));
        m_Scene.RunFrames(2);
    }
    // The installed pointers lead to members of this fixture and would dangle if left. The
    // settings are process-wide too and would otherwise reach the next test.
    ~TestBedTest() override {
        Orvex::InstallModuleInterface<RaceCalls>(nullptr);
        Orvex::SetScreenManager(nullptr);
        Common::GameSettings::Clear();
        GameSettings::ClearInstance();
    }

    void Serve(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is requested. Binary mode keeps the line feeds as given, and a second call with the
        // same name replaces the text.
        std::ofstream(m_Folder.Path("testbed/" + name), std::ios::binary) << text;
    }
    // The data store, with a constant table as a first login leaves it cached.
    void CacheConstTable() {
        auto* data = reinterpret_cast<DataManager*>(m_Scene.AddObject("Data", {"DataManager"}, "", kDataAssemblyName));
        // A new table with nothing filled in is enough, since a press asks whether there is a
        // table.
        data->Store().gameConstTable = brask::protocol::gc_ls_game_const_table_ans::New();
    }
    // Lists the file and clicks its button.
    void Press(const std::string& name) {
        // A single name without a final line feed gives one button, hence rectangle 0. Showing the
        // screen reads the list again, which also replaces the message a former press left as a
        // caption.
        Serve("_list.txt", name);
        m_TestBed->ShowTestBedScreen();
        m_Gui.Click(m_TestBed->Screen().rects[0]);
    }
    // The list holds the file names at first. A press overwrites its own entry with a message, so
    // the same list shows the outcome.
    const std::vector<std::string>& Captions() { return m_TestBed->Screen().testBedFileList; }

    // The host is built from the folder's path, so the folder is declared before it. The scene
    // comes after the screen and the race set-up and is therefore destroyed before them.
    Orvex::TemporaryFolder m_Folder;
    Orvex::AssetHost m_Host{m_Folder.Path()};
    WideScreen m_Screen;
    HandedRace m_Race;
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName, kDataAssemblyName}};
    GUIEvents m_Gui;
    GameSettings* m_Settings;
    TestBed* m_TestBed;
};

TEST_F(TestBedTest, TwelveFilesGiveThreeRowsOfFiveAndAFinalLineFeedOneMoreEmptyButton) {
    std::string list;
    for (int file = 1; file <= 12; ++file)
        list += (file > 1 ? "\n" : "") + std::to_string(file) + ".txt";
    Serve("_list.txt", list);
    m_TestBed->ShowTestBedScreen();
    EXPECT_TRUE(m_Settings->testBedLaunched);
    ASSERT_EQ(m_TestBed->Screen().rects.size(), 12u);
    // The field named column holds the number of rows: twelve files at five a row make 5, 5 and 2.
    EXPECT_EQ(m_TestBed->column, 3);
    // Usable 1056 x 480: buttons 195 x 146, 20 apart, the first row 120 down.
    const OrvexEngine::Rect last = m_TestBed->Screen().rects[11];
    // Index 11 is the second button of the third row. The side margin is (1136 - 1056) / 2 = 40,
    // so x = 40 + 1 x (195 + 20) = 255 and y = 120 + 2 x (146 + 20) = 452. The sizes are cut to
    // whole pixels: (1056 - 4 x 20) / 5 = 195.2 and (480 - 2 x 20) / 3 = 146.67.
    EXPECT_EQ(last.x, 255.0f);
    EXPECT_EQ(last.y, 452.0f);
    EXPECT_EQ(last.width, 195.0f);
    EXPECT_EQ(last.height, 146.0f);
    ASSERT_EQ(Captions().size(), 12u);
    EXPECT_EQ(Captions()[11], "12.txt");
    // The GUI's own button lies there: a click presses the twelfth file, which without a constant
    // table asks for the first request.
    m_Gui.Click(last);
    EXPECT_EQ(Captions()[11], TestBed::kNoConstTable);
    EXPECT_EQ(Captions()[10], "11.txt");
    // The eleventh button ends at 235 and the twelfth starts at 255, so x = 245 is in the middle
    // of the gap, level with both.
    m_Gui.Send(Orvex::InputEvent::kMouseDown, last.x - 10.0f, last.y + 1.0f);
    m_Gui.Send(Orvex::InputEvent::kMouseUp, last.x - 10.0f, last.y + 1.0f);
    EXPECT_EQ(Captions()[10], "11.txt") << "between two buttons";

    // The text after the last line feed counts as an entry even when empty. Thirteen still fit in
    // three rows of five, so the row count does not change.
    Serve("_list.txt", list + "\n");
    m_TestBed->ShowTestBedScreen();
    ASSERT_EQ(Captions().size(), 13u);
    EXPECT_EQ(Captions().back(), "");
    EXPECT_EQ(m_TestBed->column, 3);
    m_Gui.Click(m_TestBed->Screen().rects[12]);
    EXPECT_EQ(Captions().back(), TestBed::kNoConstTable) << "the empty thirteenth button is drawn too";
}

TEST_F(TestBedTest, WithoutACachedConstantTableAPressAsksForTheFirstRequest) {
    // The file itself is a good one, so the lack of a constant table is the one reason for the
    // refusal.
    Serve("race.txt", TestBedFiles::RaceFile({TestBedFiles::CarLine(101)}, TestBedFiles::kRaceLine));
    Press("race.txt");
    EXPECT_EQ(Captions(), std::vector<std::string>{TestBed::kNoConstTable});
    EXPECT_EQ(m_Race.race, nullptr);
}

// A bad field after the tuning line used to leave that tuning and the earlier cars applied.
TEST_F(TestBedTest, ABadFileIsShownAsOneAndAppliesNothing) {
    CacheConstTable();
    const std::string car = TestBedFiles::CarLine(101);
    // The tuning line holds k + 0.25, so none of its values can be mistaken for this 0.5.
    m_Settings->sliderControllerSensitivity = 0.5f;
    // The first file has a car line of 35 fields, the second a bad number in its second car after
    // a good first one, and the third is listed but not there to fetch.
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"short.txt", TestBedFiles::RaceFile(
                                         {car.substr(0, car.rfind('\t'))}, TestBedFiles::kRaceLine)},
                                     {"field.txt", TestBedFiles::RaceFile({car, "102\tfast" + car.substr(car.find('\t', 4))},
                                                                          TestBedFiles::kRaceLine)},
                                     {"absent.txt", ""}}) {
        // An empty text marks the file that is left unserved; its name still goes into the list,
        // so it has a button to press.
        if (!text.empty())
            Serve(name, text);
        Press(name);
        EXPECT_EQ(Captions(), std::vector<std::string>{"bad file \n" + name});
        EXPECT_TRUE(m_TestBed->isActive) << name;
    }
    EXPECT_EQ(m_Settings->sliderControllerSensitivity, 0.5f) << "the tuning line stays unapplied";
    // The race lines name track 7, so a 0 here shows that the race line was not applied either.
    EXPECT_EQ(m_TestBed->trackNo, 0);
    EXPECT_EQ(m_Race.race, nullptr);
}

TEST_F(TestBedTest, AGoodFileHandsItsRaceOverWithThePlayerAtItsPlace) {
    CacheConstTable();
    struct Case {
        const char* place;
        std::vector<int32_t> grid;
    };
    // The grid is indexed by car and holds places counted from 0, the player being car 0. Place 3
    // gives the player 2; cars 1 and 2 move up to 0 and 1, and cars 3 and 4 keep their own
    // numbers. Place 1 leaves the order as it is.
    for (const Case& c : {Case{"3", {2, 0, 1, 3, 4}}, Case{"1", {0, 1, 2, 3, 4}}}) {
        std::vector<std::string> cars;
        for (int32_t car = 0; car < 5; ++car)
            cars.push_back(TestBedFiles::CarLine(101 + car));
        Serve("race.txt", TestBedFiles::RaceFile(cars, std::string("9\ttrue\t2\t") + c.place + "\t12\t6\t0\tTrue\t1\t3"));
        // The race started in the pass before took the buttons away, so they are switched on again
        // for this press.
        m_TestBed->isActive = true;
        Press("race.txt");
        ASSERT_NE(m_Race.race, nullptr) << c.place;
        const RaceData& race = *m_Race.race;
        EXPECT_EQ(race.startPosition, c.grid) << c.place;
        EXPECT_EQ(race.numOfPlayer, 5);
        EXPECT_EQ(race.raceCarData.size(), 5u);
        EXPECT_EQ(race.raceCarData[4]->carNo, 105);
        EXPECT_EQ(race.trackNo, 9);
        EXPECT_TRUE(race.isReverseTrack);
        EXPECT_EQ(race.numOfLap, 2);
        // The rain flag, written True in the file, becomes weather 2.
        EXPECT_EQ(race.weather, 2);
        EXPECT_EQ(race.raceMode, RaceMode::StatTest);
        EXPECT_EQ(race.wrongWay, 1);
        EXPECT_EQ(race.obstacles, 3);
        EXPECT_TRUE(race.allowAINitro);
        EXPECT_EQ(race.solverIterationCountMax, 12);
        EXPECT_EQ(race.solverIterationCountMin, 6);
        // One entry for each of the five cars, at -1 because none has finished yet.
        EXPECT_EQ(race.finishedPosition, std::vector<int32_t>(5, -1));
        // The two checks cover both ends of the tuning line: field 0 holds 0.25 and field 9 holds
        // 9.25.
        EXPECT_EQ(m_Settings->topWheelSensitivityMin, 0.25f);
        EXPECT_EQ(m_Settings->sliderControllerSensitivityEdge10, 9.25f);
        EXPECT_FALSE(m_TestBed->isActive) << "the buttons go once the race starts";
        // Emptied so that a second hand-over would show. The rectangle is still listed, so the
        // click lands where the button was. The reference to the race above must not be used after
        // this.
        m_Race.race = nullptr;
        m_Gui.Click(m_TestBed->Screen().rects[0]);
        EXPECT_EQ(m_Race.race, nullptr) << "no button is left to press";
    }
}

} // namespace
} // namespace Game
