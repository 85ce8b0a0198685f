// Classes/Tests/TestBedRaceCourse.h
#pragma once
// For the fingers planted into the test bed race's program: their touches, the way round the served track, a
// circle round the world's origin, as the race's camera shows it, and where a point the display's
// camera draws is under a finger.
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/TouchDispatcher.h"

namespace Game::TestBedRaceCourse {

// The fingers' touches are stamped a frame of 60 a second apart.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The one set of fingers on the window, as a device has: a touch event lists all of them, so a
// finger of another set would read as stale and be cancelled.
Orvex::TouchDispatcher& Fingers();

// The point of the track's circle that many degrees ahead of the car, in the direction it goes round.
OrvexEngine::Vector3 Ahead(OrvexEngine::Transform car, double degrees);
// How far the way to the point ahead turns from the car's heading on the screen, in degrees;
// positive to the left.
double TurnOnScreen(OrvexEngine::Camera camera, OrvexEngine::Transform car);
// The key window's point over a world point the camera draws; false without a key window.
bool WindowPointOf(OrvexEngine::Camera camera, OrvexEngine::Vector3 world, Orvex::Point& point);

} // namespace Game::TestBedRaceCourse
