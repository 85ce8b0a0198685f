// Assets/startup/TestBed.cpp
#include "Assets/startup/TestBed.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Def.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/RaceCalls.h"
#include "Assets/startup/TestBedRaceFile.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/WWWDownloader.h"
#include "OrvexEngine/Api/GUI.h"
#include "OrvexEngine/Api/Screen.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Offers downloaded race files as a grid of buttons and starts a race from the one pressed.
// ShowTestBedScreen() fetches the list and lays out the buttons, OnGUI() draws them, and a press
// goes through OnPress() to LaunchTestRace(). That downloads and parses the file, which also
// writes its values into this component and GameSettings, then builds the race data from those
// fields and asks for the transition. The captions and rectangles are parallel lists, matched by
// index.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last newline is kept even when empty: "a\nb" gives two lines, "a\nb\n"
    // gives three.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

void TestBed::Construct() {
    topMargine = 80;
    horizonMargin = 40;
    verticalMargin = 40;
    horizonOffset = 20;
    verticalOffset = 20;
    row = kButtonsPerRow;
}

void TestBed::Awake() {
    ClaimInstance();
}

void TestBed::Start() {
    if (GetInstance() == this)
        isActive = true;
}

void TestBed::OnDestroy() {
    if (ReleaseInstance())
        m_Screen.Release();
}

void TestBed::ShowTestBedScreen() {
    if (GameSettings* settings = GameSettings::GetInstance())
        settings->testBedLaunched = true;
    // The list has to be in before SetScreenValues(), which sizes the grid from numOfTestFile. A
    // failed download gives an empty list, so no buttons.
    Screen().testBedFileList = GetTestBedFileList();
    numOfTestFile = static_cast<int32_t>(Screen().testBedFileList.size());
    SetScreenValues();
    isActive = true;
}

std::vector<std::string> TestBed::GetTestBedFileList() {
    const std::optional<std::string> list =
        WWWDownloader::LoadServerString(Common::Def::TEST_BED_PATH() + kListFile, nullptr);
    return list ? SplitLines(*list) : std::vector<std::string>();
}

void TestBed::SetScreenValues() {
    w = OrvexEngine::Screen::width() - 2 * horizonMargin;
    h = OrvexEngine::Screen::height() - (topMargine + 2 * verticalMargin);
    // Rounds up to the number of button rows, which is what column holds. If kButtonsPerRow were
    // 4, 9 files would give 8 / 4 + 1 = 3 rows, and 8 files 7 / 4 + 1 = 2.
    column = (numOfTestFile - 1) / kButtonsPerRow + 1;
    // The gaps between buttons are taken off before dividing. With 4 per row on a screen 1280
    // wide, w is 1200 and a button (1200 - 60) / 4 = 285; the last one starts at 955 and ends at
    // 1240, leaving the right margin of 40.
    const int32_t width = (w - (kButtonsPerRow - 1) * horizonOffset) / kButtonsPerRow;
    const int32_t height = (h - (column - 1) * verticalOffset) / column;
    std::vector<OrvexEngine::Rect>& rects = Screen().rects;
    rects.clear();
    for (int32_t i = 0; i < numOfTestFile; ++i) {
        const int32_t x = horizonMargin + (i % kButtonsPerRow) * (width + horizonOffset);
        const int32_t y = topMargine + (i / kButtonsPerRow) * (height + verticalOffset) + verticalMargin;
        rects.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height));
    }
}

void TestBed::OnGUI() {
    // Start() can set isActive before ShowTestBedScreen() has filled the screen, so the flag alone
    // is not enough.
    if (!isActive || !m_Screen.IsMade())
        return;
    const TestBedScreen& screen = Screen();
    // Both sizes bound the index, which OnPress() then uses on the captions. A press rewrites a
    // caption in place and leaves the list's length alone.
    for (size_t i = 0; i < screen.rects.size() && i < screen.testBedFileList.size(); ++i) {
        if (OrvexEngine::GUI::Button(screen.rects[i], screen.testBedFileList[i]))
            OnPress(i);
    }
}

void TestBed::OnPress(size_t index) {
    std::string& caption = Screen().testBedFileList[index];
    DataStore* store = DataManager::GetStore();
    if (store == nullptr || !store->LoadLocalConstTable()) {
        caption = kNoConstTable;
        return;
    }
    // A copy, because caption refers to the list's own entry, which is overwritten when the launch
    // fails.
    const std::string fileName = caption;
    if (LaunchTestRace(fileName))
        isActive = false;
    else
        Screen().testBedFileList[index] = kBadFile + fileName;
}

