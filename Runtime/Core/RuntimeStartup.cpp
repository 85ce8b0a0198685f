#include "Runtime/Core/RuntimeStartup.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <cstdlib>

namespace Orvex {

namespace {

bool g_RuntimeStarted = false;
bool g_CleanupRegisteredAtExit = false;

} // namespace

void RuntimeInitialize(bool registerCleanupAtExit) {
    if (g_RuntimeStarted)
        return;
    g_RuntimeStarted = true;
    Thread::SetMainThreadID();
    AttachMainThreadMemory();
    ExecuteInitializations();
    if (registerCleanupAtExit && !g_CleanupRegisteredAtExit) {
        g_CleanupRegisteredAtExit = true;
        std::atexit(RuntimeCleanup);
    }
}

void RuntimeCleanup() {
    if (!g_RuntimeStarted)
        return;
    g_RuntimeStarted = false;
    ExecuteCleanup();
    ClearCurrentDirectory();
    GetMemoryManager().DoFrameUpkeep(true);
    DetachMainThreadMemory();
}

} // namespace Orvex
