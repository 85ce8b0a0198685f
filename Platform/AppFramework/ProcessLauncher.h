// Platform/AppFramework/ProcessLauncher.h
#pragma once

namespace Orvex {

// Starts the program, looked up on PATH, with one argument passed as it is (no shell reads it). The
// caller does not wait for it, yet it is reaped when it ends. 0 when it started, otherwise the
// system's error number.
int SpawnDetachedProcess(const char* program, const char* argument);
// The processes SpawnDetachedProcess has started in this program, so that a refusal that must
// start none can be checked at once instead of by waiting for a process that never comes.
int CountSpawnedProcesses();

} // namespace Orvex
