#include "Platform/AppFramework/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

extern char** environ;

namespace Orvex {
namespace {

std::atomic<int> g_Spawned{0};

} // namespace

// The opener may stay with what it opened, so nobody waits for it here; a detached thread reaps it.
int SpawnDetachedProcess(const char* program, const char* argument) {
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (result != 0)
        return result;
    ++g_Spawned;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return 0;
}

int CountSpawnedProcesses() {
    return g_Spawned.load();
}

} // namespace Orvex
