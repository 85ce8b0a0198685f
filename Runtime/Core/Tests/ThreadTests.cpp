#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SemaphoreLock.h"
#include "Runtime/Core/Threads/Thread.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <pthread.h>

namespace Orvex {
namespace {

using Clock = std::chrono::steady_clock;

struct MutexProbe {
    Mutex* mutex;
    bool lockedSeenByOtherThread = false;
};

void* ProbeMutexFromOtherThread(void* argument) {
    MutexProbe* probe = static_cast<MutexProbe*>(argument);
    probe->lockedSeenByOtherThread = probe->mutex->IsLocked();
    return nullptr;
}

TEST(Mutex, IsRecursiveAndIsLockedAnswersForOtherThreadsOnly) {
    Mutex mutex;
    mutex.Lock();
    mutex.Lock();
    EXPECT_FALSE(mutex.IsLocked());

    MutexProbe probe{&mutex};
    Thread thread;
    thread.Run(&ProbeMutexFromOtherThread, &probe);
    thread.WaitForExit(false);
    EXPECT_TRUE(probe.lockedSeenByOtherThread);

    mutex.Unlock();
    mutex.Unlock();
    thread.Run(&ProbeMutexFromOtherThread, &probe);
    thread.WaitForExit(false);
    EXPECT_FALSE(probe.lockedSeenByOtherThread);
}

void* SpinUntilQuit(void* argument) {
    Thread* self = static_cast<Thread*>(argument);
    while (!self->IsQuitSignaled())
        Thread::Sleep(0.001);
    return nullptr;
}

TEST(Thread, WaitForExitSignalsQuitAndJoins) {
    Thread thread;
    thread.Run(&SpinUntilQuit, &thread);
    EXPECT_TRUE(thread.IsRunning());
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    // A joined thread may run again.
    thread.Run(&SpinUntilQuit, &thread);
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, NeverRunThreadJoinsAtOnceAndKeepsItsPriority) {
    Thread thread;
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    thread.SetPriority(Thread::kHighPriority);
    EXPECT_EQ(thread.GetPriority(), Thread::kNormalPriority);
}

struct NameProbe {
    char systemName[32] = {};
};

void* ReadSystemName(void* argument) {
    NameProbe* probe = static_cast<NameProbe*>(argument);
    pthread_getname_np(pthread_self(), probe->systemName, sizeof(probe->systemName));
    return nullptr;
}

TEST(Thread, SystemSeesTheNameCutTo15Characters) {
    NameProbe probe;
    Thread thread;
    thread.SetName("OrvexLoadingThreadWithLongName");
    thread.Run(&ReadSystemName, &probe);
    thread.WaitForExit(false);
    EXPECT_STREQ(probe.systemName, "OrvexLoadingThr");
    EXPECT_STREQ(thread.GetName(), "OrvexLoadingThreadWithLongName");
}

void* ReturnImmediately(void*) {
    return nullptr;
}

TEST(Thread, FailedCreationIsReportedAndLeavesTheThreadNotRunning) {
    ConsoleCapture console;
    Thread thread;
    thread.SetName("Impossible");
    // No system can map a 64 TiB stack.
    thread.Run(&ReturnImmediately, nullptr, size_t(1) << 46);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_NE(console.GetText().find("Failed to create thread 'Impossible'"), std::string::npos);
    thread.WaitForExit(true);
}

TEST(Thread, SleepWaitsAtLeastTheGivenTime) {
    const Clock::time_point start = Clock::now();
    Thread::Sleep(0.25);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
}

TEST(Thread, MainThreadIsTheOneThatRecordedIt) {
    EXPECT_TRUE(Thread::IsMainThread());
    bool seenAsMain = true;
    Thread thread;
    thread.Run(
        [](void* result) -> void* {
            *static_cast<bool*>(result) = Thread::IsMainThread();
            return nullptr;
        },
        &seenAsMain);
    thread.WaitForExit(false);
    EXPECT_FALSE(seenAsMain);
}

TEST(Semaphore, SignalBeforeWaitIsCounted) {
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.Wait();
    semaphore.Wait();
    SUCCEED();
}

struct Contention {
    SemaphoreLock lock;
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    long counter = 0;
};

void* IncrementUnderLock(void* argument) {
    Contention* contention = static_cast<Contention*>(argument);
    for (int i = 0; i < 20000; ++i) {
        contention->lock.Lock();
        const int inside = contention->inside.fetch_add(1) + 1;
        int seen = contention->maxInside.load();
        while (inside > seen && !contention->maxInside.compare_exchange_weak(seen, inside)) {
        }
        ++contention->counter;
        contention->inside.fetch_sub(1);
        contention->lock.Unlock();
    }
    return nullptr;
}

TEST(SemaphoreLock, ExcludesAndWakesEveryWaiter) {
    Contention contention;
    Thread threads[4];
    for (Thread& thread : threads)
        thread.Run(&IncrementUnderLock, &contention);
    for (Thread& thread : threads)
        thread.WaitForExit(false);
    EXPECT_EQ(contention.counter, 4 * 20000);
    EXPECT_EQ(contention.maxInside.load(), 1);
}

struct Handoff {
    SemaphoreLock lock;
    std::atomic<bool> acquired{false};
};

void* AcquireAndRecord(void* argument) {
    Handoff* handoff = static_cast<Handoff*>(argument);
    handoff->lock.Lock();
    handoff->acquired = true;
    handoff->lock.Unlock();
    return nullptr;
}

TEST(SemaphoreLock, SecondLockerBlocksUntilUnlock) {
    Handoff handoff;
    handoff.lock.Lock();
    Thread thread;
    thread.Run(&AcquireAndRecord, &handoff);
    Thread::Sleep(0.05);
    EXPECT_FALSE(handoff.acquired.load());
    handoff.lock.Unlock();
    thread.WaitForExit(false);
    EXPECT_TRUE(handoff.acquired.load());
}

} // namespace
} // namespace Orvex
