#include "Runtime/Core/Jobs/JobScheduler.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <new>
#include <sched.h>
#include <unistd.h>

namespace Orvex {

namespace {

constexpr const char* kWorkerThreadName = "OrvexWorker";

JobScheduler* g_JobScheduler = nullptr;

// Default-constructs count objects on labelled memory; null when the memory is refused.
template <typename T>
T* NewArray(int32_t count) {
    if (count <= 0)
        return nullptr;
    T* objects =
        static_cast<T*>(ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(T) * static_cast<size_t>(count), alignof(T)));
    if (objects != nullptr)
        for (int32_t i = 0; i < count; ++i)
            new (&objects[i]) T();
    return objects;
}

template <typename T>
void DeleteArray(T* objects, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        objects[i].~T();
    ORVEX_FREE(kMemThread, objects);
}

// How long a worker waits before its one retry on an open group.
constexpr int32_t kRetryPauses = 16;

void PauseProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// A worker that found only a few jobs is right behind a submitter still adding them one by one.
// Coming straight back for the next one would pull the group's counters to its processor for
// every job the submitter adds; this pause (about a microsecond here) lets them pile up first.
constexpr int32_t kBehindSubmitterChunk = 4;
constexpr int32_t kBehindSubmitterPauses = 64;

void BackOffBehindSubmitter(const JobGroup& group, const JobRange& range) {
    if (range.end - range.begin >= kBehindSubmitterChunk || !group.IsOpen())
        return;
    for (int32_t i = 0; i < kBehindSubmitterPauses; ++i)
        PauseProcessor();
}

int32_t ReadProcessorCount() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int32_t>(std::min<long>(count, INT32_MAX)) : 1;
}

} // namespace

JobScheduler::JobScheduler(int32_t workerCount, int32_t groupCount, int32_t firstProcessor) {
    m_Groups = NewArray<JobGroup>(groupCount);
    m_GroupCount = m_Groups != nullptr ? groupCount : 0;
    m_Workers = NewArray<Thread>(workerCount);
    m_WorkerCount = m_Workers != nullptr ? workerCount : 0;
    for (int32_t i = 0; i < m_WorkerCount; ++i) {
        m_Workers[i].SetName(kWorkerThreadName);
        m_Workers[i].Run(&WorkerLoop, this, 0, firstProcessor < 0 ? -1 : firstProcessor + i);
    }
}

JobScheduler::~JobScheduler() {
    if (m_WorkerCount > 0) {
        m_Quit.store(true);
        for (int32_t i = 0; i < m_WorkerCount; ++i)
            m_WakeUp.Signal();
        for (int32_t i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].WaitForExit(true);
        DeleteArray(m_Workers, m_WorkerCount);
    }
    if (m_Groups != nullptr)
        DeleteArray(m_Groups, m_GroupCount);
}

int32_t JobScheduler::GetWorkerCountForProcessors(int32_t processorCount) {
    return std::clamp(processorCount - 1, 0, kMaxWorkerCount);
}

int32_t JobScheduler::BeginGroup(int32_t maximumJobs) {
    m_Lock.Lock();
    const int32_t groupID = FindFreeGroup();
    if (groupID != -1) {
        JobGroup& group = m_Groups[groupID];
        group.MarkInUse();
        // Workers detach under the lock, so it is let go for them until none is left.
        while (group.GetAttachedWorkers() != 0) {
            m_Lock.Unlock();
            m_Lock.Lock();
        }
        group.Reset(maximumJobs);
    }
    m_Lock.Unlock();
    if (groupID == -1)
        ReportError(301, "JobScheduler: too many job groups");
    return groupID;
}

// A group nobody is attached to is preferred: taking one that has workers means waiting for them.
int32_t JobScheduler::FindFreeGroup() const {
    for (const bool acceptAttached : {false, true}) {
        for (int32_t i = 0; i < m_GroupCount; ++i) {
            if (m_Groups[i].IsFree() && (acceptAttached || m_Groups[i].GetAttachedWorkers() == 0))
                return i;
        }
    }
    return -1;
}

bool JobScheduler::SubmitJob(int32_t groupID, JobFunction function, void* userData, void** result) {
    const Job job{function, userData, result};
    return SubmitJobs(groupID, &job, 1);
}

bool JobScheduler::SubmitJobs(int32_t groupID, const Job* jobs, int32_t count) {
    if (count < 0) {
        ReportError(0, "JobScheduler: negative job count");
        return false;
    }
    if (m_WorkerCount == 0) {
        for (int32_t i = 0; i < count; ++i)
            jobs[i].Execute();
        return true;
    }
    if (!IsValidGroup(groupID)) {
        ReportError(272, "Invalid job group ID");
        return false;
    }
    JobGroup& group = m_Groups[groupID];
    if (!group.Add(jobs, count)) {
        ReportError(0, "JobScheduler: too many jobs submitted to group");
        return false;
    }
    WakeIdleWorker(group);
    return true;
}

