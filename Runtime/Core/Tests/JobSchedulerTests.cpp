/*
 * Runs the job scheduler under real threads. Typically a test begins a group with a maximum number
 * of jobs, submits jobs singly or in batches, and calls WaitForGroup, after which the results may
 * be read and the group ID is free for reuse. Jobs are plain functions taking one pointer and
 * returning one, which the scheduler stores in the job's result slot if it has one; slots and user
 * data therefore have to outlive the wait. Timing-dependent tests use atomics and bounded polling
 * to bring threads into a known state, while a watchdog ends a run that hangs.
 */
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Threads/Thread.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

using Clock = std::chrono::steady_clock;

// Ends the program when a test makes no progress for the limit: a lost wake-up or a missed signal
// must fail the run, not hang it. A long test reports each of its steps, so that a busy machine,
// which only slows them, never ends it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_Thread([this, limit] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              uint64_t seen = m_Steps.load(std::memory_order_relaxed);
              // The predicate form returns false once the limit has passed without disarming, and
              // the loop then compares step counts. As the count is sampled once per limit, the
              // abort comes one to two limits after the last step: with 60 seconds, a step at
              // second 1 is noticed at 60 and the program ends at 120.
              while (!m_Done.wait_for(lock, limit, [this] { return m_Disarmed; })) {
                  const uint64_t steps = m_Steps.load(std::memory_order_relaxed);
                  if (steps == seen) {
                      std::fprintf(stderr, "Job scheduler test made no progress in time\n");
                      std::abort();
                  }
                  seen = steps;
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Set under the mutex, so that the thread cannot check the flag, miss the notification
            // and then sleep out the limit.
            m_Disarmed = true;
        }
        m_Done.notify_one();
        // The thread uses the other members, so it has to end before they are destroyed.
        m_Thread.join();
    }

    // Relaxed order is enough: the watchdog looks at whether the number changed and reads no other
    // data through it.
    void Step() { m_Steps.fetch_add(1, std::memory_order_relaxed); }

private:
    std::atomic<uint64_t> m_Steps{0};
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    bool m_Disarmed = false;
    // Declared last because members are initialised in declaration order: the thread starts at
    // once and uses the mutex, the condition variable, the step count and the flag.
    std::thread m_Thread;
};

class JobSchedulerTest : public testing::Test {
protected:
    void Step() { m_Watchdog.Step(); }

private:
    Watchdog m_Watchdog{std::chrono::seconds(60)};
};

// Polls with short sleeps and gives up after 10 seconds, well below the watchdog's 60, so a
// condition that never comes true can be reported by the caller as a failed expectation and does
// not abort the program.
template <typename Predicate>
bool WaitUntil(Predicate predicate) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!predicate()) {
        if (Clock::now() > deadline)
            return false;
        Thread::Sleep(0.0005);
    }
    return true;
}

// Never 0 for the indices used here (index 0 gives 1), so a result slot still null cannot pass for
// a written one.
uintptr_t ExpectedValue(uintptr_t index) {
    return index * 3 + 1;
}

// The argument is a number carried in the pointer and is never dereferenced; the formula is that
// of ExpectedValue, so 5 returns 16.
void* TripleAndAddOne(void* userData) {
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(userData) * 3 + 1);
}

void* IndexOf(int32_t index) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}

TEST(JobSchedulerWorkers, LeaveOneProcessorAndStopAt128) {
    struct Case {
        int32_t processors;
        int32_t workers;
    };
    // 0 processors must not give -1 workers, and 129 is the first count at which the cap of 128 is
    // reached.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {8, 7}, {129, 128}, {200, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(JobScheduler::GetWorkerCountForProcessors(c.processors), c.workers) << c.processors;
}

class JobSchedulerWithWorkers : public JobSchedulerTest, public testing::WithParamInterface<int32_t> {};

// Reused over the rounds of a test without a reset, so runs must equal the number of rounds so
// far; a job lost or run twice shows as a difference.
struct CountedJob {
    std::atomic<int32_t> runs{0};
    uintptr_t index = 0;
};

