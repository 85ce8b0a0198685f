// Platform/AppFramework/ProcessLauncher.h
#pragma once

namespace Orvex {

// Starts the program, looked up on PATH, with one argument passed as it is (no shell reads it). The
// caller does not wait for it, yet it is reaped when it ends. 0 when it started, otherwise the
// system's error number.
int SpawnDetachedProcess(const char* program, const char* argument);

} // namespace Orvex
