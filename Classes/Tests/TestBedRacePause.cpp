// Planted into the test bed race's program: with PIPKAR_RACE_PAUSE set, once the player's first lap
// is done a finger taps the display's pause button, as a player would; once the pause panel shows,
// the picture pause.png is taken, then the finger taps the panel's end of the race, and the program
// quits once another level has taken the race's. Each tap is printed with where it lands, in window
// points, and the level that follows the race:
//   Pause: the pause button tapped
//   Pause: the pause button at 375,108
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/TestBedRaceCourse.h"
#include "Classes/Tests/TestBedRaceDisplay.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <cstdlib>
#include <string>

// Its own namespace, as the program's sources are built as one.
namespace Game::TestBedRacePause {
namespace {

constexpr int64_t kPauseFinger = 11;
constexpr int32_t kWaitFrames = 30;
constexpr int32_t kTapFrames = 3;
constexpr int32_t kShotFrame = 3;
constexpr const char* kPauseButton = "Hud/HUD_UI/Camera/Anchor/PauseButton";
constexpr const char* kRaceEnd = "Hud/HUD_UI/Camera/Anchor/Pause/RaceEnd/Sprite";

enum class Step { Racing, PauseTapped, Paused, Shot, EndTapped, Left };

class PauseTapper {
public:
    void Watch() {
        ++m_Frame;
        if (m_Step == Step::EndTapped || m_Step == Step::Left) {
            Leave();
            return;
        }
        GameUIHandler* display = BaseGameLogic::gameUIHandler;
        if (display == nullptr || TestBedRaceDisplay::LapShown(*display) < 2)
            return;
        ++m_Wait;
        if (m_Lifting > 0 && --m_Lifting == 0)
            TestBedRaceCourse::Fingers().End(kPauseFinger, m_Point, Seconds());
        switch (m_Step) {
        case Step::Racing:
            if (m_Wait >= kWaitFrames)
                Tap(*display, kPauseButton, "the pause button", Step::PauseTapped);
            break;
        case Step::PauseTapped:
            if (ScreenProbe(kHudScreen, *display).Shown<&GameUIHandler::goPause>()) {
                m_Step = Step::Paused;
                m_Wait = 0;
            }
            break;
        case Step::Paused:
            if (m_Wait >= kShotFrame)
                Shoot();
            break;
        case Step::Shot:
            if (!Orvex::IsScreenshotPending())
                Tap(*display, kRaceEnd, "the end of the race", Step::EndTapped);
            break;
        default:
            break;
        }
    }

private:
    void Tap(GameUIHandler& display, const char* path, const char* name, Step next) {
        const OrvexEngine::GameObject button = OrvexEngine::GameObject::Find(path);
        if (!button || !TestBedRaceCourse::WindowPointOf(display.hudCamera, button.transform().position(), m_Point) ||
            !TestBedRaceCourse::Fingers().Begin(kPauseFinger, m_Point, Seconds())) {
            Orvex::PrintfConsole("Pause: %s cannot be tapped\n", name);
            m_Step = Step::Left;
            return;
        }
        Orvex::PrintfConsole("Pause: %s tapped\nPause: %s at %.0f,%.0f\n", name, name, m_Point.x, m_Point.y);
        Orvex::EngineString level;
        Orvex::GetLoadedLevelName(level);
        m_RaceLevel = level.c_str();
        m_Lifting = kTapFrames;
        m_Step = next;
    }

    // Once no other picture is due.
    void Shoot() {
        const char* folder = std::getenv("PIPKAR_RACE_SHOTS");
        if (folder == nullptr || Orvex::IsScreenshotPending() ||
            !Orvex::RequestScreenshot(std::string(folder) + "/pause.png", 1))
            return;
        m_Step = Step::Shot;
        Orvex::PrintfConsole("Pause: the picture pause.png with the panel shown\n");
    }

    // The end's tap lifted, then, once the race's level has gone, the level that took its place.
    void Leave() {
        if (m_Lifting > 0 && --m_Lifting == 0)
            TestBedRaceCourse::Fingers().End(kPauseFinger, m_Point, Seconds());
        Orvex::EngineString level;
        Orvex::GetLoadedLevelName(level);
        if (m_Step != Step::EndTapped || m_Lifting > 0 || std::string(level.c_str()) == m_RaceLevel)
            return;
        Orvex::PrintfConsole("Pause: the race left\nPause: level %s\n", level.c_str());
        m_Step = Step::Left;
        OrvexEngine::Application::Quit();
    }

    double Seconds() const { return m_Frame * TestBedRaceCourse::kFrameSeconds; }

    Orvex::Point m_Point{};
    Step m_Step = Step::Racing;
    int32_t m_Frame = 0;
    int32_t m_Wait = 0;
    int32_t m_Lifting = 0;
    std::string m_RaceLevel;
};

void WatchThePause() {
    static PauseTapper* tapper = new PauseTapper();
    tapper->Watch();
}

const bool g_PauseInstalled = [] {
    if (std::getenv("PIPKAR_RACE_PAUSE") != nullptr)
        WatchEveryFrameFromTheFirstLevel(&WatchThePause);
    return true;
}();

} // namespace
} // namespace Game::TestBedRacePause
