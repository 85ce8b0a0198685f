// Runtime/Core/Jobs/JobScheduler.h
#pragma once
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SemaphoreLock.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

class Thread;

// Runs short jobs on a fixed set of worker threads. A caller begins a group, submits at most the
// jobs it reserved, then waits, running the group's queued jobs itself meanwhile. Without workers
// every job runs inside its submit call.
class JobScheduler {
public:
    static constexpr int32_t kGroupCount = 16;
    static constexpr int32_t kMaxWorkerCount = 128;

    // A negative first processor requests no processor for the workers.
    JobScheduler(int32_t workerCount, int32_t groupCount, int32_t firstProcessor);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // One processor is left to the thread that submits.
    static int32_t GetWorkerCountForProcessors(int32_t processorCount);

    // The group id, or -1 when every group is in use.
    int32_t BeginGroup(int32_t maximumJobs);
    bool SubmitJob(int32_t groupID, JobFunction function, void* userData, void** result);
    // Submits count jobs as one batch: the job count is published once and idle workers are woken
    // once. A batch that does not fit what BeginGroup reserved is refused whole.
    bool SubmitJobs(int32_t groupID, const Job* jobs, int32_t count);
    void WaitForGroup(int32_t groupID);

    int32_t GetWorkerCount() const { return m_WorkerCount; }
    int32_t GetIdleWorkerCount() const { return m_IdleWorkers.load(); }

private:
    static constexpr int kCacheLine = 64;

    static void* WorkerLoop(void* scheduler);
    bool TakeWorkerJob(int32_t& workerGroup, JobRange& range);
    bool TakeFromLastGroup(int32_t workerGroup, JobRange& range);
    bool TakeJobFromAnyGroup(int32_t& workerGroup, JobRange& range);
    bool HasUnstartedJob() const;
    bool Sleep();
    int32_t FindFreeGroup() const;
    bool IsValidGroup(int32_t groupID) const { return groupID >= 0 && groupID < m_GroupCount; }
    int32_t GetTakerCount() const { return m_WorkerCount + 1; }
    void WakeIdleWorker(const JobGroup& group);
    bool ClaimIdleWorker();

    JobGroup* m_Groups = nullptr;
    int32_t m_GroupCount = 0;
    int32_t m_WorkerCount = 0;
    Thread* m_Workers = nullptr;
    std::atomic<bool> m_Quit{false};
    Semaphore m_WakeUp;

    alignas(kCacheLine) SemaphoreLock m_Lock;

    // Read by every submission, written only when workers fall asleep or wake.
    alignas(kCacheLine) std::atomic<int32_t> m_IdleWorkers{0};
    // Signalled but not yet looking for work: a job they will find needs no further wake-up.
    std::atomic<int32_t> m_WakingWorkers{0};

    // Where a job was last found; workers staying on it take jobs without the lock.
    alignas(kCacheLine) std::atomic<int32_t> m_LastGroup{0};
};

// The process-wide scheduler, with GetWorkerCountForProcessors workers and kGroupCount groups; it
// exists from engine start-up to engine clean-up.
void StartJobScheduler();
// The same with exactly this many workers, for benchmarks that compare worker counts.
void StartJobScheduler(int32_t workerCount);
void StopJobScheduler();
// Null outside start-up and clean-up.
JobScheduler* GetJobScheduler();

} // namespace Orvex
