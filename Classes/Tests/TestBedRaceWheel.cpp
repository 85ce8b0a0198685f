// Planted into the test bed race's program: with PIPKAR_RACE_WHEEL set, a finger drives the
// player's car round the served track by the top-view wheel, as a player would: it goes down in the
// wheel's corner once the race scene has its car, and every frame it moves to the point of the
// wheel that shows, from the wheel's centre, the direction on the screen in which the car should
// go: a point of the track's circle a little ahead of the car. It comes up at the finish. Nothing
// here turns the car: if the wheel sent it elsewhere than the finger shows, it would leave the road
// and never finish.
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Classes/Tests/PlantedFrameWatch.h"
#include "Classes/Tests/TestBedRaceCourse.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game {
namespace {

// The wheel's centre as the player's driver reads it, in 0 .. 1 from the lower left corner.
constexpr float kWheelX = 0.175f;
constexpr float kWheelY = 2.0f / 9.0f;
// How far from the centre the finger holds, in parts of the window's shorter side.
constexpr float kGrip = 0.1f;
// The finger aims this far ahead on the track.
constexpr double kLookAheadDegrees = 25.0;
constexpr int64_t kWheelFinger = 7;

class WheelDriver {
public:
    void Watch() {
        ++m_Frame;
        Orvex::Window* window = Orvex::Window::GetKeyWindow();
        const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car0");
        const OrvexEngine::GameObject eye = OrvexEngine::GameObject::Find("Main Camera");
        const bool finished =
            BaseGameLogic::gameUIHandler != nullptr && BaseGameLogic::gameUIHandler->raceIsFinished;
        if (m_Down && (finished || !car)) {
            TestBedRaceCourse::Fingers().End(kWheelFinger, m_Point, Seconds());
            m_Down = false;
            Orvex::PrintfConsole("Wheel: the finger comes up\n");
            return;
        }
        if (window == nullptr || !car || !eye || !eye.camera() || finished)
            return;
        m_Point = WheelPoint(*window, eye.camera(), car.transform());
        if (m_Down) {
            TestBedRaceCourse::Fingers().Move(kWheelFinger, m_Point, Seconds());
        } else if (TestBedRaceCourse::Fingers().Begin(kWheelFinger, m_Point, Seconds())) {
            m_Down = true;
            Orvex::PrintfConsole("Wheel: the finger goes down\n");
        }
    }

private:
    // The wheel's point that shows the way from the car to the point ahead, in window points.
    static Orvex::Point WheelPoint(const Orvex::Window& window, OrvexEngine::Camera camera,
                                   OrvexEngine::Transform car) {
        const Orvex::Size size = window.GetBounds().size;
        const OrvexEngine::Vector3 from = camera.WorldToViewportPoint(car.position());
        const OrvexEngine::Vector3 to = camera.WorldToViewportPoint(TestBedRaceCourse::Ahead(car, kLookAheadDegrees));
        // Window points, y downwards.
        const double dx = (to.x - from.x) * size.width;
        const double dy = -(to.y - from.y) * size.height;
        const double length = std::hypot(dx, dy);
        const double grip = kGrip * std::min(size.width, size.height);
        const double x = kWheelX * size.width + (length > 0.0 ? dx / length * grip : 0.0);
        const double y = (1.0 - kWheelY) * size.height + (length > 0.0 ? dy / length * grip : 0.0);
        return Orvex::Point{static_cast<float>(x), static_cast<float>(y)};
    }

    double Seconds() const { return m_Frame * TestBedRaceCourse::kFrameSeconds; }

    Orvex::Point m_Point{};
    int32_t m_Frame = 0;
    bool m_Down = false;
};

void WatchTheWheel() {
    static WheelDriver* driver = new WheelDriver();
    driver->Watch();
}

const bool g_WheelInstalled = [] {
    if (std::getenv("PIPKAR_RACE_WHEEL") != nullptr)
        WatchEveryFrameFromTheFirstLevel(&WatchTheWheel);
    return true;
}();

} // namespace
} // namespace Game
