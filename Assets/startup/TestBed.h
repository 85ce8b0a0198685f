// Assets/startup/TestBed.h
#pragma once
// The developers' way into a race without the game servers: the list of race files on the test
// server, one button a file in rows of five, and a pressed file's race, with its cars, track and
// control tuning, handed to the race set-up and started from the title scene. One kept across
// scene loads until the start-up goes on to the main scene.
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Api/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {

class RaceCarData;
struct TestBedRaceFile;

// The file names (the buttons' captions, which a press may change) and the buttons' rectangles.
struct TestBedScreen {
    std::vector<std::string> testBedFileList;
    std::vector<OrvexEngine::Rect> rects;
};

struct TestBed : PersistentSingleton<TestBed> {
    static constexpr const char* kListFile = "_list.txt";
    static constexpr int32_t kButtonsPerRow = 5;
    static constexpr const char* kNoConstTable = "First Request GameConstTable(Required Connect To Server)";
    static constexpr const char* kBadFile = "bad file \n";

    int32_t trackNo;
    int32_t numOfLap;
    bool isReverseTrack;
    bool isRain;
    int32_t wrongWay;
    int32_t hurdle;
    int32_t startPosition;
    int32_t solverIterationCountMax;
    int32_t solverIterationCountMin;
    bool isActive;
    NativeHandle<TestBedScreen> m_Screen;
    int32_t numOfTestFile;
    int32_t topMargine;
    int32_t horizonMargin;
    int32_t verticalMargin;
    int32_t horizonOffset;
    int32_t verticalOffset;
    int32_t w;
    int32_t h;
    int32_t row;
    int32_t column;

    static TestBed* instance() { return GetInstance(); }
    void Construct();
    void Awake();
    void Start();
    void OnDestroy();
    void OnStart() { isActive = true; }
    void OnGUI();

    void ShowTestBedScreen();
    void HideTestBedScreen() { isActive = false; }
    // Empty when the list does not come.
    std::vector<std::string> GetTestBedFileList();
    void SetScreenValues();
    // A press of button index.
    void OnPress(size_t index);
    bool LaunchTestRace(const std::string& fileName);
    // Nothing when the file does not come or gives no race.
    std::optional<std::vector<std::shared_ptr<RaceCarData>>> GetRaceCarDataFromServer(const std::string& fileName);
    // The file's tuning goes to the settings and its race line to this test bed; nothing is applied
    // from a file that gives no race.
    std::optional<std::vector<std::shared_ptr<RaceCarData>>> GetRaceDataWithServerString(const std::string& fullStr);

    TestBedScreen& Screen() { return m_Screen.Get(); }

private:
    void Apply(const TestBedRaceFile& race);
};

} // namespace Game
