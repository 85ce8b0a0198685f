/*
 * Runs short routines on real threads and checks what they leave behind for the thread, mutex,
 * semaphore and semaphore lock classes. A test hands its routine a struct through the void pointer
 * and reads the plain fields back after the join, which orders the read after the routine's
 * writes. The semaphore and lock tests that start threads keep threads and state together in one
 * heap object and join with a time limit; the others work on the stack and join directly. Routines
 * that poll carry a deadline of their own.
 */
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SemaphoreLock.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Testing/BlockedThread.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/ReferenceTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <pthread.h>

namespace Orvex {
namespace {

using Clock = std::chrono::steady_clock;

// Longer than any correct run takes under the sanitizers, far shorter than the runner's timeout.
constexpr Clock::duration kHangLimit = std::chrono::seconds(5);

// What a test shares with the threads it runs, together with the threads.
template <class State, int kThreads = 1>
struct Threaded {
    // Declared before the threads, so it is built before them and destroyed after them.
    State state;
    Thread threads[kThreads];
};

// Joins the threads once their routines have returned, waiting kHangLimit at most, so that a lost
// wake fails the test with a message instead of hanging it. A thread still blocked can be neither
// joined nor stopped, so it keeps what it uses: the whole is then leaked.
template <class State, int kThreads>
bool JoinedInTime(std::unique_ptr<Threaded<State, kThreads>>& run) {
    // One deadline for the whole set, not one for each thread.
    const Clock::time_point deadline = Clock::now() + kHangLimit;
    for (const Thread& thread : run->threads) {
        while (thread.IsRunning()) {
            if (Clock::now() > deadline) {
                (void)run.release();
                // The pointer is null from here on. Callers that read the state afterwards
                // therefore stop with ASSERT_TRUE; EXPECT_TRUE will do where nothing follows.
                return false;
            }
            Thread::Sleep(0.001);
        }
    }
    // Joining starts once every routine has stopped, so giving up above leaves no thread already
    // joined.
    for (Thread& thread : run->threads)
        thread.WaitForExit(false);
    return true;
}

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
    // False although this thread holds the mutex twice: the answer is about other threads' holds,
    // and the probe below gets true for the same state.
    EXPECT_FALSE(mutex.IsLocked());

    MutexProbe probe{&mutex};
    Thread thread;
    thread.Run(&ProbeMutexFromOtherThread, &probe);
    thread.WaitForExit(false);
    EXPECT_TRUE(probe.lockedSeenByOtherThread);

