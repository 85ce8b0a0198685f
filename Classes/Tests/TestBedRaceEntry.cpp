// Planted into the main program for its race test: once the start-up has logged in and received
// the player's data, the title offers its test bed where the store list would come: the test-bed
// state's "Yes" switches to the title's test-bed panel and shows the scene's test bed, whose screen
// lists the test server's race files, and the first button is clicked; the race set-up, the
// title's loading screen, the scene switcher, the served track bundle and the race scene do the
// rest. The game drives every car (GameManager::isAutoDrive) unless PIPKAR_RACE_PLAYER is set,
// when the player at the window drives the own car.
// What the display shows is printed as it comes, a line each, read from its widgets: the
// countdown's start, each lap of the player, the finish, on which the program quits.
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/IIABManager.h"
#include "Assets/startup/TestBed.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Time.h"
#include "Classes/Tests/TestBedRaceDisplay.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <cstdlib>
#include <deque>
#include <string>

namespace Game {
namespace {

constexpr const char* kInitial = "Initial";
// Often enough to see every call of a frame in that frame.
constexpr float kRaceWatchSeconds = 0.001f;
// Into the countdown, while its digits and lights show.
constexpr double kCountdownShotSeconds = 1.5;

// Clicks the first button of the test bed's screen once it shows: a press and a release through the
// GUI manager, as the player loop hands a touch's events to the OnGUI scripts.
void PressTheFirstFile() {
    static bool pressed = false;
    TestBed* testBed = TestBed::instance();
    if (pressed || testBed == nullptr || !testBed->isActive || testBed->Screen().rects.empty() ||
        testBed->Screen().testBedFileList.empty())
        return;
    pressed = true;
    Orvex::PrintfConsole("Test bed: pressing %s\n", testBed->Screen().testBedFileList[0].c_str());
    const OrvexEngine::Rect& button = testBed->Screen().rects[0];
    Orvex::InputEvent event;
    event.mousePositionX = button.x + button.width / 2.0f;
    event.mousePositionY = button.y + button.height / 2.0f;
    for (int32_t type : {Orvex::InputEvent::kMouseDown, Orvex::InputEvent::kMouseUp}) {
        event.type = type;
        Orvex::GetGUIManager().DoGUIEvent(event, true);
    }
}

// With PIPKAR_RACE_PLAYER set, a player at the window drives the car; else the game drives it.
bool PlayerDrives() {
    return std::getenv("PIPKAR_RACE_PLAYER") != nullptr;
}

// The race's pictures not yet asked for: a request takes the place of one still pending, so each
// waits until the controls' own pictures are taken.
std::deque<const char*>& DuePictures() {
    static std::deque<const char*> due;
    return due;
}

void Shoot(const char* name) {
    DuePictures().push_back(name);
}

// With PIPKAR_RACE_SHOTS naming a folder, the next due picture, of the coming frame, there.
void ShootWhenFree() {
    const char* folder = std::getenv("PIPKAR_RACE_SHOTS");
    std::deque<const char*>& due = DuePictures();
    if (due.empty() || Orvex::IsScreenshotPending())
        return;
    const char* name = due.front();
    due.pop_front();
    if (folder != nullptr && Orvex::RequestScreenshot(std::string(folder) + "/" + name, 1))
        Orvex::PrintfConsole("Race display: the picture %s\n", name);
}

// The lap counter's "lap/laps" as the call that wrote it, "LapComplete 2 2", once a lap past the
// first shows; empty before.
std::string CompletedLap(const std::string& shown) {
    const size_t slash = shown.find('/');
    if (slash == std::string::npos || std::atoi(shown.c_str()) < 2)
        return {};
    return "LapComplete " + shown.substr(0, slash) + " " + shown.substr(slash + 1);
}

// Presses the first file when it shows; prints what the display shows of the countdown, the laps
// and the finish as they come, read from its widgets, with a picture of each: the countdown halfway
// through its first digits, the first lap and the finish's flag; quits after the last.
void WatchTheRace(Orvex::Object*, void*) {
    PressTheFirstFile();
    static bool counting = false;
    static std::string lap;
    static bool finished = false;
    static double countdownAt = -1.0;
    GameUIHandler* display = BaseGameLogic::gameUIHandler;
    if (display == nullptr)
        return;
    const ScreenProbe shown(kHudScreen, *display);
    if (!counting && TestBedRaceDisplay::CountdownShown(*display)) {
        counting = true;
        countdownAt = OrvexEngine::Time::time();
        Orvex::PrintfConsole("Race display: StartRaceCountdown\n");
    }
    const std::string completed = CompletedLap(TestBedRaceDisplay::LapText(*display));
    if (completed != lap && !completed.empty()) {
        if (lap.empty())
            Shoot("lap.png");
        lap = completed;
        Orvex::PrintfConsole("Race display: %s\n", lap.c_str());
    }
    if (countdownAt >= 0.0 && OrvexEngine::Time::time() >= countdownAt + kCountdownShotSeconds) {
        countdownAt = -1.0;
        Shoot("countdown.png");
    }
    if (!finished && shown.Shown<&GameUIHandler::ui_display_Flags>()) {
        finished = true;
        std::string places;
        if (display->currentCarToRank != nullptr)
            for (int32_t place : *display->currentCarToRank)
                places += " " + std::to_string(place);
        Orvex::PrintfConsole("Race display: RaceFinished\nRace display: the cars' places%s\n", places.c_str());
        Shoot("finish.png");
    }
    ShootWhenFree();
    // The finish's picture is taken at the present after the request.
    if (finished && DuePictures().empty() && !Orvex::IsScreenshotPending())
        OrvexEngine::Application::Quit();
}

// Enters the title's test bed in place of the store list.
class OfferTheTestBed : public IIABManager {
public:
    void InitStoreItemList() override {
        GameManager* game = GameManager::GetInstance();
        TestBed* testBed = TestBed::instance();
        if (game == nullptr || testBed == nullptr) {
            Orvex::PrintfConsole("Test bed: the title has no %s\n", game == nullptr ? "game manager" : "test bed");
            return;
        }
        Orvex::PrintfConsole("Test bed: offered by the title\n");
        GameManager::isAutoDrive = !PlayerDrives();
        // The watch lives on the test bed's object, which the scene changes keep.
        Orvex::GetDelayedCallManager()->CallDelayed(
            &WatchTheRace, Orvex::PPtr<Orvex::Object>(testBed->Script().gameObject().GetInstanceID()), kRaceWatchSeconds,
            nullptr, kRaceWatchSeconds, nullptr, Orvex::DelayedCallManager::kRunAfterUpdate);
        game->SetHubState(GameManagerState::GoTestBed);
        game->OnTouchYes();
    }
};

OfferTheTestBed g_Offer;

void OfferTheTestBedOnTheTitle() {
    Orvex::EngineString level;
    Orvex::GetLoadedLevelName(level);
    Orvex::PrintfConsole("Test bed: level %s loaded\n", level.c_str());
    if (level == kInitial)
        Orvex::InstallModuleInterface<IIABManager>(&g_Offer);
}

// The install entry, run before the program's own.
const bool g_Installed = [] {
    Orvex::GetGlobalCallbacks().levelLoaded.Register(&OfferTheTestBedOnTheTitle);
    return true;
}();

} // namespace
} // namespace Game