void* CountRunAndReturnValue(void* userData) {
    CountedJob* job = static_cast<CountedJob*>(userData);
    job->runs.fetch_add(1);
    return reinterpret_cast<void*>(ExpectedValue(job->index));
}

TEST_P(JobSchedulerWithWorkers, RunsEveryJobOnceAndWritesEveryResultSlot) {
    JobScheduler scheduler(GetParam(), JobScheduler::kGroupCount, -1);
    EXPECT_EQ(scheduler.GetWorkerCount(), GetParam());
    constexpr int32_t kJobs = 1000;
    std::vector<CountedJob> jobs(kJobs);
    for (int32_t round = 0; round < 3; ++round) {
        // Sized up front, because the addresses of its elements are handed to the scheduler and
        // must not move.
        std::vector<void*> results(kJobs, nullptr);
        const int32_t group = scheduler.BeginGroup(kJobs);
        ASSERT_GE(group, 0);
        for (int32_t i = 0; i < kJobs; ++i) {
            jobs[i].index = static_cast<uintptr_t>(i);
            ASSERT_TRUE(scheduler.SubmitJob(group, &CountRunAndReturnValue, &jobs[i], &results[i]));
        }
        scheduler.WaitForGroup(group);
        for (int32_t i = 0; i < kJobs; ++i) {
            ASSERT_EQ(reinterpret_cast<uintptr_t>(results[i]), ExpectedValue(i)) << i;
            ASSERT_EQ(jobs[i].runs.load(), round + 1) << i;
        }
    }
}

// Batches of sizes around the claim chunk, mixed with single submissions in one group.
TEST_P(JobSchedulerWithWorkers, BatchesAndSingleJobsRunOnceEachAndWriteEveryResultSlot) {
    JobScheduler scheduler(GetParam(), JobScheduler::kGroupCount, -1);
    const int32_t batchSizes[] = {1, 63, 64, 65, 500, 0, 7};
    // The batches add up to 700 jobs; one single job follows each of the seven, and a last batch
    // of three makes 710.
    constexpr int32_t kJobs = 1 + 63 + 64 + 65 + 500 + 7 + 10;
    std::vector<CountedJob> jobs(kJobs);
    for (int32_t round = 0; round < 3; ++round) {
        std::vector<void*> results(kJobs, nullptr);
        std::vector<Job> records(kJobs);
        for (int32_t i = 0; i < kJobs; ++i) {
            jobs[i].index = static_cast<uintptr_t>(i);
            records[i] = Job{&CountRunAndReturnValue, &jobs[i], &results[i]};
        }
        const int32_t group = scheduler.BeginGroup(kJobs);
        ASSERT_GE(group, 0);
        int32_t submitted = 0;
        for (const int32_t size : batchSizes) {
            ASSERT_TRUE(scheduler.SubmitJobs(group, &records[submitted], size)) << size;
            submitted += size;
            ASSERT_TRUE(scheduler.SubmitJob(group, records[submitted].function, records[submitted].userData,
                                            records[submitted].result));
            ++submitted;
        }
        ASSERT_EQ(submitted, kJobs - 3);
        ASSERT_TRUE(scheduler.SubmitJobs(group, &records[submitted], 3));
        scheduler.WaitForGroup(group);
        for (int32_t i = 0; i < kJobs; ++i) {
            ASSERT_EQ(reinterpret_cast<uintptr_t>(results[i]), ExpectedValue(i)) << i;
            ASSERT_EQ(jobs[i].runs.load(), round + 1) << i;
        }
    }
}

// 0 makes the same tests cover jobs that run inside the submit call.
INSTANTIATE_TEST_SUITE_P(WorkerCounts, JobSchedulerWithWorkers, testing::Values(0, 1, 3, 8));

struct ThreadProbe {
    pthread_t thread{};
    char name[32] = {};
};

// Called by other jobs as well as by the scheduler, so that a probe is filled on the thread doing
// the work.
void* RecordThread(void* userData) {
    ThreadProbe* probe = static_cast<ThreadProbe*>(userData);
    probe->thread = pthread_self();
    pthread_getname_np(pthread_self(), probe->name, sizeof(probe->name));
    return userData;
}

