#include "Runtime/Core/Jobs/JobScheduler.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <chrono>
#include <new>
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

// Waking a sleeping worker costs the submitter a system call and the worker a reschedule, both
// far longer than a short job.
constexpr std::chrono::microseconds kFastPathSpin{50};
constexpr int32_t kPausesPerClockRead = 16;

void PauseProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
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
    if (m_WorkerCount == 0) {
        job.Execute();
        return true;
    }
    if (!IsValidGroup(groupID)) {
        ReportError(272, "Invalid job group ID");
        return false;
    }
    JobGroup& group = m_Groups[groupID];
    if (!group.Add(job)) {
        ReportError(0, "JobScheduler: too many jobs submitted to group");
        return false;
    }
    WakeIdleWorkers(group.GetUnstartedJobCount());
    return true;
}

void JobScheduler::WakeIdleWorkers(int32_t count) {
    for (int32_t woken = 0; woken < count && m_IdleWorkers.load() > 0; ++woken) {
        // Another submitter may have taken the last idle worker since the check.
        if (m_IdleWorkers.fetch_sub(1) - 1 < 0) {
            m_IdleWorkers.fetch_add(1);
            return;
        }
        m_WakeUp.Signal();
    }
}

void JobScheduler::WaitForGroup(int32_t groupID) {
    if (!IsValidGroup(groupID)) {
        ReportError(351, "Invalid job group ID");
        return;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.ReleaseBeginReference()) {
        m_LastGroup.store(groupID);
        group.RunRemainingJobsAndWait();
    }
    group.Free();
}

void* JobScheduler::WorkerLoop(void* argument) {
    JobScheduler& scheduler = *static_cast<JobScheduler*>(argument);
    int32_t group = -1;
    while (!scheduler.m_Quit.load()) {
        Job job;
        if (scheduler.TakeWorkerJob(group, job)) {
            scheduler.m_Groups[group].Run(job);
        } else {
            scheduler.m_IdleWorkers.fetch_add(1);
            scheduler.m_WakeUp.Wait();
        }
    }
    return nullptr;
}

// On success the worker is attached to the group it took from; on failure it has no group. A
// submitter usually adds the next job within microseconds, so a worker on the last group retries
// it for a short while before it takes the lock and, finding nothing, goes to sleep: otherwise
// every short job of a burst costs a lock round and a wake-up.
bool JobScheduler::TakeWorkerJob(int32_t& workerGroup, Job& job) {
    const auto spinEnd = std::chrono::steady_clock::now() + kFastPathSpin;
    while (workerGroup == m_LastGroup.load()) {
        if (m_Groups[workerGroup].Take(job))
            return true;
        for (int32_t i = 0; i < kPausesPerClockRead; ++i)
            PauseProcessor();
        if (std::chrono::steady_clock::now() >= spinEnd)
            break;
    }
    m_Lock.Lock();
    const bool found = TakeJobFromAnyGroup(workerGroup, job);
    m_Lock.Unlock();
    return found;
}

bool JobScheduler::TakeJobFromAnyGroup(int32_t& workerGroup, Job& job) {
    if (workerGroup != -1)
        m_Groups[workerGroup].Detach();
    workerGroup = -1;
    const int32_t first = m_LastGroup.load();
    for (int32_t i = 0; i < m_GroupCount; ++i) {
        const int32_t candidate = (first + i) % m_GroupCount;
        if (m_Groups[candidate].Take(job)) {
            m_Groups[candidate].Attach();
            m_LastGroup.store(candidate);
            workerGroup = candidate;
            return true;
        }
    }
    return false;
}

void StartJobScheduler() {
    if (g_JobScheduler != nullptr)
        return;
    g_JobScheduler =
        ORVEX_NEW(JobScheduler, kMemThread, JobScheduler::GetWorkerCountForProcessors(ReadProcessorCount()),
                  JobScheduler::kGroupCount, -1);
}

void StopJobScheduler() {
    ORVEX_DELETE(g_JobScheduler, kMemThread);
    g_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler() {
    return g_JobScheduler;
}

} // namespace Orvex
