// Planted into the test bed race's program: with PIPKAR_RACE_ARROWS set, a finger drives the
// player's car round the served track by the display's arrows, as a player would: while the way
// ahead turns left on the screen by more than a few degrees it holds the left arrow down, while it
// turns right the right one, and otherwise it is up; each press is a new touch on the arrow's
// middle. Once the first lap is done, the picture arrow.png is taken a few frames into a press, when
// no other picture is due.
// The finger comes up at the finish.
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/TestBedRaceCourse.h"
#include "Classes/Tests/TestBedRaceDisplay.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

// The turn on the screen that the finger lets go by.
constexpr double kDeadbandDegrees = 4.0;
constexpr int64_t kArrowFinger = 7;
// How far into a press the picture is taken.
constexpr int32_t kShotFrames = 3;
constexpr const char* kArrows = "Hud/HUD_UI/Camera/Inputs/Arrows/";

enum class Arrow { None, Left, Right };

class ArrowDriver {
public:
    void Watch() {
        ++m_Frame;
        GameUIHandler* display = BaseGameLogic::gameUIHandler;
        const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car0");
        const OrvexEngine::GameObject eye = OrvexEngine::GameObject::Find("Main Camera");
        const bool finished = display != nullptr && display->raceIsFinished;
        if (display == nullptr || !car || !eye || !eye.camera() || finished) {
            Lift();
            return;
        }
        const double turn = TestBedRaceCourse::TurnOnScreen(eye.camera(), car.transform());
        const Arrow wanted = turn > kDeadbandDegrees ? Arrow::Left : turn < -kDeadbandDegrees ? Arrow::Right : Arrow::None;
        if (m_Held != Arrow::None && wanted != m_Held) {
            // The next press comes a frame after, a touch of its own.
            Lift();
        } else if (m_Held == Arrow::None && wanted != Arrow::None) {
            Press(*display, wanted);
        } else if (m_Held != Arrow::None) {
            ++m_HeldFrames;
            ShootOnceLapped(*display);
        }
    }

private:
    void Press(GameUIHandler& display, Arrow arrow) {
        const char* name = arrow == Arrow::Left ? "Left" : "Right";
        const OrvexEngine::GameObject button = OrvexEngine::GameObject::Find(std::string(kArrows) + name);
        if (!button || !TestBedRaceCourse::WindowPointOf(display.hudCamera, button.transform().position(), m_Point) ||
            !TestBedRaceCourse::Fingers().Begin(kArrowFinger, m_Point, Seconds()))
            return;
        if (m_Presses++ == 0)
            Orvex::PrintfConsole("Arrows: the first press\n");
        m_Held = arrow;
        m_HeldFrames = 0;
    }

    void Lift() {
        if (m_Held == Arrow::None)
            return;
        TestBedRaceCourse::Fingers().End(kArrowFinger, m_Point, Seconds());
        m_Held = Arrow::None;
    }

    void ShootOnceLapped(GameUIHandler& display) {
        const char* folder = std::getenv("PIPKAR_RACE_SHOTS");
        if (m_Shot || m_HeldFrames < kShotFrames || folder == nullptr || TestBedRaceDisplay::LapShown(display) < 2 ||
            Orvex::IsScreenshotPending())
            return;
        const bool left = m_Held == Arrow::Left;
        if (Orvex::RequestScreenshot(std::string(folder) + "/arrow.png", 1)) {
            m_Shot = true;
            Orvex::PrintfConsole("Arrows: the picture arrow.png with the %s arrow held\n", left ? "left" : "right");
        }
    }

    double Seconds() const { return m_Frame * TestBedRaceCourse::kFrameSeconds; }

    Orvex::Point m_Point{};
    Arrow m_Held = Arrow::None;
    int32_t m_Frame = 0;
    int32_t m_HeldFrames = 0;
    int32_t m_Presses = 0;
    bool m_Shot = false;
};

void WatchTheArrows() {
    static ArrowDriver* driver = new ArrowDriver();
    driver->Watch();
}

const bool g_ArrowsInstalled = [] {
    if (std::getenv("PIPKAR_RACE_ARROWS") != nullptr)
        WatchEveryFrameFromTheFirstLevel(&WatchTheArrows);
    return true;
}();

} // namespace
} // namespace Game