TEST_F(JobSchedulerTest, WithoutWorkersJobRunsInsideSubmitOnTheCallingThread) {
    JobScheduler scheduler(0, JobScheduler::kGroupCount, -1);
    ThreadProbe probe;
    void* result = nullptr;
    const int32_t group = scheduler.BeginGroup(1);
    ASSERT_TRUE(scheduler.SubmitJob(group, &RecordThread, &probe, &result));
    // Checked before WaitForGroup: with no workers the job has already finished when SubmitJob
    // returns.
    EXPECT_EQ(result, &probe);
    EXPECT_TRUE(pthread_equal(probe.thread, pthread_self()));
    scheduler.WaitForGroup(group);
}

TEST_F(JobSchedulerTest, SeventeenthGroupIsRefusedUntilAnEmptyGroupIsWaitedFor) {
    JobScheduler scheduler(2, JobScheduler::kGroupCount, -1);
    std::vector<int32_t> groups;
    for (int32_t i = 0; i < 16; ++i)
        groups.push_back(scheduler.BeginGroup(4));
    std::vector<int32_t> sorted = groups;
    // IDs may come in any order; sorted, they must be 0 to 15 without a duplicate.
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(sorted[i], i);

    ConsoleCapture console;
    EXPECT_EQ(scheduler.BeginGroup(4), -1);
    EXPECT_NE(console.GetText().find("JobScheduler: too many job groups"), std::string::npos);

    // Groups without jobs: waiting returns at once and frees them.
    for (const int32_t group : groups)
        scheduler.WaitForGroup(group);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_GE(scheduler.BeginGroup(4), 0);
}

TEST_F(JobSchedulerTest, BadGroupIDIsReportedAndChangesNothing) {
    JobScheduler scheduler(2, JobScheduler::kGroupCount, -1);
    // -1 is what a refused BeginGroup returns, and 16 is the first value past the last group.
    for (const int32_t bad : {-1, 16, 1000}) {
        ConsoleCapture console;
        void* result = nullptr;
        EXPECT_FALSE(scheduler.SubmitJob(bad, &TripleAndAddOne, IndexOf(1), &result)) << bad;
        scheduler.WaitForGroup(bad);
        EXPECT_EQ(result, nullptr);
        const std::string text = console.GetText();
        // Submit and wait must report separately, so a second message is looked for after the
        // first.
        const size_t first = text.find("Invalid job group ID");
        ASSERT_NE(first, std::string::npos) << bad;
        EXPECT_NE(text.find("Invalid job group ID", first + 1), std::string::npos) << bad;
    }
    // Every group is still free.
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_GE(scheduler.BeginGroup(1), 0);
}

// One group serves every case, so an array left with room for more still refuses what this cycle
// did not reserve.
TEST_F(JobSchedulerTest, SubmittingBeyondTheReservedMaximumIsRefused) {
    struct Case {
        int32_t maximum;
        int32_t room;
    };
    // A negative maximum still yields a usable group ID, but a group with no room.
    const Case cases[] = {{300, 300}, {256, 256}, {1, 1}, {0, 0}, {-5, 0}};
    JobScheduler scheduler(2, 1, -1);
    for (const Case& c : cases) {
        // One slot more than fits, for the refused job; it has to stay null.
        std::vector<void*> results(c.room + 1, nullptr);
        const int32_t group = scheduler.BeginGroup(c.maximum);
        ASSERT_GE(group, 0);
        for (int32_t i = 0; i < c.room; ++i)
            ASSERT_TRUE(scheduler.SubmitJob(group, &TripleAndAddOne, IndexOf(i), &results[i])) << c.maximum;
        ConsoleCapture console;
        EXPECT_FALSE(scheduler.SubmitJob(group, &TripleAndAddOne, IndexOf(c.room), &results[c.room]));
        EXPECT_NE(console.GetText().find("JobScheduler: too many jobs submitted to group"),
                  std::string::npos);
        scheduler.WaitForGroup(group);
        for (int32_t i = 0; i < c.room; ++i)
            ASSERT_EQ(reinterpret_cast<uintptr_t>(results[i]), ExpectedValue(i)) << c.maximum << " " << i;
        EXPECT_EQ(results[c.room], nullptr) << c.maximum;
    }
}

