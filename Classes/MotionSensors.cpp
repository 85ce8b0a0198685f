/*
 * Feeds accelerometer samples to the input code and keeps a per-frame motion record, both turned
 * to the current content orientation. One function-local state holds the queue, the sensor manager
 * and the record. Samples reach the acceleration list through a handler on the queue, while the
 * record takes a separate path: SampleMotion rebuilds it and readers get a reference to it.
 */
#include "Classes/MotionSensors.h"

#include "Classes/UI/OrvexView.h"
#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/Motion/MotionManager.h"
#include "Runtime/Input/AccelerationList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include <memory>

namespace Orvex {

namespace {

struct MotionState {
    std::unique_ptr<OperationQueue> queue;
    std::unique_ptr<MotionManager> manager;
    // Off at program entry; with it on, a device with a gyroscope would sample it too.
    bool gyroscopeFeature = false;
    MotionRecord record;
};

MotionState& State() {
    static MotionState state;
    return state;
}

// On the sample queue's thread.
void HandleAccelerometerSample(const AccelerometerData* data) {
    // A missing sample is not dropped: it is added as a zero vector with time 0.
    const Vector3f acceleration = data != nullptr ? Vector3f(static_cast<float>(data->x), static_cast<float>(data->y),
                                                             static_cast<float>(data->z))
                                                  : Vector3f();
    AddAccelerationSample(ToScreenOrientation(acceleration, OrvexGetContentOrientation()),
                          data != nullptr ? data->timestamp : 0.0);
}

int32_t AccelerometerFrequency() {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->m_AccelerometerFrequency : 0;
}

} // namespace

void DisableGyroscopeFeature() {
    State().gyroscopeFeature = false;
}

void StartMotionUpdates(RunLoop& mainLoop) {
    MotionState& state = State();
    if (state.queue == nullptr)
        state.queue = std::make_unique<OperationQueue>(mainLoop, OperationQueue::Kind::Background);
    // An existing manager ends the call even if it never started the accelerometer, so a frequency
    // that turns positive later takes effect only after StopMotionUpdates.
    if (state.manager != nullptr)
        return;
    state.manager = std::make_unique<MotionManager>();
    const int32_t frequency = AccelerometerFrequency();
    if (!state.manager->IsAccelerometerAvailable() || frequency <= 0)
        return;
    state.manager->SetAccelerometerUpdateInterval(1.0 / frequency);
    state.manager->StartAccelerometerUpdates(*state.queue, &HandleAccelerometerSample);
}

void StopMotionUpdates() {
    MotionState& state = State();
    if (state.manager != nullptr)
        state.manager->StopAccelerometerUpdates();
    // The manager goes before the queue, because it was given that queue to deliver its samples
    // on.
    state.manager.reset();
    state.queue.reset();
}

bool IsAccelerometerRunning() {
    const MotionState& state = State();
    return state.manager != nullptr && state.manager->IsAccelerometerActive();
}

void SampleMotion() {
    // Neither gyroscope nor device motion exists here: the vectors stay zero whatever the
    // orientation, and the attitude is the device's at rest.
    MotionRecord& record = State().record;
    record = MotionRecord();
    record.attitude = ToScreenOrientation(Quaternionf::identity, OrvexGetContentOrientation());
}

const MotionRecord& GetMotionRecord() {
    return State().record;
}

// The turns are about the z axis, so z is kept: (1, 2, 3) becomes (-1, -2, 3) in orientation 2,
// (-2, 1, 3) in 3 and (2, -1, 3) in 4.
Vector3f ToScreenOrientation(const Vector3f& vector, int32_t orientation) {
    switch (orientation) {
    case 2:
        return Vector3f(-vector.x, -vector.y, vector.z);
    case 3:
        return Vector3f(-vector.y, vector.x, vector.z);
    case 4:
        return Vector3f(vector.y, -vector.x, vector.z);
    default:
        return vector;
    }
}

// The factors have length 1, as 0.70710677 squared is a half, so a unit attitude stays one. They
// must stay on the right, as quaternion products depend on order.
Quaternionf ToScreenOrientation(const Quaternionf& attitude, int32_t orientation) {
    switch (orientation) {
    case 2:
        return attitude * Quaternionf(0.0f, 0.0f, 1.0f, 0.0f);
    case 3:
        return attitude * Quaternionf(0.0f, 0.0f, 0.70710677f, -0.70710677f);
    case 4:
        return attitude * Quaternionf(0.0f, 0.0f, -0.70710677f, -0.70710677f);
    default:
        return attitude;
    }
}

} // namespace Orvex