// Wakes one idle worker when a job is left unstarted and no other worker is on its way up. Each
// worker that takes jobs calls this again, so a batch wakes workers one after another while jobs
// are left for them, and the submitter pays for one wake-up instead of one per worker.
void JobScheduler::WakeIdleWorker(const JobGroup& group) {
    if (m_IdleWorkers.load() == 0 || m_WakingWorkers.load() != 0 || group.GetUnstartedJobCount() <= 0)
        return;
    if (!ClaimIdleWorker())
        return;
    m_WakingWorkers.fetch_add(1);
    m_WakeUp.Signal();
}

// Another submitter, or a worker thinking better of sleeping, may have taken the last one.
bool JobScheduler::ClaimIdleWorker() {
    int32_t idle = m_IdleWorkers.load();
    while (idle > 0) {
        if (m_IdleWorkers.compare_exchange_weak(idle, idle - 1))
            return true;
    }
    return false;
}

void JobScheduler::WaitForGroup(int32_t groupID) {
    if (!IsValidGroup(groupID)) {
        ReportError(351, "Invalid job group ID");
        return;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.Close()) {
        m_LastGroup.store(groupID);
        group.RunRemainingJobsAndWait(GetTakerCount());
    }
    group.Free();
}

void* JobScheduler::WorkerLoop(void* argument) {
    JobScheduler& scheduler = *static_cast<JobScheduler*>(argument);
    int32_t group = -1;
    bool woken = false;
    while (!scheduler.m_Quit.load()) {
        JobRange range;
        const bool found = scheduler.TakeWorkerJob(group, range);
        // Only now has a woken worker looked for the job it was woken for.
        if (woken)
            scheduler.m_WakingWorkers.fetch_sub(1);
        if (found) {
            JobGroup& jobGroup = scheduler.m_Groups[group];
            scheduler.WakeIdleWorker(jobGroup);
            jobGroup.Run(range);
            BackOffBehindSubmitter(jobGroup, range);
        }
        woken = !found && scheduler.Sleep();
    }
    return nullptr;
}

// On success the worker is attached to the group it took from; on failure it has no group.
bool JobScheduler::TakeWorkerJob(int32_t& workerGroup, JobRange& range) {
    if (workerGroup != -1 && TakeFromLastGroup(workerGroup, range))
        return true;
    m_Lock.Lock();
    const bool found = TakeJobFromAnyGroup(workerGroup, range);
    m_Lock.Unlock();
    return found;
}

// Takes from the worker's group without the lock. While the group is open its submitter is still
// adding jobs, so a worker that finds none yields once and looks again before it goes for the lock
// and, finding nothing there either, to sleep; waiting longer gained nothing measurable. Yielding
// hands the processor to the submitter when threads outnumber processors.
bool JobScheduler::TakeFromLastGroup(int32_t workerGroup, JobRange& range) {
    if (workerGroup != m_LastGroup.load(std::memory_order_relaxed))
        return false;
    JobGroup& group = m_Groups[workerGroup];
    if (group.Take(range, GetTakerCount()))
        return true;
    if (!group.IsOpen())
        return false;
    for (int32_t i = 0; i < kRetryPauses; ++i)
        PauseProcessor();
    sched_yield();
    return group.Take(range, GetTakerCount());
}

bool JobScheduler::TakeJobFromAnyGroup(int32_t& workerGroup, JobRange& range) {
    if (workerGroup != -1)
        m_Groups[workerGroup].Detach();
    workerGroup = -1;
    const int32_t first = m_LastGroup.load();
    for (int32_t i = 0; i < m_GroupCount; ++i) {
        const int32_t candidate = (first + i) % m_GroupCount;
        if (m_Groups[candidate].Take(range, GetTakerCount())) {
            m_Groups[candidate].Attach();
            m_LastGroup.store(candidate);
            workerGroup = candidate;
            return true;
        }
    }
    return false;
}

// Read without the lock: a group being reset at the same time has no jobs yet.
bool JobScheduler::HasUnstartedJob() const {
    for (int32_t i = 0; i < m_GroupCount; ++i) {
        if (m_Groups[i].GetUnstartedJobCount() > 0)
            return true;
    }
    return false;
}

// True when the worker slept on the wake-up semaphore and was signalled. A submitter whose job
// came just before this worker counted itself idle did not wake it, so the worker looks once more
// and stays up when it finds work, unless a submitter has already claimed it and its signal is
// on the way.
bool JobScheduler::Sleep() {
    m_IdleWorkers.fetch_add(1);
    if (HasUnstartedJob() && ClaimIdleWorker())
        return false;
    m_WakeUp.Wait();
    return true;
}

void StartJobScheduler() {
    StartJobScheduler(JobScheduler::GetWorkerCountForProcessors(ReadProcessorCount()));
}

void StartJobScheduler(int32_t workerCount) {
    if (g_JobScheduler != nullptr)
        return;
    g_JobScheduler = ORVEX_NEW(JobScheduler, kMemThread, workerCount, JobScheduler::kGroupCount, -1);
}

void StopJobScheduler() {
    ORVEX_DELETE(g_JobScheduler, kMemThread);
    g_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler() {
    return g_JobScheduler;
}

} // namespace Orvex