bool TestBed::LaunchTestRace(const std::string& fileName) {
    // Must come before the fields are read below: parsing the file is what sets trackNo,
    // startPosition and the rest.
    const auto cars = GetRaceCarDataFromServer(fileName);
    if (!cars || cars->empty())
        return false;
    const auto count = static_cast<int32_t>(cars->size());
    auto race = std::make_shared<RaceData>(count);
    race->trackNo = trackNo;
    race->numOfLap = numOfLap;
    race->isReverseTrack = isReverseTrack;
    race->weather = isRain ? 2 : 1;
    race->raceMode = RaceMode::StatTest;
    race->wrongWay = wrongWay;
    race->allowAINitro = true;
    race->raceCarData = *cars;
    race->obstacles = hurdle;
    race->solverIterationCountMax = solverIterationCountMax;
    race->solverIterationCountMin = solverIterationCountMin;
    // The player first at its own place, the others filling the rest from the front.
    race->startPosition[0] = startPosition;
    // With 4 cars and startPosition 2, the player gets 2 and the others 0, 1 and 3: next skips the
    // player's place when it reaches it. The places stay distinct and within the grid as long as
    // startPosition is from 0 to count - 1.
    int32_t next = 0;
    for (size_t car = 1; car < cars->size(); ++car) {
        if (next == startPosition)
            ++next;
        race->startPosition[car] = next++;
    }
    for (size_t car = 0; car < cars->size(); ++car) {
        race->finishedPosition[car] = -1;
        race->raceTime[car] = 0.0f;
        race->bestLapTime[car] = 0.0f;
    }
    // The race is filled in completely before this, since the pointer is given away here and race
    // is empty afterwards.
    if (!Orvex::GetModuleInterface<RaceCalls>().SetRaceData(std::move(race)))
        return false;
    TransitionManager* transition = TransitionManager::GetInstance();
    if (transition == nullptr)
        return false;
    transition->TransitionInitialToRace();
    return true;
}

std::optional<std::vector<std::shared_ptr<RaceCarData>>> TestBed::GetRaceCarDataFromServer(
    const std::string& fileName) {
    const std::optional<std::string> text =
        WWWDownloader::LoadServerString(Common::Def::TEST_BED_PATH() + fileName, nullptr);
    return text ? GetRaceDataWithServerString(*text) : std::nullopt;
}

std::optional<std::vector<std::shared_ptr<RaceCarData>>> TestBed::GetRaceDataWithServerString(
    const std::string& fullStr) {
    const std::optional<TestBedRaceFile> race = TestBedRaceFile::Parse(fullStr);
    if (!race)
        return std::nullopt;
    // Reached after a successful parse, so a file that cannot be read leaves the previous values
    // standing.
    Apply(*race);
    return race->cars;
}

void TestBed::Apply(const TestBedRaceFile& race) {
    if (GameSettings* settings = GameSettings::GetInstance()) {
        // The order here is the order of the values in race.tuning, matched by index, and there
        // are ten targets, so tuning must not hold more than ten. Without a GameSettings instance
        // the tuning is dropped, but the race's own values below are still taken.
        float* const targets[] = {&settings->topWheelSensitivityMin,    &settings->topWheelSensitivityMax,
                                  &settings->topArrowSensitivityMin,    &settings->topArrowSensitivityMax,
                                  &settings->topSliderSensitivityMin,   &settings->topSlidersensitivityMax,
                                  &settings->behindArrowsensitivityMin, &settings->behindArrowsensitivityMax,
                                  &settings->sliderControllerSensitivity,
                                  &settings->sliderControllerSensitivityEdge10};
        for (size_t index = 0; index < race.tuning.size(); ++index)
            *targets[index] = race.tuning[index];
    }
    trackNo = race.trackNo;
    isReverseTrack = race.isReverseTrack;
    numOfLap = race.numOfLap;
    startPosition = race.startPosition;
    solverIterationCountMax = race.solverIterationCountMax;
    solverIterationCountMin = race.solverIterationCountMin;
    isRain = race.isRain;
    wrongWay = race.wrongWay;
    hurdle = race.hurdle;
}

ORVEX_SCRIPT_CLASS(TestBed) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "TestBed")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(trackNo)
        ORVEX_FIELD(numOfLap)
        ORVEX_FIELD(isReverseTrack)
        ORVEX_FIELD(isRain)
        ORVEX_FIELD(wrongWay)
        ORVEX_FIELD(hurdle)
        ORVEX_FIELD(startPosition)
        ORVEX_FIELD(solverIterationCountMax)
        ORVEX_FIELD(solverIterationCountMin)
        ORVEX_FIELD(isActive)
        ORVEX_FIELD(m_Screen)
        ORVEX_FIELD(numOfTestFile)
        ORVEX_FIELD(topMargine)
        ORVEX_FIELD(horizonMargin)
        ORVEX_FIELD(verticalMargin)
        ORVEX_FIELD(horizonOffset)
        ORVEX_FIELD(verticalOffset)
        ORVEX_FIELD(w)
        ORVEX_FIELD(h)
        ORVEX_FIELD(row)
        ORVEX_FIELD(column)
        ORVEX_METHOD(OnStart)
        ORVEX_METHOD(ShowTestBedScreen)
        ORVEX_METHOD(HideTestBedScreen)
        ORVEX_METHOD(SetScreenValues);
}

} // namespace Game
