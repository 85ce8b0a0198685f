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

// Consecutive jobs of one group, claimed together: [begin, end).
struct JobRange {
    int32_t begin = 0;
    int32_t end = 0;
};

// The jobs of one begin-submit-wait cycle. The submitting thread writes records and publishes how
// many it has written with a plain store; takers fold that count into one claim word and claim
// chunks of it with one fetch-add, so neither side does a read-modify-write per job on a line the
// other side writes. Attaching and detaching workers is counted under the scheduler's lock.
class JobGroup {
public:
    JobGroup() = default;
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;

    bool IsFree() const { return m_Unfinished.load() == kFree; }
    int32_t GetAttachedWorkers() const { return m_AttachedWorkers; }
    void Attach() { ++m_AttachedWorkers; }
    void Detach() { --m_AttachedWorkers; }

    // Marks the group in use until WaitForGroup frees it.
    void MarkInUse() { m_Unfinished.store(kOpen); }
    // Only once no worker is attached: a detached worker never reads the counters without the lock.
    void Reset(int32_t maximumJobs);

    // Refuses jobs beyond the maximum given to Reset, and then adds none of them: the array is
    // never grown here, as a worker may be reading it, and a reused array may hold room for more
    // than this cycle reserved.
    bool Add(const Job* jobs, int32_t count);
    // Claims a chunk of the jobs written so far, smaller as fewer are left so that the last ones
    // spread over all the takers; takerCount is how many threads may take from the group.
    bool Take(JobRange& range, int32_t takerCount);
    void Run(const JobRange& range);
    // Written but not yet claimed: an estimate, exact only when nothing else moves.
    int32_t GetUnstartedJobCount() const;
    // True from Reset until the waiting thread has published the last job: more jobs may come.
    bool IsOpen() const { return m_Open.load(std::memory_order_relaxed); }

    // Ends submission; true when jobs are still unfinished, so that the caller must wait.
    bool Close();
    void RunRemainingJobsAndWait(int32_t takerCount);
    void Free() { m_Unfinished.store(kFree); }

private:
    static constexpr int64_t kFree = -1;
    // Far above any job count, so finishing jobs cannot bring the count to 0 before Close takes
    // this bias away and adds the jobs actually submitted.
    static constexpr int64_t kOpen = int64_t{1} << 40;
    static constexpr int kCacheLine = 64;

    // The claim word: published jobs in the high half, the next job to hand out in the low half.
    static uint64_t PackClaim(uint32_t published, uint32_t next) { return uint64_t{published} << 32 | next; }
    bool Publish(uint64_t& claim);

    // Written only by Reset; shared read-only by the submitter and the takers during a cycle.
    alignas(kCacheLine) DynamicArray<Job> m_Jobs;
    int32_t m_MaximumJobs = 0;

    // Submit side: the submitting thread is the only writer.
    alignas(kCacheLine) std::atomic<int32_t> m_Written{0};
    std::atomic<bool> m_Open{false};

    // Take side: one fetch-add per chunk.
    alignas(kCacheLine) std::atomic<uint64_t> m_Claim{0};
    int32_t m_AttachedWorkers = 0;

    // Completion: kFree when free; while in use, kOpen less the jobs finished, until Close turns it
    // into the jobs still unfinished. Counted once per chunk.
    alignas(kCacheLine) std::atomic<int64_t> m_Unfinished{kFree};
    Semaphore m_Completed;
};

} // namespace Orvex
