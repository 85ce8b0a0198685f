// MirvenHub/Common/Tests/BackgroundTasksTests.cpp
#include "MirvenHub/Common/BackgroundTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Mirven {
namespace {

std::atomic<int> g_EndedThreads{0};

// Thread-local state of a task's thread, as a TLS library keeps its per-thread errors; it goes
// slowly, so that a wait that did not wait for the thread's end returns before it has gone.
struct ThreadState {
    bool used = false;
    ~ThreadState() {
        if (!used)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++g_EndedThreads;
    }
};
thread_local ThreadState t_State;

TEST(BackgroundTasks, AWaitEndsOnlyOnceTheTasksThreadsAndTheirThreadLocalStateAreGone) {
    g_EndedThreads = 0;
    BackgroundTasks tasks;
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i)
        tasks.Run([&ran] {
            t_State.used = true;
            ++ran;
        });
    // A task that starts another, whose thread is joined too.
    tasks.Run([&tasks, &ran] { tasks.Run([&ran] { t_State.used = true, ++ran; }); });
    tasks.WaitForAll();
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(g_EndedThreads, 4);
}

} // namespace
} // namespace Mirven
