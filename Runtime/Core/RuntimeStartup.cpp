#include "Runtime/Core/RuntimeStartup.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <openssl/crypto.h>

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
    // The crypto library's exit-time clean-up drops the key of its per-thread state, so a worker
    // still finishing socket or hashing work as the process exits would lose that state unfreed.
    // Without it each thread's state goes with the thread; this first call decides for the process.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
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
