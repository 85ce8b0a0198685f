/*
 * Turns timestamped accelerations into samples with time steps and groups them by input frame. Old
 * samples are dropped only when a sample of another frame arrives, so a frame without samples
 * still reads the previous ones. Readers get copies made under the lock, which later additions
 * cannot change.
 */
#include "Runtime/Input/AccelerationList.h"

#include "Runtime/Input/TouchInput.h"

namespace Orvex {

void AccelerationList::Add(const Vector3f& acceleration, double timestamp, uint32_t inputFrame) {
    MutexLock lock(m_Mutex);
    if (inputFrame != m_Frame) {
        m_Samples.clear();
        m_LastAcceleration = Vector3f();
    }
    // The last timestamp outlives frame changes and clears, so steps span them: 2.00 then 2.25
    // gives 0.25. The initial -1 fails the test and gives 0.
    const double delta = m_LastTimestamp > 0.0 ? timestamp - m_LastTimestamp : 0.0;
    m_Samples.push_back({acceleration, static_cast<float>(delta)});
    m_LastAcceleration = acceleration;
    m_LastTimestamp = timestamp;
    m_Frame = inputFrame;
}

void AccelerationList::Clear() {
    MutexLock lock(m_Mutex);
    m_Samples.clear();
    m_LastAcceleration = Vector3f();
}

std::vector<AccelerationSample> AccelerationList::GetSamples() const {
    MutexLock lock(m_Mutex);
    return m_Samples;
}

Vector3f AccelerationList::GetLastAcceleration() const {
    MutexLock lock(m_Mutex);
    return m_LastAcceleration;
}

AccelerationList& GetAccelerationList() {
    // Never destroyed, so a sample that arrives during process exit still finds a live list and
    // mutex.
    static AccelerationList* list = new AccelerationList;
    return *list;
}

void AddAccelerationSample(const Vector3f& acceleration, double timestamp) {
    GetAccelerationList().Add(acceleration, timestamp, GetTouchInput().GetInputFrame());
}

void ClearAccelerationList() {
    GetAccelerationList().Clear();
}

} // namespace Orvex
