// Planted into the test bed race's program: with PIPKAR_RACE_SLIDER set, the player steers by the
// display's slider. No setting offers that scheme (a stored slider loads as the arrows and the
// options step only between the wheel and the arrows), so this chooses it in the game's settings
// until the race scene has its car. A finger goes down on the slider's middle once the countdown
// starts and every frame slides along it to the value whose steering turns the car towards the way
// ahead on the screen; it comes up at the finish.
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/UIWidget.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/TestBedRaceCourse.h"
#include "Classes/Tests/TestBedRaceDisplay.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstdlib>

namespace Game {
namespace {

constexpr const char* kSlider = "Hud/HUD_UI/Camera/PanelSlider/Slider";
// The turn on the screen that takes the slider to its end.
constexpr double kFullTurnDegrees = 20.0;
constexpr int64_t kSliderFinger = 7;

class SliderDriver {
public:
    void Watch() {
        ++m_Frame;
        const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car0");
        ChooseTheSlider(car);
        GameUIHandler* display = BaseGameLogic::gameUIHandler;
        const OrvexEngine::GameObject eye = OrvexEngine::GameObject::Find("Main Camera");
        const OrvexEngine::GameObject slider = OrvexEngine::GameObject::Find(kSlider);
        const bool finished = display != nullptr && display->raceIsFinished;
        if (m_Down && (finished || !car)) {
            TestBedRaceCourse::Fingers().End(kSliderFinger, m_Point, Seconds());
            m_Down = false;
            Orvex::PrintfConsole("Slider: the finger comes up\n");
            return;
        }
        // From the countdown's start lights on, which go out when the race starts.
        m_Counted = m_Counted || (display != nullptr && TestBedRaceDisplay::CountdownShown(*display));
        if (display == nullptr || !car || !eye || !eye.camera() || !slider || finished || !m_Counted)
            return;
        const double turn = TestBedRaceCourse::TurnOnScreen(eye.camera(), car.transform());
        // Left of the middle steers left.
        const double value = m_Down ? 0.5 - std::clamp(turn / kFullTurnDegrees, -0.5, 0.5) : 0.5;
        const UIWidget* widget = slider.GetComponent<UIWidget>();
        const float along = static_cast<float>((value - 0.5) * (widget != nullptr ? widget->width : 0));
        if (!TestBedRaceCourse::WindowPointOf(display->hudCamera, slider.transform().TransformPoint(along, 0, 0), m_Point))
            return;
        if (m_Down) {
            TestBedRaceCourse::Fingers().Move(kSliderFinger, m_Point, Seconds());
        } else if (TestBedRaceCourse::Fingers().Begin(kSliderFinger, m_Point, Seconds())) {
            m_Down = true;
            Orvex::PrintfConsole("Slider: the finger goes down\n");
        }
    }

private:
    void ChooseTheSlider(const OrvexEngine::GameObject& car) {
        GameSettings* settings = GameSettings::GetInstance();
        if (car || settings == nullptr || settings->controlMode == SLIDER)
            return;
        settings->controlMode = SLIDER;
        Orvex::PrintfConsole("Slider: chosen in the settings\n");
    }

    double Seconds() const { return m_Frame * TestBedRaceCourse::kFrameSeconds; }

    Orvex::Point m_Point{};
    int32_t m_Frame = 0;
    bool m_Down = false;
    bool m_Counted = false;
};

void WatchTheSlider() {
    static SliderDriver* driver = new SliderDriver();
    driver->Watch();
}

const bool g_SliderInstalled = [] {
    if (std::getenv("PIPKAR_RACE_SLIDER") != nullptr)
        WatchEveryFrameFromTheFirstLevel(&WatchTheSlider);
    return true;
}();

} // namespace
} // namespace Game
