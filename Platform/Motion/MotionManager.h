// Platform/Motion/MotionManager.h
#pragma once
// The device's motion sensors as the system's motion manager offers them. This device has an
// accelerometer only, a stand-in whose readings come from a source that tests and tools set (at rest
// and face up by default); once started it samples on a thread of its own at the update interval and
// hands each sample to its handler as an operation of the queue it was started on.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvex {

class OperationQueue;

// One accelerometer sample: acceleration in g, and when it was taken in seconds of the monotonic
// clock.
struct AccelerometerData {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class MotionManager {
public:
    // The sample, or null when the sensor gave none.
    using AccelerometerHandler = std::function<void(const AccelerometerData* data)>;
    // The acceleration the stand-in's sensor reads when sampled; called on the sample thread.
    struct Acceleration {
        double x = 0.0;
        double y = 0.0;
        double z = -1.0;
    };
    using AccelerometerSource = std::function<Acceleration()>;

    MotionManager() = default;
    // Stops the updates; the queue they were started on must still exist.
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool IsAccelerometerAvailable() const { return true; }
    bool IsGyroAvailable() const { return false; }
    bool IsDeviceMotionAvailable() const { return false; }

    // Seconds between samples; takes effect from the next sample.
    void SetAccelerometerUpdateInterval(double seconds);
    double GetAccelerometerUpdateInterval() const;
    // Restarting replaces the queue and handler.
    void StartAccelerometerUpdates(OperationQueue& queue, AccelerometerHandler handler);
    // Waits for the sample thread; samples already queued still reach the handler.
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const;

    // Safe from any thread; an empty source restores the default reading.
    static void SetAccelerometerSource(AccelerometerSource source);

private:
    void SampleLoop(OperationQueue& queue, AccelerometerHandler handler);

    mutable std::mutex m_Mutex;
    std::condition_variable m_Stopping;
    double m_Interval = 0.01;
    bool m_Stop = false;
    std::thread m_Sampler;
};

} // namespace Orvex