TEST_F(JobSchedulerTest, BatchBeyondTheReservedMaximumOrOfNegativeSizeIsRefusedWhole) {
    JobScheduler scheduler(2, JobScheduler::kGroupCount, -1);
    constexpr int32_t kMaximum = 10;
    void* results[kMaximum + 3] = {};
    Job records[kMaximum + 3];
    for (int32_t i = 0; i < kMaximum + 3; ++i)
        records[i] = Job{&TripleAndAddOne, IndexOf(i), &results[i]};
    const int32_t group = scheduler.BeginGroup(kMaximum);
    ASSERT_TRUE(scheduler.SubmitJobs(group, &records[0], 8));
    {
        ConsoleCapture console;
        // 8 + 3 exceeds 10, so none of the three may run although two would fit.
        EXPECT_FALSE(scheduler.SubmitJobs(group, &records[8], 3));
        EXPECT_NE(console.GetText().find("JobScheduler: too many jobs submitted to group"),
                  std::string::npos);
    }
    {
        ConsoleCapture console;
        EXPECT_FALSE(scheduler.SubmitJobs(group, &records[8], -1));
        EXPECT_NE(console.GetText().find("JobScheduler: negative job count"), std::string::npos);
    }
    // What the refused batches left is still there for jobs that fit.
    ASSERT_TRUE(scheduler.SubmitJobs(group, &records[10], 2));
    scheduler.WaitForGroup(group);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(results[i]), ExpectedValue(i)) << i;
    // Records 8 and 9 were in refused batches alone; record 10 was refused first and then accepted
    // together with 11.
    for (int32_t i = 8; i < 10; ++i)
        EXPECT_EQ(results[i], nullptr) << i;
    for (int32_t i = 10; i < 12; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(results[i]), ExpectedValue(i)) << i;
}

struct BusyWorkerScenario {
    ThreadProbe longJob;
    ThreadProbe shortJobs[2];
    std::atomic<int32_t> shortJobsDone{0};
    std::atomic<bool> longJobStarted{false};
};

// Keeps the single worker occupied until both short jobs have run, which leaves the waiting thread
// to run them. If they never run, WaitUntil ends this job after 10 seconds.
void* RunUntilShortJobsAreDone(void* userData) {
    BusyWorkerScenario* scenario = static_cast<BusyWorkerScenario*>(userData);
    RecordThread(&scenario->longJob);
    scenario->longJobStarted = true;
    WaitUntil([scenario] { return scenario->shortJobsDone.load() == 2; });
    return &scenario->longJob;
}

// Reading the index and adding to the count are separate steps, which works as the short jobs run
// one after the other on the waiting thread. The count rises after the probe is filled, so a count
// of 2 means both are complete.
void* RecordShortJob(void* userData) {
    BusyWorkerScenario* scenario = static_cast<BusyWorkerScenario*>(userData);
    const int32_t index = scenario->shortJobsDone.load();
    RecordThread(&scenario->shortJobs[index]);
    scenario->shortJobsDone.fetch_add(1);
    return userData;
}

