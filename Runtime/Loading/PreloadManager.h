// Runtime/Loading/PreloadManager.h
#pragma once
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {

class PreloadManagerOperation;

// The main-thread integration budget, in seconds, for a loading thread of that priority.
float GetIntegrationBudgetSeconds(int32_t threadPriority);

// Owns the background loading thread and its queue of operations. The main thread drives it once
// a frame: it starts the thread when work is queued, integrates what the thread loaded within a
// budget, runs the operations' main-thread finishes and delivers their completion callbacks.
// Locks nest loading lock first, queue lock second.
class PreloadManager {
public:
    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Any thread; the queue holds one reference.
    void AddToQueue(PreloadManagerOperation* operation);
    void UpdateFromPlayerLoop();
    // Force finishes an operation awaiting the main thread even when its activation is not allowed.
    void UpdateOnMainThread(bool force);
    void FinishAllOperations();
    bool IsBusy();
    // What the loading thread is blocked on, so that a test can see it can do nothing more on its
    // own; kWork only while nothing is queued, so work it has not yet woken for is not missed.
    enum class ThreadWait { kNone, kWork, kMainThreadFinish, kLoadingLock };
    ThreadWait GetThreadWait();
    // Keeps the loading thread from starting or finishing operations; runs main-thread steps while
    // it waits, so that an operation waiting for its main-thread finish can complete.
    void AcquireLoadingLock();
    void ReleaseLoadingLock() { m_LoadingLock.Unlock(); }
    // Queued operations are released without their completions; the thread restarts on new work.
    void StopThread();

private:
    static void* ThreadEntry(void* manager);
    void ThreadLoop();
    void RunOperation(PreloadManagerOperation& operation);
    // The loading thread's lock of the loading lock, noting while it waits for it.
    void LockLoadingLockOnThread();
    // Waits for work unless a stop was asked for; false when the thread should end.
    bool WaitForWork();
    // Under the queue lock: the first of the highest priority, removed from the queue.
    PreloadManagerOperation* SelectNextOperation();
    void StartThreadIfWorkQueued();
    void FinishAwaitingOperation(bool force);
    void RunCompletionCallbacks();
    bool AnyOperationCompletesInNextFrame();
    // The operation awaiting the main thread whose activation is not allowed, or null.
    PreloadManagerOperation* FindHeldOperation();
    // Under the queue lock.
    void PostWorkAvailable();
    void DrainWorkAvailable();

    Thread m_Thread;
    // Posted by the main thread after a main-thread finish; the loading thread waits on it.
    Semaphore m_IntegrationDone;
    // Posted, under the queue lock, when work is queued or the thread must stop. Never destroyed
    // while the thread lives: stale posts are drained instead.
    Semaphore m_WorkAvailable;
    Mutex m_QueueLock;
    // Held by the loading thread from an operation's Perform to the end of its main-thread finish.
    Mutex m_LoadingLock;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_AwaitingMainThread{nullptr};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<ThreadWait> m_ThreadWait{ThreadWait::kNone};
};

// Created on first use.
PreloadManager& GetPreloadManager();
// Stops the thread and destroys the manager.
void ReleasePreloadManager();
// Stops the thread when the manager exists.
void StopPreloadManager();

} // namespace Orvex
