#include "Runtime/Core/Jobs/JobGroup.h"

#include <algorithm>
#include <cstddef>

namespace Orvex {

namespace {

constexpr size_t kJobArrayGranularity = 256;
// Bounds what one taker holds back from the others, and how far concurrent claims can run past
// the published count.
constexpr uint32_t kMaxChunk = 64;

uint32_t ChunkSize(uint32_t available, int32_t takerCount) {
    const uint32_t share = available / (2 * static_cast<uint32_t>(std::max(takerCount, 1)));
    return std::clamp<uint32_t>(share, 1, kMaxChunk);
}

uint32_t PublishedOf(uint64_t claim) {
    return static_cast<uint32_t>(claim >> 32);
}

uint32_t NextOf(uint64_t claim) {
    return static_cast<uint32_t>(claim);
}

} // namespace

void JobGroup::Reset(int32_t maximumJobs) {
    m_Written.store(0);
    m_Claim.store(0);
    const size_t requested = maximumJobs > 0 ? static_cast<size_t>(maximumJobs) : 0;
    // A failed reservation has been reported by the allocator; the group then takes no jobs.
    const bool reserved =
        m_Jobs.reserve((requested + kJobArrayGranularity - 1) / kJobArrayGranularity * kJobArrayGranularity);
    m_MaximumJobs = reserved ? static_cast<int32_t>(requested) : 0;
    m_Open.store(true);
}

bool JobGroup::Add(const Job* jobs, int32_t count) {
    const int32_t written = m_Written.load(std::memory_order_relaxed);
    if (count > m_MaximumJobs - written)
        return false;
    std::copy_n(jobs, count, m_Jobs.data() + written);
    // Publishes the records to takers. Sequentially consistent so that either the submitter's
    // following look at the idle count sees a worker going to sleep, or that worker sees the jobs.
    m_Written.store(written + count, std::memory_order_seq_cst);
    return true;
}

// Every claim handed out stops at the published count, so once the claim word's next job has
// passed it nothing beyond it was run, and publishing starts the next job there.
bool JobGroup::Publish(uint64_t& claim) {
    const uint32_t published = PublishedOf(claim);
    const uint32_t written = static_cast<uint32_t>(m_Written.load(std::memory_order_acquire));
    if (written <= published)
        return false;
    m_Claim.compare_exchange_strong(claim, PackClaim(written, published), std::memory_order_acq_rel,
                                    std::memory_order_acquire);
    // On failure claim holds what another taker left; the caller looks again either way.
    return true;
}

bool JobGroup::Take(JobRange& range, int32_t takerCount) {
    uint64_t claim = m_Claim.load(std::memory_order_acquire);
    for (;;) {
        if (NextOf(claim) >= PublishedOf(claim)) {
            if (!Publish(claim))
                return false;
            continue;
        }
        const uint32_t chunk = ChunkSize(PublishedOf(claim) - NextOf(claim), takerCount);
        claim = m_Claim.fetch_add(chunk, std::memory_order_acq_rel);
        const uint32_t next = NextOf(claim);
        const uint32_t published = PublishedOf(claim);
        if (next < published) {
            range.begin = static_cast<int32_t>(next);
            range.end = static_cast<int32_t>(std::min(next + chunk, published));
            return true;
        }
        // Another taker got there first; this claim handed out nothing.
        claim += chunk;
    }
}

void JobGroup::Run(const JobRange& range) {
    const Job* jobs = m_Jobs.data();
    for (int32_t i = range.begin; i < range.end; ++i)
        jobs[i].Execute();
    const int64_t count = range.end - range.begin;
    // The decrement releases the results, and everything the jobs wrote, to the waiting thread.
    if (m_Unfinished.fetch_sub(count, std::memory_order_acq_rel) - count == 0)
        m_Completed.Signal();
}

// Sequentially consistent: a worker about to sleep reads these after counting itself idle.
int32_t JobGroup::GetUnstartedJobCount() const {
    const int32_t written = m_Written.load();
    const uint64_t claim = m_Claim.load();
    const uint32_t handedOut = std::min(NextOf(claim), PublishedOf(claim));
    return written - static_cast<int32_t>(handedOut);
}

bool JobGroup::Close() {
    m_Open.store(false, std::memory_order_relaxed);
    const int64_t submitted = m_Written.load(std::memory_order_relaxed);
    return m_Unfinished.fetch_add(submitted - kOpen, std::memory_order_acq_rel) + (submitted - kOpen) != 0;
}

void JobGroup::RunRemainingJobsAndWait(int32_t takerCount) {
    JobRange range;
    while (Take(range, takerCount))
        Run(range);
    // Signalled, or already counted, when the last job finishes, whichever thread ran it.
    m_Completed.Wait();
}

} // namespace Orvex