TEST_F(JobSchedulerTest, WaiterRunsQueuedJobsWhileTheWorkerIsBusyThenWaitsForIt) {
    JobScheduler scheduler(1, JobScheduler::kGroupCount, -1);
    BusyWorkerScenario scenario;
    void* results[3] = {};
    const int32_t group = scheduler.BeginGroup(3);
    ASSERT_TRUE(scheduler.SubmitJob(group, &RunUntilShortJobsAreDone, &scenario, &results[0]));
    // The long job must be on the worker before the others are queued, or the waiting thread might
    // take it and leave the short ones to the worker.
    ASSERT_TRUE(WaitUntil([&scenario] { return scenario.longJobStarted.load(); }));
    for (int32_t i = 1; i < 3; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(group, &RecordShortJob, &scenario, &results[i]));
    scheduler.WaitForGroup(group);

    EXPECT_EQ(results[0], &scenario.longJob);
    EXPECT_EQ(results[1], &scenario);
    EXPECT_EQ(results[2], &scenario);
    EXPECT_FALSE(pthread_equal(scenario.longJob.thread, pthread_self()));
    EXPECT_STREQ(scenario.longJob.name, "OrvexWorker");
    for (const ThreadProbe& probe : scenario.shortJobs)
        EXPECT_TRUE(pthread_equal(probe.thread, pthread_self()));
}

struct Gate {
    std::atomic<int32_t> started{0};
    std::atomic<bool> open{false};
};

void* WaitAtGate(void* userData) {
    Gate* gate = static_cast<Gate*>(userData);
    // Counted before blocking, so a test can see how many jobs occupy a thread at once.
    gate->started.fetch_add(1);
    WaitUntil([gate] { return gate->open.load(); });
    return nullptr;
}

TEST_F(JobSchedulerTest, WakesOneIdleWorkerPerUnstartedJob) {
    JobScheduler scheduler(4, JobScheduler::kGroupCount, -1);
    // Workers may take a moment to go idle after construction; the counts below assume all four
    // have.
    ASSERT_TRUE(WaitUntil([&scheduler] { return scheduler.GetIdleWorkerCount() == 4; }));
    Gate gate;
    const int32_t group = scheduler.BeginGroup(2);
    // The first job stays blocked while the second is submitted, so a second worker is needed and
    // the idle count goes 4, 3, 2.
    for (int32_t job = 1; job <= 2; ++job) {
        ASSERT_TRUE(scheduler.SubmitJob(group, &WaitAtGate, &gate, nullptr));
        // A worker claims the next idle one before it runs its job: the count has settled once the
        // job has started.
        ASSERT_TRUE(WaitUntil([&gate, job] { return gate.started.load() == job; }));
        EXPECT_EQ(scheduler.GetIdleWorkerCount(), 4 - job);
    }
    gate.open = true;
    scheduler.WaitForGroup(group);
    EXPECT_TRUE(WaitUntil([&scheduler] { return scheduler.GetIdleWorkerCount() == 4; }));
}

TEST_F(JobSchedulerTest, BatchWakesOneIdleWorkerPerJobInIt) {
    JobScheduler scheduler(4, JobScheduler::kGroupCount, -1);
    ASSERT_TRUE(WaitUntil([&scheduler] { return scheduler.GetIdleWorkerCount() == 4; }));
    Gate gate;
    const Job records[2] = {Job{&WaitAtGate, &gate, nullptr}, Job{&WaitAtGate, &gate, nullptr}};
    const int32_t group = scheduler.BeginGroup(2);
    ASSERT_TRUE(scheduler.SubmitJobs(group, records, 2));
    // Both start before the wait, so two workers run them.
    ASSERT_TRUE(WaitUntil([&gate] { return gate.started.load() == 2; }));
    EXPECT_EQ(scheduler.GetIdleWorkerCount(), 2);
    gate.open = true;
    scheduler.WaitForGroup(group);
}

struct Flag {
    std::atomic<bool> set{false};
};

void* SetFlag(void* userData) {
    static_cast<Flag*>(userData)->set.store(true);
    return nullptr;
}

