// Classes/MotionSensors.h
#pragma once
// The motion sensors the shell runs for the engine: the accelerometer at the player settings'
// frequency, its samples collected per input frame, and a snapshot per played frame of the gyroscope
// and device-motion readings, each turned to the screen's orientation as the game shows it. This
// device has no gyroscope or device motion, so the snapshot holds zero vectors and the attitude of a
// device at rest.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

class RunLoop;

struct MotionRecord {
    Vector3f gyroRotationRate;
    Vector3f gravity;
    Vector3f rotationRate;
    Vector3f userAcceleration;
    Quaternionf attitude;
};

// Program entry turns the gyroscope feature off; nothing turns it on again.
void DisableGyroscopeFeature();
// At graphics start. Only the call that makes the motion manager starts the accelerometer, and only
// at a frequency above 0; its samples are handled on a queue of their own.
void StartMotionUpdates(RunLoop& mainLoop);
// Stops the sensors and waits for samples already taken.
void StopMotionUpdates();
bool IsAccelerometerRunning();
// Once per played frame, before the touches.
void SampleMotion();
const MotionRecord& GetMotionRecord();

// How the screen in content orientation 1 to 4 sees a device vector; other values change nothing.
Vector3f ToScreenOrientation(const Vector3f& vector, int32_t orientation);
// The attitude times the orientation's rotation.
Quaternionf ToScreenOrientation(const Quaternionf& attitude, int32_t orientation);

} // namespace Orvex
