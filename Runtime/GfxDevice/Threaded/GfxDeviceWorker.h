// Runtime/GfxDevice/Threaded/GfxDeviceWorker.h
#pragma once
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class CommandStreamBuffer;
class GfxCommandReader;
class GfxThreadableDevice;
class Thread;
class ThreadedDisplayList;

// The reading end of the device command stream: owns the real device, optionally runs the render
// thread "OrvexGfxDeviceWorker", performs one command at a time from the live queue or a replayed
// display list, and keeps the signals the writing side waits on (replies, presents, CPU fences).
class GfxDeviceWorker {
public:
    GfxDeviceWorker(int32_t maxDepth, CommandStreamBuffer* liveQueue);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Creates the real device and, when threaded, the render thread; null when there is no device.
    GfxThreadableDevice* Startup(int32_t renderer, bool threaded, bool factoryFlag);
    GfxThreadableDevice* GetRealDevice() const { return m_RealDevice; }
    // The render thread; null for a worker without one.
    const Thread* GetThread() const { return m_Thread.get(); }

    // Reads and performs one command of the current stream; false once the stream is given up.
    bool RunCommand();
    // Replays a list on the calling thread, for a client without a render thread.
    void CallDisplayList(ThreadedDisplayList* list);

    void SignalEvent(int32_t index);
    void WaitForEvent(int32_t index);
    void SignalReply();
    void WaitForReply();
    void WaitOnCPUFence(uint32_t fence);
    int32_t GetFencesPassed() const { return m_FencesPassed.load(std::memory_order_acquire); }
    int32_t GetLastPresentedFrame() const { return m_LastPresentedFrame.load(std::memory_order_acquire); }
    void GetLastFrameStats(GfxDeviceStats& out);
    // Commands of the live queue whose reading had to wait for the writer; each wait ends in a
    // wake-up, and a command rarely waits twice.
    uint64_t GetReaderWakeUps() const { return m_ReaderWakeUps.load(std::memory_order_relaxed); }
    // Set once a stream could not be followed; no wait on this worker blocks from then on.
    bool IsInvalid() const { return m_Invalid.load(std::memory_order_acquire); }

    static constexpr int32_t kPresentEvent = 0;
    static constexpr int32_t kEventCount = 3;

private:
    static void* ThreadRoutine(void* worker);
    // Each family answers false for a code it does not perform.
    bool Perform(int32_t code, GfxCommandReader& reader);
    bool PerformState(int32_t code, GfxCommandReader& reader);
    bool PerformResource(int32_t code, GfxCommandReader& reader);
    bool PerformFrame(int32_t code, GfxCommandReader& reader);
    bool PerformBuffers(int32_t code, GfxCommandReader& reader);
    bool PerformBatching(int32_t code, GfxCommandReader& reader);
    bool PerformCompute(int32_t code, GfxCommandReader& reader);
    // Streamed data of a command into the scratch array.
    const uint8_t* ReadStreamed(GfxCommandReader& reader, uint32_t size);
    void PushDisplayList(ThreadedDisplayList* list);
    void PopDisplayList();
    // Reports, releases every wait and ends the player: the stream cannot be followed.
    [[noreturn]] void GiveUpStream(const std::string& message);
    bool IsReadingLiveQueue() const { return m_Depth == 0; }
    uint32_t ReadPosition() const;
    bool HasHeldTooMuch() const;
    void ReleaseRead(GfxCommandReader& reader);

    int32_t m_Depth = 0;
    int32_t m_MaxDepth;
    std::unique_ptr<Thread> m_Thread;
    CommandStreamBuffer* m_CurrentStream;
    CommandStreamBuffer* m_LiveQueue;
    std::unique_ptr<CommandStreamBuffer[]> m_ReplayStreams;
    std::unique_ptr<ThreadedDisplayList*[]> m_ReplayLists;
    std::vector<uint8_t> m_Scratch;
    Semaphore m_Events[kEventCount];
    Semaphore m_Reply;
    std::atomic<int32_t> m_FencesPassed{0};
    std::atomic<int32_t> m_LastPresentedFrame{0};
    std::atomic<uint64_t> m_ReaderWakeUps{0};
    Mutex m_StatsMutex;
    GfxDeviceStats m_FrameStats;
    GfxThreadableDevice* m_RealDevice = nullptr;
    // Where the live queue's read position was last published.
    uint32_t m_ReleasedAt = 0;
    // The live queue's reader wait clock at the frame's 10091; replays never wait.
    double m_FrameWaitStart = 0.0;
    bool m_OwnsDevice = true;
    bool m_Quit = false;
    bool m_GaveUp = false;
    std::atomic<bool> m_Invalid{false};
};

} // namespace Orvex
