/*
 * Samples the accelerometer on one thread per manager, reading a source shared by all managers and
 * queueing the handler for each sample. The member mutex guards the interval and the stop flag,
 * and the condition variable cuts a wait short when updates are stopped. Starting first stops and
 * joins any earlier thread.
 */
#include "Platform/Motion/MotionManager.h"

#include "Platform/AppFramework/OperationQueue.h"

#include <chrono>
#include <utility>

namespace Orvex {

namespace {

std::mutex s_SourceMutex;
MotionManager::AccelerometerSource s_Source;

// Called outside the lock, so that a source may replace itself.
MotionManager::Acceleration ReadAcceleration() {
    MotionManager::AccelerometerSource source;
    {
        std::lock_guard<std::mutex> lock(s_SourceMutex);
        source = s_Source;
    }
    return source ? source() : MotionManager::Acceleration{};
}

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

MotionManager::~MotionManager() {
    StopAccelerometerUpdates();
}

void MotionManager::SetAccelerometerUpdateInterval(double seconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Interval = seconds;
}

double MotionManager::GetAccelerometerUpdateInterval() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Interval;
}

void MotionManager::StartAccelerometerUpdates(OperationQueue& queue, AccelerometerHandler handler) {
    // Comes before the lock because it takes m_Mutex itself; assigning over a thread that is still
    // joinable would end the program.
    StopAccelerometerUpdates();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stop = false;
    m_Sampler = std::thread([this, &queue, handler = std::move(handler)] { SampleLoop(queue, handler); });
}

void MotionManager::StopAccelerometerUpdates() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Stopping.notify_all();
    // Joined with m_Mutex released, since the sampler must take it again to see m_Stop and leave.
    if (m_Sampler.joinable())
        m_Sampler.join();
}

bool MotionManager::IsAccelerometerActive() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sampler.joinable() && !m_Stop;
}

void MotionManager::SetAccelerometerSource(AccelerometerSource source) {
    std::lock_guard<std::mutex> lock(s_SourceMutex);
    s_Source = std::move(source);
}

void MotionManager::SampleLoop(OperationQueue& queue, AccelerometerHandler handler) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // False on a timeout, when a sample is due, and true once m_Stop is set. The first sample
    // therefore comes one interval after the start.
    while (!m_Stopping.wait_for(lock, std::chrono::duration<double>(m_Interval), [this] { return m_Stop; })) {
        lock.unlock();
        const Acceleration acceleration = ReadAcceleration();
        const AccelerometerData data{acceleration.x, acceleration.y, acceleration.z, MonotonicSeconds()};
        // The operation holds its own copies, so it can run after the sampler has ended; the
        // pointer it passes is good only during the call.
        queue.AddOperation([handler, data] { handler(&data); });
        lock.lock();
    }
}

} // namespace Orvex
