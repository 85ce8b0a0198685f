#include "Runtime/Core/Jobs/JobGroup.h"

#include <cstddef>

namespace Orvex {

namespace {

constexpr size_t kJobArrayGranularity = 256;

} // namespace

void JobGroup::Reset(int32_t maximumJobs) {
    m_NextJob.store(0);
    m_JobCount.store(0);
    const size_t requested = maximumJobs > 0 ? static_cast<size_t>(maximumJobs) : 0;
    // A failed reservation has been reported by the allocator; the group then takes no jobs.
    const bool reserved =
        m_Jobs.reserve((requested + kJobArrayGranularity - 1) / kJobArrayGranularity * kJobArrayGranularity);
    m_MaximumJobs = reserved ? static_cast<int32_t>(requested) : 0;
}

bool JobGroup::Add(const Job& job) {
    const int32_t index = m_JobCount.load();
    if (index >= m_MaximumJobs)
        return false;
    m_ActiveCount.fetch_add(1);
    m_Jobs.data()[index] = job;
    // Publishes the record: a taker that sees the new count sees the job.
    m_JobCount.fetch_add(1);
    return true;
}

bool JobGroup::Take(Job& job) {
    int32_t index = m_NextJob.load();
    while (index < m_JobCount.load()) {
        if (m_NextJob.compare_exchange_weak(index, index + 1)) {
            job = m_Jobs.data()[index];
            return true;
        }
    }
    return false;
}

void JobGroup::Run(const Job& job) {
    job.Execute();
    // The decrement releases the result, and everything the job wrote, to the waiting thread.
    if (m_ActiveCount.fetch_sub(1) - 1 == 0)
        m_Completed.Signal();
}

void JobGroup::RunRemainingJobsAndWait() {
    Job job;
    while (Take(job))
        Run(job);
    // Signalled, or already counted, when the last job finishes, whichever thread ran it.
    m_Completed.Wait();
}

} // namespace Orvex
