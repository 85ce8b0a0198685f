/*
 * Turns the car's place and heading in the world into what a planted finger needs: an angle on the
 * screen to steer by and a window point to touch. The steering angle compares two projected
 * directions from the car, its heading and the way to a point further round the track's circle.
 * The touches themselves go through one dispatcher that the callers share.
 */
#include "Classes/Tests/TestBedRaceCourse.h"

#include "OrvexEngine/Api/Screen.h"
#include "Platform/AppFramework/Window.h"

#include <cmath>
#include <numbers>

namespace Game::TestBedRaceCourse {
namespace {

constexpr double kTrackRadius = 40.0;
// The point ahead the heading is measured against.
constexpr double kLookAheadDegrees = 25.0;
constexpr double kDegrees = 180.0 / std::numbers::pi;

} // namespace

Orvex::TouchDispatcher& Fingers() {
    // Created on first use and never deleted, so it outlives its callers, even at exit.
    static Orvex::TouchDispatcher* fingers = new Orvex::TouchDispatcher();
    return *fingers;
}

OrvexEngine::Vector3 Ahead(OrvexEngine::Transform car, double degrees) {
    const OrvexEngine::Vector3 at = car.position();
    const OrvexEngine::Vector3 heading = car.right();
    // Seen from above, a positive y of (position x heading) is a turn one way round, negative the other.
    const double turn = OrvexEngine::Vector3::Cross(at, heading).y > 0.0f ? -1.0 : 1.0;
    // At (40, 0, 0) heading along +z the cross product's y is negative, so the angle grows: 25
    // degrees ahead is about (36.3, 0, 16.9).
    const double angle = std::atan2(at.z, at.x) + turn * degrees / kDegrees;
    return OrvexEngine::Vector3{static_cast<float>(kTrackRadius * std::cos(angle)), at.y,
                                static_cast<float>(kTrackRadius * std::sin(angle))};
}

double TurnOnScreen(OrvexEngine::Camera camera, OrvexEngine::Transform car) {
    const OrvexEngine::Vector3 at = car.position();
    const OrvexEngine::Vector3 heading = car.right();
    const OrvexEngine::Vector3 from = camera.WorldToViewportPoint(at);
    const OrvexEngine::Vector3 facing = camera.WorldToViewportPoint(
        OrvexEngine::Vector3{at.x + heading.x, at.y + heading.y, at.z + heading.z});
    const OrvexEngine::Vector3 to = camera.WorldToViewportPoint(Ahead(car, kLookAheadDegrees));
    // In screen proportions, x rightwards and y upwards.
    const double width = OrvexEngine::Screen::width();
    const double height = OrvexEngine::Screen::height();
    // Viewport coordinates run from 0 to 1 on both axes, so without this scaling a wide screen
    // would distort the angle.
    const double hx = (facing.x - from.x) * width, hy = (facing.y - from.y) * height;
    const double wx = (to.x - from.x) * width, wy = (to.y - from.y) * height;
    // Cross over dot gives a signed angle: heading (0, 1) and way (-1, 1) make atan2(1, 1), 45
    // degrees to the left.
    return std::atan2(hx * wy - hy * wx, hx * wx + hy * wy) * kDegrees;
}

bool WindowPointOf(OrvexEngine::Camera camera, OrvexEngine::Vector3 world, Orvex::Point& point) {
    const Orvex::Window* window = Orvex::Window::GetKeyWindow();
    // The sizes are divisors below; on false the point keeps its old value.
    if (window == nullptr || OrvexEngine::Screen::width() <= 0 || OrvexEngine::Screen::height() <= 0)
        return false;
    const Orvex::Size size = window->GetBounds().size;
    const OrvexEngine::Vector3 pixel = camera.WorldToScreenPoint(world);
    // Window points run downwards.
    point = Orvex::Point{static_cast<float>(pixel.x / OrvexEngine::Screen::width() * size.width),
                         static_cast<float>((1.0 - pixel.y / OrvexEngine::Screen::height()) * size.height)};
    return true;
}

} // namespace Game::TestBedRaceCourse