// Each job is submitted a varying moment after the worker has emptied its group, so that over the
// rounds some submissions land while the worker is on its way to sleep. A worker that counts itself
// idle without looking again leaves such a job waiting for WaitForGroup.
TEST_F(JobSchedulerTest, JobSubmittedWhileTheWorkerFallsAsleepStartsBeforeTheWait) {
    JobScheduler scheduler(1, JobScheduler::kGroupCount, -1);
    std::minstd_rand random(19);
    std::uniform_int_distribution<int32_t> delayNanoseconds(0, 4000);
    for (int32_t round = 0; round < 20000; ++round) {
        Flag flag;
        const int32_t group = scheduler.BeginGroup(1);
        ASSERT_TRUE(scheduler.SubmitJob(group, &SetFlag, &flag, nullptr));
        // Only a job left waiting for WaitForGroup stays unstarted this long, however busy the machine.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        // Yielding, so that on a machine with fewer free cores than threads the worker still runs.
        while (!flag.set.load() && Clock::now() < deadline)
            std::this_thread::yield();
        // Sampled before WaitForGroup, which may run the job itself and would hide a missed
        // wake-up. The assertion comes after it, as a failing ASSERT leaves the function and
        // destroys flag while the job could still use it.
        const bool startedBeforeTheWait = flag.set.load();
        scheduler.WaitForGroup(group);
        ASSERT_TRUE(startedBeforeTheWait) << "round " << round;
        const Clock::time_point submitAt = Clock::now() + std::chrono::nanoseconds(delayNanoseconds(random));
        // Spins because a sleep is far coarser than the 0 to 4000 nanoseconds wanted.
        while (Clock::now() < submitAt) {
        }
        Step();
    }
}

struct ClientWork {
    JobScheduler* scheduler;
    std::atomic<int32_t> failures{0};
};

// Begins, fills and waits for small groups over and over, so groups are handed out again while
// workers are still attached to them.
void* RunGroupsRepeatedly(void* userData) {
    ClientWork* work = static_cast<ClientWork*>(userData);
    constexpr int32_t kJobs = 8;
    for (int32_t round = 0; round < 300; ++round) {
        void* results[kJobs] = {};
        const int32_t group = work->scheduler->BeginGroup(kJobs);
        // Five threads hold at most one group apiece, well within the 16, so a refusal counts as a
        // failure.
        if (group < 0) {
            work->failures.fetch_add(1);
            continue;
        }
        // Return values are not checked here: a refused job leaves its slot null, which the
        // comparison below counts.
        for (int32_t i = 0; i < kJobs; ++i)
            work->scheduler->SubmitJob(group, &TripleAndAddOne, IndexOf(round + i), &results[i]);
        work->scheduler->WaitForGroup(group);
        for (int32_t i = 0; i < kJobs; ++i) {
            if (reinterpret_cast<uintptr_t>(results[i]) != ExpectedValue(round + i))
                work->failures.fetch_add(1);
        }
    }
    return nullptr;
}

TEST_F(JobSchedulerTest, ThreadsReusingGroupsConcurrentlyGetEveryResult) {
    JobScheduler scheduler(3, JobScheduler::kGroupCount, -1);
    ClientWork work{&scheduler};
    Thread clients[4];
    for (Thread& client : clients)
        client.Run(&RunGroupsRepeatedly, &work);
    // The test's own thread takes part as the fifth client.
    RunGroupsRepeatedly(&work);
    for (Thread& client : clients)
        client.WaitForExit(false);
    EXPECT_EQ(work.failures.load(), 0);
}

TEST_F(JobSchedulerTest, ProcessWideSchedulerFollowsTheProcessorRule) {
    // Remembered so that the last lines leave a scheduler running if the program had one before
    // the test.
    const bool startedBefore = GetJobScheduler() != nullptr;
    StopJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);

    StartJobScheduler();
    JobScheduler* scheduler = GetJobScheduler();
    ASSERT_NE(scheduler, nullptr);
    const int32_t processors = static_cast<int32_t>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, so the expected value is clamped at 0 as well as 128; 8
    // processors give 7.
    EXPECT_EQ(scheduler->GetWorkerCount(), std::min(std::max(processors - 1, 0), 128));
    void* result = nullptr;
    const int32_t group = scheduler->BeginGroup(1);
    ASSERT_TRUE(scheduler->SubmitJob(group, &TripleAndAddOne, IndexOf(5), &result));
    scheduler->WaitForGroup(group);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(result), 16u);

    if (!startedBefore)
        StopJobScheduler();
}

} // namespace
} // namespace Orvex