    // One unlock for each lock, after which the same probe must find the mutex free.
    mutex.Unlock();
    mutex.Unlock();
    thread.Run(&ProbeMutexFromOtherThread, &probe);
    thread.WaitForExit(false);
    EXPECT_FALSE(probe.lockedSeenByOtherThread);
}

struct QuitProbe {
    // The thread sits inside its own argument, so the routine can ask its Thread object about the
    // quit.
    Thread thread;
    bool quitSeen = false;
};

// Gives up after kHangLimit, so that a quit that never arrives fails the test rather than the join.
void* SpinUntilQuit(void* argument) {
    QuitProbe* probe = static_cast<QuitProbe*>(argument);
    const Clock::time_point deadline = Clock::now() + kHangLimit;
    while (!probe->thread.IsQuitSignaled() && Clock::now() < deadline)
        Thread::Sleep(0.001);
    // The loop also ends at the deadline, so the flag is read again to tell a quit from a
    // time-out.
    probe->quitSeen = probe->thread.IsQuitSignaled();
    return nullptr;
}

TEST(Thread, WaitForExitSignalsQuitAndJoins) {
    QuitProbe probe;
    probe.thread.Run(&SpinUntilQuit, &probe);
    // No race with a quick routine: it spins until the quit, which has not been signalled yet, or
    // for the full five seconds.
    EXPECT_TRUE(probe.thread.IsRunning());
    probe.thread.WaitForExit(true);
    EXPECT_TRUE(probe.quitSeen) << "the routine ran out of time before it saw the quit";
    EXPECT_FALSE(probe.thread.IsRunning());
    // A joined thread may run again, its quit cleared for the new run.
    probe.quitSeen = false;
    probe.thread.Run(&SpinUntilQuit, &probe);
    // A quit left over from the first run would let the routine return at once and still set
    // quitSeen, so this is the check that can notice it.
    EXPECT_TRUE(probe.thread.IsRunning());
    probe.thread.WaitForExit(true);
    EXPECT_TRUE(probe.quitSeen) << "the second run ran out of time before it saw the quit";
    EXPECT_FALSE(probe.thread.IsRunning());
}

TEST(Thread, NeverRunThreadJoinsAtOnceAndKeepsItsPriority) {
    Thread thread;
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    thread.SetPriority(Thread::kHighPriority);
    // The request for high priority made while the thread was not running has left no trace.
    EXPECT_EQ(thread.GetPriority(), Thread::kNormalPriority);
}

struct NameProbe {
    // Linux names take up to 16 bytes with the terminator, and pthread_getname_np fails on a
    // buffer too small for the name.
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
    // 15 characters plus the terminator fill the 16 bytes. pthread_setname_np rejects a longer
    // name instead of cutting it, so the cut has to happen before that call, while GetName keeps
    // the full text.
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
    // Waiting must also return when there is no system thread to join.
    thread.WaitForExit(true);
}

// A timer armed for the same span just before the sleep has run out when it returns.
TEST(Thread, SleepWaitsAtLeastTheGivenTime) {
    ReferenceTimer span(std::chrono::milliseconds(250));
    // Sleep takes seconds, so 0.25 matches the timer's 250 ms.
    Thread::Sleep(0.25);
    EXPECT_TRUE(span.HasRunOut());
}

TEST(Thread, MainThreadIsTheOneThatRecordedIt) {
    EXPECT_TRUE(Thread::IsMainThread());
    // Starts as true, so a routine that never ran fails the test too.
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

void* WaitTwice(void* argument) {
    Semaphore* semaphore = static_cast<Semaphore*>(argument);
    semaphore->Wait();
    semaphore->Wait();
    return nullptr;
}

TEST(Semaphore, SignalBeforeWaitIsCounted) {
    auto run = std::make_unique<Threaded<Semaphore>>();
    // Both signals come before any thread waits. A semaphore that dropped them would block the
    // routine in its first Wait, one that capped its count at one in the second.
    run->state.Signal();
    run->state.Signal();
    run->threads[0].Run(&WaitTwice, &run->state);
    EXPECT_TRUE(JoinedInTime(run)) << "two waits after two signals are still blocked";
}

TEST(Semaphore, TryWaitTakesOnlyTheSignalsThereAre) {
    Semaphore semaphore;
    ConsoleCapture console;
    EXPECT_FALSE(semaphore.TryWait()) << "a new semaphore holds no signal";
    semaphore.Signal();
    semaphore.Signal();
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait()) << "two signals were taken three times";
    EXPECT_EQ(console.GetText(), "") << "an empty semaphore is not a failure";
}

struct TryWaitHandoff {
    Semaphore semaphore;
    std::atomic<bool> taken{false};
    std::atomic<int> misses{0};
};

void* TryWaitUntilSignalled(void* argument) {
    TryWaitHandoff* handoff = static_cast<TryWaitHandoff*>(argument);
    // Set before the first try, hence before the test signals and JoinedInTime starts its own
    // limit. A lost signal thus normally shows up as taken being false, not as a leaked thread.
    const Clock::time_point deadline = Clock::now() + kHangLimit;
    bool taken = false;
    // TryWait comes first in the condition, so a signal taken just as time runs out still counts
    // as taken.
    while (!(taken = handoff->semaphore.TryWait()) && Clock::now() < deadline) {
        ++handoff->misses;
        Thread::Sleep(0.001);
    }
    handoff->taken = taken;
    return nullptr;
}

TEST(Semaphore, TryWaitSeesASignalOfAnotherThread) {
    auto run = std::make_unique<Threaded<TryWaitHandoff>>();
    run->threads[0].Run(&TryWaitUntilSignalled, &run->state);
    // The signal comes after a try found none.
    AwaitCondition([&run] { return run->state.misses.load() > 0; });
    run->state.semaphore.Signal();
    ASSERT_TRUE(JoinedInTime(run));
    EXPECT_TRUE(run->state.taken.load());
    EXPECT_FALSE(run->state.semaphore.TryWait()) << "the one signal was taken once";
}

struct Contention {
    SemaphoreLock lock;
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    // Deliberately not atomic: the lock alone protects it, so overlapping holders can lose
    // increments.
    long counter = 0;
};

void* IncrementUnderLock(void* argument) {
    Contention* contention = static_cast<Contention*>(argument);
    for (int i = 0; i < 20000; ++i) {
        contention->lock.Lock();
        // fetch_add returns the old value, so the sum includes this thread: 1 when alone, 2 if
        // another holder is inside.
        const int inside = contention->inside.fetch_add(1) + 1;
        int seen = contention->maxInside.load();
        // Raises the maximum without a lock. With inside at 2 and seen at 1 it stores 2; if
        // another thread has stored 3 meanwhile, the failed exchange loads 3 into seen and the
        // loop ends.
        while (inside > seen && !contention->maxInside.compare_exchange_weak(seen, inside)) {
        }
        ++contention->counter;
        // Must precede the unlock, or the next holder could count this thread as still inside and
        // record 2.
        contention->inside.fetch_sub(1);
        contention->lock.Unlock();
    }
    return nullptr;
}

TEST(SemaphoreLock, ExcludesAndWakesEveryWaiter) {
    auto run = std::make_unique<Threaded<Contention, 4>>();
    for (Thread& thread : run->threads)
        thread.Run(&IncrementUnderLock, &run->state);
    ASSERT_TRUE(JoinedInTime(run)) << "a waiter was never woken";
    EXPECT_EQ(run->state.counter, 4 * 20000);
    EXPECT_EQ(run->state.maxInside.load(), 1);
}

struct Handoff {
    SemaphoreLock lock;
    std::atomic<bool> acquired{false};
    std::atomic<pid_t> locker{0};
};

void* AcquireAndRecord(void* argument) {
    Handoff* handoff = static_cast<Handoff*>(argument);
    // Published before Lock, since a blocked thread could no longer tell the test which id to look
    // up.
    handoff->locker = CurrentThreadID();
    handoff->lock.Lock();
    handoff->acquired = true;
    handoff->lock.Unlock();
    return nullptr;
}

TEST(SemaphoreLock, SecondLockerBlocksUntilUnlock) {
    auto run = std::make_unique<Threaded<Handoff>>();
    Handoff& handoff = run->state;
    // Taken before the thread starts, so its Lock is bound to find the lock held.
    handoff.lock.Lock();
    run->threads[0].Run(&AcquireAndRecord, &handoff);
    // The locker is asleep in the kernel, or (a lock that did not hold) through it already.
    AwaitCondition([&handoff] {
        // Zero means the routine has not published its id yet, so there is no thread to look up.
        const pid_t locker = handoff.locker.load();
        return handoff.acquired.load() || (locker != 0 && BlockedSystemCall(locker) == SYS_futex);
    });
    EXPECT_FALSE(handoff.acquired.load());
    handoff.lock.Unlock();
    ASSERT_TRUE(JoinedInTime(run)) << "the unlock did not wake the waiting locker";
    EXPECT_TRUE(handoff.acquired.load());
}

} // namespace
} // namespace Orvex
