// Runtime/Core/Jobs/JobGroup.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

using JobFunction = void* (*)(void* userData);

// One unit of work: the function, what it is given, and where its result goes (null for nowhere).
struct Job {
    JobFunction function = nullptr;
    void* userData = nullptr;
    void** result = nullptr;

    void Execute() const {
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
    }
};

// The jobs of one begin-submit-wait cycle. Jobs are handed out by index with a compare-and-swap, so
// workers and the waiting thread take from a group without a lock; attaching and detaching workers
// is counted under the scheduler's lock.
class JobGroup {
public:
    JobGroup() = default;
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;

    bool IsFree() const { return m_ActiveCount.load() == -1; }
    int32_t GetAttachedWorkers() const { return m_AttachedWorkers; }
    void Attach() { ++m_AttachedWorkers; }
    void Detach() { --m_AttachedWorkers; }

    // Marks the group in use; the caller's reference is the 1 that WaitForGroup drops.
    void MarkInUse() { m_ActiveCount.store(1); }
    // Only once no worker is attached: a detached worker never reads the counters without the lock.
    void Reset(int32_t maximumJobs);

    // Refuses a job beyond the maximum given to Reset: the array is never grown here, as a worker may
    // be reading it, and a reused array may hold room for more than this cycle reserved.
    bool Add(const Job& job);
    bool Take(Job& job);
    void Run(const Job& job);
    int32_t GetUnstartedJobCount() const { return m_JobCount.load() - m_NextJob.load(); }

    // Drops the reference taken by MarkInUse; true when jobs are still unfinished.
    bool ReleaseBeginReference() { return m_ActiveCount.fetch_sub(1) - 1 != 0; }
    void RunRemainingJobsAndWait();
    void Free() { m_ActiveCount.fetch_sub(1); }

private:
    // -1 when free, else 1 plus the unfinished jobs.
    std::atomic<int32_t> m_ActiveCount{-1};
    int32_t m_AttachedWorkers = 0;
    std::atomic<int32_t> m_NextJob{0};
    std::atomic<int32_t> m_JobCount{0};
    int32_t m_MaximumJobs = 0;
    DynamicArray<Job> m_Jobs;
    Semaphore m_Completed;
};

} // namespace Orvex
