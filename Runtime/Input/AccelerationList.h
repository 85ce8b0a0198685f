// Runtime/Input/AccelerationList.h
#pragma once
// The accelerometer samples received since the first sample of the current input frame, filled on
// the sensor's thread and read on the main thread under one lock.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct AccelerationSample {
    Vector3f acceleration;
    // Seconds since the previous sample; 0 for the first one.
    float deltaTime = 0.0f;
};

class AccelerationList {
public:
    // The first sample of a new input frame starts the list afresh.
    void Add(const Vector3f& acceleration, double timestamp, uint32_t inputFrame);
    // Empties the list and zeroes the last acceleration; the timestamp and frame stay.
    void Clear();

    std::vector<AccelerationSample> GetSamples() const;
    Vector3f GetLastAcceleration() const;

private:
    mutable Mutex m_Mutex;
    std::vector<AccelerationSample> m_Samples;
    uint32_t m_Frame = 0;
    Vector3f m_LastAcceleration;
    double m_LastTimestamp = -1.0;
};

AccelerationList& GetAccelerationList();
// The process's list, at the touch layer's input frame.
void AddAccelerationSample(const Vector3f& acceleration, double timestamp);
void ClearAccelerationList();

} // namespace Orvex
